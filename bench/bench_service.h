#pragma once

// What the benchmarks of the back-office pages share: a local service in a process of its own (so
// neither its work nor its memory counts against the program's), each shop size measured in a
// fresh process of its own, the longest stall of the UI thread, resident memory, and the answers
// of a shop with many products.

#include "bench_catalogue_answer.h"
#include "fake_service.h"

#include "app_context.h"
#include "services/api_service.h"
#include "services/data_repository.h"
#include "utils/memory_use.h"
#include "views/navigation/navigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// A reports answer as the service gives it for a shop of `products` products: the period's
// figures and short lists, and one sales row for every product of the shop.
inline QByteArray reportsAnswer(int products) {
    std::string text =
        R"({"summary":{"total_revenue":152000.5,"total_expenses":9000,"net_profit":140000,"total_orders":410,)"
        R"("today_revenue":1234.5,"today_expenses":300,"today_orders":14,"total_returns":1500,"returns_count":3,)"
        R"("net_revenue":150500.5,"total_gst_collected":5400,"total_discounts":800,"pending_dues_total":2450,)"
        R"("pending_dues_count":1,"total_purchases":30000,"purchase_orders_count":4,"draft_po_count":2,)"
        R"("cash_drawer_balance":18250,"period_cash_in":5000,"period_cash_out":1200,)"
        R"("today_product_share":{"package":3000,"cooked":1200}},)"
        R"("staff_performance":[{"staff_name":"Asha","orders_count":90,"total_sales":15000}],"sales_trend":[)";
    for (int d = 0; d < 30; ++d)
        text += std::string(d ? "," : "") + R"({"day":"2026-02-)" + std::to_string(10 + d % 18) +
                R"(","revenue":)" + std::to_string(4000 + d * 10) + R"(,"expenses":300,"netprofit":)" +
                std::to_string(3700 + d * 10) + "}";
    text += R"(],"category_sales":[)";
    for (int c = 0; c < 40; ++c)
        text += std::string(c ? "," : "") + R"({"category":"Category )" + std::to_string(c) +
                R"(","total_sales":)" + std::to_string(1000 + c) + R"(,"items_sold":)" + std::to_string(c) + "}";
    text += R"(],"category_sales_weekly":[{"category":"Category 1","total_sales":900,"items_sold":12}],)"
            R"("category_sales_today":[{"category":"Category 1","total_sales":90,"items_sold":2}],)"
            R"("type_revenue_all":[{"product_type":"package","total":120000},{"product_type":"cooked","total":32000}],)"
            R"("type_revenue_weekly":[{"product_type":"package","total":30000}],)"
            R"("top_products":[{"name":"Product number 1","category":"Category 1","revenue":12000,"sold":600}],)"
            R"("payment_methods":[{"payment_method":"cash","total":30000,"count":80},{"payment_method":"upi","total":12000,"count":30}],)"
            R"("recent_bills":[{"bill_number":"INV-1001","customer_name":"Ravi Kumar","payment_method":"UPI","total_amount":1250,"created_at":"2026-03-10T09:00:00Z"}],)"
            R"("all_products_sales":[)";
    for (int i = 0; i < products; ++i)
        text += std::string(i ? "," : "") + R"({"name":"Product number )" + std::to_string(i) +
                R"(","category":"Category )" + std::to_string(i % 40) + R"(","stock":)" + std::to_string(i % 500) +
                R"(,"sold":)" + std::to_string(i % 7) + R"(,"revenue":)" + std::to_string((i % 7) * 25) + ".5}";
    text += "]}";
    return QByteArray::fromStdString(text);
}

// Before the application is made: offscreen, against the service at `baseUrl`.
inline void useServiceOffscreen(const QString& baseUrl) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VESKORA_API_BASE_URL", baseUrl.toUtf8());
}

// Once the application is made: the allocator set as at start, and long time limits (a large
// answer of a loaded machine is not a failure here).
inline void startAsTheProgramDoes() {
    veskora::returnLargeBlocksWhenFreed();
    veskora::ApiService::timeLimits().standard = std::chrono::milliseconds(120000);
}

// The program as far as a back-office page needs it, signed in to nobody: the offscreen
// application, the allocator set as at start, the shared state, and the shop whose id is its
// number of products on the service at `baseUrl`. Long time limits: a large answer of a loaded
// machine is not a failure here.
class Program {
public:
    Program(const QString& baseUrl, int products) : m_app((useServiceOffscreen(baseUrl), m_argc), m_argv) {
        startAsTheProgramDoes();
        m_context = std::make_unique<veskora::AppContext>();
        m_context->repository().setBusinessId(products);
    }
    veskora::AppContext& context() { return *m_context; }

private:
    int m_argc = 1;
    char m_name[6] = "bench";
    char* m_argv[2] = {m_name, nullptr};
    QApplication m_app;
    std::unique_ptr<veskora::AppContext> m_context;
};

