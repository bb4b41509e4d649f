#pragma once

#include <QCheckBox>

namespace veskora {

// The on/off switch of the print settings: a rounded track with a knob, in the site's colour when on.
class PrintSettingsSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit PrintSettingsSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace veskora
