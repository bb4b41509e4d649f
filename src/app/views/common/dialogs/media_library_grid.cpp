/*
 * Paints the media library's tiles and turns clicks on them into calls on the dialog. The delegate
 * gets the entry from the model by row, and reads whatever can change (the choice, a running
 * deletion, the tile size) at the moment it paints, so a repaint is enough to show new state.
 * Pictures come from the shared ImageCache, whose signals trigger that repaint once one arrives or
 * fails. Nothing is kept here about which tile is chosen; the dialog alone knows.
 */
#include "views/common/dialogs/media_library_grid.h"

#include "config/style_tokens.h"
#include "services/image_cache.h"
#include "views/common/look/component_glyph.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <functional>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace media_tiles;

namespace {

// Both paint() and editorEvent() take the bin's place from here, so the drawn bin and the
// clickable one cannot drift apart. A tile at (100, 50) has its bin at (108, 58), 26 by 26 pixels.
QRect deleteRectOf(const QRect& tile) {
    return QRect(tile.left() + kTileInset, tile.top() + kTileInset, kDeleteSide, kDeleteSide);
}

class TileDelegate : public QStyledItemDelegate {
public:
    // The tile size and the display address come in as functions rather than values, so the
    // delegate sees the grid's current size each time it is asked and needs no update when the
    // layout changes.
    TileDelegate(MediaLibraryDialog* dialog, TileModel* model, std::function<QSize()> tileSize,
                 std::function<QString(const QString&)> display, QObject* parent)
        : QStyledItemDelegate(parent), _dialog(dialog), _model(model), _tileSize(std::move(tileSize)),
          _display(std::move(display)) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return _tileSize(); }

    // Layers are painted from back to front: picture, top fade with bin and check mark, bottom
    // fade with the texts, border, focus ring. The order matters, since the fades darken the
    // picture and the marks must lie above them.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const MediaEntry* e = _model->entry(index.row());
        // Leaves before save(), so the painter's state stack stays balanced when the row has no
        // entry.
        if (!e)
            return;
        const StyleTokens t = StyleTokens::forWidget(_dialog);
        const QRect r = option.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        // Rounds the corners of the background, the picture and both fades in one go; it stays in
        // force until the border is drawn.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(r), 12, 12);
        p->setClipPath(clip);
        p->fillRect(r, t.surfaceAlt);

        // The image, scaled to cover the tile; a crossed-out picture when it cannot be had.
        const QString url = _display(e->url);
        ImageCache& cache = ImageCache::instance();
        const bool fetchable = ImageCache::isFetchable(QUrl(url));
        const QImage image = fetchable ? cache.image(url) : QImage();
        if (!image.isNull()) {
            // The larger of the two scale factors wins, so no gap shows and the excess is clipped.
            // A 200 by 100 picture on a 175 by 184 tile grows to 368 by 184 and starts 96.5 pixels
            // left of the tile.
            const QSizeF scaled = QSizeF(image.size()).scaled(QSizeF(r.size()), Qt::KeepAspectRatioByExpanding);
            const QRectF target(r.left() + (r.width() - scaled.width()) / 2, r.top() + (r.height() - scaled.height()) / 2,
                                scaled.width(), scaled.height());
            p->drawImage(target, image);
        } else {
            // A null image alone does not mean failure, as it may still be on its way. The
            // crossed-out picture appears only for an address that cannot be fetched or one the
            // cache has marked as failed.
            const bool broken = !fetchable || cache.hasFailed(url);
            const int side = std::min(r.width(), r.height()) / 3;
            const QRect box(r.center().x() - side / 2, r.center().y() - side / 2 - 8, side, side);
            paintGlyph(*p, broken ? ComponentGlyph::BrokenImage : ComponentGlyph::Image, box, t.mutedText);
        }

        // Top fade: the bin and, when chosen, the check mark.
        QLinearGradient top(r.topLeft(), QPointF(r.left(), r.top() + 46));
        top.setColorAt(0, QColor(0, 0, 0, 140));
        top.setColorAt(1, QColor(0, 0, 0, 0));
        p->fillRect(QRect(r.left(), r.top(), r.width(), 46), top);
        const QRect bin = deleteRectOf(r);
        QColor binFill = t.danger;
        // The bin fades while a deletion runs; this changes only its look, not the click handling.
        if (_dialog->isDeleting())
            binFill.setAlphaF(0.45);
        p->setPen(Qt::NoPen);
        p->setBrush(binFill);
        p->drawRoundedRect(QRectF(bin), 7, 7);
        paintGlyph(*p, ComponentGlyph::Trash, QRectF(bin).adjusted(5, 5, -5, -5), t.onDanger);
        const bool selected = _dialog->isTileSelected(*e);
        if (selected) {
            const QRectF mark(r.right() - kTileInset - 24, r.top() + kTileInset, 24, 24);
            p->setBrush(t.primary);
            p->drawEllipse(mark);
            paintGlyph(*p, ComponentGlyph::Check, mark.adjusted(5, 5, -5, -5), t.onPrimary);
        }

