#pragma once

#include "app_export.h"
#include "models/product.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/number_input.h"

#include <QList>
#include <optional>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace veskora {

class DataRepository;

// Records one stock correction for one product: a live product search, the reason, for an audit
// the direction, the quantity (always positive; the direction carries the sign), a preview of the
// new stock and a note. Saving is offered only for a chosen product, a quantity of 1 or more and a
// preview of 0 or more; a refusal is shown in the dialog and keeps what was entered.
class VESKORA_APP_EXPORT RecordAdjustmentDialog : public FormDialog {
    Q_OBJECT
public:
    RecordAdjustmentDialog(DataRepository& repository, qint64 businessId, QWidget* parent = nullptr);

    // The reason codes in their order, with their labels.
    static const QList<QPair<QString, QString>>& reasons();
    // A quantity field's text: a whole number from 1 to 999,999,999 in digits, blanks around it
    // ignored. A sign is refused: the direction carries it, and "-1" must never add stock.
    static NumberInput::Reading readQuantity(const QString& text);
    // "increase" only for an audit correction that adds stock.
    static QString effectiveDirection(const QString& reason, const QString& direction);
    // The rules the entry breaks, under the field each concerns ("product", "quantity"): shown as
    // they are broken, so a disabled Save always says why. Empty when it may be saved.
    static QMap<QString, QString> fieldErrors(const std::optional<Product>& product, const QString& quantityText,
                                              qint64 previewStock);

    // The search pause before a request; tests shorten it.
    static void setSearchDelay(int ms);

    const std::optional<Product>& selectedProduct() const { return _selectedProduct; }
    const QString& reason() const { return _reason; }
    const QString& direction() const { return _direction; }
    qint64 quantity() const;
    qint64 delta() const;
    qint64 previewStock() const;
    QString previewText() const;
    bool isSearching() const { return _isSearching; }
    bool showsResults() const { return _showResults; }
    // What the results panel says instead of results ("No matching products found", ...), empty
    // when it lists results.
    QString resultsHint() const;
    const QList<Product>& results() const { return _results; }

    void setReason(const QString& code);
    void setDirection(const QString& direction);
    void chooseResult(int index);
    void reopenSearch();

    QLineEdit* searchField() const { return _search; }
    QLineEdit* quantityField() const { return _qty; }
    QPlainTextEdit* notesField() const { return _notes; }
    QListWidget* resultsList() const { return _resultsList; }
    QPushButton* productTile() const { return _tile; }
    QToolButton* reasonButton(const QString& code) const;
    QPushButton* directionButton(const QString& direction) const;
    QLabel* previewLabel() const { return _preview; }

private:
    void _onSearchChanged(const QString& text);
    QCoro::Task<> _runSearch(QString text);
    QCoro::Task<std::optional<QString>> _save();
    void _refresh();

    DataRepository& _repository;
    qint64 _businessId;
    QLineEdit* _search;
    QFrame* _panel;
    QLabel* _hint;
    QListWidget* _resultsList;
    QPushButton* _tile;
    QList<QToolButton*> _reasonButtons;
    QWidget* _directionRow;
    QPushButton* _decrease;
    QPushButton* _increase;
    QLineEdit* _qty;
    QLabel* _preview;
    QPlainTextEdit* _notes;
    QTimer* _debounce;

    QList<Product> _results;
    bool _isSearching = false;
    bool _showResults = false;
    quint64 _searchGeneration = 0;
    std::optional<Product> _selectedProduct;
    QString _reason = QStringLiteral("damaged");
    QString _direction = QStringLiteral("decrease");
};

} // namespace veskora
