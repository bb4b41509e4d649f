#pragma once

#include <QString>
#include <stdexcept>

namespace veskora::demo {

// A refused request: the status and the "error" text of the answer.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const QString& message)
        : std::runtime_error(message.toStdString()), status(status), message(message) {}

    int status;
    QString message;
};

} // namespace veskora::demo
