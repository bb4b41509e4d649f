#pragma once

#include "app_export.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace veskora {

// A colour in the HSL model: hue in degrees 0 to 360, saturation and lightness 0 to 1, alpha 0 to 1.
struct VESKORA_APP_EXPORT HslColour {
    double alpha = 1;
    double hue = 0;
    double saturation = 0;
    double lightness = 0;

    static HslColour of(const QColor& colour);
    // Each channel rounded to the nearest of 0 to 255.
    QColor toColour() const;
};

// The dialog in which a shop composes its own brand colour: hue, saturation and brightness
// sliders, twelve preset swatches and a hex field, with a live preview. It gives "#RRGGBB" after
// "Apply Color" and nothing for any other way out. Nothing is clamped: a swatch or a typed code
// keeps its exact value; only a moved slider brings its value inside the slider's range.
class VESKORA_APP_EXPORT CustomColourPickerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr double saturationMin = 0.1;
    static constexpr double lightnessMin = 0.2;
    static constexpr double lightnessMax = 0.75;
    static const QList<QColor>& presets();

    CustomColourPickerDialog(const QColor& initialColor, bool isDark, QWidget* parent = nullptr);

    // Opens the dialog; the chosen code after "Apply Color", none otherwise.
    QCoro::Task<std::optional<QString>> run();

    const HslColour& currentHsl() const { return _currentHsl; }
    QColor currentColour() const { return _currentHsl.toColour(); }
    // "#RRGGBB" of the current colour.
    QString currentCode() const;
    QString hueLabel() const;
    QString saturationLabel() const;
    QString brightnessLabel() const;

    QSlider* hueSlider() const { return _hue; }
    QSlider* saturationSlider() const { return _saturation; }
    QSlider* brightnessSlider() const { return _brightness; }
    QLineEdit* hexField() const { return _hexCtrl; }
    QLabel* codeBadge() const { return _badge; }
    QList<QToolButton*> swatches() const { return _swatches; }
    QPushButton* applyButton() const { return _apply; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    void _updateHsl(const HslColour& hsl);
    void _refresh();
    void _hexEdited(const QString& text);

    HslColour _currentHsl;
    bool _isDark;
    QLabel* _titleIcon;
    QWidget* _preview;
    QLabel* _badge;
    QLabel* _hueText;
    QLabel* _saturationText;
    QLabel* _brightnessText;
    QSlider* _hue;
    QSlider* _saturation;
    QSlider* _brightness;
    QList<QToolButton*> _swatches;
    QLineEdit* _hexCtrl;
    QPushButton* _cancel;
    QPushButton* _apply;
};

} // namespace veskora
