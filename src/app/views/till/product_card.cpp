/*
 * Paints product tiles for an item view and turns left clicks into a tap action. paint() gathers
 * the product, its look and its image, builds a key from them and copies the finished tile from
 * _tiles, or has _paintTile draw it. _paintTile takes the surface from _frames and the pill,
 * badge, picture and price from _parts through _drawPart. A change of the till rebuilds _marks and
 * schedules a repaint, and an image that arrives or fails schedules one too. Tiles of an earlier
 * look are not cleared: a new look gives a new key, and the caches' limits push old entries out.
 */
#include "product_card.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/cart_item.h"
#include "models/category.h"
#include "providers/pos_provider.h"
#include "services/image_cache.h"
#include "utils/money_formatter.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/keyboard_focus.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

// Room around a drawn tile for its shadow and its focus ring.
constexpr int tileMargin = 6;

QColor withAlpha(QColor c, qreal alpha) {
    c.setAlphaF(alpha);
    return c;
}

// An image drawn to cover the box, cropped in the middle.
void drawCover(QPainter& p, const QImage& image, const QRectF& box) {
    // The result covers the box and may reach past it, so the caller has to clip. An image of 200
    // by 100 in a box of 100 by 100 stays 200 wide and is placed from 50 left of the box to 50
    // right of it.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                        scaled.width(), scaled.height());
    p.drawImage(target, image);
}

// Draws a line icon of a picture: a frame, a small circle and a zigzag of hills. Everything is a
// fraction of its side, so it scales as one: a box of 144 by 100 at scale 1 gives a side of 36 and
// a pen of about 2.6. The pen stays at least 1.5 wide so small icons remain visible, and the empty
// brush keeps the hills an open line.
void drawPlaceholder(QPainter& p, const QRectF& box, const QColor& color, qreal scale) {
    const qreal side = std::min(box.width(), box.height()) * 0.36 * scale;
    const QRectF r(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QPen pen(color, std::max<qreal>(1.5, side / 14));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, side * 0.14, side * 0.14);
    p.drawEllipse(QPointF(r.left() + side * 0.32, r.top() + side * 0.32), side * 0.09, side * 0.09);
    QPainterPath hills;
    hills.moveTo(r.left() + side * 0.08, r.bottom() - side * 0.12);
    hills.lineTo(r.left() + side * 0.4, r.top() + side * 0.52);
    hills.lineTo(r.left() + side * 0.6, r.top() + side * 0.72);
    hills.lineTo(r.left() + side * 0.74, r.top() + side * 0.58);
    hills.lineTo(r.right() - side * 0.08, r.bottom() - side * 0.12);
    p.drawPath(hills);
}

} // namespace

// Writes the label and the two price members and leaves the cart members alone, so callers may
// fill those before or after. A product without a category, or whose category id is not in the
// list, keeps the UNCATEGORIZED label.
void ProductCard::fillFixedParts(Look& look, const Product& product, const QList<Category>& categories) {
    look.categoryLabel = u"UNCATEGORIZED"_s;
    if (product.categoryId) {
        for (const Category& c : categories) {
            if (c.id == *product.categoryId) {
                look.categoryLabel = c.name.toUpper();
                break;
            }
        }
    }
    look.effectivePrice = product.effectivePrice();
    // Cut to whole rupees, never rounded up.
    look.priceText = MoneyFormatter::plainWholeTruncated(look.effectivePrice);
}

// The view becomes the parent and so owns the card. The till is kept as a plain pointer that
// paint() may read, so it has to outlive the card's use. Without an image cache of its own the
// card uses the shared instance.
ProductCard::ProductCard(PosProvider* pos, ProductAt productAt, QAbstractItemView* view, ImageCache* images,
                         LookAt lookAt)
    : QStyledItemDelegate(view), _pos(pos), _productAt(std::move(productAt)), _view(view),
      _images(images ? images : &ImageCache::instance()), _lookAt(std::move(lookAt)) {
    if (view) {
        // Without tracking, moves with no button pressed would not reach the view, and tiles would
        // not get their hover state as the pointer passes.
        view->setMouseTracking(true);
        view->viewport()->setAttribute(Qt::WA_Hover);
        view->viewport()->setCursor(Qt::PointingHandCursor);
    }
    if (_pos) {
        // Folded once here, since the signal reports later changes and the cart may already hold
        // lines.
        _rebuildMarks();
        connect(_pos, &PosProvider::changed, this, [this] {
            _rebuildMarks();
            if (_view)
                _view->viewport()->update();
        });
    }
    // The repaint makes paint() ask for the image again. Its new cache key changes the tile's key,
    // so the tile drawn with the placeholder is no longer the one found.
    connect(_images, &ImageCache::imageReady, this, [this] {
        if (_view)
            _view->viewport()->update();
    });
    connect(_images, &ImageCache::imageFailed, this, [this] {
        if (_view)
            _view->viewport()->update();
    });
}

