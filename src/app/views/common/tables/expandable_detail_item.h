#pragma once

#include "app_export.h"
#include "views/common/look/component_glyph.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace veskora {

// A small labelled value box among a record's details: icon, "Label: " and the value on one
// line, the value cut with an ellipsis when the box is too narrow.
class VESKORA_APP_EXPORT ExpandableDetailItem : public QWidget {
    Q_OBJECT
public:
    ExpandableDetailItem(QString label, QString value, ComponentGlyph icon,
                         std::optional<QColor> valueColor = std::nullopt, bool fullWidth = false,
                         QWidget* parent = nullptr);

    QString label() const { return _label; }
    QString value() const { return _value; }
    bool fullWidth() const { return _fullWidth; }
    // The value as drawn at the current width.
    QString displayedValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont _labelFont() const;
    QFont _valueFont() const;
    qreal _valueLeft() const;

    QString _label;
    QString _value;
    ComponentGlyph _icon;
    std::optional<QColor> _valueColor;
    bool _fullWidth;
};

} // namespace veskora
