#pragma once

#include "app_export.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QAbstractButton;

namespace veskora {

// The footer under a paged list: which slice is shown, previous/next, the page numbers (or a
// position chip when narrow) and the page size. It keeps no state: the owner holds the page and
// the size, and calls setValues after each callback.
class VESKORA_APP_EXPORT ModernPaginationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int compactBelow = 650; // inner width under which the bar is compact
    static constexpr int sideMargin = 20;
    static constexpr int highlightMs = 150;

    ModernPaginationBar(int currentPage, int totalPages, int totalItems, int pageSize,
                        std::function<void(int)> onPageChanged, std::function<void(int)> onPageSizeChanged,
                        QList<int> pageSizeOptions = {10, 20, 50, 100},
                        QString itemLabel = QStringLiteral("items"), QWidget* parent = nullptr);

    void setValues(int currentPage, int totalPages, int totalItems, int pageSize);
    // What the records are called in the range text ("orders").
    void setItemLabel(const QString& itemLabel);

    int currentPage() const { return _currentPage; }
    bool isCompact() const { return _compact; }
    // "Showing 41-45 of 45 orders". A page size of 0 (or less) is the whole list on one page, as
    // RecordTableModel pages it: "Showing 1-25 of 25 orders".
    QString rangeText() const;
    // The page numbers to show; an empty entry is an ellipsis.
    static QList<std::optional<int>> pageNumberWindow(int currentPage, int totalPages);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _rebuild();
    // The position chip's border is a sheet colour: set again when the theme changes.
    void _styleChip();
    void _buildPageNumbers();

    int _currentPage;
    int _totalPages;
    int _totalItems;
    int _pageSize;
    std::function<void(int)> _onPageChanged;
    std::function<void(int)> _onPageSizeChanged;
    QList<int> _pageSizeOptions;
    QString _itemLabel;
    bool _compact = false;

    QLabel* _rangeLabel;
    QComboBox* _pageSizeBox;
    QAbstractButton* _previous;
    QAbstractButton* _next;
    QLabel* _positionChip;
    QWidget* _numbers;
    QHBoxLayout* _numbersLayout;
    // Page buttons stay while their number stays in the window, so a moving highlight fades.
    QMap<int, QPointer<QAbstractButton>> _pageButtons;
    QList<QLabel*> _dots; // the ellipses, shown as the window of numbers needs them
};

} // namespace veskora
