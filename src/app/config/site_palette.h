#pragma once

#include "app_export.h"

#include <QColor>
#include <QString>

namespace veskora {

// The six colours a shop's site colour stands for. Every accent in the client is drawn from one
// of these, so a shop's colour choice recolours the whole client.
struct VESKORA_APP_EXPORT SitePalette {
    QString key;          // "emerald", or "#RRGGBB" for a custom colour
    QString name;         // "Ocean Blue", or "Custom (#RRGGBB)"
    QColor primary;       // buttons, focused borders, selected states
    QColor primaryDark;   // pressed buttons, the dues badge
    QColor primaryLight;  // hovered buttons, icons of selected sidebar items
    QColor secondary;     // the deeper tone of the colour scheme
    QColor accent;        // always equal to primary
    QColor sidebarActive; // background of the selected sidebar item

    bool operator==(const SitePalette&) const = default;
};

} // namespace veskora
