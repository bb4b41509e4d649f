// The cart panel's frame: its parts in order, the lines area, and the refresh that follows the till.

#include "cart_panel.h"

#include "app_context.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/navigation/navigator.h"
#include "views/till/cart_line_model.h"
#include "views/till/cart_line_view.h"
#include "views/till/cart_panel_look.h"
#include "views/till/till_dialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace cart_panel;

// Members take their pointers from the context first, then the order of the body matters: the
// widgets are built, the fields filled, the sale generation noted, the signals connected, and one
// refresh brings the rest in line with the till.
CartPanel::CartPanel(AppContext* context, bool isMobile, std::function<void()> onOpenCustomers,
                     std::function<void()> onOrderSaved, QWidget* parent)
    : QWidget(parent), _context(context), _pos(context->pos()), _settings(context->settings()),
      _auth(context->auth()), _isMobile(isMobile), _onOpenCustomers(std::move(onOpenCustomers)),
      _onOrderSaved(std::move(onOrderSaved)) {
    setObjectName(u"cartPanel"_s);
    // Until this returns the three field pointers are null, so it has to come before the setText
    // calls below.
    _build();
    // Start-up: the fields take the till's customer as it is and its discount when there is one.
    _customerNameController->setText(_pos->customerName());
    _customerPhoneController->setText(_pos->customerPhone());
    if (_pos->discountValue() > 0)
        _discountController->setText(fieldAmount(_pos->discountValue()));
    // Noting the generation the fields were just filled from keeps the first changed signal of the
    // same sale from rewriting them.
    _seenSaleGeneration = _pos->saleGeneration();
    // Qt runs slots in the order they were connected. This one must precede _refresh: after a
    // replaced sale it copies empty values too, whereas _refresh only ever fills a field, so the
    // rest of the refresh already sees the new sale's text.
    connect(_pos, &PosProvider::changed, this, &CartPanel::_followTillSale);
    connect(_pos, &PosProvider::changed, this, &CartPanel::_refresh);
    connect(_settings, &SettingsProvider::changed, this, &CartPanel::_refresh);
    connect(_auth, &AuthProvider::changed, this, &CartPanel::_refresh);
    // The panel is not visible yet, so this run cannot ask for the sample line; a later refresh,
    // with the panel on screen, does.
    _refresh();
    TillDialogs::attachCustomerSuggestions(_context, this);
}

CartPanel::~CartPanel() = default;

// Creates each widget once, in the order they stand from top to bottom. Texts, colours and
// visibility that depend on the till are left to _refresh, which relies on all these pointers
// being set.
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
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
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
    // The row is looked up again at the click, and lineAt may give null. A line already saved in
    // the bill, or a cancelled one, opens no discount dialog.
    connect(_lines, &CartLineView::discountClicked, this, [this](int row) {
        if (const CartItem* line = _lineModel->lineAt(row); line && !line->isSavedInBill && !line->isCancelled)
            _showItemDiscountDialog(*line);
    });
    // The view's row is used directly as the index into the till's cart, so the model has to keep
    // its rows in cart order.
    connect(_lines, &CartLineView::stepClicked, this,
            [this](int row, int step) { _pos->updateCartItemQuantity(qsizetype(row), step); });
    connect(_lines, &CartLineView::endClicked, this, &CartPanel::_onLineEnd);
    _linesArea->addWidget(_lines);
    _emptyCart = new QWidget(_linesArea);
    _emptyCart->setObjectName(u"emptyCart"_s);
    auto* emptyLayout = new QVBoxLayout(_emptyCart);
    emptyLayout->addStretch();
    auto* emptyIcon = new KitLabel(_emptyCart);
    emptyIcon->setPixmap(glyphPixmap(ComponentGlyph::ShoppingBag, t.inactive, 56));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyIcon);
    auto* emptyTitle = new KitLabel(u"Cart is currently empty"_s, _emptyCart);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyTitle->setStyleSheet(u"font-weight: 700;"_s);
    emptyLayout->addWidget(emptyTitle);
    auto* emptyHint = new KitLabel(u"Click any product from the catalog to add"_s, _emptyCart);
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyHint->setProperty("role", u"muted"_s);
    emptyLayout->addWidget(emptyHint);
    emptyLayout->addStretch();
    _linesArea->addWidget(_emptyCart);
    // The only part with a stretch factor: spare height goes to the lines, and the other parts
    // keep their own.
    root->addWidget(_linesArea, 1);

    root->addWidget(_buildFooter());
}

void CartPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _arrangeHeader();
    // Goes by the new width. A panel 400 wide leaves the row 368 after the margins; less the 38
    // button and two gaps of 8, the room is 314. If the phone needs 170, the name would get 144,
    // under its minimum of 150, so the phone moves below it.
    _arrangeCustomerRow();
    _refreshHeldStrip();
}

// Unlike _refresh, this copies empty values as well, so it is what clears a previous customer from
// the fields. A discount of 0 shows as an empty field, not as "0".
void CartPanel::_syncControllersFromPos() {
    setFieldText(_customerNameController, _pos->customerName());
    setFieldText(_customerPhoneController, _pos->customerPhone());
    _discountController->setText(_pos->discountValue() > 0 ? fieldAmount(_pos->discountValue()) : QString());
}

// Called on every change of the till, but acts only when the generation differs from the one last
// seen, so text in the fields is left alone while the same sale goes on. Several replacements
// between two signals lead to one copy.
void CartPanel::_followTillSale() {
    if (_pos->saleGeneration() == _seenSaleGeneration)
        return;
    // Stored before the copy, so a change signal raised during it would find the generation
    // already seen and return.
    _seenSaleGeneration = _pos->saleGeneration();
    _syncControllersFromPos();
}

// Rebuilds what is shown from the till's present state instead of tracking what changed, so it can
// run any number of times and for any of the three providers.
void CartPanel::_refresh() {
    const StyleTokens t = StyleTokens::forWidget(this);
    // A customer chosen elsewhere reaches the fields; an empty value never empties them.
    if (!_pos->customerName().isEmpty() && _pos->customerName() != _customerNameController->text())
        setFieldText(_customerNameController, _pos->customerName());
    if (!_pos->customerPhone().isEmpty() && _pos->customerPhone() != _customerPhoneController->text())
        setFieldText(_customerPhoneController, _pos->customerPhone());

    // The bill number is read from this optional further down, and only when it holds a bill.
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
    // Hold and clear need lines and a new sale. With three lines and no edited bill both show;
    // with an edited bill both hide and the cancel button takes their place, even if the cart is
    // empty.
    _holdButton->setVisible(hasLines && !editing);
    _clearButton->setVisible(hasLines && !editing);
    _cancelEditingButton->setVisible(editing);
    const int held = int(_pos->heldBills().size());
    _parkedButton->setVisible(held > 0);
    _parkedButton->setText(u"Parked ("_s + QString::number(held) + u")"_s);
    restyle(_parkedButton, u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px;"
                                 " padding: 4px 8px; font-weight: 700; }"_s
                                     .arg(rgba(primary, 0.10), primary.name(), rgba(primary, 0.4)));
    // Has to follow the texts and visibility set above, since the room the title and chips need
    // depends on them.
    _arrangeHeader();
    _refreshHeldStrip();
    // While a bill is edited the strip is hidden, but the Parked button with its count stays.
    _heldStrip->setVisible(held > 0 && !editing);

    // The model is brought up to date before the page is chosen, so the list never comes forward
    // with the previous rows.
    _lineModel->refresh();
    _linesArea->setCurrentWidget(hasLines ? static_cast<QWidget*>(_lines) : _emptyCart);
    // Asked for at most once in the panel's life. The flag is set before the timer starts, so
    // another refresh in between starts no second one, and a refresh of a hidden panel does not
    // use up the single turn.
    if (!hasLines && !_linePrepareAsked && isVisible()) {
        _linePrepareAsked = true;
        // A timer, not a queued call, so it waits for the frame that shows the empty cart.
        QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this, [this] {
            // Checked again because a line may have been added since the timer started; the list
            // is then on show and needs no sample.
            if (_linesArea->currentWidget() != _lines)
                _lines->prepareFirstLine(_linesArea->width());
        });
    }

    _refreshPayment();
    _refreshTotals();
    _refreshButtons();
}

} // namespace veskora
