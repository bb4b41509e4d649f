#pragma once

#include "app_export.h"
#include "views/sale_dialogs/customer_dues_group.h"

#include <QDialog>
#include <functional>

class QListView;

namespace veskora {

// The unpaid bills of one customer group, as the group was when the dialog opened. "Pay" on a
// row closes the dialog and hands that bill on.
class VESKORA_APP_EXPORT CustomerBillsDialog : public QDialog {
    Q_OBJECT
public:
    CustomerBillsDialog(const CustomerDuesGroup& group, std::function<void(const Bill&)> onPay,
                        QWidget* parent = nullptr);

    // "dd MMM yyyy, hh:mm AM" in English.
    static QString createdText(const Bill& bill);
    void pay(int row);
    QListView* list() const { return _list; }

private:
    CustomerDuesGroup _group;
    std::function<void(const Bill&)> _onPay;
    QListView* _list = nullptr;
};

} // namespace veskora
