/*
 * Builds a form that searches for a product, takes a reason, direction, quantity and notes, and
 * sends one stock adjustment to the repository. Input handlers change a few members and then call
 * _refresh(), which updates the results, tile, buttons, preview and errors from them. Typing goes
 * through a debounce timer to _runSearch(), whose answers count only while their generation is the
 * newest. fieldErrors() decides both whether the save button is enabled and what the validator
 * reports, and _save() relies on it for a chosen product. The stock change is worked out whenever
 * asked, not stored.
 */
#include "record_adjustment_dialog.h"

#include "config/style_tokens.h"
#include "models/stock_adjustment.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {
int gSearchDelayMs = 300;
}

void RecordAdjustmentDialog::setSearchDelay(int ms) {
    gSearchDelayMs = ms;
}

// Each pair is a code and its label. The code becomes the button's "code" property and is what
// _save() sends; "audit_adjustment" is also compared by literal in effectiveDirection(),
// setReason() and _refresh(), so a renamed code has to change there too.
const QList<QPair<QString, QString>>& RecordAdjustmentDialog::reasons() {
    static const QList<QPair<QString, QString>> list{{u"expired"_s, u"Expired"_s},
                                                     {u"damaged"_s, u"Damaged"_s},
                                                     {u"lost"_s, u"Lost"_s},
                                                     {u"audit_adjustment"_s, u"Audit Adjustment"_s}};
    return list;
}

NumberInput::Reading RecordAdjustmentDialog::readQuantity(const QString& text) {
    return NumberInput::read(text, {NumberKind::Quantity, u"Quantity"_s, 1, std::nullopt});
}

// Only an audit may add stock: "audit_adjustment" with "increase" gives "increase", while "lost"
// with "increase" still gives "decrease", as does an unknown direction.
QString RecordAdjustmentDialog::effectiveDirection(const QString& reason, const QString& direction) {
    return reason == "audit_adjustment"_L1 && direction == "increase"_L1 ? u"increase"_s : u"decrease"_s;
}

// An unreadable quantity wins over a shortfall, and the shortfall is tested only with a product.
// With 5 in stock, taking 8 gives a previewStock of -3 and the message "Cannot reduce stock below
// 0 (available: 5)."; taking 5 gives 0 and passes.
QMap<QString, QString> RecordAdjustmentDialog::fieldErrors(const std::optional<Product>& product,
                                                           const QString& quantityText, qint64 previewStock) {
    QMap<QString, QString> errors;
    if (!product)
        errors.insert(u"product"_s, u"Please search and select a product."_s);
    const NumberInput::Reading quantity = readQuantity(quantityText);
    if (!quantity.accepted())
        errors.insert(u"quantity"_s, quantity.message(u"Enter a quantity greater than 0."_s));
    else if (product && previewStock < 0)
        errors.insert(u"quantity"_s,
                      u"Cannot reduce stock below 0 (available: "_s + QString::number(product->stock) + u")."_s);
    return errors;
}

