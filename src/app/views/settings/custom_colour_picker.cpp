/*
 * Lets the user compose a colour through three sliders, preset swatches or a typed hex code, all
 * of which write to one HSL value, _currentHsl. Sliders and swatches go through _updateHsl, which
 * also rewrites the hex field; typing goes through _hexEdited, which leaves the field alone. Both
 * end in _refresh, which derives the preview, captions, slider handles and swatch rings from that
 * value. The two conversions at the top move between RGB and HSL, and run hands back the final
 * code once the dialog has been accepted.
 */
#include "custom_colour_picker.h"

#include "config/app_theme.h"
#include "config/fixed_colours.h"
#include "config/style_tokens.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Slider positions are thousandths (tenths of a degree for the hue), so the sliders move smoothly.
constexpr int hueSteps = 10;
// Saturation runs from 100 to 1000 and brightness from 200 to 750 in these steps, while the hue
// runs from 0 to 3600 in tenths of a degree.
constexpr int unitSteps = 1000;

int percent(double v) {
    return int(std::lround(v * 100.0));
}

// Halves round up, so 0.5 gives 127.5 and then 128. The clamp catches sums that floating point
// pushes slightly below 0 or above 1.
int channel(double v) {
    return std::clamp(int(std::lround(v * 255.0)), 0, 255);
}

// Draws a round swatch at twice the pixel density. For size 30 the disc is 27 wide, and the ring
// of a marked swatch is a white circle 21 wide drawn inside it, so marking does not change the
// outer size.
QPixmap swatchPixmap(const QColor& colour, bool ringed, int size) {
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1.5, 1.5, size - 3, size - 3);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(box);
    if (ringed) {
        p.setPen(QPen(Qt::white, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box.adjusted(3, 3, -3, -3));
    }
    return pm;
}

// The caption starts without text; _refresh fills it with the current value.
QLabel* sliderCaption(QWidget* parent, const StyleTokens& t) {
    auto* label = new KitLabel(parent);
    label->setTextFormat(Qt::PlainText);
    t.fieldLabel.applyTo(label);
    return label;
}

QSlider* slider(int from, int to, const QString& name, QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(from, to);
    s->setAccessibleName(name);
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

} // namespace

// Finds the lightness midway between the largest and smallest component, and the hue from which
// component is largest. Red 0, green 0.5, blue 1 gives lightness 0.5, a difference of 1,
// saturation 1 and (0 - 0.5) / 1 + 4 = 3.5 sectors, which is 210 degrees.
HslColour HslColour::of(const QColor& colour) {
    const QColor c = colour.toRgb();
    const double r = c.redF(), g = c.greenF(), b = c.blueF();
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    HslColour hsl;
    hsl.alpha = c.alphaF();
    hsl.lightness = (max + min) / 2;
    const double d = max - min;
    if (d == 0)
        return hsl; // a grey: no hue, no saturation
    // The divisor is zero only for pure black or white, and those have no difference between
    // components, so they have already returned above.
    hsl.saturation = d / (1 - std::abs(2 * hsl.lightness - 1));
    double h;
    if (max == r)
        h = std::fmod((g - b) / d, 6.0);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    h *= 60;
    // Reds that lean to blue come out negative: red 1, green 0, blue 0.5 gives -0.5 sectors, or
    // -30 degrees, which becomes 330.
    if (h < 0)
        h += 360;
    hsl.hue = h;
    return hsl;
}

