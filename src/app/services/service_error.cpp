#include "service_error.h"

namespace veskora {

ServiceError::ServiceError(QString message, Kind kind)
    : m_message(std::move(message)), m_what(m_message.toStdString()), m_kind(kind) {}

ServiceError ServiceError::answered(QString message, int status) {
    ServiceError e(std::move(message), Kind::Request);
    e.m_status = status;
    return e;
}

QString ServiceError::describe(const std::exception& e) {
    if (auto* s = dynamic_cast<const ServiceError*>(&e))
        return s->displayText();
    return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
}

} // namespace veskora
