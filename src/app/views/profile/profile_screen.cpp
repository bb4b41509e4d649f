/*
 * Builds the account page and carries a save through its steps. The input is checked first; if a
 * new password was typed, the current one is proven by a sign-in whose token goes into the saved
 * session; then the update is sent, and once it is answered the session takes the new name. The
 * page may be destroyed while a call is awaited, so the code asks whether it still exists before
 * touching it again. The rows, the heading texts and the save button switch between a wide and a
 * compact form with the page's width.
 */
#include "profile_screen.h"

#include "config/style_tokens.h"
#include "models/store_user_update.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_page_parts.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/look/theme_follow.h"
#include "views/common/tables/change_request.h"
#include "views/users/staff_account.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCurrentMissing = u"Enter your current password to set a new one."_s;
// The second sentence holds because the sign-in check comes before the update is sent; keep that
// order if the save is rearranged.
const QString kCurrentWrong = u"Current password is incorrect. Nothing was changed."_s;

} // namespace

// The order decides which notice appears when several things are wrong. With a name given,
// "lantern" as the new password, "lantem" as the confirmation and no current password, the
// mismatch is reported first, and the missing current password only on the next try.
std::optional<QString> ProfileScreen::checkInput(const QString& name, const QString& current,
                                                 const QString& newPassword, const QString& confirmation) {
    if (name.trimmed().isEmpty())
        return u"Display name cannot be empty."_s;
    const QString wanted = passwordAsTyped(newPassword);
    // A blank new password means that only the name is saved, so the other two password fields are
    // not looked at, even when something was typed in them.
    if (wanted.isEmpty())
        return std::nullopt;
    // The notice and the field's placeholder spell the number out, so they have to be changed
    // together with minPasswordLength. The size counts UTF-16 units: a character outside the basic
    // plane, such as most emoji, counts as two.
    if (wanted.size() < minPasswordLength)
        return u"New password must be at least 4 characters long."_s;
    if (wanted != confirmation)
        return u"New passwords do not match. Please verify."_s;
    // The save relies on this check: whenever it reaches the sign-in, there is a current password
    // to send.
    if (passwordAsTyped(current).isEmpty())
        return kCurrentMissing;
    return std::nullopt;
}

