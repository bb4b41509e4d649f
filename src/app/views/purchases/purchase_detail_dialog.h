#pragma once

#include "app_export.h"
#include "views/purchases/purchase_record.h"

#include <QCoro/QCoroTask>
#include <QDialog>

class QPushButton;

namespace veskora {

// One purchase order or receipt on screen, printed as its A4 document through the system print
// dialog. Changes nothing on the service.
class VESKORA_APP_EXPORT PurchaseDetailDialog : public QDialog {
    Q_OBJECT
public:
    // `fallbackStore` is printed when the record names no store.
    PurchaseDetailDialog(PurchaseRecord record, QString fallbackStore, QWidget* parent = nullptr);

    const PurchaseRecord& record() const { return _record; }
    QPushButton* printButton() const { return _print; }
    bool isPrinting() const { return _isPrinting; }

    // The print action: the document to the system print dialog; a failure is told in a red notice.
    QCoro::Task<> print();

private:
    QWidget* _meta(const QString& label, const QString& value, const QColor& valueColor, QWidget* parent);
    QWidget* _row(const QString& label, const QString& value, const QColor& valueColor, bool large, QWidget* parent);

    PurchaseRecord _record;
    QString _fallbackStore;
    QPushButton* _print = nullptr;
    bool _isPrinting = false;
};

} // namespace veskora
