#pragma once

#include "app_export.h"
#include "models/customer.h"
#include "models/item_return.h"
#include "models/item_return_line.h"
#include "models/product.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <optional>
#include <variant>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace veskora {

class DataRepository;
class PosProvider;

// One returned product while the return is being recorded.
struct EditableReturnLine {
    qint64 productId = 0;
    QString productName;
    qint64 stock = 0; // when it was picked
    int quantity = 1;
    double unitPrice = 0;
    // What the unit price field holds; the price is read from it.
    QString priceText;

    bool operator==(const EditableReturnLine&) const = default;
};

// Records goods a customer hands back: products picked with the multi-product selector, a
// quantity and unit price per line, an optional customer, reason and notes, and whether the refund
// leaves the cash drawer. Saving records the return (the service adds the stock back), reloads
// the till's catalogue and closes with Accepted.
class VESKORA_APP_EXPORT ReturnItemsDialog : public QDialog {
    Q_OBJECT
public:
    ReturnItemsDialog(DataRepository& repository, PosProvider& pos, qint64 businessId, QWidget* parent = nullptr);

    // The selector's answer merged into the lines: lines of products no longer chosen go, lines
    // that stay keep their quantity and price, new products are appended with quantity 1 at
    // their offer price (else their price).
    static std::vector<EditableReturnLine> mergeSelection(std::vector<EditableReturnLine> lines,
                                                          const QList<Product>& chosen);
    // The lines as the selector's opening choice (partial product records).
    static QList<Product> selectionOf(const std::vector<EditableReturnLine>& lines);
    // A price field's text as the kit reads money: empty counts as 0; none for anything the
    // field does not take (not a number, negative, an exponent form, beyond 9,999,999,999.99 or
    // more than two decimals), which may not be saved.
    static std::optional<double> readPrice(const QString& text);
    // The request lines, or the text that says which line cannot be saved.
    static std::variant<QList<ItemReturnLine>, QString> requestLines(const std::vector<EditableReturnLine>& lines);

    const std::vector<EditableReturnLine>& lines() const { return _lines; }
    void setLines(std::vector<EditableReturnLine> lines);
    const std::optional<Customer>& customer() const { return _selectedCustomer; }
    void setCustomer(std::optional<Customer> customer);
    bool isSaving() const { return _isSaving; }
    bool deductFromCash() const { return _deductFromCash; }
    void setDeductFromCash(bool on);
    int totalQuantity() const;
    double totalAmount() const;
    QString formError() const;

    void submit();
    void openProductSelector();
    void openCustomerSearch();
    void reject() override;

    QPushButton* customerField() const { return _customerField; }
    QToolButton* customerClear() const { return _customerClear; }
    QLineEdit* reasonField() const { return _reason; }
    QPlainTextEdit* notesField() const { return _notes; }
    QPushButton* selectButton() const { return _selectButton; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* closeButton() const { return _close; }
    QCheckBox* deductBox() const { return _deductBox; }
    QFrame* linesBox() const { return _linesBox; }
    QWidget* emptyBox() const { return _emptyBox; }
    // The price field and the stepper's number box of a line, by its position.
    QLineEdit* priceField(int line) const;
    QWidget* lineRow(int line) const;
    QLabel* totalQuantityLabel() const { return _totalQty; }
    QLabel* totalAmountLabel() const { return _totalValue; }
    bool isSideBySide() const { return _sideBySide; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> _openMultiProductSelector();
    QCoro::Task<> _openCustomerSearch();
    QCoro::Task<> _submit();
    void _rebuildLines();
    void _refreshTotals();
    void _refreshCustomer();
    void _refreshSaving();
    void _applyWidth(int width);

    DataRepository& _repository;
    PosProvider& _pos;
    qint64 _businessId;
    std::vector<EditableReturnLine> _lines;
    std::optional<Customer> _selectedCustomer;
    bool _isSaving = false;
    bool _deductFromCash = false;
    bool _pickerOpen = false;
    bool _sideBySide = true;

    QPushButton* _close;
    QPushButton* _customerField;
    QToolButton* _customerClear;
    QLineEdit* _reason;
    QBoxLayout* _topPair;
    QBoxLayout* _bottomPair;
    QLabel* _productsTitle;
    QPushButton* _selectButton;
    QFrame* _linesBox;
    QVBoxLayout* _linesLayout;
    QWidget* _emptyBox;
    QPlainTextEdit* _notes;
    QLabel* _totalQty;
    QLabel* _totalValue;
    QFrame* _deductRow;
    QCheckBox* _deductBox;
    QLabel* _formError;
    QPushButton* _cancel;
    QPushButton* _save;
    struct LineWidgets {
        QWidget* row;
        QLabel* stock;
        QLineEdit* price;
        QLabel* total;
    };
    std::vector<LineWidgets> _lineWidgets;
};

} // namespace veskora
