// The cart panel's foot: the bill discount, paid or pay later, the payment method, the totals and
// the two save buttons.

#include "cart_panel.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/wire_values.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/till/cart_panel_look.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace cart_panel;

// Builds the foot of the cart panel and redraws it from the till. The controls for discount, paid
// state and method hold no state of their own: a click or an edit writes to _pos, and after a
// click _refreshPayment() sets checks, texts and styles back to what the till says. _buildFooter()
// has to run first, since it creates the widgets, and through _paymentPill() the _pills map, that
// the three refresh methods use. _refreshTotals() shows the till's figures, and _refreshButtons()
// follows the cart, the edited bill and _isProcessing, while the two save buttons start
// _handleCheckout().
QPushButton* CartPanel::_paymentPill(const QString& key, const QString& label) {
    auto* pill = new QPushButton(label, this);
    pill->setObjectName(u"paymentPill_"_s + key);
    pill->setCursor(Qt::PointingHandCursor);
    pill->setFixedHeight(36);
    // With the label's width ignored and the same stretch for each pill in _buildFooter(), the
    // four come out equally wide although their labels differ in length.
    pill->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A toggle of the group: checked when it is the till's method. A click never toggles it by
    // itself: the check follows the till again at once ("SPLIT" only once the dialog confirms).
    pill->setCheckable(true);
    markAsOneOfChoices(pill);
    if (key == wireText(PaymentMethod::Split))
        connect(pill, &QPushButton::clicked, this, [this] {
            // Qt has already flipped the check when clicked arrives. The refresh puts it back
            // before the dialog opens, so the pills show the till's method while the dialog is up.
            _refreshPayment();
            _showSplitPaymentDialog();
        });
    else
        connect(pill, &QPushButton::clicked, this, [this, key] {
            // A click on the pill already chosen makes Qt uncheck it; setting the same method
            // again and refreshing restores the check.
            _pos->setPaymentMethod(key);
            _refreshPayment();
        });
    // The key is the method's wire text, the same string paymentMethod() is compared with in
    // _refreshPayment(). Keys must differ, as a second pill under one key would replace the first
    // in the map.
    _pills.insert(key, pill);
    return pill;
}