        // Bottom fade: the name, the size and how many products use the image.
        const int fade = 62;
        QLinearGradient bottom(QPointF(r.left(), r.bottom() - fade), QPointF(r.left(), r.bottom()));
        bottom.setColorAt(0, QColor(0, 0, 0, 0));
        bottom.setColorAt(1, QColor(0, 0, 0, 190));
        // QRect::bottom() is the last row inside the rectangle, so a fill starting 62 rows above
        // it needs a height of 63 to reach the tile's edge.
        p->fillRect(QRect(r.left(), r.bottom() - fade, r.width(), fade + 1), bottom);
        QFont nameFont = option.font;
        t.caption.applyTo(nameFont);
        nameFont.setWeight(QFont::DemiBold);
        p->setFont(nameFont);
        p->setPen(QColor(255, 255, 255));
        const QRect nameRect(r.left() + 10, r.bottom() - 42, r.width() - 20, 16);
        p->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(nameFont).elidedText(e->shownName(), Qt::ElideRight, nameRect.width()));
        QFont small = option.font;
        t.caption.applyTo(small);
        small.setPixelSize(std::max(9, t.caption.pixelSize - 1));
        p->setFont(small);
        const QFontMetrics fm(small);
        // x walks along the second text line: it moves past the size when there is one, so without
        // a size the badge starts at the left margin.
        int x = r.left() + 10;
        const int lineTop = r.bottom() - 22;
        const QString size = MediaLibraryDialog::formatSize(e->sizeBytes);
        if (!size.isEmpty()) {
            p->setPen(QColor(255, 255, 255, 200));
            p->drawText(QRect(x, lineTop, fm.horizontalAdvance(size) + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, size);
            x += fm.horizontalAdvance(size) + 8;
        }
        const QString use = QString::number(e->productCount) + u" in use"_s;
        const QRect badge(x, lineTop, fm.horizontalAdvance(use) + 12, 16);
        QColor badgeFill = e->productCount >= 1 ? t.success : QColor(255, 255, 255, 50);
        p->setPen(Qt::NoPen);
        p->setBrush(badgeFill);
        p->drawRoundedRect(QRectF(badge), 8, 8);
        p->setPen(QColor(255, 255, 255, e->productCount >= 1 ? 255 : 210));
        p->drawText(badge, Qt::AlignCenter, use);

        // The border follows the tile's edge and would be cut by the rounded clip, so clipping
        // ends first; restore() brings the painter's earlier state back.
        p->setClipping(false);
        // The border: thick in the accent when chosen; a ring when the keyboard is on the tile.
        p->setBrush(Qt::NoBrush);
        if (selected) {
            // A stroke is centred on its path, so insetting by half the pen width (1.5 for 3
            // pixels, 0.5 for 1) keeps the whole line inside the tile.
            p->setPen(QPen(t.primary, 3));
            p->drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 11, 11);
        } else {
            p->setPen(QPen(t.border, 1));
            p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        }
        if (option.state & QStyle::State_HasFocus) {
            QPen ring(t.primaryLight, 2, Qt::DashLine);
            p->setPen(ring);
            p->drawRoundedRect(QRectF(r).adjusted(4, 4, -4, -4), 9, 9);
        }
        p->restore();
    }

    // The view passes mouse events to the delegate even with all edit triggers off, so this serves
    // as the tiles' click handler and no editor opens. Acting on the release of the left button
    // inside the tile lets the user slide off to cancel. The bin is tested first because it lies
    // within the tile.
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        if (deleteRectOf(option.rect).contains(mouse->position().toPoint()))
            _dialog->deleteShown(index.row());
        else
            _dialog->selectShown(index.row());
        return true;
    }

private:
    MediaLibraryDialog* _dialog;
    TileModel* _model;
    std::function<QSize()> _tileSize;
    std::function<QString(const QString&)> _display;
};

} // namespace

// The model and the delegate are children of the grid and go with it. The view's own selection is
// off because the dialog holds the choice by image; the current index still moves and marks the
// keyboard's place.
MediaLibraryDialog::Grid::Grid(MediaLibraryDialog* dialog, QWidget* parent)
    : QListView(parent), _dialog(dialog), _model(new TileModel(this)) {
    setObjectName(u"mediaGrid"_s);
    setAccessibleName(u"Media images"_s);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setWrapping(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setModel(_model);
    // Grid is nested in the dialog class and may therefore read its private _serviceBase, which
    // happens at each paint and not once at construction.
    setItemDelegate(new TileDelegate(
        dialog, _model, [this] { return _tile; },
        [dialog](const QString& url) { return MediaLibraryDialog::displayUrl(url, dialog->_serviceBase); }, this));
    installPaintedItemsAccessibility();
    // A thumbnail that arrives or fails repaints the tiles.
    connect(&ImageCache::instance(), &ImageCache::imageReady, viewport(), qOverload<>(&QWidget::update));
    // The signals update the whole viewport, not a single tile, as several tiles may share one
    // address.
    connect(&ImageCache::instance(), &ImageCache::imageFailed, viewport(), qOverload<>(&QWidget::update));
}

// Gives assistive tools in words what paint() shows in pixels, for example name "logo.png" with
// the description "1.5 KB, 2 in use, selected". A row without an entry yields a default item.
PaintedItem MediaLibraryDialog::Grid::paintedItem(int index) const {
    PaintedItem item;
    const MediaEntry* e = _model->entry(index);
    if (!e)
        return item;
    item.name = e->shownName();
    QStringList parts;
    const QString size = formatSize(e->sizeBytes);
    if (!size.isEmpty())
        parts << size;
    parts << QString::number(e->productCount) + u" in use"_s;
    if (_dialog->isTileSelected(*e))
        parts << u"selected"_s;
    item.description = parts.join(u", "_s);
    item.rect = visualRect(_model->index(index));
    item.actions = {kSelectAction, kDeleteAction};
    return item;
}

} // namespace veskora
