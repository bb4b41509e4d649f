#include "cart_panel.h"

#include "app_context.h"
#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/wire_values.h"
#include "providers/auth_provider.h"
#include "providers/checkout_flow.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/qz_print_service.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "utils/money_rounding.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "views/till/cancel_item_dialog.h"
#include "views/till/cart_line_model.h"
#include "views/till/cart_line_view.h"
#include "views/till/eliding_line_edit.h"
#include "views/till/hold_bill_dialog.h"
#include "views/till/line_discount_dialog.h"
#include "views/till/split_payment_dialog.h"
#include "views/till/till_dialogs.h"
#include "views/till/till_input_limits.h"

#include <QAction>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Every change of the till refreshes the panel; a style sheet set again, even unchanged, makes Qt
// polish the widget and all its children anew, which costs far more than the refresh itself.
void restyle(QWidget* widget, const QString& css) {
    if (widget->styleSheet() != css)
        widget->setStyleSheet(css);
}

constexpr int kChipHeight = 32;
// The most of a parked bill's label a chip shows before it ends it with "…".
constexpr int kChipTitleWidth = 180;
// The customer row stays one row while the name keeps this much beside a whole phone number.
constexpr int kNameFieldMinWidth = 150;
const QString kPhoneSample = QStringLiteral("+91 98765 43210");

QString rgba(const QColor& c, double alpha) {
    return u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(int(alpha * 255));
}

