// Destination rules, palettes, money text and rounding, and the image chooser bridge.
#include "config/app_theme.h"
#include "fake_platform.h"
#include "models/user_session.h"
#include "platform.h"
#include "services/sidebar_destination.h"
#include "services/web_navigation_service.h"
#include "utils/image_picker.h"
#include "utils/money_formatter.h"
#include "utils/money_rounding.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QtTest>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace veskora;
using D = SidebarDestination;

namespace {

// Each slot sets the shell's shared helpers against literal expected values, with most cases held
// in data tables. The navigation tests turn a page name into its enum value, pass it through the
// sanitizing rules for a made-up user, and compare the result by name. The palette tests turn
// colours into text first, so that a mismatch reads like the table. Two slots touch state that
// outlives a call: the current site colour, which is put back, and the installed platform
// services, which are reset at the end.
std::optional<D> destinationNamed(const QString& name) {
    for (D d : allSidebarDestinations) {
        if (sidebarDestinationName(d) == name)
            return d;
    }
    // An unknown name must stay distinguishable here, because the sanitizing rules also take an
    // empty optional, meaning that no page was asked for. sanitizeByRole stops on it before it
    // calls them, so a misspelt table row can't pass as that other case.
    return std::nullopt;
}

// The role is stored exactly as given, so odd letter case, a leading blank or a null string
// reaches the role checks untouched.
UserSession userWithRole(const QString& role) {
    UserSession u;
    u.id = 7;
    u.role = role;
    return u;
}

// Qt writes HexArgb as a lower-case "#aarrggbb". Dropping the first character and raising the case
// gives the form used in the tables: "#ff10b981" becomes "FF10B981". Alpha stays in the text, so a
// lost alpha shows up as a mismatch.
QString argb(const QColor& c) {
    return c.name(QColor::HexArgb).mid(1).toUpper();
}

// Stands for a chooser that fails instead of returning an empty result, so imagePicker can check
// that the failure doesn't reach the caller.
class ThrowingChooser : public engine::FileChooser {
public:
    QCoro::Task<std::optional<engine::PickedFile>> pickImageFile(QWidget*) override {
        throw std::runtime_error("panel unavailable");
        // Never reached, but it makes the function a coroutine. The exception is therefore kept in
        // the task and rethrown to whoever awaits it. Without this line the function would be an
        // ordinary one that throws at the call itself.
        co_return std::nullopt;
    }
};

} // namespace

// QtTest runs the private slots in the order declared, and calls a slot ending in _data first to
// fill the rows for the slot of the same name. The class is declared in a .cpp file, so its moc
// output has to be included at the bottom.
class TstShellRules : public QObject {
    Q_OBJECT
private slots:
    void destinationOrderAndNames();
    void sanitizeByRole_data();
    void sanitizeByRole();
    void sanitizeWithoutDestination_data();
    void sanitizeWithoutDestination();
    void sanitizedResultIsStable();

    void palettes_data();
    void palettes();
    void namedPaletteTable();
    void hexParsingAndWriting();
    void currentSiteColorDrivesGetters();

    void moneyText_data();
    void moneyText();
    void rounding_data();
    void rounding();

    void imagePicker();
};

void TstShellRules::destinationOrderAndNames() {
    QCOMPARE(allSidebarDestinations.size(), std::size_t(23));
    QSet<QString> names;
    for (std::size_t i = 0; i < allSidebarDestinations.size(); ++i) {
        // Each enum value must equal its position in the list, so the values run from 0 to 22
        // without gaps. Inserting or moving a destination in only one of the two places fails
        // here.
        QCOMPARE(static_cast<std::size_t>(allSidebarDestinations[i]), i);
        names.insert(sidebarDestinationName(allSidebarDestinations[i]));
    }
    // A set drops duplicates, so 23 entries prove that no two destinations share a name.
    // destinationNamed relies on this, as it returns the first match.
    QCOMPARE(names.size(), 23);
    QCOMPARE(sidebarDestinationName(D::purchaseOrders), QStringLiteral("purchaseOrders"));
    QCOMPARE(sidebarDestinationText(D::superAdminSettings),
             QStringLiteral("SidebarDestination.superAdminSettings"));
    QCOMPARE(sidebarDestinationName(allSidebarDestinations.front()), QStringLiteral("pos"));
    QCOMPARE(sidebarDestinationName(allSidebarDestinations.back()), QStringLiteral("superAdminSettings"));
}

