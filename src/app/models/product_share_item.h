#pragma once

#include <QString>

namespace veskora {

// Sales of one product type ("package" or "cooked") for the share donut. No answer fills it yet.
struct ProductShareItem {
    QString type;
    double amount = 0;
};

} // namespace veskora
