#pragma once

#include "app_export.h"
#include "config/style_tokens.h"

#include <QColor>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace veskora {

// A whole-number quantity with minus and plus buttons and an editable number. The owner keeps
// the quantity: it stores what onChanged delivers and calls setValue with it.
//
// The three controls are Tab stops with names: "Quantity", "Decrease quantity" and "Increase
// quantity", or, when the field itself has an accessible name by the time it is shown, that name,
// "Decrease " + name and "Increase " + name. Names a page gives the controls itself are kept.
class VESKORA_APP_EXPORT QuantityStepperField : public QWidget {
    Q_OBJECT
public:
    // Nine digits: any quantity a shop types, without overflowing an int.
    static constexpr int maxDigits = 9;

    QuantityStepperField(int value, std::function<void(int)> onChanged, int min = 1,
                         // Light-theme tones unless the owner passes its own.
                         QColor backgroundColor = StyleTokens::current(false).surfaceAlt,
                         QColor borderColor = StyleTokens::current(false).border,
                         QColor textColor = StyleTokens::current(false).textPrimary,
                         QColor accentColor = StyleTokens::current(false).success,
                         QWidget* parent = nullptr);

    int value() const { return _value; }
    // A new quantity from the owner; the box keeps its text while the user is typing in it.
    void setValue(int value);
    QString text() const;
    QLineEdit* numberBox() const { return _box; }
    QToolButton* minusButton() const { return _minus; }
    QToolButton* plusButton() const { return _plus; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _setStep(int n);
    void _onTextEdited(const QString& text);
    void _onFocusLost();
    void _updateButtons();
    void _nameControls(const QStringList& names);

    int _value;
    std::function<void(int)> _onChanged;
    int _min;
    QColor _backgroundColor;
    QColor _borderColor;
    QColor _textColor;
    QColor _accentColor;
    QToolButton* _minus;
    QLineEdit* _box;
    QToolButton* _plus;
    QStringList _controlNames; // what the box, minus and plus were last named here
};

} // namespace veskora
