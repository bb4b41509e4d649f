#pragma once

#include "app_export.h"
#include "views/common/look/component_glyph.h"

#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace veskora {

// The top band of the kit's dialogs: an icon (on a tinted tile when asked), the title with the
// line under it, and the close control at the right.
struct DialogHeader {
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    QPushButton* close = nullptr; // named "Close"; the dialog connects it
};

VESKORA_APP_EXPORT DialogHeader addDialogHeader(QBoxLayout* into, QWidget* dialog, ComponentGlyph glyph,
                                                const QString& title, const QString& subtitle, bool tile = false);

} // namespace veskora
