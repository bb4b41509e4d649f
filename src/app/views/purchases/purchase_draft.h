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

    // A field's text as a number: 0 when it does not read as one.
    static double parseNumber(const QString& text);

    double subtotal() const;
    double taxAmount() const;
    // The discount field, trimmed, as a number (0 when it does not read as one).
    double discount() const;
    // Subtotal plus tax less the discount, never below 0.
    double grandTotal() const;

    // What the selector answered: lines of products no longer chosen go, the others keep their
    // place and values, newly chosen products are appended with quantity 1, their price as cost
    // and their GST rate (or 0) as tax.
    void applySelection(const QList<Product>& chosen);
    QList<Product> selectedProducts() const;
    QList<PurchaseLine> items() const;

    // Why the draft may not be sent, naming the bad value; none when it may. The service would
    // book a negative or non-finite cost, rate or discount, or a discount above what is owed, as
    // it stands, so those never go out.
    std::optional<QString> problem() const;

    static const QString noLinesText; // "Please select at least one product."
};

} // namespace veskora
