// The reports page of a large shop: its answer of a period, with a sales row for every product,
// read and shown, first when the page opens and then for a second period that replaces the
// first one's figures, against a local service in a process of its own.
//
// For each shop size, in a fresh process, it prints the longest stall of the UI thread (the
// largest gap of a 1 ms timer) from the page being up until the answer is shown and drawn, for
// the first answer and for the one that replaces it.
// Usage: bench_reports_answer [products ...]   (default 10000 100000 300000)

#include "bench_service.h"

#include "app_context.h"
#include "providers/auth_provider.h"
#include "services/api_service.h"
#include "services/data_repository.h"
#include "utils/memory_use.h"
#include "views/navigation/navigator.h"
#include "views/reports/reports_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUrlQuery>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using namespace veskora;

namespace {

void script(test::FakeService& fake) {
    auto answers = std::make_shared<std::map<int, QByteArray>>();
    fake.route("GET", "/api/reports", [answers](const test::RecordedRequest& r) {
        const int products = r.queryItems().queryItemValue(QStringLiteral("business_id")).toInt();
        auto it = answers->find(products);
        if (it == answers->end())
            it = answers->emplace(products, bench::reportsAnswer(products)).first;
        test::ScriptedResponse answer;
        answer.body = it->second;
        return answer;
    });
}

int measure(const QString& baseUrl, int products) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VESKORA_API_BASE_URL", baseUrl.toUtf8());
    int argc = 1;
    char name[] = "bench_reports_answer";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    returnLargeBlocksWhenFreed(); // as the program does at start
    ApiService::timeLimits().standard = std::chrono::milliseconds(120000);

    AppContext context;
    context.repository().setBusinessId(products);
    ReportsScreen page(ReportsScreen::Services{context.repository(), *context.auth(), *context.settings()}, false);
    page.resize(1280, 900);
    page.show();

    // The first load starts after the first frame.
    bench::StallMeter stall;
    stall.start();
    bool done = bench::runUntil([&] { return page.hasLoaded() && !page.isLoading(); });
    bench::idle(300);
    const double firstMs = stall.stopMs();
    const qsizetype rows = page.reportData().allProducts.size();

    stall.start();
    page.choosePeriod(QStringLiteral("Last 30 Days"));
    done = done && bench::runUntil([&] { return !page.isLoading(); });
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

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000, 300000};
    bench::ServiceProcess service(script);
    if (!service.ok()) {
        std::printf("the local service did not start\n");
        return 1;
    }
    int status = 0;
    for (int n : sizes)
        status |= bench::inFreshProcess([&] { return measure(service.baseUrl(), n); });
    return status;
}
