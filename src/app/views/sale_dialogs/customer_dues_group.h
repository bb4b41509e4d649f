#pragma once

#include "models/bill.h"

#include <QList>
#include <QString>
#include <optional>

namespace veskora {

// One customer's unpaid bills as the dues panel shows them; made afresh from the loaded bills on
// every redraw, never stored or sent.
struct CustomerDuesGroup {
    QString customerName;
    std::optional<QString> phone;
    QList<Bill> bills;
    double totalDue = 0;
};

} // namespace veskora
