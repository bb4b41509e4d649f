// The till screen with a large shop: one search keystroke through the catalogue pane (filter and
// grid model update, then with the visible grid painted), the worst case of it (every tile shown
// never drawn before), a click on a card becoming a painted cart line, and a scanned barcode
// becoming a cart line after Enter. Each shop size (default 10,000, 100,000 and 300,000 products)
// runs in a fresh process. Prints medians of several runs, with their ratio to the limit.
// Usage: bench_main_screen [products ...]

#include "app_context.h"
#include "bench_timing.h"
#include "models/json_readers.h"
#include "providers/pos_provider.h"
#include "utils/app_clock.h"
#include "utils/memory_use.h"
#include "views/navigation/navigator.h"
#include "views/till/barcode_scanner_capture.h"
#include "views/till/cart_line_view.h"
#include "views/till/cart_panel.h"
#include "views/till/catalogue_pane.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

int measure(int n) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    veskora::returnLargeBlocksWhenFreed(); // as the program does at start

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
    auto* cart = new CartPanel(&context, false, [] {}, [] {}, &window);
    auto* row = new QHBoxLayout(&window);
    row->addWidget(pane, 3);
    row->addWidget(cart, 2);
    window.resize(1400, 860);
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
    const double keystrokePaintMs = medianMs(41, [&] {
        search->setText(queries[q++ % queries.size()]);
        pane->grid()->viewport()->repaint();
    });
    // The paint alone of the grid a filter change has just shown.
    std::vector<double> paints;
    for (int r = 0; r < 41; ++r) {
        search->setText(queries[q++ % queries.size()]);
        QElapsedTimer t;
        t.start();
        pane->grid()->viewport()->repaint();
        paints.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(paints.begin(), paints.end());
    // The same with queries that each show tiles never drawn before (nothing to copy).
    // and the whole keystroke in that worst case.
    std::vector<double> freshPaints;
    std::vector<double> freshKeystrokes;
    for (int r = 0; r < 41; ++r) {
        QElapsedTimer t;
        t.start();
        search->setText(QStringLiteral("product number %1").arg(1000 + r * 211));
        const qint64 filtered = t.nsecsElapsed();
        pane->grid()->viewport()->repaint();
        freshPaints.push_back(double(t.nsecsElapsed() - filtered) / 1e6);
        freshKeystrokes.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(freshPaints.begin(), freshPaints.end());
    std::sort(freshKeystrokes.begin(), freshKeystrokes.end());
    search->setText(QString());
    QApplication::processEvents();

    // A click on a card's "+": the line is added, the cart's list and the grid's badges painted.
    QWidget* gridPort = pane->grid()->viewport();
    QWidget* linesPort = cart->lineView()->viewport();
    std::vector<double> clicks;
    for (int r = 0; r < 41; ++r) {
        const QRect tile = pane->grid()->visualRect(pane->grid()->model()->index(r % 3, r % 2));
        const QPointF at = tile.center();
        QElapsedTimer t;
        t.start();
        QMouseEvent down(QEvent::MouseButtonPress, at, gridPort->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(gridPort, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, gridPort->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(gridPort, &up);
        linesPort->repaint();
        gridPort->repaint();
        clicks.push_back(double(t.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
    }
    // The first is the cart's first line: the list shown instead of the empty cart.
    const double firstClick = clicks.front();
    std::sort(clicks.begin(), clicks.end());
    const size_t clickedLines = pos->cartItems().size();
    pos->clearCart();
    QApplication::processEvents();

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
    std::printf("search keystroke with grid repaint: median %.3f ms (limit 8 ms: %.2f of it)\n", keystrokePaintMs,
                keystrokePaintMs / 8);
    std::printf("  the paint alone of the grid after a filter change: median %.3f ms, max %.3f ms\n",
                paints[paints.size() / 2], paints.back());
    std::printf("  the same for tiles never drawn before: median %.3f ms (limit 8 ms: %.2f of it), max %.3f ms\n",
                freshPaints[freshPaints.size() / 2], freshPaints[freshPaints.size() / 2] / 8, freshPaints.back());
    std::printf(
        "search keystroke with grid repaint, every tile never drawn before: median %.3f ms (limit 8 ms: "
        "%.2f of it), max %.3f ms\n",
        freshKeystrokes[freshKeystrokes.size() / 2], freshKeystrokes[freshKeystrokes.size() / 2] / 8,
        freshKeystrokes.back());
    std::printf("card click to cart line and badges painted (%zu lines): median %.3f ms (limit 8 ms: %.2f of it), "
                "max %.3f ms\n",
                clickedLines, clicks[clicks.size() / 2], clicks[clicks.size() / 2] / 8, clicks.back());
    std::printf("  the first of them (the cart's first line): %.3f ms\n", firstClick);
    std::printf("scan Enter to cart line (cart growing to %zu lines): median %.3f ms, max %.3f ms, %d/41 added\n",
                pos->cartItems().size(), scanTimes[scanTimes.size() / 2], scanTimes.back(), scanned);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000, 300000};
    int status = 0;
    for (int n : sizes) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            const int result = measure(n);
            std::fflush(stdout);
            _exit(result);
        }
        int child = 0;
        waitpid(pid, &child, 0);
        status |= WIFEXITED(child) ? WEXITSTATUS(child) : 1;
    }
    return status;
}
