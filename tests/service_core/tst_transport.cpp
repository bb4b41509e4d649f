// The HTTP client against connections that fail: a connection dropped after the service read the
// request, an answer held past the time limit, a full connection pool; and what the client refuses
// to send or keep: header values with control characters, cookies. Also the bytes of a multipart
// body and an answer that starts with a byte-order mark.

#include "fake_service.h"
#include "probe_api.h"
#include "service_config.h"
#include "task_failures.h"
#include "services/api_service.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

using namespace veskora;
using namespace std::chrono_literals;
using test::FakeService;
using test::ScriptedResponse;
using test::caught;
using test::ProbeApi;
using test::failureOf;

namespace {
const QByteArray kTestKey = test::kTestApiKey;

std::shared_ptr<DbConfig> configFor(const QString& base) {
    return test::configFor(base, 4);
}


ScriptedResponse answer(int status, QByteArray body) {
    ScriptedResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

ApiRequest requestFor(const QByteArray& method, const QString& path) {
    if (method == "POST")
        return ApiRequest::post(path, OrderedJson{{"bill_number", "B-1"}});
    if (method == "PUT")
        return ApiRequest::put(path, OrderedJson{{"bill_number", "B-1"}});
    if (method == "DELETE")
        return ApiRequest::del(path);
    return ApiRequest::get(path);
}
} // namespace

class TestTransport : public QObject {
    Q_OBJECT

    FakeService m_fake;

private Q_SLOTS:
    void initTestCase() {
        qputenv("VESKORA_API_KEY", kTestKey);
        QVERIFY(m_fake.start());
    }

    void init() {
        m_fake.reset();
        ApiService::onSessionExpired = nullptr;
        AuthHttpClient::resetExpiryGuard();
        ApiService::timeLimits() = {3000ms, 3000ms, 3000ms};
    }

    void cleanup() {
        m_fake.releaseAllHeld();
        QTest::qWait(20);
        qputenv("VESKORA_API_KEY", kTestKey);
    }