void TstShellRules::sanitizeByRole_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("superAdmin");
    QTest::addColumn<QString>("admin");
    QTest::addColumn<QString>("cashier");
    QTest::addColumn<QString>("other");
    // "=" means the destination opens unchanged.
    const char* table[][5] = {
        {"pos", "dashboard", "=", "=", "="},
        {"dashboard", "=", "=", "pos", "="},
        {"orders", "dashboard", "=", "=", "="},
        {"customers", "dashboard", "=", "=", "="},
        {"inventory", "dashboard", "=", "=", "="},
        {"categories", "dashboard", "=", "=", "="},
        {"purchaseOrders", "dashboard", "=", "pos", "="},
        {"purchaseReceipts", "dashboard", "=", "pos", "="},
        {"returnItems", "dashboard", "=", "=", "="},
        {"stockAdjustments", "dashboard", "=", "=", "="},
        {"finance", "dashboard", "=", "pos", "pos"},
        {"expenses", "dashboard", "=", "=", "="},
        {"cashDrawer", "dashboard", "=", "=", "="},
        {"pendingDues", "dashboard", "=", "=", "="},
        {"storeSettings", "dashboard", "=", "pos", "pos"},
        {"printSettings", "dashboard", "=", "=", "="},
        {"suppliers", "dashboard", "=", "pos", "="},
        {"userManagement", "=", "=", "pos", "pos"},
        {"profile", "=", "=", "=", "="},
        {"stores", "=", "pos", "pos", "pos"},
        {"superAdmin", "=", "pos", "pos", "pos"},
        {"activityLogs", "=", "=", "pos", "pos"},
        {"superAdminSettings", "=", "pos", "pos", "pos"},
    };
    // A new destination needs a row here too. The check comes before the loop, so a mismatch ends
    // the function with no rows added.
    QCOMPARE(std::size(table), allSidebarDestinations.size());
    for (const auto& row : table) {
        // The page name serves both as the row's tag and as the wanted value, so a failure report
        // already says which page was asked for.
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                              << QString::fromLatin1(row[2]) << QString::fromLatin1(row[3])
                              << QString::fromLatin1(row[4]);
    }
}

void TstShellRules::sanitizeByRole() {
    QFETCH(QString, wanted);
    QFETCH(QString, superAdmin);
    QFETCH(QString, admin);
    QFETCH(QString, cashier);
    QFETCH(QString, other);
    const std::optional<D> asked = destinationNamed(wanted);
    QVERIFY2(asked, qPrintable(wanted));
    // Turns a table cell into a page name. For "orders", the super-admin cell gives "dashboard",
    // while the admin cell "=" gives "orders" itself.
    const auto expect = [&](const QString& cell) { return cell == QLatin1String("=") ? wanted : cell; };
    // Role words differing only in letter case set the same flags; anything else sets none. A
    // super-admin is an admin too. Both forms of the rule give the table's page: from the user,
    // and from the flags written out.
    struct Case {
        // Spellings that must all behave alike. Each is tried as a real user, while the flags
        // below are passed to the rule directly.
        QStringList roles;
        bool isAdmin, isCashier, isSuperAdmin;
        QString expected;
    };
    const QList<Case> cases{
        {{QStringLiteral("superadmin"), QStringLiteral("SuperAdmin")}, true, false, true, expect(superAdmin)},
        {{QStringLiteral("admin"), QStringLiteral("ADMIN")}, true, false, false, expect(admin)},
        {{QStringLiteral("cashier"), QStringLiteral("Cashier")}, false, true, false, expect(cashier)},
        {{QStringLiteral("manager"), QString(), QStringLiteral(" admin")},
         false,
         false,
         false,
         expect(other)},
    };
    for (const Case& c : cases) {
        for (const QString& role : c.roles) {
            const UserSession user = userWithRole(role);
            // The flags are checked before the page, so a role read wrongly is reported as such
            // and not as a wrong destination.
            QCOMPARE(user.isAdmin(), c.isAdmin);
            QCOMPARE(user.isCashier(), c.isCashier);
            QCOMPARE(user.isSuperAdmin(), c.isSuperAdmin);
            const QString got =
                sidebarDestinationName(WebNavigationService::sanitizeDestination(asked, user));
            // The row's tag names only the page, so the message adds the role that failed.
            QVERIFY2(got == c.expected, qPrintable(QStringLiteral("role '%1' asking for %2: got %3, want %4")
                                                       .arg(role, wanted, got, c.expected)));
        }
        // Outside the role loop because this overload sees only the flags; the spelling of the
        // role can't affect it.
        QCOMPARE(sidebarDestinationName(WebNavigationService::sanitizeDestination(
                     asked, c.isAdmin, c.isCashier, c.isSuperAdmin)),
                 c.expected);
    }
}

