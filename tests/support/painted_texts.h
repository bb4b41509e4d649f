#pragma once

// What an item delegate paints as text: each string with the box it takes, read by painting the
// item onto a device that keeps the texts instead of pixels. A check on top tells the texts of a
// card that are cut (shortened without "…"), stand outside the card, or run into each other.

#include <QAbstractItemView>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTextItem>
#include <QTransform>

#include <climits>

namespace veskora::test {

struct PaintedText {
    QString text;
    QRectF box; // in the view's viewport coordinates
};

namespace detail {

class TextKeepingEngine : public QPaintEngine {
public:
    TextKeepingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<PaintedText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform)
            _transform = state.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts << PaintedText{item.text(), _transform.mapRect(box)};
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    QTransform _transform;
};

// As large as the view's viewport and with its resolution, so fonts measure as on screen.
class TextKeepingDevice : public QPaintDevice {
public:
    explicit TextKeepingDevice(const QWidget* like) : _like(like) {}
    QPaintEngine* paintEngine() const override { return &_engine; }
    QList<PaintedText> texts() const { return _engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return _like->width();
        case PdmHeight:
            return _like->height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return _like->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return _like->logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmWidthMM:
            return _like->widthMM();
        case PdmHeightMM:
            return _like->heightMM();
        }
        return 0;
    }

private:
    const QWidget* _like;
    mutable TextKeepingEngine _engine;
};

} // namespace detail

// The texts the view's delegate paints for the item, in the view's viewport coordinates.
inline QList<PaintedText> paintedTexts(QAbstractItemView* view, const QModelIndex& index) {
    detail::TextKeepingDevice device(view->viewport());
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.widget = view;
    option.rect = view->visualRect(index);
    option.state |= QStyle::State_Enabled;
    {
        QPainter painter(&device);
        view->itemDelegate(index)->paint(&painter, option, index);
    }
    return device.texts();
}

// What is wrong with the texts painted for the item: a text outside its card (the item's box
// less the room given by inset), a text that is neither one of the whole texts nor ends in
// "…", or two texts on the same line running into each other. Empty when none.
inline QStringList cutPaintedTexts(QAbstractItemView* view, const QModelIndex& index, const QStringList& whole,
                                   int inset = 0) {
    const QList<PaintedText> texts = paintedTexts(view, index);
    const QRectF card = QRectF(view->visualRect(index)).adjusted(inset, 0, -inset, 0);
    QStringList out;
    for (const PaintedText& t : texts) {
        if (t.text.trimmed().isEmpty())
            continue;
        if (t.box.left() < card.left() - 0.5 || t.box.right() > card.right() + 0.5)
            out << QStringLiteral("outside the card: ") + t.text;
        if (!whole.contains(t.text) && !t.text.endsWith(QChar(0x2026)))
            out << QStringLiteral("cut: ") + t.text;
    }
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF a = texts[i].box, b = texts[j].box;
            const bool sameLine = a.top() < b.bottom() - 1 && b.top() < a.bottom() - 1;
            if (sameLine && a.left() < b.right() - 0.5 && b.left() < a.right() - 0.5)
                out << QStringLiteral("overlap: ") + texts[i].text + QStringLiteral(" / ") + texts[j].text;
        }
    return out;
}

} // namespace veskora::test
