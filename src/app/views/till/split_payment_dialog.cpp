/*
 * Divides one bill over cash, UPI and card, and accepts the parts once they match the payable
 * figure. The field texts are the store of the amounts: each edit runs _refresh(), which reads
 * them all again and sets the status line, the error marks and the state of Apply. Apply stores
 * the parts before it closes the dialog, and showFor(), which waits for that close, passes the
 * applied split on to the provider. The widgets must be built before any text is set, since the
 * first change already updates them all.
 */
#include "split_payment_dialog.h"
#include "views/common/inputs/split_amounts.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/json_readers.h"
#include "providers/pos_provider.h"
#include "utils/money_formatter.h"
#include "utils/money_rounding.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/kit_label.h"

#include <QCoro/QCoroSignal>
#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::StringLiterals;

const QString SplitPaymentDialog::emptyBillNotice = u"Add items to cart before splitting payment."_s;

namespace {

// The key is what a BillPayment carries as its method, both when a split is read in and when it is
// written out. The name is what the cashier reads, and objectKey goes into object names such as
// splitUpiField.
struct MethodInfo {
    const char* key;
    const char* name;
    const char* objectKey;
};

// Indexed by the dialog's Method values, like the icon list in _buildRow(), so the order must stay
// cash, UPI, card in all of them.
constexpr MethodInfo kMethods[3] = {
    {"cash", "Cash", "Cash"}, {"upi", "UPI", "Upi"}, {"card", "Card", "Card"}};

// An amount as the cashier reads it: whole rupees when it is whole, else with its paise, so that a
// typed 50.5 never reads as a rupee more than it is.
QString shown(double amount) {
    const double rupees = MoneyRounding::round(amount, 0);
    // Less than half a paisa from a whole rupee counts as whole, which absorbs the noise of adding
    // doubles: 49.999999 reads as whole rupees, while 50.5 is half a rupee away and keeps its
    // paise.
    if (std::abs(amount - rupees) < 0.005)
        return MoneyFormatter::plainWholeRounded(amount);
    return MoneyFormatter::plainTwoDecimals(amount);
}

enum class Glyph { Split, Cash, Upi, Card };

// Small line icons in the accent colour, drawn so they follow the shop's palette.
QPixmap glyph(Glyph kind, const QColor& color, int size, qreal dpr) {
    // The pixmap is made in device pixels, and the ratio set on it lets the drawing stay in
    // logical units: size 24 at a ratio of 2 gives 48 by 48 pixels.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, size / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Every coordinate below is a fraction of the size, so a shape keeps its proportions at 22 and
    // at 24.
    const qreal s = size;
    switch (kind) {
    case Glyph::Split: {
        // A stem runs from the left to a fork at (0.45, 0.5), where two curves part up and down.
        // Each curve needs its own moveTo back to the fork, or it would start where the previous
        // one ended. The four short lines are the two arrow heads.
        QPainterPath path;
        path.moveTo(s * 0.15, s * 0.5);
        path.lineTo(s * 0.45, s * 0.5);
        path.moveTo(s * 0.45, s * 0.5);
        path.cubicTo(s * 0.6, s * 0.5, s * 0.6, s * 0.25, s * 0.85, s * 0.25);
        path.moveTo(s * 0.45, s * 0.5);
        path.cubicTo(s * 0.6, s * 0.5, s * 0.6, s * 0.75, s * 0.85, s * 0.75);
        p.drawPath(path);
        p.drawLine(QPointF(s * 0.74, s * 0.14), QPointF(s * 0.85, s * 0.25));
        p.drawLine(QPointF(s * 0.74, s * 0.36), QPointF(s * 0.85, s * 0.25));
        p.drawLine(QPointF(s * 0.74, s * 0.64), QPointF(s * 0.85, s * 0.75));
        p.drawLine(QPointF(s * 0.74, s * 0.86), QPointF(s * 0.85, s * 0.75));
        break;
    }
    case Glyph::Cash:
        p.drawRoundedRect(QRectF(s * 0.1, s * 0.28, s * 0.8, s * 0.44), s * 0.06, s * 0.06);
        p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.11, s * 0.11);
        break;
    case Glyph::Upi:
        p.drawRoundedRect(QRectF(s * 0.3, s * 0.1, s * 0.4, s * 0.8), s * 0.08, s * 0.08);
        p.drawLine(QPointF(s * 0.45, s * 0.78), QPointF(s * 0.55, s * 0.78));
        break;
    case Glyph::Card:
        p.drawRoundedRect(QRectF(s * 0.1, s * 0.24, s * 0.8, s * 0.52), s * 0.07, s * 0.07);
        p.drawLine(QPointF(s * 0.1, s * 0.4), QPointF(s * 0.9, s * 0.4));
        p.drawLine(QPointF(s * 0.2, s * 0.6), QPointF(s * 0.4, s * 0.6));
        break;
    }
    return pm;
}

