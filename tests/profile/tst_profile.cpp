// The profile page: the order of its checks, the update it sends, the current password checked by
// a sign-in whose token is saved with the session, and what a refusal leaves.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "models/user_session.h"
#include "services/secure_session_storage.h"
#include "views/common/look/notices.h"
#include "views/profile/profile_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs ProfileScreen against a fake HTTP service and looks at the outcome in several places: the
// requests the service recorded, the session held by the auth provider, the session saved in
// SecureSessionStorage, and the page's notice and fields. makePage() signs a user in with
// "tok-old", shows the page and then clears the recorded requests, so a slot counts only what its
// own save sent. Replies are registered before the save, and awaiting handleSaveProfile() lets a
// slot check the result right after it. This admin is the default user, and the expected ids and
// addresses below repeat its values.
const UserSession kAdmin{.id = 21, .name = u"Meena Rao"_s, .email = u"meena@asha.in"_s, .role = u"admin"_s,
                         .businessId = 7};

// The user matches kAdmin, but the token differs from "tok-old", so the checks can tell which of
// the two was sent and saved.
const QByteArray kSignIn = R"({"success":true,"token":"tok-fresh-77","user":{"id":21,"name":"Meena Rao",)"
                           R"("email":"meena@asha.in","role":"admin","business_id":7}})";

} // namespace

Q_DECLARE_METATYPE(UserSession)

class TestProfile : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    std::unique_ptr<test::AppProviders> app;

    // Returns null when the window does not appear, which is why the slots verify the page first.
    // They hold it in a local pointer, so it is destroyed before cleanup() takes away the
    // providers it was built on.
    std::unique_ptr<ProfileScreen> makePage(const UserSession& user = kAdmin, int width = 1200) {
        QCoro::waitFor(app->auth.setUser(user, u"Asha Stores"_s, u"tok-old"_s));
        // The repository gets the token in a step of its own, so that its requests and the
        // signed-in session start from the same one.
        app->repo().setUserToken(u"tok-old"_s);
        auto page = std::make_unique<ProfileScreen>(ProfileScreen::Services{app->auth, app->repo()});
        page->resize(width, 800);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        // Pending events run first and the record is cleared afterwards; the other way round, a
        // request made while the page opens would be counted as part of the save.
        test::step();
        fx.fake->clearRequests();
        return page;
    }

    // Sets all four fields every time, so an empty argument clears a field, the name included, and
    // nothing the page filled in by itself remains.
    void fill(ProfileScreen* page, const QString& name, const QString& current, const QString& wanted,
              const QString& again) {
        page->nameField()->setText(name);
        page->currentPasswordField()->setText(current);
        page->newPasswordField()->setText(wanted);
        page->confirmPasswordField()->setText(again);
    }

    // Reads the token back from storage, not from memory. No session, no token or a token that is
    // not a string all give an empty string, so the caller's comparison fails with a readable
    // message.
    QString savedToken() {
        const std::optional<nlohmann::ordered_json> saved = QCoro::waitFor(SecureSessionStorage::loadValidSession());
        if (!saved || !saved->contains("token") || !(*saved)["token"].is_string())
            return {};
        return QString::fromStdString((*saved)["token"].get<std::string>());
    }
    // Gives an empty string without a session, but expects a saved one to hold the user's name as
    // a string.
    QString savedName() {
        const std::optional<nlohmann::ordered_json> saved = QCoro::waitFor(SecureSessionStorage::loadValidSession());
        if (!saved)
            return {};
        return QString::fromStdString((*saved)["user"]["name"].get<std::string>());
    }

