// The saved session: round trip, the token in the credential store, every way a stored record is
// refused (missing, expired, tampered, undecodable), and a credential store that does not answer.

#include "fake_platform.h"
#include "log_capture.h"
#include "models/user_session.h"
#include "services/secure_session_storage.h"
#include "utils/app_clock.h"
#include "widget_helpers.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace veskora;
using test::FakePlatform;
using S = SecureSessionStorage;

namespace {
// The store's own lines, of every kind; the others are passed on.
std::optional<test::LogCapture> g_capture;
// A reference to the helper's shared list, not a copy, so clearing it here empties what the
// capture has gathered. Tests count lines from the last clear.
QStringList& g_log = test::debugLines();

// Fixed in UTC so the expiry is the same on every machine: seven days on is 2024-03-08 10:00 UTC.
const QDateTime kSavedAt(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);

UserSession asha() {
    return UserSession{.id = 7, .name = "Asha", .email = "asha@example.in", .role = "admin", .businessId = 3};
}

// A missing key or a value that is not a string throws from the JSON library, so neither can pass
// for an empty text.
QString textOf(const nlohmann::ordered_json& j, const char* key) {
    return QString::fromStdString(j.at(key).get<std::string>());
}

// The three entries and the token, as the store holds them after a save.
struct Stored {
    // Kept as QVariant so that a missing entry stays distinct from an empty text, and so the
    // stored type can be compared as well as the value.
    QVariant record, expiry, signature;
    // Empty optional means no token entry at all; an optional holding an empty string means a
    // session saved without a token. The two load differently.
    std::optional<QString> token;
};
} // namespace

// Each test, and each data row, gets a new fake platform and the clock set to the save time. The
// functions under test are static, so the shortened credential limit and the environment settings
// carry over from one test to the next.
class TestSecureSessionStorage : public QObject {
    Q_OBJECT

private:
    // Owns the fake stores from init() to cleanup(). After a reset inside a test, prefs() must not
    // be called, as it dereferences this pointer unchecked.
    std::unique_ptr<FakePlatform> m_platform;

    test::FakePreferenceStore& prefs() { return *m_platform->preferences; }

    // Reads the fake's maps directly instead of asking the store, so it also works while
    // credential requests are held or the credential store is off.
    Stored stored() {
        Stored s;
        s.record = prefs().values.value(S::sessionKey);
        s.expiry = prefs().values.value(S::expiryKey);
        s.signature = prefs().values.value(S::signatureKey);
        // The check keeps a missing token apart from an empty one; value() alone would return an
        // empty string for both.
        if (prefs().secureValues.contains(S::tokenKey))
            s.token = prefs().secureValues.value(S::tokenKey);
        return s;
    }

    // Blocks until the save has finished and drops its result, so tests using it judge a failed
    // save by the log and the entries. Tests that must act while a save is pending call
    // saveSession themselves.
    void save(std::optional<QString> token = QStringLiteral("tok-secret")) {
        QCoro::waitFor(S::saveSession(QStringLiteral("Asha Stores"), asha().toMap(), token));
    }

private Q_SLOTS:
    // Runs once before the first test. The settings must be in place before the store is used,
    // because the literal results in obscuringAndSignature() hold for this key byte and salt only.
    void initTestCase() {
        qputenv("VESKORA_SESSION_KEY_BYTE", "0x21");
        qputenv("VESKORA_SESSION_SALT", "test-salt-123");
        g_capture.emplace(test::LogCapture::kEveryKind, QStringLiteral("[SecureSession]"));
        // Held requests below outlast it; the others are answered at once.
        S::credentialStoreLimit() = std::chrono::milliseconds(300);
    }
    // Ends the capture here, before static objects are destroyed at exit.
    void cleanupTestCase() { g_capture.reset(); }

    // The log is cleared last, so lines written during setup do not count against the test.
    void init() {
        m_platform = std::make_unique<FakePlatform>();
        AppClock::setNow(kSavedAt);
        g_log.clear();
    }
    // Qt Test also calls this after a failed test, so a moved clock or a changed store does not
    // leak into the next one.
    void cleanup() {
        m_platform.reset();
        AppClock::reset();
    }

