#pragma once

#include "app_export.h"

#include <QDialog>

class QPushButton;

namespace veskora {

// Asks before an order is voided: the order's number, what cancelling does to its money and stock,
// and two clearly different answers, "Keep Order" and the red "Yes, Cancel Order". Accepted means
// cancel.
class VESKORA_APP_EXPORT OrderCancelDialog : public QDialog {
    Q_OBJECT
public:
    OrderCancelDialog(const QString& billNumber, double totalAmount, QWidget* parent = nullptr);

    // "This will void the order of ₹1500 and restore stock items back into inventory.": the total
    // rounded to whole rupees, half upwards, without grouping.
    static QString warningText(double totalAmount);

    QPushButton* keepButton() const { return _keep; }
    QPushButton* cancelOrderButton() const { return _cancelOrder; }

private:
    QPushButton* _keep;
    QPushButton* _cancelOrder;
};

} // namespace veskora
