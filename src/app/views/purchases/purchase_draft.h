#pragma once

#include "app_export.h"
#include "models/product.h"
#include "models/purchase_line.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace veskora {

// One editable line of a purchase order or receipt being written: at most one per product.
struct VESKORA_APP_EXPORT PurchaseDraftLine {
    qint64 productId = 0;
    QString productName;
    qint64 currentStock = 0; // shown only
    int quantity = 1;
    double unitCost = 0; // rupees per unit before tax
    double taxRate = 0;  // percent
    // What the user typed in the line's cost and tax fields, once edited: the save takes them by
    // the fields' rules. Until then the figures are the record's or the product's.
    std::optional<QString> costText;
    std::optional<QString> taxText;

    // A field's new text; the figure follows it (0 while the field does not take the text).
    void setCostText(const QString& text);
    void setTaxText(const QString& text);
    // The lines' fields as their labels name them ("Cost ₹ of Tea").
    QString costField() const;
    QString taxField() const;

    double base() const { return quantity * unitCost; }
    double taxAmount() const { return quantity * unitCost * (taxRate / 100); }
    double lineTotal() const { return base() + (taxRate / 100) * base(); }

    // A line as the order or receipt being edited holds it (no stock figure: 0).
    static PurchaseDraftLine fromItem(const PurchaseLine& item);
    // The line as the request sends it.
    PurchaseLine toItem() const;
    // The line as the product selector is given it.
    Product toProduct() const;
};

// The lines and the discount of an editor, with the arithmetic both purchase editors share:
// floating point throughout, nothing rounded except for display.
class VESKORA_APP_EXPORT PurchaseDraft {
public:
    std::vector<PurchaseDraftLine> lines;
    QString discountText = QStringLiteral("0");

    double subtotal() const;
    double taxAmount() const;
    // The discount field as its rule reads it: 0 when blank or refused.
    double discount() const;
    // Subtotal plus tax less the discount, never below 0.
    double grandTotal() const;

    // What the selector answered: lines of products no longer chosen go, the others keep their
    // place and values, newly chosen products are appended with quantity 1, their price as cost
    // and their GST rate (or 0) as tax.
    void applySelection(const QList<Product>& chosen);
    QList<Product> selectedProducts() const;
    QList<PurchaseLine> items() const;

    // Why the draft may not be sent, naming the field and its rule; none when it may. The service
    // would book what is sent as it stands: a typed cost, rate or discount the field does not take
    // (beyond its range, an exponent form, not a number), a figure out of range, or a discount
    // above what is owed never go out.
    std::optional<QString> problem() const;

    static const QString noLinesText; // "Please select at least one product."
};

} // namespace veskora
