/*
 * Builds the form for one staff account and turns what was typed into a create or an update
 * request. The constructor lays out the fields and registers two steps: a validator that names at
 * most one problem, and `_save`, which sends the request. Whether an account was given decides the
 * captions, the password rule and which request goes out. Problems found on either step are also
 * emitted through `failed`, so the page that opened the editor can show them. After a save that
 * went through, `savedName` holds the name for that page's message.
 */
#include "staff_user_editor.h"

#include "config/style_tokens.h"
#include "models/store_user_creation.h"
#include "models/store_user_update.h"
#include "services/data_repository.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"

#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// The base class is initialised before `_account`, so the captions test `account` while it still
// holds its value; the move comes afterwards. The context keeps a reference to the repository,
// which therefore has to outlive the editor.
StaffUserEditor::StaffUserEditor(Context context, std::optional<StaffAccount> account, QWidget* parent)
    : FormDialog(account ? u"Edit Staff User"_s : u"Create Staff User"_s,
                 account ? u"Save Changes"_s : u"Create User"_s, parent),
      _c(context), _account(std::move(account)) {
    setObjectName(u"staffUserEditor"_s);
    setFixedWidth(440);
    _name = new QLineEdit(_account ? _account->name.value_or(QString()) : QString(), this);
    _name->setObjectName(u"staffEditorName"_s);
    _name->setPlaceholderText(u"e.g. Staff Cashier"_s);
    addField(u"name"_s, u"Full &Name"_s, _name);

    _login = new QLineEdit(_account ? _account->email.value_or(QString()) : QString(), this);
    _login->setObjectName(u"staffEditorLogin"_s);
    _login->setPlaceholderText(u"e.g. cashier1 or cashier@shop.in"_s);
    addField(u"email"_s, u"&Email / Login ID"_s, _login);

    // The password field and its show button share one row widget, since a form field takes a
    // single widget.
    auto* passwordBox = new QWidget(this);
    auto* passwordRow = new QHBoxLayout(passwordBox);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    passwordRow->setSpacing(6);
    _password = new QLineEdit(passwordBox);
    _password->setObjectName(u"staffEditorPassword"_s);
    _password->setPlaceholderText(u"••••••••"_s);
    _password->setEchoMode(QLineEdit::Password);
    _eye = new QToolButton(passwordBox);
    _eye->setObjectName(u"staffEditorPasswordEye"_s);
    _eye->setCheckable(true);
    _eye->setToolTip(u"Show password"_s);
    _eye->setAccessibleName(u"Show password"_s);
    _eye->setText(u"Show"_s);
    _eye->setFocusPolicy(Qt::StrongFocus);
    // The toggle changes only how the text is displayed; the typed password stays as it is. The
    // accessible name is copied from the tooltip, so the tooltip has to be set first.
    connect(_eye, &QToolButton::toggled, this, [this](bool shown) {
        _password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        _eye->setText(shown ? u"Hide"_s : u"Show"_s);
        _eye->setToolTip(shown ? u"Hide password"_s : u"Show password"_s);
        _eye->setAccessibleName(_eye->toolTip());
    });
    passwordRow->addWidget(_password, 1);
    passwordRow->addWidget(_eye);
    addField(u"password"_s, _account ? u"New &Password (Leave blank to keep unchanged)"_s : u"&Password"_s,
             passwordBox);
    // The caption names the field itself, not its row.
    if (QLabel* label = labelFor(u"password"_s))
        label->setBuddy(_password);
    _password->setAccessibleName(_account ? u"New Password"_s : u"Password"_s);

    _role = new QComboBox(this);
    _role->setObjectName(u"staffEditorRole"_s);
    for (const auto& [value, label] : offeredStaffRoles(_c.viewerIsSuperAdmin))
        _role->addItem(label, value);
    // `findData` gives -1 for a role the chooser does not offer, and the maximum with 0 then
    // selects the first offered role instead of leaving the chooser empty. A new account starts as
    // cashier.
    const QString startRole = _account ? editorRoleOf(*_account) : u"cashier"_s;
    _role->setCurrentIndex(std::max(0, _role->findData(startRole)));
    addField(u"role"_s, u"&Role Permission"_s, _role);

    // The keys of the returned map are the names given to `addField`, which ties each message to
    // its field. An empty map means the input is accepted.
    setValidator([this]() {
        QMap<QString, QString> errors;
        const QString name = _name->text().trimmed();
        const QString login = _login->text().trimmed();
        // Blanks alone count as missing here, because both texts are trimmed. If both are missing,
        // only the name is marked.
        if (name.isEmpty() || login.isEmpty()) {
            errors.insert(name.isEmpty() ? u"name"_s : u"email"_s, u"Name and Email are required"_s);
            Q_EMIT failed(u"Name and Email are required"_s);
        } else if (!_account && typedPassword().isEmpty()) {
            // A password of blanks only reaches this branch on create, since `typedPassword` turns
            // it into an empty text. On edit the same input means no change of password.
            errors.insert(u"password"_s, u"Password is required for new user"_s);
            Q_EMIT failed(u"Password is required for new user"_s);
        } else if (!typedPassword().isEmpty() && typedPassword().size() < minPasswordLength) {
            // This applies to create and edit alike, but only once something was typed: "abc" is
            // refused on edit too, while an empty field passes.
            errors.insert(u"password"_s, u"Password must be at least 4 characters long."_s);
            Q_EMIT failed(u"Password must be at least 4 characters long."_s);
        }
        return errors;
    });
    // `_save` answers with the text of the problem, or with no value when there is nothing to
    // report.
    setSubmit([this]() { return _save(); });
}