// Lays out, from top to bottom, discount and paid state, the pills, the split summary, the totals
// and the save buttons. Texts and colours that depend on the till are left to the refresh methods,
// so until they have run, the values, the discount unit and the print label are blank.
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
    // This is a hint to on-screen keyboards and does not filter what a hardware keyboard types, so
    // readAmount() has to cope with any text.
    _discountController->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _discountController->addAction(glyphIcon(ComponentGlyph::Tag, tk.inactive, 16), QLineEdit::LeadingPosition)
        ->setText(u"Discount"_s);
    // textEdited comes from the user's typing and not from setText(), so filling the field from
    // the program does not write to the till. readAmount() turns what it cannot read into 0: an
    // empty field, "12a" and "1,5" all give 0, while " 5 " gives 5.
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
    // Switches the type and hands the number over as it is, without converting it: 10 rupees is
    // passed on as 10 percent. A type other than Fixed goes to Fixed. The refresh then sets symbol
    // and check from the till, whatever the click did to the check.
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
    // Ignored widths and equal stretch make the two halves equally wide, and with no spacing
    // between them they read as one switch.
    for (QPushButton* b : {_paidButton, _payLaterButton}) {
        b->setCheckable(true);
        markAsOneOfChoices(b);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(34);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        paidRow->addWidget(b, 1);
    }
    // As with the pills, the refresh after the setter restores the check when the half already
    // chosen is clicked again.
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
    // The order on screen comes from these calls; _pills serves for lookup by key and for the
    // refresh.
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Cash), u"CASH"_s), 1);
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Card), u"CARD"_s), 1);
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Upi), u"UPI"_s), 1);
    pills->addWidget(_paymentPill(wireText(PaymentMethod::Split), u"SPLIT"_s), 1);
    col->addLayout(pills);

    _splitSummary = new QPushButton(footer);
    _splitSummary->setObjectName(u"splitSummary"_s);
    _splitSummary->setCursor(Qt::PointingHandCursor);
    // The summary shows only while a split is set, so this is the way back into the dialog to
    // change it.
    connect(_splitSummary, &QPushButton::clicked, this, [this] { _showSplitPaymentDialog(); });
    col->addWidget(_splitSummary);

    // Totals.
    auto* totals = new QFrame(footer);
    totals->setObjectName(u"totalsBox"_s);
    totals->setProperty("card", true);
    // A Tab stop that reads the figures, named by them (see _refreshTotals).
    totals->setFocusPolicy(Qt::TabFocus);
    _totals = totals;
    auto* t = new QVBoxLayout(totals);
    t->setContentsMargins(12, 8, 12, 8);
    t->setSpacing(4);
    // Makes one line of the totals, caption at the left and figure at the right. value is a
    // reference to a pointer, so the call fills the member passed in; captionOut is for callers
    // that need the caption as well. The line's widget is returned so that caption and figure can
    // be hidden together.
    auto makeRow = [&](const QString& caption, QLabel*& value, const QString& name, QLabel** captionOut = nullptr) {
        auto* w = new QWidget(totals);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto* c = new KitLabel(caption, w);
        c->setObjectName(name + u"Caption"_s);
        value = new KitLabel(w);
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
    // The discount caption is needed just here, to be coloured once, so it stays local. The GST
    // caption goes into a member because _refreshTotals() rewrites its text.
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
    auto* totalCaption = new KitLabel(u"TOTAL PAYABLE"_s, totals);
    totalCaption->setStyleSheet(u"font-weight: 800;"_s);
    auto* totalHint = new KitLabel(u"Incl. all taxes & discounts"_s, totals);
    totalHint->setProperty("role", u"muted"_s);
    totalHint->setStyleSheet(u"font-size: 10px;"_s);
    totalTexts->addWidget(totalCaption);
    totalTexts->addWidget(totalHint);
    totalRow->addLayout(totalTexts, 1);
    _totalValue = new KitLabel(totals);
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
    // The stretches of 4 and 6 decide the widths only because both buttons ignore their own. A
    // footer of 408 leaves 400 after the spacing: 160 for Save and 240 for the print button.
    _saveButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _saveButton->setStyleSheet(u"QPushButton#saveButton { background: transparent; border: 1.5px solid %1;"
                               " border-radius: 12px; } QPushButton#saveButton:disabled { border-color: %2; }"_s
                                   .arg(tk.success.name(), rgba(tk.success, 0.4)));
    // The button has no text of its own. Icon, spinner and label sit in a layout inside it, so
    // _refreshButtons() can swap the icon for the spinner; the stretches on both sides keep the
    // group centred.
    auto* saveLayout = new QHBoxLayout(_saveButton);
    saveLayout->setContentsMargins(8, 0, 8, 0);
    saveLayout->addStretch();
    _saveIcon = iconLabel(ComponentGlyph::Check, tk.success, 18, _saveButton);
    saveLayout->addWidget(_saveIcon);
    _saveSpinner = new ModernButtonSpinner(16, tk.success, _saveButton);
    // Hidden explicitly, or it would appear beside the icon as soon as the panel is shown.
    _saveSpinner->hide();
    saveLayout->addWidget(_saveSpinner);
    _saveLabel = new KitLabel(u"Save"_s, _saveButton);
    _saveLabel->setObjectName(u"saveLabel"_s);
    // The mouse passes through the label to the button beneath; iconLabel() sets the same on the
    // icon.
    _saveLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveLayout->addWidget(_saveLabel);
    saveLayout->addStretch();
    // Both buttons start the same _handleCheckout(); the argument tells them apart, false here and
    // true for the print button.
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
    // Created without text, as its wording depends on whether a bill is being edited.
    _printLabel = new KitLabel(_printButton);
    _printLabel->setObjectName(u"savePrintLabel"_s);
    _printLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    printLayout->addWidget(_printLabel);
    printLayout->addStretch();
    connect(_printButton, &QPushButton::clicked, this, [this] { runFor(this, _handleCheckout(true), "checkout"); });
    buttons->addWidget(_printButton, 6);
    col->addLayout(buttons);
    return footer;
}

