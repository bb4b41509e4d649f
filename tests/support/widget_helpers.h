#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <QWidget>

namespace veskora::test {

// The first visible-or-not child with this objectName, or null.
QWidget* findByName(QWidget* root, const QString& objectName);
template <typename T> T* findByName(QWidget* root, const QString& objectName) {
    return qobject_cast<T*>(findByName(root, objectName));
}
// The first visible child whose text (button, label, line edit, check box) equals text.
QWidget* findByText(QWidget* root, const QString& text);
// Every visible widget text under root, for failure messages.
QStringList visibleTexts(QWidget* root);

// A left click in the middle of the widget; false when it is null, hidden or disabled.
bool click(QWidget* widget);
bool clickText(QWidget* root, const QString& text);
// Types the text as key presses on the focused widget of the window (or on the widget given).
void typeText(QWidget* target, const QString& text);
void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// What the event loop of a running program does between two user actions: delivers queued and
// posted events and runs the deferred deletions (deleteLater), which processEvents alone leaves
// waiting. Widget tests call it between steps so that a widget freed by one step is really gone
// before the next one.
void step();

// Runs the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The first shown label under root whose one-line text is wider than the label and does not end
// in "…" (a cut text), as "text needs N in M"; empty when every label's text fits or is elided.
QString clippedLabel(QWidget* root);

// Writes a picture of the widget to <build>/screenshots/<name>.png and gives the path.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace veskora::test