RecordAdjustmentDialog::RecordAdjustmentDialog(DataRepository& repository, qint64 businessId, QWidget* parent)
    : FormDialog(u"Record Stock Adjustment"_s, u"Save Adjustment"_s, parent), _repository(repository),
      _businessId(businessId) {
    setObjectName(u"recordAdjustmentDialog"_s);
    setMinimumWidth(480);
    setMaximumWidth(520);
    addMessage(u"Updates live inventory and logs an audit trail entry"_s);
    const StyleTokens t = StyleTokens::forWidget(this);

    // Product: the search with its results panel, or the chosen product's tile.
    auto* product = new QWidget;
    auto* pl = new QVBoxLayout(product);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(6);
    _search = new QLineEdit(product);
    _search->setObjectName(u"adjustmentProductSearch"_s);
    _search->setPlaceholderText(u"Type product name or barcode to search..."_s);
    _search->setAccessibleName(u"Product"_s);
    _search->addAction(glyphIcon(ComponentGlyph::Search, t.mutedText, 18), QLineEdit::LeadingPosition)
        ->setText(u"Search"_s);
    _search->installEventFilter(this);
    pl->addWidget(_search);
    _panel = new QFrame(product);
    _panel->setObjectName(u"adjustmentResultsPanel"_s);
    _panel->setMaximumHeight(175);
    // The object name in the selector keeps the border on this frame; a bare QFrame rule would
    // also frame the list inside, which is a QFrame itself.
    _panel->setStyleSheet(u"QFrame#adjustmentResultsPanel { border: 1px solid %1; border-radius: 10px; }"_s.arg(
        t.border.name()));
    auto* panelLayout = new QVBoxLayout(_panel);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    _hint = new KitLabel(_panel);
    _hint->setObjectName(u"adjustmentResultsHint"_s);
    _hint->setTextFormat(Qt::PlainText);
    _hint->setProperty("role", u"muted"_s);
    panelLayout->addWidget(_hint);
    _resultsList = new QListWidget(_panel);
    _resultsList->setObjectName(u"adjustmentResults"_s);
    _resultsList->setAccessibleName(u"Matching products"_s);
    _resultsList->setFrameShape(QFrame::NoFrame);
    panelLayout->addWidget(_resultsList);
    // Both signals are needed: activation covers the Enter key, while on platforms where the mouse
    // activates by double click only itemClicked answers a single one.
    connect(_resultsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseResult(_resultsList->row(item)); });
    connect(_resultsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseResult(_resultsList->row(item)); });
    pl->addWidget(_panel);
    _tile = kitButton(QString(), KitButtonVariant::Outlined, product);
    _tile->setObjectName(u"adjustmentProductTile"_s);
    _tile->setIcon(glyphIcon(ComponentGlyph::Inventory, t.primary, 18));
    connect(_tile, &QPushButton::clicked, this, &RecordAdjustmentDialog::reopenSearch);
    pl->addWidget(_tile);
    addField(u"product"_s, u"&Product"_s, product, 2);
    // The caption leads to the search field inside the frame, not to the frame.
    labelFor(u"product"_s)->setBuddy(_search);
    connect(_search, &QLineEdit::textChanged, this, &RecordAdjustmentDialog::_onSearchChanged);

    // Reason, and for an audit the direction.
    auto* reason = new QWidget;
    auto* rl = new QHBoxLayout(reason);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(8);
    for (const auto& [code, label] : reasons()) {
        auto* b = new QToolButton(reason);
        b->setObjectName(u"reason_"_s + code);
        b->setText(label);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("code", code);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(38);
        nameForAssistiveTech(b);
        // Qt toggles a checkable button on every click, so clicking the chosen reason would
        // uncheck it. setReason() ends in _refresh(), which sets each button's check from _reason
        // again and so keeps the choice exclusive without a button group.
        connect(b, &QToolButton::clicked, this, [this, code] { setReason(code); });
        rl->addWidget(b, 1);
        _reasonButtons << b;
    }
    addField(u"reason"_s, u"&Reason"_s, reason, 2);
    _directionRow = new QWidget(this);
    auto* dl = new QHBoxLayout(_directionRow);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(8);
    _decrease = kitButton(u"Deduct Stock (-)"_s, KitButtonVariant::Outlined, _directionRow);
    _decrease->setObjectName(u"directionDecrease"_s);
    _decrease->setCheckable(true);
    _increase = kitButton(u"Add Stock (+)"_s, KitButtonVariant::Outlined, _directionRow);
    _increase->setObjectName(u"directionIncrease"_s);
    _increase->setCheckable(true);
    connect(_decrease, &QPushButton::clicked, this, [this] { setDirection(u"decrease"_s); });
    connect(_increase, &QPushButton::clicked, this, [this] { setDirection(u"increase"_s); });
    dl->addWidget(_decrease, 1);
    dl->addWidget(_increase, 1);
    addField(u"direction"_s, u"Di&rection"_s, _directionRow, 2);

    // The starting "1" is set before textChanged is connected, as the handler runs _refresh(),
    // which needs the preview label created further down.
    _qty = new QLineEdit(u"1"_s);
    _qty->setObjectName(u"adjustmentQuantity"_s);
    _qty->setPlaceholderText(u"1"_s);
    _qty->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(_qty, &QLineEdit::textChanged, this, [this] {
        setFormError({});
        _refresh();
    });
    addField(u"quantity"_s, u"&Quantity"_s, _qty);
    _preview = new KitLabel;
    _preview->setObjectName(u"adjustmentPreview"_s);
    _preview->setTextFormat(Qt::PlainText);
    _preview->setMinimumHeight(36);
    addField(u"preview"_s, u"Stock Preview"_s, _preview);

    _notes = new QPlainTextEdit;
    _notes->setObjectName(u"adjustmentNotes"_s);
    _notes->setPlaceholderText(u"Batch expired, broken packaging, physical audit count..."_s);
    _notes->setTabChangesFocus(true);
    // Room for two lines of text plus 22 pixels: a line spacing of 16 gives a height of 54.
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 22);
    addField(u"notes"_s, u"&Notes (Optional)"_s, _notes, 2);

    primaryButton()->setIcon(glyphIcon(ComponentGlyph::Check, Qt::white, 16));

    _debounce = new QTimer(this);
    _debounce->setSingleShot(true);
    connect(_debounce, &QTimer::timeout, this,
            [this] { runFor(this, _runSearch(_search->text().trimmed()), "product search"); });

    // The checks the button already enforces, kept for Enter and for anything else that submits.
    setValidator([this]() { return fieldErrors(_selectedProduct, _qty->text(), previewStock()); });
    setSubmit([this]() { return _save(); });
    _search->setFocus(Qt::OtherFocusReason);
    _refresh();
}

