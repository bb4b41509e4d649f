#pragma once

#include "app_export.h"

#include <QDialog>

class QLineEdit;

namespace veskora {

class PosProvider;

// Asks for the label under which the current cart is parked. Accepted means park; the label is
// the trimmed text, or the suggested label when the field is empty. Open it with open().
class VESKORA_APP_EXPORT HoldBillDialog : public QDialog {
    Q_OBJECT
public:
    explicit HoldBillDialog(PosProvider* pos, QWidget* parent = nullptr);

    QString label() const;
    QLineEdit* labelField() const { return _field; }

private:
    QString _suggested;
    QLineEdit* _field;
};

} // namespace veskora
