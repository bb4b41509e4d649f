// The signed-in user, the shop settings and the build settings.

#include "config/app_config.h"
#include "models/json_readers.h"
#include "models/store_settings.h"
#include "models/user_session.h"

#include "test_records.h"

#include <QTest>
#include <limits>

using namespace veskora;

namespace {
UserSession fromJson(const char* text) {
    return test::recordFrom<UserSession>(text);
}
} // namespace

class TestCoreRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void userFromMap_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("role");
        QTest::addColumn<qint64>("businessId"); // -1: none

        const QString placeholder = UserSession::placeholderEmail;
        QTest::newRow("empty object") << QByteArray("{}") << 1LL << "Cashier" << placeholder << "cashier" << -1LL;
        QTest::newRow("all nulls") << QByteArray(R"({"id":null,"name":null,"email":null,"role":null,"business_id":null})")
                                   << 1LL << "Cashier" << placeholder << "cashier" << -1LL;
        QTest::newRow("full") << QByteArray(R"({"id":5,"name":"Asha","email":"a@x.in","role":"admin","business_id":7})")
                              << 5LL << "Asha" << "a@x.in" << "admin" << 7LL;
        QTest::newRow("id as text") << QByteArray(R"({"id":"12","business_id":" 3 "})") << 12LL << "Cashier"
                                    << placeholder << "cashier" << 3LL;
        QTest::newRow("id text abc") << QByteArray(R"({"id":"abc"})") << 1LL << "Cashier" << placeholder << "cashier"
                                     << -1LL;
        QTest::newRow("business empty text") << QByteArray(R"({"business_id":""})") << 1LL << "Cashier" << placeholder
                                             << "cashier" << -1LL;
        QTest::newRow("number 5.0 reads as 5") << QByteArray(R"({"id":5.0,"business_id":12.0})") << 5LL << "Cashier"
                                               << placeholder << "cashier" << 12LL;
        QTest::newRow("text 5.0 is no integer") << QByteArray(R"({"id":"5.0","business_id":"7.0"})") << 1LL
                                                << "Cashier" << placeholder << "cashier" << -1LL;
        QTest::newRow("texts of other types") << QByteArray(R"({"name":42,"email":true,"role":"Manager"})") << 1LL
                                              << "42" << "true" << "Manager" << -1LL;
    }
    void userFromMap() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, role);
        QFETCH(qint64, businessId);
        const UserSession u = fromJson(json.constData());
        QCOMPARE(u.id, id);
        QCOMPARE(u.name, name);
        QCOMPARE(u.email, email);
        QCOMPARE(u.role, role);
        QCOMPARE(u.businessId, businessId < 0 ? std::nullopt : std::optional(businessId));
    }

    void userToMapRoundTrip() {
        const UserSession u{.id = 9, .name = "Ravi", .email = "r@x.in", .role = "manager", .businessId = std::nullopt};
        QCOMPARE(QString::fromStdString(u.toMap().dump()),
                 QStringLiteral(R"({"id":9,"name":"Ravi","email":"r@x.in","role":"manager","business_id":null})"));
        QCOMPARE(UserSession::fromMap(JsonDocument::fromJson(u.toMap()).root()), u);
        const UserSession withShop{.id = 2, .name = "A", .email = "", .role = "admin", .businessId = 4};
        QCOMPARE(UserSession::fromMap(JsonDocument::fromJson(withShop.toMap()).root()), withShop);
    }

    void emptyUser() {
        const UserSession e = UserSession::empty();
        QCOMPARE(e.id, 0);
        QVERIFY(e.name.isEmpty() && e.email.isEmpty() && e.role.isEmpty());
        QCOMPARE(e.businessId, std::nullopt);
    }

    void roles_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("superAdmin");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("cashier");
        QTest::newRow("superadmin") << "superadmin" << true << true << false;
        QTest::newRow("SuperAdmin") << "SuperAdmin" << true << true << false;
        QTest::newRow("admin") << "ADMIN" << false << true << false;
        QTest::newRow("Cashier") << "Cashier" << false << false << true;
        QTest::newRow("manager") << "manager" << false << false << false;
        QTest::newRow("leading blank") << " admin" << false << false << false;
        QTest::newRow("two words") << "super admin" << false << false << false;
        QTest::newRow("empty") << "" << false << false << false;
    }
    void roles() {
        QFETCH(QString, role);
        QFETCH(bool, superAdmin);
        QFETCH(bool, admin);
        QFETCH(bool, cashier);
        const UserSession u{.id = 1, .name = "x", .email = "x", .role = role, .businessId = std::nullopt};
        QCOMPARE(u.isSuperAdmin(), superAdmin);
        QCOMPARE(u.isAdmin(), admin);
        QCOMPARE(u.isCashier(), cashier);
    }

    void storeSettingsDefaults() {
        const StoreSettings s;
        QCOMPARE(s.storeName, QStringLiteral("Test Store"));
        QCOMPARE(s.storeDescription, QString());
        QCOMPARE(s.gstNumber, QStringLiteral("27AAAAA0000A1Z5"));
        QCOMPARE(s.gstPercentage, 18.0);
        QCOMPARE(s.gstType, QStringLiteral("excluded"));
        QCOMPARE(s.siteColor, QStringLiteral("emerald"));
        QCOMPARE(s.logoUrl, std::nullopt);
    }

    void storeSettingsCopyWith() {
        const StoreSettings s{.storeName = "Asha Stores",
                              .storeDescription = "Fresh daily",
                              .gstNumber = "29ABCDE1234F1Z5",
                              .gstPercentage = 5.0,
                              .gstType = "included",
                              .siteColor = "blue",
                              .logoUrl = "https://cdn.example.in/logo.png"};
        QCOMPARE(s.copyWith(), s);
        const StoreSettings recoloured = s.copyWith({.siteColor = "#112233"});
        QCOMPARE(recoloured.siteColor, QStringLiteral("#112233"));
        QCOMPARE(recoloured.logoUrl, s.logoUrl);
        QCOMPARE(recoloured.storeName, s.storeName);
        const StoreSettings relogo = s.copyWith({.logoUrl = "https://cdn.example.in/new.png"});
        QCOMPARE(relogo.logoUrl, std::optional<QString>("https://cdn.example.in/new.png"));
        QCOMPARE(relogo.siteColor, s.siteColor);
        // None keeps the logo: it cannot be removed this way.
        QCOMPARE(s.copyWith({.logoUrl = std::nullopt}).logoUrl, s.logoUrl);
    }

    void sessionKeyByteSetting_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("byte");
        QTest::newRow("unset") << QByteArray() << int(AppConfig::defaultSessionKeyByte);
        QTest::newRow("decimal") << QByteArray("33") << 33;
        QTest::newRow("hexadecimal") << QByteArray("0xA7") << 0xA7;
        QTest::newRow("too large") << QByteArray("256") << int(AppConfig::defaultSessionKeyByte);
        QTest::newRow("not a number") << QByteArray("key") << int(AppConfig::defaultSessionKeyByte);
    }
    void sessionKeyByteSetting() {
        QFETCH(QByteArray, value);
        QFETCH(int, byte);
        if (value.isNull())
            qunsetenv("VESKORA_SESSION_KEY_BYTE");
        else
            qputenv("VESKORA_SESSION_KEY_BYTE", value);
        QCOMPARE(int(AppConfig::sessionKeyByte()), byte);
        qunsetenv("VESKORA_SESSION_KEY_BYTE");
    }

    void wholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value"); // -999: no whole number
        QTest::newRow("plain") << "42" << 42LL;
        QTest::newRow("signs") << "-7" << -7LL;
        QTest::newRow("plus") << "+7" << 7LL;
        QTest::newRow("blanks around") << " 12 " << 12LL;
        QTest::newRow("two signs") << "+-5" << -999LL;
        QTest::newRow("fraction") << "12.0" << -999LL;
        QTest::newRow("empty") << "" << -999LL;
        QTest::newRow("too large") << "99999999999999999999" << -999LL;
    }
    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(json::parseWholeNumber(text), value == -999 ? std::nullopt : std::optional(value));
        QCOMPARE(json::parseDecimal(QStringLiteral("+-1.5")), std::nullopt);
    }

    // Decimal texts, the short ones read without a general conversion among them: each gives the
    // double nearest to the text.
    void decimals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("price") << "12.50" << 12.5 << true;
        QTest::newRow("one tenth") << "0.1" << 0.1 << true;
        QTest::newRow("negative") << "-0.5" << -0.5 << true;
        QTest::newRow("whole") << "250" << 250.0 << true;
        QTest::newRow("fifteen digits") << "1234567.89012345" << 1234567.89012345 << true;
        QTest::newRow("sixteen digits") << "0.1234567890123456" << 0.1234567890123456 << true;
        QTest::newRow("leading zeros") << "007.25" << 7.25 << true;
        QTest::newRow("point first") << ".5" << 0.5 << true;
        QTest::newRow("point last") << "5." << 5.0 << true;
        QTest::newRow("exponent") << "1.5e2" << 150.0 << true;
        QTest::newRow("blanks around") << " 3.25 " << 3.25 << true;
        QTest::newRow("plus") << "+2.5" << 2.5 << true;
        QTest::newRow("two points") << "1.2.3" << 0.0 << false;
        QTest::newRow("sign alone") << "-" << 0.0 << false;
        QTest::newRow("comma") << "12,5" << 0.0 << false;
    }
    void decimals() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, readable);
        const std::optional<double> read = json::parseDecimal(text);
        QCOMPARE(read.has_value(), readable);
        // Exactly (QCOMPARE would allow a near value): the nearest double, as the literal is.
        if (readable)
            QVERIFY2(*read == value, qPrintable(QString::number(*read, 'g', 17)));
    }

    // Integers wherever a record expects one: a real with no fraction is that integer; anything
    // else keeps the text-form rule.
    void integerReaders_data() {
        QTest::addColumn<QByteArray>("value"); // JSON text of the value
        QTest::addColumn<qint64>("read");      // readInt with the default -1
        QTest::addColumn<bool>("hasValue");    // readOptInt gives a value (then "read")
        QTest::newRow("integer 12") << QByteArray("12") << 12LL << true;
        QTest::newRow("real 12.0") << QByteArray("12.0") << 12LL << true;
        QTest::newRow("real 12.5") << QByteArray("12.5") << -1LL << false;
        QTest::newRow("real 1e300") << QByteArray("1e300") << -1LL << false;
        QTest::newRow("real -3.0") << QByteArray("-3.0") << -3LL << true;
        QTest::newRow("real -0.0") << QByteArray("-0.0") << 0LL << true;
        QTest::newRow("exponent 1.2e1") << QByteArray("1.2e1") << 12LL << true;
        QTest::newRow("real 9.2e18") << QByteArray("9.2e18") << 9200000000000000000LL << true;
        QTest::newRow("real -2^63") << QByteArray("-9223372036854775808.0")
                                    << std::numeric_limits<qint64>::min() << true;
        QTest::newRow("real 2^63") << QByteArray("9223372036854775808.0") << -1LL << false;
        QTest::newRow("text 12") << QByteArray(R"("12")") << 12LL << true;
        QTest::newRow("text 12.0") << QByteArray(R"("12.0")") << -1LL << false;
        QTest::newRow("true") << QByteArray("true") << -1LL << false;
        QTest::newRow("null") << QByteArray("null") << -1LL << false;
    }
    void integerReaders() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, read);
        QFETCH(bool, hasValue);
        const auto doc = JsonDocument::parse(QByteArray(R"({"n":)") + value + "}");
        QVERIFY(doc);
        const JsonValue v = doc->root()["n"];
        QCOMPARE(json::readInt(v, -1), read);
        QCOMPARE(json::readOptInt(v), hasValue ? std::optional(read) : std::nullopt);
    }

    void settingsDefaults() {
        qunsetenv("VESKORA_SESSION_SALT");
        qunsetenv("VESKORA_API_BASE_URL");
        QCOMPARE(AppConfig::sessionSalt().size(), 13);
        QVERIFY(AppConfig::apiBaseUrl().startsWith("https://"));
        qputenv("VESKORA_SESSION_SALT", "another-salt!");
        QCOMPARE(AppConfig::sessionSalt(), QStringLiteral("another-salt!"));
        qunsetenv("VESKORA_SESSION_SALT");
    }
};

QTEST_GUILESS_MAIN(TestCoreRecords)
#include "tst_core_records.moc"
