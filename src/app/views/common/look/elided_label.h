#pragma once

#include "app_export.h"

#include <QLabel>

namespace veskora {

// A one-line label that ends its text with "…" when it has less room than the text needs, instead
// of cutting it off. text() and what assistive technology reads stay the whole text.
class VESKORA_APP_EXPORT ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as it is drawn at the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veskora
