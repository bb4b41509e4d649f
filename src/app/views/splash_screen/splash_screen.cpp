/*
 * Paints the splash colour with a pulse loader and, on the first show, runs the start-up sequence
 * as a coroutine. _startInit() waits briefly, initialises the settings, restores the saved session
 * and then asks the navigator for the main screen or the login screen. Both steps go through
 * finishWithin(), so a failure or a timeout comes back as an outcome that is logged, and the
 * sequence goes on. Every navigation first checks that this screen is still the current one.
 */
#include "splash_screen.h"

#include "app_context.h"
#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "services/web_navigation_service.h"
#include "utils/finish_within.h"
#include "views/common/loaders/modern_pulse_loader.h"
#include "views/navigation/navigator.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <optional>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The QPointer is held by value, so it is null here if the provider is already gone. The result is
// always true; a failure travels as an exception.
QCoro::Task<bool> initSettings(QPointer<SettingsProvider> settings) {
    if (settings)
        co_await settings->init();
    co_return true;
}

QCoro::Task<bool> restoreSession(QPointer<AuthProvider> auth) {
    if (!auth)
        co_return false;
    const bool restored = co_await auth->loadSavedSession();
    co_return restored;
}

// Started without being awaited, so a failure has to end in the log here.
QCoro::Task<> refreshSettingsQuietly(QPointer<SettingsProvider> settings) {
    try {
        if (settings)
            co_await settings->refreshStoreSettings();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Error loading store settings: "_s + ServiceError::describe(e);
    }
}

// The text logged for a step that failed or ran out of time.
template <typename T>
std::optional<QString> failureText(const StepOutcome<T>& outcome, std::chrono::milliseconds limit) {
    // Tested before the error; a limit of 3000 gives the text "Timed out after 3000 ms".
    if (!outcome.done) {
        return ServiceError::describe(
            ServiceError(u"Timed out after %1 ms"_s.arg(qint64(limit.count())), ServiceError::Kind::Timeout));
    }
    if (outcome.error) {
        try {
            std::rethrow_exception(outcome.error);
        } catch (const std::exception& e) {
            return ServiceError::describe(e);
        } catch (...) {
            return u"Exception: unknown failure"_s;
        }
    }
    return std::nullopt;
}

} // namespace

SplashScreen::Timings& SplashScreen::timings() {
    static Timings t;
    return t;
}

SplashScreen::SplashScreen(AppContext* context, QWidget* parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("SplashScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* loader = new ModernPulseLoader(76, ConstantTones::get().brand.hover, ConstantTones::get().brand.glow, this);
    loader->setObjectName(QStringLiteral("splashPulseLoader"));
    layout->addWidget(loader, 0, Qt::AlignCenter);
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ConstantTones::get().brand.splash);
}

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started)
        return;
    // Set before the call, because the coroutine runs at once up to its first wait; later show
    // events, such as after a minimise, then return above.
    _started = true;
    _startInit(); // runs on its own; it catches its own failures
}

bool SplashScreen::_isShown() const {
    Navigator* navigator = _context ? _context->navigator() : nullptr;
    return navigator && navigator->isCurrent(this);
}

QCoro::Task<> SplashScreen::_startInit() {
    QPointer self(this);
    QPointer<SettingsProvider> settings = _context->settings();
    QPointer<AuthProvider> auth = _context->auth();
    // Copied, so a change to timings() during the run does not affect it. With the defaults and
    // both steps running out of time, login comes after about 150 + 3000 + 3000 + 200 = 6350 ms.
    const Timings limits = timings();
    try {
        co_await QCoro::sleepFor(limits.startDelay);

        auto init = co_await finishWithin(initSettings(settings), limits.settingsLimit);
        if (const auto failure = failureText(*init, limits.settingsLimit))
            qDebug().noquote() << u"Splash settings.init error: "_s + *failure;

        auto session = co_await finishWithin(restoreSession(auth), limits.sessionLimit);
        const auto sessionFailure = failureText(*session, limits.sessionLimit);
        if (sessionFailure)
            qDebug().noquote() << u"Splash loadSavedSession error: "_s + *sessionFailure;
        const bool restored = !sessionFailure && session->value.value_or(false);

        if (restored && self && _isShown() && settings && auth) {
            const UserSession user = auth->user();
            auth->pushSessionToRepository();
            if (user.businessId)
                refreshSettingsQuietly(settings); // the main screen shows the settings when they arrive
            const SidebarDestination start = WebNavigationService::sanitizeDestination(std::nullopt, user);
            // Asked again, in case one of the calls above led to another screen.
            if (_isShown())
                _context->navigator()->showMainScreen(start);
            co_return;
        }

        co_await QCoro::sleepFor(limits.loginDelay);
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Splash _startInit error: "_s + ServiceError::describe(e);
    }
    // An exception above ends here too. self is tested first because _isShown() is a member and
    // the screen may have been deleted during a wait.
    if (self && _isShown())
        _context->navigator()->showLogin();
}

} // namespace veskora

