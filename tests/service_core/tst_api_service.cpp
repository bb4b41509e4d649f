// The service client core against the fake service: addresses, headers, the session-expiry rule,
// time limits, the four failure conventions, sign-in, the connection test and the repository.

#include "fake_service.h"
#include "probe_api.h"
#include "service_config.h"
#include "task_failures.h"
#include "services/api_service.h"
#include "services/data_repository.h"
#include "config/app_config.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace veskora;
using namespace std::chrono_literals;
using test::FakeService;
using test::ScriptedResponse;
using test::ProbeApi;
using test::configFor;
using test::failureOf;

namespace {
// Drives the service client against a local fake and checks both what a call returns and what the
// fake received. A case scripts a path, builds a client or repository on the fake's address, and
// runs the coroutine to its end with QCoro::waitFor, or with failureOf when a thrown ServiceError
// is the expected outcome. The expiry callback, its guard and the time limits are static and thus
// shared by all clients, so init() sets them again before each case. The API key comes from the
// environment, is set once at the start, and is what the header cases compare against.
const QByteArray kTestKey = test::kTestApiKey;


// A scripted answer (built by assignment: the support struct has members without initialisers).
ScriptedResponse answer(int status, QByteArray body, bool drop = false, QByteArray contentType = "application/json") {
    // With drop set the connection is cut instead of answered, so the status and body given with
    // it do not reach the client as an answer.
    ScriptedResponse r;
    r.status = status;
    r.body = std::move(body);
    r.dropConnection = drop;
    r.contentType = std::move(contentType);
    return r;
}

// Reads a body as an integer, or -1 when it is not JSON or no integer.
std::optional<int> readNumber(const ApiAnswer& a) {
    // An empty optional tells fallbackRead to use its fallback without logging. A body that is not
    // JSON takes another way: json() throws, and fallbackRead logs that before it falls back.
    if (!a.isOk())
        return std::nullopt;
    return int(json::readInt(a.json()["n"], -1));
}
} // namespace

// Holds one fake service for the whole run and a counter of expiry calls. Each case gets its own
// client, so tokens and user ids do not carry over between cases; what does carry over is static
// and is handled in init() and cleanup().
class TestApiService : public QObject {
    Q_OBJECT

private:
    FakeService m_fake;
    // Raised by the callback that init() installs. A 401 that falls into a running guard, or one
    // from a sign-in, must leave it unchanged.
    int m_expired = 0;

private Q_SLOTS:
    void initTestCase() {
        // Set before any client is built, so that the headers carry the test key and not the
        // built-in default.
        qputenv("VESKORA_API_KEY", kTestKey);
        QVERIFY(m_fake.start());
    }

    void init() {
        m_fake.reset();
        m_expired = 0;
        // The callback captures this test object, and cleanup() takes it away again so that
        // nothing calls it between cases.
        ApiService::onSessionExpired = [this] { ++m_expired; };
        // A guard left running by the previous case would swallow the first 401 of this one and
        // leave m_expired at 0.
        AuthHttpClient::resetExpiryGuard();
        // Long enough for two quick requests to fall inside it, short enough for
        // expiryBurstCallsOnce() to wait until it has run out.
        AuthHttpClient::setExpiryGuard(300ms);
        // The order is standard, health, upload. Cases that test a limit lower it themselves, and
        // this line undoes that for the next case.
        ApiService::timeLimits() = {3000ms, 3000ms, 3000ms};
    }

    void cleanup() {
        // Cleared before the wait below, so a 401 that arrives during it finds no callback to run.
        ApiService::onSessionExpired = nullptr;
        // Let answers that are still on their way arrive before the next case starts.
        QTest::qWait(20);
        m_fake.releaseAllHeld();
    }

