// A cashier of a large shop going from Orders back to the till, against a local service in a
// process of its own: the screen signed in from a saved session, the till's catalogue read, then
// several rounds of Orders -> POS Terminal, each until the till is whole again (its parts built,
// its catalogue read again and its grid shown) and settled.
//
// For each shop size, in a fresh process, it prints the median and the worst of the rounds of:
//   - the longest UI stall (the largest gap of a 1 ms timer) from the click until settled;
//   - the time from the click until the till's first paint.
// With --pages, an admin of the same shop goes from the till to each back-office page in turn
// (several rounds each, back to the till between them): for each page the median and the worst of
// the longest UI stall from the click until the page is built and settled, and of the time from
// the click until the page's first paint.
// Usage: bench_page_switch [--pages] [products ...]   (default 0 10000 100000 300000)

#include "bench_catalogue_answer.h"
#include "bench_events.h"
#include "bench_service.h"
#include "fake_platform.h"

#include "general_pos_app.h"
#include "models/user_session.h"
#include "providers/pos_provider.h"
#include "services/secure_session_storage.h"
#include "views/navigation/navigator.h"
#include "views/shell/pos_screen.h"
#include "views/till/catalogue_pane.h"
#include "views/till/product_grid_view.h"
#include "views/till/till_page.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

using namespace veskora;

