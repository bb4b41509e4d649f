/*
 * Declares the ledger row that CashDrawerSummary lists, with its direction held as text and its
 * reading and writing paired.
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

// One movement of cash into ("cash_in") or out of ("cash_out") the drawer.
class VESKORA_APP_EXPORT CashDrawerTransaction {
public:
    static CashDrawerTransaction fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    // The match is exact and case-sensitive; any other text, not just "cash_out", counts as not
    // cash in.
    bool isCashIn() const { return type == QLatin1String("cash_in"); }

    qint64 id = 0;
    std::optional<qint64> userId;
    std::optional<QString> userName;
    QString type = QStringLiteral("cash_in");
    double amount = 0;
    // The drawer's balance after this movement, stored rather than computed.
    double balanceAfter = 0;
    QString source = QStringLiteral("manual");
    std::optional<QString> referenceNumber;
    std::optional<QString> notes;
    std::optional<QDateTime> createdAt;
};

} // namespace veskora
