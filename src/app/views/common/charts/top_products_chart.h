#pragma once

#include "app_export.h"
#include "models/report_data.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

namespace veskora {

// One column of the top-products chart, in the chart widget's coordinates.
struct TopProductsColumn {
    QRectF column;  // the column with its highlight
    QRectF name;    // the name line at the bottom
    QRectF bar;
    QRectF value;   // the revenue above the bar
    double ratio = 0;
    // The bottom edge of the floating card of a selected column.
    double cardBottom = 0;
};

// Columns of the best sellers by revenue, one per product, with a floating card for the selected
// column. The pointer selects a column on entering it and clears it on leaving; a click toggles.
// From the keyboard, Left and Right move the selection and Space toggles it.
class VESKORA_APP_EXPORT TopProductsChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 220;
    static constexpr int headroom = 44; // room above the row for a tall column's card
    static constexpr int emptyHeight = 180;
    static constexpr double barSpan = 120;

    using Format = std::function<QString(double)>;

    explicit TopProductsChart(QWidget* parent = nullptr);

    void setItems(const QList<ReportTopProduct>& items, double maxRevenue);
    void setFormat(Format format) { _format = std::move(format); update(); }

    const QList<ReportTopProduct>& items() const { return _items; }
    std::optional<int> selectedIndex() const { return _selectedIndex; }
    // The geometry of the columns for a width; a pure function the tests check.
    static QList<TopProductsColumn> columnsFor(double width, const QList<ReportTopProduct>& items,
                                               double maxRevenue);
    QList<TopProductsColumn> columns() const { return columnsFor(width(), _items, _maxRevenue); }
    // The floating card's rectangle for the selected column, or empty.
    QRectF cardRect() const;
    static QString emptyText();

Q_SIGNALS:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<int> _columnAt(const QPointF& pos) const;
    void _select(std::optional<int> index);

    QList<ReportTopProduct> _items;
    double _maxRevenue = 1000;
    Format _format;
    std::optional<int> _selectedIndex;
    std::optional<int> _hoverIndex;
};

} // namespace veskora
