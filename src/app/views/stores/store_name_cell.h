#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "views/common/tables/record_delegates.h"

#include <QFont>
#include <QRect>
#include <QString>

namespace veskora {

// The "STORE / TENANT" cell of the stores table: the name on one line with the platform's
// default store marked by a "DEFAULT" badge after it (where the cell holds both), and the
// description under it.
class VESKORA_APP_EXPORT StoreNameCellDelegate : public RecordCellDelegate {
    Q_OBJECT
public:
    struct Layout {
        QRect name, badge, description;
        QString nameShown, descriptionShown; // elided with "…" where they do not fit
        QFont nameFont, badgeFont, descriptionFont;
    };
    static inline const QString defaultBadge = QStringLiteral("DEFAULT");
    // The first store is the platform's default one.
    static bool isDefaultStore(const BusinessModel& store) { return store.hasReadableId && store.id == 1; }
    static Layout layoutOf(const QRect& cell, const BusinessModel& store, const QFont& base);

    explicit StoreNameCellDelegate(QObject* parent = nullptr) : RecordCellDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace veskora