// Reads the till and writes to the widgets, never the other way round. setChecked() does not emit
// clicked, so the handlers that call this method are not started again by it.
void CartPanel::_refreshPayment() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const bool paid = _pos->isPaid();
    _paidButton->setChecked(paid);
    _payLaterButton->setChecked(!paid);
    // The look shared by the half that is not chosen. Each button appends a second rule that
    // rounds its outer corners, left for Paid and right for Pay Later; Qt merges it with this one.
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
    // One flag sets symbol, check and spoken description, so the three cannot disagree. A type
    // that does not read as a percentage shows ₹.
    const bool percent = readDiscountType(_pos->discountType()) == DiscountType::Percentage;
    _discountUnit->setText(percent ? u"%"_s : u"₹"_s);
    _discountUnit->setChecked(percent);
    _discountUnit->setAccessibleDescription(percent ? u"Percentage"_s : u"Rupees"_s);
    restyle(_discountUnit, u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                 " padding: 0px; font-size: 16px; font-weight: 800; }"_s
                                     .arg(rgba(primary, 0.12), primary.name(), rgba(primary, 0.4)));

    const QString method = _pos->paymentMethod();
    for (auto it = _pills.cbegin(); it != _pills.cend(); ++it) {
        // The keys are compared as strings; a method that matches no key leaves all pills
        // unchecked.
        const bool selected = it.key() == method;
        it.value()->setChecked(selected);
        // The result is an optional. A key that names no known method compares unequal to each
        // value and so ends up with the last glyph, SplitArrows.
        const std::optional<PaymentMethod> pill = paymentMethodFromWire(it.key());
        const ComponentGlyph glyph = pill == PaymentMethod::Cash   ? ComponentGlyph::Banknotes
                                     : pill == PaymentMethod::Card ? ComponentGlyph::CreditCard
                                     : pill == PaymentMethod::Upi  ? ComponentGlyph::QrCode
                                                                   : ComponentGlyph::SplitArrows;
        const QString fontSize = pill == PaymentMethod::Split ? u"11.5"_s : u"12"_s;
        it.value()->setIcon(glyphIcon(glyph, selected ? primary : t.inactive, 14));
        // The two sheets number their places differently: %3 is the font size in the selected one
        // and the text colour in the other, where the size is %2. Keep each argument list in step
        // with its own sheet.
        restyle(it.value(), 
            selected ? u"QPushButton { background: %1; border: 1.5px solid %2; color: %2; border-radius: 10px;"
                       " font-weight: 700; font-size: %3px; padding: 0px; }"_s
                           .arg(rgba(primary, 0.12), primary.name(), fontSize)
                     : u"QPushButton { background: transparent; border: 1px solid %1; color: %3; border-radius: 10px;"
                       " font-weight: 700; font-size: %2px; padding: 0px; }"_s
                           .arg(rgba(t.inactive, 0.3), fontSize, t.inactiveText.name()));
    }
    // Both are needed: with the method set to split but no parts entered, there is nothing to list
    // and the summary stays hidden.
    const bool showSplit = method == wireText(PaymentMethod::Split) && !_pos->splitPayments().empty();
    _splitSummary->setVisible(showSplit);
    if (showSplit) {
        QStringList parts;
        // A cash part and a UPI part make one line: CASH with its amount, a plus sign, UPI with
        // its amount, and the word Edit at the end.
        for (const BillPayment& p : _pos->splitPayments())
            parts.append(p.paymentMethod.toUpper() + u" "_s + MoneyFormatter::plainWholeTruncated(p.amount));
        _splitSummary->setText(parts.join(u"  +  "_s) + u"    Edit"_s);
        restyle(_splitSummary, u"QPushButton { text-align: left; background: %1; border: 1px solid %2; color: %3;"
                                     " border-radius: 10px; padding: 6px 10px; font-weight: 600; }"_s
                                         .arg(rgba(primary, 0.08), rgba(primary, 0.4), primary.name()));
    }
}

