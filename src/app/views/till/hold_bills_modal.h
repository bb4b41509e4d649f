#pragma once

#include "app_export.h"
#include "models/held_bill.h"
#include "models/store_settings.h"

#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace veskora {

class PosProvider;

// The parked bills: search, resume, discard and clear all. It follows the till, so a discard or a
// clear shows at once. It finishes Accepted after a bill was resumed and Rejected from its close
// icon; open it with open() (through the navigator) and await finished.
class VESKORA_APP_EXPORT HoldBillsModal : public QDialog {
    Q_OBJECT
public:
    using SettingsReader = std::function<StoreSettings()>;

    // The settings give the store's GST rules for the bills' totals.
    HoldBillsModal(PosProvider* pos, SettingsReader getSettings, QWidget* parent = nullptr);

    bool resumed() const { return _resumed; }

    // The held bills matching a query (trimmed and lower-cased by the caller), in list order.
    static QList<HeldBill> matching(const QList<HeldBill>& bills, const QString& query);
    // "3 units • Parked at 02:05 PM" and " • " + phone when there is one.
    static QString detailLine(const HeldBill& bill);
    // The first three lines, "+N more", and the discount, as the card's chips show them.
    static QStringList chipTexts(const HeldBill& bill);

    void resume(const HeldBill& bill);

private:
    void _rebuild();
    QWidget* _buildCard(const HeldBill& bill, bool active);

    PosProvider* _pos;
    SettingsReader _getSettings;
    bool _resumed = false;

    QLabel* _title = nullptr;
    QPushButton* _clearAll = nullptr;
    QLabel* _autoParkNotice = nullptr;
    QLineEdit* _searchCtrl = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _listHost = nullptr;
    QVBoxLayout* _listLayout = nullptr;
};

} // namespace veskora