double readAmount(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// The bill discount as the field shows it: whole rupees or percent, halves away from zero.
QString fieldAmount(double value) {
    return QString::number(MoneyRounding::wholeRupees(value));
}

QLabel* iconLabel(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(glyphPixmap(glyph, color, size));
    l->setFixedSize(size, size);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

CartPanel::CartPanel(AppContext* context, bool isMobile, std::function<void()> onOpenCustomers,
                     std::function<void()> onOrderSaved, QWidget* parent)
    : QWidget(parent), _context(context), _pos(context->pos()), _settings(context->settings()),
      _auth(context->auth()), _isMobile(isMobile), _onOpenCustomers(std::move(onOpenCustomers)),
      _onOrderSaved(std::move(onOrderSaved)) {
    setObjectName(u"cartPanel"_s);
    _build();
    // Start-up: the fields take the till's customer as it is and its discount when there is one.
    _customerNameController->setText(_pos->customerName());
    _customerPhoneController->setText(_pos->customerPhone());
    if (_pos->discountValue() > 0)
        _discountController->setText(fieldAmount(_pos->discountValue()));
    _seenSaleGeneration = _pos->saleGeneration();
    connect(_pos, &PosProvider::changed, this, &CartPanel::_followTillSale);
    connect(_pos, &PosProvider::changed, this, &CartPanel::_refresh);
    connect(_settings, &SettingsProvider::changed, this, &CartPanel::_refresh);
    connect(_auth, &AuthProvider::changed, this, &CartPanel::_refresh);
    _refresh();
    TillDialogs::attachCustomerSuggestions(_context, this);
}

CartPanel::~CartPanel() = default;

void CartPanel::_build() {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);
    root->addWidget(_buildEditingBanner());
    root->addWidget(_buildHeader());

    _heldStrip = new QScrollArea(this);
    _heldStrip->setObjectName(u"heldBillStrip"_s);
    _heldStrip->setFrameShape(QFrame::NoFrame);
    _heldStrip->setWidgetResizable(true);
    _heldStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for a chip and the sideways scroll bar that shows when the chips overflow.
    _heldStrip->setFixedHeight(kChipHeight + 6 + _heldStrip->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The strip scrolls instead of widening the panel.
    _heldStrip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* stripHost = new QWidget;
    _heldStripLayout = new QHBoxLayout(stripHost);
    _heldStripLayout->setContentsMargins(0, 0, 0, 0);
    _heldStripLayout->setSpacing(6);
    _heldStripLayout->addStretch();
    _heldStrip->setWidget(stripHost);
    // The chips inside take the Tab stops; the strip itself has nothing to say.
    takeNoTabStop(_heldStrip);
    root->addWidget(_heldStrip);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: palette(mid);"_s);
    root->addWidget(divider);
    root->addWidget(_buildCustomerRow());

    _linesArea = new QStackedWidget(this);
    _lineModel = new CartLineModel(_pos, this);
    _lines = new CartLineView(_lineModel, _linesArea);
    connect(_lines, &CartLineView::discountClicked, this, [this](int row) {
        if (const CartItem* line = _lineModel->lineAt(row); line && !line->isSavedInBill && !line->isCancelled)
            _showItemDiscountDialog(*line);
    });
    connect(_lines, &CartLineView::stepClicked, this,
            [this](int row, int step) { _pos->updateCartItemQuantity(qsizetype(row), step); });
    connect(_lines, &CartLineView::endClicked, this, &CartPanel::_onLineEnd);
    _linesArea->addWidget(_lines);
    _emptyCart = new QWidget(_linesArea);
    _emptyCart->setObjectName(u"emptyCart"_s);
    auto* emptyLayout = new QVBoxLayout(_emptyCart);
    emptyLayout->addStretch();
    auto* emptyIcon = new QLabel(_emptyCart);
    emptyIcon->setPixmap(glyphPixmap(ComponentGlyph::ShoppingBag, t.inactive, 56));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyIcon);
    auto* emptyTitle = new QLabel(u"Cart is currently empty"_s, _emptyCart);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyTitle->setStyleSheet(u"font-weight: 700;"_s);
    emptyLayout->addWidget(emptyTitle);
    auto* emptyHint = new QLabel(u"Click any product from the catalog to add"_s, _emptyCart);
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyHint->setProperty("role", u"muted"_s);
    emptyLayout->addWidget(emptyHint);
    emptyLayout->addStretch();
    _linesArea->addWidget(_emptyCart);
    root->addWidget(_linesArea, 1);

    root->addWidget(_buildFooter());
}

QWidget* CartPanel::_buildEditingBanner() {
    const StyleTokens t = StyleTokens::forWidget(this);
    _editingBanner = new QFrame(this);
    _editingBanner->setObjectName(u"editingBanner"_s);
    _editingBanner->setStyleSheet(u"QFrame#editingBanner { background: %1; border-radius: 10px; }"
                                  " QFrame#editingBanner QLabel, QFrame#editingBanner QPushButton { color: %2; }"_s
                                      .arg(rgba(t.warning, 0.14), t.warningStrong.name()));
    auto* row = new QHBoxLayout(_editingBanner);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(iconLabel(ComponentGlyph::Assignment, t.warningStrong, 20, _editingBanner));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    _editingTitle = new QLabel(_editingBanner);
    _editingTitle->setObjectName(u"editingTitle"_s);
    _editingTitle->setTextFormat(Qt::PlainText);
    _editingTitle->setStyleSheet(u"font-weight: 700;"_s);
    texts->addWidget(_editingTitle);
    texts->addWidget(new QLabel(u"Add or adjust items and save changes"_s, _editingBanner));
    row->addLayout(texts, 1);
    auto* exit = new QPushButton(u"Exit"_s, _editingBanner);
    exit->setObjectName(u"exitEditingButton"_s);
    exit->setProperty("variant", u"text"_s);
    exit->setCursor(Qt::PointingHandCursor);
    connect(exit, &QPushButton::clicked, this, [this] {
        _pos->clearCart();
        _customerNameController->clear();
        _customerPhoneController->clear();
        _discountController->clear();
    });
    row->addWidget(exit);
    return _editingBanner;
}

QWidget* CartPanel::_buildHeader() {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* header = new QWidget(this);
    // The header never sets the panel's width: its title elides and its chips give way first.
    header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _header = header;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    column->addLayout(row);
    _headerTop = row;
    // Where the panel is too narrow for the title beside them, "Hold" and "Parked" go to a row of
    // their own under it (_arrangeHeader).
    _headerChips = new QHBoxLayout;
    _headerChips->setContentsMargins(44, 0, 0, 0);
    _headerChips->setSpacing(8);
    _headerChips->addStretch(1);
    column->addLayout(_headerChips);
    _headerIcon = new QLabel(header);
    _headerIcon->setFixedSize(36, 36);
    _headerIcon->setAlignment(Qt::AlignCenter);
    row->addWidget(_headerIcon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    _headerTitle = new ElidedLabel(header);
    _headerTitle->setObjectName(u"cartTitle"_s);
    _headerTitle->setStyleSheet(u"font-weight: 700; font-size: 15px;"_s);
    _itemCount = new ElidedLabel(header);
    _itemCount->setObjectName(u"cartItemCount"_s);
    _itemCount->setProperty("role", u"muted"_s);
    // The titles give way first when the chips need the room ("…" ends what no longer fits); the
    // chips keep their size.
    for (QLabel* l : {_headerTitle, _itemCount}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(48);
    }
    texts->addWidget(_headerTitle);
    texts->addWidget(_itemCount);
    row->addLayout(texts, 1);

    _holdButton = new QPushButton(u"Hold"_s, header);
    _holdButton->setObjectName(u"holdButton"_s);
    _holdButton->setCursor(Qt::PointingHandCursor);
    _holdButton->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px;"
                               " padding: 4px 8px; font-weight: 700; }"_s
                                   .arg(rgba(t.warning, 0.12), t.warningStrong.name(), rgba(t.warning, 0.5)));
    _holdButton->setIcon(glyphIcon(ComponentGlyph::Pause, t.warningStrong, 14));
    connect(_holdButton, &QPushButton::clicked, this, &CartPanel::_showHoldBillDialog);
    row->addWidget(_holdButton);

    _clearButton = new QToolButton(header);
    _clearButton->setObjectName(u"clearCartButton"_s);
    _clearButton->setToolTip(u"Clear Cart"_s);
    _clearButton->setAccessibleName(u"Clear Cart"_s);
    _clearButton->setAutoRaise(true);
    _clearButton->setIcon(glyphIcon(ComponentGlyph::Trash, t.danger, 20));
    connect(_clearButton, &QToolButton::clicked, this, [this] {
        _pos->clearCart();
        _syncControllersFromPos();
    });
    row->addWidget(_clearButton);

    _cancelEditingButton = new QToolButton(header);
    _cancelEditingButton->setObjectName(u"cancelEditingButton"_s);
    _cancelEditingButton->setToolTip(u"Cancel Editing"_s);
    _cancelEditingButton->setAutoRaise(true);
    _cancelEditingButton->setIcon(glyphIcon(ComponentGlyph::Close, t.danger, 20));
    nameForAssistiveTech(_cancelEditingButton);
    connect(_cancelEditingButton, &QToolButton::clicked, this, [this] {
        _pos->clearCart();
        _syncControllersFromPos();
    });
    row->addWidget(_cancelEditingButton);

    _parkedButton = new QPushButton(header);
    _parkedButton->setObjectName(u"parkedButton"_s);
    _parkedButton->setCursor(Qt::PointingHandCursor);
    _parkedButton->setIcon(glyphIcon(ComponentGlyph::Layers, AppTheme::dynamicPrimary(), 16));
    connect(_parkedButton, &QPushButton::clicked, this, &CartPanel::_showHeldBills);
    row->addWidget(_parkedButton);
    return header;
}

QWidget* CartPanel::_buildCustomerRow() {
    const StyleTokens t = StyleTokens::forWidget(this);
    _customerRow = new QWidget(this);
    _customerRow->setObjectName(u"customerRow"_s);
    // The row never sets the panel's width; where it is short of room the phone goes under the
    // name (_arrangeCustomerRow).
    _customerRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QGridLayout(_customerRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->setColumnStretch(0, 5);
    row->setColumnStretch(1, 4);
    _customerGrid = row;
    const QColor muted = t.inactive;
    _customerNameController = new ElidingLineEdit(_customerRow);
    _customerNameController->setObjectName(u"customerNameField"_s);
    _customerNameController->setPlaceholderText(u"Customer Name"_s);
    // The fields have no label of their own: the placeholder is shown, the name is said.
    _customerNameController->setAccessibleName(u"Customer Name"_s);
    _customerNameController->addAction(glyphIcon(ComponentGlyph::Person, muted, 16), QLineEdit::LeadingPosition)
        ->setText(u"Customer"_s);
    // A refused key or paste says why, at the foot of the window, and keeps what was there.
    auto refused = [this](const QString& rule) { Notices::show(this, rule, Notices::warning, 3000); };
    TillInputLimits::limitCustomerName(_customerNameController, refused);
    connect(_customerNameController, &QLineEdit::textEdited, this,
            [this](const QString& text) { _pos->setCustomerDetails(text, std::nullopt); });
    _customerPhoneController = new ElidingLineEdit(_customerRow);
    _customerPhoneController->setObjectName(u"customerPhoneField"_s);
    _customerPhoneController->setPlaceholderText(u"Phone Number"_s);
    _customerPhoneController->setAccessibleName(u"Phone Number"_s);
    _customerPhoneController->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    TillInputLimits::limitPhone(_customerPhoneController, refused);
    _customerPhoneController->addAction(glyphIcon(ComponentGlyph::Phone, muted, 16), QLineEdit::LeadingPosition)
        ->setText(u"Phone"_s);
    connect(_customerPhoneController, &QLineEdit::textEdited, this,
            [this](const QString& text) { _pos->setCustomerDetails(std::nullopt, text); });
    // A field filled while the cashier works elsewhere (a chosen suggestion fills both) shows its
    // text from the start instead of scrolled to its end.
    // (A text set again unchanged moves the cursor to the end without a text change.)
    for (QLineEdit* field : {_customerNameController, _customerPhoneController})
        connect(field, &QLineEdit::cursorPositionChanged, field, [field](int, int now) {
            if (now != 0 && !field->hasFocus())
                field->setCursorPosition(0);
        });
    auto* contacts = new QToolButton(_customerRow);
    contacts->setObjectName(u"customersButton"_s);
    contacts->setToolTip(u"Select / View Customers"_s);
    contacts->setIcon(glyphIcon(ComponentGlyph::People, AppTheme::dynamicPrimary(), 20));
    contacts->setFixedSize(38, 38);
    nameForAssistiveTech(contacts);
    connect(contacts, &QToolButton::clicked, this, &CartPanel::_openCustomers);
    _customersButton = contacts;
    _placeCustomerFields();
    return _customerRow;
}

void CartPanel::_placeCustomerFields() {
    auto* grid = _customerGrid;
    for (QWidget* w : {static_cast<QWidget*>(_customerNameController), static_cast<QWidget*>(_customerPhoneController),
                       static_cast<QWidget*>(_customersButton)})
        grid->removeWidget(w);
    if (_customerRowStacked) {
        grid->addWidget(_customerNameController, 0, 0, 1, 2);
        grid->addWidget(_customersButton, 0, 2);
        grid->addWidget(_customerPhoneController, 1, 0, 1, 2);
    } else {
        grid->addWidget(_customerNameController, 0, 0);
        grid->addWidget(_customerPhoneController, 0, 1);
        grid->addWidget(_customersButton, 0, 2);
    }
    // In one row the phone takes the room of a whole grouped number, the name the rest.
    grid->setColumnMinimumWidth(1, _customerRowStacked ? 0 : _phoneFieldWidth());
}

int CartPanel::_phoneFieldWidth() const {
    const ElidingLineEdit* phone = _customerPhoneController;
    return phone->width() - phone->textRoom() + phone->fontMetrics().horizontalAdvance(kPhoneSample) + 4;
}

void CartPanel::_arrangeCustomerRow() {
    const int room = _customerRow->width() - _customersButton->width() - 2 * _customerGrid->spacing();
    const int phone = qMax(_phoneFieldWidth(), room * 4 / 9);
    const bool stacked = room - phone < kNameFieldMinWidth;
    if (stacked == _customerRowStacked)
        return;
    _customerRowStacked = stacked;
    _placeCustomerFields();
}

void CartPanel::_arrangeHeader() {
    // One row while the title and count fit whole beside the visible chips and buttons.
    int need = _headerIcon->width() + _headerTop->spacing() +
               qMax(_headerTitle->fontMetrics().horizontalAdvance(_headerTitle->text()),
                    _itemCount->fontMetrics().horizontalAdvance(_itemCount->text())) +
               4;
    bool anyChip = false;
    for (QWidget* w : {static_cast<QWidget*>(_holdButton), static_cast<QWidget*>(_clearButton),
                       static_cast<QWidget*>(_cancelEditingButton), static_cast<QWidget*>(_parkedButton)})
        if (!w->isHidden()) {
            need += _headerTop->spacing() + w->sizeHint().width();
            anyChip = anyChip || w == _holdButton || w == _parkedButton;
        }
    const bool split = anyChip && need > _header->width();
    if (split == _headerSplit)
        return;
    _headerSplit = split;
    _headerTop->removeWidget(_holdButton);
    _headerTop->removeWidget(_parkedButton);
    _headerChips->removeWidget(_holdButton);
    _headerChips->removeWidget(_parkedButton);
    if (split) {
        _headerChips->insertWidget(0, _holdButton);
        _headerChips->insertWidget(1, _parkedButton);
    } else {
        // Their places in the one row: "Hold" after the titles, "Parked" at the end.
        _headerTop->insertWidget(_headerTop->indexOf(_clearButton), _holdButton);
        _headerTop->addWidget(_parkedButton);
    }
}

void CartPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _arrangeHeader();
    _arrangeCustomerRow();
    _refreshHeldStrip();
}

QPushButton* CartPanel::_paymentPill(const QString& key, const QString& label) {
    auto* pill = new QPushButton(label, this);
    pill->setObjectName(u"paymentPill_"_s + key);
    pill->setCursor(Qt::PointingHandCursor);
    pill->setFixedHeight(36);
    pill->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A toggle of the group: checked when it is the till's method. A click never toggles it by
    // itself: the check follows the till again at once ("SPLIT" only once the dialog confirms).
    pill->setCheckable(true);
    if (key == wireText(PaymentMethod::Split))
        connect(pill, &QPushButton::clicked, this, [this] {
            _refreshPayment();
            _showSplitPaymentDialog();
        });
    else
        connect(pill, &QPushButton::clicked, this, [this, key] {
            _pos->setPaymentMethod(key);
            _refreshPayment();
        });
    _pills.insert(key, pill);
    return pill;
}

QWidget* CartPanel::_buildFooter() {
    const StyleTokens tk = StyleTokens::forWidget(this);
    auto* footer = new QWidget(this);
    auto* col = new QVBoxLayout(footer);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    // Bill discount and paid switch.
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* discountBox = new QFrame(footer);
    discountBox->setObjectName(u"billDiscountBox"_s);
    auto* discountRow = new QHBoxLayout(discountBox);
    discountRow->setContentsMargins(0, 0, 0, 0);
    discountRow->setSpacing(4);
    _discountController = new QLineEdit(discountBox);
    _discountController->setObjectName(u"billDiscountField"_s);
    _discountController->setPlaceholderText(u"Discount"_s);
    _discountController->setAccessibleName(u"Bill discount"_s);
    _discountController->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _discountController->addAction(glyphIcon(ComponentGlyph::Tag, tk.inactive, 16), QLineEdit::LeadingPosition)
        ->setText(u"Discount"_s);
    connect(_discountController, &QLineEdit::textEdited, this,
            [this](const QString& text) { _pos->setDiscount(_pos->discountType(), readAmount(text)); });
    discountRow->addWidget(_discountController, 1);
    _discountUnit = new QPushButton(discountBox);
    _discountUnit->setObjectName(u"billDiscountUnit"_s);
    // Room for the symbol itself: the application's button padding would leave it none.
    _discountUnit->setFixedSize(40, 36);
    _discountUnit->setCursor(Qt::PointingHandCursor);
    _discountUnit->setToolTip(u"Discount in ₹ or %"_s);
    // Checked while the discount is a percentage.
    _discountUnit->setAccessibleName(u"Discount in percent"_s);
    _discountUnit->setCheckable(true);
    connect(_discountUnit, &QPushButton::clicked, this, [this] {
        const QString other = _pos->discountType() == wireText(DiscountType::Fixed) ? wireText(DiscountType::Percentage)
                                                                                 : wireText(DiscountType::Fixed);
        _pos->setDiscount(other, _pos->discountValue());
        _refreshPayment();
    });
    discountRow->addWidget(_discountUnit);
    first->addWidget(discountBox, 1);

    auto* paidBox = new QWidget(footer);
    auto* paidRow = new QHBoxLayout(paidBox);
    paidRow->setContentsMargins(0, 0, 0, 0);
    paidRow->setSpacing(0);
    _paidButton = new QPushButton(u"Paid"_s, paidBox);
    _paidButton->setObjectName(u"paidButton"_s);
    _payLaterButton = new QPushButton(u"Pay Later"_s, paidBox);
    _payLaterButton->setObjectName(u"payLaterButton"_s);
    for (QPushButton* b : {_paidButton, _payLaterButton}) {
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(34);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        paidRow->addWidget(b, 1);
    }
    connect(_paidButton, &QPushButton::clicked, this, [this] {
        _pos->setIsPaid(true);
        _refreshPayment();
    });
    connect(_payLaterButton, &QPushButton::clicked, this, [this] {
        _pos->setIsPaid(false);
        _refreshPayment();
    });
    first->addWidget(paidBox, 1);
    col->addLayout(first);

    // Payment pills.
    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Cash), u"CASH"_s), 1);
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Card), u"CARD"_s), 1);
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Upi), u"UPI"_s), 1);
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Split), u"SPLIT"_s), 1);
    col->addLayout(pills);

    _splitSummary = new QPushButton(footer);
    _splitSummary->setObjectName(u"splitSummary"_s);
    _splitSummary->setCursor(Qt::PointingHandCursor);
    connect(_splitSummary, &QPushButton::clicked, this, [this] { _showSplitPaymentDialog(); });
    col->addWidget(_splitSummary);

    // Totals.
    auto* totals = new QFrame(footer);
    totals->setObjectName(u"totalsBox"_s);
    totals->setProperty("card", true);
    auto* t = new QVBoxLayout(totals);
    t->setContentsMargins(12, 8, 12, 8);
    t->setSpacing(4);
    auto makeRow = [&](const QString& caption, QLabel*& value, const QString& name, QLabel** captionOut = nullptr) {
        auto* w = new QWidget(totals);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto* c = new QLabel(caption, w);
        c->setObjectName(name + u"Caption"_s);
        value = new QLabel(w);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(c, 1);
        h->addWidget(value);
        t->addWidget(w);
        if (captionOut)
            *captionOut = c;
        return w;
    };
    makeRow(u"Subtotal"_s, _subtotalValue, u"subtotalValue"_s);
    QLabel* discountCaption = nullptr;
    _discountRow = makeRow(u"Discount"_s, _discountValue, u"discountValue"_s, &discountCaption);
    discountCaption->setStyleSheet(u"color: %1;"_s.arg(tk.discount.name()));
    _discountValue->setStyleSheet(u"color: %1;"_s.arg(tk.discount.name()));
    _gstRow = makeRow(u"GST"_s, _gstValue, u"gstValue"_s, &_gstLabel);
    auto* line = new QFrame(totals);
    line->setFrameShape(QFrame::HLine);
    t->addWidget(line);
    auto* totalRow = new QHBoxLayout;
    auto* totalTexts = new QVBoxLayout;
    totalTexts->setSpacing(0);
    auto* totalCaption = new QLabel(u"TOTAL PAYABLE"_s, totals);
    totalCaption->setStyleSheet(u"font-weight: 800;"_s);
    auto* totalHint = new QLabel(u"Incl. all taxes & discounts"_s, totals);
    totalHint->setProperty("role", u"muted"_s);
    totalHint->setStyleSheet(u"font-size: 10px;"_s);
    totalTexts->addWidget(totalCaption);
    totalTexts->addWidget(totalHint);
    totalRow->addLayout(totalTexts, 1);
    _totalValue = new QLabel(totals);
    _totalValue->setObjectName(u"totalPayableValue"_s);
    _totalValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalRow->addWidget(_totalValue);
    t->addLayout(totalRow);
    col->addWidget(totals);

    // Save buttons, 4 to 6.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    _saveButton = new QPushButton(footer);
    _saveButton->setObjectName(u"saveButton"_s);
    _saveButton->setFixedHeight(46);
    _saveButton->setCursor(Qt::PointingHandCursor);
    _saveButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _saveButton->setStyleSheet(u"QPushButton#saveButton { background: transparent; border: 1.5px solid %1;"
                               " border-radius: 12px; } QPushButton#saveButton:disabled { border-color: %2; }"_s
                                   .arg(tk.success.name(), rgba(tk.success, 0.4)));
    auto* saveLayout = new QHBoxLayout(_saveButton);
    saveLayout->setContentsMargins(8, 0, 8, 0);
    saveLayout->addStretch();
    _saveIcon = iconLabel(ComponentGlyph::Check, tk.success, 18, _saveButton);
    saveLayout->addWidget(_saveIcon);
    _saveSpinner = new ModernButtonSpinner(16, tk.success, _saveButton);
    _saveSpinner->hide();
    saveLayout->addWidget(_saveSpinner);
    _saveLabel = new QLabel(u"Save"_s, _saveButton);
    _saveLabel->setObjectName(u"saveLabel"_s);
    _saveLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveLayout->addWidget(_saveLabel);
    saveLayout->addStretch();
    connect(_saveButton, &QPushButton::clicked, this, [this] { runFor(this, _handleCheckout(false), "checkout"); });
    buttons->addWidget(_saveButton, 4);

    _printButton = new QPushButton(footer);
    _printButton->setObjectName(u"savePrintButton"_s);
    _printButton->setFixedHeight(46);
    _printButton->setCursor(Qt::PointingHandCursor);
    _printButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* printLayout = new QHBoxLayout(_printButton);
    printLayout->setContentsMargins(8, 0, 8, 0);
    printLayout->addStretch();
    _printIcon = iconLabel(ComponentGlyph::Receipt, tk.onPrimary, 18, _printButton);
    printLayout->addWidget(_printIcon);
    _printSpinner = new ModernButtonSpinner(16, tk.onPrimary, _printButton);
    _printSpinner->hide();
    printLayout->addWidget(_printSpinner);
    _printLabel = new QLabel(_printButton);
    _printLabel->setObjectName(u"savePrintLabel"_s);
    _printLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    printLayout->addWidget(_printLabel);
    printLayout->addStretch();
    connect(_printButton, &QPushButton::clicked, this, [this] { runFor(this, _handleCheckout(true), "checkout"); });
    buttons->addWidget(_printButton, 6);
    col->addLayout(buttons);
    return footer;
}