namespace {

void script(test::FakeService& fake) {
    fake.on("GET", "/health", 200, "ok");
    fake.on("GET", "/api/settings", 200,
            R"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"","gstPercentage":5,)"
            R"("gstType":"excluded","siteColor":"blue","logoUrl":null})");
    // The shop's id is its number of products plus one.
    bench::serveCatalogues(fake, [](const test::RecordedRequest& r) {
        return qMax(0, r.header("x-business-id").toInt() - 1);
    });
    fake.on("GET", "/api/categories", 200, "[]");
    fake.on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
    fake.on("GET", "/api/customers", 200, "[]");
    fake.on("GET", "/api/bills", 200, "[]");
    // The back-office pages' lists, empty: what they cost is their own build and first paint.
    for (const char* list :
         {"/api/expenses", "/api/suppliers", "/api/stock-adjustments", "/api/logs", "/api/purchases/orders",
          "/api/purchases/receipts", "/api/returns", "/api/superadmin/users"})
        fake.on("GET", list, 200, "[]");
    bench::serveReports(fake);
}

// The first paint of a widget of the till since it was last reset.
class TillPaintWatch : public QObject {
public:
    explicit TillPaintWatch(const QElapsedTimer& clock) : m_clock(clock) {}
    qint64 painted = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted < 0 && event->type() == QEvent::Paint)
            for (auto* p = qobject_cast<QWidget*>(watched); p; p = p->parentWidget())
                if (qobject_cast<TillPage*>(p)) {
                    painted = m_clock.nsecsElapsed();
                    break;
                }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

bool tillWhole(PosScreen* screen, PosProvider* pos) {
    auto* till = qobject_cast<TillPage*>(screen->currentPage());
    if (!till || !screen->isPageBuilt() || pos->isLoading())
        return false;
    ProductGridView* grid = till->cataloguePane()->grid();
    return pos->products().empty() || (grid && grid->isVisible());
}

// Signs `role` in from a saved session against the service, waits until the till is whole with
// its catalogue, then gives the program to `rounds`.
int signedIn(const QString& baseUrl, int products, const QString& role,
             const std::function<int(bench::TimedApplication&, GeneralPosApp&, PosProvider*,
                                     std::function<PosScreen*()>)>& rounds) {
    bench::useServiceOffscreen(baseUrl);
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    bench::TimedApplication qapp(argc, argv);
    bench::startAsTheProgramDoes();
    test::FakePlatform platform;
    const UserSession user{.id = 7,
                           .name = QStringLiteral("Asha"),
                           .email = QStringLiteral("a@x.in"),
                           .role = role,
                           .businessId = products + 1};
    QCoro::waitFor(SecureSessionStorage::saveSession(QStringLiteral("Corner Mart"), user.toMap(),
                                                     QStringLiteral("tok")));
    GeneralPosApp app;
    app.resize(1440, 900);
    app.show();
    PosProvider* pos = app.context()->pos();
    const std::function<PosScreen*()> screen = [&] {
        return qobject_cast<PosScreen*>(app.navigator()->currentPage());
    };
    if (!bench::runUntil([&] { return screen() && screen()->isBuilt() && tillWhole(screen(), pos); },
                         60000)) {
        std::printf("  !! the till did not come with its catalogue\n");
        return 1;
    }
    bench::idle(500);
    return rounds(qapp, app, pos, screen);
}

int measure(const QString& baseUrl, int products) {
    return signedIn(
        baseUrl, products, QStringLiteral("cashier"),
        [products](bench::TimedApplication& qapp, GeneralPosApp&, PosProvider* pos, std::function<PosScreen*()> screen) {
            QElapsedTimer clock;
            clock.start();
            TillPaintWatch paints(clock);
            qapp.installEventFilter(&paints);
            std::vector<double> stalls;
            std::vector<double> firstPaints;
            bool allWhole = true;
            for (int round = 0; round < 7; ++round) {
                screen()->_navigateToDestination(SidebarDestination::orders);
                bench::idle(400);
                paints.painted = -1;
                bench::StallMeter meter;
                meter.start();
                const qint64 clicked = clock.nsecsElapsed();
                screen()->_navigateToDestination(SidebarDestination::pos);
                allWhole &= bench::runUntil([&] { return tillWhole(screen(), pos); }, 60000);
                bench::idle(300);
                stalls.push_back(meter.stopMs());
                firstPaints.push_back(paints.painted >= 0 ? double(paints.painted - clicked) / 1e6 : -1);
            }
            qapp.removeEventFilter(&paints);
            std::sort(stalls.begin(), stalls.end());
            std::sort(firstPaints.begin(), firstPaints.end());
            std::printf("products: %d\n", products);
            if (!allWhole)
                std::printf("  !! the till did not come back whole in every round\n");
            std::printf("  Orders -> POS Terminal, longest UI stall until settled: median %.1f ms, max %.1f "
                        "ms (limit 16 ms: "
                        "%.2f of it)\n",
                        stalls[stalls.size() / 2], stalls.back(), stalls[stalls.size() / 2] / 16);
            std::printf(
                "  Orders -> POS Terminal, click to the till's first paint: median %.1f ms, max %.1f ms\n",
                firstPaints[firstPaints.size() / 2], firstPaints.back());
            return allWhole ? 0 : 1;
        });
}

// The first paint of a widget of the screen's current page since it was last reset.
class PagePaintWatch : public QObject {
public:
    PagePaintWatch(const QElapsedTimer& clock, std::function<QWidget*()> page)
        : m_clock(clock), m_page(std::move(page)) {}
    qint64 painted = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted < 0 && event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* page = m_page();
            auto* widget = static_cast<QWidget*>(watched);
            if (page && (widget == page || page->isAncestorOf(widget)))
                painted = m_clock.nsecsElapsed();
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    std::function<QWidget*()> m_page;
};

int measurePages(const QString& baseUrl, int products) {
    return signedIn(
        baseUrl, products, QStringLiteral("admin"),
        [products](bench::TimedApplication& qapp, GeneralPosApp&, PosProvider* pos, std::function<PosScreen*()> screen) {
            QElapsedTimer clock;
            clock.start();
            PagePaintWatch paints(clock,
                                  [&]() -> QWidget* { return screen() ? screen()->currentPage() : nullptr; });
            qapp.installEventFilter(&paints);
            std::printf("products: %d\n", products);
            using D = SidebarDestination;
            const std::vector<std::pair<D, const char*>> pages{
                {D::dashboard, "Dashboard"},      {D::orders, "Orders"},
                {D::customers, "Customers"},      {D::inventory, "Products"},
                {D::categories, "Categories"},    {D::stockAdjustments, "Stock adjustments"},
                {D::suppliers, "Suppliers"},      {D::expenses, "Expenses"},
                {D::pendingDues, "Pending dues"}, {D::cashDrawer, "Cash drawer"},
                {D::userManagement, "Users"},     {D::storeSettings, "Store settings"},
                {D::activityLogs, "Activity log"}};
            qapp.clock = &clock;
            int status = 0;
            for (const auto& [destination, title] : pages) {
                // What ran in the worst round's longest stall.
                double worst = -1;
                QString worstRan;
                std::vector<double> stalls;
                std::vector<double> firstPaints;
                std::vector<double> builds;
                for (int round = 0; round < 5; ++round) {
                    screen()->_navigateToDestination(D::pos);
                    bench::runUntil([&] { return tillWhole(screen(), pos); }, 60000);
                    bench::idle(400);
                    paints.painted = -1;
                    qapp.handled.clear();
                    bench::StallMeter meter;
                    const qint64 metered = clock.nsecsElapsed();
                    meter.start();
                    const qint64 clicked = clock.nsecsElapsed();
                    screen()->_navigateToDestination(destination);
                    builds.push_back(double(clock.nsecsElapsed() - clicked) / 1e6);
                    if (!bench::runUntil([&] { return screen()->isPageBuilt() && !pos->isLoading(); }, 60000))
                        status = 1;
                    bench::idle(400);
                    stalls.push_back(meter.stopMs());
                    if (stalls.back() > worst) {
                        worst = stalls.back();
                        worstRan = qapp.whatRan(metered + meter.longestFromNs(), qint64(worst * 1e6));
                    }
                    firstPaints.push_back(paints.painted >= 0 ? double(paints.painted - clicked) / 1e6 : -1);
                }
                std::sort(stalls.begin(), stalls.end());
                std::sort(firstPaints.begin(), firstPaints.end());
                std::sort(builds.begin(), builds.end());
                std::printf("  till -> %-18s longest UI stall: median %5.1f ms, max %5.1f ms; first paint: median "
                            "%5.1f ms, max %5.1f ms (built in %4.1f ms)\n",
                            title, stalls[stalls.size() / 2], stalls.back(), firstPaints[firstPaints.size() / 2],
                            firstPaints.back(), builds[builds.size() / 2]);
                std::printf("      the worst stall's events over 1 ms: %s\n", qPrintable(worstRan));
            }
            qapp.clock = nullptr;
            qapp.removeEventFilter(&paints);
            return status;
        });
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--pages") {
        argv[1] = argv[0];
        return bench::runSizes(argc - 1, argv + 1, script, measurePages);
    }
    return bench::runSizes(argc, argv, script, measure);
}
