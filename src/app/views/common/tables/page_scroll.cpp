#include "page_scroll.h"

#include "views/common/look/kit_accessibility.h"
#include "views/common/tables/list_page.h"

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
    QScrollArea* scroll = page ? page->pageScroll() : nullptr;
    QWidget* content = scroll ? scroll->widget() : nullptr;
    auto* column = content ? qobject_cast<QVBoxLayout*>(content->layout()) : nullptr;
    if (!column)
        return nullptr;
    // What sits around the list keeps the height it needs; only the list gives way.
    QList<QWidget*> kept;
    for (int i = 0; i < column->count(); ++i)
        if (QWidget* w = column->itemAt(i)->widget(); w && w != page->body() && column->stretch(i) == 0)
            kept << w;
    page->body()->setMinimumHeight(listMinimum);
    new KeepHeights(content, kept);
    return scroll;
}

} // namespace veskora
