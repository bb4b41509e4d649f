/*
 * Shows a flow of colour tiles of which the one matching the current key is marked. Clicks and
 * setCurrent() both store the key and go through _mark(), which sets every tile's checked state
 * from it; only a click emits chosen(). The tiles and the swatches are parallel lists, so an index
 * into one is valid for the other.
 */
#include "site_colour_swatches.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/flow_layout.h"
#include "views/common/kit_accessibility.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QColor tint(QColor c) {
    c.setAlphaF(0.08);
    return c;
}

// A painted tile: the palette's circle, a check mark when marked, the name below.
class SwatchTile : public QAbstractButton {
public:
    SwatchTile(const QString& key, const QString& name, QWidget* parent) : QAbstractButton(parent), _key(key) {
        setText(name);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(name);
        setAccessibleDescription(u"Site colour"_s);
        setToolTip(name);
        setFixedSize(72, 76);
    }

protected:
    // Tokens and the swatch's colour are looked up on each paint, so a repaint is enough to pick
    // up a new theme.
    void paintEvent(QPaintEvent*) override {
        const StyleTokens t = StyleTokens::forWidget(this);
        const QColor colour = AppTheme::getPalette(_key).primary;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by one pixel so that the two-pixel border, centred on this edge, is not cut off by
        // the widget.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool marked = isChecked();
        // The marked tile: the accent border, twice as thick.
        p.setPen(QPen(marked ? t.primary : (hasFocus() ? t.mutedText : t.border), marked ? 2 : 1));
        p.setBrush(marked ? tint(t.primary) : t.surface);
        p.drawRoundedRect(frame, 12, 12);
        // In a tile 72 wide the circle spans x 21 to 51 and y 10 to 40, which leaves the name its
        // band from 46 to 70.
        const QRectF circle(width() / 2.0 - 15, 10, 30, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(circle);
        if (marked) {
            QPainterPath check;
            // With that circle the check runs from (30, 25) down to (34.5, 29.5) and up to (43,
            // 20).
            check.moveTo(circle.left() + 9, circle.center().y());
            check.lineTo(circle.left() + 13.5, circle.center().y() + 4.5);
            check.lineTo(circle.right() - 8, circle.center().y() - 5);
            p.setPen(QPen(t.onPrimary, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        }
        QFont f = font();
        t.caption.applyTo(f);
        // Set after the caption style, so this weight holds whatever the style brings.
        f.setWeight(marked ? QFont::Bold : QFont::Medium);
        p.setFont(f);
        p.setPen(marked ? t.primary : t.textPrimary);
        p.drawText(QRectF(2, 46, width() - 4, 24), Qt::AlignCenter,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 6));
    }
    void focusInEvent(QFocusEvent* e) override {
        QAbstractButton::focusInEvent(e);
        // The border colour depends on the focus, so a change of focus needs a repaint.
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractButton::focusOutEvent(e);
        update();
    }

private:
    QString _key;
};

} // namespace

const QList<SiteColourSwatches::Swatch>& SiteColourSwatches::standard() {
    static const QList<Swatch> list{{u"emerald"_s, u"Emerald"_s}, {u"blue"_s, u"Ocean"_s},
                                    {u"purple"_s, u"Royal"_s},    {u"rose"_s, u"Crimson"_s},
                                    {u"orange"_s, u"Sunset"_s},   {u"indigo"_s, u"Midnight"_s},
                                    {u"teal"_s, u"Cyan"_s}};
    return list;
}

SiteColourSwatches::SiteColourSwatches(QList<Swatch> swatches, QWidget* parent)
    : QWidget(parent), _swatches(std::move(swatches)) {
    setObjectName(u"siteColourSwatches"_s);
    takeNoTabStop(this);
    auto* flow = new FlowLayout(this, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Swatch& s : std::as_const(_swatches)) {
        auto* tile = new SwatchTile(s.key, s.name, this);
        tile->setObjectName(u"swatch_"_s + s.key);
        // A tile is never unmarked by a click on it: choosing the marked one keeps it.
        connect(tile, &QAbstractButton::clicked, this, [this, key = s.key] {
            // By now the click has toggled the tile's own state; _mark() puts it right before
            // chosen() goes out, so a listener already sees the new markedKey().
            _current = key;
            _mark();
            Q_EMIT chosen(key);
        });
        flow->addWidget(tile);
        _tiles << tile;
    }
}

// A value that matches no swatch leaves every tile unmarked.
void SiteColourSwatches::setCurrent(const QString& value) {
    _current = value;
    _mark();
}

void SiteColourSwatches::_mark() {
    for (int i = 0; i < _tiles.size(); ++i) {
        // setChecked() does not emit clicked(), so marking cannot loop back into the click
        // handler.
        _tiles[i]->setChecked(_swatches.at(i).key == _current);
        _tiles[i]->update();
    }
}

// Read from the tiles, not from the stored value: after setCurrent() with an unknown key this is
// empty. If two swatches share a key, the first is the one found.
QString SiteColourSwatches::markedKey() const {
    for (int i = 0; i < _tiles.size(); ++i)
        if (_tiles[i]->isChecked())
            return _swatches.at(i).key;
    return {};
}

// Null when no swatch has the key.
QAbstractButton* SiteColourSwatches::tile(const QString& key) const {
    for (int i = 0; i < _swatches.size(); ++i)
        if (_swatches.at(i).key == key)
            return _tiles[i];
    return nullptr;
}

QList<QAbstractButton*> SiteColourSwatches::tiles() const {
    return _tiles;
}

} // namespace veskora
