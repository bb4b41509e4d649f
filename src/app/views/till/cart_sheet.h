#pragma once

#include "app_export.h"

#include <QWidget>

namespace veskora {

class AppContext;
class CartPanel;

// The bottom sheet of the narrow till: a dimmed backdrop and, rising from the bottom edge, the
// cart panel in 85 % of the height with rounded top corners. A tap on the backdrop or Esc closes it.
class VESKORA_APP_EXPORT CartSheet : public QWidget {
    Q_OBJECT
public:
    CartSheet(AppContext* context, std::function<void()> onOrderSaved, QWidget* parent = nullptr);

    CartPanel* panel() const { return _panel; }
    void close();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect _sheetRect() const;

    QWidget* _sheet;
    CartPanel* _panel;
};

} // namespace veskora