    void baseUrl_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << "https://api.example.in" << "https://api.example.in";
        QTest::newRow("one slash") << "https://api.example.in/" << "https://api.example.in";
        QTest::newRow("two slashes keep one") << "https://api.example.in//" << "https://api.example.in/";
        QTest::newRow("blanks around") << "  https://api.example.in/ \t" << "https://api.example.in";
        // A setting of nothing but blanks comes back as it is, three blanks for three, and is not
        // turned into an empty text.
        QTest::newRow("blanks only stay untrimmed") << "   " << "   ";
        QTest::newRow("empty") << "" << "";
    }
    void baseUrl() {
        QFETCH(QString, setting);
        QFETCH(QString, base);
        ApiService api(configFor(setting));
        QCOMPARE(api.baseUrl(), base);
    }

    void baseUrlFollowsSharedConfig() {
        auto config = configFor(QStringLiteral("https://a.example"));
        DataRepository repo(config);
        // The address is changed after the repository was built, and the client still reports the
        // new one. It therefore reads the shared configuration on each call and keeps no copy from
        // construction.
        config->apiBaseUrl = QStringLiteral("https://b.example/");
        QCOMPARE(repo.apiService().baseUrl(), QStringLiteral("https://b.example"));
    }

    void headers_data() {
        QTest::addColumn<qint64>("given");      // -1: none
        QTest::addColumn<qint64>("configured"); // -1: none
        // Null and empty differ on purpose: null leaves userToken unset, while "" sets it to an
        // empty text. The row "empty token is no token" shows that both end with the API key in
        // Authorization and no x-user-token header.
        QTest::addColumn<QString>("token");     // null QString: none
        QTest::addColumn<qint64>("userId");     // -1: none
        QTest::addColumn<QByteArray>("business");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("userToken"); // empty: header absent
        QTest::addColumn<QByteArray>("userIdHeader");

        const QByteArray keyAuth = "Bearer " + kTestKey;
        QTest::newRow("given id") << 12LL << 5LL << QString() << -1LL << QByteArray("12") << keyAuth
                                  << QByteArray() << QByteArray();
        QTest::newRow("configured id") << -1LL << 5LL << QString() << -1LL << QByteArray("5") << keyAuth
                                       << QByteArray() << QByteArray();
        // Without any id the business header is still sent, with the text "null" as its value; it
        // is not left out.
        QTest::newRow("no id at all") << -1LL << -1LL << QString() << -1LL << QByteArray("null") << keyAuth
                                      << QByteArray() << QByteArray();
        // 0 is a proper id here. It wins over the configured 5, so the choice depends on whether
        // an id was given and not on its value.
        QTest::newRow("given 0") << 0LL << 5LL << QString() << -1LL << QByteArray("0") << keyAuth << QByteArray()
                                 << QByteArray();
        QTest::newRow("empty token is no token") << -1LL << 5LL << QString("") << -1LL << QByteArray("5")
                                                 << keyAuth << QByteArray() << QByteArray();
        // The token takes the key's place in Authorization and also goes into x-user-token.
        // x-api-key keeps the key in every row.
        QTest::newRow("token replaces key") << -1LL << 5LL << QString("tok-1") << 9LL << QByteArray("5")
                                            << QByteArray("Bearer tok-1") << QByteArray("tok-1")
                                            << QByteArray("9");
        QTest::newRow("user id 0 is sent") << -1LL << -1LL << QString() << 0LL << QByteArray("null") << keyAuth
                                           << QByteArray() << QByteArray("0");
    }
    void headers() {
        QFETCH(qint64, given);
        QFETCH(qint64, configured);
        QFETCH(QString, token);
        QFETCH(qint64, userId);
        QFETCH(QByteArray, business);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, userToken);
        QFETCH(QByteArray, userIdHeader);

        // The data columns cannot hold an optional, so -1 stands for none and is turned back here
        // and at the calls below.
        ApiService api(configFor(m_fake.baseUrl(), configured < 0 ? std::nullopt : std::optional(configured)));
        if (!token.isNull())
            api.userToken = token;
        if (userId >= 0)
            api.currentUserId = userId;
        const HttpHeaders h = api._headers(given < 0 ? std::nullopt : std::optional(given));

        QStringList names;
        for (const auto& e : h.entries())
            names << QString::fromLatin1(e.first);
        QStringList expectedNames{"Content-Type", "Accept", "x-api-key", "Authorization", "x-business-id"};
        // The two user headers come last and are expected only when they have a value. Comparing
        // the whole list therefore also catches an empty header that should have been left out.
        if (!userToken.isEmpty())
            expectedNames << "x-user-token";
        if (!userIdHeader.isEmpty())
            expectedNames << "x-user-id";
        QCOMPARE(names, expectedNames); // Authorization keeps its place when the token replaces it
        QCOMPARE(h.value("Content-Type"), QByteArray("application/json"));
        QCOMPARE(h.value("Accept"), QByteArray("application/json"));
        QCOMPARE(h.value("x-api-key"), kTestKey);
        QCOMPARE(h.value("Authorization"), authorization);
        QCOMPARE(h.value("x-business-id"), business);
        // value() gives an optional. Mapping an absent header to an empty text lets one comparison
        // serve the rows with and without it.
        QCOMPARE(h.value("x-user-token").value_or(QByteArray()), userToken);
        QCOMPARE(h.value("x-user-id").value_or(QByteArray()), userIdHeader);
    }

    void headersReachTheService() {
        m_fake.on("GET", "/api/ping", 200, "{}");
        ProbeApi api(configFor(m_fake.baseUrl(), 4));
        api.userToken = QStringLiteral("tok-2");
        api.currentUserId = 0;
        // The client is configured for business 4 and the request asks for 8. The header that
        // arrives is 8, so the id on the request goes before the configured one.
        const ApiAnswer a = QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/ping")).forBusiness(8)));
        QCOMPARE(a.status(), 200);
        const auto req = m_fake.lastRequest();
        QCOMPARE(req.header("x-business-id"), QByteArray("8"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer tok-2"));
        QCOMPARE(req.header("x-user-token"), QByteArray("tok-2"));
        QCOMPARE(req.header("x-user-id"), QByteArray("0"));
        QCOMPARE(req.header("x-api-key"), kTestKey);
        QCOMPARE(req.header("content-type"), QByteArray("application/json"));
    }

    void queryEncoding_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("percent20");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("blank as plus") << "red pen" << false << "red+pen";
        QTest::newRow("blank as %20") << "red pen" << true << "red%20pen";
        QTest::newRow("unreserved stay") << "Az09-._~" << false << "Az09-._~";
        QTest::newRow("delimiters") << "a&b=c?d#e/f" << false << "a%26b%3Dc%3Fd%23e%2Ff";
        // A literal plus must become %2B, because a bare plus already stands for a blank in this
        // form: "1+1%" gives "1%2B1%25".
        QTest::newRow("plus and percent") << "1+1%" << false << "1%2B1%25";
        QTest::newRow("marks are encoded") << "!*'()" << true << "%21%2A%27%28%29";
        // The text is encoded byte by byte from its UTF-8 form: ₹ is E2 82 B9 and é is C3 A9,
        // while the blank between them still becomes a plus.
        QTest::newRow("utf-8 upper hex") << QString::fromUtf8("₹5 é") << false << "%E2%82%B95+%C3%A9";
    }
    void queryEncoding() {
        QFETCH(QString, value);
        QFETCH(bool, percent20);
        QFETCH(QString, encoded);
        const auto blank = percent20 ? QueryString::Blank::Percent20 : QueryString::Blank::Plus;
        QCOMPARE(QueryString::encode(value, blank), encoded);

        // The address reaches the service byte for byte as encoded.
        m_fake.on("GET", "/api/q", 200, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        QueryString q(blank);
        q.add(QStringLiteral("business_id"), qint64(3)).add(QStringLiteral("search"), value);
        // Sends the same value through a real request, since QUrl could decode or encode parts of
        // it again on the way. The fake's raw target shows that it does not.
        QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/q") + q.toString())));
        QCOMPARE(QString::fromLatin1(m_fake.lastRequest().target), "/api/q?business_id=3&search=" + encoded);
    }

    void queryBuilder() {
        QueryString q;
        QCOMPARE(q.toString(), QString());
        // An empty search is skipped together with its name, so limit and id follow each other
        // with a single "&".
        q.add(QStringLiteral("limit"), 40).addIfNotEmpty(QStringLiteral("search"), QString()).add(
            QStringLiteral("id"), qint64(-7));
        // The question mark belongs to toString() and appears only when there are pairs; an empty
        // query gives an empty text that can be appended to any path. pairs() gives the same list
        // without it.
        QCOMPARE(q.toString(), QStringLiteral("?limit=40&id=-7"));
        QCOMPARE(q.pairs(), QStringLiteral("limit=40&id=-7"));
    }

    void allowedAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://api.example.in/api/x" << true;
        QTest::newRow("http remote") << "http://api.example.in/api/x" << false;
        QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/api/x" << true;
        QTest::newRow("http localhost") << "http://localhost:8080/api/x" << true;
        QTest::newRow("http ::1") << "http://[::1]:8080/api/x" << true;
        // The host must match as a whole. A check for a leading "localhost" would let this remote
        // name through.
        QTest::newRow("http lookalike") << "http://localhost.example.in/api/x" << false;
        QTest::newRow("other scheme") << "ftp://api.example.in/api/x" << false;
        QTest::newRow("no scheme") << "api.example.in/api/x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void allowedAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(AuthHttpClient::isAllowedAddress(QUrl(url)), allowed);
    }

    void insecureBaseFailsEveryRequest() {
        ProbeApi api(configFor(QStringLiteral("http://api.example.in")));
        // The same refusal surfaces in three ways: send() throws it with the kind Address,
        // testConnection() puts it into its message, and authenticateUser() logs it and returns it
        // as a login error.
        const auto failure = failureOf(api.send(ApiRequest::get(QStringLiteral("/api/x"))));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Address);
        QVERIFY2(failure->message().contains("must use https"), qPrintable(failure->message()));

        const ConnectionTestResult health = QCoro::waitFor(api.testConnection());
        QVERIFY(!health.success);
        QVERIFY(health.message.startsWith("API connection failed: Exception: Refused to send to"));

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^API authenticateUser error: Exception: Refused"));
        const SignInResult signIn = QCoro::waitFor(api.authenticateUser("a", "b"));
        QVERIFY(!signIn.success);
        QVERIFY(signIn.error.startsWith("Login error: Exception: Refused to send to"));
        QCOMPARE(m_fake.requestCount(), 0);
    }

    void redirects_data() {
        QTest::addColumn<bool>("sameOrigin");
        QTest::newRow("same origin is followed") << true;
        QTest::newRow("other origin is refused") << false;
    }
    void redirects() {
        QFETCH(bool, sameOrigin);
        // The relative target stays on the fake's origin. The other one names the host as
        // localhost with the same port: a different origin by its name, yet one that still leads
        // to the fake, so a redirect that was followed would be recorded there.
        const QByteArray target = sameOrigin
                                      ? QByteArray("/api/there")
                                      : "http://localhost:" + QByteArray::number(m_fake.port()) + "/api/there";
        ScriptedResponse redirect = answer(302, "");
        redirect.headers = {{"Location", target}};
        m_fake.on("GET", "/api/here", redirect);
        m_fake.on("GET", "/api/there", 200, R"({"n": 1})");
        ProbeApi api(configFor(m_fake.baseUrl()));
        api.userToken = QStringLiteral("secret-token");
        if (sameOrigin) {
            const ApiAnswer a = QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/here"))));
            QCOMPARE(a.status(), 200);
            QCOMPARE(m_fake.requestsTo("/api/there").size(), 1);
        } else {
            const auto failure = failureOf(api.send(ApiRequest::get(QStringLiteral("/api/here"))));
            QVERIFY(failure);
            QCOMPARE(failure->kind(), ServiceError::Kind::Transport);
            // The failure comes back at once; the pause gives a request that was followed by
            // mistake time to reach the fake before the count.
            QTest::qWait(50);
            QCOMPARE(m_fake.requestsTo("/api/there").size(), 0);
        }
    }

    void expiryBurstCallsOnce() {
        m_fake.on("GET", "/api/bills", 401, R"({"error":"expired"})");
        ProbeApi api(configFor(m_fake.baseUrl()));
        api.userToken = QStringLiteral("session-token");
        const ApiRequest req = ApiRequest::get(QStringLiteral("/api/bills"));
        // The first 401 calls back and starts the guard. The 401 itself is still returned to the
        // caller as an ordinary answer, so expiry handling does not replace the caller's own
        // handling of the status.
        QCOMPARE(QCoro::waitFor(api.send(req)).status(), 401);
        QCOMPARE(m_expired, 1);
        QVERIFY(AuthHttpClient::handlingExpiry());
        QCOMPARE(QCoro::waitFor(api.send(req)).status(), 401); // inside the guard
        QCOMPARE(m_expired, 1);
        // The guard ends by time. Once it is over, the next 401 counts as a new expiry and brings
        // m_expired to 2.
        QTRY_VERIFY_WITH_TIMEOUT(!AuthHttpClient::handlingExpiry(), 2000); // guard of 300 ms ran out
        QCOMPARE(QCoro::waitFor(api.send(req)).status(), 401);
        QCOMPARE(m_expired, 2);
    }

    void expiryBurstOfParallelRequests() {
        m_fake.on("GET", "/api/*", 401, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        api.userToken = QStringLiteral("session-token");
        // All three requests are started before the first is waited for, so their 401 answers
        // arrive close together. Tasks cannot be copied, hence the moves below.
        auto a = api.send(ApiRequest::get(QStringLiteral("/api/a")));
        auto b = api.send(ApiRequest::get(QStringLiteral("/api/b")));
        auto c = api.send(ApiRequest::get(QStringLiteral("/api/c")));
        QCoro::waitFor(std::move(a));
        QCoro::waitFor(std::move(b));
        QCoro::waitFor(std::move(c));
        QCOMPARE(m_expired, 1);
    }

    void successDoesNotClearGuard() {
        m_fake.on("GET", "/api/expired", 401, "{}");
        m_fake.on("GET", "/api/fine", 200, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        api.userToken = QStringLiteral("session-token");
        QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/expired"))));
        // A good answer in between must not end the guard. If it did, the second 401 would call
        // back again and the count would be 2.
        QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/fine"))));
        QVERIFY(AuthHttpClient::handlingExpiry());
        QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/expired"))));
        QCOMPARE(m_expired, 1);
    }

    // Before any sign-in (the settings read at start-up) a 401 is no expired session: it calls
    // nothing and starts no guard, so a restored session's 401 right after is still handled.
    void unsignedRequestEndsNoSession() {
        m_fake.on("GET", "/api/settings", 401, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        QCOMPARE(QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/settings")))).status(), 401);
        QCOMPARE(m_expired, 0);
        QVERIFY(!AuthHttpClient::handlingExpiry());
        // Same client and same address as before; the token alone turns the 401 into an expired
        // session. The count of 1 also shows that the earlier 401 had started no guard.
        api.userToken = QStringLiteral("restored-but-stale");
        QCOMPARE(QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/settings")))).status(), 401);
        QCOMPARE(m_expired, 1);
    }

    void signInIsExempt_data() {
        QTest::addColumn<bool>("guardRunning");
        QTest::newRow("flag clear") << false;
        QTest::newRow("flag set") << true;
    }
    void signInIsExempt() {
        QFETCH(bool, guardRunning);
        m_fake.on("POST", "/api/auth/login", 401, R"({"success":false,"error":"Wrong password"})");
        m_fake.on("GET", "/api/x", 401, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        api.userToken = QStringLiteral("session-token");
        // Starts the guard with an ordinary 401 first. The sign-in must then neither end it nor,
        // in the other row, start one, so the guard's state is compared with the flag afterwards.
        if (guardRunning)
            QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/x"))));
        // 1 when the guard was started above, otherwise 0; the sign-in must add nothing to it.
        const int before = m_expired;
        const SignInResult r = QCoro::waitFor(api.authenticateUser("asha", "bad"));
        QCOMPARE(r.error, QStringLiteral("Wrong password"));
        QCOMPARE(m_expired, before);
        QCOMPARE(AuthHttpClient::handlingExpiry(), guardRunning);
    }

    void missingCallbackStillStartsGuard() {
        // With no callback a 401 must not fail, and it starts the guard all the same.
        ApiService::onSessionExpired = nullptr;
        m_fake.on("GET", "/api/x", 401, "{}");
        ProbeApi api(configFor(m_fake.baseUrl()));
        api.userToken = QStringLiteral("session-token");
        QCOMPARE(QCoro::waitFor(api.send(ApiRequest::get(QStringLiteral("/api/x")))).status(), 401);
        QVERIFY(AuthHttpClient::handlingExpiry());
    }

    void lateAnswerAfterTimeoutIsNotRead() {
        // The service answers after 400 ms and the client gives up after 100 ms, so the 401 is
        // written when the request is already over.
        ApiService::timeLimits().standard = 100ms;
        m_fake.on("GET", "/api/slow", 401, "{}", 400);
        ProbeApi api(configFor(m_fake.baseUrl()));
        api.userToken = QStringLiteral("session-token");
        const auto failure = failureOf(api.send(ApiRequest::get(QStringLiteral("/api/slow"))));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Timeout);
        // The reply was aborted at its limit: the 401 the service writes later reaches nobody.
        QTest::qWait(600);
        QCOMPARE(m_expired, 0);
    }

    void timeLimits_data() {
        QTest::addColumn<int>("which"); // TimeLimit
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("standard, in time") << int(TimeLimit::Standard) << 20 << false;
        // 600 ms lies beyond the 200 ms standard limit, while 20 ms in the row above is well
        // inside it.
        QTest::newRow("standard, too late") << int(TimeLimit::Standard) << 600 << true;
        QTest::newRow("health, too late") << int(TimeLimit::Health) << 350 << true;
        // 350 ms would be too late for the standard limit of 200 ms and for the health limit of
        // 100 ms. Passing therefore shows that the upload limit of 600 ms is in use.
        QTest::newRow("upload, in time") << int(TimeLimit::Upload) << 350 << false;
        QTest::newRow("upload, too late") << int(TimeLimit::Upload) << 900 << true;
    }
    void timeLimits() {
        QFETCH(int, which);
        QFETCH(int, delayMs);
        QFETCH(bool, timesOut);
        // Each kind has its own limit: standard 200 ms, health 100 ms, upload 600 ms.
        ApiService::timeLimits() = {200ms, 100ms, 600ms};
        m_fake.on("*", "/api/slow", 200, R"({"n": 5})", delayMs);
        ProbeApi api(configFor(m_fake.baseUrl()));
        ApiRequest req = ApiRequest::get(QStringLiteral("/api/slow")).withLimit(TimeLimit(which));
        // This request never calls withLimit(), so the longer limit can only come from
        // withMultipart(). The row with 350 ms would time out without it.
        if (TimeLimit(which) == TimeLimit::Upload) // a multipart body takes the upload's limit itself
            req = ApiRequest::post(QStringLiteral("/api/slow"))
                      .withMultipart(MultipartBody().file(MultipartFile("file", "a.png", "image/png", "PNG")));
        // failureOf() gives an empty optional when the task ends normally, so has_value() answers
        // whether the limit struck.
        const auto failure = failureOf(api.send(req));
        QCOMPARE(failure.has_value(), timesOut);
        if (timesOut) {
            QCOMPARE(failure->kind(), ServiceError::Kind::Timeout);
            QVERIFY(failure->message().startsWith("The request timed out after "));
        }
    }

    void healthUsesItsOwnLimit() {
        // The other two limits are set to 5000 ms, so a timeout after 150 ms can only be the
        // health limit. The message names the limit in milliseconds.
        ApiService::timeLimits() = {5000ms, 150ms, 5000ms};
        m_fake.on("GET", "/health", 200, "ok", 600);
        ApiService api(configFor(m_fake.baseUrl()));
        const ConnectionTestResult r = QCoro::waitFor(api.testConnection());
        QVERIFY(!r.success);
        QCOMPARE(r.error, QStringLiteral("Exception: The request timed out after 150 ms"));
        QCOMPARE(r.message, QStringLiteral("API connection failed: Exception: The request timed out after 150 ms"));
        // The lower bound leaves 10 ms for a timer that fires slightly early. The upper bound
        // shows that the test did not wait for the answer due at 600 ms.
        QVERIFY(r.latencyMs >= 140 && r.latencyMs < 600);
    }

    void fallbackRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("log"); // empty: no log line
        QTest::newRow("read") << 200 << QByteArray(R"({"n": 7})") << false << 7 << QString();
        // The body holds a readable 7, but the status is not OK, so the reader gives no value and
        // the fallback -1 comes back. A plain refusal is silent; the log is kept for exceptions.
        QTest::newRow("unexpected status, no log") << 500 << QByteArray(R"({"n": 7})") << false << -1 << QString();
        QTest::newRow("401, no log") << 401 << QByteArray("{}") << false << -1 << QString();
        QTest::newRow("not JSON is logged") << 200 << QByteArray("<html>") << false << -1
                                            << "^API fetchThing error: Exception: The answer is not JSON";
        QTest::newRow("no connection is logged") << 200 << QByteArray() << true << -1
                                                 << "^API fetchThing error: Exception: Connection failed: ";
    }
    void fallbackRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(int, result);
        QFETCH(QString, log);
        m_fake.on("GET", "/api/thing", answer(status, body, drop));
        ProbeApi api(configFor(m_fake.baseUrl()));
        // ignoreMessage does more than hide the line: the case fails when the announced message
        // does not come.
        if (!log.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(log));
        const int n = QCoro::waitFor(
            api.fallbackRead(QStringLiteral("fetchThing"), ApiRequest::get(QStringLiteral("/api/thing")), -1,
                             [](const ApiAnswer& a) { return readNumber(a); }));
        QCOMPARE(n, result);
    }

    void fallbackReadLogsThrownConversion() {
        m_fake.on("GET", "/api/thing", 200, "[1]");
        ProbeApi api(configFor(m_fake.baseUrl()));
        QTest::ignoreMessage(QtDebugMsg, "API fetchThing error: Exception: element is no object");
        // The reader throws here although the answer arrived and is valid JSON. fallbackRead
        // covers the conversion as well as the request, so the caller gets 0 and no exception.
        const int n = QCoro::waitFor(api.fallbackRead(
            QStringLiteral("fetchThing"), ApiRequest::get(QStringLiteral("/api/thing")), 0,
            [](const ApiAnswer&) -> std::optional<int> { throw ServiceError(QStringLiteral("element is no object")); }));
        QCOMPARE(n, 0);
    }

    void truthWrite_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("allow201");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("result");
        QTest::newRow("200") << 200 << false << false << true;
        // Which statuses count as done is up to the caller: 201 is false with Statuses(200) and
        // true with Statuses(200, 201).
        QTest::newRow("201 not accepted") << 201 << false << false << false;
        QTest::newRow("201 accepted") << 201 << true << false << true;
        // 204 is false even with 201 allowed, so the statuses are compared one by one and not as a
        // 2xx range.
        QTest::newRow("204") << 204 << true << false << false;
        QTest::newRow("500") << 500 << false << false << false;
        QTest::newRow("401") << 401 << false << false << false;
        QTest::newRow("no connection") << 200 << false << true << false;
    }
    void truthWrite() {
        QFETCH(int, status);
        QFETCH(bool, allow201);
        QFETCH(bool, drop);
        QFETCH(bool, result);
        m_fake.on("POST", "/api/thing", answer(status, "{}", drop));
        ProbeApi api(configFor(m_fake.baseUrl()));
        // Of all these rows only the cut connection is logged; a status that is not accepted just
        // gives false.
        if (drop)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^API saveThing error: Exception: Connection failed"));
        OrderedJson body = OrderedJson::object();
        body["business_id"] = 3;
        body["amount"] = 250.0;
        const bool ok = QCoro::waitFor(api.truthWrite(
            QStringLiteral("saveThing"),
            ApiRequest::post(QStringLiteral("/api/thing"), body), allow201 ? Statuses(200, 201) : Statuses(200)));
        QCOMPARE(ok, result);
        // The keys arrive in the order in which they were added, and 250.0 keeps its decimal
        // place, where 3 stays an integer. The service thus sees a real number for the amount.
        if (!drop)
            QCOMPARE(m_fake.lastRequest().body, QByteArray(R"({"business_id":3,"amount":250.0})"));
    }

    void throwingRequest_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // empty: no failure
        QTest::newRow("success") << 201 << QByteArray(R"({"id": 4})") << QString();
        QTest::newRow("error text") << 400 << QByteArray(R"({"error": "Supplier is required"})")
                                    << "Supplier is required";
        // The service's text is used only when "error" is a text in a JSON object. A number, a
        // missing key, an array or a body that is not JSON all lead to the fixed message, and none
        // of them causes a second failure.
        QTest::newRow("error not a text") << 400 << QByteArray(R"({"error": 5})") << "Failed to save thing";
        QTest::newRow("no error key") << 422 << QByteArray(R"({"message": "x"})") << "Failed to save thing";
        QTest::newRow("array answer") << 500 << QByteArray(R"(["error"])") << "Failed to save thing";
        QTest::newRow("not JSON") << 500 << QByteArray("Internal error") << "Failed to save thing";
        // The call below accepts 201 alone, so a plain 200 counts as a failure too.
        QTest::newRow("200 not accepted") << 200 << QByteArray("{}") << "Failed to save thing";
    }
    void throwingRequest() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_fake.on("POST", "/api/thing", status, body);
        ProbeApi api(configFor(m_fake.baseUrl()));
        const auto failure = failureOf(api.throwingRequest(ApiRequest::post(QStringLiteral("/api/thing")),
                                                           ProbeApi::errorOr(QStringLiteral("Failed to save thing")), 201));
        // An empty message in the row means that no failure is expected.
        QCOMPARE(failure.has_value(), !message.isEmpty());
        if (failure) {
            QCOMPARE(failure->message(), message);
            QCOMPARE(QString::fromUtf8(failure->what()), message);
            // message() and what() carry the bare text; displayText() adds the "Exception: " that
            // also shows up in logs and notices.
            QCOMPARE(failure->displayText(), "Exception: " + message);
            QCOMPARE(failure->kind(), ServiceError::Kind::Request);
        }
    }

    void throwingRequestWithStatusInMessage() {
        m_fake.on("GET", "/api/orders", 500, R"({"error":"db down"})");
        ProbeApi api(configFor(m_fake.baseUrl()));
        // The message comes from a function that is handed the answer. This one uses the status
        // and ignores the service's "db down", so the wording is wholly the caller's choice.
        const auto failure = failureOf(api.throwingRequest(
            ApiRequest::get(QStringLiteral("/api/orders")), [](const ApiAnswer& a) {
                return QStringLiteral("Failed to load purchase orders (%1)").arg(a.status());
            }));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Failed to load purchase orders (500)"));
    }

    void throwingRequestPassesTransportFailure() {
        m_fake.on("GET", "/api/orders", answer(200, "{}", true));
        ProbeApi api(configFor(m_fake.baseUrl()));
        // Without an answer there is no status to judge, so the failure keeps its kind Transport
        // and does not become a Request failure, which is the kind for refused statuses.
        const auto failure = failureOf(
            api.throwingRequest(ApiRequest::get(QStringLiteral("/api/orders")), ProbeApi::fixedMessage("x")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Transport);
    }

    void uncheckedWrite_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::newRow("500 is not looked at") << 500 << false;
        QTest::newRow("401 is not looked at") << 401 << false;
        QTest::newRow("no connection passes") << 200 << true;
    }
    void uncheckedWrite() {
        QFETCH(int, status);
        QFETCH(bool, drop);
        m_fake.on("PUT", "/api/settings", answer(status, "nope", drop));
        ProbeApi api(configFor(m_fake.baseUrl()));
        // Any status passes, and so does a body that is no JSON, because the answer is not
        // examined. What still throws is a request that got no answer, so the failure is expected
        // exactly when the connection is cut.
        const auto failure =
            failureOf(api.uncheckedWrite(ApiRequest::put(QStringLiteral("/api/settings"))));
        QCOMPARE(failure.has_value(), drop);
        // Holds in the cut row as well: the fake notes the request before it drops the connection.
        QCOMPARE(m_fake.lastRequest().method, QByteArray("PUT"));
    }

    void answerDecodesOnceAndReadsErrorText() {
        // The escape sits in a raw string, so it reaches the JSON parser as written and is decoded
        // there to the rupee sign.
        ApiAnswer a(HttpAnswer{.status = 400, .body = R"({"error":"Bad \u20b9"})", .contentType = "application/json"});
        QVERIFY(a.isJson());
        QCOMPARE(a.errorText("fixed"), QString::fromUtf8("Bad ₹"));
        const JsonValue first = a.json();
        // The copy must still give the decoded content, here an object with one key.
        const ApiAnswer copy = a;
        QCOMPARE(copy.json().size(), size_t(1));
        QCOMPARE(first["error"].textForm(), QString::fromUtf8("Bad ₹"));

        // The byte E9 is é in ISO-8859-1 but not valid UTF-8 on its own. The right text shows that
        // the charset of the content type is followed.
        ApiAnswer latin(HttpAnswer{.status = 200, .body = "caf\xe9", .contentType = "text/plain; charset=ISO-8859-1"});
        QCOMPARE(latin.text(), QString::fromUtf8("café"));
        QVERIFY(!latin.isJson());
        // For a text that is not JSON, errorText() gives back the fallback it was handed.
        QCOMPARE(latin.errorText("fixed"), QStringLiteral("fixed"));
    }

    void multipartPassesExpiryRule() {
        m_fake.on("POST", "/api/media/upload", 401, R"({"error":"expired"})");
        ProbeApi api(configFor(m_fake.baseUrl(), 6));
        api.userToken = QStringLiteral("session-token");
        // An upload is sent along the same path as other requests, so its 401 reaches the caller
        // and also counts as an expired session.
        const ApiAnswer a = QCoro::waitFor(api.send(
            ApiRequest::post(QStringLiteral("/api/media/upload"))
                .forBusiness(6)
                .withLimit(TimeLimit::Upload)
                .withMultipart(MultipartBody().field("business_id", "6").file(
                    MultipartFile("file", QStringLiteral("logo \"x\".png"), "image/png", "\x89PNG")))));
        QCOMPARE(a.status(), 401);
        QCOMPARE(m_expired, 1);
        const auto req = m_fake.lastRequest();
        QVERIFY(req.header("content-type").startsWith("multipart/form-data"));
        QCOMPARE(req.header("x-business-id"), QByteArray("6"));
        // The form is parsed again from the raw request, so the part order, the field value and
        // the file bytes are checked as the service would see them. Quotes in the file name must
        // be escaped with a backslash, or the name would end early in the header.
        const auto parts = FakeService::parseMultipart(req);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].body, QByteArray("6"));
        QCOMPARE(parts[1].header("content-disposition"),
                 QByteArray("form-data; name=\"file\"; filename=\"logo \\\"x\\\".png\""));
        QCOMPARE(parts[1].body, QByteArray("\x89PNG"));
    }

    void signIn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");   // on failure; a trailing "*" matches by prefix
        QTest::addColumn<qint64>("userId");   // expected user id (and service user id) on success
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("role");
        QTest::addColumn<qint64>("businessId"); // -1: none
        QTest::addColumn<QString>("token");     // null: none

        // A user object without any fields still signs in, with these defaults: id 1, name "User",
        // an empty email and the role cashier.
        QTest::newRow("empty user") << 200 << QByteArray(R"({"success":true,"user":{}})") << true << QString() << 1LL
                                    << "User" << "" << "cashier" << -1LL << QString();
        QTest::newRow("full user")
            << 200
            << QByteArray(R"({"success":true,"token":"tok-9","user":{"id":"7","name":"Asha","email":"a@x.in",)"
                          R"("role":"admin","business_id":3}})")
            << true << QString() << 7LL << "Asha" << "a@x.in" << "admin" << 3LL << "tok-9";
        // An id that cannot be read falls back to 1. A whole real such as 4.0 is taken as the
        // integer 4, and the numeric token 55 becomes the text "55".
        QTest::newRow("id no integer, business whole real")
            << 200 << QByteArray(R"({"success":true,"token":55,"user":{"id":"abc","business_id":4.0}})") << true
            << QString() << 1LL << "User" << "" << "cashier" << 4LL << "55";
        QTest::newRow("id 12.0 reads as 12")
            << 200 << QByteArray(R"({"success":true,"user":{"id":12.0,"business_id":"9"}})") << true << QString()
            << 12LL << "User" << "" << "cashier" << 9LL << QString();
        // Fractions are not rounded: 12.5 leads to the default id 1, while 4.5 leaves the business
        // unset, since that field has no default.
        QTest::newRow("id 12.5 is no integer")
            << 200 << QByteArray(R"({"success":true,"user":{"id":12.5,"business_id":4.5}})") << true << QString()
            << 1LL << "User" << "" << "cashier" << -1LL << QString();
        QTest::newRow("success false, no error") << 200 << QByteArray(R"({"success":false})") << false
                                                 << "Invalid credentials" << 0LL << "" << "" << "" << -1LL << QString();
        // Success must be the JSON value true. The text "true" counts as a refusal, and without an
        // error text the message is "Invalid credentials".
        QTest::newRow("success text true") << 200 << QByteArray(R"({"success":"true","user":{}})") << false
                                           << "Invalid credentials" << 0LL << "" << "" << "" << -1LL << QString();
        // The body is read whatever the status, so the service's own wording reaches the user even
        // with a 401.
        QTest::newRow("refused with error") << 401 << QByteArray(R"({"success":false,"error":"Wrong password"})")
                                            << false << "Wrong password" << 0LL << "" << "" << "" << -1LL
                                            << QString();
        QTest::newRow("200 with error and no success") << 200 << QByteArray(R"({"error":"Account disabled"})")
                                                       << false << "Account disabled" << 0LL << "" << "" << ""
                                                       << -1LL << QString();
        QTest::newRow("body not JSON") << 200 << QByteArray("<html>oops</html>") << false << "Login error: *"
                                       << 0LL << "" << "" << "" << -1LL << QString();
        QTest::newRow("500 not JSON") << 500 << QByteArray("Internal") << false << "Login error: *" << 0LL << ""
                                      << "" << "" << -1LL << QString();
        // Success without a user object cannot be completed and ends as a login error, just like a
        // body that is no JSON.
        QTest::newRow("success without user") << 200 << QByteArray(R"({"success":true})") << false
                                              << "Login error: *" << 0LL << "" << "" << "" << -1LL << QString();
    }
    void signIn() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, error);
        QFETCH(qint64, userId);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, role);
        QFETCH(qint64, businessId);
        QFETCH(QString, token);

        m_fake.on("POST", "/api/auth/login", status, body);
        ProbeApi api(configFor(m_fake.baseUrl(), 2));
        // The previous user's id and token go with the request and stay on failure.
        api.currentUserId = 42;
        api.userToken = QStringLiteral("old-token");
        // A refusal by the service is a normal result and is not logged. The rows with "Login
        // error" come from an exception inside the call, and that is logged.
        if (error.startsWith("Login error"))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^API authenticateUser error: Exception: "));
        // The user name is trimmed, the password is not, because blanks may be part of it. The
        // request body below shows both.
        const SignInResult r = QCoro::waitFor(api.authenticateUser(QStringLiteral("  asha \n"), QStringLiteral(" pw ")));

        const auto req = m_fake.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.body, QByteArray(R"({"username":"asha","password":" pw "})"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer old-token"));
        QCOMPARE(req.header("x-user-id"), QByteArray("42"));
        QCOMPARE(req.header("x-business-id"), QByteArray("2"));

        QCOMPARE(r.success, success);
        if (success) {
            QVERIFY(r.user);
            QCOMPARE(r.user->id, userId);
            QCOMPARE(r.user->name, name);
            QCOMPARE(r.user->email, email);
            QCOMPARE(r.user->role, role);
            QCOMPARE(r.user->businessId, businessId < 0 ? std::nullopt : std::optional(businessId));
            QCOMPARE(r.token, token.isNull() ? std::nullopt : std::optional(token));
            // On success the client takes over the new user id and token for later requests. When
            // the answer has no token, the old one is cleared and not kept, since userToken must
            // equal the empty r.token.
            QCOMPARE(api.currentUserId, std::optional<qint64>(userId));
            QCOMPARE(api.userToken, r.token);
        } else {
            if (error.endsWith('*'))
                QVERIFY2(r.error.startsWith(error.chopped(1)), qPrintable(r.error));
            else
                QCOMPARE(r.error, error);
            QVERIFY(!r.user);
            // A failed attempt changes nothing, so an existing session keeps working with its user
            // and token.
            QCOMPARE(api.currentUserId, std::optional<qint64>(42));
            QCOMPARE(api.userToken, std::optional<QString>("old-token"));
        }
        QCOMPARE(m_expired, 0);
    }

    void signInTimeout() {
        ApiService::timeLimits().standard = 100ms;
        m_fake.on("POST", "/api/auth/login", 200, R"({"success":true,"user":{}})", 400);
        ApiService api(configFor(m_fake.baseUrl()));
        QTest::ignoreMessage(QtDebugMsg, "API authenticateUser error: Exception: The request timed out after 100 ms");
        // A timeout is returned like any other sign-in failure and does not throw. As no user was
        // set before, none is set after it.
        const SignInResult r = QCoro::waitFor(api.authenticateUser("a", "b"));
        QVERIFY(!r.success);
        QCOMPARE(r.error, QStringLiteral("Login error: Exception: The request timed out after 100 ms"));
        QCOMPARE(api.currentUserId, std::nullopt);
    }

    void health_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message"); // trailing "*": prefix
        QTest::newRow("up") << 200 << QByteArray("ok") << false << true
                            << "Connected to POS API successfully (HTTP 200)";
        QTest::newRow("down") << 503 << QByteArray("down") << false << false << "HTTP 503: down";
        // The health check has no part in the expiry handling shown here; the 401 is reported with
        // its status and body like the 503 above.
        QTest::newRow("401 is just a status") << 401 << QByteArray("{}") << false << false << "HTTP 401: {}";
        QTest::newRow("no connection") << 200 << QByteArray() << true << false
                                       << "API connection failed: Exception: Connection failed: *";
    }
    void health() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(bool, success);
        QFETCH(QString, message);
        m_fake.on("GET", "/health", answer(status, body, drop, "text/plain"));
        // The extra slash would give "//health" if it were not taken off the address. The target
        // is compared below for that reason.
        ApiService api(configFor(m_fake.baseUrl() + "/"));
        const ConnectionTestResult r = QCoro::waitFor(api.testConnection());
        QCOMPARE(m_fake.lastRequest().target, QByteArray("/health"));
        QCOMPARE(m_fake.lastRequest().method, QByteArray("GET"));
        QCOMPARE(r.success, success);
        if (message.endsWith('*'))
            QVERIFY2(r.message.startsWith(message.chopped(1)), qPrintable(r.message));
        else
            QCOMPARE(r.message, message);
        // error is filled in only when no answer came. An answer with a bad status puts its text
        // into message and leaves error empty.
        QCOMPARE(r.error.has_value(), drop);
        if (drop)
            QVERIFY(r.message.endsWith(*r.error));
        QVERIFY(r.latencyMs >= 0);
    }

    void repositoryBusinessId_data() {
        QTest::addColumn<qint64>("configured"); // -1: none
        QTest::addColumn<qint64>("given");      // -1: none
        QTest::addColumn<qint64>("chosen");
        // With neither id present the repository chooses 0. The x-business-id header says "null"
        // in that situation, so the two must not be confused.
        QTest::newRow("nothing set") << -1LL << -1LL << 0LL;
        QTest::newRow("configured") << 12LL << -1LL << 12LL;
        QTest::newRow("given wins") << 12LL << 3LL << 3LL;
        // As with the header, a given 0 is a real choice and is not replaced by the configured 12.
        QTest::newRow("given 0 wins") << 12LL << 0LL << 0LL;
        QTest::newRow("given without configured") << -1LL << 8LL << 8LL;
    }
    void repositoryBusinessId() {
        QFETCH(qint64, configured);
        QFETCH(qint64, given);
        QFETCH(qint64, chosen);
        DataRepository repo(configFor(m_fake.baseUrl()));
        if (configured >= 0)
            repo.setBusinessId(configured);
        QCOMPARE(repo.businessIdFor(given < 0 ? std::nullopt : std::optional(given)), chosen);
    }

    void repositorySetters() {
        auto config = configFor(m_fake.baseUrl());
        DataRepository repo(config);
        QCOMPARE(repo.apiService()._headers().value("x-business-id"), QByteArray("null"));
        // Writes into the shared configuration, so the holder of config sees 12 and the header
        // changes from "null" to "12" with the next call. The configuration object itself stays
        // the same one.
        repo.setBusinessId(12);
        QCOMPARE(config->businessId, std::optional<qint64>(12));
        QCOMPARE(repo.apiService().config.get(), config.get());
        QCOMPARE(repo.apiService()._headers().value("x-business-id"), QByteArray("12"));

        repo.setCurrentUserId(5);
        repo.setUserToken(QStringLiteral("tok"));
        QCOMPARE(repo.apiService()._headers().value("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(repo.apiService()._headers().value("x-user-id"), QByteArray("5"));
        // Taking the token away brings the API key back into Authorization and removes
        // x-user-token, so the client is back in its state before sign-in.
        repo.setUserToken(std::nullopt);
        QCOMPARE(repo.apiService()._headers().value("Authorization"), "Bearer " + kTestKey);
        QVERIFY(!repo.apiService()._headers().contains("x-user-token"));

        // A new repository over a configuration starts without user and token.
        DataRepository fresh(config);
        QCOMPARE(fresh.apiService().currentUserId, std::nullopt);
        QCOMPARE(fresh.apiService().userToken, std::nullopt);
        // The business id is known to the new repository because it lives in the configuration,
        // while user and token belong to the client.
        QCOMPARE(fresh.businessIdFor(), 12);
    }

    void repositoryForwardsRequests() {
        m_fake.on("POST", "/api/auth/login", 200, R"({"success":true,"token":"t","user":{"id":3}})");
        m_fake.on("GET", "/health", 200, "ok");
        DataRepository repo(configFor(m_fake.baseUrl()));
        // The sign-in goes through the repository, and its result is visible in the client
        // underneath. The health request that follows already carries the new token "t".
        const SignInResult r = QCoro::waitFor(repo.authenticateUser("a", "b"));
        QVERIFY(r.success);
        QCOMPARE(repo.apiService().currentUserId, std::optional<qint64>(3));
        QCOMPARE(repo.apiService().userToken, std::optional<QString>("t"));
        QVERIFY(QCoro::waitFor(repo.testConnection()).success);
        QCOMPARE(m_fake.lastRequest().header("authorization"), QByteArray("Bearer t"));
    }

    void configLoadsSettings() {
        qputenv("VESKORA_API_BASE_URL", "https://pos.example.in/");
        const auto config = QCoro::waitFor(DbConfig::load());
        qunsetenv("VESKORA_API_BASE_URL");
        // The setting is loaded with its trailing slash. Taking it off is left to baseUrl(), so
        // the configuration keeps what was entered.
        QCOMPARE(config->apiBaseUrl, QStringLiteral("https://pos.example.in/"));
        QCOMPARE(config->businessId, std::nullopt);
        // The variable has been removed by now, so a fresh read gives the built-in address.
        QCOMPARE(DbConfig::fromSettings()->apiBaseUrl, AppConfig::defaultApiBaseUrl);
        qunsetenv("VESKORA_API_KEY");
        QCOMPARE(AppConfig::apiKey(), AppConfig::defaultApiKey);
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(AppConfig::defaultApiKey).hasMatch());
        // Must be put back: the key is set only once for the whole run, and the header cases
        // expect it.
        qputenv("VESKORA_API_KEY", kTestKey);
    }
};

// Runs with a core application and without a window system. The event loop it provides is enough
// for the network, the timers and the coroutines.
QTEST_GUILESS_MAIN(TestApiService)
#include "tst_api_service.moc"
