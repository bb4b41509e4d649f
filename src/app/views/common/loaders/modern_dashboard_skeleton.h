#pragma once

#include "app_export.h"

#include <QList>
#include <QWidget>

class QGridLayout;

namespace veskora {

// Stands in for the dashboard and the reports page while they load: four KPI cards, a chart card
// and a table card. The KPI cards go four to a line from 900 pixels of row width, else two.
class VESKORA_APP_EXPORT ModernDashboardSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int margin = 20;
    static constexpr int cardSpacing = 14;
    static constexpr int wideRowWidth = 900;

    explicit ModernDashboardSkeleton(QWidget* parent = nullptr);

    // KPI cards per line for a row of this width (the skeleton's width less both margins).
    static int kpiCardsPerLineFor(int rowWidth);
    int kpiCardsPerLine() const { return _perLine; }
    QList<QWidget*> kpiCards() const { return _kpiCards; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _placeKpiCards(int perLine);

    QGridLayout* _kpiGrid = nullptr;
    QList<QWidget*> _kpiCards;
    int _perLine = 0;
};

} // namespace veskora
