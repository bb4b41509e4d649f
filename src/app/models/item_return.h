#pragma once

#include "app_export.h"
#include "item_return_line.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// Goods a customer brought back; the service adds them to stock.
class VESKORA_APP_EXPORT ItemReturn {
public:
    // Throws when "items" is not a list of objects.
    static ItemReturn fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    qint64 id = 0;
    QString returnNumber;
    std::optional<QString> customerName;
    std::optional<qint64> userId;
    std::optional<QString> userName;
    std::optional<QDateTime> returnDate;
    std::optional<QString> reason;
    std::optional<QString> notes;
    double totalAmount = 0;
    qint64 itemCount = 0;
    qint64 totalQuantity = 0;
    std::optional<QString> storeName;
    std::vector<ItemReturnLine> items;
};

} // namespace veskora
