#pragma once

#include "app_export.h"
#include "models/product.h"
#include "models/supplier.h"
#include "views/common/tables/change_request.h"
#include "views/purchases/purchase_lines_editor.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QScrollArea;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace veskora {

class DataRepository;

// What the editors ask for products with: given the lines' products, the chosen set or none
// when the user cancelled.
using PurchaseProductPicker =
    std::function<QCoro::Task<std::optional<QList<Product>>>(QWidget* parent, QList<Product> initial)>;

// What reads the opener's state again after a save whose answer was lost; movesStock says the
// save may have added stock, so the till's catalogue is read as well.
using PurchaseStateReader = std::function<StateReader(bool movesStock)>;

// The frame both purchase editors share: header with its close control, the supplier drop-down
// (loaded once), the lines editor with the product selector, the footer, the saving state and
// the notices. The order and receipt editors add their own fields and save step.
class VESKORA_APP_EXPORT PurchaseEditorDialog : public QDialog {
    Q_OBJECT
public:
    static const QString noSupplierText; // "No Supplier / General"

    PurchaseLinesEditor* linesEditor() const { return _lines; }
    QComboBox* supplierField() const { return _supplier; }
    QToolButton* closeButton() const { return _close; }
    QPushButton* cancelButton() const { return _cancel; }
    std::optional<qint64> chosenSupplier() const { return _chosenSupplier; }
    bool isLoadingSuppliers() const { return _loadingSuppliers; }
    bool isSaving() const { return _saving; }
    qint64 businessId() const { return _businessId; }

    // Tests and the application say how products are chosen; by default the shared selector.
    void setProductPicker(PurchaseProductPicker picker) { _picker = std::move(picker); }
    // The opener says how its state is read again after a lost answer; by default nothing is.
    void setStateReader(PurchaseStateReader reader) { _stateReader = std::move(reader); }
    // Runs the product step as the button does.
    QCoro::Task<> chooseProducts();

    void reject() override;

protected:
    PurchaseEditorDialog(DataRepository& repository, qint64 businessId, QString title, QString subtitle,
                         QString loadingText, PurchaseLinesEditor::Texts texts, QWidget* parent);

    // Adds a widget to the scrolling body, under what is there.
    void addBodyWidget(QWidget* widget);
    // The labelled supplier drop-down, for the subclass to place.
    QWidget* supplierBlock() const { return _supplierBlock; }
    QHBoxLayout* footer() const { return _footer; }
    QWidget* bodyHost() const { return _bodyHost; }
    void setChosenSupplier(std::optional<qint64> id);
    // Saving on: the leaving and saving buttons off (the subclass names its own).
    virtual void showSaving(bool saving);
    void startSupplierLoad();
    // Runs a save: the saving state, then the step; success closes the dialog accepted, a failure
    // clears the saving state and says why in red, keeping every input. A lost answer keeps
    // every input too and says that the opener's state was read again. `step` gives no answer
    // and no text when the dialog went away meanwhile.
    QCoro::Task<> runSave(std::function<QCoro::Task<ChangeOutcome<bool>>()> step);
    // Sends a save's request; a lost answer reads the opener's state again (see runSave).
    template <typename T> QCoro::Task<ChangeOutcome<T>> sendSave(QCoro::Task<T> request, bool movesStock) {
        return awaitChange(this, std::move(request), _readerFor(movesStock));
    }
    QCoro::Task<ChangeOutcome<bool>> sendSave(QCoro::Task<> request, bool movesStock) {
        return awaitChange(this, std::move(request), _readerFor(movesStock));
    }
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Fields side by side from 560 wide, one above the other when narrower.
    virtual void arrange(bool sideBySide) { Q_UNUSED(sideBySide); }

    DataRepository& _repository;
    qint64 _businessId;
    bool _saving = false;

private:
    StateReader _readerFor(bool movesStock) const;
    QCoro::Task<> _loadSuppliers();
    void _fillSuppliers();

    QString _loadingText;
    QList<Supplier> _suppliers;
    std::optional<qint64> _chosenSupplier;
    bool _loadingSuppliers = true;
    PurchaseProductPicker _picker;
    PurchaseStateReader _stateReader;
    PurchaseLinesEditor* _lines;
    QComboBox* _supplier;
    QWidget* _supplierBlock;
    QToolButton* _close;
    QPushButton* _cancel;
    QVBoxLayout* _body;
    QWidget* _bodyHost;
    QScrollArea* _scroll;
    QHBoxLayout* _footer;
};

} // namespace veskora
