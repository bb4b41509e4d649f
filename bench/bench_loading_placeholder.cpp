// The loading placeholders the till shows while a sale's catalogue reload runs: the product
// grid's skeleton (ten cards of shimmering blocks) and the spinner in the save button. Each runs
// on the UI thread at the animation's frame rate; what matters is the UI thread's time spent
// painting them, per second shown and per frame painted. Each is timed over its first cycle (the
// shimmer's 2.8 s, the spinner's turn), in which it paints each of its tones or positions for the
// first time, and then over `seconds` more, in which it draws what it has kept; with, besides the
// repaints, all the UI thread's time (its animation's timers too). Neither depends on
// the shop's size, so the figures are printed once, for every size at once.
// Usage: bench_loading_placeholder [seconds]   (default 3)

#include "config/app_style.h"
#include "config/app_theme.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/loaders/modern_product_grid_skeleton.h"
#include "views/common/loaders/modern_shimmer_placeholder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <ctime>
#include <utility>

using namespace veskora;

namespace {

// A window that counts the time its repaints take.
class TimedWindow : public QWidget {
public:
    qint64 paintNs = 0;
    int frames = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::UpdateRequest)
            return QWidget::event(e);
        QElapsedTimer t;
        t.start();
        const bool done = QWidget::event(e);
        paintNs += t.nsecsElapsed();
        ++frames;
        return done;
    }
};

struct Figures {
    double msPerSecond = 0, msPerFrame = 0, framesPerSecond = 0;
    double cpuMsPerSecond = 0; // all the UI thread did: the animations' timers too
};

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The window's repaints over the next `ms`.
Figures count(TimedWindow& window, int ms) {
    window.paintNs = 0;
    window.frames = 0;
    const qint64 cpuBefore = threadCpuNs();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    Figures f;
    f.cpuMsPerSecond = double(threadCpuNs() - cpuBefore) / 1e6 / (ms / 1000.0);
    f.msPerSecond = double(window.paintNs) / 1e6 / (ms / 1000.0);
    f.framesPerSecond = double(window.frames) / (ms / 1000.0);
    f.msPerFrame = window.frames ? double(window.paintNs) / 1e6 / window.frames : 0;
    return f;
}

// Over the first cycle after it is shown, then over `seconds` more.
std::pair<Figures, Figures> measure(TimedWindow& window, int cycleMs, int seconds) {
    window.show();
    {
        // Shown, laid out and painted once before the count starts.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const Figures first = count(window, cycleMs);
    const Figures then = count(window, seconds * 1000);
    window.hide();
    return {first, then};
}

void print(const char* what, const std::pair<Figures, Figures>& f) {
    std::printf("  %s, first cycle: %.2f ms of UI thread a second shown, %.1f frames a second, %.3f ms a frame; "
                "UI thread busy %.2f ms a second in all\n",
                what, f.first.msPerSecond, f.first.framesPerSecond, f.first.msPerFrame, f.first.cpuMsPerSecond);
    std::printf("  %s, after it: %.2f ms of UI thread a second shown, %.1f frames a second, %.3f ms a frame; "
                "UI thread busy %.2f ms a second in all\n",
                what, f.second.msPerSecond, f.second.framesPerSecond, f.second.msPerFrame, f.second.cpuMsPerSecond);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppStyle::fromPalette(AppTheme::currentPalette(), false).apply(app); // the program's theme
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    // The grid's skeleton as the till's catalogue pane holds it.
    TimedWindow gridWindow;
    auto* outer = new QVBoxLayout(&gridWindow);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&gridWindow);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* host = new QWidget;
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(20, 4, 20, 20);
    hostLayout->addWidget(new ModernProductGridSkeleton(10, host));
    hostLayout->addStretch();
    scroll->setWidget(host);
    outer->addWidget(scroll);
    gridWindow.resize(900, 760);
    const auto grid = measure(gridWindow, 2 * ModernShimmerPlaceholder::halfCycleMs, seconds);

    // The save button with its spinner turning.
    TimedWindow buttonWindow;
    auto* row = new QHBoxLayout(&buttonWindow);
    auto* button = new QPushButton(QStringLiteral("Save & Print"), &buttonWindow);
    button->setMinimumSize(220, 48);
    auto* inButton = new QHBoxLayout(button);
    inButton->setContentsMargins(14, 0, 0, 0);
    inButton->addWidget(new ModernButtonSpinner(16, Qt::white));
    inButton->addStretch(1);
    row->addWidget(button);
    buttonWindow.resize(260, 80);
    const auto spinner = measure(buttonWindow, ModernSpinner::cycleMs, seconds);

    std::printf("products: 10000, 100000, 300000 (the placeholders do not depend on them)\n");
    print("product grid skeleton", grid);
    print("save button spinner", spinner);
    return 0;
}