// A field filled by the program shows its text from the start, not scrolled to its end.
static void setFieldText(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
}

void CartPanel::_syncControllersFromPos() {
    setFieldText(_customerNameController, _pos->customerName());
    setFieldText(_customerPhoneController, _pos->customerPhone());
    _discountController->setText(_pos->discountValue() > 0 ? fieldAmount(_pos->discountValue()) : QString());
}

void CartPanel::_followTillSale() {
    if (_pos->saleGeneration() == _seenSaleGeneration)
        return;
    _seenSaleGeneration = _pos->saleGeneration();
    _syncControllersFromPos();
}

void CartPanel::_refresh() {
    const StyleTokens t = StyleTokens::forWidget(this);
    // A customer chosen elsewhere reaches the fields; an empty value never empties them.
    if (!_pos->customerName().isEmpty() && _pos->customerName() != _customerNameController->text())
        setFieldText(_customerNameController, _pos->customerName());
    if (!_pos->customerPhone().isEmpty() && _pos->customerPhone() != _customerPhoneController->text())
        setFieldText(_customerPhoneController, _pos->customerPhone());

    const bool editing = _pos->editingBill().has_value();
    const bool hasLines = !_pos->cartItems().empty();
    const QColor primary = AppTheme::dynamicPrimary();
    const bool dark = _settings->isDarkMode();

    restyle(this, _isMobile ? QString()
                            : u"CartPanel#cartPanel { border-left: 1px solid palette(mid); }"_s);
    _editingBanner->setVisible(editing);
    if (editing)
        _editingTitle->setText(u"Editing #"_s + _pos->editingBill()->billNumber);
    const QColor accent = editing ? t.warning : primary;
    _headerIcon->setPixmap(glyphPixmap(editing ? ComponentGlyph::Assignment : ComponentGlyph::ShoppingBag, accent, 20));
    restyle(_headerIcon, u"background: %1; border-radius: 10px;"_s.arg(rgba(accent, dark ? 0.22 : 0.12)));
    _headerTitle->setText(editing ? u"Editing Order Items"_s : u"Current Bill Items"_s);
    _itemCount->setText(QString::number(_pos->totalItemCount()) + u" items in cart"_s);
    _holdButton->setVisible(hasLines && !editing);
    _clearButton->setVisible(hasLines && !editing);
    _cancelEditingButton->setVisible(editing);
    const int held = int(_pos->heldBills().size());
    _parkedButton->setVisible(held > 0);
    _parkedButton->setText(u"Parked ("_s + QString::number(held) + u")"_s);
    restyle(_parkedButton, u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px;"
                                 " padding: 4px 8px; font-weight: 700; }"_s
                                     .arg(rgba(primary, 0.10), primary.name(), rgba(primary, 0.4)));
    _arrangeHeader();
    _refreshHeldStrip();
    _heldStrip->setVisible(held > 0 && !editing);

    _lineModel->refresh();
    _linesArea->setCurrentWidget(hasLines ? static_cast<QWidget*>(_lines) : _emptyCart);

    _refreshPayment();
    _refreshTotals();
    _refreshButtons();
}

