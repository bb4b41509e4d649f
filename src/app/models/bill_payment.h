#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// One payment of a split-paid bill.
class VESKORA_APP_EXPORT BillPayment {
public:
    QString paymentMethod = QStringLiteral("cash");
    double amount = 0;

    static BillPayment fromMap(const JsonValue& map);
    OrderedJson toMap() const;
};

} // namespace veskora