qint64 RecordAdjustmentDialog::quantity() const {
    // A refused text counts as nothing: the preview stays at the stock.
    return readQuantity(_qty->text()).whole();
}

// The sign carries the direction: a quantity of 3 gives -3 for "expired" and 3 for an audit that
// increases.
qint64 RecordAdjustmentDialog::delta() const {
    const qint64 q = quantity();
    return effectiveDirection(_reason, _direction) == "increase"_L1 ? q : -q;
}

// Without a product the stock counts as 0, so the default quantity of 1 gives -1. Callers
// therefore check for a product before they treat a negative value as a shortfall.
qint64 RecordAdjustmentDialog::previewStock() const {
    return (_selectedProduct ? _selectedProduct->stock : 0) + delta();
}

QString RecordAdjustmentDialog::previewText() const {
    if (!_selectedProduct)
        return u"Select product"_s;
    return QString::number(_selectedProduct->stock) + u" → "_s + QString::number(previewStock());
}

// The cases are tried in order, and an empty result tells _refresh() to show the list instead of
// the hint. A running search says so only when there are no earlier results, so those stay on
// screen until the new answer replaces them.
QString RecordAdjustmentDialog::resultsHint() const {
    if (_search->text().trimmed().isEmpty())
        return u"Type product name or barcode to search..."_s;
    if (_isSearching && _results.isEmpty())
        return u"Searching products..."_s;
    if (_results.isEmpty())
        return u"No matching products found"_s;
    return QString();
}

QToolButton* RecordAdjustmentDialog::reasonButton(const QString& code) const {
    for (QToolButton* b : _reasonButtons)
        if (b->property("code").toString() == code)
            return b;
    return nullptr;
}

QPushButton* RecordAdjustmentDialog::directionButton(const QString& direction) const {
    return direction == "increase"_L1 ? _increase : _decrease;
}

