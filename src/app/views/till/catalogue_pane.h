#pragma once

#include "app_export.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace veskora {

class ElidedLabel;
class ModernFilterPill;
class ModernProductGridSkeleton;
class PosProvider;
class Product;
class ProductGridModel;
class ProductGridView;

// The product side of the till: a heading card, the type pills, the category list, the search
// field and the product grid. All of its data lives in the till state; the search field belongs
// to the main screen (the till reload and the scanner reach it there) and is only placed here:
// the pane gives it back to the widget it came from when it is released or destroyed, wherever
// in the pane's rows it sits, and never deletes it.
class VESKORA_APP_EXPORT CataloguePane : public QWidget {
    Q_OBJECT
public:
    // The search field's least width in the wide form: the pill row gives way before it does.
    static constexpr int kWideSearchMinWidth = 220;

    // Built in steps, the pane first shows its heading, controls and placeholder; the grid and
    // the pages of a failed load come with buildNextPart (or as soon as they are to be shown).
    CataloguePane(PosProvider* pos, QLineEdit* searchField, QWidget* parent = nullptr, bool buildInSteps = false);
    ~CataloguePane() override;

    // Compact below 768 wide (the window's width, which the main screen measures).
    void setCompact(bool compact);
    bool isCompact() const { return _compact; }
    // Extra bottom room for the floating cart bar of the narrow till.
    void setCartBarClearance(bool clear);

    // Null while the pane built in steps has not made it yet.
    ProductGridView* grid() const { return _grid; }
    // Makes what a pane built in steps left for later, in one frame of its own; false once all
    // is made.
    bool buildNextPart();
    // The screen's search field while it is lent to the pane, else null.
    QLineEdit* searchField() const { return _searchField.data(); }
    ProductGridModel* gridModel() const { return _model; }
    QComboBox* categoryList() const { return _categories; }

    // Enter in the search field: adds the product whose barcode is exactly the text.
    void _tryAddByBarcodeFromSearch(const QString& text);

    // Hands the search field back to its owner and stops reacting to it; the pane may then be
    // deleted at any later time. Safe to call more than once.
    void releaseSearchField();
    bool holdsSearchField() const;
    // Names the search field's icon and clear button for assistive technology.
    static void nameFieldActions(QLineEdit* field);

Q_SIGNALS:
    // "Retry" after a catalogue load failed.
    void retryRequested();
    // A product went into the cart from a tile or an exact barcode typed in the search field.
    void productAdded(std::shared_ptr<const Product> product);

protected:
    // Space and Enter on a focused type pill choose it, as a click does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The wide form's search field leaves the pill row where the three would not fit in one.
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _buildHeading();
    void _buildGridAndFailurePages();
    QWidget* _buildLoadFailed();
    QWidget* _buildStaleBar();
    void _arrangeControls();
    int _oneRowWidth() const;
    void _refresh();
    QWidget* _areaPage() const;
    // A catalogue or a failed load is to be shown.
    bool _needsGridAndFailurePages() const;
    void _refreshCategories();

    PosProvider* _pos;
    QPointer<QLineEdit> _searchField;
    QPointer<QWidget> _fieldHome;
    QMetaObject::Connection _returnConnection;
    bool _compact = false;
    bool _cartBarClearance = false;
    bool _searchOwnRow = false;
    // The grid's styling and a first tile are made once, in a turn of their own while it loads.
    bool _gridPrepareAsked = false;
    // Built in steps over a catalogue already held: the grid waits for its step or the next load.
    bool _gridWaitsForStep = false;
    bool _gridShowPending = false;

    QLabel* _headingIcon = nullptr;
    ElidedLabel* _headingTitle = nullptr;
    ElidedLabel* _headingSubtitle = nullptr;
    QWidget* _heading = nullptr;
    QVBoxLayout* _topLayout = nullptr;
    QVBoxLayout* _controlsLayout = nullptr;
    QWidget* _pillsRow = nullptr;
    QScrollArea* _pillsScroll = nullptr;
    QList<ModernFilterPill*> _typePills;
    QComboBox* _categories = nullptr;
    QStackedWidget* _area = nullptr;
    QScrollArea* _skeletonScroll = nullptr;
    ModernProductGridSkeleton* _skeleton = nullptr;
    ProductGridModel* _model = nullptr;
    ProductGridView* _grid = nullptr;
    QWidget* _empty = nullptr;
    // A failed load: the whole area when no products are known, else a bar above the grid.
    QWidget* _loadFailed = nullptr;
    QWidget* _staleBar = nullptr;
    QList<qint64> _categoryIdsShown;
    QList<QString> _categoryNamesShown;
};

} // namespace veskora
