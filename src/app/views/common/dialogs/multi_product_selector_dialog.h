#pragma once

#include "app_export.h"
#include "models/product.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace veskora {

class DataRepository;
class FlowLayout;
class LiveSearch;

// Picks any number of products of one business by searching the service, a short page of
// results at a time, so the catalogue is never loaded whole. Picks add up over several searches
// and keep the order in which they were first made; the opener's own products come first. The
// dialog answers the whole chosen set and leaves merging it with the opener's lines to the
// opener (returns and purchasing merge differently).
class VESKORA_APP_EXPORT MultiProductSelectorDialog : public QDialog {
    Q_OBJECT
public:
    enum class Body { Prompt, Searching, Failed, Results, NoMatch };

    static constexpr int searchLimit = 40;
    static constexpr int defaultDebounceMs = 280;

    MultiProductSelectorDialog(DataRepository& repository, qint64 businessId, QList<Product> initialSelection,
                               QWidget* parent = nullptr);
    ~MultiProductSelectorDialog() override;

    // Opens the dialog window-modal and gives the chosen products, or none when it was cancelled
    // or closed (also when the parent went away meanwhile).
    static QCoro::Task<std::optional<QList<Product>>> pick(QWidget* parent, DataRepository& repository,
                                                            qint64 businessId, QList<Product> initialSelection);

    // "0 products selected", "1 product selected", "2 products selected".
    static QString countText(int count);

    // The chosen products in the order they were first chosen.
    QList<Product> selected() const;
    bool isSelected(qint64 productId) const;
    // The products of the last accepted search, in the answer's order.
    const QList<Product>& results() const { return _results; }
    Body body() const { return _body; }
    QString errorText() const { return _searchError.value_or(QString()); }
    bool isSearching() const { return _isSearching; }
    // The chosen set once "Apply Selection" closed the dialog; none otherwise.
    const std::optional<QList<Product>>& chosen() const { return _chosen; }

    // A chosen product leaves the set; another joins it at the end.
    void toggleProduct(const Product& product);
    // Every result chosen: "Deselect" (and the button's action drops them all); else "Select All".
    bool allResultsChosen() const;
    void toggleAllResults();
    void removeSelected(qint64 productId);
    void clearSelection();
    void applySelection();

    // Tests shorten the typing pause.
    void setDebounceInterval(int ms);

    QLineEdit* searchField() const { return _search; }
    QPushButton* selectAllButton() const { return _selectAll; }
    QPushButton* applyButton() const { return _apply; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* closeButton() const { return _close; }
    QPushButton* clearAllButton() const { return _clearAll; }
    QWidget* chosenStrip() const { return _strip; }
    QLabel* footerCount() const { return _footerCount; }
    QLabel* stripTitle() const { return _stripTitle; }
    QLabel* noMatchLabel() const { return _noMatch; }
    // The check box of a result row, or null when the product is not among the results.
    QCheckBox* resultCheckBox(qint64 productId) const;
    QFrame* resultRow(qint64 productId) const;
    // The chips of the chosen strip, in chosen order.
    QList<QPushButton*> chips() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ResultRow {
        qint64 productId = 0;
        QFrame* frame = nullptr;
        QCheckBox* check = nullptr;
    };

    void _buildHeader(QVBoxLayout* root);
    void _buildSearchRow(QVBoxLayout* root);
    void _buildChosenStrip(QVBoxLayout* root);
    void _buildBody(QVBoxLayout* root);
    void _buildFooter(QVBoxLayout* root);

    void _onCleared();
    QCoro::Task<> _performSearch(QString query, quint64 serial);
    void _select(const Product& product);
    void _setBody(Body body);
    void _rebuildResults();
    // Check boxes, row tints, chips, counts and buttons after any change of the chosen set.
    void _refreshSelection();
    void _rebuildChips();
    void _fitChipStrip();
    QString _trimmedText() const;

    DataRepository& _repository;
    qint64 _businessId;
    std::vector<Product> _selected;
    QList<Product> _results;
    bool _isSearching = false;
    bool _hasSearched = false;
    std::optional<QString> _searchError;
    std::optional<QList<Product>> _chosen;
    bool _focusedOnce = false;
    Body _body = Body::Prompt;

    LiveSearch* _live;
    QLineEdit* _search;
    QPushButton* _selectAll;
    QWidget* _strip;
    QLabel* _stripTitle;
    QPushButton* _clearAll;
    QScrollArea* _chipScroll;
    QWidget* _chipHost;
    FlowLayout* _chipFlow;
    QStackedWidget* _stack;
    QLabel* _errorLabel;
    QLabel* _noMatch;
    QWidget* _resultsHost;
    QVBoxLayout* _resultsLayout;
    std::vector<ResultRow> _rows;
    QLabel* _footerCount;
    QPushButton* _cancel;
    QPushButton* _apply;
    QPushButton* _close;
};

} // namespace veskora
