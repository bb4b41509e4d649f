#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// A manual correction of one product's stock ("expired", "damaged", "lost", "audit_adjustment").
class VESKORA_APP_EXPORT StockAdjustment {
public:
    static StockAdjustment fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    qint64 id = 0;
    QString productName;
    std::optional<QString> productSku;
    std::optional<QString> userName;
    QString reason = QStringLiteral("damaged");
    qint64 quantityChange = 0; // signed change of stock
    qint64 previousStock = 0;
    qint64 newStock = 0;
    double totalValue = 0;
    std::optional<QString> notes;
    std::optional<QDateTime> createdAt;
};

} // namespace veskora
