// The products page opened by an admin of a large shop whose catalogue the till has already read,
// against a local service in a process of its own. For each shop size, in a fresh process:
//   - open: the page built and shown until its first paint, and until its rows are shown and
//     painted, with the longest UI stall from the page's construction until then;
//   - the longest UI stall while the till's catalogue is read again and the page follows it;
//   - a keystroke in the page's search, a page change (the paging bar's next) and a category
//     chosen in its filter, each until the list and the rest of its frame are painted: median
//     and max.
// Usage: bench_products_page [products ...]   (default 10000 100000 300000)

#include "bench_catalogue_answer.h"
#include "bench_service.h"

#include "models/user_session.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/inventory/inventory_screen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace veskora;

namespace {

QByteArray categoriesAnswer() {
    QByteArray text = "[";
    for (int c = 0; c < 40; ++c)
        text += QByteArray(c ? "," : "") + R"({"id":)" + QByteArray::number(c) + R"(,"name":"Category )" +
                QByteArray::number(c) + R"(","gst_percentage":)" + QByteArray::number(c % 3 ? 0 : 5) + "}";
    return text + "]";
}

// Runs the event loop until the till's catalogue read has ended.
bool readCatalogue(PosProvider& pos) {
    QCoro::Task<> read = pos.loadCatalog();
    return bench::runUntil([&] { return read.isReady(); });
}

void script(test::FakeService& fake) {
    bench::serveCatalogues(fake, [](const test::RecordedRequest& r) {
        return r.queryItems().queryItemValue(QStringLiteral("business_id")).toInt();
    });
    fake.on("GET", "/api/categories", 200, categoriesAnswer());
}

struct Spread {
    double median = 0;
    double max = 0;
};

Spread spreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// Paints what the page shows of its list now, then the rest of the frame: the layouts the change
// asked for and whatever else it left to be painted (the header, the paging bar's numbers).
void paintList(InventoryScreen& page) {
    page.tableView()->viewport()->repaint();
    page.paginationBar()->repaint();
    QCoreApplication::sendPostedEvents();
}

// Notes when the page or a widget in it is first painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* page) : m_page(page) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool painted = false;
    qint64 atNs = 0;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == m_page || m_page->isAncestorOf(widget)) {
                painted = true;
                atNs = clock.nsecsElapsed();
            }
        }
        return false;
    }

private:
    QWidget* m_page;
};

int measure(const QString& baseUrl, int products) {
    bench::Program program(baseUrl, products);
    AppContext& context = program.context();
    PosProvider* pos = context.pos();
    readCatalogue(*pos);
    if (int(pos->catalogue().size()) != products) {
        std::printf("  !! the catalogue has %d products, not %d\n", int(pos->catalogue().size()), products);
        return 1;
    }
    bench::idle(300);

    const UserSession admin{.id = 3, .name = QStringLiteral("Asha"), .email = QStringLiteral("asha@example.invalid"),
                            .role = QStringLiteral("admin"), .businessId = products};
    bench::UpWindow up(1440, 900, QStringLiteral("Products"));
    bench::idle(200);
    bench::StallMeter openStall;
    openStall.start();
    QElapsedTimer open;
    open.start();
    auto* page = new InventoryScreen({*pos, *context.settings(), context.repository()}, admin, &up.window);
    FirstPaint first(page);
    first.clock = open;
    up.column->addWidget(page);
    page->show();
    bench::runUntil([&] { return first.painted; });
    const double firstPaintMs = double(first.atNs) / 1e6;
    bench::runUntil([&] { return page->hasLoaded() && page->model()->rowCount() > 0; });
    paintList(*page);
    const double settledMs = double(open.nsecsElapsed()) / 1e6;
    bench::idle(100);
    const double openStallMs = openStall.stopMs();

    // The catalogue read again (a sale's or another page's reload) while the page is up.
    bench::StallMeter reloadStall;
    reloadStall.start();
    const quint64 generation = page->generation();
    readCatalogue(*pos);
    bench::runUntil([&] { return page->generation() > generation && !pos->isLoading(); });
    bench::idle(300);
    const double reloadStallMs = reloadStall.stopMs();

    QLineEdit* search = page->searchField();
    const QStringList queries{"p", "pr", "pro", "prod", "product", "product n", "product number 9",
                              "product number 99", "product number 999", "9", "99", "999", "zzz", ""};
    std::vector<double> keys;
    for (int r = 0; r < 41; ++r) {
        QElapsedTimer t;
        t.start();
        search->setText(queries[r % queries.size()]);
        paintList(*page);
        keys.push_back(double(t.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
    }
    search->setText(QString());
    QApplication::processEvents();

    QAbstractButton* next = page->paginationBar()->findChild<QAbstractButton*>(QStringLiteral("paginationNext"));
    std::vector<double> pages;
    for (int r = 0; r < 41 && next; ++r) {
        QElapsedTimer t;
        t.start();
        next->click();
        paintList(*page);
        pages.push_back(double(t.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
        next = page->paginationBar()->findChild<QAbstractButton*>(QStringLiteral("paginationNext"));
    }
    const int reachedPage = page->model()->page();

    std::vector<double> categories;
    for (int r = 0; r < 41; ++r) {
        QElapsedTimer t;
        t.start();
        page->setCategoryFilter(r % 5 == 4 ? std::nullopt : std::optional<qint64>((r * 7) % 40));
        paintList(*page);
        categories.push_back(double(t.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
    }

    std::printf("products: %d\n", products);
    std::printf("  open: first paint %.1f ms (limit 50 ms: %.2f of it), rows shown and painted %.1f ms\n",
                firstPaintMs, firstPaintMs / 50, settledMs);
    std::printf("  longest UI stall while opening: %.1f ms\n", openStallMs);
    std::printf("  longest UI stall while the catalogue is read again: %.1f ms (limit 16 ms: %.2f of it)\n",
                reloadStallMs, reloadStallMs / 16);
    const auto line = [](const char* what, const std::vector<double>& times) {
        if (times.empty()) {
            std::printf("  %s: not measured\n", what);
            return;
        }
        const Spread s = spreadOf(times);
        std::printf("  %s, list painted: median %.2f ms, max %.2f ms (limit 16 ms: %.2f of it)\n", what, s.median,
                    s.max, s.max / 16);
    };
    line("search keystroke", keys);
    line("page change (next)", pages);
    std::printf("    (reached page %d)\n", reachedPage);
    line("category filter", categories);
    delete page;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::vector<char*> sizes{argv[0]};
    if (argc > 1)
        sizes = args;
    else
        for (const char* n : {"10000", "100000", "300000"})
            sizes.push_back(const_cast<char*>(n));
    return bench::runSizes(int(sizes.size()), sizes.data(), script, measure);
}