void CartPanel::_refreshHeldStrip() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const StoreSettings settings = _settings->storeSettings();
    // The chips are cut to the strip's width (a wide strip gives them all the room they take).
    const int stripWidth = qMin(_heldStrip->isVisible() ? _heldStrip->viewport()->width() : width() - 32, 420);
    QString key = _pos->activeHeldBillId().value_or(QString()) + u"|"_s +
                  palette().color(QPalette::Text).name() + AppTheme::dynamicPrimary().name() + u"|"_s +
                  QString::number(stripWidth) + u"|"_s;
    for (const HeldBill& bill : _pos->heldBills())
        key += bill.id + u"/"_s + bill.title + u"/"_s + MoneyFormatter::plainWholeRounded(bill.total(settings)) + u";"_s;
    if (key == _heldStripKey)
        return;
    _heldStripKey = key;
    while (_heldStripLayout->count() > 1) {
        QLayoutItem* item = _heldStripLayout->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const QColor primary = AppTheme::dynamicPrimary();
    int at = 0;
    for (const HeldBill& bill : _pos->heldBills()) {
        const bool active = _pos->activeHeldBillId() && *_pos->activeHeldBillId() == bill.id;
        // Active: check mark, text and a 1.5 px border in the primary colour on a 14 % tint.
        // Others: an amber play mark and a 1 px amber border; the text in the surface's own colour.
        auto* chip = new QFrame;
        chip->setObjectName(u"heldChip_"_s + bill.id);
        chip->setProperty("heldChipActive", active);
        chip->setFixedHeight(kChipHeight);
        const QColor text = active ? primary : palette().color(QPalette::Text);
        restyle(chip, u"QFrame#%1 { background: %2; border: %3px solid %4; border-radius: 15px; }"
                            " QLabel, QToolButton { border: none; background: transparent; }"_s
                                .arg(chip->objectName(), active ? rgba(primary, 0.14) : u"transparent"_s,
                                     active ? u"1.5"_s : u"1"_s, active ? primary.name() : rgba(t.warning, 0.45)));
        auto* h = new QHBoxLayout(chip);
        h->setContentsMargins(8, 0, 4, 0);
        h->setSpacing(4);
        auto* resume = new QPushButton(chip);
        resume->setObjectName(u"heldChipResume"_s);
        resume->setFlat(true);
        resume->setCursor(Qt::PointingHandCursor);
        resume->setIcon(glyphIcon(active ? ComponentGlyph::CheckCircle : ComponentGlyph::Play,
                                  active ? primary : t.warningStrong, 14));
        resume->setIconSize(QSize(14, 14));
        const QString amount = u" • "_s + MoneyFormatter::plainWholeRounded(bill.total(settings));
        resume->setToolTip(u"Resume "_s + bill.title);
        resume->setAccessibleName(bill.title + amount);
        restyle(resume, u"QPushButton { border: none; background: transparent; color: %1; font-weight: 600;"
                              " padding: 0px 2px; }"_s
                                  .arg(text.name()));
        const HeldBill copy = bill;
        connect(resume, &QPushButton::clicked, this, [this, copy] {
            _pos->resumeHeldBill(copy);
            _syncControllersFromPos();
        });
        h->addWidget(resume);
        auto* close = new QToolButton(chip);
        close->setObjectName(u"heldChipRemove"_s);
        close->setIcon(glyphIcon(ComponentGlyph::Close, t.inactive, 12));
        close->setAutoRaise(true);
        close->setToolTip(u"Remove "_s + bill.title);
        close->setAccessibleName(u"Remove "_s + bill.title);
        nameForAssistiveTech(resume);
        connect(close, &QToolButton::clicked, this, [this, copy] { _pos->removeHeldBill(copy); });
        h->addWidget(close);
        // A long label ends in "…" so that the chip, and its ×, fit the strip: at most
        // kChipTitleWidth of it, less where the strip is narrower.
        resume->ensurePolished();
        const auto showTitle = [&](int room) {
            resume->setText(resume->fontMetrics().elidedText(bill.title, Qt::ElideRight, room) + amount);
        };
        showTitle(kChipTitleWidth);
        if (const int over = chip->sizeHint().width() - stripWidth; over > 0)
            showTitle(qMax(kChipTitleWidth - over, 24));
        _heldStripLayout->insertWidget(at++, chip);
    }
}

