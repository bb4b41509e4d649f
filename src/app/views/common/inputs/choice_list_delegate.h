#pragma once

#include "app_export.h"

#include <QStyledItemDelegate>

namespace veskora {

// Paints the entries of the drop-down lists: a check mark column or an icon, then the label on
// one line, cut with an ellipsis. A selected entry is bold in the palette's primary colour.
class VESKORA_APP_EXPORT ChoiceListDelegate : public QStyledItemDelegate {
public:
    enum Role {
        SelectedRole = Qt::UserRole + 1, // bool
        MutedRole,                       // bool: grey while not selected
        GlyphRole,                       // int ComponentGlyph, drawn before the label
    };
    static constexpr int rowHeight = 38;

    // checkColumn: a check mark before selected entries (and its space before the others);
    // tintSelected: a faint primary background under a selected entry.
    ChoiceListDelegate(bool dark, bool checkColumn, bool tintSelected, qreal maxLabelWidth, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The label as drawn in a row of the given width.
    QString shownLabel(const QString& label, const QFont& font, int rowWidth, bool selected,
                       bool hasGlyph) const;

private:
    qreal _labelRoom(int rowWidth, bool hasGlyph) const;

    bool _dark;
    bool _checkColumn;
    bool _tintSelected;
    qreal _maxLabelWidth;
};

} // namespace veskora
