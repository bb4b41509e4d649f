#pragma once

#include "app_export.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace veskora {

// The rounded toggle chip of every row of filter choices. It reports each tap and never changes
// its own selection: the owner keeps it and calls setSelected.
class VESKORA_APP_EXPORT ModernFilterPill : public QWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 160;

    ModernFilterPill(QString label, bool selected, std::function<void()> onTap,
                     std::optional<ComponentGlyph> icon = std::nullopt,
                     std::optional<QColor> color = std::nullopt, qreal height = 34, qreal fontSize = 12,
                     qreal borderRadius = 18, QWidget* parent = nullptr);

    QString label() const { return _label; }
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    void setLabel(const QString& label);
    bool isHovered() const { return _isHovered; }
    // The accent: the colour given, else the current palette's primary colour.
    QColor accent() const;
    // What the pill is heading for (the look it shows once its change has run).
    ChipLook targetLook() const { return _look.target(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ChipLook _lookFor() const;
    void _refresh(bool animate = true);
    QFont _font(int weight) const;

    QString _label;
    bool _selected;
    std::function<void()> _onTap;
    std::optional<ComponentGlyph> _icon;
    std::optional<QColor> _color;
    qreal _height;
    qreal _fontSize;
    qreal _borderRadius;
    bool _isHovered = false;
    bool _pressed = false;
    ChipLookAnimator _look;
};

} // namespace veskora
