#pragma once

#include "app_export.h"
#include "views/common/dialogs/form_dialog.h"

#include <QString>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace veskora {

// A contact's four values as they are sent: each trimmed, and none (JSON null) when that leaves
// it empty. The name is required, so it is never none.
struct ContactValues {
    QString name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> extra; // the notes of a supplier, the address of a customer

    // Trimmed, or none when blank.
    static std::optional<QString> sentValue(const QString& text);
};

// The kit form of a contact (a supplier, a customer): name, phone, e-mail and one more field
// (notes or an address), with the name required. The page gives the texts and the save step.
class VESKORA_APP_EXPORT ContactFormDialog : public FormDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString primaryLabel;
        QString nameLabel, phoneLabel, emailLabel, extraLabel;
        QString namePlaceholder, phonePlaceholder, emailPlaceholder, extraPlaceholder;
        QString nameRequired; // shown under the name when it is blank
        bool extraMultiline = false;
        // Phone and e-mail side by side when the window allows it.
        bool pairContactFields = false;
        int width = 460;
    };
    struct Initial {
        QString name, phone, email, extra;
    };
    // Below this window width the form takes the whole width and every field its own row.
    static constexpr int narrowBelow = 500;

    ContactFormDialog(const Texts& texts, const Initial& initial, QWidget* parent);

    ContactValues values() const;
    QLineEdit* nameField() const { return _name; }
    QLineEdit* phoneField() const { return _phone; }
    QLineEdit* emailField() const { return _email; }
    // The fourth field: a QLineEdit, or a QPlainTextEdit when multi-line.
    QWidget* extraField() const { return _extra; }
    void setExtraText(const QString& text);
    bool isNarrow() const { return _narrow; }

private:
    QString _extraText() const;

    QLineEdit* _name;
    QLineEdit* _phone;
    QLineEdit* _email;
    QWidget* _extra;
    bool _narrow = false;
};

} // namespace veskora
