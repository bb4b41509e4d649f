#include "general_pos_app.h"

#include "app_context.h"
#include "config/app_style.h"
#include "config/app_theme.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/api_service.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "services/service_error.h"
#include "views/auth/login_screen.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "views/navigation/navigator_key.h"
#include "views/shell/pos_screen.h"
#include "views/splash_screen/splash_screen.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

std::chrono::milliseconds g_themeFade{200};

QCoro::Task<> logoutQuietly(QPointer<AuthProvider> auth) {
    try {
        if (auth)
            co_await auth->logout();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[AuthProvider] logout error: "_s + ServiceError::describe(e);
    }
}

} // namespace

const QString GeneralPosApp::title = QStringLiteral("Talvik POS");

GeneralPosApp::GeneralPosApp(QWidget* parent)
    : QWidget(parent), _context(new AppContext(this)), _navigator(new Navigator(_context, this)) {
    setObjectName(QStringLiteral("GeneralPosApp"));
    setWindowTitle(title);
    // The interface speaks US English only; rupee amounts choose their own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_navigator);

    _context->setNavigator(_navigator);
    appNavigatorKey().attach(_navigator);
    AppContext* context = _context;
    _navigator->loginScreenFactory = [context] { return new LoginScreen(context); };
    // The signed-in main screen.
    _navigator->mainScreenFactory = [context](SidebarDestination start) { return new PosScreen(context, start); };
    QPointer<AppContext> shared(_context);
    // Product images on the service's own host get its usual headers; other hosts get none.
    ImageCache::instance().setServiceAccess(
        [shared] { return shared ? shared->repository().serviceOrigin() : QUrl(); },
        [shared] {
            return shared ? shared->repository().imageRequestHeaders() : QList<QPair<QByteArray, QByteArray>>();
        });

    connect(_context->settings(), &SettingsProvider::changed, this, &GeneralPosApp::_rebuildFrame);
    connect(_context->auth(), &AuthProvider::changed, this, &GeneralPosApp::_rebuildFrame);
    // Told wherever the user is by then: the credential store may answer long after sign-in.
    connect(_context->auth(), &AuthProvider::sessionNotRemembered, this, [this] {
        Notices::show(_navigator, u"This computer will not remember your sign-in"_s, Notices::warning);
    });
    _rebuildFrame();
    _navigator->replaceAll(new SplashScreen(_context), false);
}

GeneralPosApp::~GeneralPosApp() {
    // Pages first: they read the shared state while they go.
    delete _navigator;
    _navigator = nullptr;
}

void GeneralPosApp::setThemeFadeDuration(std::chrono::milliseconds duration) {
    g_themeFade = duration;
}

void GeneralPosApp::installSessionExpiryHandler() {
    ApiService::onSessionExpired = &GeneralPosApp::handleSessionExpired;
}

void GeneralPosApp::handleSessionExpired() {
    AppContext* context = appNavigatorKey().currentContext();
    if (!context)
        return;
    AuthProvider* auth = context->auth();
    if (!auth->isLoggedIn())
        return;
    // The open sale is parked under the shop before anything of the session goes, so the next
    // sign-in finds it among the held bills.
    const SessionEndHold held = context->pos()->holdForEndedSession();
    logoutQuietly(auth); // finishes later; the state and the repository's session are cleared at once
    if (Navigator* navigator = appNavigatorKey().currentState()) {
        navigator->closeAllOverlays();
        navigator->showLogin();
        const QString notice = sessionEndNotice(held);
        if (auto* login = qobject_cast<LoginScreen*>(navigator->currentPage()); login && !notice.isEmpty())
            login->showSessionNotice(notice);
    }
}

QString GeneralPosApp::sessionEndNotice(const SessionEndHold& held) {
    switch (held.kind) {
    case SessionEndHold::Kind::Held:
        return u"Your session expired. The sale in progress was held as \""_s + held.title +
               u"\"; resume it from the held bills after signing in."_s;
    case SessionEndHold::Kind::EditDropped:
        return u"Your session expired. The changes to Order #"_s + held.billNumber +
               u" were not saved; the order stays as it was saved before."_s;
    case SessionEndHold::Kind::Nothing:
        break;
    }
    return QString();
}

void GeneralPosApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != this)
        window()->setWindowTitle(title);
}

void GeneralPosApp::_rebuildFrame() {
    // A super-admin works across shops, so never in one shop's colour. Once a session has ended,
    // the last colour stays until the next shop's settings are read: the login screen does not
    // show it, and styling the whole main screen again as it went took some 80 ms at sign-out,
    // and the same shop's next sign-in styled it back.
    const AuthProvider* auth = _context->auth();
    const SettingsProvider* settings = _context->settings();
    _hadSession = _hadSession || auth->isLoggedIn();
    QString color = settings->storeSettings().siteColor;
    if (auth->isLoggedIn() && auth->user().isSuperAdmin())
        color = u"emerald"_s;
    else if (_hadSession && _themeApplied && !settings->hasLoadedSettings())
        color = _appliedColor;
    AppTheme::setCurrentSiteColor(color);
    const bool dark = _context->settings()->isDarkMode();
    if (_themeApplied && color == _appliedColor && dark == _appliedDark)
        return;
    if (_themeApplied && dark != _appliedDark)
        _fadeFromCurrentLook();
    const AppStyle style = dark ? AppTheme::getDarkTheme(color) : AppTheme::getLightTheme(color);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        style.apply(*app);
    _appliedColor = color;
    _appliedDark = dark;
    _themeApplied = true;
}

void GeneralPosApp::_fadeFromCurrentLook() {
    if (!isVisible() || g_themeFade.count() <= 0)
        return;
    // A picture of the old look over the new one, fading out.
    auto* shot = new KitLabel(this);
    shot->setObjectName(QStringLiteral("themeCrossFade"));
    shot->setAttribute(Qt::WA_TransparentForMouseEvents);
    shot->setPixmap(grab());
    shot->setGeometry(rect());
    auto* effect = new QGraphicsOpacityEffect(shot);
    effect->setOpacity(1.0);
    shot->setGraphicsEffect(effect);
    shot->show();
    shot->raise();
    auto* fade = new QPropertyAnimation(effect, "opacity", shot);
    fade->setDuration(int(g_themeFade.count()));
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::Linear);
    connect(fade, &QPropertyAnimation::finished, shot, &QObject::deleteLater);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace veskora
