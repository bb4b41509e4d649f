#include "kit_accessibility.h"

#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/modal_guard.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// A filter pill is one of its row's choices: it says its label and whether it is the chosen one,
// as a radio button does, so a screen reader says "selected".
class FilterPillAccessible : public QAccessibleWidget {
public:
    explicit FilterPillAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? pill()->label() : own;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = pill()->selected();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction())
            pressPainted(widget());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    ModernFilterPill* pill() const { return static_cast<ModernFilterPill*>(widget()); }
};

QAccessibleInterface* kitFactory(const QString& className, QObject* object) {
    if (className == "veskora::ModernFilterPill"_L1 && object && object->isWidgetType())
        return new FilterPillAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void markAsOneOfChoices(QAbstractButton* button) {
    button->setProperty(kOneOfChoices, true);
}

void nameForAssistiveTech(QAbstractButton* button) {
    if (!button || !button->accessibleName().isEmpty())
        return;
    QString name = button->text();
    name.remove(u'&');
    if (name.trimmed().isEmpty())
        name = button->toolTip();
    button->setAccessibleName(name.trimmed());
}

QPushButton* kitButton(const QString& text, KitButtonVariant variant, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    if (variant == KitButtonVariant::Outlined)
        button->setProperty("variant", u"outlined"_s);
    else if (variant == KitButtonVariant::Text)
        button->setProperty("variant", u"text"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    nameForAssistiveTech(button);
    return button;
}

QToolButton* kitCloseButton(const QColor& color, QWidget* parent) {
    auto* close = new QToolButton(parent);
    close->setIcon(glyphIcon(ComponentGlyph::Close, color, 18));
    close->setAutoRaise(true);
    close->setToolTip(u"Close"_s);
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::StrongFocus);
    nameForAssistiveTech(close);
    return close;
}

void takeNoTabStop(QWidget* container) {
    if (container)
        container->setFocusPolicy(Qt::NoFocus);
}

void installKitAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(kitFactory);
        installModalGuard();
        return true;
    }();
    Q_UNUSED(installed);
}

void pressPainted(QWidget* widget) {
    // The synthetic press goes straight to the widget, past the window system's modal block.
    if (!widget || !widget->isEnabled() || heldByModal(widget))
        return;
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace veskora
