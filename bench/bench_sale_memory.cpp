// The till's memory through a sale with a large shop: the peak resident memory while a save's
// catalogue reload is read (the old catalogue, the new one and the answer as it comes), and what
// stays after. The service runs as a child process of this benchmark, so every byte counted here
// is the client's own.
//
// For each shop size it prints the resident memory after sign-in's load, the peak during three
// saves with their reloads (the kernel's high-water mark, reset before each save), and the
// resident memory after them.
// Usage: bench_sale_memory [products ...]   (default 10000 100000 300000)

#include "bench_catalogue_answer.h"
#include "fake_platform.h"
#include "fake_service.h"

#include "config/db_config.h"
#include "providers/catalogue_index.h"
#include "providers/pos_provider.h"
#include "services/api_service.h"
#include "services/data_repository.h"
#include "utils/memory_use.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace veskora;

namespace {

// The child: serves a shop of n products until its parent ends it.
int serve(int n) {
    test::FakeService fake;
    fake.on("GET", "/api/products", 200, catalogueAnswer(n));
    fake.on("GET", "/api/categories", 200, "[]");
    fake.on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
    fake.on("GET", "/api/customers", 200, "[]");
    fake.on("POST", "/api/bills", 200, R"({"id":88,"bill_number":"ORD-9","total_amount":249})");
    if (!fake.start())
        return 1;
    std::printf("%u\n", unsigned(fake.port()));
    std::fflush(stdout);
    QEventLoop loop;
    loop.exec();
    return 0;
}

double statusMb(const char* field) {
    double kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t len = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, len) == 0)
                kb = std::atof(line + len);
        std::fclose(f);
    }
    return kb / 1024.0;
}

void resetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QCoro::Task<QString> saveOnce(PosProvider& pos) {
    try {
        co_await pos.checkout(true, QStringLiteral("cash"), 1);
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

struct Figures {
    double loaded = 0, peak = 0, after = 0;
};

Figures run(const QString& self, int n) {
    Figures fig;
    QProcess child;
    child.start(self, {QStringLiteral("--serve"), QString::number(n)});
    child.waitForStarted();
    child.waitForReadyRead(120000);
    const int port = child.readLine().trimmed().toInt();

    {
        test::FakePlatform platform;
        auto config = std::make_shared<DbConfig>();
        config->apiBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        config->businessId = 3;
        ApiService::timeLimits().standard = std::chrono::milliseconds(60000);
        DataRepository repository(config);
        StoreSettings settings;
        settings.gstType = QStringLiteral("included");
        PosProvider pos(repository, [&] { return settings; });

        QCoro::waitFor(pos.loadCatalog());
        if (pos.catalogue().size() != n)
            std::printf("  !! the load gave %lld products\n", qlonglong(pos.catalogue().size()));
        idle(300);
        fig.loaded = statusMb("VmRSS:");
        for (int r = 0; r < 3; ++r) {
            for (int i = 0; i < 3; ++i)
                pos.addToCart(pos.catalogue().at(i * 7 % n));
            idle(300);
            resetPeak();
            const QString failure = QCoro::waitFor(saveOnce(pos));
            if (!failure.isEmpty() || !pos.cartItems().empty())
                std::printf("  !! the save failed: %s\n", qPrintable(failure));
            fig.peak = std::max(fig.peak, statusMb("VmHWM:"));
        }
        idle(300);
        fig.after = statusMb("VmRSS:");
    }
    child.kill();
    child.waitForFinished(5000);
    return fig;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--serve") == 0) {
        QCoreApplication app(argc, argv);
        return serve(std::atoi(argv[2]));
    }
    QCoreApplication app(argc, argv);
    returnLargeBlocksWhenFreed(); // as the program does at start
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000, 300000};
    for (int n : sizes) {
        const Figures f = run(QCoreApplication::applicationFilePath(), n);
        std::printf("products: %d\n", n);
        std::printf("  resident memory: %.0f MiB loaded; peak during a sale %.0f MiB; %.0f MiB after three "
                    "sales\n",
                    f.loaded, f.peak, f.after);
        std::fflush(stdout);
    }
    return 0;
}
