#pragma once

#include "app_export.h"

#include <QString>
#include <QWidget>
#include <chrono>

namespace veskora {

class AppContext;
class Navigator;
struct SessionEndHold;

// The root of the interface: the shared state of the run, and under it the frame (navigator,
// title, the light or dark theme in the shop's site colour) starting at the splash screen.
class VESKORA_APP_EXPORT GeneralPosApp : public QWidget {
    Q_OBJECT
public:
    explicit GeneralPosApp(QWidget* parent = nullptr);
    ~GeneralPosApp() override;

    AppContext* context() const { return _context; }
    Navigator* navigator() const { return _navigator; }

    static const QString title;

    // Makes the service client call handleSessionExpired when the service ends the session.
    static void installSessionExpiryHandler();
    // Signs out (without waiting), drops the token, closes every dialog and page and shows the
    // login screen. Does nothing before the first frame or while nobody is signed in.
    // Before that, a sale in progress is held and the login screen says so.
    static void handleSessionExpired();
    // What the login screen says after the session ended with the till in that state; empty
    // when no sale was open.
    static QString sessionEndNotice(const SessionEndHold& held);

    // The cross-fade between light and dark (200 ms); tests shorten it.
    static void setThemeFadeDuration(std::chrono::milliseconds duration);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _rebuildFrame();
    void _fadeFromCurrentLook();

    AppContext* _context;
    Navigator* _navigator;
    QString _appliedColor;
    bool _appliedDark = false;
    bool _themeApplied = false;
    bool _hadSession = false; // someone has signed in since the program started
};

} // namespace veskora
