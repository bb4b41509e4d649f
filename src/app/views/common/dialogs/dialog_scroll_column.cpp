/*
 * Assembles a scroll area, its content widget and a column layout in one call, and returns all
 * three so that the caller can fill the column.
 */
#include "dialog_scroll_column.h"

#include "views/common/look/kit_accessibility.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

DialogScrollColumn addDialogScrollColumn(QWidget* parent, const QMargins& margins, int spacing) {
    DialogScrollColumn out;
    out.scroll = new QScrollArea(parent);
    out.scroll->setWidgetResizable(true);
    out.scroll->setFrameShape(QFrame::NoFrame);
    // The dialog's own surface shows through.
    out.scroll->setStyleSheet(
        u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    takeNoTabStop(out.scroll);
    out.content = new QWidget(out.scroll);
    out.column = new QVBoxLayout(out.content);
    out.column->setContentsMargins(margins);
    out.column->setSpacing(spacing);
    // The layout is already in place here; QScrollArea does not show a widget whose layout is
    // added after this call.
    out.scroll->setWidget(out.content);
    return out;
}

} // namespace veskora
