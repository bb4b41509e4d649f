#pragma once

#include "app_export.h"

#include <QList>
#include <QWidget>

namespace veskora {

// Stands in for the till's product grid while the catalogue loads: cards at most 220 wide,
// 14 apart, width to height 0.82, as many columns as fit. It is as tall as its rows.
class VESKORA_APP_EXPORT ModernProductGridSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxCellWidth = 220;
    static constexpr int spacing = 14;
    static constexpr qreal aspectRatio = 0.82; // width / height

    explicit ModernProductGridSkeleton(int itemCount = 10, QWidget* parent = nullptr);

    int itemCount() const { return _cards.size(); }
    static int columnsFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> _cards;
};

} // namespace veskora