// Without a requested page, a super-admin lands on the dashboard and the other roles listed on the
// point-of-sale page. These match the fallbacks in the sanitizeByRole table.
void TstShellRules::sanitizeWithoutDestination_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("expected");
    QTest::newRow("super-admin") << "superadmin"
                                 << "dashboard";
    QTest::newRow("admin") << "admin"
                           << "pos";
    QTest::newRow("cashier") << "cashier"
                             << "pos";
    QTest::newRow("manager") << "manager"
                             << "pos";
    QTest::newRow("nobody") << ""
                            << "pos";
}

void TstShellRules::sanitizeWithoutDestination() {
    QFETCH(QString, role);
    QFETCH(QString, expected);
    QCOMPARE(
        sidebarDestinationName(WebNavigationService::sanitizeDestination(std::nullopt, userWithRole(role))),
        expected);
}

void TstShellRules::sanitizedResultIsStable() {
    // Whatever a real role is sent to, asking again for that page keeps it there: the main screen
    // applies the rules on every switch and must never bounce between two pages.
    for (const QString& role : {QStringLiteral("superadmin"), QStringLiteral("admin"),
                                QStringLiteral("cashier"), QStringLiteral("manager")}) {
        const UserSession user = userWithRole(role);
        for (D wanted : allSidebarDestinations) {
            // For example, a cashier asking for the dashboard is sent to "pos", and asking for
            // "pos" must then give "pos". A new rule whose fallback is itself forbidden to that
            // role fails here.
            const D once = WebNavigationService::sanitizeDestination(wanted, user);
            QCOMPARE(WebNavigationService::sanitizeDestination(once, user), once);
        }
    }
}

