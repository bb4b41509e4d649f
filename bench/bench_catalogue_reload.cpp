// The till's catalogue with a large shop, as a cashier meets it: sign-in's catalogue load and the
// reload after a save, through the real service client and the till's provider, against a local
// service answering from its own thread (so serving the answer costs the UI thread nothing).
//
// For each shop size it prints:
//   - the longest stall of the UI thread (the largest gap of a 1 ms timer) during the load and
//     during a save with its reload;
//   - the client's part of a save: the save's wall time less the service's part, measured as
//     bare requests of the same answers;
//   - the catalogue's bytes per product (heap in use, small and mapped blocks, before and after);
//   - the whole read (parse, records, search keys, indexes) against a bare simdjson parse and
//     walk of the same answer, in the same run;
//   - resident memory after the load, after the first save and over 20 reloads.
// Usage: bench_catalogue_reload [products ...]   (default 10000 100000 300000)

#include "bench_service.h"
#include "bench_catalogue_answer.h"
#include "bench_timing.h"
#include "fake_platform.h"

#include "config/db_config.h"
#include "models/json_readers.h"
#include "models/product.h"
#include "providers/catalogue_index.h"
#include "providers/pos_provider.h"
#include "services/api_answer.h"
#include "services/api_service.h"
#include "services/data_repository.h"
#include "utils/memory_use.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace veskora;

namespace {

const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":249})";

// The local service on a thread of its own.
class ServiceThread {
public:
    explicit ServiceThread(QByteArray products) {
        std::promise<quint16> ready;
        auto portFuture = ready.get_future();
        m_thread.reset(QThread::create([products, &ready] {
            test::FakeService fake;
            fake.on("GET", "/api/products", 200, products);
            fake.on("GET", "/api/categories", 200, "[]");
            fake.on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
            fake.on("GET", "/api/customers", 200, "[]");
            fake.on("POST", "/api/bills", 200, kSavedBill);
            fake.start();
            ready.set_value(fake.port());
            QEventLoop loop;
            loop.exec();
        }));
        m_thread->start();
        m_port = portFuture.get();
    }
    ~ServiceThread() {
        m_thread->quit();
        m_thread->wait();
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    std::unique_ptr<QThread> m_thread;
    quint16 m_port = 0;
};

size_t heapInUse() {
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Resident memory once the till is idle: work it may have handed to other threads (freeing a
// replaced catalogue) has had 300 ms to finish.
double residentMb() {
    bench::idle(300);
    return bench::residentMbNow();
}

// A bare request of the service, the time from sending to the whole answer read.
double bareRequestMs(QNetworkAccessManager& manager, const QString& url, bool post) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QElapsedTimer t;
    t.start();
    QNetworkReply* reply = post ? manager.post(request, QByteArray("{}")) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    reply->deleteLater();
    return body.isEmpty() ? -1 : ms;
}

// What the till makes of the answer: parse, then each product read into the catalogue's
// columns, search keys and indexes.
CatalogueIndex wholeRead(const QByteArray& answer) {
    HttpAnswer http;
    http.status = 200;
    http.body = answer;
    CatalogueIndex::Builder builder;
    builder.addList(ApiAnswer(std::move(http)));
    return builder.finish();
}

// The floor: simdjson parses and every field of every product is looked at once.
double bareWalk(simdjson::dom::parser& parser, const QByteArray& answer) {
    double sum = 0;
    simdjson::dom::element root = parser.parse(answer.constData(), size_t(answer.size()), true);
    for (simdjson::dom::object product : root.get_array()) {
        for (auto field : product) {
            switch (field.value.type()) {
            case simdjson::dom::element_type::STRING: sum += double(field.value.get_string().value_unsafe().size()); break;
            case simdjson::dom::element_type::INT64: sum += double(field.value.get_int64().value_unsafe()); break;
            case simdjson::dom::element_type::DOUBLE: sum += field.value.get_double().value_unsafe(); break;
            default: sum += 1; break;
            }
        }
    }
    return sum;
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
    int products = 0;
    double loadStallMs = 0, saveStallMs = 0, saveMs = 0, serviceMs = 0, clientMs = 0;
    double bytesPerProduct = 0, wholeMs = 0, bareMs = 0, parseMs = 0;
    double rssLoaded = 0, rssFirstSale = 0, rssMin = 0, rssMax = 0, rssLast = 0;
};

Figures run(int n) {
    Figures fig;
    fig.products = n;
    const QByteArray answer = catalogueAnswer(n);
    ServiceThread service(answer);

    test::FakePlatform platform;
    auto config = std::make_shared<DbConfig>();
    config->apiBaseUrl = service.baseUrl();
    config->businessId = 3;
    ApiService::timeLimits().standard = std::chrono::milliseconds(60000);
    DataRepository repository(config);
    StoreSettings settings;
    settings.gstType = QStringLiteral("included");
    PosProvider pos(repository, [&] { return settings; });
    bench::StallMeter stall;

    // Sign-in's load.
    stall.start();
    QCoro::waitFor(pos.loadCatalog());
    fig.loadStallMs = stall.stopMs();
    if (pos.catalogue().size() != n)
        std::printf("  !! the load gave %lld products\n", qlonglong(pos.catalogue().size()));
    fig.rssLoaded = residentMb();

    // A save with its reload: the service's part is its answers read bare.
    QNetworkAccessManager manager;
    const QString base = service.baseUrl();
    std::vector<double> saves, stalls;
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 3; ++i)
            pos.addToCart(pos.catalogue().at(i * 7 % n));
        QElapsedTimer t;
        stall.start();
        t.start();
        const QString failure = QCoro::waitFor(saveOnce(pos));
        saves.push_back(double(t.nsecsElapsed()) / 1e6);
        stalls.push_back(stall.stopMs());
        if (!failure.isEmpty() || !pos.cartItems().empty())
            std::printf("  !! the save failed: %s\n", qPrintable(failure));
        if (r == 0)
            fig.rssFirstSale = residentMb();
    }
    std::sort(saves.begin(), saves.end());
    fig.saveMs = saves[1];
    fig.saveStallMs = *std::max_element(stalls.begin(), stalls.end());
    std::vector<double> service3;
    for (int r = 0; r < 3; ++r)
        service3.push_back(bareRequestMs(manager, base + "/api/bills", true) +
                           bareRequestMs(manager, base + "/api/products?business_id=3", false) +
                           bareRequestMs(manager, base + "/api/dues?business_id=3", false));
    std::sort(service3.begin(), service3.end());
    fig.serviceMs = service3[1];
    fig.clientMs = fig.saveMs - fig.serviceMs;

