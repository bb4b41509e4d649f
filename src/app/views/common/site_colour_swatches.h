#pragma once

#include "app_export.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace veskora {

class FlowLayout;

// The theme tiles a store's site colour is picked from: one tile per offered palette (a circle in
// the palette's primary colour over its name), wrapping left to right. A tile is marked only when
// the current value equals its key exactly, so a custom hex colour or a key written another way
// marks none and is kept as it is until a tile is chosen. Each tile is a checkable button,
// reached with Tab and named for screen readers.
class VESKORA_APP_EXPORT SiteColourSwatches : public QWidget {
    Q_OBJECT
public:
    struct Swatch {
        QString key;  // the palette key saved as the site colour
        QString name; // what the tile reads
    };
    // The seven tiles the platform offers, in their order.
    static const QList<Swatch>& standard();

    explicit SiteColourSwatches(QList<Swatch> swatches = standard(), QWidget* parent = nullptr);

    void setCurrent(const QString& value);
    QString current() const { return _current; }
    // The key of the marked tile; empty when none is.
    QString markedKey() const;
    QAbstractButton* tile(const QString& key) const;
    QList<QAbstractButton*> tiles() const;

Q_SIGNALS:
    // A tile was chosen by the user (not by setCurrent).
    void chosen(const QString& key);

private:
    void _mark();

    QList<Swatch> _swatches;
    QList<QAbstractButton*> _tiles;
    QString _current;
};

} // namespace veskora
