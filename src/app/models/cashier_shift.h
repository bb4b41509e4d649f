/*
 * Declares the shift record used by the drawer summary both for the active shift and for the
 * recent ones.
 */
#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// A cashier's shift, closed with a counted cash amount.
class VESKORA_APP_EXPORT CashierShift {
public:
    static CashierShift fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    // Decided by the status text alone; closedAt and actualCash are not consulted, so code that
    // closes a shift must change status too.
    bool isOpen() const { return status == QLatin1String("open"); }

    qint64 id = 0;
    QString status = QStringLiteral("open");
    double expectedCash = 0;
    // None means no counted amount was given, which differs from a count of 0.
    std::optional<double> actualCash;
    std::optional<double> cashDifference; // short (negative) or over
    double totalSales = 0;
    double cashSales = 0;
    double cardSales = 0;
    double upiSales = 0;
    double totalReturns = 0;
    double totalExpenses = 0;
    double totalCashIn = 0;
    double totalCashOut = 0;
    std::optional<QString> closedByName;
    std::optional<QDateTime> closedAt;
};

} // namespace veskora