// Lines of one product are added up, and one saved line is enough to mark it saved. Lines of
// product 7 with quantities 2 and 3, the second saved, give a quantity of 5 and saved true.
// Cancelled lines and lines without a product are left out.
void ProductCard::_rebuildMarks() {
    _marks.clear();
    for (const CartItem& line : _pos->cartItems()) {
        if (line.isCancelled || !line.product)
            continue;
        CartMark& mark = _marks[line.product->id];
        mark.quantity += line.quantity;
        mark.saved = mark.saved || line.isSavedInBill;
    }
}

// Walks the whole cart for a single product, by the same rules as _rebuildMarks. The two must be
// changed together, or a tile painted from _marks would differ from what this reports.
ProductCard::Look ProductCard::lookFor(const Product& product, const PosProvider& pos) {
    Look look;
    for (const CartItem& line : pos.cartItems()) {
        if (line.isCancelled || !line.product || line.product->id != product.id)
            continue;
        look.inCartQuantity += line.quantity;
        look.saved = look.saved || line.isSavedInBill;
    }
    look.inCart = look.inCartQuantity > 0;
    fillFixedParts(look, product, pos.categories());
    return look;
}

// Reads the till and does not ask _lookAt; without a till the result is an empty look.
ProductCard::Look ProductCard::look(const Product& product) const {
    return _pos ? lookFor(product, *_pos) : Look{};
}

// Saved wins over everything else here, so a saved product carries the warning colour in its
// badge, price and focus ring as well.
QColor ProductCard::accentFor(const Look& look) {
    return look.saved ? StyleTokens::current(false).warningStrong : AppTheme::dynamicPrimary();
}

// The cell keeps its size whatever the spacing: a larger spacing makes the drawn tile smaller, not
// the cell bigger.
QSize ProductCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return tileSize;
}

void ProductCard::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    // Holding the shared pointer keeps the product alive until the tile is drawn.
    const std::shared_ptr<const Product> product = _productAt ? _productAt(index) : nullptr;
    if (!product)
        return;
    const Product& prod = *product;
    Look look;
    // The model's own look comes first, then the till. With neither, the tile is still drawn, with
    // an empty label and price.
    if (_lookAt) {
        look = _lookAt(index, prod);
    } else if (_pos) {
        // The cart fold replaces the per-tile walk of lookFor; the rest is cheap.
        const CartMark mark = _marks.value(prod.id);
        look.inCartQuantity = mark.quantity;
        look.inCart = mark.quantity > 0;
        look.saved = mark.saved;
        fillFixedParts(look, prod, _pos->categories());
    }
    QImage image;
    if (prod.imageUrl && !prod.imageUrl->trimmed().isEmpty())
        image = _images->image(prod.imageUrl->trimmed());
    const bool focused = (option.state & QStyle::State_HasFocus) && showsKeyboardFocus(_view);
    const bool hovered = option.state & QStyle::State_MouseOver;

    // A tile is drawn once for what it shows and then copied: laying out and eliding its texts,
    // scaling its image and drawing its shadows again for every tile on every paint is what made
    // a keystroke or a click slow to show. The key holds everything the drawing reads.
    const QPalette pal = QGuiApplication::palette();
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Character 1 separates the texts so that neighbours can't run together: without it, name "A1"
    // with label "B" and name "A" with label "1B" would read the same. Anything _paintTile newly
    // reads must be added here, or a stale picture would be copied. The product's id alone would
    // not do, as its name or price can change.
    const QString key = QString::number(prod.id) + QChar(1) + prod.name + QChar(1) + look.categoryLabel +
                        QChar(1) + look.priceText + QChar(1) + QString::number(look.inCartQuantity) +
                        (look.saved ? u"s"_s : u"-"_s) + (hovered ? u"h"_s : u"-"_s) +
                        (focused ? u"f"_s : u"-"_s) + QChar(1) + QString::number(option.rect.width()) + u"x"_s +
                        QString::number(option.rect.height()) + u"@"_s + QString::number(dpr) + QChar(1) +
                        QString::number(image.cacheKey()) + QChar(1) + QString::number(_spacing) + QChar(1) +
                        option.font.key() + QChar(1) +
                        QString::number(pal.color(QPalette::Base).rgba()) + u","_s +
                        QString::number(pal.color(QPalette::Mid).rgba()) + u","_s +
                        QString::number(pal.color(QPalette::Text).rgba()) + u","_s +
                        QString::number(pal.color(QPalette::PlaceholderText).rgba()) + u","_s +
                        QString::number(accentFor(look).rgba());
    if (const QPixmap* tile = _tiles.object(key)) {
        painter->drawPixmap(option.rect.topLeft() - QPoint(tileMargin, tileMargin), *tile);
        return;
    }
    // The picture is larger than the cell by the margin on each side, 188 by 228 for a cell of 176
    // by 216, and is placed that much up and left.
    const QSize size = option.rect.size() + QSize(2 * tileMargin, 2 * tileMargin);
    auto* tile = new QPixmap(size * dpr);
    tile->setDevicePixelRatio(dpr);
    tile->fill(Qt::transparent);
    {
        QPainter p(tile);
        QStyleOptionViewItem at = option;
        // The tile is drawn at a fixed place in its picture, so the same picture can be copied to
        // whichever cell asks for it.
        at.rect = QRect(QPoint(tileMargin, tileMargin), option.rect.size());
        _paintTile(p, at, prod, look, image, focused);
    }
    // Drawn before it is inserted: the cache takes ownership and deletes an entry at once if its
    // cost is above the limit, so the pointer must not be used afterwards.
    painter->drawPixmap(option.rect.topLeft() - QPoint(tileMargin, tileMargin), *tile);
    // Four bytes a pixel, in KB. A picture of 188 by 228 costs 167 at a ratio of 1, so about 98
    // tiles fit; at a ratio of 2 it costs 669 and about 24 fit.
    _tiles.insert(key, tile, int(qint64(size.width()) * size.height() * dpr * dpr * 4 / 1024));
}

