#pragma once

#include "app_export.h"
#include "models/item_return.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDialog>

class QPushButton;

namespace veskora {

// One recorded return with its lines and totals, and its A4 return receipt handed to the system
// print dialog. Changes nothing on the service.
class VESKORA_APP_EXPORT ReturnDetailDialog : public QDialog {
    Q_OBJECT
public:
    // settingsStoreName: the store's configured name, printed when the return carries none.
    ReturnDetailDialog(ItemReturn itemReturn, QString settingsStoreName, QWidget* parent = nullptr);

    // "Walk-in / General" without a customer.
    static QString customerText(const ItemReturn& r);
    // The user's name, else "User #" and the id, else "-".
    static QString userText(const ItemReturn& r);
    // "05 Mar 2025, 02:07 PM"; `now` stands in for a return without a date.
    static QString dateText(const ItemReturn& r, const QDateTime& now);
    // The one-page A4 return receipt.
    static QByteArray buildPdf(const ItemReturn& r, const QString& settingsStoreName, const QDateTime& now);

    const ItemReturn& itemReturn() const { return _return; }
    QPushButton* printButton() const { return _print; }
    QPushButton* closeButton() const { return _closeFooter; }
    // Builds the receipt and opens the print dialog; a failure shows a red notice.
    QCoro::Task<> print();

private:
    ItemReturn _return;
    QString _settingsStoreName;
    QDateTime _builtAt;
    QPushButton* _print;
    QPushButton* _closeFooter;
};

} // namespace veskora