void CartPanel::_refreshPayment() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const bool paid = _pos->isPaid();
    _paidButton->setChecked(paid);
    _payLaterButton->setChecked(!paid);
    const QString off = u"QPushButton { background: transparent; border: 1px solid %1; color: %2; font-weight: 600; padding: 0px; }"_s
                            .arg(rgba(t.inactive, 0.5), t.inactiveText.name());
    restyle(_paidButton, 
        paid ? u"QPushButton { background: %1; color: %2; border: none; font-weight: 700; padding: 0px;"
               " border-top-left-radius: 10px; border-bottom-left-radius: 10px; }"_s.arg(primary.name(), t.onPrimary.name())
             : off + u" QPushButton { border-top-left-radius: 10px; border-bottom-left-radius: 10px; }"_s);
    restyle(_payLaterButton, 
        !paid ? u"QPushButton { background: %1; color: %2; border: none; font-weight: 700; padding: 0px;"
                " border-top-right-radius: 10px; border-bottom-right-radius: 10px; }"_s.arg(t.payLater.name(), t.onPrimary.name())
              : off + u" QPushButton { border-top-right-radius: 10px; border-bottom-right-radius: 10px; }"_s);
    const bool percent = readDiscountType(_pos->discountType()) == DiscountType::Percentage;
    _discountUnit->setText(percent ? u"%"_s : u"₹"_s);
    _discountUnit->setChecked(percent);
    _discountUnit->setAccessibleDescription(percent ? u"Percentage"_s : u"Rupees"_s);
    restyle(_discountUnit, u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                 " padding: 0px; font-size: 16px; font-weight: 800; }"_s
                                     .arg(rgba(primary, 0.12), primary.name(), rgba(primary, 0.4)));

    const QString method = _pos->paymentMethod();
    for (auto it = _pills.cbegin(); it != _pills.cend(); ++it) {
        const bool selected = it.key() == method;
        it.value()->setChecked(selected);
        const std::optional<PaymentMethod> pill = paymentMethodFromWire(it.key());
        const ComponentGlyph glyph = pill == PaymentMethod::Cash   ? ComponentGlyph::Banknotes
                                     : pill == PaymentMethod::Card ? ComponentGlyph::CreditCard
                                     : pill == PaymentMethod::Upi  ? ComponentGlyph::QrCode
                                                                   : ComponentGlyph::SplitArrows;
        const QString fontSize = pill == PaymentMethod::Split ? u"11.5"_s : u"12"_s;
        it.value()->setIcon(glyphIcon(glyph, selected ? primary : t.inactive, 14));
        restyle(it.value(), 
            selected ? u"QPushButton { background: %1; border: 1.5px solid %2; color: %2; border-radius: 10px;"
                       " font-weight: 700; font-size: %3px; padding: 0px; }"_s
                           .arg(rgba(primary, 0.12), primary.name(), fontSize)
                     : u"QPushButton { background: transparent; border: 1px solid %1; color: %3; border-radius: 10px;"
                       " font-weight: 700; font-size: %2px; padding: 0px; }"_s
                           .arg(rgba(t.inactive, 0.3), fontSize, t.inactiveText.name()));
    }
    const bool showSplit = method == wireText(PaymentMethod::Split) && !_pos->splitPayments().empty();
    _splitSummary->setVisible(showSplit);
    if (showSplit) {
        QStringList parts;
        for (const BillPayment& p : _pos->splitPayments())
            parts.append(p.paymentMethod.toUpper() + u" "_s + MoneyFormatter::plainWholeTruncated(p.amount));
        _splitSummary->setText(parts.join(u"  +  "_s) + u"    Edit"_s);
        restyle(_splitSummary, u"QPushButton { text-align: left; background: %1; border: 1px solid %2; color: %3;"
                                     " border-radius: 10px; padding: 6px 10px; font-weight: 600; }"_s
                                         .arg(rgba(primary, 0.08), rgba(primary, 0.4), primary.name()));
    }
}

