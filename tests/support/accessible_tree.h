#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace veskora::test {

// One shown node of the accessible tree, as a screen reader meets it.
struct AccessibleNode {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    QAccessibleInterface* iface;
    QObject* object; // the widget or object behind the node; null for painted items
};

// The shown part of the accessible tree below a widget, depth first.
QList<AccessibleNode> accessibleTree(QWidget* root);

// Roles a user operates (buttons, toggles, fields, lists' items): each must carry a name.
bool isAccessibleControl(QAccessible::Role role);

// "<class> <objectName> role <n>", for failure messages.
QString describeNode(const AccessibleNode& node);

// The nodes below root that a user operates and that carry no name (blanks count as none),
// described and joined with ", "; empty when every control is named.
QString unnamedControls(QWidget* root);

// The widgets Tab stops at, in order, starting after the window itself.
QList<QWidget*> tabStops(QWidget* window);

} // namespace veskora::test

// Fails the calling test, at its own line, when a control below root has no name.
#define QVERIFY_CONTROLS_NAMED(root)                                                           \
    do {                                                                                       \
        const QString unnamed_ = ::veskora::test::unnamedControls(root);                      \
        QVERIFY2(unnamed_.isEmpty(), qPrintable(QStringLiteral("unnamed: ") + unnamed_));     \
    } while (false)
