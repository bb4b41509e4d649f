/*
 * Turns exceptions into text for the user: describe() always gives a text, while causeOf() gives
 * one only when the cause is known.
 */
#include "service_error.h"

namespace veskora {

// m_what is made from the m_message member because the parameter has been moved from, so the class
// must declare m_message before m_what.
ServiceError::ServiceError(QString message, Kind kind, QString reason)
    : m_message(std::move(message)), m_what(m_message.toStdString()), m_kind(kind), m_reason(std::move(reason)) {}

ServiceError ServiceError::answered(QString message, int status, QString reason) {
    ServiceError e(std::move(message), Kind::Request, std::move(reason));
    e.m_status = status;
    return e;
}

QString ServiceError::describe(const std::exception& e) {
    if (auto* s = dynamic_cast<const ServiceError*>(&e))
        return s->displayText();
    return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
}

std::optional<QString> ServiceError::causeOf(const std::exception& e) {
    auto* s = dynamic_cast<const ServiceError*>(&e);
    if (!s)
        return std::nullopt;
    switch (s->kind()) {
    case Kind::Request:
        // A reason of spaces only counts as none.
        if (!s->reason().trimmed().isEmpty())
            return s->reason().trimmed();
        return std::nullopt;
    case Kind::Transport:
        return QStringLiteral("Could not reach the service");
    case Kind::Timeout:
        return QStringLiteral("The service did not answer in time");
    case Kind::Address:
    case Kind::Refused:
        return s->message();
    // Decode failures offer no cause, like exceptions of other types.
    case Kind::Decode:
        break;
    }
    return std::nullopt;
}

} // namespace veskora