    void obscuringAndSignature() {
        // Key byte 0x21 and the salt come from the settings.
        QCOMPARE(S::_obfuscate(QString::fromUtf8("Aé")), QStringLiteral("YOKI"));
        // Worked through: the UTF-8 bytes 41 C3 A9, each XORed with 21, give 60 E2 88, which is
        // YOKI in Base64. Decoding returns an optional, empty when the text cannot be read back.
        QCOMPARE(S::_deobfuscate(QStringLiteral("YOKI")), std::optional(QString::fromUtf8("Aé")));
        // The signature covers the plain record text together with the expiry in milliseconds, and
        // is written as eight lowercase hex digits.
        QCOMPARE(S::_calculateSignature(QStringLiteral(R"({"a":1})"), 1700000000000), QStringLiteral("f1c4c3a1"));
        // UTF-16 code units, kept to 32 bits.
        QCOMPARE(S::_calculateSignature(QString::fromUtf8("₹"), 0), QStringLiteral("dc2f444a"));
    }

    void roundTrip() {
        save();
        QVERIFY(g_log.isEmpty());
        const Stored s = stored();
        // 604800000 ms is 7 x 24 x 3600 x 1000, counted from the save time.
        QCOMPARE(s.expiry.value<qint64>(), kSavedAt.toMSecsSinceEpoch() + 604800000LL);
        QCOMPARE(s.token, std::optional<QString>("tok-secret"));

        // The preference file holds the record with an empty token, signed as it stands.
        const std::optional<QString> plain = S::_deobfuscate(s.record.toString());
        // Must hold before the optional is dereferenced below; a failed check leaves the test
        // function.
        QVERIFY(plain);
        QVERIFY(!plain->contains("tok-secret"));
        // The record keeps local time without an offset, so the expected text is computed in the
        // machine's own zone instead of being written out.
        const QString createdAt = kSavedAt.toLocalTime().toString("yyyy-MM-ddTHH:mm:ss.zzz");
        // Compares the whole text, so key order counts too: the signature is taken over exactly
        // these characters, and a reordered record would sign differently.
        QCOMPARE(*plain, QStringLiteral(R"({"user":{"id":7,"name":"Asha","email":"asha@example.in","role":"admin",)"
                                        R"("business_id":3},"business_name":"Asha Stores","token":"",)"
                                        R"("created_at":")") + createdAt + "\"}");
        // Signed over the plain text, not the obscured form that is stored, and with the same
        // expiry that is stored beside it.
        QCOMPARE(s.signature.toString(), S::_calculateSignature(*plain, s.expiry.value<qint64>()));
        for (const QVariant& v : prefs().values)
            QVERIFY(!v.toString().contains("tok-secret"));

        // Six days on is still inside the seven-day period.
        AppClock::setNow(kSavedAt.addDays(6));
        const auto loaded = QCoro::waitFor(S::loadValidSession());
        QVERIFY(loaded);
        // The record itself holds an empty token, so this value can only have been put back from
        // the credential store during loading.
        QCOMPARE(textOf(*loaded, "token"), QStringLiteral("tok-secret"));
        QCOMPARE(textOf(*loaded, "business_name"), QStringLiteral("Asha Stores"));
        QVERIFY((*loaded)["user"] == asha().toMap());
        QCOMPARE(textOf(*loaded, "created_at"), createdAt);
        // Loading neither extends nor removes anything.
        QCOMPARE(stored().expiry, s.expiry);
        QVERIFY(g_log.isEmpty());
    }

    // A save without a token still writes an empty one to the credential store. Without that entry
    // the load would treat the token as missing and purge the session, as the "token missing" row
    // shows.
    void noTokenReadsBackEmpty() {
        save(std::nullopt);
        QCOMPARE(stored().token, std::optional<QString>(""));
        const auto loaded = QCoro::waitFor(S::loadValidSession());
        QVERIFY(loaded);
        QCOMPARE(textOf(*loaded, "token"), QStringLiteral(""));
    }

    // The second save on day 5 moves the expiry to day 12. Loading on day 10 therefore works,
    // although the first save would have run out on day 7.
    void saveAgainRestartsTheWeek() {
        save();
        AppClock::setNow(kSavedAt.addDays(5));
        save(QStringLiteral("tok-2"));
        AppClock::setNow(kSavedAt.addDays(10));
        const auto loaded = QCoro::waitFor(S::loadValidSession());
        QVERIFY(loaded);
        QCOMPARE(textOf(*loaded, "token"), QStringLiteral("tok-2"));
    }

