#pragma once

#include "app_export.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace veskora {

// A rounded track of checkable buttons, one a choice, the current one raised: a chart's view
// switch or a card's period choice. Each button is a named Tab stop called namePrefix + its
// choice; a click calls onChoose with the choice, also for the one already chosen.
VESKORA_APP_EXPORT QWidget* segmentTrack(const QStringList& choices, const QString& current, const QString& namePrefix,
                                         std::function<void(const QString&)> onChoose, QWidget* parent);

} // namespace veskora
