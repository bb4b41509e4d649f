// The receipt dialog that opens when a sale is saved: the UI thread's time from building it to
// its first paint on screen, which is one frame of the window when it fits in 16 ms. It does
// not depend on the shop's size, so the figures are printed once, for every size at once: for
// a bill of 9 lines and one of 60.
// Usage: bench_receipt_dialog [runs]   (default 15)

#include "bench_timing.h"
#include "config/app_style.h"
#include "config/app_theme.h"
#include "models/bill.h"
#include "models/json_readers.h"
#include "models/store_settings.h"
#include "views/sale_dialogs/receipt_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace veskora;

namespace {

Bill billOf(int lines) {
    std::string text = R"({"id":88,"bill_number":"ORD-9","total_amount":1489,"subtotal":1489,"customer_name":"Asha Rao",)"
                       R"("customer_phone":"9876543210","user_name":"Asha","payment_method":"cash","is_paid":1,"items":[)";
    for (int i = 0; i < lines; ++i) {
        if (i)
            text += ',';
        text += R"({"id":)" + std::to_string(i + 1) + R"(,"product_name":"Product number )" + std::to_string(i) +
                R"(","price_used":40,"quantity":2,"total_price":80)" +
                (i % 4 == 1 ? R"(,"discount_type":"fixed","discount_value":5,"discount_amount":5})" : "}");
    }
    text += "]}";
    const auto doc = JsonDocument::parse(std::string_view(text));
    return Bill::fromMap(doc->root());
}

// Notes the dialog's first paint.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double openToFirstPaintMs(QWidget& window, const Bill& bill, int runs) {
    const StoreSettings settings;
    return medianMs(runs, [&] {
        auto* dialog = new ReceiptDialog(bill, settings, [] {}, {}, &window);
        FirstPaint paint;
        dialog->installEventFilter(&paint);
        dialog->open();
        // Its window is shown and painted as the event loop turns.
        for (int i = 0; i < 1000 && !paint.painted; ++i)
            QCoreApplication::processEvents();
        dialog->removeEventFilter(&paint);
        dialog->close(); // deletes itself once the timing has stopped
    });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppStyle::fromPalette(AppTheme::currentPalette(), false).apply(app); // the program's theme
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();

    std::printf("products: 10000, 100000, 300000 (the dialog does not depend on them)\n");
    for (int lines : {9, 60}) {
        const Bill bill = billOf(lines);
        // A first dialog loads fonts and styles once for the session; not counted.
        openToFirstPaintMs(window, bill, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<double> each;
        for (int r = 0; r < runs; ++r) {
            each.push_back(openToFirstPaintMs(window, bill, 1));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        std::sort(each.begin(), each.end());
        std::printf("  receipt of %d lines, built to first paint: median %.2f ms (one frame, 16 ms: %.2f of it), "
                    "max %.2f ms\n",
                    lines, each[each.size() / 2], each[each.size() / 2] / 16, each.back());
    }
    return 0;
}