void CartPanel::_refreshTotals() {
    const double discount = _pos->discountAmount();
    const double gst = _pos->gstAmount();
    _subtotalValue->setText(MoneyFormatter::plainWholeTruncated(_pos->subtotal()));
    _discountRow->setVisible(discount > 0);
    // The row shows only for a discount above 0: the minus stands before the symbol.
    _discountValue->setText(u"-"_s + MoneyFormatter::plainWholeTruncated(discount));
    _gstRow->setVisible(gst > 0);
    _gstLabel->setText(u"GST ("_s + _settings->storeSettings().gstType + u")"_s);
    _gstValue->setText(MoneyFormatter::plainWholeTruncated(gst));
    // The payable figure is the one the saved bill carries: whole rupees, halves away from zero.
    _totalValue->setText(MoneyFormatter::plainWholeRounded(_pos->grandTotal()));
    restyle(_totalValue, StyleTokens::forWidget(this).amountText.css());
}

void CartPanel::_refreshButtons() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const bool editing = _pos->editingBill().has_value();
    const bool enabled = !_pos->cartItems().empty() && !_isProcessing;
    _saveButton->setEnabled(enabled);
    _printButton->setEnabled(enabled);
    // Disabled, "Save" fades like the print button instead of keeping its bright label.
    const bool saveBright = enabled || _isProcessing;
    restyle(_saveLabel, u"font-weight: 700; color: %1;"_s.arg(saveBright ? t.success.name() : rgba(t.success, 0.45)));
    _saveIcon->setPixmap(glyphPixmap(ComponentGlyph::Check, saveBright ? t.success : withOpacity(t.success, 0.45), 18));
    _saveIcon->setVisible(!_isProcessing);
    _saveSpinner->setVisible(_isProcessing);
    _printIcon->setVisible(!_isProcessing);
    _printSpinner->setVisible(_isProcessing);
    _printIcon->setPixmap(glyphPixmap(editing ? ComponentGlyph::Check : ComponentGlyph::Receipt, t.onPrimary, 18));
    if (_isProcessing)
        _printLabel->setText(editing ? u"Updating..."_s : u"Processing..."_s);
    else
        _printLabel->setText(editing ? u"Update & Print"_s : u"Save & Print"_s);
    // Their texts are labels inside the buttons: the buttons say them.
    _saveButton->setAccessibleName(_saveLabel->text());
    _printButton->setAccessibleName(_printLabel->text());
    const QColor fill = editing ? t.success : AppTheme::dynamicPrimary();
    restyle(_printButton, u"QPushButton#savePrintButton { background: %1; border: none; border-radius: 12px; }"
                                " QPushButton#savePrintButton:disabled { background: %2; }"_s
                                    .arg(fill.name(), rgba(fill, 0.45)));
    restyle(_printLabel, u"font-weight: 700; color: %1;"_s.arg(enabled || _isProcessing ? t.onPrimary.name()
                                                                                               : rgba(t.onPrimary, 0.7)));
}