void TstShellRules::palettes_data() {
    QTest::addColumn<QString>("siteColor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    // AARRGGBB: primary, primaryDark, primaryLight, secondary, sidebarActive (a row may stop early).
    QTest::addColumn<QStringList>("tones");
    // The fallback palette: each input that is neither a known word nor a valid hex colour must
    // give exactly these tones.
    const QStringList emerald{"FF10B981", "FF059669", "FF34D399", "FF047857", "FF064E3B"};
    const QStringList blue{"FF2563EB", "FF1D4ED8", "FF60A5FA", "FF1E40AF", "FF1E3A8A"};
    // The tones differ in HSL lightness. 3366CC has lightness 0.50, and its dark, light, secondary
    // and sidebar tones have about 0.40, 0.64, 0.34 and 0.22, that is, shifts of -0.10, +0.14,
    // -0.16 and -0.28.
    const QStringList custom3366{"FF3366CC", "FF2952A3", "FF6C91DA", "FF23458B", "FF162D5A"};

    QTest::newRow("empty") << ""
                           << "emerald"
                           << "Emerald Green" << emerald;
    QTest::newRow("blanks only") << "   "
                                 << "emerald"
                                 << "Emerald Green" << emerald;
    QTest::newRow("unknown word") << "red"
                                  << "emerald"
                                  << "Emerald Green" << emerald;
    // Only six or eight digits make a colour, so five and seven are both tried, on either side of
    // the shorter form.
    QTest::newRow("five digits") << "#12345"
                                 << "emerald"
                                 << "Emerald Green" << emerald;
    QTest::newRow("seven digits") << "#1234567"
                                  << "emerald"
                                  << "Emerald Green" << emerald;
    QTest::newRow("not hex") << "#GG0000"
                             << "emerald"
                             << "Emerald Green" << emerald;
    // Six characters long, so a check on length alone would let it through; each character has to
    // be a hex digit. The same goes for the row with a blank inside.
    QTest::newRow("sign inside") << "-12345"
                                 << "emerald"
                                 << "Emerald Green" << emerald;
    QTest::newRow("blank inside") << "12 345"
                                  << "emerald"
                                  << "Emerald Green" << emerald;
    QTest::newRow("blue with blanks") << "  blue  "
                                      << "blue"
                                      << "Ocean Blue" << blue;
    QTest::newRow("BLUE") << "BLUE"
                          << "blue"
                          << "Ocean Blue" << blue;
    // Both words share the display name and the sidebar tone, but they have separate keys and
    // primaries. Code that tells palettes apart must use the key, not the name.
    QTest::newRow("green is not emerald")
        << "green"
        << "green"
        << "Emerald Green" << QStringList{"FF00B26A", "FF007F49", "FF46CF8F", "FF006539", "FF064E3B"};
    QTest::newRow("teal") << "teal"
                          << "teal"
                          << "Cyan Teal"
                          << QStringList{"FF0D9488", "FF0F766E", "FF2DD4BF", "FF115E59", "FF042F2C"};
    QTest::newRow("#3366CC") << "#3366CC"
                             << "#3366CC"
                             << "Custom (#3366CC)" << custom3366;
    QTest::newRow("3366cc") << "3366cc"
                            << "#3366CC"
                            << "Custom (#3366CC)" << custom3366;
    QTest::newRow("#3366cc with blanks") << "  #3366cc \t"
                                         << "#3366CC"
                                         << "Custom (#3366CC)" << custom3366;
    // With eight digits the first two are alpha. The key and name keep only the RGB part, so this
    // equals the six-digit form.
    QTest::newRow("eight digits opaque") << "ff3366cc"
                                         << "#3366CC"
                                         << "Custom (#3366CC)" << custom3366;
    // White has lightness 1.0, so the dark shift alone would give 0.90, yet D9 is 0.85. The light,
    // secondary and sidebar tones likewise stop at about 0.92, 0.80 and 0.35, which keeps them
    // distinct from a very pale primary.
    QTest::newRow("white clamps every tone")
        << "#FFFFFF"
        << "#FFFFFF"
        << "Custom (#FFFFFF)" << QStringList{"FFFFFFFF", "FFD9D9D9", "FFEBEBEB", "FFCCCCCC", "FF595959"};
    // Every hash is removed, not just a leading one, and six digits remain. Only the primary is
    // listed, since this row is about parsing.
    QTest::newRow("hashes anywhere") << "#1#2#3#4#5#6"
                                     << "#123456"
                                     << "Custom (#123456)" << QStringList{"FF123456"};
    QTest::newRow("alpha kept in every tone")
        << "80FF0000"
        << "#FF0000"
        << "Custom (#FF0000)" << QStringList{"80FF0000", "80CC0000", "80FF4747", "80AD0000", "80700000"};
    // A hex value is not matched back to a named palette. This is emerald's primary, but the dark
    // tone is the computed 0C8A60 and not emerald's 059669.
    QTest::newRow("named primary as hex is custom")
        << "#10B981"
        << "#10B981"
        << "Custom (#10B981)" << QStringList{"FF10B981", "FF0C8A60", "FF24ECAA", "FF0A6E4D", "FF053625"};
}

void TstShellRules::palettes() {
    QFETCH(QString, siteColor);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QStringList, tones);
    const SitePalette p = AppTheme::getPalette(siteColor);
    QCOMPARE(p.key, key);
    QCOMPARE(p.name, name);
    const QStringList got{argb(p.primary), argb(p.primaryDark), argb(p.primaryLight), argb(p.secondary),
                          argb(p.sidebarActive)};
    // A row may list only the leading tones it is about.
    QCOMPARE(got.mid(0, tones.size()), tones);
    // Holds for fallback, named and custom palettes alike, and includes alpha.
    QCOMPARE(argb(p.accent), argb(p.primary));
}

void TstShellRules::namedPaletteTable() {
    QStringList keys;
    for (const SitePalette& p : AppTheme::palettes()) {
        keys << p.key;
        QCOMPARE(p.accent, p.primary);
        for (const QColor& c : {p.primary, p.primaryDark, p.primaryLight, p.secondary, p.sidebarActive})
            QCOMPARE(c.alpha(), 255);
        // Looking up the upper-cased key must return the whole table entry, so the table and the
        // lookup can't drift apart.
        QCOMPARE(AppTheme::getPalette(p.key.toUpper()), p);
    }
    // The order is part of the check. The extra parentheses keep the macro from splitting the
    // braced list at its commas.
    QCOMPARE(keys, (QStringList{"green", "emerald", "blue", "purple", "rose", "orange", "indigo", "teal"}));
}

