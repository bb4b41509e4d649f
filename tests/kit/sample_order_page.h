#pragma once

#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace veskora {
class FormDialog;
}

namespace veskora::test {

struct SampleOrder {
    qint64 id = 0;
    QString number;
    QString customer;
    QString date;
    QString status; // "Paid", "Pending", "Cancelled"
    double amount = 0;
};

std::vector<ColumnSpec<SampleOrder>> sampleOrderColumns();

// A back-office list built from the kit only, as a real page would be: its columns, its loader,
// what its pills and search do, and its form dialog.
class SampleOrderPage : public ListPage {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<std::vector<SampleOrder>>()>;
    explicit SampleOrderPage(Loader loader, QWidget* parent = nullptr);

    // The "New Order" form; the save step is given by the test.
    FormDialog* openNewOrderDialog(std::function<QCoro::Task<std::optional<QString>>()> save);

    QString lastAction;
    int lastActionRecord = -1;

private:
    void _applyFilter();
};

} // namespace veskora::test