void CartPanel::_openDialog(QDialog* dialog) {
    if (Navigator* navigator = _context->navigator()) {
        dialog->setParent(window(), dialog->windowFlags() | Qt::Dialog);
        navigator->openDialog(dialog);
    } else {
        dialog->setParent(window(), dialog->windowFlags() | Qt::Dialog);
        dialog->open();
    }
}

void CartPanel::_showHoldBillDialog() {
    if (_pos->cartItems().empty())
        return;
    auto* dialog = new HoldBillDialog(_pos);
    QPointer<CartPanel> self(this);
    QPointer<HoldBillDialog> guard(dialog);
    connect(dialog, &QDialog::accepted, this, [self, guard] {
        if (!self || !guard)
            return;
        const QString label = guard->label();
        self->_pos->holdCurrentBill(label);
        self->_syncControllersFromPos();
        Notices::show(self, u"Parked \""_s + label + u"\". Ready for next customer."_s, Notices::warning, 2000);
    });
    _openDialog(dialog);
}

void CartPanel::_showHeldBills() {
    QDialog* dialog = TillDialogs::heldBillsDialog(_context, window());
    if (!dialog)
        return;
    QPointer<CartPanel> self(this);
    connect(dialog, &QDialog::accepted, this, [self] {
        if (self)
            self->_syncControllersFromPos();
    });
    _openDialog(dialog);
}