    void refusedRecords_data() {
        // Selects the branch in refusedRecords(). A name without a branch there ends in the final
        // else and fails the comparison with "none".
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("purged");   // all entries and the token removed
        QTest::addColumn<QString>("log");   // the one expected log line; a trailing "*" matches by prefix

        QTest::newRow("nothing changed") << "none" << true << false << "";
        // The limit is inclusive: the session is still valid in the expiry millisecond itself and
        // refused one millisecond later.
        QTest::newRow("at the expiry millisecond") << "now = expiry" << true << false << "";
        QTest::newRow("one millisecond after") << "now = expiry + 1" << false << true
                                               << "[SecureSession] Session has expired (> 7 days). Purging.";
        // If any of the three preference entries is absent, the load counts as finding no session:
        // it logs nothing and leaves the remaining entries and the token in place.
        QTest::newRow("record missing") << "remove record" << false << false << "";
        QTest::newRow("expiry missing") << "remove expiry" << false << false << "";
        QTest::newRow("signature missing") << "remove signature" << false << false << "";
        QTest::newRow("bad Base64") << "record = bad base64" << false << true
                                    << "[SecureSession] Deobfuscation error: *";
        QTest::newRow("not UTF-8") << "record = not utf-8" << false << true << "[SecureSession] Deobfuscation error: *";
        // Matched by the bare prefix because a changed Base64 character may either break the
        // decoding or yield readable text whose signature no longer fits.
        QTest::newRow("one character of the record") << "flip record char" << false << true << "[SecureSession] *";
        // The clock still stands at the save time, so neither expiry has passed. The refusal comes
        // from the signature, which includes the expiry.
        QTest::newRow("changed expiry") << "expiry + 1 day" << false << true
                                        << "[SecureSession] Session signature mismatch / tampered. Purging.";
        QTest::newRow("bad signature") << "flip signature char" << false << true
                                       << "[SecureSession] Session signature mismatch / tampered. Purging.";
        QTest::newRow("blank signature") << "signature = blank" << false << true
                                         << "[SecureSession] Session signature mismatch / tampered. Purging.";
        QTest::newRow("signature of spaces") << "signature = spaces" << false << true
                                             << "[SecureSession] Session signature mismatch / tampered. Purging.";
        QTest::newRow("signature no text") << "signature = integer" << false << true
                                           << "[SecureSession] Error loading session: *";
        // The digits are the right ones, only stored as text, so the row shows that the type of
        // the entry matters and not just its value.
        QTest::newRow("expiry no integer") << "expiry = text" << false << true
                                           << "[SecureSession] Error loading session: *";
        // Correctly obscured and signed, so it passes both earlier checks and reaches the JSON
        // parser.
        QTest::newRow("signed text that is no JSON") << "record = signed text" << false << true
                                                     << "[SecureSession] Error loading session: *";
        // Valid JSON with a valid signature, but not an object. It is refused quietly and, unlike
        // the unparsable text, left in place.
        QTest::newRow("array record") << "record = signed array" << false << false << "";
        QTest::newRow("token missing") << "remove token" << false << true
                                       << "[SecureSession] Session token is missing from the credential store. Purging.";
        // A credential store that is off is handled like a missing token, with a purge. One that
        // does not answer in time is handled differently, see
        // loadThatGetsNoAnswerKeepsTheRecord().
        QTest::newRow("no credential store") << "credential store off" << false << true
                                             << "[SecureSession] Session token is missing from the credential store. Purging.";
    }
    void refusedRecords() {
        QFETCH(QString, change);
        QFETCH(bool, restored);
        QFETCH(bool, purged);
        QFETCH(QString, log);

        // Each row starts from a good save, makes one change, takes a snapshot, loads, and then
        // compares the entries with that snapshot.
        save();
        // An entry under an older key, to show that a purge removes it along with the current
        // ones.
        prefs().values[QStringLiteral("pos_saved_user_session")] = QStringLiteral("legacy");
        // Read before the change, so rows that alter or remove the expiry entry still work from
        // the original value.
        const qint64 expiry = stored().expiry.value<qint64>();
        auto& v = prefs().values;
        // Signs with the original expiry, so the signature matches and only the content of the
        // text can cause a refusal.
        auto signedRecord = [&](const QString& text) {
            v[S::sessionKey] = S::_obfuscate(text);
            v[S::signatureKey] = S::_calculateSignature(text, expiry);
        };
        // Replaces one character and keeps the length. An A becomes B and anything else becomes A,
        // so the result differs from the input in every case.
        auto flipLast = [](QString s) {
            // A character inside the text (the end may be Base64 padding).
            const qsizetype i = s.size() / 2;
            s[i] = s[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
            return s;
        };
        // In the row that is not UTF-8, the bytes FF FE 80 become DE DF A1 after the XOR with 21.
        // DE opens a two-byte sequence and DF cannot continue it, so the decoded text is still
        // invalid.
        if (change == "now = expiry")
            AppClock::setNow(QDateTime::fromMSecsSinceEpoch(expiry, Qt::UTC));
        else if (change == "now = expiry + 1")
            AppClock::setNow(QDateTime::fromMSecsSinceEpoch(expiry + 1, Qt::UTC));
        else if (change == "remove record")
            v.remove(S::sessionKey);
        else if (change == "remove expiry")
            v.remove(S::expiryKey);
        else if (change == "remove signature")
            v.remove(S::signatureKey);
        else if (change == "record = bad base64")
            v[S::sessionKey] = QStringLiteral("not*base64!");
        else if (change == "record = not utf-8")
            v[S::sessionKey] = QString::fromLatin1(QByteArray("\xff\xfe\x80", 3).toBase64()); // 0x21 xor: still bad
        else if (change == "flip record char")
            v[S::sessionKey] = flipLast(v[S::sessionKey].toString());
        else if (change == "expiry + 1 day")
            v[S::expiryKey] = QVariant::fromValue<qlonglong>(expiry + 86400000);
        else if (change == "flip signature char")
            v[S::signatureKey] = flipLast(v[S::signatureKey].toString());
        else if (change == "signature = blank")
            v[S::signatureKey] = QString();
        else if (change == "signature = spaces")
            v[S::signatureKey] = QStringLiteral("   ");
        else if (change == "signature = integer")
            v[S::signatureKey] = QVariant::fromValue<qlonglong>(0);
        else if (change == "expiry = text")
            v[S::expiryKey] = QString::number(expiry);
        else if (change == "record = signed text")
            signedRecord(QStringLiteral("not json"));
        else if (change == "record = signed array")
            signedRecord(QStringLiteral(R"([{"user":{}}])"));
        else if (change == "remove token")
            prefs().secureValues.remove(S::tokenKey);
        else if (change == "credential store off")
            prefs().secureAvailable = false;
        else
            QCOMPARE(change, QStringLiteral("none"));
        // Taken after the change, so the entries a row removed on purpose are not reported as
        // removed by the load.
        const Stored before = stored();

        g_log.clear();
        const auto loaded = QCoro::waitFor(S::loadValidSession());
        QCOMPARE(loaded.has_value(), restored);
        if (log.isEmpty()) {
            QCOMPARE(g_log, QStringList());
        } else {
            // Checked first so that indexing the first line below is valid.
            QCOMPARE(g_log.size(), 1);
            if (log.endsWith('*'))
                QVERIFY2(g_log[0].startsWith(log.chopped(1)), qPrintable(g_log[0]));
            else
                QCOMPARE(g_log[0], log);
        }
        for (const QString& line : g_log)
            QVERIFY(!line.contains("tok-secret"));

        const Stored after = stored();
        if (purged) {
            QVERIFY(!v.contains(S::sessionKey));
            QVERIFY(!v.contains(S::expiryKey));
            QVERIFY(!v.contains(S::signatureKey));
            QVERIFY(!v.contains("pos_saved_user_session"));
            if (prefs().secureAvailable)
                QVERIFY(!after.token);
            // The next start meets nothing.
            g_log.clear();
            // With the entries gone this takes the same quiet path as a missing record, so a purge
            // is logged once and not at each start.
            QVERIFY(!QCoro::waitFor(S::loadValidSession()));
            QVERIFY(g_log.isEmpty());
        } else {
            // Nothing removed.
            QCOMPARE(after.record, before.record);
            QCOMPARE(after.expiry, before.expiry);
            QCOMPARE(after.signature, before.signature);
            QCOMPARE(after.token, before.token);
        }
    }

    void clearRemovesEverything() {
        save();
        prefs().values[QStringLiteral("pos_saved_user_session")] = QStringLiteral("{}");
        prefs().values[QStringLiteral("pos_saved_business_name")] = QStringLiteral("Old");
        // An entry that does not belong to the session and has to survive the clearing.
        prefs().values[QStringLiteral("held_bills_3")] = QStringLiteral("[]");
        // Drops what the save recorded, leaving just the removals to compare.
        prefs().log.clear();
        QCoro::waitFor(S::clearSession());
        QCOMPARE(prefs().values.keys(), QStringList{"held_bills_3"});
        QVERIFY(prefs().secureValues.isEmpty());
        // The order matters: the preference entries go first and the token last, so a slow
        // credential store cannot delay the removal of the record.
        QCOMPARE(prefs().log, (QStringList{"remove vemba_pos_sec_sess_v2", "remove vemba_pos_sec_sess_exp_v2",
                                           "remove vemba_pos_sec_sess_sig_v2", "remove pos_saved_user_session",
                                           "remove pos_saved_business_name",
                                           "secureRemove vemba_pos_sec_sess_token_v2"}));
        QVERIFY(g_log.isEmpty());
    }

    // A failed save also takes away the session saved before it. Otherwise the next start could
    // restore the older session in place of the one just signed in.
    void saveWithoutCredentialStore() {
        save();
        prefs().secureAvailable = false;
        save(QStringLiteral("tok-new"));
        QCOMPARE(g_log, QStringList{"[SecureSession] Error saving session: the credential store did not keep the token"});
        // Neither the new nor the older record is left to restore.
        QVERIFY(!prefs().values.contains(S::sessionKey));
        QVERIFY(!prefs().values.contains(S::expiryKey));
        QVERIFY(!prefs().values.contains(S::signatureKey));
    }

    // A keyring behind a password prompt, or a service that hangs: the save gives up at its limit,
    // and the token that lands when the prompt is answered at last is taken away again.
    void saveThatGetsNoAnswerIsNotRemembered() {
        save(); // an older session, stored fine
        // From here the fake leaves credential requests unanswered until answerHeldRequests() is
        // called.
        prefs().holdSecureRequests = true;
        QCoro::Task<S::SaveResult> saving =
            S::saveSession(QStringLiteral("Asha Stores"), asha().toMap(), QStringLiteral("tok-new"));
        // The coroutine has already run up to its wait for the credential store; it is suspended
        // there, not yet to be started.
        QVERIFY(!saving.isReady());
        // The limit is 300 ms, so 3000 ms leaves ample room on a slow machine.
        QVERIFY(test::waitUntil([&] { return saving.isReady(); }, 3000));
        QCOMPARE(QCoro::waitFor(saving), S::SaveResult::NotRemembered);
        QCOMPARE(g_log, QStringList{"[SecureSession] Error saving session: the credential store did not answer in time"});
        // Neither the new nor the older record is left to restore.
        QVERIFY(!prefs().values.contains(S::sessionKey));
        QVERIFY(!prefs().values.contains(S::expiryKey));
        QVERIFY(!prefs().values.contains(S::signatureKey));

        // Holding is switched off before the answers go out, so that the removal which follows the
        // late token is not held in its turn.
        prefs().holdSecureRequests = false;
        prefs().answerHeldRequests();
        QVERIFY(test::waitUntil([&] { return prefs().heldRequests == 0; }));
        // Empty means that both the late token and the one from the older session are gone.
        QVERIFY(prefs().secureValues.isEmpty());
        QVERIFY(!QCoro::waitFor(S::loadValidSession()));
    }

    // A save still waiting on the store when a sign-out or the next save comes leaves the entries
    // to that one, whenever the store answers.
    void overtakenSave_data() {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("restoredToken"); // empty: nothing restored
        QTest::newRow("sign-out") << "clear" << "";
        QTest::newRow("another save") << "save" << "tok-2";
    }
    void overtakenSave() {
        QFETCH(QString, next);
        QFETCH(QString, restoredToken);
        prefs().holdSecureRequests = true;
        QCoro::Task<S::SaveResult> first =
            S::saveSession(QStringLiteral("Asha Stores"), asha().toMap(), QStringLiteral("tok-1"));
        // Optional because the sign-out row starts no second save. The task must outlive the
        // branch, since its result is read further down.
        std::optional<QCoro::Task<S::SaveResult>> second;
        // Both branches start while the first save is still waiting, which is what makes that save
        // overtaken.
        if (next == "clear")
            S::clearSession();
        else
            second.emplace(S::saveSession(QStringLiteral("Asha Stores"), asha().toMap(), QStringLiteral("tok-2")));
        // Answered in the order asked, before any limit passes.
        prefs().holdSecureRequests = false;
        prefs().answerHeldRequests();
        QVERIFY(test::waitUntil([&] { return prefs().heldRequests == 0 && first.isReady(); }));
        // The first save gets its answer in time and still reports that it was overtaken: the
        // later call decides, not the order in which answers arrive.
        QCOMPARE(QCoro::waitFor(first), S::SaveResult::Overtaken);
        if (second)
            QCOMPARE(QCoro::waitFor(*second), S::SaveResult::Remembered);

        // After a sign-out nothing is left behind, not even a record without its token.
        QCOMPARE(prefs().values.contains(S::sessionKey), !restoredToken.isEmpty());
        // For the sign-out row this shows that the first save's token, answered after the clearing
        // began, does not stay behind.
        QCOMPARE(prefs().secureValues.isEmpty(), restoredToken.isEmpty());
        const auto loaded = QCoro::waitFor(S::loadValidSession());
        // A null and an empty QString compare equal, so no session matches the empty text of the
        // sign-out row.
        QCOMPARE(loaded ? textOf(*loaded, "token") : QString(), restoredToken);
        // Being overtaken is a normal outcome and writes no error line.
        QVERIFY(g_log.isEmpty());
    }

    // The preference entries go at once; the token's removal follows when the store answers.
    void clearDoesNotWaitForTheStore() {
        save();
        prefs().holdSecureRequests = true;
        QCoro::Task<> clearing = S::clearSession();
        // Checked straight after the call, with no event loop run in between, so the entries must
        // be removed before the coroutine first suspends.
        QVERIFY(!prefs().values.contains(S::sessionKey));
        QVERIFY(!prefs().values.contains(S::expiryKey));
        QVERIFY(!prefs().values.contains(S::signatureKey));
        // The task finishes at the limit although the store has not answered; the removal request
        // itself stays pending.
        QVERIFY(test::waitUntil([&] { return clearing.isReady(); }, 3000));
        QCOMPARE(prefs().secureValues.size(), 1); // not answered yet

        prefs().holdSecureRequests = false;
        prefs().answerHeldRequests();
        // The late answer still carries out the removal, even though the task that asked for it
        // has already ended.
        QVERIFY(test::waitUntil([&] { return prefs().secureValues.isEmpty(); }));
    }

    // At start-up a locked store may not answer: nothing is restored, and the record stays for a
    // start at which the store answers.
    void loadThatGetsNoAnswerKeepsTheRecord() {
        save();
        prefs().holdSecureRequests = true;
        QCoro::Task<std::optional<nlohmann::ordered_json>> loading = S::loadValidSession();
        QVERIFY(test::waitUntil([&] { return loading.isReady(); }, 3000));
        QVERIFY(!QCoro::waitFor(loading));
        QCOMPARE(g_log,
                 QStringList{"[SecureSession] The credential store did not answer in time; the session is not restored."});
        // No purge here: silence does not show that the token is missing, and removing the record
        // would lose a session that is still good.
        QVERIFY(prefs().values.contains(S::sessionKey));

        prefs().holdSecureRequests = false;
        prefs().answerHeldRequests();
        // The same record is loaded again without another save, now that the store answers.
        const auto next = QCoro::waitFor(S::loadValidSession());
        QVERIFY(next);
        QCOMPARE(textOf(*next, "token"), QStringLiteral("tok-secret"));
    }

    // The credential store works here and the preference write fails, so the message names the
    // session record and not the token.
    void writeFailureIsLogged() {
        prefs().failWrites = true;
        save();
        QCOMPARE(g_log, QStringList{"[SecureSession] Error saving session: could not write the session record"});
    }

    void noPreferenceStore() {
        // From here on prefs() is off limits. The second reset in cleanup() does nothing on an
        // empty pointer.
        m_platform.reset();
        save();
        QVERIFY(!QCoro::waitFor(S::loadValidSession()));
        QCoro::waitFor(S::clearSession());
        QCOMPARE(g_log.size(), 4); // save, load, the load's purge, clear: each logged, none thrown
        QCOMPARE(g_log[0], QStringLiteral("[SecureSession] Error saving session: the preference store is not available"));
        QCOMPARE(g_log[1], QStringLiteral("[SecureSession] Error loading session: the preference store is not available"));
        QCOMPARE(g_log[2], QStringLiteral("[SecureSession] Error clearing session: the preference store is not available"));
    }
};

// Provides a core application without a GUI; its event loop is what lets the waits on coroutines
// and timeouts proceed.
QTEST_GUILESS_MAIN(TestSecureSessionStorage)
#include "tst_secure_session_storage.moc"
