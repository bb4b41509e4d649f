// A cashier signing in to a large shop: the login screen's answer arrives, the main screen is
// built and faded in, the till's catalogue loads and its grid is drawn, against a local service in
// a process of its own.
//
// For each shop size, in a fresh process, it prints:
//   - the time the main screen's construction takes;
//   - the time from the sign-in answer until the till is on screen (its first paint);
//   - the longest stall of the UI thread (the largest gap of a 1 ms timer) from the sign-in
//     answer until the catalogue is drawn and the screen has settled, and every stall over 16 ms
//     with when it began, how much of it the program spent handling events (the rest is time
//     the machine did not give it) and which events took over a millisecond of it, the stall the
//     catalogue was taken in and the one the grid's first paint fell in.
// Usage: bench_sign_in [products ...]   (default 0 10000 100000 300000)

#include "bench_catalogue_answer.h"
#include "bench_events.h"
#include "bench_service.h"
#include "fake_platform.h"

#include "general_pos_app.h"
#include "providers/pos_provider.h"
#include "views/auth/login_screen.h"
#include "views/navigation/navigator.h"
#include "views/till/catalogue_pane.h"
#include "views/till/product_grid_view.h"
#include "views/till/till_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace veskora;

namespace {

// The shop's id is its number of products plus one.
QByteArray signInAnswer(const QByteArray& shop) {
    return R"({"success":true,"token":"tok","user":{"id":7,"name":"Asha","email":"asha@shop.in","role":"cashier",)"
           R"("business_id":)" +
           shop + "}}";
}

void script(test::FakeService& fake) {
    fake.on("GET", "/health", 200, "ok");
    fake.on("GET", "/api/settings", 200,
            R"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"","gstPercentage":5,)"
            R"("gstType":"excluded","siteColor":"blue","logoUrl":null})");
    fake.route("POST", "/api/auth/login", [](const test::RecordedRequest& r) {
        // The user name is "shop<id>".
        const QByteArray body = r.body;
        const qsizetype at = body.indexOf("shop");
        QByteArray id;
        for (qsizetype i = at + 4; at >= 0 && i < body.size() && std::isdigit(uchar(body[i])); ++i)
            id += body[i];
        test::ScriptedResponse answer;
        answer.body = signInAnswer(id.isEmpty() ? "1" : id);
        return answer;
    });
    bench::serveCatalogues(fake, [](const test::RecordedRequest& r) {
        return qMax(0, r.header("x-business-id").toInt() - 1);
    });
    QByteArray categories = "[";
    for (int c = 0; c < 40; ++c)
        categories += QByteArray(c ? "," : "") + R"({"id":)" + QByteArray::number(c) +
                      R"(,"name":"Category )" + QByteArray::number(c) + R"(","gst_percentage":5})";
    fake.on("GET", "/api/categories", 200, categories + "]");
    fake.on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
    fake.on("GET", "/api/customers", 200, "[]");
}

// Every gap of a 1 ms timer, with when it began.
class StallLog {
public:
    explicit StallLog(const QElapsedTimer& clock) : m_clock(clock) {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_gaps.push_back({m_last, now - m_last});
            m_last = now;
        });
    }
    void start() {
        m_last = m_clock.nsecsElapsed();
        m_timer.start();
    }
    void stop() {
        m_timer.stop();
        const qint64 now = m_clock.nsecsElapsed();
        m_gaps.push_back({m_last, now - m_last});
    }
    struct Gap {
        qint64 at;
        qint64 length;
    };
    // Gaps that began at or after `from` (ns on the clock).
    std::vector<Gap> since(qint64 from) const {
        std::vector<Gap> out;
        for (const Gap& g : m_gaps)
            if (g.at + g.length > from)
                out.push_back(g);
        return out;
    }

private:
    const QElapsedTimer& m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
    std::vector<Gap> m_gaps;
};

// When the sign-in answer is acted on (the navigator's first new child: the picture it fades
// from, or the main screen), the first paint of a widget of the till after it, and the first paint
// of the grid once it shows products.
class PaintWatch : public QObject {
public:
    PaintWatch(const QElapsedTimer& clock, QObject* navigator) : m_clock(clock), m_navigator(navigator) {}
    qint64 answered = -1;
    qint64 tillPainted = -1;
    qint64 gridPainted = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && watched == m_navigator && answered < 0)
            answered = m_clock.nsecsElapsed();
        if (event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(watched);
            for (QWidget* p = w; p && tillPainted < 0; p = p->parentWidget())
                if (qobject_cast<TillPage*>(p))
                    tillPainted = m_clock.nsecsElapsed();
            if (gridPainted < 0 && w && w->parentWidget())
                if (auto* grid = qobject_cast<ProductGridView*>(w->parentWidget());
                    grid && grid->viewport() == w && grid->model()->rowCount() > 0)
                    gridPainted = m_clock.nsecsElapsed();
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    QObject* m_navigator;
};

