#pragma once

#include "app_export.h"
#include "utils/money_formatter.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace veskora {

class PosProvider;

// The floating bar of the narrow till: the number of items, the total and "View Cart".
class VESKORA_APP_EXPORT MobileCartBar : public QWidget {
    Q_OBJECT
public:
    explicit MobileCartBar(PosProvider* pos, QWidget* parent = nullptr);

    QString summaryText() const;

Q_SIGNALS:
    void viewCartRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _refresh();

    PosProvider* _pos;
    MoneyFormatter _money{0, QStringLiteral("en_IN")};
    QLabel* _icon;
    QLabel* _summary;
    QPushButton* _viewCart;
};

} // namespace veskora
