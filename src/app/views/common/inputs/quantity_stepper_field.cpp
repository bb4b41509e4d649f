/*
 * Edits a whole number by typing or by stepping, and reports each wish through one callback
 * without storing it. After construction only setValue changes _value, so the owner has to answer
 * the callback with setValue: the buttons step from _value, and an owner that does not answer gets
 * the same step again. Typed text is filtered and reported as it changes, and brought to a valid
 * number when the box loses focus.
 */
#include "quantity_stepper_field.h"

#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// A whole number of at most maxDigits digits; nothing for anything else.
std::optional<int> readWhole(const QString& text) {
    const QString t = text.trimmed();
    // The length is limited before the conversion: nine digits reach at most 999,999,999, which an
    // int holds.
    if (t.isEmpty() || t.size() > QuantityStepperField::maxDigits)
        return std::nullopt;
    for (QChar c : t) {
        // isDigit also takes digits of other scripts; the upper bound leaves only ASCII 0 to 9.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    }
    return t.toInt();
}

} // namespace

QuantityStepperField::QuantityStepperField(int value, std::function<void(int)> onChanged, int min,
                                           QColor backgroundColor, QColor borderColor, QColor textColor,
                                           QColor accentColor, QWidget* parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)), _min(min),
      _backgroundColor(std::move(backgroundColor)), _borderColor(std::move(borderColor)),
      _textColor(std::move(textColor)), _accentColor(std::move(accentColor)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(0);

    const auto makeButton = [this](ComponentGlyph glyph, const QColor& color, const QString& name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(30, 30);
        b->setCursor(Qt::PointingHandCursor);
        // A click must not take the focus: leaving the box would report its text first, and the
        // step is taken from the owner's quantity, not from what is typed. Tab reaches them, and
        // Space presses them, as it does the box.
        b->setFocusPolicy(Qt::TabFocus);
        QIcon icon;
        icon.addPixmap(glyphPixmap(glyph, color, 16), QIcon::Normal);
        icon.addPixmap(glyphPixmap(glyph, withOpacity(color, 0.3), 16), QIcon::Disabled);
        b->setIcon(icon);
        b->setStyleSheet(u"QToolButton { border: none; border-radius: 8px; background: transparent; }"
                         "QToolButton:hover { background: rgba(128, 128, 128, 30); }"_s);
        return b;
    };
    _minus = makeButton(ComponentGlyph::Remove, _textColor, u"stepperMinus"_s);
    _plus = makeButton(ComponentGlyph::Add, _accentColor, u"stepperPlus"_s);

    _box = new QLineEdit(QString::number(value), this);
    _box->setObjectName(u"stepperValue"_s);
    _box->setFixedWidth(52);
    _box->setAlignment(Qt::AlignCenter);
    _box->setMaxLength(maxDigits);
    _box->setInputMethodHints(Qt::ImhDigitsOnly);
    _box->setStyleSheet(
        u"QLineEdit, QLineEdit:focus { background: transparent; border: none; padding: 0; color: %1;"
        " font-weight: 700; }"_s.arg(_textColor.name()));
    // Focus leaving the box is an event of the box, not of this widget, so it is watched from
    // here.
    _box->installEventFilter(this);
    // textEdited comes only from the user's edits; the setText calls below do not come back as new
    // quantities.
    connect(_box, &QLineEdit::textEdited, this, &QuantityStepperField::_onTextEdited);

    row->addWidget(_minus);
    row->addWidget(_box);
    row->addWidget(_plus);
    connect(_minus, &QToolButton::clicked, this, [this] { _setStep(_value - 1); });
    connect(_plus, &QToolButton::clicked, this, [this] { _setStep(_value + 1); });
    // The buttons were created before the box, so the Tab order is set by hand to match the row on
    // screen.
    setTabOrder(_minus, _box);
    setTabOrder(_box, _plus);
    _nameControls({u"Quantity"_s, u"Decrease quantity"_s, u"Increase quantity"_s});
    _updateButtons();
}

// Names come in the order box, minus, plus. A control is renamed only if it has no name or still
// has the one given here last, which is why _controlNames is stored.
void QuantityStepperField::_nameControls(const QStringList& names) {
    const QList<QWidget*> controls{_box, _minus, _plus};
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* w = controls.at(i);
        // A name the page gave a control itself stays.
        if (w->accessibleName().isEmpty() || w->accessibleName() == _controlNames.value(i))
            w->setAccessibleName(names.at(i));
    }
    _controlNames = names;
}

void QuantityStepperField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A form names the field after its label (FormDialog::addField): its controls follow.
    const QString name = accessibleName();
    if (!name.isEmpty() && name != _controlNames.value(0))
        _nameControls({name, u"Decrease "_s + name, u"Increase "_s + name});
}

QString QuantityStepperField::text() const {
    return _box->text();
}

// A focused box keeps its text, so an owner answering each keystroke does not rewrite what is
// being typed.
void QuantityStepperField::setValue(int value) {
    if (value == _value)
        return;
    _value = value;
    _updateButtons();
    const QString wanted = QString::number(value);
    if (!_box->hasFocus() && _box->text() != wanted)
        _box->setText(wanted);
}

void QuantityStepperField::_updateButtons() {
    _minus->setEnabled(_value > _min);
}

void QuantityStepperField::_setStep(int n) {
    // Raises a step from below the minimum: with a value of 0 and a minimum of 5, plus gives 5,
    // not 1.
    const int step = std::max(n, _min);
    // Written here because setValue leaves a focused box alone.
    _box->setText(QString::number(step));
    _box->setCursorPosition(int(_box->text().size()));
    if (_onChanged)
        _onChanged(step);
}

void QuantityStepperField::_onTextEdited(const QString& text) {
    // Only digits stay, whether typed or pasted.
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    if (digits != text) {
        // Read before setText moves the cursor, then set back by the characters dropped: "1a2"
        // with the cursor at 2 becomes "12" with it at 1.
        const int cursor = _box->cursorPosition() - int(text.size() - digits.size());
        _box->setText(digits);
        _box->setCursorPosition(std::clamp(cursor, 0, int(digits.size())));
    }
    // A blank or too small number is not reported yet: with a minimum of 5, the "1" on the way to
    // "12" stays silent.
    if (const std::optional<int> n = readWhole(digits); n && *n >= _min && _onChanged)
        _onChanged(*n);
}

void QuantityStepperField::_onFocusLost() {
    const std::optional<int> read = readWhole(_box->text());
    // Blank text or a number under the minimum becomes the minimum; "007" is rewritten as "7".
    const int n = read && *read >= _min ? *read : _min;
    const QString wanted = QString::number(n);
    if (_box->text() != wanted)
        _box->setText(wanted);
    // A number the owner has already stored while it was typed is not reported again.
    if (n != _value && _onChanged)
        _onChanged(n);
}

bool QuantityStepperField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _box && event->type() == QEvent::FocusOut)
        _onFocusLost();
    return QWidget::eventFilter(watched, event);
}

void QuantityStepperField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(_borderColor, 1));
    p.setBrush(_backgroundColor);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace veskora
