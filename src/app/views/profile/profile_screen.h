#pragma once

#include "app_export.h"
#include "models/store_user_creation.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veskora {

class AuthProvider;
class DataRepository;
class ModernButtonSpinner;

// The signed-in user's own account, whatever the role: the display name and the password. A new
// password is set only after the current one has been checked with a sign-in; that sign-in's
// token is saved with the session at once, so the saved session and the service client agree.
class VESKORA_APP_EXPORT ProfileScreen : public QWidget {
    Q_OBJECT
public:
    struct Services {
        AuthProvider& auth;
        DataRepository& repository;
    };
    static constexpr int compactBelow = 700; // page width
    static constexpr int minPasswordLength = veskora::minPasswordLength;

    explicit ProfileScreen(Services services, QWidget* parent = nullptr);

    // What the checks before a save find, in their order: the first failing check's notice, or
    // none when the save may go ahead. The name is trimmed; the passwords are taken as typed, so
    // a confirmation must match the new password exactly.
    static std::optional<QString> checkInput(const QString& name, const QString& current, const QString& newPassword,
                                             const QString& confirmation);

    QCoro::Task<> handleSaveProfile();

    bool isCompact() const { return _compact.value_or(false); }
    bool isSaving() const { return _isSaving; }
    QLineEdit* nameField() const { return _nameCtrl; }
    QLineEdit* emailField() const { return _emailCtrl; }
    QLineEdit* currentPasswordField() const { return _current; }
    QLineEdit* newPasswordField() const { return _new; }
    QLineEdit* confirmPasswordField() const { return _confirm; }
    QPushButton* saveButton() const { return _save; }
    QLabel* roleChip() const { return _roleChip; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Each part is made in `in`, the widget it stands in.
    QWidget* _buildHeader(QWidget* in);
    // A card with its title and subtitle; the caller makes its body in it and adds it.
    QFrame* _card(const QString& title, const QString& subtitle, QWidget* in);
    QWidget* _passwordBox(QWidget* in, const QString& caption, const QString& hint, QLineEdit*& field,
                          const QString& name);
    void _applySizeClass();
    void _setSaving(bool saving);
    // Reads the signed-in account again after a save whose answer was lost.
    std::function<QCoro::Task<bool>()> _accountReader();

    Services _s;
    std::optional<bool> _compact;
    bool _isSaving = false;
    QLineEdit* _nameCtrl;
    QLineEdit* _emailCtrl;
    QLineEdit* _current = nullptr;
    QLineEdit* _new = nullptr;
    QLineEdit* _confirm = nullptr;
    QLabel* _title;
    QLabel* _subtitle;
    QLabel* _roleChip;
    QBoxLayout* _personalRow;
    QBoxLayout* _passwordRow;
    QBoxLayout* _saveRow;
    QPushButton* _save;
    ModernButtonSpinner* _spinner;
};

} // namespace veskora
