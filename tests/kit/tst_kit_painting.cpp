// What the record tables keep while they paint: a shape drawn from its kept pixmap lands on the
// pixels the drawing itself covers (wherever the box stands, and on a second paint from the kept
// one), a painter that scales gets the drawing itself, and a text cut to fit from its kept width
// reads as Qt's own elision; a label's kept height for a width is what Qt's own label measures.

#include "views/common/look/kit_label.h"
#include "views/common/tables/cached_shape.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// A rounded, bordered pill with a circle in it: antialiased edges at half pixels.
void pill(QPainter& p, const QRectF& box) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(16, 185, 129), 1));
    p.setBrush(QColor(16, 185, 129, 36));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
    p.setBrush(QColor(239, 68, 68));
    p.drawEllipse(QRectF(box.left() + 4.5, box.top() + 3.5, 9, 9));
}

QImage canvas() {
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(248, 250, 252));
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

} // namespace

class TestKitPainting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptShapeLandsWhereItsDrawingDoes_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("shift"); // the painter's own translation
        QTest::newRow("at the origin") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("odd place") << QPoint(13, 7) << QPoint(0, 0);
        QTest::newRow("translated painter") << QPoint(5, 3) << QPoint(11, 9);
    }
    void keptShapeLandsWhereItsDrawingDoes() {
        QFETCH(QPoint, at);
        QFETCH(QPoint, shift);
        const QRect box(at, QSize(56, 18));
        QImage drawn = canvas();
        {
            QPainter p(&drawn);
            p.translate(shift + at);
            pill(p, QRectF(QPointF(0, 0), QSizeF(box.size())));
        }
        // Twice: made and kept, then from the kept pixmap.
        for (int round = 0; round < 2; ++round) {
            QImage kept = canvas();
            {
                QPainter p(&kept);
                p.translate(shift);
                paintCachedShape(p, box, u"test:pill"_s, pill);
            }
            // Blending a kept pixmap rounds a little differently from drawing straight onto the page.
            QVERIFY2(largestDifference(drawn, kept) <= 2, qPrintable(u"round %1"_s.arg(round)));
        }
    }

    // A scaled painter would blow a kept pixmap up: it gets the drawing itself, exactly.
    void scaledPainterGetsTheDrawing() {
        const QRect box(QPoint(6, 4), QSize(30, 14));
        QImage drawn = canvas();
        {
            QPainter p(&drawn);
            p.scale(2, 2);
            p.translate(box.topLeft());
            pill(p, QRectF(QPointF(0, 0), QSizeF(box.size())));
        }
        QImage kept = canvas();
        {
            QPainter p(&kept);
            p.scale(2, 2);
            paintCachedShape(p, box, u"test:scaled"_s, pill);
        }
        QCOMPARE(largestDifference(drawn, kept), 0);
    }

    void cutToFitReadsAsQtsElision_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slack"); // the room less the text's width
        QTest::newRow("room to spare") << u"PACKAGE"_s << 20;
        QTest::newRow("one pixel over") << u"Product number 12345"_s << 1;
        QTest::newRow("exactly its width") << u"Product number 12345"_s << 0;
        QTest::newRow("one pixel short") << u"Product number 12345"_s << -1;
        QTest::newRow("far too narrow") << u"Uncategorized"_s << -60;
        QTest::newRow("empty") << QString() << 10;
    }
    void cutToFitReadsAsQtsElision() {
        QFETCH(QString, text);
        QFETCH(int, slack);
        QFont font = QApplication::font();
        font.setWeight(QFont::DemiBold);
        const QFontMetrics fm(font);
        const int room = std::max(0, fm.horizontalAdvance(text) + slack);
        // Twice: measured, then from the kept width.
        QCOMPARE(elidedToFit(font, text, room), fm.elidedText(text, Qt::ElideRight, room));
        QCOMPARE(elidedToFit(font, text, room), fm.elidedText(text, Qt::ElideRight, room));
        QCOMPARE(keptTextWidth(font, text), fm.horizontalAdvance(text));
    }

    // Asked again after a change that moves the text's height, the kept label measures anew.
    void keptLabelHeightIsQtsOwn_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("moves");
        for (const char* change : {"longer text", "larger font", "margin", "indent", "contents margins",
                                   "padding from a style sheet", "no wrap", "rich text"})
            QTest::newRow(change) << QString::fromLatin1(change) << true;
        QTest::newRow("nothing") << QString() << false;
    }
    void keptLabelHeightIsQtsOwn() {
        QFETCH(QString, change);
        QFETCH(bool, moves);
        KitLabel kept;
        QLabel own;
        const auto both = [&](const std::function<void(QLabel&)>& apply) {
            apply(kept);
            apply(own);
            kept.ensurePolished();
            own.ensurePolished();
        };
        both([](QLabel& l) {
            l.setWordWrap(true);
            l.setText(u"Organize products into categories for filtering"_s);
        });
        const QList<int> widths{90, 160, 320};
        QList<int> before;
        for (int w : widths) {
            before << own.heightForWidth(w);
            QCOMPARE(kept.heightForWidth(w), before.last());
        }
        both([&](QLabel& l) {
            if (change == "longer text"_L1)
                l.setText(l.text() + u" and for the reports of every store of the shop"_s);
            else if (change == "larger font"_L1) {
                QFont f = l.font();
                f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() * 2 : 28);
                l.setFont(f);
            } else if (change == "margin"_L1)
                l.setMargin(20);
            else if (change == "indent"_L1)
                l.setIndent(60);
            else if (change == "contents margins"_L1)
                l.setContentsMargins(0, 30, 40, 0);
            else if (change == "padding from a style sheet"_L1)
                l.setStyleSheet(u"QLabel { padding: 24px; }"_s);
            else if (change == "no wrap"_L1)
                l.setWordWrap(false);
            else if (change == "rich text"_L1) {
                l.setTextFormat(Qt::RichText);
                l.setText(u"<h1>"_s + l.text() + u"</h1>"_s);
            }
        });
        QCOMPARE(own.heightForWidth(90) != before.first(), moves);
        for (int w : widths)
            QCOMPARE(kept.heightForWidth(w), own.heightForWidth(w));
    }
};

QTEST_MAIN(TestKitPainting)
#include "tst_kit_painting.moc"
