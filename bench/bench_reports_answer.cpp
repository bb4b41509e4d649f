// The reports page of a large shop: its answer of a period, with a sales row for every product,
// read and shown, first when the page opens and then for a second period that replaces the
// first one's figures, against a local service in a process of its own.
//
// For each shop size, in a fresh process, it prints the longest stall of the UI thread (the
// largest gap of a 1 ms timer) from the page being up until the answer is shown (its cards built)
// and drawn, for the first answer and for the one that replaces it.
// Usage: bench_reports_answer [products ...]   (default 0 10000 100000 300000;
// 0, a shop without product rows, shows the page's own part)

#include "bench_service.h"

#include "providers/auth_provider.h"
#include "views/reports/reports_screen.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace veskora;

namespace {

int measure(const QString& baseUrl, int products) {
    bench::Program program(baseUrl, products);
    AppContext& context = program.context();
    ReportsScreen page(ReportsScreen::Services{context.repository(), *context.auth(), *context.settings()}, false);
    page.resize(1280, 900);
    page.show();

    // The first load starts after the first frame.
    bench::StallMeter stall;
    stall.start();
    bool done = bench::runUntil([&] { return page.hasLoaded() && !page.isLoading() && !page.isBuildingBody(); });
    bench::idle(300);
    const double firstMs = stall.stopMs();
    const qsizetype rows = page.reportData().allProducts.size();

    stall.start();
    page.choosePeriod(QStringLiteral("Last 30 Days"));
    done = done && bench::runUntil([&] { return !page.isLoading() && !page.isBuildingBody(); });
    bench::idle(300);
    const double secondMs = stall.stopMs();

    std::printf("products: %d\n", products);
    if (!done || rows != products)
        std::printf("  !! the page shows %lld product rows\n", qlonglong(rows));
    std::printf("  longest UI stall, the first answer read and shown: %.1f ms (limit 16 ms: %.2f of it)\n", firstMs,
                firstMs / 16);
    std::printf("  longest UI stall, another period's answer replacing it: %.1f ms (limit 16 ms: %.2f of it)\n",
                secondMs, secondMs / 16);
    return done ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) { return bench::runSizes(argc, argv, bench::serveReports, measure); }
