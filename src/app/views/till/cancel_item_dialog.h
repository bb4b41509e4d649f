#pragma once

#include "app_export.h"
#include "models/cart_item.h"

#include <QDialog>

namespace veskora {

// Asks before a saved line of the bill being edited is cancelled on the service. It only
// answers: accepted for "Yes, Cancel Item", rejected for "Keep Item". Open it with open().
class VESKORA_APP_EXPORT CancelItemDialog : public QDialog {
    Q_OBJECT
public:
    explicit CancelItemDialog(const CartItem& line, QWidget* parent = nullptr);
};

} // namespace veskora
