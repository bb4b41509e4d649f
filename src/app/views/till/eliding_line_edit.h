#pragma once

#include "app_export.h"

#include <QLineEdit>

namespace veskora {

// A one-line field that, while the cashier is elsewhere, shows a text too long for it from its
// start and ended with "…", with the whole text as its tooltip. Focused, it edits as any field;
// text() and what assistive technology reads stay the whole text.
class VESKORA_APP_EXPORT ElidingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ElidingLineEdit(QWidget* parent = nullptr);

    // The text as it is drawn now.
    QString shownText() const;
    // The width its text has, inside the frame, the padding and its icons.
    int textRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool _cutsText() const;
    void _refreshTip();
};

} // namespace veskora
