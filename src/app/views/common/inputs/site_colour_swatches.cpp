/*
 * Shows palettes as painted, checkable tiles and reports which one the user picks. The widget
 * keeps one string, the current value, and both a click on a palette tile and setCurrent store it
 * and then run _mark, which derives the tiles' check states, names and custom colour from it. A
 * click also emits a signal; setCurrent does not. The custom tile never changes the value itself:
 * it emits a request and waits for setCurrent. Palette tiles and swatches are matched by index, so
 * both lists must keep the same order and length.
 */
#include "site_colour_swatches.h"

#include "config/app_theme.h"
#include "config/fixed_colours.h"
#include "config/style_tokens.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The same colour at 8% opacity, so the marked tile's accent background stays faint behind its
// name.
QColor tint(QColor c) {
    c.setAlphaF(0.08);
    return c;
}

// A painted tile: the colour circle, a check mark when marked, the name below. A palette tile
// fills its circle with the palette's primary colour; the custom tile with the custom colour,
// or, while there is none, with a colour wheel and a pen.
class SwatchTile : public QAbstractButton {
public:
    // The key is used only to look up the palette's colour when painting. The custom tile passes
    // an empty one and must get a setFill call, which turns that lookup off.
    SwatchTile(const QString& key, const QString& name, const SiteColourSwatches::Look& look, QWidget* parent)
        : QAbstractButton(parent), _key(key), _circle(look.circle) {
        setText(name);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(name);
        setAccessibleDescription(u"Site colour"_s);
        setToolTip(name);
        setFixedSize(look.tileSize);
    }
    // The custom tile's colour; none draws the wheel.
    void setFill(std::optional<QColor> fill) {
        // There is no way back: from the first call on, the tile paints its fill or the wheel and
        // ignores its key.
        _isCustom = true;
        _fill = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const StyleTokens t = StyleTokens::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 1 leaves room for the 2-wide border of a marked tile, which is drawn half
        // outside this frame and would otherwise be clipped at the widget's edge.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool marked = isChecked();
        // The marked tile: the accent border, twice as thick.
        p.setPen(QPen(marked ? t.primary : (hasFocus() ? t.mutedText : t.border), marked ? 2 : 1));
        p.setBrush(marked ? tint(t.primary) : t.surface);
        p.drawRoundedRect(frame, 12, 12);
        const QRectF circle(width() / 2.0 - _circle / 2.0, 10, _circle, _circle);
        p.setPen(Qt::NoPen);
        if (_isCustom && !_fill) {
            QConicalGradient g(circle.center(), 90);
            const QList<QColor>& stops = FixedColours::customSwatchStops();
            // Spreads the stops evenly over the full turn, the first at 0 and the last at 1. The
            // division needs at least two stops.
            for (int i = 0; i < stops.size(); ++i)
                g.setColorAt(double(i) / (stops.size() - 1), stops[i]);
            p.setBrush(g);
            p.drawEllipse(circle);
            const qreal inset = _circle * 0.3;
            paintGlyph(p, ComponentGlyph::Edit, circle.adjusted(inset, inset, -inset, -inset), t.onPrimary);
        } else {
            p.setBrush(_isCustom ? *_fill : AppTheme::getPalette(_key).primary);
            p.drawEllipse(circle);
        }
        if (marked) {
            // The check mark scales with the circle (drawn for a 30-wide one).
            const qreal k = _circle / 30.0;
            QPainterPath check;
            check.moveTo(circle.left() + 9 * k, circle.center().y());
            check.lineTo(circle.left() + 13.5 * k, circle.center().y() + 4.5 * k);
            check.lineTo(circle.right() - 8 * k, circle.center().y() - 5 * k);
            p.setPen(QPen(t.onPrimary, 2.4 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        }
        QFont f = font();
        t.caption.applyTo(f);
        f.setWeight(marked ? QFont::Bold : QFont::Medium);
        p.setFont(f);
        p.setPen(marked ? t.primary : t.textPrimary);
        const qreal top = circle.bottom() + 6;
        // The name gets what is left under the circle. In the default 72 by 76 tile the circle
        // ends at 40, the text starts at 46 and has 76 - 46 - 6 = 24 in height; a longer name is
        // cut with an ellipsis.
        p.drawText(QRectF(2, top, width() - 4, height() - top - 6), Qt::AlignCenter,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 6));
    }
    // The border colour depends on hasFocus, so gaining or losing focus has to repaint the tile.
    void focusInEvent(QFocusEvent* e) override {
        QAbstractButton::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractButton::focusOutEvent(e);
        update();
    }

private:
    QString _key;
    int _circle;
    bool _isCustom = false;
    std::optional<QColor> _fill;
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
    : SiteColourSwatches(std::move(swatches), Look{}, parent) {}

SiteColourSwatches::SiteColourSwatches(QList<Swatch> swatches, Look look, QWidget* parent)
    : QWidget(parent), _swatches(std::move(swatches)), _look(look) {
    setObjectName(u"siteColourSwatches"_s);
    takeNoTabStop(this);
    QLayout* flow = nullptr;
    if (_look.wrap) {
        flow = new FlowLayout(this, 10);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setSpacing(10);
        flow = row;
    }
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Swatch& s : std::as_const(_swatches)) {
        auto* tile = new SwatchTile(s.key, s.name, _look, this);
        tile->setObjectName(u"swatch_"_s + s.key);
        // A tile is never unmarked by a click on it: choosing the marked one keeps it.
        connect(tile, &QAbstractButton::clicked, this, [this, key = s.key] {
            // The value is stored and the marks are redone before the signal, so a slot that reads
            // current() or markedKey() already sees the new choice. The button has toggled itself
            // by now, and _mark checks it again if it was the marked one.
            _current = key;
            _mark();
            Q_EMIT chosen(key);
        });
        flow->addWidget(tile);
        _tiles << tile;
    }
    // The trailing stretch takes the spare width and keeps the tiles together at the left.
    // addCustomTile counts on it being the last item.
    if (auto* row = qobject_cast<QHBoxLayout*>(flow))
        row->addStretch(1);
}

QAbstractButton* SiteColourSwatches::addCustomTile(const QString& name) {
    // There is at most one custom tile: a second call returns the first one and ignores the new
    // name.
    if (_custom)
        return _custom;
    auto* tile = new SwatchTile(QString(), name, _look, this);
    tile->setObjectName(u"swatch_custom"_s);
    tile->setFill(std::nullopt);
    // The tile only asks: its mark follows the value the page sets once a colour is picked.
    connect(tile, &QAbstractButton::clicked, this, [this] {
        // The click has already toggled the tile, so _mark puts the check back to what the current
        // value says before the request goes out. If no colour is then picked, nothing needs
        // undoing.
        _mark();
        Q_EMIT customRequested();
    });
    // In the single row the last item is the stretch, so the tile goes in just before it; a
    // wrapping layout has no stretch and simply appends.
    if (auto* row = qobject_cast<QHBoxLayout*>(layout()))
        row->insertWidget(row->count() - 1, tile);
    else
        layout()->addWidget(tile);
    _custom = tile;
    _customName = name;
    _mark();
    return tile;
}

// The keys are compared before the value is parsed, so a swatch whose key is itself a hex code
// counts as that swatch and not as a custom colour.
std::optional<QColor> SiteColourSwatches::customColour() const {
    for (const Swatch& s : _swatches)
        if (s.key == _current)
            return std::nullopt;
    return AppTheme::tryParseHexColor(_current);
}

void SiteColourSwatches::setCurrent(const QString& value) {
    _current = value;
    _mark();
}

// Brings each tile in line with _current. The check state is set before the name, because the name
// helper reads isChecked to decide on the ", selected" ending.
void SiteColourSwatches::_mark() {
    const auto name = [this](QAbstractButton* tile, const QString& text) {
        tile->setAccessibleName(_look.nameSaysMarked && tile->isChecked() ? text + u", selected"_s : text);
    };
    for (int i = 0; i < _tiles.size(); ++i) {
        _tiles[i]->setChecked(_swatches.at(i).key == _current);
        name(_tiles[i], _swatches.at(i).name);
        _tiles[i]->update();
    }
    if (!_custom)
        return;
    const std::optional<QColor> custom = customColour();
    _custom->setChecked(custom.has_value());
    // Drops any alpha, so the circle is filled solid and the tile's background does not show
    // through.
    const QColor opaque = custom ? QColor(custom->red(), custom->green(), custom->blue()) : QColor();
    // The cast holds because addCustomTile is the only place that sets _custom, and it creates a
    // SwatchTile.
    static_cast<SwatchTile*>(_custom)->setFill(custom ? std::optional<QColor>(opaque) : std::nullopt);
    const QString code = custom ? AppTheme::colorToHex(*custom) : QString();
    _custom->setText(custom ? code : _customName);
    // A screen reader hears the tile's own name before the code, while the visible text is the
    // code alone.
    name(_custom, custom ? _customName + u" "_s + code : _customName);
}

// Looks at the palette tiles only, so the result is also empty while the custom tile is the marked
// one.
QString SiteColourSwatches::markedKey() const {
    for (int i = 0; i < _tiles.size(); ++i)
        if (_tiles[i]->isChecked())
            return _swatches.at(i).key;
    return {};
}

// Gives null for a key that is not offered; the custom tile is not found here but through
// customTile().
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