// Reverses the conversion. Saturation, lightness and alpha are limited here in local copies, so
// the stored value stays as it was given.
QColor HslColour::toColour() const {
    // Chroma, the second largest component and the lift of all three: the textbook form, which
    // keeps values such as 0.5 exact so that rounding to the nearest channel value is right.
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double l = std::clamp(lightness, 0.0, 1.0);
    // Folds the hue into one turn: 360, the far end of the hue slider, becomes 0, and -30 becomes
    // 330.
    double h = std::fmod(hue, 360.0);
    if (h < 0)
        h += 360;
    // For hue 210, saturation 1 and lightness 0.5, c is 1, the sector is 3.5, x is 1 - |1.5 - 1| =
    // 0.5 and m is 0. Case 3 then gives green 0.5 and blue 1, which is the channel triple 0, 128,
    // 255.
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double sector = h / 60;
    const double x = c * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    const double m = l - c / 2;
    double r = 0, g = 0, b = 0;
    switch (int(sector)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    // Covers sector 5, and also a sector of exactly 6 when a tiny negative hue rounds up to 360; x
    // is 0 there, so the result is still red.
    default: r = c, b = x; break;
    }
    QColor colour(channel(r + m), channel(g + m), channel(b + m));
    colour.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return colour;
}

const QList<QColor>& CustomColourPickerDialog::presets() {
    return FixedColours::colourPickerPresets();
}

