#pragma once

#include "app_export.h"
#include "models/customer.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace veskora {

class DataRepository;
class LiveSearch;

// Finds one customer by a live search on the service (name or phone) and closes with it.
class VESKORA_APP_EXPORT CustomerSearchDialog : public QDialog {
    Q_OBJECT
public:
    enum class Body { Prompt, Searching, Failed, Results, NoMatch };
    static constexpr int defaultDebounceMs = 280;

    explicit CustomerSearchDialog(DataRepository& repository, QWidget* parent = nullptr);

    // Opens the dialog window-modal: the chosen customer, or none when it was closed.
    static QCoro::Task<std::optional<Customer>> pick(QWidget* parent, DataRepository& repository);

    // The letter of a customer's avatar: the first of the name in capitals, "C" for no name.
    static QString avatarLetter(const QString& name);

    Body body() const { return _body; }
    const QList<Customer>& results() const { return _results; }
    bool isSearching() const { return _isSearching; }
    QString errorText() const { return _searchError.value_or(QString()); }
    const std::optional<Customer>& chosen() const { return _chosen; }
    void choose(const Customer& customer);
    void setDebounceInterval(int ms);

    QLineEdit* searchField() const { return _search; }
    QLabel* errorLabel() const { return _errorLabel; }
    QLabel* noMatchLabel() const { return _noMatch; }
    QPushButton* closeButton() const { return _close; }
    QPushButton* footerCloseButton() const { return _footerClose; }
    // The result rows, in the answer's order.
    QList<QPushButton*> rows() const { return _rows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _onCleared();
    QCoro::Task<> _performSearch(QString query, quint64 serial);
    void _setBody(Body body);
    void _rebuildRows();
    QString _trimmedText() const;

    DataRepository& _repository;
    QList<Customer> _results;
    bool _isSearching = false;
    bool _hasSearched = false;
    std::optional<QString> _searchError;
    std::optional<Customer> _chosen;
    bool _focusedOnce = false;
    Body _body = Body::Prompt;

    LiveSearch* _live;
    QLineEdit* _search;
    QStackedWidget* _stack;
    QLabel* _errorLabel;
    QLabel* _noMatch;
    QWidget* _rowsHost;
    QVBoxLayout* _rowsLayout;
    QList<QPushButton*> _rows;
    QPushButton* _close;
    QPushButton* _footerClose;
};

} // namespace veskora
