#pragma once

#include "models/json_readers.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

namespace veskora {

// These request types are deliberately not aggregates. GCC 12 destroys an aggregate temporary
// twice when it is built with braces inside a co_await expression (co_await f(T{...})), and an
// initialiser list there ({200, 201}) does not compile. Built through constructors and the
// chained setters below they are safe to write inline: co_await send(ApiRequest::get(path)).

enum class HttpMethod { Get, Post, Put, Delete };

// Which time limit a request waits under (ApiService::timeLimits()).
enum class TimeLimit { Standard, Health, Upload };

// The statuses a request counts as success: Statuses(200), Statuses(200, 201).
class Statuses {
public:
    Statuses(int first) : m_first(first), m_second(first) {} // NOLINT: an int converts
    Statuses(int first, int second) : m_first(first), m_second(second) {}
    // Every 2xx status.
    static Statuses anySuccess() {
        Statuses s(200, 299);
        s.m_range = true;
        return s;
    }
    bool contains(int status) const {
        if (m_range)
            return status >= m_first && status <= m_second;
        return status == m_first || status == m_second;
    }

private:
    int m_first;
    int m_second;
    bool m_range = false;
};

// One file field of a multipart body.
class MultipartFile {
public:
    MultipartFile(QByteArray field, QString fileName, QByteArray contentType, QByteArray bytes)
        : field(std::move(field)), fileName(std::move(fileName)), contentType(std::move(contentType)),
          bytes(std::move(bytes)) {}
    QByteArray field;
    QString fileName;
    QByteArray contentType;
    QByteArray bytes;
};

// A multipart/form-data body: text fields first, then files.
//   MultipartBody().field("business_id", QString::number(id)).file(MultipartFile("file", name, type, bytes))
class MultipartBody {
public:
    MultipartBody() = default;
    MultipartBody& field(const QByteArray& name, const QString& value) & {
        fields.append({name, value});
        return *this;
    }
    MultipartBody&& field(const QByteArray& name, const QString& value) && { return std::move(field(name, value)); }
    MultipartBody& file(MultipartFile f) & {
        files.append(std::move(f));
        return *this;
    }
    MultipartBody&& file(MultipartFile f) && { return std::move(file(std::move(f))); }

    QList<QPair<QByteArray, QString>> fields;
    QList<MultipartFile> files;
};

// One request of the service client:
//   ApiRequest::get(u"/api/bills"_s + q.toString()).forBusiness(id)
//   ApiRequest::post(u"/api/bills"_s, body).forBusiness(id)
//   ApiRequest::get(u"/health"_s).withLimit(TimeLimit::Health)
class ApiRequest {
public:
    ApiRequest() = default;

    static ApiRequest get(QString path) { return make(HttpMethod::Get, std::move(path)); }
    static ApiRequest post(QString path) { return make(HttpMethod::Post, std::move(path)); }
    static ApiRequest post(QString path, OrderedJson body) { return make(HttpMethod::Post, std::move(path), std::move(body)); }
    static ApiRequest put(QString path) { return make(HttpMethod::Put, std::move(path)); }
    static ApiRequest put(QString path, OrderedJson body) { return make(HttpMethod::Put, std::move(path), std::move(body)); }
    static ApiRequest del(QString path) { return make(HttpMethod::Delete, std::move(path)); }

    // The business id for the headers; without it the plain headers (the configured id).
    ApiRequest& forBusiness(qint64 id) & {
        businessId = id;
        return *this;
    }
    ApiRequest&& forBusiness(qint64 id) && { return std::move(forBusiness(id)); }
    ApiRequest& withLimit(TimeLimit l) & {
        limit = l;
        return *this;
    }
    ApiRequest&& withLimit(TimeLimit l) && { return std::move(withLimit(l)); }
    ApiRequest& withBody(OrderedJson b) & {
        body = std::move(b);
        return *this;
    }
    ApiRequest&& withBody(OrderedJson b) && { return std::move(withBody(std::move(b))); }
    // Sent instead of a JSON body (the media upload): the method becomes POST and the time limit
    // the upload's, unless withLimit follows.
    ApiRequest& withMultipart(MultipartBody parts) & {
        method = HttpMethod::Post;
        limit = TimeLimit::Upload;
        multipart = std::move(parts);
        return *this;
    }
    ApiRequest&& withMultipart(MultipartBody parts) && { return std::move(withMultipart(std::move(parts))); }
    // A GET whose answer's body goes to the stream as it arrives (AuthHttpClient::get).
    ApiRequest& streamingTo(std::shared_ptr<class BodyStream> s) & {
        stream = std::move(s);
        return *this;
    }
    ApiRequest&& streamingTo(std::shared_ptr<class BodyStream> s) && { return std::move(streamingTo(std::move(s))); }

    HttpMethod method = HttpMethod::Get;
    // Begins with "/api/" (or "/health"), with its query already encoded (QueryString).
    QString path;
    // The JSON body, sent as compact text.
    std::optional<OrderedJson> body;
    std::optional<qint64> businessId;
    TimeLimit limit = TimeLimit::Standard;
    std::shared_ptr<class BodyStream> stream;
    std::optional<MultipartBody> multipart;

private:
    static ApiRequest make(HttpMethod m, QString p, std::optional<OrderedJson> b = std::nullopt) {
        ApiRequest r;
        r.method = m;
        r.path = std::move(p);
        r.body = std::move(b);
        return r;
    }
};

} // namespace veskora