    // The service reads the whole request, then the connection ends without an answer. The
    // network layer would send the same request again on a new connection; for a POST, PUT or
    // DELETE the service may already have acted on it (a bill created), so it goes out once and
    // the caller hears of the failure.
    void droppedAfterBodyIsNotResent_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("graceful"); // orderly close, else a reset
        QTest::addColumn<bool>("reused");   // the connection served a request before
        QTest::newRow("POST, reset, fresh connection") << QByteArray("POST") << false << false;
        QTest::newRow("POST, reset, kept-alive connection") << QByteArray("POST") << false << true;
        QTest::newRow("POST, close, kept-alive connection") << QByteArray("POST") << true << true;
        QTest::newRow("PUT, close, kept-alive connection") << QByteArray("PUT") << true << true;
        QTest::newRow("DELETE, reset, kept-alive connection") << QByteArray("DELETE") << false << true;
        QTest::newRow("DELETE, close, fresh connection") << QByteArray("DELETE") << true << false;
    }
    void droppedAfterBodyIsNotResent() {
        QFETCH(QByteArray, method);
        QFETCH(bool, graceful);
        QFETCH(bool, reused);
        ScriptedResponse drop = answer(200, "{}");
        drop.dropConnection = true;
        drop.closeGracefully = graceful;
        m_fake.on(method, "/api/bills", drop);
        m_fake.on("GET", "/api/ping", 200, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        if (reused)
            QCOMPARE(QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/ping")))).status(), 200);

        const auto failure = failureOf(api.send(requestFor(method, QStringLiteral("/api/bills"))));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Transport);
        QVERIFY2(failure->message().startsWith(QStringLiteral("Connection failed: ")),
                 qPrintable(failure->message()));
        QTest::qWait(400); // a resend would arrive within this time
        const auto seen = m_fake.requestsTo("/api/bills");
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].method, method);
    }

    // A kept-alive connection that the service closed while idle is no failure: the next POST goes
    // out on a new connection, once, and succeeds.
    void postAfterIdleCloseSucceeds() {
        ScriptedResponse closing = answer(200, "{}");
        closing.closeAfterAnswer = true;
        m_fake.on("GET", "/api/ping", closing);
        m_fake.on("POST", "/api/bills", 201, R"({"bill_number":"B-1"})");
        ProbeApi api(configFor(m_fake.baseUrl()));
        QCOMPARE(QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/ping")))).status(), 200);
        QTest::qWait(100);
        QCOMPARE(QCoro::waitFor(api.send(requestFor("POST", QStringLiteral("/api/bills")))).status(), 201);
        QCOMPARE(m_fake.requestsTo("/api/bills").size(), 1);
    }

    // The same for the media upload, whose body is multipart.
    void droppedUploadIsNotResent() {
        ScriptedResponse drop = answer(200, "{}");
        drop.dropConnection = true;
        m_fake.on("POST", "/api/media/upload", drop);
        ProbeApi api(configFor(m_fake.baseUrl()));
        const auto failure = failureOf(api.send(
            ApiRequest::post(QStringLiteral("/api/media/upload"))
                .withMultipart(MultipartBody().file(MultipartFile("image", QStringLiteral("a.png"), "image/png", "PNG")))));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Transport);
        QTest::qWait(400);
        QCOMPARE(m_fake.requestsTo("/api/media/upload").size(), 1);
    }

    // A redirect that keeps the method (307) would send the body a second time: the POST fails at
    // once instead, and the second address never gets a whole request.
    void redirectDoesNotRepeatTheBody() {
        ScriptedResponse moved = answer(307, "{}");
        moved.headers = {{"Location", "/api/bills-again"}};
        m_fake.on("POST", "/api/bills", moved);
        m_fake.on("POST", "/api/bills-again", 201, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        QElapsedTimer clock;
        clock.start();
        const auto failure = failureOf(api.send(requestFor("POST", QStringLiteral("/api/bills"))));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Transport);
        QVERIFY2(clock.elapsed() < 2000, "failed at once, not at the time limit");
        QTest::qWait(200);
        QCOMPARE(m_fake.requestsTo("/api/bills").size(), 1);
        QCOMPARE(m_fake.requestsTo("/api/bills-again").size(), 0);
    }

    // The service saved the bill and holds its answer past the time limit, then answers or closes
    // the connection. The caller is told of the time-out at the limit; the service sees the POST
    // once, before and after.
    void heldAnswerPastTheLimit_data() {
        QTest::addColumn<bool>("closes"); // closes the connection, else answers late
        QTest::addColumn<int>("status");
        QTest::newRow("then closes") << true << 0;
        QTest::newRow("then answers 201") << false << 201;
        QTest::newRow("then answers 401") << false << 401;
    }
    void heldAnswerPastTheLimit() {
        QFETCH(bool, closes);
        QFETCH(int, status);
        int expired = 0;
        ApiService::onSessionExpired = [&expired] { ++expired; };
        ApiService::timeLimits().standard = 200ms;
        ScriptedResponse held = answer(status, R"({"bill_number":"B-1"})");
        held.delayMs = 700;
        held.dropConnection = closes;
        held.closeGracefully = true;
        m_fake.on("POST", "/api/bills", held);
        ProbeApi api(configFor(m_fake.baseUrl()));

        const auto failure = failureOf(api.send(requestFor("POST", QStringLiteral("/api/bills"))));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Timeout);
        QCOMPARE(failure->message(), QStringLiteral("The request timed out after 200 ms"));
        QCOMPARE(m_fake.requestsTo("/api/bills").size(), 1);
        QTest::qWait(1200); // past the service's late answer or close
        QCOMPARE(m_fake.requestsTo("/api/bills").size(), 1);
        QCOMPARE(expired, 0); // an aborted reply's late 401 is never read
        ApiService::onSessionExpired = nullptr;
    }

    // Six unanswered requests fill the connection pool; a seventh waits for a free connection and
    // times out without leaving. When a connection frees up after its caller was told of the
    // time-out, it must not go out then.
    void queuedRequestNeverSentAfterItsFailure() {
        ScriptedResponse held = answer(200, "{}");
        held.hold = true;
        m_fake.on("GET", "/api/held", held);
        m_fake.on("POST", "/api/bills", 201, R"({"bill_number":"B-1"})");
        ApiService::timeLimits() = {300ms, 3000ms, 5000ms};
        ProbeApi api(configFor(m_fake.baseUrl()));

        std::vector<QCoro::Task<std::optional<ServiceError>>> blockers;
        for (int i = 0; i < 6; ++i)
            blockers.push_back(caught(api.send(ApiRequest::get(QStringLiteral("/api/held")).withLimit(TimeLimit::Upload))));
        QVERIFY(m_fake.waitForRequests(6));
        QCOMPARE(m_fake.heldCount(), 6);

        const auto failure = failureOf(api.send(requestFor("POST", QStringLiteral("/api/bills"))));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Timeout);
        QCOMPARE(m_fake.requestsTo("/api/bills").size(), 0);

        m_fake.releaseAllHeld(); // every connection is free again
        for (auto& blocker : blockers)
            QCOMPARE(QCoro::waitFor(std::move(blocker)).has_value(), false);
        QTest::qWait(400);
        QCOMPARE(m_fake.requestsTo("/api/bills").size(), 0);
        QCOMPARE(m_fake.requestsTo("/api/held").size(), 6);
    }

    // The upload's limit holds until the whole answer is read, not only its status and headers.
    void uploadLimitCoversTheBody_data() {
        QTest::addColumn<int>("bodyDelayMs");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("body in time") << 50 << false;
        QTest::newRow("body too late") << 900 << true;
    }
    void uploadLimitCoversTheBody() {
        QFETCH(int, bodyDelayMs);
        QFETCH(bool, timesOut);
        ApiService::timeLimits() = {3000ms, 3000ms, 400ms};
        ScriptedResponse slow = answer(201, R"({"data":{"id":5,"url":"/m/5.png"}})");
        slow.bodyDelayMs = bodyDelayMs;
        m_fake.on("POST", "/api/media/upload", slow);
        ProbeApi api(configFor(m_fake.baseUrl()));
        const ApiRequest upload =
            ApiRequest::post(QStringLiteral("/api/media/upload"))
                .withMultipart(MultipartBody().file(MultipartFile("image", QStringLiteral("a.png"), "image/png", "PNG")));
        if (timesOut) {
            const auto failure = failureOf(api.send(upload));
            QVERIFY(failure);
            QCOMPARE(failure->kind(), ServiceError::Kind::Timeout);
            QCOMPARE(failure->message(), QStringLiteral("The request timed out after 400 ms"));
        } else {
            const ApiAnswer a = QCoro::waitFor(api.send(upload));
            QCOMPARE(a.status(), 201);
            const QByteArray expected = R"({"data":{"id":5,"url":"/m/5.png"}})";
            QCOMPARE(a.body(), expected);
        }
    }

    // A control character in any header value could end the header's line and start another
    // (a token "x\r\nX-Admin: 1"). The request fails before anything is sent, naming the header
    // but not its value.
    void controlCharactersInHeaders_data() {
        QTest::addColumn<QString>("source"); // token, key, or a raw header value / name
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("header"); // the header the message names; empty: sent
        QTest::newRow("token with CR LF") << "token" << QByteArray("tok\r\nX-Admin: 1") << "Authorization";
        QTest::newRow("token with LF") << "token" << QByteArray("tok\nX-Admin: 1") << "Authorization";
        QTest::newRow("token with CR") << "token" << QByteArray("tok\rmore") << "Authorization";
        QTest::newRow("token with NUL") << "token" << QByteArray("tok\0more", 8) << "Authorization";
        QTest::newRow("token with tab") << "token" << QByteArray("tok\tmore") << "Authorization";
        QTest::newRow("token with 0x1F") << "token" << QByteArray("tok\x1fmore") << "Authorization";
        QTest::newRow("token with DEL") << "token" << QByteArray("tok\x7fmore") << "Authorization";
        QTest::newRow("key with CR LF") << "key" << QByteArray("abc\r\nX-Admin: 1") << "x-api-key";
        QTest::newRow("key with DEL") << "key" << QByteArray("abc\x7f") << "x-api-key";
        QTest::newRow("other header value with LF") << "value" << QByteArray("1\nX-Admin: 1") << "x-extra";
        QTest::newRow("header name with CR LF") << "name" << QByteArray("x-a\r\nX-Admin") << "x-a X-Admin";
        // Bytes above 0x7F (UTF-8) and a space are no control characters.
        QTest::newRow("token in UTF-8 is sent") << "token" << QByteArray("t\xe2\x82\xb9k") << "";
        QTest::newRow("value with space is sent") << "value" << QByteArray("a b") << "";
    }
    void controlCharactersInHeaders() {
        QFETCH(QString, source);
        QFETCH(QByteArray, text);
        QFETCH(QString, header);
        m_fake.on("*", "/api/ping", 200, "{}");
        const QUrl url(m_fake.baseUrl() + QStringLiteral("/api/ping"));

        std::optional<ServiceError> failure;
        if (source == QLatin1String("token") || source == QLatin1String("key")) {
            if (source == QLatin1String("key"))
                qputenv("VESKORA_API_KEY", text);
            ProbeApi api(configFor(m_fake.baseUrl()));
            if (source == QLatin1String("token"))
                api.userToken = QString::fromUtf8(text);
            failure = failureOf(api.send(ApiRequest::post(QStringLiteral("/api/ping"), OrderedJson::object())));
        } else {
            HttpHeaders headers;
            headers.set("Accept", "application/json");
            if (source == QLatin1String("value"))
                headers.set("x-extra", text);
            else
                headers.set(text, "1");
            failure = failureOf(AuthHttpClient::instance().get(url, headers, 3000ms));
        }
        QTest::qWait(100);
        if (header.isEmpty()) {
            QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
            QCOMPARE(m_fake.requestCount(), 1);
            return;
        }
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Refused);
        QCOMPARE(failure->message(),
                 QStringLiteral("Refused to send the request: the header \"%1\" holds a control character").arg(header));
        QCOMPARE(m_fake.requestCount(), 0);
    }

    // A cookie the service sets is never sent back: not with the next request, not for the next
    // client (a new sign-in).
    void cookiesAreNotKept() {
        ScriptedResponse withCookie = answer(200, R"({"success":true})");
        withCookie.headers = {{"Set-Cookie", "sid=abc123; Path=/"}, {"Set-Cookie", "tracker=1; Path=/api"}};
        m_fake.on("POST", "/api/auth/login", withCookie);
        m_fake.on("GET", "/api/bills", 200, "[]");
        {
            ProbeApi api(configFor(m_fake.baseUrl()));
            QCOMPARE(QCoro::waitFor(api.send(ApiRequest::post(QStringLiteral("/api/auth/login"), OrderedJson::object())))
                         .status(),
                     200);
            QCOMPARE(QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/bills")))).status(), 200);
        }
        ProbeApi next(configFor(m_fake.baseUrl()));
        QCOMPARE(QCoro::waitFor(next.send(ApiRequest::get(QStringLiteral("/api/bills")))).status(), 200);
        const auto requests = m_fake.requests();
        QCOMPARE(requests.size(), 3);
        for (const auto& r : requests)
            QVERIFY2(!r.hasHeader("cookie"), r.header("cookie").constData());
    }

    // The multipart body, byte for byte: text fields, then files; every part between boundary
    // lines, the last boundary closed with "--".
    void multipartBytes() {
        const MultipartBody body = MultipartBody().field("business_id", QStringLiteral("3")).file(
            MultipartFile("image", QStringLiteral("a.png"), "application/octet-stream", QByteArray("\x89PNG\r\n", 6)));
        QCOMPARE(ApiService::multipartBytes(body, "XyZ"),
                 QByteArray("--XyZ\r\n"
                            "Content-Disposition: form-data; name=\"business_id\"\r\n"
                            "\r\n"
                            "3\r\n"
                            "--XyZ\r\n"
                            "Content-Disposition: form-data; name=\"image\"; filename=\"a.png\"\r\n"
                            "Content-Type: application/octet-stream\r\n"
                            "\r\n"
                            "\x89PNG\r\n\r\n"
                            "--XyZ--\r\n"));
    }

    // A file name as the quoted parameter of its part: a backslash or a quote is escaped (a
    // trailing backslash would otherwise escape the closing quote), CR and LF are left out.
    void multipartFileNames_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("disposition");
        QTest::newRow("plain") << QStringLiteral("logo.png") << QByteArray(R"(form-data; name="image"; filename="logo.png")");
        QTest::newRow("trailing backslash") << QStringLiteral("a\\")
                                            << QByteArray("form-data; name=\"image\"; filename=\"a\\\\\"");
        QTest::newRow("quotes") << QStringLiteral("my \"logo\".png")
                                << QByteArray("form-data; name=\"image\"; filename=\"my \\\"logo\\\".png\"");
        QTest::newRow("backslash before quote") << QStringLiteral("a\\\"b")
                                                << QByteArray("form-data; name=\"image\"; filename=\"a\\\\\\\"b\"");
        QTest::newRow("line breaks") << QStringLiteral("bad\r\nContent-Type: text/html.png")
                                     << QByteArray(R"(form-data; name="image"; filename="badContent-Type: text/html.png")");
        QTest::newRow("UTF-8") << QStringLiteral("₹.png")
                               << QByteArray("form-data; name=\"image\"; filename=\"\xe2\x82\xb9.png\"");
    }
    void multipartFileNames() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, disposition);
        const MultipartBody body = MultipartBody().file(MultipartFile("image", fileName, {}, "x"));
        QCOMPARE(ApiService::multipartBytes(body, "B"),
                 "--B\r\nContent-Disposition: " + disposition + "\r\n\r\nx\r\n--B--\r\n");
    }

    // An answer that begins with a UTF-8 byte-order mark reads as the JSON after it.
    void byteOrderMark_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("n"); // -1: not JSON
        QTest::newRow("mark, object") << QByteArray("\xEF\xBB\xBF{\"n\":5}") << 5;
        QTest::newRow("no mark") << QByteArray("{\"n\":6}") << 6;
        QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << -1;
        QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF{\"n\":5}") << -1;
    }
    void byteOrderMark() {
        QFETCH(QByteArray, body);
        QFETCH(int, n);
        m_fake.on("GET", "/api/bom", 200, body);
        ProbeApi api(configFor(m_fake.baseUrl()));
        const ApiAnswer a = QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/bom"))));
        QCOMPARE(a.isJson(), n >= 0);
        if (n >= 0)
            QCOMPARE(json::readInt(a.json()["n"], -1), qint64(n));
    }
};

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
