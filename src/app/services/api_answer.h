#pragma once

#include "app_export.h"
#include "auth_http_client.h"
#include "models/json_readers.h"

#include <memory>
#include <optional>

namespace veskora {

// One answer as a request method sees it. The body is parsed as JSON at most once, on first use.
class VESKORA_APP_EXPORT ApiAnswer {
public:
    ApiAnswer() = default;
    explicit ApiAnswer(HttpAnswer answer) : m_answer(std::move(answer)) {}

    int status() const { return m_answer.status; }
    bool isOk() const { return m_answer.status == 200; }
    const QByteArray& body() const { return m_answer.body; }
    // The body went to a stream as it arrived (AuthHttpClient::get) and is not here.
    bool isStreamed() const { return m_answer.streamed; }
    // The body as text (charset of the answer).
    QString text() const { return m_answer.text(); }

    bool isJson() const;
    // The parsed body; throws ServiceError (Decode) when the body is not JSON. Valid as long as
    // this answer lives.
    JsonValue json() const;
    // The body read as a list a slice of elements at a time (JsonDocument::readArray), without
    // the buffers of a parse of the whole body; false when it is JSON but no list. Throws as
    // json() does when the body is not JSON.
    bool readList(const JsonDocument::SliceReader& slice) const;

    // The failure of a body that is not JSON: ServiceError (Decode), "The answer is not JSON
    // (HTTP 200)".
    static class ServiceError notJson(int status);

    // The answer's "error" text when the body is a JSON object with a text "error"; else fallback.
    QString errorText(const QString& fallback) const;

private:
    const std::optional<JsonDocument>& document() const;

    HttpAnswer m_answer;
    mutable std::shared_ptr<std::optional<JsonDocument>> m_document;
};

} // namespace veskora