ProfileScreen::ProfileScreen(Services services, QWidget* parent) : QWidget(parent), _s(services) {
    setObjectName(u"profileScreen"_s);
    const StyleTokens t = StyleTokens::forWidget(this);
    const UserSession& user = _s.auth.user();

    QVBoxLayout* column = scrollingColumn(this, u"profileContent"_s);
    QWidget* content = column->parentWidget();

    // Each part is made in the widget it stands in: a part moved in would be restyled whole.
    column->addWidget(_buildHeader(content));

    // Personal information.
    QFrame* personalCard = _card(u"Personal Information"_s, u"Update your display name and view account details"_s, content);
    auto* personal = new QWidget(personalCard);
    takeNoTabStop(personal);
    // Kept as a member because _applySizeClass turns the row into a column on a narrow page. The
    // password row is kept for the same reason.
    _personalRow = new QBoxLayout(QBoxLayout::LeftToRight, personal);
    _personalRow->setContentsMargins(0, 0, 0, 0);
    _personalRow->setSpacing(14);
    // The fields are made in their boxes after the captions, the order the boxes have held them in.
    auto* nameBox = new QWidget(personal);
    takeNoTabStop(nameBox);
    auto* nameColumn = new QVBoxLayout(nameBox);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    auto* nameLabel = new KitLabel(u"FULL NAME"_s, nameBox);
    t.fieldLabel.applyTo(nameLabel);
    _nameCtrl = new QLineEdit(user.name, nameBox);
    _nameCtrl->setObjectName(u"profileName"_s);
    // The buddy ties the caption to its field, so a screen reader can announce the field by it.
    nameLabel->setBuddy(_nameCtrl);
    nameColumn->addWidget(nameLabel);
    nameColumn->addWidget(_nameCtrl);
    // The e-mail box is taller because of its note; the stretch takes up the difference here, so
    // the name field stays at the top.
    nameColumn->addStretch(1);

    auto* emailBox = new QWidget(personal);
    takeNoTabStop(emailBox);
    auto* emailColumn = new QVBoxLayout(emailBox);
    emailColumn->setContentsMargins(0, 0, 0, 0);
    auto* emailHead = new QHBoxLayout;
    auto* emailLabel = new KitLabel(u"USERNAME / EMAIL"_s, emailBox);
    t.fieldLabel.applyTo(emailLabel);
    auto* readOnly = new KitLabel(u"🔒 Read-only"_s, emailBox);
    t.caption.applyTo(readOnly);
    emailHead->addWidget(emailLabel);
    emailHead->addStretch(1);
    emailHead->addWidget(readOnly);
    auto* note = new KitLabel(u"Username & Email cannot be modified for security reasons."_s, emailBox);
    note->setWordWrap(true);
    t.caption.applyTo(note);
    _emailCtrl = new QLineEdit(user.email, emailBox);
    _emailCtrl->setObjectName(u"profileEmail"_s);
    // Read-only rather than disabled: the address can still be selected and copied.
    _emailCtrl->setReadOnly(true);
    QAction* lock = _emailCtrl->addAction(glyphIcon(ComponentGlyph::Shield, t.mutedText, 16), QLineEdit::LeadingPosition);
    lock->setText(u"Read-only"_s);
    lock->setToolTip(u"Read-only"_s);
    emailLabel->setBuddy(_emailCtrl);
    emailColumn->addLayout(emailHead);
    emailColumn->addWidget(_emailCtrl);
    emailColumn->addWidget(note);
    // Equal stretch shares the width evenly where the minimum widths allow it: a row 714 wide,
    // less the spacing of 14, gives each box 350.
    _personalRow->addWidget(nameBox, 1);
    _personalRow->addWidget(emailBox, 1);
    personalCard->layout()->addWidget(personal);
    column->addWidget(personalCard);

    // Password.
    QFrame* passwordCard = _card(u"Change Password"_s, u"Leave blank if you do not wish to change your password"_s, content);
    auto* passwords = new QWidget(passwordCard);
    takeNoTabStop(passwords);
    _passwordRow = new QBoxLayout(QBoxLayout::LeftToRight, passwords);
    _passwordRow->setContentsMargins(0, 0, 0, 0);
    _passwordRow->setSpacing(14);
    _passwordRow->addWidget(
        _passwordBox(passwords, u"CURRENT PASSWORD"_s, u"Current password"_s, _current, u"profileCurrent"_s), 1);
    _passwordRow->addWidget(_passwordBox(passwords, u"NEW PASSWORD"_s, u"Min 4 characters"_s, _new, u"profileNew"_s),
                            1);
    _passwordRow->addWidget(
        _passwordBox(passwords, u"CONFIRM PASSWORD"_s, u"Repeat new password"_s, _confirm, u"profileConfirm"_s), 1);
    passwordCard->layout()->addWidget(passwords);
    column->addWidget(passwordCard);

    _save = kitButton(u"Save Profile Changes"_s, KitButtonVariant::Filled, content);
    _save->setObjectName(u"profileSave"_s);
    _save->setMinimumHeight(44);
    _save->setIcon(glyphIcon(ComponentGlyph::Download, Qt::white, 18));
    // The spinner is a child of the button but in no layout, so _setSaving has to place it each
    // time it is shown.
    _spinner = new ModernButtonSpinner(16, Qt::white, _save);
    _spinner->hide();
    connect(_save, &QPushButton::clicked, this, [this] { runFor(this, handleSaveProfile(), "save profile"); });
    _saveRow = new QBoxLayout(QBoxLayout::LeftToRight);
    // The stretch must stay the row's first item, because _applySizeClass looks it up at index 0
    // to shrink or widen it.
    _saveRow->addStretch(1);
    _saveRow->addWidget(_save);
    column->addLayout(_saveRow);
    column->addStretch(1);

    // The chip follows the session; the name field keeps what is typed.
    connect(&_s.auth, &AuthProvider::changed, this, [this] {
        _roleChip->setText(u"Role: "_s + _s.auth.user().role.toUpper());
    });
    // A theme switched while the page is shown restyles the whole page.
    followTheme(this);
    // This comes last because it writes to the title, the subtitle, the rows and the save button,
    // which must all exist by now. _compact is still empty, so the first call takes effect
    // whatever the width is.
    _applySizeClass();
}