// The accent colour and the pixel ratio are taken once, when the label is made; with no parent to
// ask, the ratio is 1.
QLabel* iconLabel(Glyph kind, int size, QWidget* parent) {
    auto* label = new KitLabel(parent);
    label->setPixmap(
        glyph(kind, AppTheme::dynamicPrimary(), size, parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(size, size);
    return label;
}

} // namespace

// Starts from the split already set on the bill, or from a half-and-half proposal when there is
// none. The payable figure is worked out before _build() runs, because the header shows it.
SplitPaymentDialog::SplitPaymentDialog(double billAmount, const std::vector<BillPayment>& current,
                                       QWidget* parent)
    : QDialog(parent), _billAmount(billAmount),
      _payable(SplitAmounts::payableOf(billAmount)) {
    setObjectName(u"splitPaymentDialog"_s);
    setWindowTitle(u"Split Payment"_s);
    setModal(true);
    _build();

    // A part with a method other than these three is passed over, and a later part of the same
    // method replaces an earlier one.
    std::array<double, 3> amounts{0, 0, 0};
    for (const BillPayment& part : current)
        for (int m = 0; m < 3; ++m)
            if (part.paymentMethod == QLatin1String(kMethods[m].key))
                amounts[size_t(m)] = part.amount;
    // The proposal adds up to the payable figure the fields and the title show, so it matches.
    if (amounts[0] == 0 && amounts[1] == 0 && amounts[2] == 0) {
        // Cash takes half in whole rupees and UPI the rest. With 501 payable and cash at 251, UPI
        // gets 250; rounding both halves could make 502.
        amounts[Cash] = MoneyRounding::round(billAmount / 2, 0);
        amounts[Upi] = _payable - amounts[Cash];
    }
    // A method without an amount is left blank, so its placeholder 0 shows.
    for (int m = 0; m < 3; ++m)
        _fields[size_t(m)]->setText(amounts[size_t(m)] > 0 ? SplitAmounts::fieldText(amounts[size_t(m)]) : QString());
    // Each text that changed above has already run this, but a field that stays blank sends no
    // signal. The call sets the first state even if all three were left blank.
    _refresh();
}

// The rows connect their fields to _refresh() before the status labels, the error label and the
// Apply button exist. No field text may be set until this returns, as _refresh() uses all of them.
void SplitPaymentDialog::_build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 22, 24, 20);
    root->setSpacing(14);
    root->addWidget(_buildHeader());
    for (Method m : {Cash, Upi, Card})
        root->addWidget(_buildRow(m));
    root->addWidget(_buildStatus());

    _errorLabel = new KitLabel(u"Enter each amount as a number of 0 or more."_s, this);
    _errorLabel->setObjectName(u"splitErrorLabel"_s);
    _errorLabel->setProperty("role", u"error"_s);
    _errorLabel->setWordWrap(true);
    _errorLabel->hide();
    root->addWidget(_errorLabel);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"splitCancelButton"_s);
    cancel->setProperty("variant", u"text"_s);
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would take Enter away from Apply.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    _applyButton = new QPushButton(u"Apply Split"_s, this);
    _applyButton->setObjectName(u"splitApplyButton"_s);
    _applyButton->setAutoDefault(false);
    // Enter in any field applies, but only while Apply is enabled (QDialog skips a disabled default).
    _applyButton->setDefault(true);
    connect(_applyButton, &QPushButton::clicked, this, [this] {
        // The button is enabled only for matching amounts, and the same test here guards what gets
        // stored.
        if (!isMatched())
            return;
        // Stored before accept(), which emits the finished signal that showFor() waits for before
        // it reads the split.
        _applied = splitParts();
        accept();
    });
    actions->addWidget(cancel);
    actions->addWidget(_applyButton);
    root->addSpacing(4);
    root->addLayout(actions);
    setMinimumWidth(420);
}

