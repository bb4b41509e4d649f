#include "page_scroll.h"

#include "views/common/look/kit_accessibility.h"
#include "views/common/tables/list_page.h"

#include <QFrame>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

QScrollArea* scrollPageWhenShort(ListPage* page, int listMinimum) {
    auto* column = page ? qobject_cast<QVBoxLayout*>(page->layout()) : nullptr;
    if (!column)
        return nullptr;
    auto* content = new QWidget;
    content->setObjectName(page->objectName() + u"Content"_s);
    takeNoTabStop(content);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(column->contentsMargins());
    inner->setSpacing(column->spacing());
    while (column->count() > 0) {
        const int stretch = column->stretch(0);
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* w = item->widget()) {
            inner->addWidget(w, stretch);
            // What sits above the list keeps the height it needs; only the list gives way.
            if (w != page->body() && stretch == 0)
                w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            delete item;
        } else if (QLayout* l = item->layout()) {
            inner->addLayout(l, stretch);
        } else {
            inner->addItem(item);
        }
    }
    page->body()->setMinimumHeight(listMinimum);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(page->objectName() + u"Scroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(u"QScrollArea#%1, QWidget#%2 { background: transparent; }"_s.arg(scroll->objectName(),
                                                                                           content->objectName()));
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
    return scroll;
}

} // namespace veskora