QWidget* ProfileScreen::_buildHeader(QWidget* in) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* header = new QWidget(in);
    takeNoTabStop(header);
    // The heading starts without texts; _applySizeClass writes the wording that suits the width
    // before the constructor ends. Later code reaches the two labels through _title and _subtitle,
    // so the header must be built before that call.
    Heading h = buildHeading(header, QString(), QString(), 44, t.title, t);
    header->setLayout(h.row);
    paintIconTile(h.icon, int(ComponentGlyph::Person), t.primary, 24);
    _title = h.title;
    _title->setObjectName(u"profileTitle"_s);
    _subtitle = h.subtitle;
    QHBoxLayout* row = h.row;
    _roleChip = new KitLabel(u"Role: "_s + _s.auth.user().role.toUpper(), header);
    _roleChip->setObjectName(u"profileRole"_s);
    // Plain text shows the role as it is written, even if it holds characters that would read as
    // markup.
    _roleChip->setTextFormat(Qt::PlainText);
    // The background is written with its alpha part (HexArgb); the plain name() leaves alpha out
    // and would give a solid block in the text's own colour.
    _roleChip->setStyleSheet(u"QLabel#profileRole { background: %1; color: %2; border-radius: 10px; padding: 4px 10px; font-weight: 600; }"_s
                                 .arg(withOpacity(t.primary, 0.12).name(QColor::HexArgb), t.primary.name()));
    row->addWidget(_roleChip, 0, Qt::AlignTop);
    return header;
}

QFrame* ProfileScreen::_card(const QString& title, const QString& subtitle, QWidget* in) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* card = sectionFrame(u"profileCard"_s, in, t);
    // The cast checks nothing at run time, so sectionFrame has to go on giving its frame a
    // QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(12);
    auto* titleLabel = new KitLabel(title, card);
    t.heading.applyTo(titleLabel);
    auto* subtitleLabel = new KitLabel(subtitle, card);
    subtitleLabel->setWordWrap(true);
    t.subtitle.applyTo(subtitleLabel);
    column->addWidget(titleLabel);
    column->addWidget(subtitleLabel);
    return card;
}

// Builds a caption, a masked field and the button that reveals it. The field is handed back
// through the reference parameter, which is how _current, _new and _confirm get their values;
// until then they are null. The button's object name is derived from the field's: "profileNew"
// gives "profileNewEye".
QWidget* ProfileScreen::_passwordBox(QWidget* in, const QString& caption, const QString& hint, QLineEdit*& field,
                                     const QString& name) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* box = new QWidget(in);
    takeNoTabStop(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    field = new QLineEdit(box);
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setEchoMode(QLineEdit::Password);
    auto* label = new KitLabel(caption, box);
    t.fieldLabel.applyTo(label);
    label->setBuddy(field);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* eye = new QToolButton(box);
    eye->setObjectName(name + u"Eye"_s);
    eye->setCheckable(true);
    eye->setText(u"Show"_s);
    // The caption in a form fit for speech: "NEW PASSWORD" becomes "new password", so the button
    // is announced as "Show new password". An ampersand, which marks a shortcut key in a caption,
    // is dropped.
    const QString plain = QString(caption).remove(u'&').toLower();
    eye->setAccessibleName(u"Show "_s + plain);
    eye->setToolTip(u"Show "_s + plain);
    // By default a tool button takes focus from the Tab key only; this lets a click focus it as
    // well.
    eye->setFocusPolicy(Qt::StrongFocus);
    QLineEdit* target = field;
    connect(eye, &QToolButton::toggled, this, [eye, target, plain](bool shown) {
        target->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        eye->setText(shown ? u"Hide"_s : u"Show"_s);
        // The accessible name follows the state too, so a screen reader hears what the next press
        // will do.
        eye->setAccessibleName((shown ? u"Hide "_s : u"Show "_s) + plain);
    });
    row->addWidget(field, 1);
    row->addWidget(eye);
    column->addWidget(label);
    column->addLayout(row);
    return box;
}

