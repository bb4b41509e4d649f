#include "page_scroll.h"

#include "views/common/look/kit_accessibility.h"
#include "views/common/tables/list_page.h"

#include <QFrame>
#include <QEvent>
#include <QLayoutItem>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Holds each part above the list at the height its contents need at the width it now has (a
// wrapped line or a row of pills that wraps needs more on a narrow window), so the layout never
// squashes it, and the scroll area scrolls once the parts and the list's least height do not fit.
class KeepHeights : public QObject {
public:
    KeepHeights(QWidget* content, const QList<QWidget*>& kept) : QObject(content) {
        for (QWidget* w : kept)
            _kept << QPointer<QWidget>(w);
        content->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            for (const QPointer<QWidget>& w : std::as_const(_kept))
                if (w) {
                    const int wanted = w->hasHeightForWidth() ? w->heightForWidth(w->width())
                                                              : w->sizeHint().height();
                    if (wanted > 0 && w->minimumHeight() != wanted)
                        w->setMinimumHeight(wanted);
                }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QWidget>> _kept;
};

} // namespace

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
    QList<QWidget*> kept;
    while (column->count() > 0) {
        const int stretch = column->stretch(0);
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* w = item->widget()) {
            inner->addWidget(w, stretch);
            // What sits around the list keeps the height it needs; only the list gives way.
            if (w != page->body() && stretch == 0)
                kept << w;
            delete item;
        } else if (QLayout* l = item->layout()) {
            inner->addLayout(l, stretch);
        } else {
            inner->addItem(item);
        }
    }
    page->body()->setMinimumHeight(listMinimum);
    new KeepHeights(content, kept);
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
