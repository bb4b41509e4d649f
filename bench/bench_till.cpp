// The till with a large shop: loading a catalogue answer of 100,000 products into the till's
// catalogue as the till does it (on the catalogue worker, the answer read a slice at a time
// straight into the catalogue's columns, search keys and indexes), one search keystroke, a
// barcode scan, the figures of a 500-line cart, and the catalogue's memory. Prints medians of
// several runs.

#include "bench_catalogue_answer.h"
#include "bench_timing.h"
#include "config/db_config.h"
#include "models/json_readers.h"
#include "models/till_totals.h"
#include "providers/catalogue_index.h"
#include "providers/pos_provider.h"
#include "services/api_answer.h"
#include "services/data_repository.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <malloc.h>
#include <string>
#include <vector>

using namespace veskora;

namespace {

ApiAnswer answerOf(const std::string& text) {
    HttpAnswer http;
    http.status = 200;
    http.body = QByteArray::fromStdString(text);
    return ApiAnswer(std::move(http));
}

// What the till does with the answer, on the thread it does it on.
CatalogueIndex loadCatalogue(const ApiAnswer& answer) {
    std::promise<CatalogueIndex> built;
    std::future<CatalogueIndex> result = built.get_future();
    catalogueWorker().start([&] {
        CatalogueIndex::Builder builder;
        builder.addList(answer);
        built.set_value(builder.finish());
    });
    return result.get();
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string text = catalogueAnswer(n).toStdString();
    const ApiAnswer answer = answerOf(text);

    // Load
    size_t kept = 0;
    const double loadMs = medianMs(5, [&] { kept += size_t(loadCatalogue(answer).size()); });
    // Of it, the parse of the answer alone, a slice at a time as the till reads it.
    const double parseMs = medianMs(5, [&] {
        JsonDocument::readArray(std::string_view(text),
                                [&](const std::vector<JsonValue>& slice, size_t) { kept += slice.size(); });
    });
    { CatalogueIndex warm = loadCatalogue(answer); } // the worker's parser, kept between reads, not counted
    const size_t before = heapInUse();
    CatalogueIndex catalogue = loadCatalogue(answer);
    const double catalogueMb = double(heapInUse() - before) / (1024.0 * 1024.0);
    std::printf("catalogue of %d products (%.1f MB answer): load on the catalogue worker %.1f ms (parse, "
                "columns, search keys, barcode index; median of 5)\n",
                n, double(text.size()) / 1e6, loadMs);
    std::printf("  of which the parse alone %.1f ms\n", parseMs);
    std::printf("catalogue memory: %.1f MB (%.0f bytes a product)\n", catalogueMb,
                catalogueMb * 1024 * 1024 / n);

    // Search keystrokes: a full pass per query, and a keystroke that narrows the last result.
    for (const char* q : {"5", "product number 99", "8901000", "zzz"}) {
        CatalogueIndex::Filter f{QString::fromLatin1(q), QStringLiteral("all"), std::nullopt};
        size_t hits = 0;
        const double ms = medianMs(21, [&] { hits = catalogue.filter(f).size(); });
        std::printf("search \"%s\": %.2f ms for a full pass, %zu hits\n", q, ms, hits);
    }
    {
        CatalogueIndex::Filter f{QStringLiteral("number 7"), QStringLiteral("package"),
                                 std::optional<qint64>(7)};
        size_t hits = 0;
        const double ms = medianMs(21, [&] { hits = catalogue.filter(f).size(); });
        std::printf("search with type and category: %.2f ms, %zu hits\n", ms, hits);
        const std::vector<int> wide =
            catalogue.filter({QStringLiteral("product number 1"), QStringLiteral("all"), {}});
        CatalogueIndex::Filter narrower{QStringLiteral("product number 12"), QStringLiteral("all"), {}};
        const double narrowMs = medianMs(21, [&] { hits = catalogue.filter(narrower, &wide).size(); });
        std::printf("narrowing keystroke (\"product number 1\" -> \"...12\"): %.3f ms, %zu hits\n", narrowMs,
                    hits);
    }

    // Scanner look-ups.
    {
        std::vector<QString> codes;
        for (int i = 0; i < 10000; ++i)
            codes.push_back(QStringLiteral(" 890") + QString::number(1000000000 + (i * 7919) % n) +
                            QLatin1Char(' '));
        size_t found = 0;
        const double ms = medianMs(5, [&] {
            for (const QString& c : codes)
                found += catalogue.findByBarcode(c) ? 1 : 0;
        });
        std::printf("barcode scan: %.2f us a look-up (%zu found)\n", ms * 1000 / double(codes.size()),
                    found / 5);
    }

    // Figures of a 500-line cart, as the cart panel reads them on every rebuild.
    {
        DataRepository repository(std::make_shared<DbConfig>());
        StoreSettings settings;
        settings.gstType = QStringLiteral("included");
        PosProvider pos(repository, [&] { return settings; });
        for (int i = 0; i < 500; ++i) {
            pos.addToCart(catalogue.at(i));
            if (i % 3 == 0)
                pos.addToCart(catalogue.at(i));
        }
        pos.setDiscount(QStringLiteral("percentage"), 5);
        double sink = 0;
        const int reps = 2000;
        const double ms = medianMs(5, [&] {
            for (int r = 0; r < reps; ++r)
                sink += pos.totals().grandTotal;
        });
        std::printf(
            "totals of a %zu-line cart: %.4f ms (subtotal, discount, GST, total together; checksum %.0f)\n",
            pos.cartItems().size(), ms / reps, sink / (reps * 5));
        const double each = medianMs(5, [&] {
            for (int r = 0; r < reps; ++r)
                sink += pos.subtotal() + pos.discountAmount() + pos.taxableAmount() + pos.gstAmount() +
                        pos.grandTotal();
        });
        std::printf("the five figure getters read one by one: %.4f ms\n", each / reps);
    }
    return kept == 0 ? 1 : 0;
}