void CartPanel::_openCustomers() {
    if (_onOpenCustomers) {
        _onOpenCustomers();
        return;
    }
    if (QDialog* dialog = TillDialogs::customerSelectDialog(_context, window()))
        _openDialog(dialog);
}

QCoro::Task<> CartPanel::_showSplitPaymentDialog() {
    QPointer<CartPanel> self(this);
    try {
        auto notice = [self](const QString& text) {
            if (self)
                Notices::show(self, text);
        };
        co_await SplitPaymentDialog::showFor(window(), _pos, notice);
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Split payment error: "_s + ServiceError::describe(e);
    }
}

void CartPanel::_showItemDiscountDialog(const CartItem& line) {
    _openDialog(new LineDiscountDialog(line, _pos));
}

void CartPanel::_onLineEnd(int row) {
    const CartItem* line = _lineModel->lineAt(row);
    if (!line || line->isCancelled)
        return;
    if (line->isSavedInBill)
        _showCancelItemConfirmDialog(*line);
    else
        _pos->removeCartItem(qsizetype(row));
}

void CartPanel::_showCancelItemConfirmDialog(const CartItem& line) {
    auto* dialog = new CancelItemDialog(line);
    const CartItem copy = line;
    // The connection ends with the panel: an accept after it has gone runs nothing.
    connect(dialog, &QDialog::accepted, this, [this, copy] { runFor(this, _cancelSavedLine(copy), "cancel item"); });
    _openDialog(dialog);
}

QCoro::Task<> CartPanel::_cancelSavedLine(CartItem line) {
    const QString name = line.product ? line.product->name : QString();
    std::optional<bool> ok;
    try {
        ok = co_await whileAlive(this, _pos->cancelSavedBillItem(line), "cancel item");
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Cancel item error: "_s + ServiceError::describe(e);
        ok = false;
    }
    if (!ok)
        co_return; // the panel has gone
    if (*ok)
        Notices::show(this, u"Item \""_s + name + u"\" cancelled and stock restored."_s, Notices::orange, 4000);
    else
        Notices::show(this, u"Failed to cancel item. Please try again."_s, Notices::failure, 4000);
}

QCoro::Task<> CartPanel::_handleCheckout(bool print) {
    if (_pos->cartItems().empty() || _isProcessing)
        co_return;
    QPointer<CartPanel> self(this);
    _isProcessing = true;
    _refreshButtons();
    // The flow lives in this run, not in the panel: a panel closed during the save leaves the
    // save to finish on its own.
    CheckoutFlow flow(*_pos, *_settings, *_auth);
    // Named before the wait: GCC 12 destroys a temporary of the awaited expression twice.
    std::function<bool()> stillShown = [self] { return !self.isNull(); };
    CheckoutOutcome outcome = co_await flow.run(print, std::move(stillShown));
    if (!self)
        co_return;
    if (outcome.clearFields) {
        _customerNameController->clear();
        _customerPhoneController->clear();
        _discountController->clear();
    }
    for (const CheckoutNotice& notice : outcome.notices) {
        std::optional<QColor> colour;
        switch (notice.tone) {
        case CheckoutNotice::Tone::Success: colour = Notices::success; break;
        case CheckoutNotice::Tone::Failure: colour = Notices::failure; break;
        case CheckoutNotice::Tone::Warning: colour = Notices::warning; break;
        case CheckoutNotice::Tone::Plain: break;
        }
        Notices::show(this, notice.text, colour, notice.durationMs);
    }
    if (outcome.openReceipt && outcome.bill) {
        auto* receipt = new ReceiptDialog(*outcome.bill, outcome.receiptSettings, [] {});
        if (!outcome.printProblem.isEmpty())
            receipt->showPrintProblem(outcome.printProblem);
        if (!outcome.printedOn.isEmpty())
            receipt->showPrintedOn(outcome.printedOn);
        _openDialog(receipt);
    }
    if (outcome.orderSaved) {
        if (_isMobile && _closeSheet)
            _closeSheet();
        // The main screen opens the orders page, which may take this panel away.
        if (self && self->_onOrderSaved)
            self->_onOrderSaved();
    }
    if (self) {
        self->_isProcessing = false;
        self->_refreshButtons();
        Q_EMIT self->checkoutFinished();
    }
}

} // namespace veskora
