#pragma once

// The real client against the demo service, as tests that sign in through the login screen use
// it: the service's address and short start-up times, and the sign-in itself.

#include "general_pos_app.h"
#include "services/api_service.h"
#include "views/auth/login_screen.h"
#include "views/navigation/navigator.h"
#include "views/shell/pos_screen.h"
#include "views/splash_screen/splash_screen.h"
#include "widget_helpers.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace veskora::test {

// Points the client at the service and shortens the splash, the fades and the time limits (every
// request ends within 5 s); closing the application does nothing.
inline void useDemoService(const QString& url) {
    qputenv("VESKORA_API_BASE_URL", url.toUtf8());
    GeneralPosApp::installSessionExpiryHandler();
    ApiService::timeLimits() = {std::chrono::seconds(5), std::chrono::seconds(5), std::chrono::seconds(5)};
    SplashScreen::timings() = SplashScreen::Timings{.startDelay = std::chrono::milliseconds(5),
                                                    .settingsLimit = std::chrono::milliseconds(3000),
                                                    .sessionLimit = std::chrono::milliseconds(3000),
                                                    .loginDelay = std::chrono::milliseconds(5)};
    Navigator::setFadeDuration(std::chrono::milliseconds(0));
    GeneralPosApp::setThemeFadeDuration(std::chrono::milliseconds(0));
    PosScreen::closeApplication() = [] {};
}

// A new application window, 1440 x 900, signed in through its login screen; false unless the
// main screen came.
inline bool signInThroughTheLoginScreen(std::unique_ptr<GeneralPosApp>& app, const QString& login,
                                        const QString& password) {
    app = std::make_unique<GeneralPosApp>();
    app->resize(1440, 900);
    app->show();
    app->activateWindow();
    (void)QTest::qWaitForWindowActive(app.get(), 2000);
    LoginScreen* screen = nullptr;
    if (!waitUntil([&] { return (screen = qobject_cast<LoginScreen*>(app->navigator()->currentPage())); }, 10000))
        return false;
    auto* user = findByName<QLineEdit>(screen, QStringLiteral("usernameField"));
    auto* pass = findByName<QLineEdit>(screen, QStringLiteral("passwordField"));
    if (!user || !pass)
        return false;
    user->setText(login);
    pass->setText(password);
    click(findByName(screen, QStringLiteral("signInButton")));
    return waitUntil(
        [&] { return qobject_cast<PosScreen*>(app->navigator()->currentPage()) && app->navigator()->pageCount() == 1; },
        10000);
}

} // namespace veskora::test
