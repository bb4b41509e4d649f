#pragma once

#include "app_export.h"
#include "models/cart_item.h"

#include <QAbstractListModel>

namespace veskora {

class PosProvider;

// The till's cart lines, in cart order, for the cart panel's painted list. Follows the cart in
// place (rows added or taken at the end, the rest repainted) so the list keeps its scroll position.
class VESKORA_APP_EXPORT CartLineModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LineRole = Qt::UserRole + 1 }; // const CartItem*

    explicit CartLineModel(PosProvider* pos, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const CartItem* lineAt(int row) const;
    void refresh();

private:
    PosProvider* _pos;
    int _rows = 0;
};

} // namespace veskora