void TstShellRules::hexParsingAndWriting() {
    QCOMPARE(AppTheme::tryParseHexColor(QStringLiteral("#1#2#3#4#5#6")), QColor(0x12, 0x34, 0x56));
    QCOMPARE(AppTheme::tryParseHexColor(QStringLiteral("80ff0000"))->alpha(), 0x80);
    QVERIFY(!AppTheme::tryParseHexColor(QString()));
    QVERIFY(!AppTheme::tryParseHexColor(QStringLiteral("#")));
    // Eight characters, the same length as the form with alpha, and common base 16 parsers such as
    // strtoul accept the 0x prefix. The x must still be refused as a non-digit.
    QVERIFY(!AppTheme::tryParseHexColor(QStringLiteral("0x123456")));
    QVERIFY(!AppTheme::tryParseHexColor(QStringLiteral("#1234567890")));

    // A zero channel has to be padded to two digits, otherwise the text would be too short to
    // parse back.
    QCOMPARE(AppTheme::colorToHex(QColor(0x00, 0xB2, 0x6A)), QStringLiteral("#00B26A"));
    QCOMPARE(AppTheme::colorToHex(QColor(0, 0, 0)), QStringLiteral("#000000"));
    // Alpha is dropped when writing, so a translucent colour doesn't survive a round trip through
    // this text.
    QCOMPARE(AppTheme::colorToHex(QColor::fromRgba(0x80FF0000)), QStringLiteral("#FF0000"));
    QCOMPARE(AppTheme::colorToHex(QColor(0xab, 0xcd, 0xef)), QStringLiteral("#ABCDEF"));
}

void TstShellRules::currentSiteColorDrivesGetters() {
    // The colour is shared static state, so it is saved here and put back below for the slots that
    // follow.
    const QString before = AppTheme::currentSiteColor();
    AppTheme::setCurrentSiteColor(QStringLiteral("rose"));
    QCOMPARE(AppTheme::currentPalette().key, QStringLiteral("rose"));
    QCOMPARE(argb(AppTheme::dynamicPrimary()), QStringLiteral("FFE11D48"));
    QCOMPARE(argb(AppTheme::dynamicPrimaryDark()), QStringLiteral("FFBE123C"));
    QCOMPARE(argb(AppTheme::dynamicPrimaryLight()), QStringLiteral("FFFB7185"));
    AppTheme::setCurrentSiteColor(QStringLiteral("#3366cc"));
    QCOMPARE(AppTheme::currentPalette().name, QStringLiteral("Custom (#3366CC)"));
    AppTheme::setCurrentSiteColor(before);
    // Also checks the starting state: the saved colour must resolve to emerald, so an earlier slot
    // must not leave another colour set.
    QCOMPARE(AppTheme::currentPalette().key, QStringLiteral("emerald"));
}

void TstShellRules::moneyText_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("indian"); // false: no locale given
    QTest::addColumn<QString>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("zero") << 0.0 << 0 << true << "₹0";
    QTest::newRow("zero two digits") << 0.0 << 2 << true << "₹0.00";
    // Negative zero compares equal to zero but carries a sign bit, which must not show up as a
    // minus.
    QTest::newRow("negative zero") << -0.0 << 0 << true << "₹0";
    QTest::newRow("lakhs rounded") << 1234567.8 << 0 << true << "₹12,34,568";
    QTest::newRow("two digits kept") << 1234.5 << 2 << true << "₹1,234.50";
    QTest::newRow("one lakh") << 100000.0 << 0 << true << "₹1,00,000";
    QTest::newRow("three digits") << 999.0 << 0 << true << "₹999";
    QTest::newRow("thousand") << 1000.0 << 0 << true << "₹1,000";
    // Indian grouping takes the last three digits first and then pairs, which gives 12 | 34 | 56 |
    // 78 | 90 style groups only above the thousands.
    QTest::newRow("crores") << 123456789012.0 << 0 << true << "₹1,23,45,67,89,012";
    // Rounding must come before grouping: 999999.5 becomes 1000000, which has one digit more and
    // needs a different set of commas.
    QTest::newRow("carry into a new group") << 999999.5 << 0 << true << "₹10,00,000";
    QTest::newRow("half up") << 99.5 << 0 << true << "₹100";
    QTest::newRow("below half") << 2.49 << 0 << true << "₹2";
    // Halves go away from zero. Rounding halves to even would give 2 here and -2 for the matching
    // negative row.
    QTest::newRow("2.5") << 2.5 << 0 << true << "₹3";
    QTest::newRow("negative") << -50.0 << 0 << true << "-₹50";
    QTest::newRow("negative half away") << -2.5 << 0 << true << "-₹3";
    QTest::newRow("negative grouped") << -1250.0 << 0 << true << "-₹1,250";
    // The nearest double to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The result has to follow the decimal digits as written; the same holds for 2.675.
    QTest::newRow("decimal half as written") << 1.005 << 2 << true << "₹1.01";
    QTest::newRow("negative decimal half") << -2.675 << 2 << true << "-₹2.68";
    QTest::newRow("no locale") << 1234567.0 << 0 << false << "₹1,234,567";
    // 1234567.125 is exact in binary, so this is a true half and goes up to .13. Without a locale
    // the groups are threes throughout.
    QTest::newRow("no locale decimals") << 1234567.125 << 2 << false << "₹1,234,567.13";
    QTest::newRow("not a number") << nan << 0 << true << "₹0";
}

