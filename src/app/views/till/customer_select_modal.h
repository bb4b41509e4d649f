#pragma once

#include "app_export.h"
#include "models/customer.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <chrono>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;

namespace veskora {

class CustomerSearchRunner;
class DataRepository;
class ModernButtonSpinner;
class PosProvider;

// Chooses the customer of the current cart, or registers a new one. The list shows the till's
// customer search result, filtered at once by the typed text while a debounced search asks the
// service; choosing a row selects that customer at the till and closes the dialog. Open it with
// open() (through the navigator); its effect is the till's selected customer.
class VESKORA_APP_EXPORT CustomerSelectModal : public QDialog {
    Q_OBJECT
public:
    CustomerSelectModal(PosProvider* pos, DataRepository& repository, QWidget* parent = nullptr);

    // The delay of the search after the last keystroke (300 ms); tests shorten it.
    void setDebounce(std::chrono::milliseconds delay) { _debounce = delay; }

    bool isCreating() const { return _isCreating; }
    bool isSaving() const { return _isSaving; }
    // The customers the list shows now, in order, the walk-in customer left out.
    QList<Customer> shownCustomers() const { return _shown; }

    // The kept customers for a filter text (lower-cased, not trimmed); empty text keeps all.
    static QList<Customer> filtered(const QList<Customer>& customers, const QString& filterText);
    // The avatar letter: the name's first letter upper-cased, "C" for an empty name.
    static QString avatarLetter(const QString& name);
    // Phone, else e-mail, else "No contact info".
    static QString contactLine(const Customer& customer);

    void chooseRow(int row);
    void setCreating(bool creating);
    QCoro::Task<> saveCustomer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _build();
    QWidget* _buildList();
    QWidget* _buildCreateForm();
    void _onSearchChanged(const QString& text);
    void _refreshList();
    void _setSaving(bool saving);

    PosProvider* _pos;
    DataRepository& _repository;
    CustomerSearchRunner* _runner;
    bool _isCreating = false;
    bool _isSaving = false;
    bool _started = false;
    int _searchGeneration = 0;
    std::chrono::milliseconds _debounce{300};
    QList<Customer> _shown;

    QLabel* _title = nullptr;
    QStackedWidget* _pages = nullptr;
    QLineEdit* _searchCtrl = nullptr;
    QListView* _list = nullptr;
    QStandardItemModel* _model = nullptr;
    QLabel* _emptyLabel = nullptr;
    QLineEdit* _nameCtrl = nullptr;
    QLineEdit* _phoneCtrl = nullptr;
    QLineEdit* _emailCtrl = nullptr;
    QLineEdit* _addressCtrl = nullptr;
    QPushButton* _saveButton = nullptr;
    ModernButtonSpinner* _saveSpinner = nullptr;
};

} // namespace veskora