// Runs for every change of size, which stays cheap because _applySizeClass returns at once unless
// the width has crossed the limit.
void ProfileScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _applySizeClass();
}

void ProfileScreen::_applySizeClass() {
    // The limit itself belongs to the wide form: 699 is compact, 700 is not.
    const bool compact = width() < compactBelow;
    // An empty _compact equals neither true nor false, so the first call never returns here.
    if (_compact == compact)
        return;
    _compact = compact;
    _title->setText(compact ? u"My Profile"_s : u"My Profile & Account Settings"_s);
    _subtitle->setText(compact ? u"Personal details and account security credentials"_s
                               : u"Manage your personal profile details and account security credentials"_s);
    const auto direction = compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    _personalRow->setDirection(direction);
    _passwordRow->setDirection(direction);
    // Compact: the button takes the row's whole width.
    if (QSpacerItem* gap = _saveRow->itemAt(0)->spacerItem())
        gap->changeSize(0, 0, compact ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Changing a spacer that is already in a layout does not make the layout measure again;
    // without this the old sizes could stay in use.
    _saveRow->invalidate();
    _save->setSizePolicy(compact ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The disabled button is what keeps a second click from starting another save. Every way out of a
// save that leaves the page alive therefore has to come back here with false, or the button stays
// locked with its spinner showing.
void ProfileScreen::_setSaving(bool saving) {
    _isSaving = saving;
    _save->setEnabled(!saving);
    _save->setText(saving ? u"Saving Changes..."_s : u"Save Profile Changes"_s);
    _save->setIcon(saving ? QIcon() : glyphIcon(ComponentGlyph::Download, Qt::white, 18));
    _spinner->setVisible(saving);
    // Centres the spinner by height: in a button 44 high, a spinner 16 high is placed at 14. The
    // texts and the icon are changed before this, so the button's look is already that of a
    // running save.
    if (saving)
        _spinner->move(14, (_save->height() - _spinner->height()) / 2);
}

// Makes the function that awaitChange is given for a lost answer. It yields true when the account
// was found and the page shows its name, and false when the page is gone, the list could not be
// read or the account is not in it with a name.
StateReader ProfileScreen::_accountReader() {
    // The account as the service holds it: its name goes into the field and the session.
    QPointer<ProfileScreen> self(this);
    // The captured pointer lives in the function object and not in the coroutine's frame, so the
    // object must outlive a call that is still waiting.
    return [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        // A copy, so the comparisons below use the session as it was before the wait.
        const UserSession session = self->_s.auth.user();
        const std::optional<QList<OrderedJson>> users =
            co_await self->_s.repository.tryGetPlatformUsers(session.businessId);
        // The page may have been destroyed during the wait, so the pointer is tested again before
        // the name field is touched.
        if (!self || !users)
            co_return false;
        for (const OrderedJson& map : *users) {
            const StaffAccount account = StaffAccount::fromMap(map);
            // An own entry without a name cannot tell what the service holds, so it is passed over
            // like someone else's.
            if (account.idValue() != session.id || !account.name)
                continue;
            self->_nameCtrl->setText(*account.name);
            // The session is written again only if the name differs from the one it already has.
            if (*account.name != session.name) {
                UserSession renamed = session;
                renamed.name = *account.name;
                co_await self->_s.auth.setUser(renamed, self->_s.auth.businessName());
            }
            // The page is not touched after the last wait, so no further test of the pointer is
            // needed here.
            co_return true;
        }
        co_return false;
    };
}

QCoro::Task<> ProfileScreen::handleSaveProfile() {
    // The fields are read once, before the first wait, so typing during a save does not change
    // what is sent. The confirmation is needed only for the check and is not kept.
    const QString name = _nameCtrl->text().trimmed();
    const QString current = passwordAsTyped(_current->text());
    const QString wanted = passwordAsTyped(_new->text());
    if (const std::optional<QString> problem = checkInput(name, current, wanted, _confirm->text())) {
        Notices::show(this, *problem, Notices::failure);
        co_return;
    }
    _setSaving(true);
    // Copies of the session and the business name serve the whole save; both later writes to the
    // session start from them.
    const UserSession session = _s.auth.user();
    const QString businessName = _s.auth.businessName();
    if (!wanted.isEmpty()) {
        // The current password is checked before anything changes.
        std::optional<SignInResult> check;
        try {
            check = co_await whileAlive(this, _s.repository.authenticateUser(session.email, current), "password check");
        } catch (const std::exception&) {
            check = SignInResult{};
        }
        // An empty result is left only when the page went away during the wait, as an exception
        // fills it in above. No member may be touched then, not even to end the saving state.
        if (!check)
            co_return;
        if (!check->success) {
            _setSaving(false);
            Notices::show(this, kCurrentWrong, Notices::failure);
            co_return;
        }
        // The sign-in gave the service client a new token; the saved session takes it too.
        const bool alive = co_await whileAlive(this, _s.auth.setUser(session, businessName, check->token), "session token");
        if (!alive)
            co_return;
    }
    // The role and the business are sent as they stand in the session. The password is set only
    // when a new one was typed, so a change of name alone carries none.
    StoreUserUpdate update{.name = name, .role = session.role, .businessId = session.businessId};
    if (!wanted.isEmpty())
        update.password = wanted;
    // Problems are only noted inside the try block; the user is told after the button has been set
    // back.
    std::optional<QString> failure;
    std::optional<QString> lost;
    try {
        // The reader goes along so that the account can be read again if the answer to the update
        // is lost.
        const ChangeOutcome<bool> change =
            co_await awaitChange(this, _s.repository.updateStoreUserChecked(session.id, update), _accountReader());
        if (change.ownerGone())
            co_return;
        lost = change.lostText;
        // The session takes the new name only once an answer has come; an update that throws
        // leaves the old name in it.
        if (change.answer) {
            UserSession renamed = session;
            renamed.name = name;
            const bool alive = co_await whileAlive(this, _s.auth.setUser(renamed, businessName), "session name");
            if (!alive)
                co_return;
        }
    } catch (const ServiceError&) {
        failure = u"Failed to update profile via API. Please try again."_s;
    } catch (const std::exception& e) {
        failure = u"Error updating profile: "_s + ServiceError::describe(e);
    }
    if (lost) {
        // The typed passwords stay: whether the new one was taken cannot be told.
        _setSaving(false);
        tellLostAnswer(this, *lost);
        co_return;
    }
    _setSaving(false);
    if (failure) {
        Notices::show(this, *failure, Notices::failure);
        co_return;
    }
    // Only a successful save clears these, so after a failure the user can try again without
    // retyping. With the new password blank, the next save is a change of name alone.
    _current->clear();
    _new->clear();
    _confirm->clear();
    Notices::show(this, u"Profile details updated successfully!"_s, Notices::success);
}

} // namespace veskora
