/*
 * Edits the discount of one cart line with a live preview. The dialog works on its own copy of the
 * line, and the till is written to when Apply or Remove Discount is clicked, not while typing. Its
 * input is the type in _type and the text in _field: a change to either runs _refresh(), which
 * works out the limit, the discount and the new total afresh and updates the labels, the styles
 * and the Apply button. gross() is the base of these sums, and a value above maximum() keeps Apply
 * disabled.
 */
#include "line_discount_dialog.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/pos_provider.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"

#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

double LineDiscountDialog::readValue(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// 50 becomes "50" and 12.5 becomes "12.50". Zero, a negative value and NaN fail the first test and
// leave the field empty, so its placeholder shows. The bound of 1e15 keeps the cast to qint64
// within range.
QString LineDiscountDialog::initialText(double value) {
    if (!(value > 0))
        return QString();
    if (value == std::floor(value) && value < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 2);
}

// The line is moved into _line, so _type is read from the member and not from the emptied
// parameter. This needs _line to be declared before _type in the class, as members are initialised
// in that order.
LineDiscountDialog::LineDiscountDialog(CartItem line, PosProvider* pos, QWidget* parent)
    : QDialog(parent), _line(std::move(line)), _pos(pos), _type(_line.discountType) {
    setObjectName(u"lineDiscountDialog"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Item Discount"_s);
    setFixedWidth(320);
    const QColor primary = AppTheme::dynamicPrimary();
    auto* root = new QVBoxLayout(this);
    root->setSpacing(12);

    // Title.
    auto* titleRow = new QHBoxLayout;
    auto* icon = new KitLabel(this);
    QColor tint = primary;
    tint.setAlphaF(0.14);
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Tag, primary, 20));
    icon->setStyleSheet(u"background: rgba(%1,%2,%3,36); border-radius: 10px;"_s.arg(primary.red()).arg(primary.green()).arg(primary.blue()));
    titleRow->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = new KitLabel(u"Item Discount"_s, this);
    title->setStyleSheet(u"font-weight: 700; font-size: 16px;"_s);
    auto* name = new KitLabel(this);
    name->setTextFormat(Qt::PlainText);
    name->setProperty("role", u"muted"_s);
    name->setText(name->fontMetrics().elidedText(_line.product ? _line.product->name : QString(), Qt::ElideRight, 230));
    titles->addWidget(title);
    titles->addWidget(name);
    titleRow->addLayout(titles, 1);
    root->addLayout(titleRow);

    // Type switch.
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    _flatButton = new QPushButton(u"Flat Amount (₹)"_s, this);
    _flatButton->setObjectName(u"discountTypeFixed"_s);
    _percentButton = new QPushButton(u"Percentage (%)"_s, this);
    _percentButton->setObjectName(u"discountTypePercentage"_s);
    for (QPushButton* b : {_flatButton, _percentButton}) {
        // With auto-default off here and on the other buttons, Return stays with Apply, the
        // default button.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        switchRow->addWidget(b, 1);
    }
    // Switching keeps the typed number and changes its meaning: 50 rupees becomes 50 percent, and
    // _refresh() checks it against the other limit.
    connect(_flatButton, &QPushButton::clicked, this, [this] { _type = u"fixed"_s; _refresh(); });
    connect(_percentButton, &QPushButton::clicked, this, [this] { _type = u"percentage"_s; _refresh(); });
    root->addLayout(switchRow);

    // Value field.
    _fieldLabel = new KitLabel(this);
    root->addWidget(_fieldLabel);
    _field = new QLineEdit(initialText(_line.discountValue), this);
    _field->setObjectName(u"discountValueField"_s);
    _fieldLabel->setBuddy(_field);
    _field->setClearButtonEnabled(true);
    _field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(_field, &QLineEdit::textChanged, this, &LineDiscountDialog::_refresh);
    root->addWidget(_field);
    _limitNote = new KitLabel(this);
    _limitNote->setObjectName(u"discountLimitNote"_s);
    _limitNote->setTextFormat(Qt::PlainText);
    _limitNote->setWordWrap(true);
    root->addWidget(_limitNote);

    // Preview.
    auto* preview = new QFrame(this);
    preview->setProperty("card", true);
    auto* grid = new QVBoxLayout(preview);
    // Adds a caption and a value to the preview. The value label is handed back through the
    // pointer reference, so that _refresh() can write to it later; the caption is returned for the
    // one row that styles it.
    auto row = [&](const QString& label, QLabel*& value, const QString& name) {
        auto* h = new QHBoxLayout;
        auto* l = new KitLabel(label, preview);
        l->setObjectName(name + u"Label"_s);
        value = new KitLabel(preview);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(l, 1);
        h->addWidget(value);
        grid->addLayout(h);
        return l;
    };
    const QString grossLabel = u"Item Total ("_s + QString::number(_line.quantity) + u" × "_s +
                               _money.format(_line.priceUsed) + u")"_s;
    row(grossLabel, _grossLabel, u"previewGross"_s);
    row(u"Item Discount"_s, _discountLabel, u"previewDiscount"_s);
    auto* divider = new QFrame(preview);
    divider->setFrameShape(QFrame::HLine);
    grid->addWidget(divider);
    QLabel* totalCaption = row(u"New Item Total"_s, _totalLabel, u"previewTotal"_s);
    totalCaption->setStyleSheet(u"font-weight: 700;"_s);
    _totalLabel->setStyleSheet(u"font-weight: 700; color: %1;"_s.arg(primary.name()));
    root->addWidget(preview);

    // Actions.
    auto* actions = new QHBoxLayout;
    if (_line.discountValue > 0) {
        auto* remove = new QPushButton(u"Remove Discount"_s, this);
        remove->setObjectName(u"removeDiscountButton"_s);
        remove->setProperty("variant", u"text"_s);
        // Tight side padding: the three actions share the dialog's 320 px.
        remove->setStyleSheet(u"QPushButton { color: %1; padding: 12px 4px; }"_s.arg(StyleTokens::forWidget(this).danger.name()));
        remove->setAutoDefault(false);
        // Removing is stored as a fixed discount of 0, whatever type the line had, and does not
        // depend on what stands in the field.
        connect(remove, &QPushButton::clicked, this, [this] {
            if (_line.product)
                _pos->setItemDiscount(*_line.product, u"fixed"_s, 0);
            accept();
        });
        actions->addWidget(remove);
    }
    actions->addStretch();
    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setProperty("variant", u"text"_s);
    cancel->setStyleSheet(u"QPushButton { padding: 12px 8px; }"_s);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    auto* apply = new QPushButton(u"Apply"_s, this);
    _applyButton = apply;
    apply->setObjectName(u"applyDiscountButton"_s);
    apply->setDefault(true);
    apply->setStyleSheet(u"QPushButton { padding: 11px 16px; }"_s);
    connect(apply, &QPushButton::clicked, this, [this] {
        if (!withinLimit())
            return;
        // The till receives the type and the number as typed, not the computed amount: 10 percent
        // of 150 is passed as "percentage" and 10, not as 15.
        if (_line.product)
            _pos->setItemDiscount(*_line.product, _type, readValue(_field->text()));
        accept();
    });
    actions->addWidget(apply);
    root->addLayout(actions);
    // The first refresh waits until here because it writes to widgets made throughout the
    // constructor, _applyButton last of them.
    _refresh();
}