// Leaving the audit resets the direction: audit with "increase", then "lost", then audit again
// starts at "decrease".
void RecordAdjustmentDialog::setReason(const QString& code) {
    _reason = code;
    if (code != "audit_adjustment"_L1)
        _direction = u"decrease"_s;
    setFormError({});
    _refresh();
}

void RecordAdjustmentDialog::setDirection(const QString& direction) {
    _direction = direction == "increase"_L1 ? u"increase"_s : u"decrease"_s;
    _refresh();
}

void RecordAdjustmentDialog::_onSearchChanged(const QString& text) {
    _debounce->stop();
    _showResults = true;
    if (!text.trimmed().isEmpty()) {
        // Each change restarts the wait, so at 300 ms the letters of "par" typed 100 ms apart
        // cause one search, 300 ms after the last letter.
        _debounce->start(gSearchDelayMs);
    } else {
        _results.clear();
        _isSearching = false;
        ++_searchGeneration; // an answer still out is for text no longer there
    }
    _refresh();
}

QCoro::Task<> RecordAdjustmentDialog::_runSearch(QString text) {
    // Each search takes the next number. If search 1 is still out when search 2 starts,
    // _searchGeneration is 2; answer 1 then fails the comparison below and leaves _results and
    // _isSearching to search 2.
    const quint64 generation = ++_searchGeneration;
    _isSearching = true;
    _refresh();
    std::optional<QList<Product>> answer;
    try {
        answer = co_await whileAlive(this, _repository.searchProducts(_businessId, 20, text));
        // No value means the dialog went away during the wait, so the coroutine ends before it
        // touches a member.
        if (!answer)
            co_return;
    } catch (const std::exception&) {
        // A failed search keeps the earlier results; nothing is said.
    }
    // Only the newest search speaks: an earlier answer coming late never replaces it.
    if (generation != _searchGeneration)
        co_return;
    if (answer)
        _results = *answer;
    _isSearching = false;
    _refresh();
}

// Rows match _results one to one, because _refresh() adds one item per product in the same order.
// The product is copied out, so clearing or replacing _results later leaves the choice as it is.
void RecordAdjustmentDialog::chooseResult(int index) {
    if (index < 0 || index >= _results.size())
        return;
    _selectedProduct = _results.at(index);
    _showResults = false;
    setFormError({});
    _refresh();
    // Set after _refresh() has shown the tile and hidden the search field and panel, since Qt
    // takes the focus from a widget that gets hidden.
    _tile->setFocus(Qt::OtherFocusReason);
}

