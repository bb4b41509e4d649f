#include "hosted_page.h"

namespace veskora {

HostedPage::~HostedPage() = default;

} // namespace veskora
