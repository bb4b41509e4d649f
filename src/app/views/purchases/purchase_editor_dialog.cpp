/*
 * Builds the modal frame for editing a purchase and runs its supplier load, product choice and
 * save as coroutines on the dialog. The chosen supplier's id is kept apart from the drop-down,
 * which is rebuilt from that id and the loaded list whenever either changes. Product choices pass
 * through the picker into the line editor's draft. During a save, _saving blocks the ways of
 * closing the dialog, and runSave decides from the outcome whether it stays open or is accepted.
 */
#include "purchase_editor_dialog.h"

#include "config/style_tokens.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/purchases/purchase_product_picker.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

const QString PurchaseEditorDialog::noSupplierText = u"No Supplier / General"_s;

PurchaseEditorDialog::PurchaseEditorDialog(DataRepository& repository, qint64 businessId, QString title,
                                           QString subtitle, QString loadingText, PurchaseLinesEditor::Texts texts,
                                           QWidget* parent)
    : QDialog(parent), _repository(repository), _businessId(businessId), _loadingText(std::move(loadingText)) {
    setModal(true);
    setWindowTitle(title);
    setAccessibleName(title);
    setMaximumSize(860, 740);
    // Qt holds back the resize event of a widget that is not yet visible until it is shown, so
    // resizeEvent() does not run here, before _lines exists.
    resize(820, 700);
    _picker = purchaseProductPicker(repository, businessId);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* icon = new KitLabel(this);
    icon->setPixmap(glyphIcon(ComponentGlyph::Assignment, t.primary, 26).pixmap(26, 26));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* titleLabel = new KitLabel(title, this);
    titleLabel->setObjectName(u"purchaseEditorTitle"_s);
    // Plain text keeps a title that contains markup characters from being rendered as rich text;
    // the subtitle is treated the same way.
    titleLabel->setTextFormat(Qt::PlainText);
    t.title.applyTo(titleLabel);
    auto* subtitleLabel = new KitLabel(subtitle, this);
    subtitleLabel->setTextFormat(Qt::PlainText);
    subtitleLabel->setWordWrap(true);
    t.subtitle.applyTo(subtitleLabel);
    titles->addWidget(titleLabel);
    titles->addWidget(subtitleLabel);
    head->addLayout(titles, 1);
    _close = new QToolButton(this);
    _close->setObjectName(u"purchaseEditorClose"_s);
    _close->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 18));
    _close->setToolTip(u"Close"_s);
    _close->setAccessibleName(u"Close"_s);
    _close->setAutoRaise(true);
    _close->setFocusPolicy(Qt::StrongFocus);
    connect(_close, &QToolButton::clicked, this, &PurchaseEditorDialog::reject);
    head->addWidget(_close, 0, Qt::AlignTop);
    root->addLayout(head);

    auto* scroll = _scroll = new QScrollArea(this);
    scroll->setObjectName(u"purchaseEditorScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // With no horizontal scrolling the body has to fit the width it is given, which is why
    // resizeEvent() passes the available width on to the line editor.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _bodyHost = new QWidget(scroll);
    _bodyHost->setObjectName(u"purchaseEditorBody"_s);
    _body = new QVBoxLayout(_bodyHost);
    _body->setContentsMargins(0, 0, 6, 0);
    _body->setSpacing(16);
    scroll->setWidget(_bodyHost);
    root->addWidget(scroll, 1);

    // The supplier block and the line editor below become children of the body here but are not
    // yet placed in its layout.
    _supplierBlock = new QWidget(_bodyHost);
    auto* supplierColumn = new QVBoxLayout(_supplierBlock);
    supplierColumn->setContentsMargins(0, 0, 0, 0);
    supplierColumn->setSpacing(6);
    auto* supplierLabel = new KitLabel(u"S&upplier (Optional)"_s, _supplierBlock);
    t.fieldLabel.applyTo(supplierLabel);
    _supplier = new QComboBox(_supplierBlock);
    _supplier->setObjectName(u"purchaseSupplier"_s);
    _supplier->setAccessibleName(u"Supplier (Optional)"_s);
    // The buddy makes Alt+U, from the label's ampersand, move the focus to the drop-down.
    supplierLabel->setBuddy(_supplier);
    supplierColumn->addWidget(supplierLabel);
    supplierColumn->addWidget(_supplier);
    // The activated signal comes from the user's choice only, so refilling the list does not
    // overwrite the chosen id. The first row carries no data and therefore means no supplier.
    connect(_supplier, &QComboBox::activated, this, [this](int index) {
        const QVariant id = _supplier->itemData(index);
        _chosenSupplier = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    });

    _lines = new PurchaseLinesEditor(std::move(texts), _bodyHost);
    connect(_lines, &PurchaseLinesEditor::selectRequested, this,
            [this] { runFor(this, chooseProducts(), "choose purchase products"); });

    _footer = new QHBoxLayout;
    _footer->setSpacing(10);
    // The stretch pushes the buttons to the right; a button appended to _footer later stands to
    // the right of Cancel.
    _footer->addStretch(1);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Outlined, this);
    _cancel->setObjectName(u"purchaseEditorCancel"_s);
    connect(_cancel, &QPushButton::clicked, this, &PurchaseEditorDialog::reject);
    _footer->addWidget(_cancel);
    root->addLayout(_footer);

    _fillSuppliers();
}

