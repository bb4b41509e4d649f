#pragma once

#include "app_export.h"

#include <QStyledItemDelegate>

namespace veskora {

class ActivityLog;

// One entry of the activity log as a card: the action's icon on a tint of its colour, a first
// line with the action's badge, the time and the staff member, the details on up to two lines,
// and a chevron (a press opens the details).
class VESKORA_APP_EXPORT ActivityLogCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int cardHeight = 86;

    explicit ActivityLogCardDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // The room between two cards: 8 on a narrow window, 10 on a wide one.
    static constexpr int gapFor(bool narrow) { return narrow ? 8 : 10; }
    void setNarrow(bool narrow) { _gap = gapFor(narrow); }
    int gap() const { return _gap; }

    // The first line's text after the badge: "06 Mar, 01:30 PM • Ravi" (no staff part without a
    // name); what tests read back.
    static QString metaLine(const ActivityLog& log);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int _gap = gapFor(false);
};

} // namespace veskora
