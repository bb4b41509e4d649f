#pragma once

#include "app_export.h"
#include "models/cart_item.h"
#include "utils/money_formatter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veskora {

class PosProvider;

// The discount of one unsaved cart line, flat or percentage, with a live preview of the line's
// new amount. Nothing reaches the line before "Apply" or "Remove Discount". The value can be at
// most what can apply (the item total, or 100 %); the note under the field says so, and a larger
// value keeps "Apply" off rather than being cut. Open it with open().
class VESKORA_APP_EXPORT LineDiscountDialog : public QDialog {
    Q_OBJECT
public:
    LineDiscountDialog(CartItem line, PosProvider* pos, QWidget* parent = nullptr);

    // The field's text as a value: trimmed, a finite decimal number, else 0.
    static double readValue(const QString& text);
    // The field's first text: empty without a discount, 10 or 12.50.
    static QString initialText(double discountValue);

    QString chosenType() const { return _type; }
    double previewDiscount() const;
    double previewTotal() const;
    double gross() const;
    // The largest value that can apply in the chosen type: the item total, or 100.
    double maximum() const;
    bool withinLimit() const;

    QLineEdit* valueField() const { return _field; }

private:
    void _refresh();

    CartItem _line;
    PosProvider* _pos;
    QString _type;
    MoneyFormatter _money{0, QStringLiteral("en_IN")};

    QPushButton* _flatButton = nullptr;
    QPushButton* _percentButton = nullptr;
    QLabel* _fieldLabel = nullptr;
    QLineEdit* _field = nullptr;
    QLabel* _limitNote = nullptr;
    QPushButton* _applyButton = nullptr;
    QLabel* _grossLabel = nullptr;
    QLabel* _discountLabel = nullptr;
    QLabel* _totalLabel = nullptr;
};

} // namespace veskora
