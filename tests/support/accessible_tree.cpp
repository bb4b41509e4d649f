/*
 * Lets tests check that a window can be used without sight or mouse. A recursive walk flattens the
 * accessibility tree under a widget into a list, and unnamedControls() filters that list for
 * controls without a name and joins their descriptions into one text, empty when nothing is wrong.
 * Keyboard reach is checked apart from it, by following the focus chain.
 */
#include "accessible_tree.h"

#include <QStringList>

#include <QWidget>

namespace veskora::test {

namespace {
void walk(QAccessibleInterface* iface, QList<AccessibleNode>& out, int depth) {
    // The depth limit ends the recursion if an interface tree loops back on itself.
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    // Skips the whole subtree, so children of an invisible item are not listed either.
    if (state.invisible)
        return;
    out << AccessibleNode{iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                          state, iface, iface->object()};
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), out, depth + 1);
}
} // namespace

QList<AccessibleNode> accessibleTree(QWidget* root) {
    QList<AccessibleNode> nodes;
    walk(QAccessible::queryAccessibleInterface(root), nodes, 0);
    return nodes;
}

bool isAccessibleControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
    case QAccessible::ListItem:
        return true;
    default:
        return false;
    }
}

QString describeNode(const AccessibleNode& node) {
    // Items without an object of their own, such as cells drawn by a view, have no class name to
    // report.
    const QString kind = node.object ? QString::fromLatin1(node.object->metaObject()->className()) +
                                           QStringLiteral(" ") + node.object->objectName()
                                     : QStringLiteral("painted item");
    return kind + QStringLiteral(" role ") + QString::number(int(node.role));
}

QString unnamedControls(QWidget* root) {
    QStringList out;
    for (const AccessibleNode& n : accessibleTree(root))
        if (isAccessibleControl(n.role) && n.name.trimmed().isEmpty())
            out << describeNode(n);
    return out.join(QStringLiteral(", "));
}

QList<QWidget*> tabStops(QWidget* window) {
    QList<QWidget*> out;
    QWidget* w = window;
    // The chain is a ring, so the walk normally ends back at the window, which is itself not
    // listed; the count is a second stop.
    for (int guard = 0; guard < 2000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            out.append(w);
    }
    return out;
}

} // namespace veskora::test
