// A cashier of a large shop going from Orders back to the till, against a local service in a
// process of its own: the screen signed in from a saved session, the till's catalogue read, then
// several rounds of Orders -> POS Terminal, each until the till is whole again (its parts built,
// its catalogue read again and its grid shown) and settled.
//
// For each shop size, in a fresh process, it prints the median and the worst of the rounds of:
//   - the longest UI stall (the largest gap of a 1 ms timer) from the click until settled;
//   - the time from the click until the till's first paint.
// Usage: bench_page_switch [products ...]   (default 0 10000 100000 300000)

#include "bench_catalogue_answer.h"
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
#include <map>
#include <memory>
#include <vector>

using namespace veskora;

namespace {

void script(test::FakeService& fake) {
    fake.on("GET", "/health", 200, "ok");
    fake.on("GET", "/api/settings", 200,
            R"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"","gstPercentage":5,)"
            R"("gstType":"excluded","siteColor":"blue","logoUrl":null})");
    // The shop's id is its number of products plus one.
    auto answers = std::make_shared<std::map<int, QByteArray>>();
    fake.route("GET", "/api/products", [answers](const test::RecordedRequest& r) {
        const int products = qMax(0, r.header("x-business-id").toInt() - 1);
        auto it = answers->find(products);
        if (it == answers->end())
            it = answers->emplace(products, catalogueAnswer(products)).first;
        test::ScriptedResponse answer;
        answer.body = it->second;
        return answer;
    });
    fake.on("GET", "/api/categories", 200, "[]");
    fake.on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
    fake.on("GET", "/api/customers", 200, "[]");
    fake.on("GET", "/api/bills", 200, "[]");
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

int measure(const QString& baseUrl, int products) {
    bench::useServiceOffscreen(baseUrl);
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication qapp(argc, argv);
    bench::startAsTheProgramDoes();
    test::FakePlatform platform;
    const UserSession user{.id = 7, .name = QStringLiteral("Asha"), .email = QStringLiteral("a@x.in"),
                           .role = QStringLiteral("cashier"), .businessId = products + 1};
    QCoro::waitFor(SecureSessionStorage::saveSession(QStringLiteral("Corner Mart"), user.toMap(), QStringLiteral("tok")));
    GeneralPosApp app;
    app.resize(1440, 900);
    app.show();
    PosProvider* pos = app.context()->pos();
    const auto screen = [&] { return qobject_cast<PosScreen*>(app.navigator()->currentPage()); };
    if (!bench::runUntil([&] { return screen() && screen()->isBuilt() && tillWhole(screen(), pos); }, 60000)) {
        std::printf("  !! the till did not come with its catalogue\n");
        return 1;
    }
    bench::idle(500);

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
    std::printf("  Orders -> POS Terminal, longest UI stall until settled: median %.1f ms, max %.1f ms (limit 16 ms: "
                "%.2f of it)\n",
                stalls[stalls.size() / 2], stalls.back(), stalls[stalls.size() / 2] / 16);
    std::printf("  Orders -> POS Terminal, click to the till's first paint: median %.1f ms, max %.1f ms\n",
                firstPaints[firstPaints.size() / 2], firstPaints.back());
    return allWhole ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return bench::runSizes(argc, argv, script, measure);
}
