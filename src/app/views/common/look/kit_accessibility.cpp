/*
 * Tells Qt's accessibility layer what the kit's painted widgets are, and builds buttons that carry
 * a name for it. installKitAccessibility registers kitFactory, which picks an interface by class
 * name or by the notice property. Actions asked of the pills and drop-downs end in pressPainted,
 * which plays a mouse click. Notices are marked with markAsNotice and spoken through
 * announceNotice, whose events pass through announce to the follower first and then to Qt.
 */
#include "kit_accessibility.h"

#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/modal_guard.h"
#include "views/common/look/painted_items_accessible.h"
#include "views/common/tables/record_table_accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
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
            // A name set on the widget itself wins over the pill's label.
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
        // Both names lead to the same click in doAction, so a client may use either the button's
        // or the check box's usual action.
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction())
            pressPainted(widget());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because kitFactory builds this interface only when asked for the pill's class
    // name.
    ModernFilterPill* pill() const { return static_cast<ModernFilterPill*>(widget()); }
};

const char* kNoticeProperty = "kitNotice";

// A notice is a notification: a screen reader speaks one when it shows, by its text (the alert
// role is what an alert dialog takes, and readers speak that only when it takes the focus).
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                return label->text();
        return QAccessibleWidget::text(t);
    }
};

// The kit's painted drop-downs (the store filter, the category selector) are combo boxes: named
// by what they choose, their value the choice shown, expanded while their list is open.
class DropDownAccessible : public QAccessibleWidget {
public:
    // The two functions let one class serve widgets of different types. They are called at every
    // query, so the value and the open state are current and nothing has to be kept in step. They
    // hold plain widget pointers and must not be called after the widget is gone.
    DropDownAccessible(QWidget* w, QString plainName, std::function<QString()> shown,
                       std::function<bool()> open)
        : QAccessibleWidget(w, QAccessible::ComboBox), _plainName(std::move(plainName)), _shown(std::move(shown)),
          _open(std::move(open)) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? _plainName : own;
        }
        if (t == QAccessible::Value)
            return _shown();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = _open();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction() || name == showMenuAction())
            pressPainted(widget());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QString _plainName;
    std::function<QString()> _shown;
    std::function<bool()> _open;
};

// Qt asks with the class name from the meta-object, namespace included, and goes on to the base
// classes when no factory answers. Returning null therefore leaves a widget to its usual
// interface. Renaming one of these classes without changing its string here would silently lose
// its role.
QAccessibleInterface* kitFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == "veskora::ModernFilterPill"_L1)
        return new FilterPillAccessible(widget);
    if (className == "veskora::StoreFilterDropdown"_L1) {
        auto* d = static_cast<StoreFilterDropdown*>(widget);
        return new DropDownAccessible(widget, u"Store"_s, [d] { return d->labelText(); }, [d] { return d->isOpen(); });
    }
    if (className == "veskora::SearchableCategorySelector"_L1) {
        auto* s = static_cast<SearchableCategorySelector*>(widget);
        return new DropDownAccessible(widget, u"Category"_s, [s] { return s->fieldLabel(); },
                                      [s] { return s->isOpen(); });
    }
    if (className == "QLabel"_L1 && object->property(kNoticeProperty).toBool())
        return new NoticeAccessible(widget);
    return nullptr;
}

} // namespace

void markAsOneOfChoices(QAbstractButton* button) {
    button->setProperty(kOneOfChoices, true);
}

// An existing name is kept. Otherwise "&Save" gives "Save", the ampersand being only the mnemonic
// mark, and a button without text falls back to its tooltip, which must be set before this call.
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
    // In a dialog a push button would otherwise become auto-default, and the application's Enter
    // filter leaves such buttons alone.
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
    // This has to follow setToolTip: the button has only an icon, so its name comes from there.
    nameForAssistiveTech(close);
    return close;
}

void takeNoTabStop(QWidget* container) {
    // NoFocus refuses focus by click as well as by Tab. Child widgets keep their own policies.
    if (container)
        container->setFocusPolicy(Qt::NoFocus);
}

void installKitAccessibility() {
    // A static local is initialised once, so repeated calls, such as those from markAsNotice, do
    // not install the factories again.
    static const bool installed = [] {
        QAccessible::installFactory(kitFactory);
        installModalGuard();
        installPaintedItemsAccessibility();
        installRecordTableAccessibility();
        return true;
    }();
    Q_UNUSED(installed);
}

// Mark a label before anything asks for its accessible interface: Qt keeps the first one it makes,
// so a later mark would not change the role.
void markAsNotice(QWidget* label) {
    installKitAccessibility();
    if (label)
        label->setProperty(kNoticeProperty, true);
}

namespace {
// Returned by reference so that it can be replaced. Being local, it is built on first use,
// whatever the order of static initialisation.
std::function<void(const QAccessibleEvent&)>& announcementFollower() {
    static std::function<void(const QAccessibleEvent&)> follower;
    return follower;
}
} // namespace

// There is one follower at a time: a new one replaces the last, and an empty function turns
// following off.
void followAnnouncements(std::function<void(const QAccessibleEvent&)> follower) {
    announcementFollower() = std::move(follower);
}

bool announcementsHeard() {
    return QAccessible::isActive() || bool(announcementFollower());
}

void announce(QAccessibleEvent& event) {
    if (announcementFollower())
        announcementFollower()(event);
    QAccessible::updateAccessibility(&event);
}

// wasShowing means visible before the new text was put up, so the caller has to note it before
// showing the label. A hidden label announces nothing.
void announceNotice(QWidget* label, bool wasShowing) {
    if (!label || !label->isVisible())
        return;
    QAccessibleEvent alert(label, QAccessible::Alert);
    announce(alert);
    // Readers speak a notification as it shows, and Qt says so when the widget shows; one that
    // was already standing takes its new words silently unless it is shown to them again.
    if (wasShowing) {
        QAccessibleEvent shown(label, QAccessible::ObjectShow);
        announce(shown);
    }
}

void pressPainted(QWidget* widget) {
    // The synthetic press goes straight to the widget, past the window system's modal block.
    if (!widget || !widget->isEnabled() || heldByModal(widget))
        return;
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    // The fourth and fifth arguments are the button that changed and the buttons held afterwards:
    // left is down after the press, none after the release.
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so events on the stack are enough.
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace veskora