private Q_SLOTS:
    // The fake service has to be up first, because the providers are built with its base URL.
    void init() {
        fx.setUp();
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    // Taken down in the reverse order of init(), so the providers are gone before the service they
    // talk to. The light theme is put back because some slots switch to dark.
    void cleanup() {
        app.reset();
        fx.tearDown();
        test::applyTheme(false);
    }

    // The checks in their order; the first that fails is told.
    void checks_data() {
        // An empty problem means the input is accepted. The rows together fix the order: the name,
        // then the new password's length, then its repetition, then the current password.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("problem");
        QTest::newRow("name only") << u"A"_s << QString() << QString() << QString() << QString();
        // Without a new password the other two password fields are not looked at, so even the
        // stray "x" in the repetition is no problem.
        QTest::newRow("current without new is ignored") << u"A"_s << u"old"_s << QString() << u"x"_s << QString();
        QTest::newRow("empty name first") << u"  "_s << QString() << u"ab"_s << u"cd"_s
                                          << u"Display name cannot be empty."_s;
        QTest::newRow("three characters") << u"A"_s << QString() << u"abc"_s << u"abc"_s
                                          << u"New password must be at least 4 characters long."_s;
        // Four characters are just enough, so the check moves on and stops at the missing current
        // password; with three it stops at the length.
        QTest::newRow("four characters, no current") << u"A"_s << QString() << u"abcd"_s << u"abcd"_s
                                                     << u"Enter your current password to set a new one."_s;
        // This input is both too short and mismatched, and only the length is told.
        QTest::newRow("length before match") << u"A"_s << QString() << u"ab"_s << u"zz"_s
                                             << u"New password must be at least 4 characters long."_s;
        QTest::newRow("mismatch before current") << u"A"_s << QString() << u"abcd"_s << u"abce"_s
                                                 << u"New passwords do not match. Please verify."_s;
        // A password is taken exactly as typed: blanks around it are part of it.
        QTest::newRow("blanks around must match too") << u"A"_s << u"old1"_s << u" abcd "_s << u"abcd  "_s
                                                      << u"New passwords do not match. Please verify."_s;
        QTest::newRow("same blanks match") << u"A"_s << u"old1"_s << u" abcd "_s << u" abcd "_s << QString();
        // Two letters and two blanks make four characters, which passes; a trimmed length of two
        // would not.
        QTest::newRow("blanks count towards the length") << u"A"_s << u"old1"_s << u" ab "_s << u" ab "_s
                                                         << QString();
        // Blanks alone count as no new password, so neither the empty repetition nor the missing
        // current password is reported. Trimming decides only whether there is a password at all,
        // not its length or whether the two match.
        QTest::newRow("four blanks are no password") << u"A"_s << QString() << u"    "_s << QString() << QString();
    }
    // checkInput() is called without a page. It returns no value for accepted input, which
    // value_or() turns into the empty string used in the table.
    void checks() {
        QFETCH(QString, name);
        QFETCH(QString, current);
        QFETCH(QString, wanted);
        QFETCH(QString, again);
        QFETCH(QString, problem);
        QCOMPARE(ProfileScreen::checkInput(name, current, wanted, again).value_or(QString()), problem);
    }

    // A failed check is told in red and nothing is sent.
    void failedCheckSendsNothing() {
        auto page = makePage();
        QVERIFY(page);
        fill(page.get(), u"Meena"_s, QString(), u"abc"_s, u"abc"_s);
        // This goes through the real button, so its connection to the save is covered as well;
        // step() then lets the handler run before the notice is read.
        QVERIFY(test::click(page->saveButton()));
        test::step();
        QCOMPARE(test::noticeText(page.get()), u"New password must be at least 4 characters long."_s);
        QCOMPARE(test::noticeColour(page.get()), Notices::failure);
        QCOMPARE(fx.fake->requestCount(), 0);
    }

    // The name alone: no sign-in, no password key, and the session takes the trimmed name.
    void nameOnly() {
        fx.fake->on("PUT", "/api/superadmin/users/21", 200, R"({"success":true})");
        auto page = makePage();
        QVERIFY(page);
        fill(page.get(), u"  Meena R. "_s, u"typed but unused"_s, QString(), QString());
        QCoro::waitFor(page->handleSaveProfile());
        QCOMPARE(fx.fake->requestsTo("/api/auth/login").size(), 0);
        QCOMPARE(fx.fake->requestCount(), 1);
        // The body is compared byte for byte, so the order of the keys matters as well as their
        // values. The role and the store go along even when only the name changes.
        QCOMPARE(fx.fake->lastRequest().body, QByteArray(R"({"name":"Meena R.","role":"admin","business_id":7})"));
        QCOMPARE(app->auth.user().name, u"Meena R."_s);
        QCOMPARE(savedName(), u"Meena R."_s);
        QCOMPARE(savedToken(), u"tok-old"_s);
        QCOMPARE(test::noticeText(page.get()), u"Profile details updated successfully!"_s);
        QCOMPARE(test::noticeColour(page.get()), Notices::success);
        // A successful save empties the current password although it was not used. The name field
        // keeps its blanks as typed; only the sent and stored name is trimmed.
        QVERIFY(page->currentPasswordField()->text().isEmpty());
        QCOMPARE(page->nameField()->text(), u"  Meena R. "_s);
    }

    // A new password: the current one is checked by a sign-in first, its token is saved with the
    // session at once, and the update goes out with that token.
    void newPasswordReauthenticates() {
        fx.fake->on("POST", "/api/auth/login", 200, kSignIn);
        fx.fake->on("PUT", "/api/superadmin/users/21", 200, R"({"success":true})");
        auto page = makePage();
        QVERIFY(page);
        // Both passwords go exactly as typed.
        fill(page.get(), u"Meena Rao"_s, u" old-pass "_s, u"  spaced pass  "_s, u"  spaced pass  "_s);
        QCoro::waitFor(page->handleSaveProfile());
        const QList<test::RecordedRequest> all = fx.fake->requests();
        // Exactly two requests, read by position: the sign-in must come first, because the update
        // needs the token it returns.
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].target, QByteArray("/api/auth/login"));
        QCOMPARE(all[0].body, QByteArray(R"({"username":"meena@asha.in","password":" old-pass "})"));
        QCOMPARE(all[1].method, QByteArray("PUT"));
        QCOMPARE(all[1].body,
                 QByteArray(R"({"name":"Meena Rao","password":"  spaced pass  ","role":"admin","business_id":7})"));
        // The update carries the fresh token. The next two checks find the same token in memory
        // and in storage, so a restart would not bring "tok-old" back.
        QCOMPARE(all[1].header("authorization"), QByteArray("Bearer tok-fresh-77"));
        QCOMPARE(app->auth.token(), std::optional<QString>(u"tok-fresh-77"_s));
        QCOMPARE(savedToken(), u"tok-fresh-77"_s);
        QCOMPARE(test::noticeText(page.get()), u"Profile details updated successfully!"_s);
        QVERIFY(page->newPasswordField()->text().isEmpty());
        QVERIFY(page->confirmPasswordField()->text().isEmpty());
        QVERIFY(!page->isSaving());
    }

    // A refused sign-in sends no update, keeps the session and every field.
    void wrongCurrentPassword() {
        fx.fake->on("POST", "/api/auth/login", 401, R"({"success":false,"error":"Invalid credentials"})");
        // The update would succeed if it were sent, so its absence below is the page's own
        // decision and not a refusal by the service.
        fx.fake->on("PUT", "/api/superadmin/users/21", 200, R"({"success":true})");
        auto page = makePage();
        QVERIFY(page);
        fill(page.get(), u"Meena Rao"_s, u"wrong"_s, u"new-pass"_s, u"new-pass"_s);
        QCoro::waitFor(page->handleSaveProfile());
        QCOMPARE(fx.fake->requestsTo("/api/superadmin/users/21").size(), 0);
        QCOMPARE(test::noticeText(page.get()), u"Current password is incorrect. Nothing was changed."_s);
        QCOMPARE(test::noticeColour(page.get()), Notices::failure);
        QVERIFY(app->auth.isLoggedIn());
        QCOMPARE(savedToken(), u"tok-old"_s);
        // The typed passwords stay and the button is enabled again, so the user can correct the
        // one wrong field and retry.
        QCOMPARE(page->currentPasswordField()->text(), u"wrong"_s);
        QCOMPARE(page->newPasswordField()->text(), u"new-pass"_s);
        QVERIFY(page->saveButton()->isEnabled());
    }

    // A refused update leaves the session and the fields as they were.
    void refusedUpdate() {
        // With the password fields empty no sign-in takes place, so the 500 answers the only
        // request of the save.
        fx.fake->on("PUT", "/api/superadmin/users/21", 500, R"({"error":"down"})");
        auto page = makePage();
        QVERIFY(page);
        fill(page.get(), u"Other Name"_s, QString(), QString(), QString());
        QCoro::waitFor(page->handleSaveProfile());
        QCOMPARE(test::noticeText(page.get()), u"Failed to update profile via API. Please try again."_s);
        QCOMPARE(test::noticeColour(page.get()), Notices::failure);
        // The session changes only after the service accepts: it still says "Meena Rao" while the
        // field keeps "Other Name" for another try.
        QCOMPARE(app->auth.user().name, u"Meena Rao"_s);
        QCOMPARE(page->nameField()->text(), u"Other Name"_s);
    }

    // A session without a store sends no business id.
    void noBusinessId() {
        fx.fake->on("PUT", "/api/superadmin/users/1", 200, "{}");
        // businessId is left out of the initialiser and so keeps its default. The key must then be
        // missing from the body, not sent as null or zero.
        auto page = makePage(UserSession{.id = 1, .name = u"Root"_s, .email = u"root"_s, .role = u"superadmin"_s});
        QVERIFY(page);
        QCOMPARE(page->roleChip()->text(), u"Role: SUPERADMIN"_s);
        // Nothing is typed here, so the "Root" that is sent is the name the page itself took from
        // the session.
        QCoro::waitFor(page->handleSaveProfile());
        // The role goes out as the session holds it, in lower case; the capitals are only for the
        // chip.
        QCOMPARE(fx.fake->lastRequest().body, QByteArray(R"({"name":"Root","role":"superadmin"})"));
    }

    // A theme switched while the page is shown restyles it whole: the title and the cards take the
    // new theme's tones at once, not when the page is next built.
    void themeSwitchWhileShown_data() {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light to dark") << false;
        QTest::newRow("dark to light") << true;
    }
    void themeSwitchWhileShown() {
        QFETCH(bool, startDark);
        // The starting theme is applied before the page is built, so the second call is a real
        // switch on a page already shown.
        test::applyTheme(startDark);
        auto page = makePage();
        QVERIFY(page);
        test::applyTheme(!startDark);
        test::step();
        const QString mismatch = test::themeMismatch(page.get(), u"profileTitle"_s, !startDark);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The file is named after the theme the page ends in: a dark start is saved as "light".
        test::saveScreenshot(page.get(), u"profile_theme_switched_"_s + (startDark ? u"light"_s : u"dark"_s));
    }

    // Labels carry no mnemonic marks: Qt would underline their letters all the time.
    void labelsWithoutMnemonicMarks() {
        auto page = makePage();
        QVERIFY(page);
        // Only an ampersand directly before a letter counts as a mark, so "My Profile & Account
        // Settings", with a blank after it, passes.
        static const QRegularExpression mark(u"&[A-Za-z]"_s);
        for (QLabel* label : page->findChildren<QLabel*>())
            QVERIFY2(!label->text().contains(mark), qPrintable(label->text()));
    }

    // 699 and 700 lie on either side of the compact limit, so moving that limit or turning it into
    // "up to and including" fails one of the two rows. The other widths cover common window sizes
    // in both themes.
    void looks_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light 700 is wide") << false << 700;
        QTest::newRow("dark wide") << true << 1200;
        QTest::newRow("light 699 is compact") << false << 699;
        QTest::newRow("dark narrow") << true << 420;
        QTest::newRow("light 720") << false << 720;
        QTest::newRow("dark 720") << true << 720;
        QTest::newRow("light 1024") << false << 1024;
        QTest::newRow("dark 1024") << true << 1024;
        QTest::newRow("light 1440") << false << 1440;
        QTest::newRow("dark 1440") << true << 1440;
    }
    void looks() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        test::applyTheme(dark);
        auto page = makePage(kAdmin, width);
        QVERIFY(page);
        QCOMPARE(page->isCompact(), width < 700);
        QVERIFY(test::findByText(page.get(), width < 700 ? u"My Profile"_s : u"My Profile & Account Settings"_s));
        QVERIFY(page->emailField()->isReadOnly());
        // Every visible control must have a name for screen readers. Nodes that are not widgets,
        // are hidden or have no control role are passed over.
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (auto* w = qobject_cast<QWidget*>(n.object); w && w->isVisible() && test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
        QList<QWidget*> stops = test::tabStops(page.get());
        // The casts give the list a single element type, since the fields and the button are of
        // different classes. Only membership is checked: each must be reachable by Tab, in
        // whatever order.
        for (QWidget* w : {static_cast<QWidget*>(page->nameField()), static_cast<QWidget*>(page->currentPasswordField()),
                           static_cast<QWidget*>(page->newPasswordField()),
                           static_cast<QWidget*>(page->confirmPasswordField()), static_cast<QWidget*>(page->saveButton())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        const QString clipped = test::clippedLabel(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        // The row's name becomes part of the file name with its blanks replaced, such as
        // "profile_light_700_is_wide", so each row saves a picture of its own.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QVERIFY(!test::saveScreenshot(page.get(), u"profile_"_s + tag).isEmpty());
    }
};

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
