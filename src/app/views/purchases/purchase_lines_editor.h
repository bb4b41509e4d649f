#pragma once

#include "app_export.h"
#include "views/purchases/purchase_draft.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace veskora {

class QuantityStepperField;

// The body both purchase editors share: the product lines (quantity, cost, tax, line total,
// remove), the button that opens the product selector, the discount and notes fields and the
// summary. The fields sit beside the summary from 560 wide, above it when narrower.
class VESKORA_APP_EXPORT PurchaseLinesEditor : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString heading;       // "Order Items"
        QString hint;          // under the heading
        QString emptyText;     // the empty panel's second line
        QString stockSuffix;   // after "Current Stock: <n>"
        QString notesLabel;    // "Notes / Reference (Optional)"
        QString removeTooltip; // empty: none
    };
    static constexpr int sideBySideFrom = 560;

    PurchaseLinesEditor(Texts texts, QWidget* parent = nullptr);

    const PurchaseDraft& draft() const { return _draft; }
    // Replaces lines and discount (the prefill); rows are rebuilt.
    void setDraft(const PurchaseDraft& draft);
    void applySelection(const QList<Product>& chosen);
    void setNotes(const QString& notes);
    QString notes() const;

    QPushButton* selectButton() const { return _select; }
    QLineEdit* discountField() const { return _discount; }
    QPlainTextEdit* notesField() const { return _notes; }
    QLabel* headingLabel() const { return _heading; }
    // The summary's figures as shown: "subtotal", "tax", "discount", "grand".
    QString summaryText(const QString& key) const;
    // A line's shown total, or empty when there is no such line.
    QString lineTotalText(qint64 productId) const;
    QLineEdit* costField(qint64 productId) const;
    QLineEdit* taxField(qint64 productId) const;
    QPushButton* removeButton(qint64 productId) const;
    QuantityStepperField* stepper(qint64 productId) const;
    bool isSideBySide() const { return _sideBySide; }
    // The width the editor may take (its scroll area's), which decides beside or above: its own
    // width cannot, as the side-by-side rows hold it wide.
    void setAvailableWidth(int width);

Q_SIGNALS:
    void selectRequested();
    void changed();

private:
    PurchaseDraftLine* _line(qint64 productId);
    void _rebuildRows();
    void _refreshFigures();
    void _arrange(bool sideBySide);

    struct RowWidgets {
        QPointer<QuantityStepperField> stepper;
        QPointer<QLineEdit> cost;
        QPointer<QLineEdit> tax;
        QPointer<QLabel> total;
        QPointer<QPushButton> remove;
        QPointer<QBoxLayout> layout;
    };

    Texts _texts;
    QMap<qint64, RowWidgets> _rowWidgets;
    PurchaseDraft _draft;
    bool _sideBySide = true;
    QLabel* _heading;
    QPushButton* _select;
    QWidget* _empty;
    QWidget* _rowsHost;
    QVBoxLayout* _rows;
    QBoxLayout* _bottom;
    QLineEdit* _discount;
    QPlainTextEdit* _notes;
    QMap<QString, QLabel*> _summary;
};

} // namespace veskora