QWidget* SplitPaymentDialog::_buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(10);
    row->addWidget(iconLabel(Glyph::Split, 24, this));
    auto* title = new KitLabel(u"Split Payment"_s, header);
    title->setProperty("role", u"title"_s);
    row->addWidget(title);
    row->addStretch(1);
    // A bill too large for the row ends in "…", whole in the tooltip; the title keeps its room.
    auto* bill = new ElidedLabel(header);
    bill->setText(u"Bill: "_s + MoneyFormatter::plainWholeRounded(_payable));
    bill->setToolTip(bill->text());
    bill->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bill->setObjectName(u"splitBillLabel"_s);
    QFont f = bill->font();
    f.setBold(true);
    bill->setFont(f);
    row->addWidget(bill);
    return header;
}

QWidget* SplitPaymentDialog::_buildRow(Method method) {
    const MethodInfo& info = kMethods[method];
    auto* rowWidget = new QWidget(this);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const Glyph kinds[3] = {Glyph::Cash, Glyph::Upi, Glyph::Card};
    row->addWidget(iconLabel(kinds[method], 22, this));
    auto* name = new KitLabel(QString::fromLatin1(info.name), rowWidget);
    name->setMinimumWidth(48);
    row->addWidget(name);

    auto* edit = new QLineEdit(rowWidget);
    edit->setObjectName(u"split"_s + QLatin1String(info.objectKey) + u"Field"_s);
    edit->setPlaceholderText(u"0"_s);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setMinimumHeight(38);
    // The name has no shortcut letter; as a buddy it gives the field its spoken name.
    name->setBuddy(edit);
    // The rupee prefix sits inside the field, before the typed amount.
    auto* prefix = new KitLabel(u"₹ "_s, edit);
    prefix->setProperty("role", u"muted"_s);
    // The sign lies on top of the field, so a click on it goes to the field beneath.
    prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
    prefix->adjustSize();
    prefix->move(12, 0);
    // The same 38 as the field's minimum height, which puts the sign level with the typed text;
    // change both together.
    prefix->setFixedHeight(38);
    // Typed text starts clear of the sign, whatever width the font gives it.
    edit->setTextMargins(prefix->sizeHint().width() + 4, 0, 0, 0);
    connect(edit, &QLineEdit::textChanged, this, [this] { _refresh(); });
    _fields[size_t(method)] = edit;
    row->addWidget(edit, 1);

    auto* fillButton = new QPushButton(u"Fill"_s, rowWidget);
    fillButton->setObjectName(u"split"_s + QLatin1String(info.objectKey) + u"Fill"_s);
    fillButton->setProperty("variant", u"outlined"_s);
    // Three buttons read "Fill": the name says which amount each one fills.
    const QString spoken = QString::fromLatin1(info.name);
    // Gives "Fill cash", "Fill UPI" and "Fill card": the abbreviation keeps its capitals.
    fillButton->setAccessibleName(u"Fill "_s + (spoken == u"UPI"_s ? spoken : spoken.toLower()));
    fillButton->setAutoDefault(false);
    connect(fillButton, &QPushButton::clicked, this, [this, method] { fill(method); });
    row->addWidget(fillButton);
    return rowWidget;
}