void TstShellRules::moneyText() {
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(bool, indian);
    QFETCH(QString, expected);
    // An absent locale is a case of its own and is passed as an empty optional, not as some
    // default locale name.
    const MoneyFormatter f =
        indian ? MoneyFormatter(decimals, QStringLiteral("en_IN")) : MoneyFormatter(decimals, std::nullopt);
    QCOMPARE(f.format(amount), expected);
}

void TstShellRules::rounding_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("half up") << 2.5 << 0 << 3.0;
    QTest::newRow("half down negative") << -2.5 << 0 << -3.0;
    QTest::newRow("minus half") << -0.5 << 0 << -1.0;
    // The largest double below one half. Adding 0.5 to it gives exactly 1.0 in double arithmetic,
    // so rounding by "add a half and take the floor" would return 1.
    QTest::newRow("just below half") << 0.49999999999999994 << 0 << 0.0;
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("0.045") << 0.045 << 2 << 0.05;
    // The carry runs through both decimals into the units: 9.995 becomes 10.00.
    QTest::newRow("carry to units") << 9.995 << 2 << 10.0;
    QTest::newRow("fewer digits than asked") << 12.3 << 5 << 12.3;
    // Doubles of this size still hold halves exactly, so the half is really there and must be
    // rounded up.
    QTest::newRow("large with half") << 1e15 + 0.5 << 0 << 1e15 + 1;
    QTest::newRow("tiny") << 1e-9 << 2 << 0.0;
}

void TstShellRules::rounding() {
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(MoneyRounding::round(amount, decimals), expected);
    // wholeRupees must agree with rounding to no decimals. QCOMPARE on doubles tolerates a tiny
    // relative difference, larger than the half in the 1e15 row, so the exact check for that row
    // is this integer one.
    if (decimals == 0)
        QCOMPARE(MoneyRounding::wholeRupees(amount), static_cast<qint64>(expected));
}

void TstShellRules::imagePicker() {
    {
        // Kept in an inner block so that the fake is gone before the case below that runs with no
        // chooser.
        test::FakePlatform platform;
        // Cancelled: nothing, and the chooser was asked once.
        platform.fileChooser->next = std::nullopt;
        QVERIFY(!QCoro::waitFor(pickImageFile()));
        QCOMPARE(platform.fileChooser->calls, 1);

        // Picked: the base name and the bytes exactly as read.
        const QByteArray bytes("\x89PNG\r\n\x1a\n\0\x01", 10);
        platform.fileChooser->next =
            engine::PickedFile{QStringLiteral("/home/asha/Pictures/logo.png"), bytes};
        const std::optional<PickedFileData> picked = QCoro::waitFor(pickImageFile(ImagePickSource::gallery));
        QVERIFY(picked);
        QCOMPARE(picked->name, QStringLiteral("logo.png"));
        QCOMPARE(picked->bytes, bytes);

        // The desktop has no camera: nothing, without opening the panel.
        QVERIFY(!QCoro::waitFor(pickImageFile(ImagePickSource::camera)));
        // One call from the cancel and one from the pick; the camera request must not add a third.
        QCOMPARE(platform.fileChooser->calls, 2);
    }
    // No chooser installed, or one that fails: the same as a cancel.
    QVERIFY(!QCoro::waitFor(pickImageFile()));
    engine::Platform::install(std::shared_ptr<engine::FileChooser>(std::make_shared<ThrowingChooser>()));
    // The exception from the chooser must come out as an empty result. If it escaped, waitFor
    // would rethrow it into the test.
    QVERIFY(!QCoro::waitFor(pickImageFile()));
    // This chooser was installed directly and not through the scoped fake, so it has to be cleared
    // by hand.
    engine::Platform::reset();
}

// Runs with a core application and no GUI. That is enough for QColor values and for the event
// handling waitFor needs, and the chooser is given no real widget.
QTEST_GUILESS_MAIN(TstShellRules)
#include "tst_shell_rules.moc"
