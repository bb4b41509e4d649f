#pragma once

#include "app_export.h"

#include <QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace veskora {

// The scrolling middle of a kit dialog: a frameless scroll area that resizes its content to its
// width and lets the dialog's own surface show through, holding one column. The scroll area is
// no Tab stop of its own; the controls in the column are.
struct DialogScrollColumn {
    QScrollArea* scroll = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
};

VESKORA_APP_EXPORT DialogScrollColumn addDialogScrollColumn(QWidget* parent, const QMargins& margins, int spacing);

} // namespace veskora