// Widgets appear from top to bottom in the order of the calls. The widget may have been created
// under another parent, so it is moved to the body first.
void PurchaseEditorDialog::addBodyWidget(QWidget* widget) {
    widget->setParent(_bodyHost);
    _body->addWidget(widget);
}

void PurchaseEditorDialog::startSupplierLoad() {
    runFor(this, _loadSuppliers(), "load suppliers");
}

QCoro::Task<> PurchaseEditorDialog::_loadSuppliers() {
    QList<Supplier> list;
    try {
        const std::optional<QList<Supplier>> answer =
            co_await whileAlive(this, _repository.getSuppliers(_businessId, std::nullopt));
        // An empty answer means the dialog went away during the wait, so no member may be touched
        // after it.
        if (!answer)
            co_return;
        list = *answer;
    } catch (const std::exception&) {
        // The drop-down then offers only "No Supplier / General".
    }
    // After a failed load the list is empty, but the loading flag is cleared all the same, so the
    // drop-down does not stay on its loading text.
    _suppliers = list;
    _loadingSuppliers = false;
    _fillSuppliers();
}

// May be called before the suppliers have arrived: the id is remembered, and the refill after the
// load selects its row.
void PurchaseEditorDialog::setChosenSupplier(std::optional<qint64> id) {
    _chosenSupplier = id;
    _fillSuppliers();
}

void PurchaseEditorDialog::_fillSuppliers() {
    // Clearing and refilling would otherwise announce index changes while the list is only half
    // built.
    const QSignalBlocker block(_supplier);
    _supplier->clear();
    _supplier->addItem(_loadingSuppliers ? _loadingText : noSupplierText);
    int current = 0;
    bool listed = false;
    for (const Supplier& s : std::as_const(_suppliers)) {
        _supplier->addItem(s.name, QVariant::fromValue<qlonglong>(s.id));
        if (_chosenSupplier && s.id == *_chosenSupplier) {
            current = _supplier->count() - 1;
            listed = true;
        }
    }
    // A supplier the list does not hold (deleted, or of another page's load) is still the one the
    // record names and the one that is sent: it is shown as such, not as no supplier.
    if (_chosenSupplier && !listed && !_loadingSuppliers) {
        // Row 1 lies directly below "No Supplier / General". With id 42 chosen and three suppliers
        // loaded, the rows are no supplier, "Unknown supplier #42" and then the three.
        _supplier->insertItem(1, u"Unknown supplier #"_s + QString::number(*_chosenSupplier),
                              QVariant::fromValue<qlonglong>(*_chosenSupplier));
        current = 1;
    }
    _supplier->setCurrentIndex(current);
}

QCoro::Task<> PurchaseEditorDialog::chooseProducts() {
    const QList<Product> initial = _lines->draft().selectedProducts();
    // The copy lives in the coroutine's frame, so the picker being called does not depend on the
    // member while this waits.
    const PurchaseProductPicker picker = _picker;
    if (!picker)
        co_return;
    QWidget* const parent = this;
    const std::optional<std::optional<QList<Product>>> answer = co_await whileAlive(this, picker(parent, initial));
    // The outer optional is empty when the dialog is gone, the inner one when the picker gave no
    // choice; both leave the lines alone. An empty list is a real answer and removes every line.
    if (!answer || !*answer)
        co_return;
    _lines->applySelection(**answer);
}

StateReader PurchaseEditorDialog::_readerFor(bool movesStock) const {
    if (_stateReader)
        return _stateReader(movesStock);
    return []() -> QCoro::Task<bool> { co_return false; };
}

// The step is taken by value so that what it captures lives in this coroutine's frame until the
// save has finished.
QCoro::Task<> PurchaseEditorDialog::runSave(std::function<QCoro::Task<ChangeOutcome<bool>>()> step) {
    QPointer<PurchaseEditorDialog> self(this);
    showSaving(true);
    std::optional<QString> failure;
    ChangeOutcome<bool> outcome;
    try {
        outcome = co_await step();
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    } catch (...) {
        failure = u"Exception: unknown error"_s;
    }
    // Failures are only noted in the handlers above and shown after this check, because the dialog
    // may have been destroyed while the step ran.
    if (!self)
        co_return;
    if (failure) {
        showSaving(false);
        Notices::show(this, u"Error: "_s + *failure, Notices::failure);
        co_return;
    }
    if (outcome.lostText) {
        // The service may hold the order all the same: what was typed stays, and the page
        // behind shows what the service now has.
        showSaving(false);
        tellLostAnswer(this, *outcome.lostText);
        co_return;
    }
    if (!outcome.answer)
        co_return;
    _saving = false; // lets the dialog close; the buttons stay as they are while it goes
    accept();
}

// Disabling the buttons does not stop Escape or the window's own close button; reject() and
// closeEvent() test the flag for those.
void PurchaseEditorDialog::showSaving(bool saving) {
    _saving = saving;
    _close->setEnabled(!saving);
    _cancel->setEnabled(!saving);
}

void PurchaseEditorDialog::reject() {
    if (_saving)
        return; // a running save ends the dialog itself
    QDialog::reject();
}

void PurchaseEditorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The dialog's own margins and the scroll bar's room leave this much for the body.
    const int available = event->size().width() - 40 - 20;
    _lines->setAvailableWidth(available);
    arrange(available >= PurchaseLinesEditor::sideBySideFrom);
}

void PurchaseEditorDialog::closeEvent(QCloseEvent* event) {
    if (_saving) {
        // Ignoring the event keeps the window open, so that the save's result or error still has a
        // dialog to appear in.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace veskora
