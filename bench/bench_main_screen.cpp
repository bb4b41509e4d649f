// The till screen with a large shop: one search keystroke through the catalogue pane (filter and
// grid model update) and a scanned barcode becoming a cart line after Enter, with 100,000
// products loaded. Prints medians of several runs.

#include "bench_timing.h"
#include "app_context.h"
#include "models/json_readers.h"
#include "providers/pos_provider.h"
#include "utils/app_clock.h"
#include "views/pos/barcode_scanner_capture.h"
#include "views/pos/catalogue_pane.h"
#include "views/navigator.h"
#include "views/pos/product_grid_model.h"
#include "views/pos/product_grid_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace veskora;

namespace {

std::string catalogueAnswer(int products) {
    std::string text = "[";
    for (int i = 0; i < products; ++i) {
        if (i)
            text += ',';
        text += "{\"id\":" + std::to_string(i + 1) + ",\"business_id\":3,\"name\":\"Product number " +
                std::to_string(i) + "\",\"type\":\"" + (i % 5 ? "package" : "cooked") + "\",\"category_id\":" +
                std::to_string(i % 40) + ",\"stock\":10,\"price\":\"" + std::to_string(10 + i % 900) +
                ".50\",\"sale_price\":0,\"gst_percentage\":18.0,\"barcode\":\"890" +
                std::to_string(1000000000 + i) + "\"}";
    }
    return text + "]";
}

void press(QWidget* target, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    AppContext context;
    PosProvider* pos = context.pos();
    // Load the catalogue the way the till does, from a local answer.
    {
        const std::string text = catalogueAnswer(n);
        auto doc = JsonDocument::parse(std::string_view(text));
        QList<Product> products;
        for (const JsonValue& v : doc->root().items())
            products.append(Product::fromMap(v));
        // The till's own catalogue object, filled without a service (the provider holds it by value).
        const_cast<CatalogueIndex&>(pos->catalogue()) = CatalogueIndex(std::move(products));
        pos->resetFilters(); // drops any filter result taken before
    }

    QWidget window;
    auto* search = new QLineEdit(&window);
    QObject::connect(search, &QLineEdit::textChanged, pos, [pos](const QString& t) { pos->setSearchQuery(t); });
    auto* pane = new CataloguePane(pos, search, &window);
    pane->resize(900, 800);
    window.resize(900, 800);
    window.show();
    QApplication::processEvents();

    // A keystroke: the field's text changes, the till filters, the grid model takes the result.
    const QStringList queries{"p", "pr", "pro", "prod", "product", "product n", "product number 9", "product number 99",
                              "product number 999", "9", "99", "999", "zzz", ""};
    int q = 0;
    const double keystrokeMs = medianMs(41, [&] {
        search->setText(queries[q++ % queries.size()]);
    });
    // Including the paint of the visible tiles.
    const double keystrokePaintMs = medianMs(21, [&] {
        search->setText(queries[q++ % queries.size()]);
        pane->grid()->viewport()->repaint();
    });

    // A scan: Enter at the end of a 13-key burst, through the application's event filter.
    BarcodeScannerCapture capture;
    capture.isActive = [] { return true; };
    capture.isKnownBarcode = [pos](const QString& code) { return pos->productForBarcode(code) != nullptr; };
    capture.onScan = [pos](const QString& code) {
        if (auto p = pos->productForBarcode(code))
            pos->addToCart(p);
    };
    capture.install();
    QWidget* target = pane->grid();
    AppClock::setNow(QDateTime::currentDateTimeUtc());
    int scanned = 0;
    std::vector<double> scanTimes;
    for (int r = 0; r < 41; ++r) {
        const QString code = QStringLiteral("890") + QString::number(1000000000 + (r * 2371) % n);
        for (QChar c : code) {
            AppClock::advance(8);
            press(target, Qt::Key_0 + (c.unicode() - '0'), QString(c));
        }
        AppClock::advance(8);
        const size_t before = pos->cartItems().size();
        QElapsedTimer t;
        t.start();
        press(target, Qt::Key_Return, QStringLiteral("\r"));
        scanTimes.push_back(double(t.nsecsElapsed()) / 1e6);
        scanned += pos->cartItems().size() > before ? 1 : 0;
    }
    std::sort(scanTimes.begin(), scanTimes.end());

    std::printf("products: %d\n", n);
    std::printf("search keystroke (filter + grid model): median %.3f ms\n", keystrokeMs);
    std::printf("search keystroke with grid repaint: median %.3f ms\n", keystrokePaintMs);
    std::printf("scan Enter to cart line (cart growing to %zu lines): median %.3f ms, max %.3f ms, %d/41 added\n",
                pos->cartItems().size(), scanTimes[scanTimes.size() / 2], scanTimes.back(), scanned);
    return 0;
}
