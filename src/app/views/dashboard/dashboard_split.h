#pragma once

#include "app_export.h"

#include <QList>
#include <QWidget>
#include <functional>

class QBoxLayout;

namespace veskora {

// A dashboard row that measures its own width: its widgets stand side by side, equally wide,
// from `threshold` pixels, and one below the other, full width, below it. It re-lays out only when
// it crosses the threshold.
class VESKORA_APP_EXPORT DashboardSplit : public QWidget {
    Q_OBJECT
public:
    DashboardSplit(int threshold, int rowGap, int columnGap, QWidget* parent = nullptr);

    // In a row, widgets take the width of their stretch (equal for equal stretches) when
    // equalShares is on, else what they ask for with the rest to the stretched ones; a stretch of
    // 0 keeps a widget at its own width either way.
    void addWidget(QWidget* widget, int stretch = 1);
    void setEqualShares(bool equal) { _equalShares = equal; }
    // Called after each change between row and column (also the first), for what a section
    // arranges differently, such as the alignment of a part.
    void setOnArrange(std::function<void(bool row)> onArrange);

    bool isRow() const { return _row; }
    QBoxLayout* box() const { return _box; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _arrange(bool row);

    int _threshold;
    int _rowGap;
    int _columnGap;
    bool _row = false;
    bool _arranged = false;
    bool _equalShares = true;
    QBoxLayout* _box;
    QList<QWidget*> _widgets;
    std::function<void(bool)> _onArrange;
};

} // namespace veskora
