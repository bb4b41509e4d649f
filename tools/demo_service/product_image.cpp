/*
 * Draws a small PNG for a name and caches the encoded bytes. png looks in the cache first and
 * calls draw only on a miss; draw derives both colour and shape from one hash of the name.
 */
#include "product_image.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace veskora::demo {

QByteArray ProductImage::png(const QString& name) {
    if (const QByteArray* cached = m_cache.object(name))
        return *cached;
    auto* bytes = new QByteArray(draw(name));
    // The cache takes ownership of the pointer and may delete it at once if it does not fit, so
    // the result is copied before the insert. The cost is the PNG's size, which makes the cache
    // limit a count of bytes.
    const QByteArray copy = *bytes;
    m_cache.insert(name, bytes, int(bytes->size()));
    return copy;
}

QByteArray ProductImage::draw(const QString& name) {
    // The explicit seed keeps the hash independent of Qt's per-process random seed.
    const size_t hash = qHash(name, 7);
    const int hue = int(hash % 360);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, size, size);
    background.setColorAt(0, QColor::fromHsv(hue, 90, 250));
    // The remainder keeps the hue within 0 to 359: 350 + 40 wraps to 30.
    background.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 160, 210));
    p.fillRect(image.rect(), background);

    // A parcel, a jar or a cup, chosen by the name, in a darker shade of the background.
    const QColor ink = QColor::fromHsv(hue, 200, 120);
    const QColor light = QColor::fromHsv(hue, 40, 255);
    p.setPen(QPen(ink, 3));
    p.setBrush(light);
    // The shift matters because 360 is a multiple of 3: without it the hue alone would fix the
    // shape. A hash of 1000 gives hue 280, and 1000 >> 9 is 1, so the jar is drawn.
    switch ((hash >> 9) % 3) {
    case 0:
        p.drawRoundedRect(QRectF(22, 30, 52, 44), 6, 6);
        p.drawLine(QPointF(22, 44), QPointF(74, 44));
        p.drawLine(QPointF(48, 30), QPointF(48, 44));
        break;
    case 1:
        p.drawRoundedRect(QRectF(28, 34, 40, 42), 10, 10);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(32, 22, 32, 12), 3, 3);
        break;
    default: {
        QPainterPath cup;
        cup.moveTo(24, 34);
        cup.lineTo(66, 34);
        cup.lineTo(60, 74);
        cup.lineTo(30, 74);
        cup.closeSubpath();
        p.drawPath(cup);
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: from the bottom, half a turn counter-clockwise,
        // which draws the right half as the cup's handle.
        p.drawArc(QRectF(60, 42, 16, 18), -90 * 16, 180 * 16);
        break;
    }
    }
    // Painting has to be finished before the image is encoded.
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace veskora::demo
