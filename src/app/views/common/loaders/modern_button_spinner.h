#pragma once

#include "app_export.h"
#include "views/common/loaders/modern_spinner.h"

namespace veskora {

// The spinner shown in place of a button's label or icon while its action runs.
class VESKORA_APP_EXPORT ModernButtonSpinner : public ModernSpinner {
    Q_OBJECT
public:
    static constexpr qreal stroke = 2;

    explicit ModernButtonSpinner(qreal size = 18, QColor color = Qt::white, QWidget* parent = nullptr);
};

} // namespace veskora
