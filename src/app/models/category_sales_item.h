#pragma once

#include <QString>

namespace veskora {

// Sales of one category for the category chart. No answer fills it yet.
struct CategorySalesItem {
    QString category;
    double amount = 0;
};

} // namespace veskora
