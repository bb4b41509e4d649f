#pragma once

#include "services/api_service.h"

namespace veskora::test {

// The service client with its protected helpers opened to the tests.
class ProbeApi : public ApiService {
public:
    using ApiService::ApiService;
    using ApiService::errorOr;
    using ApiService::fallbackRead;
    using ApiService::fixedMessage;
    using ApiService::send;
    using ApiService::throwingRequest;
    using ApiService::truthWrite;
    using ApiService::uncheckedWrite;
};

} // namespace veskora::test
