/*
 * Strokes each icon in code on a 24-unit grid with y running downward. paintGlyph fits that grid
 * to the caller's box, prepares the pen and calls drawGlyph, whose switch draws one shape.
 * glyphPixmap runs the same path on a transparent pixmap and keeps the result in QPixmapCache, and
 * glyphIcon wraps that pixmap. drawGlyph sets no pen, brush or scale of its own, so it depends on
 * paintGlyph having set all three first.
 */
#include "component_glyph.h"

#include <QPainter>
#include <QPixmapCache>
#include <QPainterPath>

namespace veskora {

namespace {

using G = ComponentGlyph;

void line(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2) {
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// The last point is not joined back to the first, so an outline that must close repeats its first
// point at the end, as the awning in StoreDirectory does.
void polyline(QPainter& p, std::initializer_list<QPointF> points) {
    p.drawPolyline(std::data(points), int(points.size()));
}

// Every glyph in 24 × 24 units, outlined with the current pen.
void drawGlyph(QPainter& p, G glyph) {
    // There is no default branch, so a compiler that checks enum switches can point out a new
    // glyph without a case. A value outside the enum draws nothing.
    switch (glyph) {
    case G::ChevronLeft:
        polyline(p, {{15, 6}, {9, 12}, {15, 18}});
        break;
    case G::ChevronRight:
        polyline(p, {{9, 6}, {15, 12}, {9, 18}});
        break;
    case G::ChevronDown:
        polyline(p, {{6, 9}, {12, 15}, {18, 9}});
        break;
    case G::ChevronUp:
        polyline(p, {{6, 15}, {12, 9}, {18, 15}});
        break;
    case G::Close:
        line(p, 6, 6, 18, 18);
        line(p, 18, 6, 6, 18);
        break;
    case G::Dashboard:
        p.drawRoundedRect(QRectF(4, 4, 7, 9), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13, 4, 7, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13, 11, 7, 9), 1.5, 1.5);
        p.drawRoundedRect(QRectF(4, 15, 7, 5), 1.5, 1.5);
        break;
    case G::StoreDirectory:
        polyline(p, {{4, 9}, {5.5, 4.5}, {18.5, 4.5}, {20, 9}, {4, 9}});
        polyline(p, {{5.5, 9}, {5.5, 19.5}, {18.5, 19.5}, {18.5, 9}});
        p.drawRect(QRectF(8.5, 13, 4, 6.5));
        break;
    case G::ShoppingBag:
        p.drawRoundedRect(QRectF(4.5, 8, 15, 12), 2, 2);
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, hence the *
        // 16. From 0 over 180 degrees gives the upper half of the ellipse. The box spans y 3.5 to
        // 12.5, so its middle is y 8 and the handle ends exactly on the bag's top edge.
        p.drawArc(QRectF(8.5, 3.5, 7, 9), 0, 180 * 16);
        break;
    case G::Receipt:
        // The lower edge zigzags between y 20.5 and 19 in steps of 2 units, and the final point
        // repeats the first to close the paper.
        polyline(p, {{6, 3.5},
                     {6, 20.5},
                     {8, 19},
                     {10, 20.5},
                     {12, 19},
                     {14, 20.5},
                     {16, 19},
                     {18, 20.5},
                     {18, 3.5},
                     {6, 3.5}});
        line(p, 9, 8, 15, 8);
        line(p, 9, 11.5, 15, 11.5);
        line(p, 9, 15, 13, 15);
        break;
    case G::People:
        // This overload takes the centre and the two radii, not a bounding box as the arcs below
        // do.
        p.drawEllipse(QPointF(9, 8.5), 3, 3);
        p.drawEllipse(QPointF(16.5, 9), 2.5, 2.5);
        // The shoulders are the top half of a box around y 19, centred on x 9 under the first
        // head. The second arc covers 160 degrees and so stops 20 short of its left end.
        p.drawArc(QRectF(3, 14, 12, 10), 0, 180 * 16);
        p.drawArc(QRectF(13, 14.5, 8, 8), 0, 160 * 16);
        break;
    case G::Inventory:
        p.drawRect(QRectF(4, 4, 16, 5));
        polyline(p, {{5.5, 9}, {5.5, 20}, {18.5, 20}, {18.5, 9}});
        line(p, 10, 12.5, 14, 12.5);
        break;
    case G::Category: {
        QPainterPath tri;
        tri.moveTo(12, 3.5);
        tri.lineTo(17, 11);
        tri.lineTo(7, 11);
        tri.closeSubpath();
        p.drawPath(tri);
        p.drawEllipse(QPointF(7.5, 17), 3.5, 3.5);
        p.drawRect(QRectF(13.5, 13.5, 7, 7));
        break;
    }
    case G::Assignment:
        p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
        // The clip overlaps the board, whose top edge is at y 5. With no brush set nothing is
        // covered, so that edge stays visible through the clip.
        p.drawRect(QRectF(9.5, 3, 5, 3.5));
        line(p, 8.5, 11, 15.5, 11);
        line(p, 8.5, 14.5, 15.5, 14.5);
        line(p, 8.5, 18, 12.5, 18);
        break;
    case G::AssignmentReturn:
        p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
        p.drawRect(QRectF(9.5, 3, 5, 3.5));
        line(p, 8.5, 13, 15.5, 13);
        polyline(p, {{11.5, 10}, {8.5, 13}, {11.5, 16}});
        break;
    case G::FactCheck:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        line(p, 6, 9.5, 10, 9.5);
        line(p, 6, 13, 10, 13);
        line(p, 6, 16, 10, 16);
        polyline(p, {{12.5, 12.5}, {14.5, 14.5}, {18, 10}});
        break;
    case G::PointOfSale:
        p.drawRoundedRect(QRectF(6, 3.5, 12, 6), 1, 1);
        p.drawRoundedRect(QRectF(4, 11, 16, 9.5), 1.5, 1.5);
        line(p, 11, 9.5, 11, 11);
        line(p, 8, 14, 10, 14);
        line(p, 12, 14, 16, 14);
        line(p, 7, 17.5, 17, 17.5);
        break;
    case G::BarChart:
        line(p, 6, 20, 6, 11);
        line(p, 12, 20, 12, 5);
        line(p, 18, 20, 18, 14);
        break;
    case G::Storefront:
        polyline(p, {{3.5, 9.5}, {5, 4.5}, {19, 4.5}, {20.5, 9.5}});
        // Starting at 180 degrees and sweeping 180 more gives the lower half, a scallop hanging
        // from y 9.5. The widths 5.7, 5.6 and 5.7 add up to 17, which is the length of the line
        // from x 3.5 to 20.5 below; change one and the row no longer meets its ends.
        p.drawArc(QRectF(3.5, 7, 5.7, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(9.2, 7, 5.6, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(14.8, 7, 5.7, 5), 180 * 16, 180 * 16);
        line(p, 3.5, 9.5, 20.5, 9.5);
        polyline(p, {{5, 12}, {5, 20}, {19, 20}, {19, 12}});
        line(p, 10, 20, 10, 15.5);
        line(p, 10, 15.5, 14, 15.5);
        line(p, 14, 15.5, 14, 20);
        break;
    case G::Print:
        p.drawRect(QRectF(7, 3.5, 10, 5));
        p.drawRoundedRect(QRectF(3.5, 8.5, 17, 8.5), 2, 2);
        p.drawRect(QRectF(7, 13.5, 10, 7));
        break;
    case G::LocalShipping:
        p.drawRect(QRectF(2.5, 6, 12, 10));
        polyline(p, {{14.5, 9}, {18.5, 9}, {21.5, 12.5}, {21.5, 16}, {14.5, 16}});
        p.drawEllipse(QPointF(6.5, 17.5), 2, 2);
        p.drawEllipse(QPointF(17.5, 17.5), 2, 2);
        break;
    case G::History:
        // A negative span runs clockwise: from 200 degrees, just below the left end, over the top
        // and right to -90, the bottom. That leaves a gap of 70 degrees at the lower left, and the
        // arrowhead sits by the start of the arc.
        p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, -290 * 16);
        polyline(p, {{3, 9}, {4.8, 12.2}, {7.5, 10}});
        polyline(p, {{12, 8}, {12, 12.5}, {15, 14.5}});
        break;
    case G::Person:
        p.drawEllipse(QPointF(12, 8), 3.5, 3.5);
        p.drawArc(QRectF(5, 14, 14, 12), 0, 180 * 16);
        break;
    case G::SettingsSuggest:
    case G::Update:
        // The two glyphs share one case body, so the glyph is tested again here to choose between
        // the gear and the circling arrow.
        if (glyph == G::SettingsSuggest) {
            p.drawEllipse(QPointF(12, 12), 3, 3);
            for (int i = 0; i < 8; ++i) {
                // Saving and restoring in each turn keeps the rotations from adding up: step 3 is
                // turned 135 degrees from upright, not from step 2. The tooth runs outward from
                // radius 6.5, the rim drawn after the loop, to 8.5.
                p.save();
                p.translate(12, 12);
                p.rotate(i * 45);
                line(p, 0, -6.5, 0, -8.5);
                p.restore();
            }
            p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        } else {
            // This arc runs anticlockwise from 60 degrees through 300, ending at three o'clock.
            // The open sixth is at the upper right, with the arrowhead at the arc's start.
            p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 300 * 16);
            polyline(p, {{15.5, 3}, {16.5, 6.8}, {12.8, 7.8}});
            polyline(p, {{12, 8.5}, {12, 12.5}, {14.8, 14.2}});
        }
        break;
    case G::Shield: {
        QPainterPath shield;
        shield.moveTo(12, 3);
        shield.lineTo(19, 6);
        shield.lineTo(19, 11);
        // cubicTo takes two control points and then the end point. The two curves mirror each
        // other about x 12 and meet at the tip (12, 21), so a change to one side needs the same
        // change on the other.
        shield.cubicTo(19, 16, 16, 19.5, 12, 21);
        shield.cubicTo(8, 19.5, 5, 16, 5, 11);
        shield.lineTo(5, 6);
        shield.closeSubpath();
        p.drawPath(shield);
        polyline(p, {{9, 12}, {11.2, 14.2}, {15.2, 9.8}});
        break;
    }
    case G::Logout:
        polyline(p, {{11, 4}, {5, 4}, {5, 20}, {11, 20}});
        line(p, 10, 12, 20, 12);
        polyline(p, {{16.5, 8.5}, {20, 12}, {16.5, 15.5}});
        break;
    case G::Clock:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        polyline(p, {{12, 7}, {12, 12.5}, {15.5, 14.5}});
        break;
    case G::Search:
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        line(p, 15, 15, 20, 20);
        break;
    case G::Check:
        polyline(p, {{5, 12.5}, {9.5, 17}, {19, 7.5}});
        break;
    case G::Add:
        line(p, 12, 5, 12, 19);
        line(p, 5, 12, 19, 12);
        break;
    case G::Remove:
        line(p, 5, 12, 19, 12);
        break;
    case G::Info:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        line(p, 12, 11, 12, 16.5);
        // A line of 0.2 units is a dot: the round caps set in paintGlyph give it its size. With
        // flat caps it would all but vanish.
        line(p, 12, 7.8, 12, 8);
        break;
    case G::Download:
        line(p, 12, 4, 12, 15);
        polyline(p, {{7.5, 10.5}, {12, 15}, {16.5, 10.5}});
        line(p, 5, 19.5, 19, 19.5);
        break;
    case G::ArrowForward:
        line(p, 4.5, 12, 19, 12);
        polyline(p, {{13.5, 6.5}, {19, 12}, {13.5, 17.5}});
        break;
    case G::Banknotes:
        // Two notes, the back one peeking out above.
        polyline(p, {{5, 6}, {21, 6}, {21, 15}});
        p.drawRoundedRect(QRectF(2.5, 9, 16, 10), 1.5, 1.5);
        p.drawEllipse(QPointF(10.5, 14), 2.2, 2.2);
        break;
    case G::CreditCard:
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        line(p, 3, 10, 21, 10);
        line(p, 6.5, 15, 10.5, 15);
        break;
    case G::QrCode:
        p.drawRect(QRectF(4, 4, 6, 6));
        p.drawRect(QRectF(14, 4, 6, 6));
        p.drawRect(QRectF(4, 14, 6, 6));
        // Another near-zero line that the round caps turn into a dot.
        line(p, 14, 14, 14, 14.2);
        line(p, 17, 14, 20, 14);
        line(p, 14, 17, 14, 20);
        line(p, 17, 17, 17, 20);
        line(p, 20, 17, 20, 20);
        break;
    case G::SplitArrows: {
        // One way in, two ways out.
        QPainterPath path;
        path.moveTo(3.5, 12);
        path.lineTo(10, 12);
        path.cubicTo(14, 12, 14, 6, 19.5, 6);
        // Moving back to the fork starts a second subpath, so the stem is stroked once and both
        // branches leave from (10, 12). They mirror each other about y 12, ending at 6 and 18.
        path.moveTo(10, 12);
        path.cubicTo(14, 12, 14, 18, 19.5, 18);
        p.drawPath(path);
        polyline(p, {{17, 3.5}, {19.5, 6}, {17, 8.5}});
        polyline(p, {{17, 15.5}, {19.5, 18}, {17, 20.5}});
        break;
    }
    case G::Phone: {
        QPainterPath path;
        path.moveTo(8.5, 3.5);
        path.lineTo(5, 4.5);
        path.cubicTo(3.5, 11, 13, 20.5, 19.5, 19);
        path.lineTo(20.5, 15.5);
        path.lineTo(16, 13.5);
        path.lineTo(14, 15.5);
        path.cubicTo(11.5, 14.5, 9.5, 12.5, 8.5, 10);
        path.lineTo(10.5, 8);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case G::Tag:
        polyline(p, {{12.5, 3.5}, {20.5, 3.5}, {20.5, 11.5}, {11.5, 20.5}, {3.5, 12.5}, {12.5, 3.5}});
        p.drawEllipse(QPointF(16.5, 7.5), 1.4, 1.4);
        break;
    case G::Trash:
        line(p, 4, 6.5, 20, 6.5);
        polyline(p, {{9, 6.5}, {9.5, 3.5}, {14.5, 3.5}, {15, 6.5}});
        polyline(p, {{6, 6.5}, {7, 20.5}, {17, 20.5}, {18, 6.5}});
        line(p, 10, 10.5, 10, 16.5);
        line(p, 14, 10.5, 14, 16.5);
        break;
    case G::Pause:
        line(p, 9, 5.5, 9, 18.5);
        line(p, 15, 5.5, 15, 18.5);
        break;
    case G::Play: {
        QPainterPath path;
        path.moveTo(7.5, 5);
        path.lineTo(19, 12);
        path.lineTo(7.5, 19);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case G::CheckCircle:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        polyline(p, {{8, 12.5}, {11, 15.5}, {16.5, 9.5}});
        break;
    case G::Layers:
        polyline(p, {{12, 3.5}, {21, 8.5}, {12, 13.5}, {3, 8.5}, {12, 3.5}});
        polyline(p, {{3, 12.5}, {12, 17.5}, {21, 12.5}});
        polyline(p, {{3, 16}, {12, 21}, {21, 16}});
        break;
    case G::Image:
        // A framed picture: a hill under a sun.
        p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        p.drawEllipse(QPointF(9, 9.5), 1.6, 1.6);
        polyline(p, {{3.5, 17}, {9.5, 12.5}, {13, 15.5}, {15.5, 13}, {20.5, 17.5}});
        break;
    case G::BrokenImage:
        // The same picture, crossed out.
        p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        polyline(p, {{3.5, 17}, {9.5, 12.5}, {13, 15.5}, {15.5, 13}, {20.5, 17.5}});
        line(p, 3, 3, 21, 21);
        break;
    case G::Upload:
        // An arrow rising out of a cloud.
        polyline(p, {{7, 17.5}, {5.5, 17.5}, {3.5, 15}, {4, 11.5}, {7, 10}, {8.5, 6.5}, {12, 5}, {15.5, 6.5},
                     {17, 9.5}, {20, 11}, {20.5, 14.5}, {18.5, 17.5}, {17, 17.5}});
        line(p, 12, 20.5, 12, 11);
        polyline(p, {{9, 14}, {12, 11}, {15, 14}});
        break;
    case G::Edit:
        // A pencil.
        polyline(p, {{4, 20}, {5, 15.5}, {15.5, 5}, {19, 8.5}, {8.5, 19}, {4, 20}});
        line(p, 13, 7.5, 16.5, 11);
        break;
    case G::Barcode:
        line(p, 4, 5, 4, 19);
        line(p, 7, 5, 7, 19);
        line(p, 9, 5, 9, 19);
        line(p, 12, 5, 12, 19);
        line(p, 15.5, 5, 15.5, 19);
        line(p, 17.5, 5, 17.5, 19);
        line(p, 20, 5, 20, 19);
        break;
    }
}

} // namespace

void paintGlyph(QPainter& painter, ComponentGlyph glyph, const QRectF& box, const QColor& color) {
    // The glyph keeps its proportions in a centred square: a box of 40 by 24 gives a side of 24
    // with 8 units free on the left and right. An empty box returns early, which also keeps the
    // divisions by side below from meeting zero.
    const qreal side = std::min(box.width(), box.height());
    if (side <= 0)
        return;
    // The caller's transform, pen, brush and render hints come back at restore, so the early
    // return has to stay above this line.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The translation comes before the scaling so that its offset counts in the caller's units.
    // After both, 24 grid units span exactly side.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    // Thin strokes vanish at small sizes; keep them near 1.5 logical pixels at 20.
    const qreal stroke = std::max<qreal>(1.9, 24.0 / side * 1.2);
    // The pen is scaled along with the grid, so its width on the target is stroke * side / 24. At
    // side 20 the 1.9 wins over 1.44 and gives about 1.58; at side 12 the other term gives 2.4
    // units, which comes to 1.2. Below a side of about 15 the line therefore stays at 1.2 instead
    // of thinning further.
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A brush left on the painter by the caller would fill the rectangles, ellipses and paths.
    painter.setBrush(Qt::NoBrush);
    drawGlyph(painter, glyph);
    painter.restore();
}

QPixmap glyphPixmap(ComponentGlyph glyph, const QColor& color, int size) {
    // Pages ask for the same few icons each time they are made: each is drawn once and shared.
    const QString key = QStringLiteral("glyph:%1:%2:%3").arg(int(glyph)).arg(color.rgba()).arg(size);
    QPixmap pixmap;
    // The key holds everything that changes the picture: glyph, colour with alpha, and size. Any
    // further input to the drawing has to join it, or callers would get each other's images. The
    // glyph's number may change between builds, since the cache lives only in memory.
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const qreal dpr = 2.0;
    // A size of 20 makes 40 by 40 real pixels. With the ratio set on the pixmap, a painter on it
    // still works in 20 by 20 logical units, which is why the box below uses size unscaled.
    pixmap = QPixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap starts with undefined contents, so it is cleared before anything is drawn over
    // it.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is shared with the cache and the
        // caller.
        QPainter p(&pixmap);
        paintGlyph(p, glyph, QRectF(0, 0, size, size), color);
    }
    // The cache may refuse or later drop the entry. The returned pixmap holds its own reference to
    // the image, so it stays valid, and a later call just draws again.
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon glyphIcon(ComponentGlyph glyph, const QColor& color, int size) {
    // The colour is fixed in the pixmap, so a change of colour needs a new icon.
    return QIcon(glyphPixmap(glyph, color, size));
}

} // namespace veskora