// Builds every control first and calls _refresh last, because that method touches the captions,
// sliders, swatches, badge and apply button without checking for null.
CustomColourPickerDialog::CustomColourPickerDialog(const QColor& initialColor, bool isDark, QWidget* parent)
    : QDialog(parent), _currentHsl(HslColour::of(initialColor)), _isDark(isDark) {
    setObjectName(u"customColourPicker"_s);
    setWindowTitle(u"Custom Brand Color"_s);
    setModal(true);
    const StyleTokens t = StyleTokens::current(isDark);
    setStyleSheet(u"QDialog#customColourPicker, QWidget#customColourContent { background: %1; }"
                  "QScrollArea#customColourScroll { background: %1; border: none; }"_s.arg(t.surface.name()));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"customColourScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    content->setObjectName(u"customColourContent"_s);
    content->setFixedWidth(380);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* titleRow = new QHBoxLayout;
    _titleIcon = new KitLabel(content);
    auto* title = new KitLabel(u"Custom Brand Color"_s, content);
    t.title.applyTo(title);
    titleRow->addWidget(_titleIcon);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    _preview = new QWidget(content);
    _preview->setObjectName(u"customColourPreview"_s);
    _preview->setAttribute(Qt::WA_StyledBackground);
    _preview->setMinimumHeight(56);
    auto* previewRow = new QHBoxLayout(_preview);
    previewRow->setContentsMargins(14, 10, 14, 10);
    auto* previewText = new KitLabel(u"Live Theme Preview"_s, _preview);
    previewText->setStyleSheet(u"color: white; font-weight: 600; background: transparent;"_s);
    _badge = new KitLabel(_preview);
    _badge->setObjectName(u"customColourCode"_s);
    _badge->setTextFormat(Qt::PlainText);
    _badge->setStyleSheet(u"color: white; background: rgba(255,255,255,0.22); border-radius: 8px; padding: 3px 8px;"_s);
    previewRow->addWidget(previewText, 1);
    previewRow->addWidget(_badge);
    column->addWidget(_preview);

    _hueText = sliderCaption(content, t);
    _hue = slider(0, 360 * hueSteps, u"Hue"_s, content);
    _saturationText = sliderCaption(content, t);
    _saturation = slider(int(saturationMin * unitSteps), unitSteps, u"Saturation"_s, content);
    _brightnessText = sliderCaption(content, t);
    _brightness = slider(int(lightnessMin * unitSteps), int(lightnessMax * unitSteps), u"Brightness"_s, content);
    for (auto [label, s] : {std::pair{_hueText, _hue}, {_saturationText, _saturation}, {_brightnessText, _brightness}}) {
        column->addWidget(label);
        column->addWidget(s);
    }
    // Connected after the ranges are set, because setting a range can itself move a slider and
    // would otherwise overwrite the initial colour. Each handler copies the current value and
    // replaces one component, so position 2105 sets the hue to 210.5 and leaves saturation,
    // lightness and alpha alone.
    connect(_hue, &QSlider::valueChanged, this, [this](int v) {
        HslColour hsl = _currentHsl;
        hsl.hue = double(v) / hueSteps;
        _updateHsl(hsl);
    });
    connect(_saturation, &QSlider::valueChanged, this, [this](int v) {
        HslColour hsl = _currentHsl;
        hsl.saturation = double(v) / unitSteps;
        _updateHsl(hsl);
    });
    connect(_brightness, &QSlider::valueChanged, this, [this](int v) {
        HslColour hsl = _currentHsl;
        hsl.lightness = double(v) / unitSteps;
        _updateHsl(hsl);
    });

    auto* swatchBox = new QWidget(content);
    takeNoTabStop(swatchBox);
    auto* flow = new FlowLayout(swatchBox, 8);
    flow->setContentsMargins(0, 4, 0, 4);
    for (const QColor& colour : presets()) {
        auto* swatch = new QToolButton(swatchBox);
        const QString code = AppTheme::colorToHex(colour);
        // The leading "#" is dropped because it has a meaning of its own in style sheet selectors.
        swatch->setObjectName(u"customColourSwatch"_s + code.mid(1));
        swatch->setAccessibleName(u"Preset "_s + code);
        swatch->setToolTip(code);
        swatch->setAutoRaise(true);
        swatch->setIconSize(QSize(30, 30));
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setFocusPolicy(Qt::StrongFocus);
        connect(swatch, &QToolButton::clicked, this, [this, colour] { _updateHsl(HslColour::of(colour)); });
        flow->addWidget(swatch);
        // Swatches are stored in preset order; _refresh relies on the same index in both lists.
        _swatches << swatch;
    }
    column->addWidget(swatchBox);

    auto* hexLabel = new KitLabel(u"&Hex Color Code"_s, content);
    t.fieldLabel.applyTo(hexLabel);
    _hexCtrl = new QLineEdit(content);
    _hexCtrl->setObjectName(u"customColourHex"_s);
    _hexCtrl->setPlaceholderText(AppTheme::colorToHex(QColor(FixedColours::colourPickerExample)));
    _hexCtrl->setAccessibleName(u"Hex Color Code"_s);
    // The buddy makes the "&" in the label work: its Alt shortcut moves the focus to the field.
    hexLabel->setBuddy(_hexCtrl);
    auto* hexRow = new QHBoxLayout;
    auto* hash = new KitLabel(u"#"_s, content);
    hash->setProperty("role", u"muted"_s);
    hexRow->addWidget(hash);
    hexRow->addWidget(_hexCtrl, 1);
    column->addWidget(hexLabel);
    column->addLayout(hexRow);
    column->addStretch(1);
    _hexCtrl->setText(AppTheme::colorToHex(initialColor));
    // textEdited reports typing but not setText, so the text written by _updateHsl does not come
    // back through _hexEdited.
    connect(_hexCtrl, &QLineEdit::textEdited, this, &CustomColourPickerDialog::_hexEdited);

    // The buttons sit outside the scroll area, so they stay visible when the content is taller
    // than the dialog.
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(20, 8, 20, 16);
    actions->addStretch(1);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Text, this);
    _cancel->setObjectName(u"customColourCancel"_s);
    _apply = kitButton(u"Apply Color"_s, KitButtonVariant::Filled, this);
    _apply->setObjectName(u"customColourApply"_s);
    _apply->setDefault(true);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_apply, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(_cancel);
    actions->addWidget(_apply);
    outer->addLayout(actions);

    resize(420, 620);
    _refresh();
}

QCoro::Task<std::optional<QString>> CustomColourPickerDialog::run() {
    // Taken when "Apply Color" is pressed: a dialog that deletes itself on closing may be gone
    // by the time the await resumes.
    std::optional<QString> chosen;
    // The local lives in the coroutine's frame, which is kept while the dialog is awaited.
    // Rejecting does not emit this signal, so the result then stays empty.
    connect(this, &QDialog::accepted, this, [this, &chosen] { chosen = currentCode(); });
    co_await openDialog(this);
    co_return chosen;
}

