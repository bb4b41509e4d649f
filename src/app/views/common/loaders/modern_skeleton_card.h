#pragma once

#include "app_export.h"

#include <QWidget>

namespace veskora {

// The plain card that skeleton blocks sit on: the theme's surface with a thin border.
class VESKORA_APP_EXPORT ModernSkeletonCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal radius = 16;

    explicit ModernSkeletonCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veskora
