/*
 * Runs a scripted HTTP service inside the test program and talks to it with Qt's own network
 * client, so both ends of an exchange can be checked. A test starts its own service on the stack,
 * scripts answers with on(), sends a request to baseUrl() and waits for the reply on the event
 * loop. It then compares what the client received with what the service recorded. Routes have to
 * be scripted before the request goes out, since a path without a script is answered with 404.
 */
#include "fake_service.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using veskora::test::FakeService;
using veskora::test::ScriptedResponse;

class TestFakeService : public QObject {
    Q_OBJECT
    QNetworkAccessManager m_nam;

    // The target is joined to the base URL as text before QUrl parses it, so its query keeps the
    // escapes it was written with. The caller releases the reply with deleteLater(); until then it
    // belongs to m_nam.
    QNetworkReply* post(FakeService& service, const QByteArray& target, const QByteArray& body) {
        QNetworkRequest req(QUrl(service.baseUrl() + QString::fromLatin1(target)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        req.setRawHeader("x-business-id", "12");
        return m_nam.post(req, body);
    }

    // A spy sees nothing that was emitted before it was made, so a reply that is already done has
    // to be caught first. Otherwise wait() would run its full time and report a failure.
    static bool finishes(QNetworkReply* reply, int ms) {
        if (reply->isFinished())
            return true;
        QSignalSpy spy(reply, &QNetworkReply::finished);
        return spy.wait(ms);
    }

private slots:
    void recordsTheExactRequest() {
        FakeService service;
        QVERIFY(service.start());
        service.on("POST", "/api/bills", 201, R"({"id":7})");
        // (Built without a raw literal: moc misreads \" inside one and skips the whole class.)
        const QByteArray body = "{\"business_id\":12,\"total\":250.0,\"name\":\"A \\\"quoted\\\" name\"}";
        QNetworkReply* reply = post(service, "/api/bills?business_id=12&q=a+b%20c&x=%2B", body);
        QVERIFY(finishes(reply, 5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(reply->readAll(), QByteArray(R"({"id":7})"));
        reply->deleteLater();

        QCOMPARE(service.requestCount(), 1);
        const auto r = service.lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/api/bills?business_id=12&q=a+b%20c&x=%2B")); // raw, not re-encoded
        QCOMPARE(r.path(), QByteArray("/api/bills"));
        QCOMPARE(r.query(), QByteArray("business_id=12&q=a+b%20c&x=%2B"));
        // QUrlQuery leaves a plus sign as it is, so "a+b%20c" gives "a b c" only if queryItems()
        // has turned the plus into a space beforehand.
        QCOMPARE(r.queryItems().queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("a b c"));
        // Sent as x-business-id and asked for in another spelling: the lookup must ignore case.
        QCOMPARE(r.header("X-Business-Id"), QByteArray("12"));
        QCOMPARE(r.header("content-type"), QByteArray("application/json"));
        QCOMPARE(r.body, body);
    }

    void unscriptedPathsAndPrefixRoutes() {
        FakeService service;
        QVERIFY(service.start());
        service.on("*", "/api/products/*", 200, R"({"data":[]})");
        QNetworkReply* a = m_nam.get(QNetworkRequest(QUrl(service.baseUrl() + "/api/products/5?x=1")));
        // Both requests are out before the first wait, so this one may finish while the other is
        // waited for.
        QNetworkReply* b = m_nam.get(QNetworkRequest(QUrl(service.baseUrl() + "/api/unknown")));
        QVERIFY(finishes(a, 5000) && finishes(b, 5000));
        QCOMPARE(a->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(b->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        QCOMPARE(b->readAll(), QByteArray(R"({"error":"Not found"})"));
        a->deleteLater();
        b->deleteLater();
    }

    void servesADelayedAnswer() {
        FakeService service;
        QVERIFY(service.start());
        service.on("GET", "/health", 200, "ok", 300);
        QElapsedTimer clock;
        clock.start();
        QNetworkReply* reply = m_nam.get(QNetworkRequest(QUrl(service.baseUrl() + "/health")));
        // Returns once the request has arrived, which is before its answer is due; the reply must
        // still be open here.
        QVERIFY(service.waitForRequests(1));
        QVERIFY(!reply->isFinished());
        QVERIFY(finishes(reply, 5000));
        // The bound lies 50 ms under the scripted 300, which leaves room for a timer that fires a
        // little early.
        QVERIFY(clock.elapsed() >= 250);
        QCOMPARE(reply->readAll(), QByteArray("ok"));
        reply->deleteLater();
    }

    void holdsAnAnswerUntilReleased() {
        FakeService service;
        QVERIFY(service.start());
        ScriptedResponse held;
        held.body = R"({"late":true})";
        held.hold = true;
        service.on("GET", "/api/settings", held);
        QNetworkReply* reply = m_nam.get(QNetworkRequest(QUrl(service.baseUrl() + "/api/settings")));
        QVERIFY(service.waitForRequests(1));
        // Here the wait is meant to run out: 300 ms of event loop pass and the answer stays held.
        QVERIFY(!finishes(reply, 300));
        QCOMPARE(service.heldCount(), 1);
        QVERIFY(service.releaseHeld());
        QVERIFY(finishes(reply, 5000));
        QCOMPARE(reply->readAll(), QByteArray(R"({"late":true})"));
        QVERIFY(!service.releaseHeld());
        reply->deleteLater();
    }

    void readsQtMultipartWithItsQuotedBoundary() {
        FakeService service;
        QVERIFY(service.start());
        auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArrayLiteral("form-data; name=\"file\"; filename=\"logo.png\""));
        // 8 signature bytes and 17 of text make 25. The text follows a line feed and starts with
        // two dashes, so a parser that splits at any such line would cut this part short.
        file.setBody(QByteArray("\x89PNG\r\n\x1a\n-- not a boundary", 25));
        multi->append(file);
        QHttpPart field;
        field.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"kind\""));
        field.setBody("logo");
        multi->append(field);
        QNetworkReply* reply = m_nam.post(QNetworkRequest(QUrl(service.baseUrl() + "/api/media")), multi);
        // The multipart body has to live for as long as the reply reads from it; as the reply's
        // child it is deleted with it.
        multi->setParent(reply);
        QVERIFY(finishes(reply, 5000));
        reply->deleteLater();
        const auto parts = FakeService::parseMultipart(service.lastRequest());
        QCOMPARE(parts.size(), 2);
        QVERIFY(parts[0].header("content-disposition").contains("filename=\"logo.png\""));
        QCOMPARE(parts[0].body, QByteArray("\x89PNG\r\n\x1a\n-- not a boundary", 25));
        QCOMPARE(parts[1].body, QByteArray("logo"));
    }
};

QTEST_GUILESS_MAIN(TestFakeService)
#include "tst_fake_service.moc"