QFrame* SplitPaymentDialog::_buildStatus() {
    _statusBox = new QFrame(this);
    _statusBox->setObjectName(u"splitStatusBox"_s);
    _statusRow = new QBoxLayout(QBoxLayout::LeftToRight, _statusBox);
    _statusRow->setContentsMargins(14, 10, 14, 10);
    _statusRow->setSpacing(12);
    _paidLabel = new ElidedLabel(_statusBox);
    _paidLabel->setObjectName(u"splitPaidLabel"_s);
    _statusLabel = new ElidedLabel(_statusBox);
    _statusLabel->setObjectName(u"splitStatusLabel"_s);
    for (QLabel* l : {_paidLabel, _statusLabel}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    _statusRow->addWidget(_paidLabel, 1);
    _statusRow->addWidget(_statusLabel, 1);
    // The box gets its width from the layout and changes with the dialog, so its resizes are
    // watched to arrange the two labels again.
    _statusBox->installEventFilter(this);
    return _statusBox;
}

// Any finite number, so a negative amount still counts in "Paid" while the field is named as
// unreadable (isReadable) until it is fixed.
std::optional<double> SplitPaymentDialog::parseAmount(const QString& text) {
    const std::optional<double> value = json::parseDecimal(text.trimmed());
    // An infinite or NaN amount would spread into the paid sum and every figure made from it, so
    // it counts as no amount.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Text that gives no number counts as 0, so paid() can add the three without a check; callers that
// must tell the two apart ask isReadable().
double SplitPaymentDialog::amount(Method method) const {
    return parseAmount(_fields[size_t(method)]->text()).value_or(0.0);
}

double SplitPaymentDialog::paid() const {
    return amount(Cash) + amount(Upi) + amount(Card);
}

bool SplitPaymentDialog::isReadable(Method method) const {
    return SplitAmounts::read(_fields[size_t(method)]->text()).has_value();
}

bool SplitPaymentDialog::amountsValid() const {
    return isReadable(Cash) && isReadable(Upi) && isReadable(Card);
}

// The sum alone is not enough, since an unreadable field adds 0: cash 300 and UPI 200 would match
// 500 even with a card amount nobody can read.
bool SplitPaymentDialog::isMatched() const {
    return amountsValid() && SplitAmounts::matches(paid(), _payable);
}

// Methods without a positive amount are left out, so the result has up to three parts, in the
// order cash, UPI, card, and may be empty.
std::vector<BillPayment> SplitPaymentDialog::splitParts() const {
    std::vector<BillPayment> parts;
    for (Method m : {Cash, Upi, Card}) {
        const double value = amount(m);
        if (value > 0)
            parts.push_back(BillPayment{QString::fromLatin1(kMethods[m].key), value});
    }
    return parts;
}

// Sets the field to what the other two leave open, whatever it held before. With 500 payable and
// 200 in UPI, filling cash gives 300. The new text runs _refresh() through the field's signal.
void SplitPaymentDialog::fill(Method method) {
    const double others = paid() - amount(method);
    // Others of 600 against 500 would leave -100, which becomes 0. The upper bound is itself kept
    // at 0 or more because std::clamp is undefined when its bounds are reversed.
    const double value = std::clamp(_payable - others, 0.0, std::max(_payable, 0.0));
    _fields[size_t(method)]->setText(SplitAmounts::fieldText(value));
}

// Works everything out from the field texts and keeps nothing between calls. It changes the
// fields' style but never their text, so running from textChanged cannot set off a loop.
void SplitPaymentDialog::_refresh() {
    const double rest = remaining();
    const bool matched = isMatched();
    _paidLabel->setText(u"Paid: "_s + shown(paid()));
    QStringList unreadable;
    for (Method m : {Cash, Upi, Card})
        if (!isReadable(m))
            unreadable << QString::fromLatin1(kMethods[m].name);
    // A field that cannot be read is named: a figure worked out without it would mislead.
    if (!unreadable.isEmpty())
        _statusLabel->setText(u"Check "_s + unreadable.join(u", "_s) +
                              (unreadable.size() > 1 ? u" amounts"_s : u" amount"_s));
    else if (matched)
        _statusLabel->setText(u"Matched ✓"_s);
    else if (rest > 0)
        _statusLabel->setText(u"Remaining: "_s + shown(rest));
    else
        _statusLabel->setText(u"Over by: "_s + shown(std::abs(rest)));
    for (QLabel* l : {_paidLabel, _statusLabel})
        l->setToolTip(l->text());
    // Must follow the two texts, since it measures them.
    _arrangeStatus();
    _errorLabel->setVisible(!amountsValid());
    for (QLineEdit* edit : _fields) {
        const QString text = edit->text().trimmed();
        const std::optional<double> value = parseAmount(text);
        // A blank field is not marked, as it simply counts as 0; a negative amount or text that
        // gives no number gets the red border.
        const bool bad = !text.isEmpty() && (!value || *value < 0);
        edit->setStyleSheet(bad ? u"QLineEdit { border: 2px solid %1; }"_s.arg(AppStyle::errorColor.name())
                                : QString());
    }
    _applyButton->setEnabled(matched);

    const bool dark = AppStyle::isDark(palette());
    const StyleTokens t = StyleTokens::current(dark);
    const QColor tone = matched ? t.successStrong : t.warningStrong;
    const QColor text = matched ? t.successText : t.warningText;
    // Background and border share markers %1 to %3, because arg() replaces every occurrence of a
    // marker. The last arg() fills %4 with the background's opacity, stronger on a dark palette,
    // and %5 with the text colour.
    _statusBox->setStyleSheet(
        u"QFrame#splitStatusBox { background: rgba(%1, %2, %3, %4); border: 1px solid rgba(%1, %2, %3, 0.45);"
        " border-radius: 12px; } QFrame#splitStatusBox QLabel { color: %5; background: transparent; }"_s
            .arg(tone.red())
            .arg(tone.green())
            .arg(tone.blue())
            .arg(dark ? u"0.18"_s : u"0.10"_s, text.name()));
}

void SplitPaymentDialog::_arrangeStatus() {
    // "Paid" and the status side by side while both fit whole, else one under the other; a
    // figure wider than the box alone ends in "…".
    const QMargins m = _statusRow->contentsMargins();
    const int room = _statusBox->width() - m.left() - m.right();
    const int need = _paidLabel->fontMetrics().horizontalAdvance(_paidLabel->text()) + _statusRow->spacing() +
                     _statusLabel->fontMetrics().horizontalAdvance(_statusLabel->text());
    // A box 372 wide has 344 left inside its margins of 14. Texts of 200 and 180 need more than
    // that and are stacked; two of 150 stay side by side.
    const bool stacked = need > room;
    _statusRow->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _statusRow->setSpacing(stacked ? 4 : 12);
    // Side by side, the status ends at the right edge of the box; stacked, it starts below "Paid".
    _statusLabel->setAlignment((stacked ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

// The resize is only observed: the base class's answer is returned, so the box still receives the
// event.
bool SplitPaymentDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _statusBox && event->type() == QEvent::Resize)
        _arrangeStatus();
    return QDialog::eventFilter(watched, event);
}

// A coroutine: the event loop keeps running while the dialog is open, so the provider or the
// dialog can be destroyed during the wait. Both are therefore held by QPointer and checked again
// before use.
QCoro::Task<> SplitPaymentDialog::showFor(QWidget* parent, PosProvider* pos,
                                          std::function<void(const QString&)> notice) {
    QPointer<PosProvider> till(pos);
    if (!till)
        co_return;
    const double bill = till->grandTotal();
    // With nothing to pay there is nothing to split, so no dialog is made; the notice is given if
    // the caller passed a function for it.
    if (bill <= 0) {
        if (notice)
            notice(emptyBillNotice);
        co_return;
    }
    QPointer<SplitPaymentDialog> dialog(new SplitPaymentDialog(bill, till->splitPayments(), parent));
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    // A parent destroyed during the wait takes its child dialog along, and then no split is
    // applied.
    if (!dialog)
        co_return;
    // Copied out, so the split no longer depends on the dialog, which is deleted once control is
    // back in the event loop.
    const std::vector<BillPayment> split = dialog->appliedSplit();
    dialog->deleteLater();
    // Cancelling, or an empty split, leaves the provider's earlier split as it was.
    if (code == QDialog::Accepted && !split.empty() && till)
        till->setSplitPayments(split);
}

} // namespace veskora
