#pragma once

#include "app_export.h"

#include <QString>
#include <exception>
#include <string>

namespace veskora {

// The failure of a service request. what() is the message; the form shown to people is
// "Exception: " followed by it.
class VESKORA_APP_EXPORT ServiceError : public std::exception {
public:
    enum class Kind {
        Request,   // the service answered, but not as the request needs (a throwing request)
        Transport, // no answer: no connection, refused certificate, refused redirect
        Timeout,   // no answer within the time limit
        Decode,    // an answer that is not JSON or not of the expected shape
        Address,   // the base address is not one the client may send to
        Refused,   // refused before anything was sent: a header or a figure that cannot go out
    };

    explicit ServiceError(QString message, Kind kind = Kind::Request);
    // A request failure that came with an answer: its status, so callers can tell a refusal
    // (4xx) from a service fault (5xx) after which the change may have been made.
    static ServiceError answered(QString message, int status);

    const char* what() const noexcept override { return m_what.c_str(); }
    const QString& message() const { return m_message; }
    Kind kind() const { return m_kind; }
    // The answer's status for a Request failure that had one; 0 otherwise.
    int status() const { return m_status; }
    QString displayText() const { return QStringLiteral("Exception: ") + m_message; }

    // "Exception: " + message for any failure; the text used in log lines and shown errors.
    static QString describe(const std::exception& e);

private:
    QString m_message;
    std::string m_what;
    Kind m_kind;
    int m_status = 0;
};

} // namespace veskora
