#pragma once

#include "app_export.h"
#include "views/common/dialogs/form_dialog.h"

namespace veskora {

// Asks before an order is voided: the order's number under a red cancel mark, what cancelling does
// to its money and stock in a red box, and two clearly different answers, "Keep Order" and the red
// "Yes, Cancel Order". Accepted means cancel. It is the kit's dialog (named as its confirmations
// are), so it looks and closes like every other question the pages ask.
class VESKORA_APP_EXPORT OrderCancelDialog : public FormDialog {
    Q_OBJECT
public:
    OrderCancelDialog(const QString& billNumber, double totalAmount, QWidget* parent = nullptr);

    // "This will void the order of ₹1500 and restore stock items back into inventory.": the total
    // rounded to whole rupees, half upwards, without grouping.
    static QString warningText(double totalAmount);

    QPushButton* keepButton() const { return cancelButton(); }
    QPushButton* cancelOrderButton() const { return primaryButton(); }
};

} // namespace veskora
