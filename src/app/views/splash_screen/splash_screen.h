#pragma once

#include "app_export.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <chrono>

namespace veskora {

class AppContext;

// The first screen of every start: it connects to the service, loads the shop's settings and
// tries to restore the last session, then opens the main screen (restored) or the login screen.
// Every step has a time limit, so start-up never stops here.
class VESKORA_APP_EXPORT SplashScreen : public QWidget {
    Q_OBJECT
public:
    struct Timings {
        std::chrono::milliseconds startDelay{150};
        std::chrono::milliseconds settingsLimit{3000};
        std::chrono::milliseconds sessionLimit{3000};
        std::chrono::milliseconds loginDelay{200};
    };
    // Process-wide; tests shorten them.
    static Timings& timings();

    explicit SplashScreen(AppContext* context, QWidget* parent = nullptr);

    bool hasStarted() const { return _started; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> _startInit();
    bool _isShown() const;

    AppContext* _context;
    bool _started = false;
};

} // namespace veskora
