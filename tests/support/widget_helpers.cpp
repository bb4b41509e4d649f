/*
 * Finds widgets, sends them input, runs the event loop and inspects what is shown. Look-ups return
 * null when nothing matches, and click turns that into false, so clickText needs no check of its
 * own.
 */
#include "widget_helpers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace veskora::test {

namespace {
// Other widget types give an empty string, which visibleTexts leaves out.
QString textOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}
} // namespace

QWidget* findByName(QWidget* root, const QString& objectName) {
    if (!root)
        return nullptr;
    // findChild searches descendants only, so root is compared first.
    if (root->objectName() == objectName)
        return root;
    return root->findChild<QWidget*>(objectName);
}

QWidget* findByText(QWidget* root, const QString& text) {
    if (!root)
        return nullptr;
    const auto all = root->findChildren<QWidget*>();
    // isVisibleTo(root) ignores whether root itself is shown, so this also works on a page not yet
    // on screen. Root's own text is not compared.
    for (QWidget* w : all)
        if (w->isVisibleTo(root) && textOf(w) == text)
            return w;
    return nullptr;
}

QStringList visibleTexts(QWidget* root) {
    QStringList out;
    if (!root)
        return out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisibleTo(root) && !textOf(w).isEmpty())
            out << textOf(w);
    return out;
}

bool click(QWidget* widget) {
    if (!widget || !widget->isEnabled())
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    return true;
}

bool clickText(QWidget* root, const QString& text) { return click(findByText(root, text)); }

void typeText(QWidget* target, const QString& text) {
    QWidget* w = target;
    // A window remembers which child has its focus, so passing the window sends the keys to that
    // child; with no such child they go to the target itself.
    if (w && w->focusWidget())
        w = w->focusWidget();
    QTest::keyClicks(w, text);
}

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* w = target;
    if (w && w->focusWidget())
        w = w->focusWidget();
    QTest::keyClick(w, key, modifiers);
}

void step() {
    // Deleting one object can post more (a page's children post their own deferred deletions,
    // a deletion can queue a signal): a few rounds until nothing is left waiting.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Catches deletions posted by the last round's processEvents.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running the loop, and it is tested once more after the final wait.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

QString clippedLabel(QWidget* root) {
    for (QLabel* l : root->findChildren<QLabel*>()) {
        // Wrapped, multi-line, rich-text and pixmap labels are skipped because one line's advance
        // width says nothing about their fit.
        if (!l->isVisibleTo(root->window()) || !l->isVisible() || l->wordWrap() || l->text().isEmpty() ||
            l->textFormat() == Qt::RichText || !l->pixmap().isNull() || l->text().contains(QLatin1Char('\n')))
            continue;
        const int need = l->fontMetrics().horizontalAdvance(l->text());
        // A negative indent, QLabel's default, counts as 0. With a contents width of 100, margin 4
        // and indent -1 the room is 92, so a text 95 wide is reported as "needs 95 in 92".
        const int room = l->contentsRect().width() - 2 * l->margin() - 2 * std::max(0, l->indent());
        if (need > room && !l->text().endsWith(QStringLiteral("…")))
            return l->text() + QStringLiteral(" needs %1 in %2").arg(need).arg(room);
    }
    return QString();
}

QString saveScreenshot(QWidget* widget, const QString& name) {
    const QString dir = QStringLiteral(VESKORA_SCREENSHOT_DIR);
    // Saving does not create missing folders, so the directory is made first.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (widget)
        widget->grab().save(path);
    // The path comes back even for a null widget, when no picture is written.
    return path;
}

} // namespace veskora::test
