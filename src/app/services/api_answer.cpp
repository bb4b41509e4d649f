#include "api_answer.h"

#include "service_error.h"

namespace veskora {

const std::optional<JsonDocument>& ApiAnswer::document() const {
    if (!m_document)
        m_document = std::make_shared<std::optional<JsonDocument>>(JsonDocument::parse(m_answer.body));
    return *m_document;
}

bool ApiAnswer::isJson() const { return document().has_value(); }

JsonValue ApiAnswer::json() const {
    const auto& doc = document();
    if (!doc)
        throw ServiceError(QStringLiteral("The answer is not JSON (HTTP %1)").arg(m_answer.status),
                           ServiceError::Kind::Decode);
    return doc->root();
}

QString ApiAnswer::errorText(const QString& fallback) const {
    const auto& doc = document();
    if (!doc)
        return fallback;
    const JsonValue error = doc->root()["error"];
    return error.isString() ? error.textForm() : fallback;
}

} // namespace veskora