QString StaffUserEditor::role() const {
    return _role->currentData().toString();
}

QString StaffUserEditor::typedPassword() const {
    return passwordAsTyped(_password->text());
}

QCoro::Task<std::optional<QString>> StaffUserEditor::_save() {
    // The fields are read into locals before the first wait, so the request and the saved name
    // come from the same moment. Name and login are trimmed, the password is not.
    const QString name = _name->text().trimmed();
    const QString login = _login->text().trimmed();
    const QString password = typedPassword();
    const QString chosenRole = role();
    // Only a super-admin may give the platform role, whatever the chooser holds.
    if (chosenRole == u"superadmin"_s && !_c.viewerIsSuperAdmin) {
        Q_EMIT failed(u"Only a SuperAdmin can grant platform access"_s);
        co_return u"Only a SuperAdmin can grant platform access"_s;
    }
    const bool platform = chosenRole == u"superadmin"_s;
    // A lost answer may still have saved the account: the list behind is read again, and the
    // editor stays with what was typed.
    const StateReader readState = ListPage::stateReaderOf(parentWidget());
    // Holds the message for a request whose answer never arrived. It is kept apart from
    // exceptions, which carry a refusal or a failed connection.
    std::optional<QString> lost;
    try {
        if (!_account) {
            StoreUserCreation user{.name = name, .email = login, .password = password, .role = chosenRole};
            // A platform account is sent without a store. For the other roles the store comes from
            // the context, and only if that has none from the repository.
            if (!platform)
                user.businessId = _c.newAccountStore ? *_c.newAccountStore : _c.repository.businessIdFor();
            const ChangeOutcome<bool> change =
                co_await awaitChange(this, _c.repository.createStoreUserChecked(user), readState);
            // Once the owner is gone, members may no longer be touched, so the coroutine leaves
            // before reading or writing any of them.
            if (change.ownerGone())
                co_return std::nullopt;
            lost = change.lostText;
        } else {
            StoreUserUpdate user{.name = name, .role = chosenRole};
            user.email = login;
            // Leaving the password unset, instead of sending an empty one, is what keeps the
            // existing password on edit.
            if (!password.isEmpty())
                user.password = password;
            // An account stays in its own store; a platform account has none.
            if (!platform) {
                // The account's own store wins over the context: an account of store 7 edited
                // while store 3 is chosen is still sent with 7. The fallback serves an account
                // without a store that is given a store role.
                const std::optional<qint64> own = _account->businessIdValue();
                if (own)
                    user.businessId = *own;
                else
                    user.businessId = _c.newAccountStore ? *_c.newAccountStore : _c.repository.businessIdFor();
            }
            const ChangeOutcome<bool> change =
                co_await awaitChange(this, _c.repository.updateStoreUserChecked(_account->idValue(), user), readState);
            if (change.ownerGone())
                co_return std::nullopt;
            lost = change.lostText;
        }
    } catch (const std::exception& e) {
        // What was typed stays, so the user can correct it and try again; the service's reason
        // (a login already taken) or the missing connection is named.
        const QString text = failureNotice(u"Error"_s, e, u"Action failed. Check server logs."_s);
        // The text goes out twice: the signal lets the page show a notice, and the return value
        // tells the dialog that the save did not succeed.
        Q_EMIT failed(text);
        co_return text;
    }
    // A lost answer is no success, so `_savedName` is left unchanged.
    if (lost)
        co_return lost;
    // Set before returning, because the page reads it when the dialog is accepted.
    _savedName = name;
    co_return std::nullopt;
}

} // namespace veskora
