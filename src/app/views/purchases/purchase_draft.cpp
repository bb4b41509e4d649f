/*
 * Holds the arithmetic, the product selection and the checks behind a purchase that is being
 * edited. Typed text is kept beside the number read from it: the number feeds the running totals,
 * while the text is what problem() judges. Lines come from a record through fromItem or from
 * chosen products through applySelection, and leave through items(). That conversion checks
 * nothing, so problem() has to be asked first.
 */
#include "purchase_draft.h"

#include "utils/money_formatter.h"
#include "views/common/inputs/number_input.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

const QString PurchaseDraft::noLinesText = u"Please select at least one product."_s;

namespace {

NumberRule costRule(const QString& field) {
    return {NumberKind::Money, field, 0, std::nullopt};
}
NumberRule taxRule(const QString& field) {
    return {NumberKind::Rate, field, 0, std::nullopt};
}
const NumberRule discountRule{NumberKind::Money, u"Discount Amount (₹)"_s, 0, 0.0};

// A figure the line holds without a typed text (from the record or the product): only its range
// is checked, its decimals are the service's own.
bool withinRange(double value, double max) {
    return std::isfinite(value) && value >= 0 && value <= max;
}

// The refusal of a line's field: its typed text by the rule, or its held figure by the range.
std::optional<QString> refusalOf(const std::optional<QString>& typed, double held, const NumberRule& rule,
                                 double max) {
    // Typed text takes precedence over the held figure. A refused text leaves a figure of 0, which
    // would pass the range check, so the text itself has to be read again here.
    if (typed) {
        const NumberInput::Reading r = NumberInput::read(*typed, rule);
        if (!r.accepted())
            return r.rule;
        return std::nullopt;
    }
    if (!withinRange(held, max))
        return NumberInput::ruleText(rule);
    return std::nullopt;
}

} // namespace

// The text is stored even when it is refused, so that problem() can name the field later; until
// then the line counts with a cost of 0.
void PurchaseDraftLine::setCostText(const QString& text) {
    costText = text;
    unitCost = NumberInput::read(text, costRule(costField())).value.value_or(0);
}

void PurchaseDraftLine::setTaxText(const QString& text) {
    taxText = text;
    taxRate = NumberInput::read(text, taxRule(taxField())).value.value_or(0);
}

QString PurchaseDraftLine::costField() const {
    return u"Cost ₹ of "_s + productName;
}

QString PurchaseDraftLine::taxField() const {
    return u"Tax % of "_s + productName;
}

PurchaseDraftLine PurchaseDraftLine::fromItem(const PurchaseLine& item) {
    PurchaseDraftLine line;
    line.productId = item.productId;
    line.productName = item.productName;
    line.currentStock = item.currentStock.value_or(0);
    // Held in range: a record's count beyond what an int holds must not wrap into a small one;
    // the save names it.
    line.quantity = int(std::clamp<qint64>(item.quantity, 1, std::numeric_limits<int>::max()));
    line.unitCost = item.unitCost;
    line.taxRate = item.taxRate;
    return line;
}

PurchaseLine PurchaseDraftLine::toItem() const {
    // The line total includes tax: 3 units at 100 with 18 percent give 3 * 100 * 1.18 = 354.
    PurchaseLine item(productId, productName, quantity, unitCost, taxRate, quantity * unitCost * (taxRate / 100 + 1));
    return item;
}

// The price here is the line's current cost, which may have been edited, not the product's own
// price.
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

// Reads the text anew on each call, so the totals follow the field without a stored number to keep
// in step.
double PurchaseDraft::discount() const {
    return NumberInput::read(discountText, discountRule).value.value_or(0);
}

double PurchaseDraft::grandTotal() const {
    const double total = subtotal() + taxAmount() - discount();
    // With a subtotal of 100, tax of 18 and a discount of 150 the sum is -32 and 0 is shown;
    // problem() refuses such a discount.
    return total < 0 ? 0 : total;
}

void PurchaseDraft::applySelection(const QList<Product>& chosen) {
    QSet<qint64> ids;
    for (const Product& p : chosen)
        ids.insert(p.id);
    // Removal comes first, so the ids gathered next are those of the lines that stay. With lines A
    // and B and a choice of B, C, C, A goes, B keeps its edits and C is added once.
    std::erase_if(lines, [&](const PurchaseDraftLine& l) { return !ids.contains(l.productId); });
    QSet<qint64> present;
    for (const PurchaseDraftLine& l : lines)
        present.insert(l.productId);
    for (const Product& p : chosen) {
        if (present.contains(p.id))
            continue;
        // Recording the id at once is what stops a product listed twice in the choice from getting
        // two lines.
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

// Reports the first refusal only, going line by line through quantity, cost and tax, and then to
// the discount.
std::optional<QString> PurchaseDraft::problem() const {
    if (lines.empty())
        return noLinesText;
    for (const PurchaseDraftLine& l : lines) {
        if (l.quantity < 1 || l.quantity > NumberInput::maxQuantity)
            return NumberInput::ruleText({NumberKind::Quantity, u"Quantity of "_s + l.productName, 1, std::nullopt});
        if (auto refused = refusalOf(l.costText, l.unitCost, costRule(l.costField()), NumberInput::maxMoney))
            return refused;
        if (auto refused = refusalOf(l.taxText, l.taxRate, taxRule(l.taxField()), NumberInput::maxRate))
            return refused;
    }
    const NumberInput::Reading d = NumberInput::read(discountText, discountRule);
    if (!d.accepted())
        return d.rule;
    const double owed = subtotal() + taxAmount();
    // Has to come before the discount comparison: against an infinite sum any finite discount
    // would pass.
    if (!std::isfinite(owed))
        return u"The lines' total is too large to send."_s;
    if (*d.value > owed)
        return u"The discount cannot be more than the total with tax (%1)."_s.arg(MoneyFormatter::plainTwoDecimals(owed));
    return std::nullopt;
}

} // namespace veskora
