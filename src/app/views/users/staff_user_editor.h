#pragma once

#include "app_export.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/users/staff_account.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace veskora {

class DataRepository;

// The editor of one staff account: creates one, or edits the account given. Name and login are
// required, and a password of at least 4 characters on create; a blank password on edit keeps the
// account's own. A password is sent exactly as typed. The platform role is offered only to a
// super-admin. A refused request keeps the dialog open with what was typed and names the cause.
class VESKORA_APP_EXPORT StaffUserEditor : public FormDialog {
    Q_OBJECT
public:
    struct Context {
        DataRepository& repository;
        bool viewerIsSuperAdmin = false;
        // Where a new account goes: the store a super-admin chose, else the signed-in user's
        // store, else the repository's active one.
        std::optional<qint64> newAccountStore;
    };

    StaffUserEditor(Context context, std::optional<StaffAccount> account, QWidget* parent = nullptr);

    bool isEditing() const { return _account.has_value(); }
    QString role() const;
    // The password as it will be sent: exactly as typed, or empty when only blanks were typed.
    QString typedPassword() const;
    // The trimmed name of the last save that went through.
    QString savedName() const { return _savedName; }

    QLineEdit* nameField() const { return _name; }
    QLineEdit* loginField() const { return _login; }
    QLineEdit* passwordField() const { return _password; }
    QToolButton* passwordEye() const { return _eye; }
    QComboBox* roleChooser() const { return _role; }

Q_SIGNALS:
    // A check or a request failed: the page shows the text in a red notice.
    void failed(const QString& text);

private:
    QCoro::Task<std::optional<QString>> _save();

    Context _c;
    std::optional<StaffAccount> _account;
    QLineEdit* _name;
    QLineEdit* _login;
    QLineEdit* _password;
    QToolButton* _eye;
    QComboBox* _role;
    QString _savedName;
};

} // namespace veskora
