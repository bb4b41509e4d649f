#pragma once

#include "app_export.h"

#include <QComboBox>

namespace veskora {

// The activity log's action filter: a combo box whose width is its share of the filter row, so
// a label longer than its field ends in "…" instead of being cut at the arrow.
class VESKORA_APP_EXPORT ActivityLogActionBox : public QComboBox {
    Q_OBJECT
public:
    explicit ActivityLogActionBox(QWidget* parent = nullptr);

    // The text the field shows for its current entry at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veskora