int measure(const QString& baseUrl, int products) {
    bench::useServiceOffscreen(baseUrl);
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    bench::TimedApplication qapp(argc, argv);
    bench::startAsTheProgramDoes();
    test::FakePlatform platform;
    GeneralPosApp app;
    app.resize(1440, 900);
    app.show();
    Navigator* navigator = app.navigator();
    if (!bench::runUntil(
            [&] {
                return qobject_cast<LoginScreen*>(navigator->currentPage()) && navigator->pageCount() == 1;
            },
            20000)) {
        std::printf("  !! the login screen did not come\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    qapp.clock = &clock;
    double buildMs = 0;
    const auto factory = navigator->mainScreenFactory;
    navigator->mainScreenFactory = [&](SidebarDestination start) {
        const qint64 begun = clock.nsecsElapsed();
        QWidget* screen = factory(start);
        buildMs = double(clock.nsecsElapsed() - begun) / 1e6;
        return screen;
    };
    PaintWatch paints(clock, navigator);
    const qint64& answered = paints.answered;
    qapp.installEventFilter(&paints);
    StallLog stalls(clock);
    stalls.start();

    auto* login = navigator->currentPage();
    auto* user = login->findChild<QLineEdit*>(QStringLiteral("usernameField"));
    auto* pass = login->findChild<QLineEdit*>(QStringLiteral("passwordField"));
    user->setText(QStringLiteral("shop%1").arg(products + 1));
    pass->setText(QStringLiteral("cashier123"));
    QTest::keyClick(pass, Qt::Key_Return);

    PosProvider* pos = app.context()->pos();
    // When the catalogue is taken in: the till says it is no longer loading, with its products.
    qint64 takenIn = -1;
    QObject::connect(pos, &PosProvider::changed, pos, [&] {
        if (takenIn < 0 && products > 0 && !pos->isLoading() && int(pos->products().size()) == products)
            takenIn = clock.nsecsElapsed();
    });
    const bool done = bench::runUntil([&] {
        return answered >= 0 && !pos->isLoading() && int(pos->products().size()) == products &&
               (products == 0 || paints.gridPainted >= 0);
    });
    // The page's fade and what the first frames set going.
    bench::idle(800);
    stalls.stop();
    qapp.clock = nullptr;
    qapp.removeEventFilter(&paints);

    std::printf("products: %d\n", products);
    if (!done)
        std::printf("  !! the till did not settle with its catalogue (%zu products)\n",
                    pos->products().size());
    std::printf("  main screen's construction: %.1f ms\n", buildMs);
    if (paints.tillPainted >= 0)
        std::printf("  sign-in answer to the till first painted: %.1f ms\n",
                    double(paints.tillPainted - answered) / 1e6);
    if (paints.gridPainted >= 0)
        std::printf("  sign-in answer to the catalogue's grid painted: %.1f ms\n",
                    double(paints.gridPainted - answered) / 1e6);
    double longest = 0;
    QStringList over;
    for (const StallLog::Gap& g : stalls.since(answered)) {
        const double ms = double(g.length) / 1e6;
        longest = std::max(longest, ms);
        if (ms > 16)
            over << QStringLiteral("%1 ms at +%2 (%3 ms of it the program's: %4)")
                        .arg(ms, 0, 'f', 1)
                        .arg(double(g.at - answered) / 1e6, 0, 'f', 0)
                        .arg(qapp.handledMs(g.at, g.length), 0, 'f', 1)
                        .arg(qapp.whatRan(g.at, g.length));
    }
    std::printf(
        "  longest UI stall from the sign-in answer until settled: %.1f ms (limit 16 ms: %.2f of it)\n",
        longest, longest / 16);
    // The catalogue's first drawing: the stall the grid's first paint fell in.
    for (const StallLog::Gap& g : stalls.since(answered))
        if (paints.gridPainted >= 0 && g.at <= paints.gridPainted && paints.gridPainted <= g.at + g.length)
            std::printf("  the stall of the catalogue's first drawing: %.1f ms\n", double(g.length) / 1e6);
    // The catalogue's intake: the stall in which the till took it in.
    for (const StallLog::Gap& g : stalls.since(answered))
        if (takenIn >= 0 && g.at <= takenIn && takenIn <= g.at + g.length)
            std::printf("  the stall of the catalogue's intake: %.1f ms\n", double(g.length) / 1e6);
    std::printf("  stalls over 16 ms: %s\n",
                over.isEmpty() ? "none" : qPrintable(over.join(QStringLiteral(", "))));
    return done ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return bench::runSizes(argc, argv, script, measure);
}
