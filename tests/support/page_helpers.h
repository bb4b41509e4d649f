#pragma once

// Small look-ups that page and dialog tests share: the notice on show, the confirm dialog a
// page opened, the shown row of a record and the four looks of a screenshot test.

#include "widget_helpers.h"

#include "views/common/look/notices.h"
#include "views/common/tables/record_table_model.h"

#include <QColor>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>

namespace veskora::test {

// The text of the notice shown over w's window; empty when none is shown.
inline QString noticeOn(QWidget* w) {
    QLabel* n = Notices::current(w);
    return n && n->isVisible() ? n->text() : QString();
}

// Shows the page as a window of this size and waits (the usual five seconds at most) until
// ready() holds, then lets deferred work run; false when no window came up. Whether it got
// ready is for the test to assert.
inline bool showAndSettle(QWidget* page, int width, int height, const std::function<bool()>& ready) {
    page->resize(width, height);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return false;
    waitUntil(ready);
    step();
    return true;
}

// Shows the page in a window of this size beside a 240-wide sidebar, as the main screen holds
// it (a page that measures its list gets the window's width less the sidebar), then waits as
// showAndSettle does. The window owns the page.
inline bool showBesideSidebar(QWidget& window, QWidget* page, int width, int height,
                              const std::function<bool()>& ready) {
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* sidebar = new QWidget(&window);
    sidebar->setFixedWidth(240);
    row->addWidget(sidebar);
    row->addWidget(page, 1);
    return showAndSettle(&window, width, height, ready);
}

// Deletes the dialogs a test left open, and lets the deletions run, so the next test starts clean.
inline void closeDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w))
            w->deleteLater();
    step();
}

// The text and the colour of the window's current notice, shown or not yet; empty when there is
// none.
inline QString noticeText(QWidget* w) {
    QLabel* bar = Notices::current(w);
    return bar ? bar->text() : QString();
}
inline QColor noticeColour(QWidget* w) {
    QLabel* bar = Notices::current(w);
    return bar ? bar->property("noticeColor").value<QColor>() : QColor();
}

// The kit's confirm dialog a page has opened, waited for; null when none came in time.
inline QDialog* confirmDialogOf(QWidget* page, int timeoutMs = 2000) {
    QDialog* d = nullptr;
    waitUntil([&] { return (d = page->findChild<QDialog*>(QStringLiteral("confirmDialog"))) != nullptr; }, timeoutMs);
    return d;
}

// The rows of a page's screenshot table: wide and narrow, light and dark, in the columns
// widthColumn (int) and "dark" (bool), tagged "wide light" .. "narrow dark".
inline void addLookRows(int wide, int narrow, const char* widthColumn = "width") {
    QTest::addColumn<int>(widthColumn);
    QTest::addColumn<bool>("dark");
    QTest::newRow("wide light") << wide << false;
    QTest::newRow("wide dark") << wide << true;
    QTest::newRow("narrow light") << narrow << false;
    QTest::newRow("narrow dark") << narrow << true;
}

// The same four looks tagged theme first, "light wide" .. "dark narrow", in the columns "dark"
// and "width" (some tests name their screenshots after the tag).
inline void addThemeLookRows(int wide, int narrow) {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("width");
    QTest::newRow("light wide") << false << wide;
    QTest::newRow("dark wide") << true << wide;
    QTest::newRow("light narrow") << false << narrow;
    QTest::newRow("dark narrow") << true << narrow;
}

// The shown row of the record of type R with this id; -1 when it is not shown.
template <typename R>
int rowWithId(const RecordTableModel* model, qint64 id) {
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->record<R>(model->recordAt(r)).id == id)
            return r;
    return -1;
}

} // namespace veskora::test