// A cancelled line is worth 0, so its flat limit is 0 as well and a positive flat amount cannot be
// applied to it.
double LineDiscountDialog::gross() const {
    return _line.isCancelled ? 0 : _line.priceUsed * _line.quantity;
}

// The limit is in the unit of the chosen type. For 2 × 75 it is 150 as a flat amount and 100 as a
// percentage; a type other than "percentage" counts as flat.
double LineDiscountDialog::maximum() const {
    return _type == u"percentage"_s ? 100.0 : gross();
}

bool LineDiscountDialog::withinLimit() const {
    // The tolerance only absorbs the binary form of a price times a quantity (3 × 0.1).
    return readValue(_field->text()) <= maximum() + 1e-9;
}

// With a gross of 150, 10 percent gives 15 and a flat 40 gives 40, while a flat 200 is held at
// 150. The preview can thus show a total of 0 while Apply is disabled for the same input.
double LineDiscountDialog::previewDiscount() const {
    const double v = readValue(_field->text());
    if (!(v > 0))
        return 0;
    // What the line will store: a discount never above the line's gross (a 150 % discount takes
    // the line to 0, it does not pay the customer).
    if (_type == u"percentage"_s)
        return std::min(gross() * v / 100, gross());
    return std::min(v, gross());
}

double LineDiscountDialog::previewTotal() const {
    return std::max(0.0, gross() - previewDiscount());
}

// Derives the display from _type and the field's text alone, so it can run at any time after
// construction and in any number.
void LineDiscountDialog::_refresh() {
    const bool percent = _type == u"percentage"_s;
    const QColor primary = AppTheme::dynamicPrimary();
    const QString on = u"QPushButton { background: %1; color: white; border: 1px solid %1; padding: 8px; }"_s.arg(primary.name());
    // The unchosen half names its own text colour: the application's white button text would
    // vanish on the light dialog.
    const QString off = u"QPushButton { background: transparent; color: palette(text); border: 1px solid %1;"
                        " padding: 8px; }"_s.arg(StyleTokens::forWidget(this).inactive.name());
    _flatButton->setStyleSheet(percent ? off : on);
    _percentButton->setStyleSheet(percent ? on : off);
    _fieldLabel->setText(percent ? u"Discount Percentage (%)"_s : u"Discount Amount (₹)"_s);
    _field->setPlaceholderText(percent ? u"e.g. 10"_s : u"e.g. 50"_s);
    _grossLabel->setText(_money.format(gross()));
    _discountLabel->setText(u"-"_s + _money.format(previewDiscount()));
    _totalLabel->setText(_money.format(previewTotal()));

    const double total = gross();
    // Paise are shown when the total has them: a limit of 149.50 written as 150 would invite a
    // value that withinLimit() refuses.
    const QString totalText = std::abs(total - std::round(total)) < 1e-9 ? MoneyFormatter::wholeRupees(total)
                                                                         : MoneyFormatter::groupedTwoDecimals(total);
    const bool within = withinLimit();
    if (percent)
        _limitNote->setText(within ? u"Up to 100%"_s : u"More than 100%: lower it to apply"_s);
    else
        _limitNote->setText(within ? u"Up to "_s + totalText + u", the item total"_s
                                   : u"More than the item total ("_s + totalText + u"): lower it to apply"_s);
    const StyleTokens tokens = StyleTokens::forWidget(this);
    // This copies the note for assistive technology, so it must follow the setText() calls above
    // or it would carry the previous limit.
    _field->setAccessibleDescription(_limitNote->text());
    _limitNote->setStyleSheet(u"font-size: 12px; color: %1;"_s.arg((within ? tokens.mutedText : tokens.danger).name()));
    _applyButton->setEnabled(within);
}

} // namespace veskora
