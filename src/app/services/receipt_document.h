#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace veskora {

class Bill;
class BillItem;
struct StoreSettings;

// The 80 mm thermal receipt of a saved bill, and the rules the on-screen receipt shares with it.
class VESKORA_APP_EXPORT ReceiptDocument {
public:
    ReceiptDocument() = delete;

    // The one-page PDF. No side effects; throws std::runtime_error only when the PDF cannot be written.
    static QByteArray build(const Bill& bill, const StoreSettings& settings);

    // The bill's own store name unless it is absent or blank, upper-cased.
    static QString storeName(const Bill& bill, const StoreSettings& settings);
    // The settings a receipt may take its fallbacks from: settings that were never read from the
    // service are the built-in ones, whose GST number is not the shop's, so it is left out.
    static StoreSettings receiptSettings(const StoreSettings& settings, bool settingsLoaded);
    // A bill that is neither paid nor cancelled is due: "Payment due" and the amount still owed.
    static bool isDue(const Bill& bill);

    // The bill's own texts when present (an empty one included), else the settings'.
    static QString tagline(const Bill& bill, const StoreSettings& settings);
    static QString gstNumber(const Bill& bill, const StoreSettings& settings);
    // The bill's GST mode, or the store's when the bill carries none.
    static QString gstType(const Bill& bill, const StoreSettings& settings);

    // Whether the receipt names the customer: no walk-in name, no placeholder phone.
    static bool showsCustomerName(const Bill& bill);
    static bool showsCustomerPhone(const Bill& bill);

    // Discounted when a discount is recorded or the line total is below quantity × price.
    static bool isDiscounted(const BillItem& item);
    // 10 gives "10", 12.5 gives "12.5".
    static QString percentText(double value);
    // "26 Dec 2026, 07:42 PM"
    static QString formatDate(const QDateTime& moment);
    // Fixed decimals, halves away from zero.
    static QString fixed(double value, int decimals);
};

} // namespace veskora