// Answers GET `path` with `answerFor(n)` for the shop size n that `sizeOf` reads from the request,
// each size's answer made once.
inline void serveEachSize(veskora::test::FakeService& fake, const char* path,
                          std::function<int(const veskora::test::RecordedRequest&)> sizeOf,
                          QByteArray (*answerFor)(int)) {
    auto answers = std::make_shared<std::map<int, QByteArray>>();
    fake.route("GET", path, [answers, sizeOf, answerFor](const veskora::test::RecordedRequest& r) {
        const int size = sizeOf(r);
        auto it = answers->find(size);
        if (it == answers->end())
            it = answers->emplace(size, answerFor(size)).first;
        veskora::test::ScriptedResponse answer;
        answer.body = it->second;
        return answer;
    });
}

// Answers GET /api/reports for the shop whose id is its number of products.
inline void serveReports(veskora::test::FakeService& fake) {
    serveEachSize(
        fake, "/api/reports",
        [](const veskora::test::RecordedRequest& r) {
            return r.queryItems().queryItemValue(QStringLiteral("business_id")).toInt();
        },
        reportsAnswer);
}

// A local service, forked before the program under measure starts any thread, answering from
// `script` until it is destroyed.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::function<void(veskora::test::FakeService&)>& script) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            int argc = 1;
            char name[] = "service";
            char* argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            veskora::test::FakeService fake;
            script(fake);
            fake.start();
            const quint16 port = fake.port();
            if (write(fds[1], &port, sizeof port) != sizeof port)
                _exit(1);
            close(fds[1]);
            app.exec();
            _exit(0);
        }
        close(fds[1]);
        if (read(fds[0], &m_port, sizeof m_port) != sizeof m_port)
            m_port = 0;
        close(fds[0]);
    }
    ~ServiceProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    bool ok() const { return m_port != 0; }

private:
    pid_t m_pid = -1;
    quint16 m_port = 0;
};

// Runs `measure` in a fresh process and waits for it, so each shop size starts from a program
// that has read nothing yet. Gives its exit status.
inline int inFreshProcess(const std::function<int()>& measure) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        const int status = measure();
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The whole benchmark: the service started with `script`, then `measure(base address, products)`
// in a fresh process for each shop size given (by default 0, 10,000, 100,000 and 300,000; the
// shop without product rows shows the page's own part of each figure).
inline int runSizes(int argc, char** argv, const std::function<void(veskora::test::FakeService&)>& script,
                    const std::function<int(const QString&, int)>& measure) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {0, 10000, 100000, 300000};
    ServiceProcess service(script);
    if (!service.ok()) {
        std::printf("the local service did not start\n");
        return 1;
    }
    int status = 0;
    for (int n : sizes)
        status |= inFreshProcess([&] { return measure(service.baseUrl(), n); });
    return status;
}

inline double residentMbNow() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs the event loop for `ms` (work handed to other threads has time to end).
inline void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds (looked at every 5 ms) or `limitMs` has passed; false
// when the time ran out.
inline bool runUntil(const std::function<bool()>& done, int limitMs = 120000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        idle(5);
    }
    return true;
}

// Serves the products list with a catalogue of as many products as `productsOf` reads from the
// request, each size's answer made once.
inline void serveCatalogues(veskora::test::FakeService& fake,
                            std::function<int(const veskora::test::RecordedRequest&)> productsOf) {
    serveEachSize(fake, "/api/products", std::move(productsOf), catalogueAnswer);
}

// A window already up when a page opens in it, as in the program: what any window costs the
// process once (its backing store, the fonts read, the style's first painting) is paid before the
// page. The page goes in `column`.
class UpWindow {
public:
    UpWindow(int width, int height, const QString& title) : column(new QVBoxLayout(&window)) {
        column->setContentsMargins(0, 0, 0, 0);
        QLabel caption(title, &window);
        QLineEdit field(&window);
        QPushButton button(QStringLiteral("Refresh"), &window);
        column->addWidget(&caption);
        column->addWidget(&field);
        column->addWidget(&button);
        window.resize(width, height);
        window.show();
        window.repaint();
        idle(100);
    }
    QWidget window;
    QVBoxLayout* column;
};

// The largest gap between the ticks of a 1 ms timer while it runs, and the largest resident
// memory seen at its ticks.
class StallMeter {
public:
    StallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (now - m_last > m_longest) {
                m_longest = now - m_last;
                m_longestFrom = m_last;
            }
            m_last = now;
            if (++m_ticks % 4 == 0)
                m_peakMb = std::max(m_peakMb, residentMbNow());
        });
    }
    void start() {
        m_longest = 0;
        m_longestFrom = 0;
        m_peakMb = residentMbNow();
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stopMs() {
        m_timer.stop();
        if (m_clock.nsecsElapsed() - m_last > m_longest) {
            m_longest = m_clock.nsecsElapsed() - m_last;
            m_longestFrom = m_last;
        }
        m_peakMb = std::max(m_peakMb, residentMbNow());
        return double(m_longest) / 1e6;
    }
    double peakMb() const { return m_peakMb; }
    // Where the longest stall began, in nanoseconds from start().
    qint64 longestFromNs() const { return m_longestFrom; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_longestFrom = 0;
    qint64 m_ticks = 0;
    double m_peakMb = 0;
};

} // namespace bench