QString CustomColourPickerDialog::currentCode() const {
    return AppTheme::colorToHex(currentColour());
}

// Rounds for display alone: a hue of 359.7 reads as 360 while the stored value keeps its fraction.
QString CustomColourPickerDialog::hueLabel() const {
    return u"Hue ("_s + QString::number(std::lround(_currentHsl.hue)) + u"°)"_s;
}

QString CustomColourPickerDialog::saturationLabel() const {
    return u"Saturation ("_s + QString::number(percent(_currentHsl.saturation)) + u"%)"_s;
}

// Brightness here is HSL lightness, so 50% is the purest form of a hue and 100% would be white.
QString CustomColourPickerDialog::brightnessLabel() const {
    return u"Brightness ("_s + QString::number(percent(_currentHsl.lightness)) + u"%)"_s;
}

// The route for sliders and swatches. It replaces whatever was in the hex field, including a
// half-typed code.
void CustomColourPickerDialog::_updateHsl(const HslColour& hsl) {
    _currentHsl = hsl;
    _hexCtrl->setText(currentCode());
    _refresh();
}

void CustomColourPickerDialog::_hexEdited(const QString& text) {
    // The field keeps what was typed; only a readable code moves the colour.
    if (const std::optional<QColor> colour = AppTheme::tryParseHexColor(text)) {
        // The field is not rewritten here, since replacing the text during typing would disturb
        // the cursor and the user's own spelling of the code. Unreadable text leaves the last good
        // colour in place.
        _currentHsl = HslColour::of(*colour);
        _refresh();
    }
}

void CustomColourPickerDialog::_refresh() {
    const QColor colour = currentColour();
    // The icon, handles and apply button use the colour without its alpha, while the preview keeps
    // it through the ARGB name.
    const QColor opaque(colour.red(), colour.green(), colour.blue());
    const QString code = currentCode();
    _titleIcon->setPixmap(swatchPixmap(opaque, false, 22));
    _preview->setStyleSheet(
        u"QWidget#customColourPreview { background: %1; border-radius: 12px; }"_s.arg(colour.name(QColor::HexArgb)));
    _badge->setText(code);
    _hueText->setText(hueLabel());
    _saturationText->setText(saturationLabel());
    _brightnessText->setText(brightnessLabel());
    // The handles follow the colour without moving it: a value outside a slider's range rests at
    // its end until the slider is moved.
    for (auto [s, v] : {std::pair{_hue, _currentHsl.hue * hueSteps}, {_saturation, _currentHsl.saturation * unitSteps},
                        {_brightness, _currentHsl.lightness * unitSteps}}) {
        // Without the block, setValue would call the slider handlers and write the rounded,
        // range-limited value back. A typed colour with lightness 0.9 asks for position 900, the
        // handle stops at 750, and the colour would drop to 0.75.
        const QSignalBlocker block(s);
        s->setValue(int(std::lround(v)));
        s->setStyleSheet(u"QSlider::handle:horizontal { background: %1; } QSlider::sub-page:horizontal { background: %1; }"_s
                             .arg(opaque.name()));
    }
    for (int i = 0; i < _swatches.size(); ++i) {
        const QColor preset = presets().at(i);
        // Compares codes rather than HSL components, so a preset is ringed however its colour was
        // reached and small conversion differences do not matter.
        const bool ringed = AppTheme::colorToHex(preset) == code;
        _swatches[i]->setIcon(QIcon(swatchPixmap(preset, ringed, 30)));
        _swatches[i]->setProperty("ringed", ringed);
    }
    _apply->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; }"_s.arg(opaque.name()));
}

} // namespace veskora
