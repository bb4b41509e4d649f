#include "purchase_draft.h"

#include "utils/money_formatter.h"

#include <QSet>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

const QString PurchaseDraft::noLinesText = u"Please select at least one product."_s;

PurchaseDraftLine PurchaseDraftLine::fromItem(const PurchaseLine& item) {
    PurchaseDraftLine line;
    line.productId = item.productId;
    line.productName = item.productName;
    line.currentStock = item.currentStock.value_or(0);
    line.quantity = int(std::max<qint64>(1, item.quantity));
    line.unitCost = item.unitCost;
    line.taxRate = item.taxRate;
    return line;
}

PurchaseLine PurchaseDraftLine::toItem() const {
    PurchaseLine item(productId, productName, quantity, unitCost, taxRate, quantity * unitCost * (taxRate / 100 + 1));
    return item;
}

Product PurchaseDraftLine::toProduct() const {
    Product p;
    p.id = productId;
    p.name = productName;
    p.stock = currentStock;
    p.price = unitCost;
    p.gstPercentage = taxRate;
    p.type = u"package"_s;
    p.businessId = 1;
    p.salePrice = 0;
    return p;
}

double PurchaseDraft::parseNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

double PurchaseDraft::subtotal() const {
    double sum = 0;
    for (const PurchaseDraftLine& l : lines)
        sum += l.base();
    return sum;
}

double PurchaseDraft::taxAmount() const {
    double sum = 0;
    for (const PurchaseDraftLine& l : lines)
        sum += l.taxAmount();
    return sum;
}

double PurchaseDraft::discount() const {
    return parseNumber(discountText.trimmed());
}

double PurchaseDraft::grandTotal() const {
    const double total = subtotal() + taxAmount() - discount();
    return total < 0 ? 0 : total;
}

void PurchaseDraft::applySelection(const QList<Product>& chosen) {
    QSet<qint64> ids;
    for (const Product& p : chosen)
        ids.insert(p.id);
    std::erase_if(lines, [&](const PurchaseDraftLine& l) { return !ids.contains(l.productId); });
    QSet<qint64> present;
    for (const PurchaseDraftLine& l : lines)
        present.insert(l.productId);
    for (const Product& p : chosen) {
        if (present.contains(p.id))
            continue;
        present.insert(p.id);
        PurchaseDraftLine line;
        line.productId = p.id;
        line.productName = p.name;
        line.currentStock = p.stock;
        line.quantity = 1;
        line.unitCost = p.price;
        line.taxRate = p.gstPercentage.value_or(0);
        lines.push_back(line);
    }
}

QList<Product> PurchaseDraft::selectedProducts() const {
    QList<Product> out;
    for (const PurchaseDraftLine& l : lines)
        out << l.toProduct();
    return out;
}

QList<PurchaseLine> PurchaseDraft::items() const {
    QList<PurchaseLine> out;
    for (const PurchaseDraftLine& l : lines)
        out << l.toItem();
    return out;
}

std::optional<QString> PurchaseDraft::problem() const {
    if (lines.empty())
        return noLinesText;
    const auto bad = [](double v) { return !std::isfinite(v) || v < 0; };
    for (const PurchaseDraftLine& l : lines) {
        if (bad(l.unitCost))
            return u"The cost of %1 must be a number of 0 or more."_s.arg(l.productName);
        if (bad(l.taxRate))
            return u"The tax rate of %1 must be a number of 0 or more."_s.arg(l.productName);
    }
    const double d = discount();
    if (bad(d))
        return u"The discount must be a number of 0 or more."_s;
    const double owed = subtotal() + taxAmount();
    if (!std::isfinite(owed))
        return u"The lines' total is too large to send."_s;
    if (d > owed)
        return u"The discount cannot be more than the total with tax (%1)."_s.arg(MoneyFormatter::plainTwoDecimals(owed));
    return std::nullopt;
}

} // namespace veskora