// The chosen product stays chosen until another result is picked, so the preview, the errors and a
// save still count on it.
void RecordAdjustmentDialog::reopenSearch() {
    _showResults = true;
    _search->clear();
    _results.clear();
    _refresh();
    _search->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<QString>> RecordAdjustmentDialog::_save() {
    // Everything the request needs is read before the wait, so later changes to the fields do not
    // alter what is sent.
    DataRepository& repository = _repository;
    const qint64 businessId = _businessId;
    // The optional is read unchecked: this may run only after fieldErrors() has passed, which
    // demands a chosen product.
    const qint64 productId = _selectedProduct->id;
    const QString reason = _reason;
    const QString type = effectiveDirection(_reason, _direction);
    // Sent without a sign, since type carries the direction: 4 expired items go out as "decrease"
    // and 4.
    const qint64 qty = quantity();
    const QString notes = _notes->toPlainText().trimmed();
    try {
        // The adjustment may have been made all the same: the list behind shows what the
        // service holds, and the dialog keeps what was entered.
        const StateReader readState = ListPage::stateReaderOf(parentWidget());
        const ChangeOutcome<StockAdjustment> change = co_await awaitChange(
            this, repository.createStockAdjustment(businessId, productId, reason, type, qty, notes), readState);
        if (change.lostText)
            co_return change.lostText;
    } catch (const std::exception& e) {
        // The service's own words, without the prefix every failure carries.
        QString text = ServiceError::describe(e);
        const qsizetype at = text.indexOf("Exception: "_L1);
        // 11 is the length of "Exception: ", so "Exception: Out of stock" becomes "Out of stock";
        // a text without the prefix is returned unchanged.
        if (at >= 0)
            text.remove(at, 11);
        co_return text;
    }
    co_return std::nullopt;
}

// Brings the widgets in line with the members. It must not change the text of _search or _qty,
// whose textChanged handlers call it back.
void RecordAdjustmentDialog::_refresh() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const bool searching = !_selectedProduct || _showResults;
    _search->setVisible(searching);
    _panel->setVisible(_showResults);
    const QString hint = resultsHint();
    _hint->setText(hint);
    _hint->setVisible(!hint.isEmpty());
    _resultsList->setVisible(hint.isEmpty());
    _resultsList->clear();
    if (hint.isEmpty())
        for (const Product& p : std::as_const(_results)) {
            QString line = p.name;
            if (p.barcode && !p.barcode->isEmpty())
                line += u"  ·  Barcode: "_s + *p.barcode;
            line += u"  ·  Stock: "_s + QString::number(p.stock);
            auto* item = new QListWidgetItem(line, _resultsList);
            item->setForeground(p.stock > 0 ? t.primary : t.danger);
        }
    _tile->setVisible(!searching);
    if (_selectedProduct) {
        const QString text = _selectedProduct->name + u"   Stock: "_s + QString::number(_selectedProduct->stock) + u"  ⇅"_s;
        _tile->setText(text);
        _tile->setAccessibleName(u"Chosen product: "_s + text + u". Press to search again"_s);
    }

    for (QToolButton* b : std::as_const(_reasonButtons)) {
        const bool chosen = b->property("code").toString() == _reason;
        // setChecked() does not emit clicked, so this does not call setReason() again.
        b->setChecked(chosen);
        b->setStyleSheet(chosen ? u"QToolButton { border: 1.5px solid %1; color: %1; border-radius: 10px; font-weight: 600; }"_s.arg(t.primary.name())
                                : u"QToolButton { border: 1px solid %1; border-radius: 10px; }"_s.arg(t.border.name()));
    }
    const bool audit = _reason == "audit_adjustment"_L1;
    _directionRow->setVisible(audit);
    if (QLabel* l = labelFor(u"direction"_s))
        l->setVisible(audit);
    const bool up = _direction == "increase"_L1;
    _decrease->setChecked(!up);
    _increase->setChecked(up);
    _decrease->setStyleSheet(!up ? u"QPushButton { background: %1; color: %2; border: none; }"_s.arg(t.danger.name(), t.onDanger.name()) : QString());
    _increase->setStyleSheet(up ? u"QPushButton { background: %1; color: %2; border: none; }"_s.arg(t.success.name(), t.onPrimary.name()) : QString());

    _preview->setText(previewText());
    // Red only for a real shortfall: before a product is chosen there is no stock to fall short of.
    const bool below = _selectedProduct && previewStock() < 0;
    // Exactly 0 is not a shortfall: 5 in stock minus 5 shows "5 → 0" in the primary colour.
    _preview->setStyleSheet(u"QLabel { border: 1px solid %1; color: %1; border-radius: 10px; padding: 6px 10px; font-weight: 600; }"_s.arg(
        (below ? t.danger : t.primary).name()));
    _preview->setAccessibleName(u"Stock Preview: "_s + previewText());

    const QMap<QString, QString> errors = fieldErrors(_selectedProduct, _qty->text(), previewStock());
    for (const QString& key : {u"product"_s, u"quantity"_s})
        setFieldError(key, errors.value(key));
    // A change made during a save must not enable the button again while the request is out.
    if (!isSaving())
        primaryButton()->setEnabled(errors.isEmpty());
}

} // namespace veskora