// Shows what the till has worked out and calculates nothing itself. The figure texts must be set
// before the accessible name is put together, because the name is read back from the labels.
void CartPanel::_refreshTotals() {
    const double discount = _pos->discountAmount();
    const double gst = _pos->gstAmount();
    // This row, the discount and the GST use a different formatter from the total, so the figures
    // shown need not add up to the total to the last rupee.
    _subtotalValue->setText(MoneyFormatter::plainWholeTruncated(_pos->subtotal()));
    _discountRow->setVisible(discount > 0);
    // The row shows only for a discount above 0: the minus stands before the symbol.
    _discountValue->setText(u"-"_s + MoneyFormatter::plainWholeTruncated(discount));
    _gstRow->setVisible(gst > 0);
    // The GST type is read from the settings at each refresh, so a changed setting shows up with
    // the next one.
    _gstLabel->setText(u"GST ("_s + _settings->storeSettings().gstType + u")"_s);
    _gstValue->setText(MoneyFormatter::plainWholeTruncated(gst));
    // The payable figure is the one the saved bill carries: whole rupees, halves away from zero.
    _totalValue->setText(MoneyFormatter::plainWholeRounded(_pos->grandTotal()));
    restyle(_totalValue, StyleTokens::forWidget(this).amountText.css());
    // The optional figures are added under the same conditions that show their rows, not by asking
    // isVisible(), which would be false while the panel is off screen. A bill without discount or
    // GST is read as subtotal and total payable.
    QStringList figures{u"Subtotal "_s + _subtotalValue->text()};
    if (discount > 0)
        figures << u"Discount "_s + _discountValue->text();
    if (gst > 0)
        figures << _gstLabel->text() + u" "_s + _gstValue->text();
    figures << u"Total payable "_s + _totalValue->text();
    _totals->setAccessibleName(figures.join(u", "_s));
    // Only Tab brings the focus here: the ring shows the keyboard is on the figures.
    restyle(_totals, u"QFrame#totalsBox:focus { border: 2px solid %1; }"_s.arg(AppTheme::dynamicPrimary().name()));
}

// Tells three states apart: ready, empty cart and processing. The last two both disable the
// buttons but look different, since a running checkout keeps its labels bright and an empty cart
// fades them.
void CartPanel::_refreshButtons() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const bool editing = _pos->editingBill().has_value();
    // While _isProcessing is set both buttons are off, so a second click cannot start another
    // checkout during the first.
    const bool enabled = !_pos->cartItems().empty() && !_isProcessing;
    _saveButton->setEnabled(enabled);
    _printButton->setEnabled(enabled);
    // Disabled, "Save" fades like the print button instead of keeping its bright label.
    const bool saveBright = enabled || _isProcessing;
    // With an empty cart the alpha of 0.45 becomes 114 of 255; while processing, the label keeps
    // its full colour although the button is disabled.
    restyle(_saveLabel, u"font-weight: 700; color: %1;"_s.arg(saveBright ? t.success.name() : rgba(t.success, 0.45)));
    // The glyph is a finished picture that a style sheet cannot recolour, so it is drawn again in
    // the colour that suits the state.
    _saveIcon->setPixmap(glyphPixmap(ComponentGlyph::Check, saveBright ? t.success : withOpacity(t.success, 0.45), 18));
    _saveIcon->setVisible(!_isProcessing);
    // Both buttons show their spinner, whichever was pressed: the flag does not say which one
    // started the checkout.
    _saveSpinner->setVisible(_isProcessing);
    _printIcon->setVisible(!_isProcessing);
    _printSpinner->setVisible(_isProcessing);
    // While a bill is being edited the receipt gives way to a check mark, in line with the changed
    // wording and fill below.
    _printIcon->setPixmap(glyphPixmap(editing ? ComponentGlyph::Check : ComponentGlyph::Receipt, t.onPrimary, 18));
    if (_isProcessing)
        _printLabel->setText(editing ? u"Updating..."_s : u"Processing..."_s);
    else
        _printLabel->setText(editing ? u"Update & Print"_s : u"Save & Print"_s);
    // Their texts are labels inside the buttons: the buttons say them.
    _saveButton->setAccessibleName(_saveLabel->text());
    // Read from the labels, so this has to come after the texts above are set; earlier, it would
    // announce the wording of the previous state.
    _printButton->setAccessibleName(_printLabel->text());
    // Editing turns the button to the success colour. The disabled rule uses the same fill at
    // 0.45, so the mode can still be told while the button is off.
    const QColor fill = editing ? t.success : AppTheme::dynamicPrimary();
    restyle(_printButton, u"QPushButton#savePrintButton { background: %1; border: none; border-radius: 12px; }"
                                " QPushButton#savePrintButton:disabled { background: %2; }"_s
                                    .arg(fill.name(), rgba(fill, 0.45)));
    // The text fades less than the fill, 0.7 against 0.45, and just for an empty cart; during
    // processing it stays at full strength beside the spinner.
    restyle(_printLabel, u"font-weight: 700; color: %1;"_s.arg(enabled || _isProcessing ? t.onPrimary.name()
                                                                                               : rgba(t.onPrimary, 0.7)));
}

} // namespace veskora