void ProductCard::prepareTile(const QStyleOptionViewItem& option, qreal devicePixelRatio) const {
    if (option.rect.isEmpty())
        return;
    // Placed as paint() places a tile in its picture, so the shared parts it leaves behind are
    // the ones real tiles ask for; the texts bring every digit and letter of the fonts in.
    Product sample;
    sample.id = -1;
    sample.name = u"Abcdefghijklmnopqrstuvwxyz 0123456789"_s;
    Look look;
    look.categoryLabel = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    look.priceText = MoneyFormatter::plainWholeTruncated(1234567890);
    // This picture is thrown away. What stays is what _paintTile leaves in _frames and _parts;
    // _tiles is not touched.
    QPixmap scratch((option.rect.size() + QSize(2 * tileMargin, 2 * tileMargin)) * devicePixelRatio);
    scratch.setDevicePixelRatio(devicePixelRatio);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    QStyleOptionViewItem at = option;
    at.rect = QRect(QPoint(tileMargin, tileMargin), option.rect.size());
    // Hover and focus are cleared so that the entries made are those of a tile at rest, which have
    // their own keys.
    at.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    _paintTile(p, at, sample, look, QImage(), false);
}

// Layout starts from the tile's rectangle: the pill hangs from the top, price and name stand on
// the bottom, and the picture gets the space between. The painter's state is saved and restored
// around it all.
void ProductCard::_paintTile(QPainter& p, const QStyleOptionViewItem& option, const Product& prod,
                             const Look& look, const QImage& image, bool focused) const {
    // The application's palette: a view drawn over its page may carry a transparent base of its own.
    const QPalette pal = QGuiApplication::palette();
    const bool dark = AppStyle::isDark(pal);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const QColor accent = accentFor(look);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    const qreal inset = _spacing / 2.0;
    // With the default spacing of 12 the inset is 6, and a cell of 176 by 216 holds a tile of 164
    // by 203. The uneven top and bottom leave a little more room above, where a hovered tile
    // rises.
    QRectF tile = QRectF(option.rect).adjusted(inset, inset + 2, -inset, -inset + 1);
    // Everything below is placed from this rectangle, so the contents rise with the tile. The cell
    // itself stays put, and with it the area that takes clicks.
    if (hovered)
        tile.translate(0, -3);

    QColor background = pal.color(QPalette::Base);
    QColor border = pal.color(QPalette::Mid);
    // The order is the priority: saved, then in the cart, then hovered. A hovered tile that is in
    // the cart keeps its cart border and shows the hover by its lift, shadow and picture.
    if (look.saved) {
        const StyleTokens t = StyleTokens::current(dark);
        border = t.savedBorder;
        background = t.savedSurface;
    } else if (look.inCart) {
        border = accent;
        // Each channel is mixed by the tint's alpha. On a white surface at 0.06, an accent channel
        // of 0.2 gives 1 * 0.94 + 0.2 * 0.06 = 0.952.
        QColor tint = withAlpha(accent, dark ? 0.15 : 0.06);
        // Tint over the surface so the card stays opaque.
        background =
            QColor::fromRgbF(background.redF() * (1 - tint.alphaF()) + tint.redF() * tint.alphaF(),
                             background.greenF() * (1 - tint.alphaF()) + tint.greenF() * tint.alphaF(),
                             background.blueF() * (1 - tint.alphaF()) + tint.blueF() * tint.alphaF());
    } else if (hovered) {
        border = withAlpha(accent, dark ? 0.7 : 0.4);
    }
    const qreal borderWidth = look.inCart ? 1.8 : 1.2;

    // The shadow, border and surface look the same on every tile of one state: drawn once each.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QString frameKey = QString::number(option.rect.width()) + u"x"_s + QString::number(option.rect.height()) +
                             u"@"_s + QString::number(dpr) + (hovered ? u"h"_s : u"-"_s) +
                             (dark ? u"d"_s : u"-"_s) + QString::number(background.rgba()) + u","_s +
                             QString::number(border.rgba()) + u","_s + QString::number(borderWidth);
    QPixmap* frame = _frames.object(frameKey);
    if (!frame) {
        frame = new QPixmap(option.rect.size() * dpr);
        frame->setDevicePixelRatio(dpr);
        frame->fill(Qt::transparent);
        QPainter f(frame);
        f.setRenderHint(QPainter::Antialiasing);
        // The frame's picture starts at the cell's corner, so the tile is moved from the view's
        // coordinates into the picture's.
        const QRectF local = tile.translated(-QPointF(option.rect.topLeft()));
        // Shadow: a few soft layers, deeper while hovered.
        const int layers = hovered ? 6 : 3;
        // The layers overlap, so their faint shades add up towards the tile and fade outwards.
        // Each reaches further down than up: layer 6 starts 2.4 below the tile's top, ends 5.4
        // below its bottom, grows 3 to each side and has a radius of 17.
        for (int i = layers; i >= 1; --i) {
            QColor shade(0, 0, 0, dark ? 14 : 8);
            f.setPen(Qt::NoPen);
            f.setBrush(shade);
            f.drawRoundedRect(local.adjusted(-i * 0.5, -i * 0.2 + i * 0.6, i * 0.5, i * 0.9), 14 + i * 0.5,
                              14 + i * 0.5);
        }
        f.setPen(QPen(border, borderWidth));
        f.setBrush(background);
        f.drawRoundedRect(local, 14, 14);
        // The painter must be finished before the pixmap goes to the cache, which may delete it.
        f.end();
        _frames.insert(frameKey, frame);
        // Asked for again because the cache owns the pixmap now and may have refused it; the check
        // below covers that case.
        frame = _frames.object(frameKey);
    }
    if (frame)
        p.drawPixmap(option.rect.topLeft(), *frame);

    const QRectF inner = tile.adjusted(10, 10, -10, -10);
    const QColor muted = pal.color(QPalette::PlaceholderText);
    const QColor text = pal.color(QPalette::Text);
    const QString sep(QChar(1));
    const QString fontKey = option.font.key() + sep;

    // Top row: category pill and badge. The labels, badges, pictures and prices repeat across
    // tiles, so each is drawn once into a part and copied; only the name is laid out per tile.
    const qreal badge = 20;
    // Room for the badge is kept even when there is none, so the pill doesn't change its width
    // when a product enters the cart. A tile of 164 has 144 inside, which leaves 116.
    const qreal pillMax = inner.width() - badge - 8;
    const QRectF pillBox(inner.left(), inner.top(), pillMax, badge);
    // The key has to name everything the drawing function reads; _drawPart adds the box and the
    // pixel ratio itself. When a quantity goes from 2 to 3, the whole tile is drawn anew, but
    // pill, picture and price are found here and just the badge is missing.
    _drawPart(p,
              fontKey + u"pill"_s + sep + look.categoryLabel + sep + QString::number(muted.rgba()) +
                  (dark ? u"d"_s : u"-"_s),
              pillBox, [&](QPainter& q) {
                  QFont pillFont = option.font;
                  pillFont.setPixelSize(9);
                  pillFont.setWeight(QFont::Bold);
                  pillFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
                  const QFontMetricsF pfm(pillFont);
                  // The 14 taken off are the pill's side padding, 7 on each side, added back when
                  // its width is set. A text of 60 gives a pill of 74, and a long one is elided to
                  // stay within pillMax.
                  const QString pillText = pfm.elidedText(look.categoryLabel, Qt::ElideRight, pillMax - 14);
                  const QRectF pill(pillBox.left(), pillBox.top(),
                                    std::min(pillMax, pfm.horizontalAdvance(pillText) + 14), badge);
                  q.setPen(Qt::NoPen);
                  q.setBrush(dark ? QColor(255, 255, 255, 24) : QColor(0, 0, 0, 14));
                  q.drawRoundedRect(pill, 6, 6);
                  q.setFont(pillFont);
                  q.setPen(muted);
                  q.drawText(pill, Qt::AlignCenter, pillText);
              });
    if (look.inCart) {
        const QRectF b(inner.right() - badge, inner.top(), badge, badge);
        _drawPart(p,
                  fontKey + u"badge"_s + sep + QString::number(look.inCartQuantity) + sep +
                      QString::number(accent.rgba()),
                  b, [&](QPainter& q) {
                      q.setPen(Qt::NoPen);
                      q.setBrush(accent);
                      q.drawEllipse(b);
                      QFont bf = option.font;
                      // Three digits need the smaller font to fit the circle of 20.
                      bf.setPixelSize(look.inCartQuantity > 99 ? 8 : 10);
                      bf.setWeight(QFont::Bold);
                      q.setFont(bf);
                      q.setPen(Qt::white);
                      q.drawText(b, Qt::AlignCenter, QString::number(look.inCartQuantity));
                  });
    }

    // Bottom rows first, the image takes what remains.
    QFont nameFont = option.font;
    nameFont.setPixelSize(13);
    nameFont.setWeight(QFont::DemiBold);
    const qreal priceRowH = 24;
    const QFontMetricsF nameMetrics(nameFont);
    const qreal nameH = nameMetrics.height();
    const QRectF priceRow(inner.left(), inner.bottom() - priceRowH, inner.width(), priceRowH);
    const QRectF nameRect(inner.left(), priceRow.top() - 6 - nameH, inner.width(), nameH);
    // The picture takes the height left over. In a tile 203 high the inside is 183; with a name 17
    // high, the pill, the rows and the gaps take 83 and leave 100.
    const QRectF imageBox(inner.left(), pillBox.bottom() + 8, inner.width(),
                          nameRect.top() - 8 - pillBox.bottom() - 8);

    // In a low cell the leftover can be tiny or even negative; the picture is then left out.
    if (imageBox.height() > 8) {
        // The picture is scaled into its rounded box once per size and state, not on every tile.
        _drawPart(p,
                  fontKey + u"image"_s + sep + QString::number(image.cacheKey()) + sep +
                      QString::number(muted.rgba()) + (dark ? u"d"_s : u"-"_s) + (hovered ? u"h"_s : u"-"_s),
                  imageBox, [&](QPainter& q) {
                      QPainterPath clip;
                      clip.addRoundedRect(imageBox, 10, 10);
                      q.setPen(Qt::NoPen);
                      q.setBrush(dark ? QColor(255, 255, 255, 10) : QColor(0, 0, 0, 8));
                      q.drawPath(clip);
                      if (!image.isNull()) {
                          // The clip holds back what drawCover places outside the box and, on
                          // hover, the enlarged picture: a box of 144 by 100 is filled as if it
                          // were 151.2 by 105 while its outline stays still.
                          q.setClipPath(clip);
                          const qreal s = hovered ? 1.05 : 1.0;
                          const QRectF scaled(imageBox.center().x() - imageBox.width() * s / 2,
                                              imageBox.center().y() - imageBox.height() * s / 2,
                                              imageBox.width() * s, imageBox.height() * s);
                          q.setRenderHint(QPainter::SmoothPixmapTransform);
                          drawCover(q, image, scaled);
                      } else {
                          drawPlaceholder(q, imageBox, withAlpha(muted, 0.8), hovered ? 1.08 : 1.0);
                      }
                  });
    }

    p.setFont(nameFont);
    p.setPen(text);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
               nameMetrics.elidedText(prod.name, Qt::ElideRight, nameRect.width()));

    _drawPart(p,
              fontKey + u"price"_s + sep + look.priceText + sep + QString::number(accent.rgba()) +
                  (hovered ? u"h"_s : u"-"_s),
              priceRow, [&](QPainter& q) {
                  QFont priceFont = option.font;
                  priceFont.setPixelSize(15);
                  priceFont.setWeight(QFont::Bold);
                  q.setFont(priceFont);
                  q.setPen(accent);
                  q.drawText(priceRow, Qt::AlignLeft | Qt::AlignVCenter, look.priceText);
                  // The mark is just painted and has no click area of its own; editorEvent treats
                  // the whole cell alike.
                  const QRectF plus(priceRow.right() - 24, priceRow.top(), 24, 24);
                  q.setPen(Qt::NoPen);
                  q.setBrush(hovered ? accent : withAlpha(accent, 0.12));
                  q.drawRoundedRect(plus, 7, 7);
                  paintGlyph(q, ComponentGlyph::Add, plus.adjusted(5, 5, -5, -5),
                             hovered ? Qt::white : accent);
              });
    // The tile Enter would add, while the grid has keyboard focus.
    if (focused) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(accent, 2, Qt::DashLine));
        // The ring's outer edge lies 4 outside the tile, 3 plus half the pen. Even with no spacing
        // and the hover lift it ends 5 above the cell, within tileMargin; a wider ring would need
        // a larger margin.
        p.drawRoundedRect(tile.adjusted(-3, -3, 3, 3), 16, 16);
    }

    p.restore();
}

