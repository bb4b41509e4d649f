#include "api_answer.h"

#include "service_error.h"

namespace veskora {

const std::optional<JsonDocument>& ApiAnswer::document() const {
    if (!m_document)
        m_document = std::make_shared<std::optional<JsonDocument>>(JsonDocument::parse(m_answer.body));
    return *m_document;
}

bool ApiAnswer::isJson() const { return document().has_value(); }

ServiceError ApiAnswer::notJson(int status) {
    return ServiceError(QStringLiteral("The answer is not JSON (HTTP %1)").arg(status), ServiceError::Kind::Decode);
}

JsonValue ApiAnswer::json() const {
    const auto& doc = document();
    if (!doc)
        throw notJson(m_answer.status);
    return doc->root();
}

bool ApiAnswer::readList(const JsonDocument::SliceReader& slice) const {
    if (m_document) {
        const JsonValue root = json();
        if (!root.isArray())
            return false;
        slice(root.items(), size_t(m_answer.body.size()));
        return true;
    }
    const std::string_view text(m_answer.body.constData(), size_t(m_answer.body.size()));
    switch (JsonDocument::readArray(text, slice)) {
    case JsonDocument::ArrayRead::Read:
        return true;
    case JsonDocument::ArrayRead::NotArray:
        return false;
    case JsonDocument::ArrayRead::NotJson:
        break;
    }
    throw notJson(m_answer.status);
}

QString ApiAnswer::errorText(const QString& fallback) const {
    const auto& doc = document();
    if (!doc)
        return fallback;
    const JsonValue error = doc->root()["error"];
    return error.isString() ? error.textForm() : fallback;
}

} // namespace veskora
