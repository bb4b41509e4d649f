#pragma once

#include "app_export.h"

#include <QString>
#include <exception>
#include <optional>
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

    // reason: the service's own words for a refusal (the "error" text of its answer), when it
    // gave any.
    explicit ServiceError(QString message, Kind kind = Kind::Request, QString reason = {});
    // A request failure that came with an answer: its status, so callers can tell a refusal
    // (4xx) from a service fault (5xx) after which the change may have been made.
    static ServiceError answered(QString message, int status, QString reason = {});

    const char* what() const noexcept override { return m_what.c_str(); }
    const QString& message() const { return m_message; }
    Kind kind() const { return m_kind; }
    // The answer's status for a Request failure that had one; 0 otherwise.
    int status() const { return m_status; }
    const QString& reason() const { return m_reason; }
    QString displayText() const { return QStringLiteral("Exception: ") + m_message; }

    // "Exception: " + message for any failure; the text used in log lines and shown errors.
    static QString describe(const std::exception& e);

    // The cause of a failure in words a person can act on: the service's reason when it gave
    // one, "Could not reach the service" when no connection was made, "The service did not
    // answer in time" after a time-out, the message of a request refused before it was sent (an
    // address or a header that may not go out); none when nothing more is known (a status
    // without a reason, an unreadable answer).
    static std::optional<QString> causeOf(const std::exception& e);

private:
    QString m_message;
    std::string m_what;
    Kind m_kind;
    int m_status = 0;
    QString m_reason;
};

} // namespace veskora