// Draws a part of a tile from its copy, drawing it first where there is none. The part's pixmap
// covers the whole pixels under the box, so copies land where the drawing itself would.
void ProductCard::_drawPart(QPainter& p, const QString& key, const QRectF& box,
                            const std::function<void(QPainter&)>& draw) const {
    // The box is widened to whole pixels, with one to spare for soft edges. A box from 16.5 to
    // 160.5 starts at 16 and becomes 161 - 16 + 1 = 146 wide.
    const QPoint origin(int(std::floor(box.left())), int(std::floor(box.top())));
    const QSize size(int(std::ceil(box.right())) - origin.x() + 1,
                     int(std::ceil(box.bottom())) - origin.y() + 1);
    if (size.isEmpty())
        return;
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The fraction of a pixel by which the box is off its origin belongs to the key, its place
    // does not. Boxes at 16.5 and 40.5 can share a copy, while one at 16.0 needs its own, since
    // its edges are smoothed differently.
    const QString fullKey = key + QChar(1) + QString::number(box.left() - origin.x()) + u","_s +
                            QString::number(box.top() - origin.y()) + u","_s + QString::number(box.width()) +
                            u"x"_s + QString::number(box.height()) + u"@"_s + QString::number(dpr);
    if (const QPixmap* part = _parts.object(fullKey)) {
        p.drawPixmap(origin, *part);
        return;
    }
    auto* part = new QPixmap(size * dpr);
    part->setDevicePixelRatio(dpr);
    part->fill(Qt::transparent);
    {
        QPainter q(part);
        // A new painter does not take over the hints of the old one; without this the part's
        // shapes would have jagged edges.
        q.setRenderHints(p.renderHints());
        // The drawing functions use the tile's coordinates, so these are shifted to the part's own
        // corner.
        q.translate(-origin);
        draw(q);
    }
    // Drawn first and inserted after, for the same reason as in paint(): the cache may delete the
    // part on insertion.
    p.drawPixmap(origin, *part);
    // At least 1, since a small part would otherwise count as free: 15 by 15 pixels are 900 bytes,
    // which cut to 0 KB.
    _parts.insert(fullKey, part, qMax(1, int(qint64(size.width()) * size.height() * dpr * dpr * 4 / 1024)));
}

// Acts on the release, and just when it falls inside the cell. Such a click is reported as handled
// even where the index has no product; other events, and all of them while no tap action is set,
// go to the base class.
bool ProductCard::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    if (_onTap && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
            // The local shared pointer keeps the product alive through the call, even if the
            // action changes the model.
            if (std::shared_ptr<const Product> product = _productAt ? _productAt(index) : nullptr)
                _onTap(product);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace veskora
