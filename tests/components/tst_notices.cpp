// The one transient notice in its two placings: floating over a window (the till) and held in a
// layout (the printing screens, the update dialog). Each keeps the fill, text and time it had.

#include "config/app_theme.h"
#include "views/common/notices.h"
#include "widget_helpers.h"

#include <QApplication>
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
};

QTEST_MAIN(TestNotices)
#include "tst_notices.moc"