    // Twenty reloads.
    fig.rssMin = 1e12;
    for (int r = 0; r < 20; ++r) {
        QCoro::waitFor(pos.loadCatalog());
        const double rss = residentMb();
        fig.rssMin = std::min(fig.rssMin, rss);
        fig.rssMax = std::max(fig.rssMax, rss);
        fig.rssLast = rss;
    }

    // The catalogue's own memory: a read first, so the parser kept between documents is not counted.
    { CatalogueIndex warm = wholeRead(answer); }
    {
        const size_t before = heapInUse();
        CatalogueIndex catalogue = wholeRead(answer);
        fig.bytesPerProduct = double(heapInUse() - before) / n;
    }

    // The whole read against the floor, in this run.
    size_t kept = 0;
    fig.wholeMs = medianMs(5, [&] { kept += size_t(wholeRead(answer).size()); });
    const std::string_view text(answer.constData(), size_t(answer.size()));
    fig.parseMs = medianMs(5, [&] {
        kept += JsonDocument::readArray(text, [&](const std::vector<JsonValue>& slice, size_t) {
            kept += slice.size();
        }) == JsonDocument::ArrayRead::Read;
    });
    simdjson::dom::parser parser;
    double sink = 0;
    fig.bareMs = medianMs(5, [&] { sink += bareWalk(parser, answer); });
    if (kept == 0 || sink == 0)
        std::printf("  !! nothing read\n");
    return fig;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    returnLargeBlocksWhenFreed(); // as the program does at start
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000, 300000};

    std::vector<Figures> all;
    for (int n : sizes) {
        const Figures f = run(n);
        all.push_back(f);
        std::printf("products: %d\n", n);
        std::printf("  longest UI stall, sign-in load: %.1f ms (limit 16 ms: %.2f of it)\n", f.loadStallMs,
                    f.loadStallMs / 16);
        std::printf("  longest UI stall, save with reload: %.1f ms (limit 16 ms: %.2f of it)\n", f.saveStallMs,
                    f.saveStallMs / 16);
        std::printf("  save: %.1f ms, of which the service's answers %.1f ms; client's part %.1f ms (limit 100 ms: "
                    "%.2f of it)\n",
                    f.saveMs, f.serviceMs, f.clientMs, f.clientMs / 100);
        std::printf("  catalogue memory: %.0f bytes a product (limit 250: %.2f of it)\n", f.bytesPerProduct,
                    f.bytesPerProduct / 250);
        std::printf("  whole read %.1f ms (%.2f us a product), bare simdjson parse and walk %.1f ms: %.2fx "
                    "(limit 2x: %.2f of it)\n",
                    f.wholeMs, f.wholeMs * 1000 / n, f.bareMs, f.wholeMs / f.bareMs, f.wholeMs / f.bareMs / 2);
        std::printf("    of which the parse alone (the till's parser, a slice at a time) %.1f ms\n",
                    f.parseMs);
        std::printf("  resident memory: %.0f MB loaded, %.0f MB after the first sale, %.0f-%.0f MB over 20 "
                    "reloads, %.0f MB after them\n",
                    f.rssLoaded, f.rssFirstSale, f.rssMin, f.rssMax, f.rssLast);
        std::fflush(stdout);
    }
    if (all.size() > 1) {
        std::printf("growth of the whole read, us a product:");
        for (const Figures& f : all)
            std::printf("  %d: %.2f", f.products, f.wholeMs * 1000 / f.products);
        std::printf("\n");
    }
    return 0;
}
