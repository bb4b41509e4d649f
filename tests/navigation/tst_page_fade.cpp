// A page fading in over a picture of the one it replaces: the frames of the fade draw pictures,
// not the new page, and what changes on the new page during the fade is in the picture.

#include "views/navigation/navigator.h"

#include <QPainter>
#include <QtTest>

using namespace veskora;

namespace {

// A plain page of one colour that counts how often it is painted.
class Page : public QWidget {
public:
    Page(QColor colour, QWidget* parent = nullptr) : QWidget(parent), colour(colour) {}
    QColor colour;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
};

// Counts the window's drawings.
class FrameCounter : public QObject {
public:
    int frames = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest)
            ++frames;
        return false;
    }
};

void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QTest::qWait(5);
}

// The navigator on screen with a red page, to fade from.
bool showRedPage(Navigator& navigator) {
    navigator.resize(400, 300);
    navigator.show();
    if (!QTest::qWaitForWindowExposed(&navigator))
        return false;
    navigator.replaceAll(new Page(Qt::red), false);
    runFor(50);
    return true;
}

} // namespace

class TestPageFade : public QObject {
    Q_OBJECT

private slots:
    void init() { Navigator::setFadeDuration(std::chrono::milliseconds(1500)); }
    void cleanup() { Navigator::setFadeDuration(std::chrono::milliseconds(400)); }

    void theFadesFramesDoNotPaintTheNewPage() {
        Navigator navigator(nullptr);
        QVERIFY(showRedPage(navigator));

        auto* incoming = new Page(Qt::white);
        navigator.replaceAll(incoming);
        runFor(200);
        // Its picture taken, the page is not painted again by the frames that follow.
        const int paints = incoming->paints;
        QVERIFY(paints > 0);
        FrameCounter counter;
        navigator.installEventFilter(&counter);
        runFor(300);
        navigator.removeEventFilter(&counter);
        QVERIFY2(counter.frames >= 8, qPrintable(QString::number(counter.frames)));
        QCOMPARE(incoming->paints, paints);
    }

    // Shown during the fade, a part of the new page is in the picture the fade draws; and once
    // the fade is over the page itself is on screen.
    void whatTheNewPageShowsDuringTheFadeIsInItsPicture() {
        Navigator navigator(nullptr);
        QVERIFY(showRedPage(navigator));

        auto* incoming = new Page(Qt::white);
        auto* square = new Page(Qt::black, incoming);
        square->setGeometry(20, 20, 60, 60);
        square->hide();
        navigator.replaceAll(incoming);
        runFor(200);
        const auto pixelAt = [&](QPoint at) { return navigator.grab().toImage().pixelColor(at); };
        // Part way: the old page's red over the new page's white.
        QColor inside = pixelAt({50, 50});
        QCOMPARE(inside, pixelAt({200, 200}));
        QVERIFY(inside.green() > 0 && inside.red() == 255);

        square->show();
        QVERIFY(QTest::qWaitFor([&] { return pixelAt({50, 50}).green() == 0; }, 500));
        // Red over black where the square is, red over white beside it.
        inside = pixelAt({50, 50});
        QVERIFY(inside.red() > 0 && inside.red() < 255);
        QVERIFY(pixelAt({200, 200}).green() > 0);

        QVERIFY(QTest::qWaitFor([&] { return pixelAt({200, 200}) == QColor(Qt::white); }, 3000));
        QCOMPARE(pixelAt({50, 50}), QColor(Qt::black));
    }
};

QTEST_MAIN(TestPageFade)
#include "tst_page_fade.moc"
