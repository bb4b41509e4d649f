/*
 * Declares the grid of painted tiles and the flat model behind it. The dialog hands over the
 * filtered entries with setEntries() and the cell measure with setTileSize(); from then on rows
 * are positions in that filtered list, and mouse, keyboard and accessibility all send such a row
 * back to the dialog.
 */
#pragma once

#include "views/common/dialogs/media_library_dialog.h"
#include "views/common/look/painted_items_accessible.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QSize>
#include <vector>

// The media library's grid of painted tiles, shared by the dialog and the tiles' painting.

namespace veskora {

namespace media_tiles {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kMaxTileWide = 175;
inline constexpr int kMaxTileCompact = 140;
inline constexpr int kGapWide = 14;
inline constexpr int kGapCompact = 10;
inline constexpr double kTileAspect = 0.95; // width / height
inline constexpr int kDeleteSide = 26;
inline constexpr int kTileInset = 8;

// The text is both the label offered with a painted item and the key doPaintedAction() compares,
// so the two uses must share this constant.
inline const QString kSelectAction = u"Select"_s;
inline const QString kDeleteAction = u"Delete"_s;

// The shown entries, one row each.
class TileModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // Resetting drops the view's current index along with the old rows, and pointers obtained from
    // entry() before the call are no longer valid.
    void setEntries(std::vector<MediaEntry> entries) {
        beginResetModel();
        _entries = std::move(entries);
        endResetModel();
    }
    // Gives null outside the list, so callers can pass a row of -1 or a stale one and test the
    // result.
    const MediaEntry* entry(int row) const {
        return row >= 0 && row < int(_entries.size()) ? &_entries[size_t(row)] : nullptr;
    }
    // A valid parent has no children, which is what makes this a flat list.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_entries.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        const MediaEntry* e = entry(index.row());
        if (!e)
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return e->shownName();
        return {};
    }

private:
    std::vector<MediaEntry> _entries;
};

} // namespace media_tiles

// ---- the grid: a list view of painted tiles ----

class MediaLibraryDialog::Grid : public QListView, public PaintedItemsSource {
public:
    Grid(MediaLibraryDialog* dialog, QWidget* parent);

    media_tiles::TileModel* tiles() const { return _model; }
    QSize tileSize() const { return _tile; }
    // The gap is part of the cell, not view spacing: a 175 by 184 tile with a gap of 14 sits in a
    // 189 by 198 cell. The new layout makes the view ask for the size hint again, which it
    // otherwise reuses for all items.
    void setTileSize(QSize tile, int gap) {
        _tile = tile;
        setSpacing(0);
        setGridSize(QSize(tile.width() + gap, tile.height() + gap));
        doItemsLayout();
    }

    int paintedItemCount() const override { return _model->rowCount(); }
    PaintedItem paintedItem(int index) const override;
    // Every action other than "Delete" counts as selecting.
    void doPaintedAction(int index, const QString& action) override {
        if (action == media_tiles::kDeleteAction)
            _dialog->deleteShown(index);
        else
            _dialog->selectShown(index);
    }

protected:
    // Handled keys return early. Passed on, Enter could reach the QDialog and click its default
    // button. Without a current tile, and for the arrow keys, the list view's own handling
    // applies.
    void keyPressEvent(QKeyEvent* event) override {
        const int row = currentIndex().isValid() ? currentIndex().row() : -1;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (row >= 0) {
                _dialog->selectShown(row);
                return;
            }
            break;
        case Qt::Key_Delete:
            if (row >= 0) {
                _dialog->deleteShown(row);
                return;
            }
            break;
        default:
            break;
        }
        QListView::keyPressEvent(event);
    }

private:
    MediaLibraryDialog* _dialog;
    media_tiles::TileModel* _model;
    // Starting size until setTileSize() is called: 175 / 0.95 is 184.2, cut to 184.
    QSize _tile{media_tiles::kMaxTileWide, int(media_tiles::kMaxTileWide / media_tiles::kTileAspect)};
};

} // namespace veskora
