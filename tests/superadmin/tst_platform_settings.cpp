// The platform settings page against the fake service: what the two reads put in the fields
// (absent against empty, per group of keys), the exact bodies of the three saves, the checks on
// links and version, the confirmation before a forced update, reset without sending, the access
// rule, a page closed during a save, and screenshots.

#include "accessible_tree.h"
#include "dialog_helpers.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/dialogs/form_dialog.h"
#include "views/common/look/notices.h"
#include "views/superadmin/super_admin_settings_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives a real settings page through its named fields and buttons while a fake HTTP service gives
// scripted answers and records what it receives. init() builds a new service, a new set of app
// objects and a signed-in super-admin for each data row; makePage() then scripts the two reads and
// returns the page once it has loaded. Tests that save script the POST answer before they click,
// then check both ends: the texts and notice on the page, and the recorded request. Two tests skip
// the page and call PlatformSettingsForm directly.
const QString kWindows = u"https://veskora.app/downloads/kelvara.exe"_s;
const QString kMac = u"https://veskora.app/downloads/kelvara.dmg"_s;
const QString kUbuntu = u"https://veskora.app/downloads/kelvara.deb"_s;
const QString kAndroid = u"https://veskora.app/downloads/kelvara.apk"_s;
const QString kIphone = u"https://veskora.app/downloads/kelvara.ipa"_s;
const QString kWeb = u"https://veskora.app"_s;

// The order counts: settingsLoad() and resetSendsNothing() read the fields in this order and
// compare them with lists written as Windows, Mac, Ubuntu, Android, iPhone, web. A key moved here
// has to move in those lists too.
const QStringList kLinkKeys{u"windows_download_url"_s, u"mac_download_url"_s, u"ubuntu_download_url"_s,
                            u"android_download_url"_s, u"iphone_download_url"_s, u"web_app_url"_s};

// The version save and the links save post to the same path, so a count for the settings path
// covers both.
QList<test::RecordedRequest> postsTo(const test::FakeService& fake, const QByteArray& path) {
    return fake.requestsTo("POST", path);
}

