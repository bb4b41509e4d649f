#pragma once

#include "app_export.h"
#include "models/customer.h"

#include <QFrame>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>

class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;

namespace veskora {

class CustomerSearchRunner;
class PosProvider;

// The customer suggestions under the cart's customer row. It watches the name and phone fields:
// every edit stores the typed details in the till, schedules a debounced customer search and
// shows or refreshes the list of matching customers; choosing one selects it at the till and
// fills both fields. The list floats over the window as a child widget that never takes the
// focus, so typing goes on undisturbed while it is shown.
class VESKORA_APP_EXPORT CustomerSuggestionsOverlay : public QObject {
    Q_OBJECT
public:
    // The anchor is the whole customer row; the panel's width sets the list's width.
    CustomerSuggestionsOverlay(PosProvider* pos, QLineEdit* nameField, QLineEdit* phoneField,
                               QWidget* anchorRow, QWidget* panel);
    ~CustomerSuggestionsOverlay() override;

    // Delays of the search after the last edit (300 ms) and of the removal after the focus has left
    // both fields (200 ms); tests shorten them.
    void setDebounce(std::chrono::milliseconds delay) { _debounce = delay; }
    void setFocusGrace(std::chrono::milliseconds delay) { _focusGrace = delay; }
    // Whether an edit stores the typed details in the till (on by default); off where the fields'
    // owner already does.
    void setWritesDetails(bool writes) { _writesDetails = writes; }

    bool hasSearchQuery() const;
    // The shown list, or null while none is inserted.
    QFrame* overlay() const { return _overlayEntry.data(); }
    QList<Customer> shownMatches() const { return _matches; }
    int searchGeneration() const { return _searchGeneration; }

    // The customers of the till's search result that the list offers for these queries (trimmed
    // and lower-cased by the caller); the walk-in customer never.
    static QList<Customer> matches(const QList<Customer>& customers, const QString& nameQuery,
                                   const QString& phoneQuery);

    // Chooses the n-th shown match, as a click on its row does.
    void choose(int row);
    void close();

private:
    void _updateOverlay();
    void _onFocusChanged();
    void _showOverlay();
    void _removeOverlay();
    void _createOverlayEntry();
    void _rebuild();
    int _overlayWidth() const;
    void _place();
    bool _fieldHasFocus() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    PosProvider* _pos;
    QPointer<QLineEdit> _name;
    QPointer<QLineEdit> _phone;
    QPointer<QWidget> _anchor;
    QPointer<QWidget> _panel;
    CustomerSearchRunner* _runner;
    QPointer<QFrame> _overlayEntry;
    QLabel* _title = nullptr;
    QListView* _list = nullptr;
    QStandardItemModel* _model = nullptr;
    QWidget* _empty = nullptr;
    QLabel* _emptyTitle = nullptr;
    QList<Customer> _matches;
    int _searchGeneration = 0;
    std::chrono::milliseconds _debounce{300};
    std::chrono::milliseconds _focusGrace{200};
    bool _writesDetails = true;
};

} // namespace veskora
