// The shop dashboard opened by an admin of a large shop: the page is built and shown, and then its
// loads run (the dashboard answer, the ten latest bills, the reports answers of the last 7 and the
// last 30 days, each with a sales row for every product, and the pending dues) against a local
// service in a process of its own.
//
// For each shop size, in a fresh process, it prints:
//   - the time to build and show the page (the same at every size);
//   - the longest stall of the UI thread (the largest gap of a 1 ms timer) from the page being up
//     until its loads have ended and it has been drawn again;
//   - resident memory before the page opens, its peak during the loads and after them.
// Usage: bench_dashboard_open [products ...]   (default 0 10000 100000 300000;
// 0, a shop without product rows, shows the page's own part)

#include "bench_service.h"

#include "providers/auth_provider.h"
#include "providers/dashboard_provider.h"
#include "providers/pos_provider.h"
#include "views/dashboard/dashboard_screen.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace veskora;

namespace {

const QByteArray kDashboard =
    R"({"summary":{"totalRevenue":152000,"totalProducts":100000,"todayRevenue":1234.5,"todayOrders":14,)"
    R"("todayExpenses":300,"todayUpi":99.5,"todayCard":450,"todayCash":684.5,"pendingDuesTotal":1999.5,)"
    R"("pendingDuesCount":1,"cashDrawerBalance":-120.6,"todayCashIn":1200,"todayCashOut":300,"draftPoCount":1,)"
    R"("draftPoTotal":4500,"todayReturnsCount":2,"todayReturnsTotal":250.4},)"
    R"("topProducts":[{"name":"Masala Tea","category":"Drinks","sold":120,"revenue":300}],)"
    R"("lowStockProducts":[{"name":"Paneer","category":"Dairy","stock":0,"price":99.99}],)"
    R"("pendingPurchaseOrders":[{"id":5,"po_number":"PO-0005","supplier_name":"Fresh Farms","total_amount":"4500"}],)"
    R"("pendingBills":[{"id":9,"bill_number":"INV-0009","customer_name":"Asha","total_amount":1999.5}]})";

const QByteArray kBills =
    R"([{"id":1,"bill_number":"INV-0101","customer_name":"Ravi","created_at":"2026-03-10 08:37:00","payment_method":"upi","total_amount":1234.8},)"
    R"({"id":2,"bill_number":"INV-0100","created_at":"2026-03-10 08:00:00","total_amount":99.99}])";

void script(test::FakeService& fake) {
    fake.on("GET", "/api/dashboard", 200, kDashboard);
    fake.on("GET", "/api/bills", 200, kBills);
    fake.on("GET", "/api/dues", 200, R"({"count":1,"total":1999.5})");
    bench::serveReports(fake);
}

int measure(const QString& baseUrl, int products) {
    bench::Program program(baseUrl, products);
    AppContext& context = program.context();
    DashboardProvider* dashboard = context.dashboard();
    PosProvider* pos = context.pos();
    bench::idle(300);
    const double cold = bench::residentMbNow();
    bench::UpWindow up(1280, 900, QStringLiteral("Dashboard Overview"));
    bench::idle(200);
    const double before = bench::residentMbNow();

    QElapsedTimer build;
    build.start();
    auto* page = new DashboardScreen(DashboardScreen::Services{*dashboard, *context.auth(), *pos}, [] {}, [] {},
                                     [](QWidget* parent) { return new QWidget(parent); }, &up.window);
    up.column->addWidget(page);
    page->show();
    const double buildMs = double(build.nsecsElapsed()) / 1e6;

    // The loads start after the first frame; they have ended when the series are in, and the
    // page is done when it has built its sections from them.
    bench::StallMeter stall;
    stall.start();
    const quint64 generation = dashboard->dataGeneration();
    const bool done = bench::runUntil([&] {
        return dashboard->dataGeneration() >= generation + 2 && !dashboard->isLoading() &&
               !page->isBuildingSections();
    });
    bench::idle(300);
    const double stallMs = stall.stopMs();
    const double after = bench::residentMbNow();

    const size_t trend = dashboard->data().trendMonthly.size();
    std::printf("products: %d\n", products);
    if (!done || trend == 0)
        std::printf("  !! the loads did not end with the series (%zu trend points)\n", trend);
    std::printf("  page built and shown: %.1f ms\n", buildMs);
    std::printf("  longest UI stall from the page up to its loads drawn: %.1f ms (limit 16 ms: %.2f of it)\n",
                stallMs, stallMs / 16);
    std::printf("  resident memory before the page: %.0f MB with its window up (%.0f MB before the window)\n",
                before, cold);
    std::printf("  resident memory: %.0f MB before, peak %.0f MB, %.0f MB after: +%.1f MB (limit +20 MB: %.2f of "
                "it)\n",
                before, stall.peakMb(), after, after - before, (after - before) / 20);
    return done ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) { return bench::runSizes(argc, argv, script, measure); }
