// The one transient notice in its two placings: floating over a window (the till) and held in a
// layout (the printing screens, the update dialog). Each keeps the fill, text and time it had.

#include "config/app_theme.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/look/notices.h"
#include "widget_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

using namespace veskora;
using namespace Qt::StringLiterals;

class TestNotices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        AppTheme::setCurrentSiteColor(u"blue"_s);
        AppTheme::getLightTheme(u"blue"_s).apply(*qApp);
    }

    void heldInPlace_data() {
        QTest::addColumn<int>("look"); // NoticeBar::Look
        QTest::addColumn<QColor>("given"); // invalid: none given
        QTest::addColumn<QColor>("fill");
        QTest::newRow("print success") << int(NoticeBar::Look::Print) << QColor(0x4CAF50) << QColor(0x4CAF50);
        QTest::newRow("print failure") << int(NoticeBar::Look::Print) << QColor(0xF44336) << QColor(0xF44336);
        QTest::newRow("print plain") << int(NoticeBar::Look::Print) << QColor() << QColor(0x323232);
        QTest::newRow("dialog amber") << int(NoticeBar::Look::Dialog) << QColor(0xF59E0B) << QColor(0xF59E0B);
        QTest::newRow("dialog red") << int(NoticeBar::Look::Dialog) << QColor(0xEF4444) << QColor(0xEF4444);
    }
    // Hidden until shown; shown with its text on its fill; hidden again after its time.
    void heldInPlace() {
        QFETCH(int, look);
        QFETCH(QColor, given);
        QFETCH(QColor, fill);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* bar = new NoticeBar(NoticeBar::Look(look));
        column->addWidget(bar);
        host.resize(360, 120);
        host.show();
        test::step();
        QVERIFY(!bar->isVisible());
        bar->showNotice(u"Test print sent"_s, given.isValid() ? std::optional(given) : std::nullopt, 150);
        test::step();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), u"Test print sent"_s);
        const QImage shot = bar->grab().toImage();
        // Inside the rounded corners, left of the text.
        QCOMPARE(shot.pixelColor(int(6 * shot.devicePixelRatio()), shot.height() / 2).rgb(), fill.rgb());
        QVERIFY(test::waitUntil([&] { return !bar->isVisible(); }, 2000));
    }

    void floating_data() {
        QTest::addColumn<QColor>("given");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("saved") << QColor(0x10B981) << QColor(0x10B981);
        QTest::newRow("plain") << QColor() << QColor(0x323232);
    }
    // One at a time per window, its fill as asked, gone after its time.
    void floating() {
        QFETCH(QColor, given);
        QFETCH(QColor, fill);
        QWidget window;
        window.resize(800, 600);
        auto* child = new QWidget(&window);
        window.show();
        test::step();
        Notices::show(child, u"first"_s);
        Notices::show(child, u"Order #7 saved successfully!"_s, given.isValid() ? std::optional(given) : std::nullopt,
                      150);
        test::step();
        QLabel* bar = Notices::current(&window);
        QVERIFY(bar);
        QCOMPARE(bar->text(), u"Order #7 saved successfully!"_s);
        QCOMPARE(window.findChildren<QLabel*>(u"noticeBar"_s).size(), 1);
        const QImage shot = bar->grab().toImage();
        QCOMPARE(shot.pixelColor(int(6 * shot.devicePixelRatio()), shot.height() / 2).rgb(), fill.rgb());
        QVERIFY(test::waitUntil([&] { return Notices::current(&window) == nullptr; }, 2000));
    }

    // In a dialog a notice never covers a button: not the actions at the foot (where a window's
    // notice would stand), not the close button; it stands as low as that allows. A window that
    // is no dialog keeps it at the foot.
    void dialogButtonsStayClear_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fields");
        QTest::newRow("short notice") << u"Category name is required"_s << 3;
        QTest::newRow("wrapping notice")
            << u"Error: Exception: The category could not be saved because the service answered 422 with a "
               "list of problems that takes several lines to read"_s
            << 3;
        QTest::newRow("dialog without fields") << u"Saved"_s << 0;
    }
    void dialogButtonsStayClear() {
        QFETCH(QString, text);
        QFETCH(int, fields);
        FormDialog dialog(u"Add Category"_s, u"Save Category"_s);
        for (int i = 0; i < fields; ++i)
            dialog.addField(u"f%1"_s.arg(i), u"Field %1"_s.arg(i), new QLineEdit);
        dialog.resize(440, dialog.sizeHint().height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::step();
        Notices::show(&dialog, text, Notices::failure);
        test::step();
        QLabel* bar = Notices::current(&dialog);
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QVERIFY(dialog.rect().contains(bar->geometry()));
        test::saveScreenshot(&dialog, u"notice_in_dialog_%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'_'));
        const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
        QVERIFY(buttons.size() >= 3); // close, Cancel, the primary action
        for (QAbstractButton* b : buttons) {
            const QRect r(b->mapTo(&dialog, QPoint(0, 0)), b->size());
            QVERIFY2(!r.intersects(bar->geometry()), qPrintable(b->objectName()));
        }
        // Right above the actions, not pushed further than it needs.
        const QRect primary(dialog.primaryButton()->mapTo(&dialog, QPoint(0, 0)), dialog.primaryButton()->size());
        if (fields > 0)
            QCOMPARE(bar->geometry().bottom() + 1, primary.top() - 8);
        // It keeps clear when the dialog grows.
        dialog.resize(520, dialog.height() + 120);
        test::step();
        const QRect grown(dialog.primaryButton()->mapTo(&dialog, QPoint(0, 0)), dialog.primaryButton()->size());
        QVERIFY(!grown.intersects(bar->geometry()));

        QWidget window;
        window.resize(800, 600);
        auto* action = new QPushButton(u"Pay"_s, &window);
        action->setGeometry(300, 540, 200, 40);
        window.show();
        test::step();
        Notices::show(&window, text);
        test::step();
        QLabel* floating = Notices::current(&window);
        QVERIFY(floating);
        QCOMPARE(floating->geometry().bottom() + 1, 600 - 24);
    }
};

QTEST_MAIN(TestNotices)
#include "tst_notices.moc"
