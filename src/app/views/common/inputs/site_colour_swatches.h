#pragma once

#include "app_export.h"

#include <QList>
#include <QSize>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QButtonGroup;

namespace veskora {

class FlowLayout;

// The theme tiles a store's site colour is picked from: one tile per offered palette (a circle in
// the palette's primary colour over its name), wrapping left to right. A tile is marked only when
// the current value equals its key exactly, so a custom hex colour or a key written another way
// marks none and is kept as it is until a tile is chosen. Each tile is a checkable button,
// reached with Tab and named for screen readers. A page may add a trailing custom tile: it is
// marked, and reads the code, while the current value is a hex colour that is no tile's key;
// pressing it only asks for a colour (customRequested), the page then sets what was picked.
class VESKORA_APP_EXPORT SiteColourSwatches : public QWidget {
    Q_OBJECT
public:
    struct Swatch {
        QString key;  // the palette key saved as the site colour
        QString name; // what the tile reads
    };
    // How the tiles are laid and named; the defaults are the platform's small wrapping tiles.
    struct Look {
        QSize tileSize{72, 76};
        int circle = 30;             // the colour circle's diameter
        bool wrap = true;            // false: one row, for a page that scrolls it sideways
        bool nameSaysMarked = false; // the marked tile's accessible name ends in ", selected"
    };
    // The seven tiles the platform offers, in their order.
    static const QList<Swatch>& standard();

    explicit SiteColourSwatches(QList<Swatch> swatches = standard(), QWidget* parent = nullptr);
    SiteColourSwatches(QList<Swatch> swatches, Look look, QWidget* parent = nullptr);

    // Adds the trailing custom tile, reading `name` while no custom colour is current.
    QAbstractButton* addCustomTile(const QString& name);
    QAbstractButton* customTile() const { return _custom; }
    // The custom colour the value stands for: a hex code that is no tile's key; else none.
    std::optional<QColor> customColour() const;

    void setCurrent(const QString& value);
    QString current() const { return _current; }
    // The key of the marked tile; empty when none is.
    QString markedKey() const;
    QAbstractButton* tile(const QString& key) const;
    QList<QAbstractButton*> tiles() const;

Q_SIGNALS:
    // A tile was chosen by the user (not by setCurrent).
    void chosen(const QString& key);
    // The custom tile was pressed.
    void customRequested();

private:
    void _mark();

    QList<Swatch> _swatches;
    Look _look;
    QList<QAbstractButton*> _tiles;
    QAbstractButton* _custom = nullptr;
    QString _customName;
    QString _current;
};

} // namespace veskora