// With nothing posted this gives an empty array, so the caller's comparison fails with a readable
// difference instead of calling last() on an empty list.
QByteArray lastBody(const test::FakeService& fake, const QByteArray& path) {
    const QList<test::RecordedRequest> r = postsTo(fake, path);
    return r.isEmpty() ? QByteArray() : r.last().body;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for its namesake. init() and cleanup() run around each row, so no row sees the requests or the
// user of the one before.
class TestPlatformSettings : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Held by pointer because it needs the service's address, which init() reads after fx.setUp(),
    // and because cleanup() has to destroy it before the fixture is torn down.
    std::unique_ptr<test::AppProviders> app;

    // Blocks until the coroutine has finished, so the role is in place before a page is built. A
    // second call replaces the user, which is how accessDenied() swaps out the super-admin from
    // init().
    void signIn(const QString& role) {
        QCoro::waitFor(app->auth.setUser(
            UserSession{.id = 1, .name = u"Platform"_s, .email = u"p@example.test"_s, .role = role}));
    }

    // Gives null when the page does not finish loading, so callers check the pointer before using
    // it. settingsStatus applies to the settings read only; the branding read is answered with 200
    // each time.
    std::unique_ptr<SuperAdminSettingsScreen> makePage(const QByteArray& branding, const QByteArray& settings,
                                                       int width = 1300, int settingsStatus = 200) {
        // Both answers are scripted before the page exists, so its reads cannot arrive ahead of
        // them.
        fx.fake->on("GET", "/api/auth/branding", 200, branding);
        fx.fake->on("GET", "/api/superadmin/settings", settingsStatus, settings);
        auto page = std::make_unique<SuperAdminSettingsScreen>(app->repo(), app->auth);
        // A failed wait is reported as null and not with QVERIFY, because that macro leaves with a
        // plain return and cannot be used in a function that returns a value.
        if (!test::showAndSettle(page.get(), width, 1000, [&] { return !page->isLoading(); }) || page->isLoading())
            return nullptr;
        return page;
    }

private Q_SLOTS:
    // The order is fixed: the service must be up before its address can be read, and the app
    // objects must exist before a user can be signed in.
    void init() {
        fx.setUp();
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        signIn(u"superadmin"_s);
    }
    // Undoes init() in reverse. It also runs after a failed check, so a confirmation left open by
    // an early return is closed before the next row starts.
    void cleanup() {
        test::closeDialogs();
        app.reset();
        fx.tearDown();
    }

    // Branding: an absent key keeps the built-in text, a present empty one empties the field.
    void brandingLoad_data() {
        // The expected texts are listed as name, title, tagline, the order in which brandingLoad()
        // indexes them.
        QTest::addColumn<QByteArray>("branding");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("all three") << QByteArray("{\"platform_name\":\"Veskora\",\"platform_title\":\"Welcome\",\"platform_tagline\":\"Sell more\"}")
                                   << QStringList{u"Veskora"_s, u"Welcome"_s, u"Sell more"_s};
        // Differs from the next row only in the title: left out here, so the built-in text stays;
        // sent as an empty string there, so the field is emptied.
        QTest::newRow("title absent") << QByteArray("{\"platform_name\":\"Veskora\",\"platform_tagline\":\"T\"}")
                                      << QStringList{u"Veskora"_s, u"Sign In to Your Portal"_s, u"T"_s};
        QTest::newRow("title empty") << QByteArray("{\"platform_name\":\"Veskora\",\"platform_title\":\"\",\"platform_tagline\":\"T\"}")
                                     << QStringList{u"Veskora"_s, QString(), u"T"_s};
        // A JSON null counts as present, so the name becomes empty instead of falling back to the
        // built-in one. The two keys left out keep their texts.
        QTest::newRow("null is empty") << QByteArray("{\"platform_name\":null}")
                                       << QStringList{QString(), u"Sign In to Your Portal"_s,
                                                      u"Access your store terminal or administrative console"_s};
        QTest::newRow("empty object") << QByteArray("{}")
                                      << QStringList{u"Talvik POS"_s, u"Sign In to Your Portal"_s,
                                                     u"Access your store terminal or administrative console"_s};
    }
    // The settings answer has no keys, so what differs between rows comes from the branding answer
    // alone.
    void brandingLoad() {
        QFETCH(QByteArray, branding);
        QFETCH(QStringList, fields);
        auto page = makePage(branding, "{\"data\":{}}");
        QVERIFY(page);
        QCOMPARE(page->field(u"platform_name"_s)->text(), fields[0]);
        QCOMPARE(page->field(u"platform_title"_s)->text(), fields[1]);
        QCOMPARE(page->field(u"platform_tagline"_s)->text(), fields[2]);
    }

    // Settings: version and notes only when present and not empty; the switch when present; each
    // link when present, even empty.
    void settingsLoad_data() {
        // Each row gives an answer with its status, then the state expected of all the fields,
        // including those the answer does not mention.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QStringList>("links");
        // The notes the form starts with. They are expected wherever the answer has no notes, has
        // empty ones or cannot be used.
        const QString defaultNotes = u"Performance upgrades, optimized background sync, and new printer settings."_s;
        const QStringList defaults{kWindows, kMac, kUbuntu, kAndroid, kIphone, kWeb};
        QTest::newRow("version and force 1")
            << QByteArray("{\"data\":{\"app_version\":\"1.4.0\",\"app_release_notes\":\"Faster\",\"app_force_update\":\"1\"}}") << 200
            << u"1.4.0"_s << u"Faster"_s << true << defaults;
        QTest::newRow("empty version and notes keep theirs")
            << QByteArray("{\"data\":{\"app_version\":\"\",\"app_release_notes\":\"\",\"app_force_update\":\"0\"}}") << 200
            << QString() << defaultNotes << false << defaults;
        // The switch accepts the word true whatever its case, as well as 1; the next two rows show
        // that other text, and an empty one, turn it off.
        QTest::newRow("true in any case") << QByteArray("{\"data\":{\"app_force_update\":\"TrUe\"}}") << 200 << QString()
                                          << defaultNotes << true << defaults;
        QTest::newRow("other text is off") << QByteArray("{\"data\":{\"app_force_update\":\"yes\"}}") << 200 << QString()
                                           << defaultNotes << false << defaults;
        QTest::newRow("empty text is off") << QByteArray("{\"data\":{\"app_force_update\":\"\"}}") << 200 << QString()
                                           << defaultNotes << false << defaults;
        // The value is a JSON number here, not the text "1" of the first row, and must turn the
        // switch on just the same.
        QTest::newRow("a number 1") << QByteArray("{\"data\":{\"app_force_update\":1}}") << 200 << QString()
                                    << defaultNotes << true << defaults;
        // Shows the three cases side by side: the Windows link is present but empty and clears its
        // field, the Mac link replaces the default, and the other four are absent and keep theirs.
        QTest::newRow("links: empty empties, absent keeps")
            << QByteArray("{\"data\":{\"windows_download_url\":\"\",\"mac_download_url\":\"https://cdn.test/a.dmg\"}}") << 200
            << QString() << defaultNotes << false
            << QStringList{QString(), u"https://cdn.test/a.dmg"_s, kUbuntu, kAndroid, kIphone, kWeb};
        // A failed read answers the built-in links; the rest stays as it starts.
        QTest::newRow("failed read") << QByteArray("{\"error\":\"down\"}") << 500 << QString() << defaultNotes << false
                                     << defaults;
        // An array in place of the object is read as an answer without keys: the page still loads
        // and shows its starting values.
        QTest::newRow("data not an object") << QByteArray("{\"data\":[1]}") << 200 << QString() << defaultNotes
                                            << false << defaults;
    }
    // The width is spelled out only because the status comes after it in makePage(). The fields
    // are read in kLinkKeys order to match the expected list.
    void settingsLoad() {
        QFETCH(QByteArray, settings);
        QFETCH(int, status);
        QFETCH(QString, version);
        QFETCH(QString, notes);
        QFETCH(bool, force);
        QFETCH(QStringList, links);
        auto page = makePage("{}", settings, 1300, status);
        QVERIFY(page);
        QCOMPARE(page->field(u"app_version"_s)->text(), version);
        QCOMPARE(page->field(u"app_release_notes"_s)->text(), notes);
        QCOMPARE(page->forceUpdateSwitch()->isChecked(), force);
        QStringList shown;
        for (const QString& key : kLinkKeys)
            shown << page->field(key)->text();
        QCOMPARE(shown, links);
        // With no version loaded the chip is expected to read just "Live: v"; with 1.4.0 it reads
        // "Live: v1.4.0".
        QCOMPARE(page->liveVersionChip(), u"Live: v"_s + version);
        // The hints are the default links.
        QCOMPARE(page->field(u"web_app_url"_s)->placeholderText(), kWeb);
    }

    // An absent switch keeps what it held before the read.
    void absentSwitchKeepsItsValue() {
        PlatformSettingsForm f;
        // Starts from on because a new form has the switch off: from off, a value that was kept
        // could not be told from one that was reset.
        f.forceUpdate = true;
        f.applyLoaded({}, {{u"app_version"_s, u"2.0.0"_s}});
        QVERIFY(f.forceUpdate);
        QCOMPARE(f.appVersion, u"2.0.0"_s);
        // The second answer has only the switch, so one call shows both sides: the present key
        // goes from on to off while the absent version stays at 2.0.0.
        f.applyLoaded({}, {{u"app_force_update"_s, u"0"_s}});
        QVERIFY(!f.forceUpdate);
        // The version stays when the answer has none.
        QCOMPARE(f.appVersion, u"2.0.0"_s);
    }

    // The three saves: their keys, trimmed, in the section's order; the version save carries the
    // Windows, Linux and Android links as they stand, edited or not.
    void saveBodies_data() {
        // Bodies are compared byte for byte, so the order of the keys is part of what is expected,
        // not just their values.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        // The tagline was typed as three blanks. It trims to an empty string and is still sent, so
        // the key does not drop out of the body.
        QTest::newRow("branding") << u"saveBrandingButton"_s << QByteArray("/api/superadmin/branding")
                                  << QByteArray("{\"platform_name\":\"Veskora\",\"platform_title\":\"Welcome back\",\"platform_tagline\":\"\"}")
                                  << u"Portal branding saved successfully!"_s;
        // The switch travels as the text "0" or "1", not as a JSON boolean. Of the three links,
        // Windows is edited and trimmed, Ubuntu is the untouched default, and Android was cleared
        // and goes out as an empty string.
        QTest::newRow("version") << u"publishVersionButton"_s << QByteArray("/api/superadmin/settings")
                                 << QByteArray("{\"app_version\":\"1.2.0\",\"app_release_notes\":\"New printer page\",\"app_force_update\":\"0\",\"windows_download_url\":\"https://cdn.test/win.zip\",\"ubuntu_download_url\":\"https://veskora.app/downloads/kelvara.deb\",\"android_download_url\":\"\"}")
                                 << u"App version & update rules published successfully!"_s;
        // Same path as the version row, so only the body tells the two saves apart: all six links
        // and none of the version keys.
        QTest::newRow("links") << u"saveLinksButton"_s << QByteArray("/api/superadmin/settings")
                               << QByteArray("{\"windows_download_url\":\"https://cdn.test/win.zip\",\"mac_download_url\":\"https://veskora.app/downloads/kelvara.dmg\",\"ubuntu_download_url\":\"https://veskora.app/downloads/kelvara.deb\",\"android_download_url\":\"\",\"iphone_download_url\":\"https://veskora.app/downloads/kelvara.ipa\",\"web_app_url\":\"https://veskora.app\"}")
                               << u"Download links saved successfully!"_s;
    }
    // All rows make the same edits in all three sections and then press one button, so a key
    // leaking in from another section would show in the body.
    void saveBodies() {
        QFETCH(QString, button);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        fx.fake->on("POST", "/api/superadmin/branding", 200, "{}");
        fx.fake->on("POST", "/api/superadmin/settings", 200, "{}");
        auto page = makePage("{}", "{\"data\":{}}");
        QVERIFY(page);
        // The blanks differ on purpose: on both sides here, only after the text in the title, and
        // nothing but blanks in the tagline.
        page->field(u"platform_name"_s)->setText(u"  Veskora "_s);
        page->field(u"platform_title"_s)->setText(u"Welcome back "_s);
        page->field(u"platform_tagline"_s)->setText(u"   "_s);
        page->field(u"app_version"_s)->setText(u" 1.2.0"_s);
        page->field(u"app_release_notes"_s)->setText(u"New printer page  "_s);
        page->field(u"windows_download_url"_s)->setText(u" https://cdn.test/win.zip "_s);
        page->field(u"android_download_url"_s)->setText(QString());
        QVERIFY(test::click(test::findByName(page.get(), button)));
        // The request runs asynchronously. The notice marks the end of the save, so the recorded
        // body is read only after it.
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), notice);
        QCOMPARE(lastBody(*fx.fake, path), body);
        QCOMPARE(postsTo(*fx.fake, path).size(), 1);
        // The fields keep the texts as typed.
        QCOMPARE(page->field(u"platform_name"_s)->text(), u"  Veskora "_s);
    }

    void saveFailures_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notice");
        QTest::newRow("branding") << u"saveBrandingButton"_s << u"Failed to save branding"_s;
        QTest::newRow("version") << u"publishVersionButton"_s << u"Failed to save version settings"_s;
        QTest::newRow("links") << u"saveLinksButton"_s << u"Failed to save download links"_s;
    }
    void saveFailures() {
        QFETCH(QString, button);
        QFETCH(QString, notice);
        // 201 is a success code in HTTP, yet the page is expected to report a failure: for the
        // branding save it does not count as saved. The settings path covers the plain server
        // error with 500.
        fx.fake->on("POST", "/api/superadmin/branding", 201, "{}");
        fx.fake->on("POST", "/api/superadmin/settings", 500, "{}");
        // A valid version is loaded so that publishing gets past the version check and reaches the
        // service. An empty one would be refused before sending, with a different notice.
        auto page = makePage("{}", "{\"data\":{\"app_version\":\"1.0.0\"}}");
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), button)));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), notice);
        QCOMPARE(Notices::current(page.get())->palette().color(QPalette::Window).isValid(), true);
        // The button is disabled while its save runs, so it must come back after a failure or the
        // user could not try again.
        QVERIFY(test::findByName(page.get(), button)->isEnabled());
    }

    // Links must be absolute https addresses (or empty: no link); the version dotted numbers.
    void linkAndVersionRules_data() {
        // Each text goes through both rules, so the link rows also show that no address passes as
        // a version, and the other way round.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("version");
        QTest::newRow("https") << u"https://cdn.test/a.exe"_s << true << false;
        QTest::newRow("https with blanks around") << u"  https://cdn.test/a.exe "_s << true << false;
        // An empty text is the one place where the rules differ on purpose: a link may be left
        // out, a version may not.
        QTest::newRow("empty") << QString() << true << false;
        QTest::newRow("http") << u"http://cdn.test/a.exe"_s << false << false;
        QTest::newRow("relative") << u"/downloads/a.exe"_s << false << false;
        QTest::newRow("no host") << u"https:///a.exe"_s << false << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false << false;
        // Blanks around an address are trimmed before the check, as the second row shows; a blank
        // within it is refused.
        QTest::newRow("blank inside") << u"https://cdn.test/a b.exe"_s << false << false;
        QTest::newRow("1.0.2") << u"1.0.2"_s << false << true;
        // Two parts are enough, and the blanks around them are ignored. The next row shows that a
        // single number without a dot is not.
        QTest::newRow("10.20") << u" 10.20 "_s << false << true;
        QTest::newRow("single number") << u"1"_s << false << false;
        QTest::newRow("v prefix") << u"v1.0.2"_s << false << false;
        QTest::newRow("double dot") << u"1..2"_s << false << false;
        QTest::newRow("trailing dot") << u"1.0."_s << false << false;
    }
    void linkAndVersionRules() {
        QFETCH(QString, text);
        QFETCH(bool, link);
        QFETCH(bool, version);
        QCOMPARE(PlatformSettingsForm::isPublishableLink(text), link);
        QCOMPARE(PlatformSettingsForm::isDottedVersion(text), version);
    }

    // A refused field sends nothing and says why.
    void refusedSaves_data() {
        // The notices name the field by its label on the page, not by its key, so a changed label
        // has to be changed here too.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notice");
        QTest::newRow("http link") << u"mac_download_url"_s << u"http://cdn.test/a.dmg"_s << u"saveLinksButton"_s
                                   << u"Enter a full https:// address for macOS Application URL (.dmg / .zip)"_s;
        // The Ubuntu link is also part of the version body, so a bad one must stop publishing as
        // well, not only the links save. This text fails for want of a scheme.
        QTest::newRow("a version link") << u"ubuntu_download_url"_s << u"cdn.test/a.deb"_s << u"publishVersionButton"_s
                                        << u"Enter a full https:// address for Linux / Ubuntu Package URL (.deb / .tar.gz)"_s;
        QTest::newRow("empty version") << u"app_version"_s << QString() << u"publishVersionButton"_s
                                       << u"Enter the version as dotted numbers, as in 1.0.2"_s;
        QTest::newRow("word version") << u"app_version"_s << u"latest"_s << u"publishVersionButton"_s
                                      << u"Enter the version as dotted numbers, as in 1.0.2"_s;
    }
    void refusedSaves() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, notice);
        // A success is scripted although no request is expected, so one sent by mistake would be
        // answered and recorded, and the count below would catch it.
        fx.fake->on("POST", "/api/superadmin/settings", 200, "{}");
        auto page = makePage("{}", "{\"data\":{\"app_version\":\"1.0.0\"}}");
        QVERIFY(page);
        // The loaded version 1.0.0 is valid, so the field set here is the only reason for a
        // refusal.
        page->field(key)->setText(text);
        QVERIFY(test::click(test::findByName(page.get(), button)));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), notice);
        // Lets pending work run before the count is taken; a request sent just after the notice
        // would otherwise go unseen.
        test::step();
        QCOMPARE(postsTo(*fx.fake, "/api/superadmin/settings").size(), 0);
        // The refused text stays in the field, so the user can correct it instead of typing it
        // again.
        QCOMPARE(page->field(key)->text(), text);
    }

    // A forced update is published only after a yes.
    void forcedUpdateAsksFirst() {
        fx.fake->on("POST", "/api/superadmin/settings", 200, "{}");
        auto page = makePage("{}", "{\"data\":{\"app_version\":\"1.0.0\",\"app_release_notes\":\"Notes\"}}");
        QVERIFY(page);
        // The answer has no switch key, so it starts off and one click turns it on.
        QVERIFY(test::click(page->forceUpdateSwitch()));
        test::step();
        QVERIFY(page->forceUpdateSwitch()->isChecked());
        page->field(u"app_version"_s)->setText(u"1.1.0"_s);
        // Typing alone does not move the chip; the switch did not send anything.
        QCOMPARE(page->liveVersionChip(), u"Live: v1.0.0"_s);
        QCOMPARE(postsTo(*fx.fake, "/api/superadmin/settings").size(), 0);
        QVERIFY(test::click(test::findByName(page.get(), u"publishVersionButton"_s)));
        FormDialog* ask = test::shownFormDialog(u"confirmDialog"_s);
        QVERIFY(ask);
        // The first round says no: nothing may be sent, and the button must be usable again for
        // the second round.
        QVERIFY(test::click(ask->cancelButton()));
        test::step();
        QCOMPARE(postsTo(*fx.fake, "/api/superadmin/settings").size(), 0);
        QVERIFY(page->findChild<QPushButton*>(u"publishVersionButton"_s)->isEnabled());
        QVERIFY(test::click(test::findByName(page.get(), u"publishVersionButton"_s)));
        // The dialog is looked up again, as the pointer from the first round belongs to the one
        // that was cancelled.
        ask = test::shownFormDialog(u"confirmDialog"_s);
        QVERIFY(ask);
        QVERIFY(test::click(ask->primaryButton()));
        QVERIFY(test::waitUntil([&] { return postsTo(*fx.fake, "/api/superadmin/settings").size() == 1; }));
        // Combines all three sources: the version as typed, the notes as loaded, and the default
        // links, which neither the answer nor the test touched. The switch goes out as "1".
        const QByteArray published = "{\"app_version\":\"1.1.0\",\"app_release_notes\":\"Notes\",\"app_force_update\":\"1\",\"windows_download_url\":\"https://veskora.app/downloads/kelvara.exe\",\"ubuntu_download_url\":\"https://veskora.app/downloads/kelvara.deb\",\"android_download_url\":\"https://veskora.app/downloads/kelvara.apk\"}";
        QCOMPARE(lastBody(*fx.fake, "/api/superadmin/settings"), published);
        // The chip is read only after the notice, when the save has ended; it then moves from the
        // loaded 1.0.0 to the published 1.1.0.
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(page->liveVersionChip(), u"Live: v1.1.0"_s);
    }

    // Reset puts the defaults back in the fields and sends nothing.
    void resetSendsNothing() {
        // Loads one link that differs from its default and one that is empty, so the reset has to
        // both replace a text and fill a blank.
        auto page = makePage("{}", "{\"data\":{\"windows_download_url\":\"https://cdn.test/w\",\"web_app_url\":\"\"}}");
        QVERIFY(page);
        // Taken after loading, so the page's own reads are already in the number. It counts
        // requests of all kinds, not only posts.
        const int before = fx.fake->requestCount();
        QVERIFY(test::click(test::findByName(page.get(), u"resetLinksButton"_s)));
        test::step();
        QStringList shown;
        for (const QString& key : kLinkKeys)
            shown << page->field(key)->text();
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE(shown, (QStringList{kWindows, kMac, kUbuntu, kAndroid, kIphone, kWeb}));
        // The page is destroyed before the final count, so a request sent on closing would be
        // noticed too.
        page.reset();
        test::step();
        QCOMPARE(fx.fake->requestCount(), before);
    }

    // While a save runs its own button is disabled, the others not; a page closed meanwhile
    // takes nothing when the answer comes.
    void savingFlagsAndClosedPage() {
        // A held answer keeps the save open for as long as the test needs, so the state in between
        // can be checked without racing the service.
        test::ScriptedResponse held;
        held.hold = true;
        fx.fake->on("POST", "/api/superadmin/branding", held);
        auto page = makePage("{}", "{\"data\":{}}");
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"saveBrandingButton"_s)));
        // Waits until the request has reached the service, which proves that the save is under way
        // and not merely clicked.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        QVERIFY(page->isSavingBranding());
        QVERIFY(!test::findByName(page.get(), u"saveBrandingButton"_s)->isEnabled());
        QVERIFY(test::findByName(page.get(), u"saveLinksButton"_s)->isEnabled());
        QVERIFY(test::findByName(page.get(), u"publishVersionButton"_s)->isEnabled());
        // Destroys the page while its request is still unanswered; the answer released below then
        // finds no page to write to.
        page.reset();
        test::step();
        QVERIFY(fx.fake->releaseHeld());
        // With the page gone there is no notice to wait for, so a fixed pause gives the answer
        // time to arrive. The test passes if handling it does no harm.
        QTest::qWait(50);
        test::step();
    }

    // Anybody but a super-admin sees only the refusal.
    void accessDenied() {
        // Must come before makePage(), so that the page is built for a user with the wrong role.
        signIn(u"admin"_s);
        auto page = makePage("{}", "{\"data\":{}}");
        QVERIFY(page);
        QVERIFY(page->isAccessDenied());
        const QStringList texts = test::visibleTexts(page.get());
        QVERIFY(texts.contains(u"Access Denied"_s));
        QVERIFY(texts.contains(u"This configuration page is only accessible to SuperAdmin users."_s));
        // The title must be missing as well: the refusal stands in place of the page, not on top
        // of it.
        QVERIFY(!texts.contains(u"Super Admin Settings"_s));
    }

    // First checks that each control a screen reader can reach has a name, then that the main
    // fields and buttons can be reached with the Tab key. Only presence is checked, not the order
    // of the stops.
    void accessibility() {
        auto page = makePage("{}", "{\"data\":{}}");
        QVERIFY(page);
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
        QStringList names;
        for (QWidget* w : test::tabStops(page.get()))
            names << w->objectName();
        // A field's object name is its key with "setting_" in front, so web_app_url is looked for
        // as setting_web_app_url; the buttons have names of their own.
        QStringList wanted{u"setting_platform_name"_s, u"saveBrandingButton"_s, u"setting_app_version"_s,
                           u"setting_app_force_update"_s, u"publishVersionButton"_s, u"resetLinksButton"_s,
                           u"saveLinksButton"_s};
        for (const QString& key : kLinkKeys)
            wanted << u"setting_"_s + key;
        for (const QString& name : wanted)
            QVERIFY2(names.contains(name), qPrintable(name));
    }

    // Crosses both themes with a wide and a narrow window, so each layout is captured in light and
    // in dark.
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light wide") << false << 1300;
        QTest::newRow("dark wide") << true << 1300;
        QTest::newRow("light narrow") << false << 700;
        QTest::newRow("dark narrow") << true << 700;
    }
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // Set before the page is built, so that it is created in the theme it will be captured in.
        test::applyTheme(dark);
        auto page = makePage("{\"platform_name\":\"Veskora\",\"platform_title\":\"Sign In to Your Portal\"}",
                             "{\"data\":{\"app_version\":\"1.4.2\",\"app_release_notes\":\"Faster sync\",\"app_force_update\":\"1\"}}",
                             width);
        QVERIFY(page);
        // Taller than the 1000 that makePage() uses, to get more of the page into the picture.
        page->resize(width, 1250);
        test::step();
        QCOMPARE(page->liveVersionChip(), u"Live: v1.4.2"_s);
        QVERIFY(page->forceUpdateSwitch()->isChecked());
        // Theme and width make the name unique for each row, for example
        // platform_settings_dark_700, so no row overwrites another's picture.
        const QString name = u"platform_settings_%1_%2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(width);
        QVERIFY(!test::saveScreenshot(page.get(), name).isEmpty());
        // init() does not choose a theme, so a dark row has to put the light one back for what
        // runs next.
        test::applyTheme(false);
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the meta-object code, which a Q_OBJECT class declared in a .cpp file requires.
QTEST_MAIN(TestPlatformSettings)
#include "tst_platform_settings.moc"
