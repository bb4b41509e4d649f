#include "store_create_dialog.h"

#include "models/store_user_creation.h"
#include "services/data_repository.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/look/notices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QLineEdit* oneLine(const QString& hint) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    return edit;
}

std::optional<QString> sent(const QString& text, bool emptyAsNull) {
    const QString t = text.trimmed();
    if (t.isEmpty() && emptyAsNull)
        return std::nullopt;
    return t;
}

// A password goes exactly as typed; one of blanks alone counts as left empty.
std::optional<QString> sentPassword(const QString& text, bool emptyAsNull) {
    const QString typed = passwordAsTyped(text);
    if (typed.isEmpty())
        return sent(typed, emptyAsNull);
    return typed;
}

} // namespace

BusinessCreation storeCreationOf(const QString& name, const QString& description, const QString& adminName,
                                 const QString& adminEmail, const QString& adminPassword, bool emptyAsNull) {
    BusinessCreation b;
    b.name = name.trimmed();
    b.description = sent(description, emptyAsNull);
    b.adminName = sent(adminName, emptyAsNull);
    b.adminEmail = sent(adminEmail, emptyAsNull);
    b.adminPassword = sentPassword(adminPassword, emptyAsNull);
    return b;
}

QCoro::Task<> createStoreWithDialog(QWidget* page, DataRepository& repository, StoreCreateWording wording,
                                    std::function<void()> onCreated, StateReader readState) {
    auto* dialog = new FormDialog(u"Create New Store"_s, u"Create Store"_s, page);
    dialog->setObjectName(u"storeDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(480);
    if (!wording.message.isEmpty())
        dialog->addMessage(wording.message);
    if (!wording.infoHeading.isEmpty()) {
        QLabel* heading = dialog->addMessage(wording.infoHeading);
        heading->setObjectName(u"storeDialogInfoHeading"_s);
        heading->setProperty("role", u"sectionHeading"_s);
        heading->setContentsMargins(0, 8, 0, 0);
        QFont bold = heading->font();
        bold.setWeight(QFont::Bold);
        heading->setFont(bold);
    }
    auto* name = oneLine(wording.nameHint);
    auto* description = oneLine(wording.descriptionHint);
    dialog->addField(u"name"_s, wording.nameLabel, name);
    dialog->addField(u"description"_s, wording.descriptionLabel, description);
    if (!wording.adminHeading.isEmpty())
        dialog->addHeading(wording.adminHeading);
    auto* adminName = oneLine(wording.adminNameHint);
    auto* adminEmail = oneLine(wording.adminEmailHint);
    auto* adminPassword = oneLine(wording.adminPasswordHint);
    adminPassword->setEchoMode(QLineEdit::Password);
    dialog->addField(u"ownerName"_s, wording.adminNameLabel, adminName);
    dialog->addField(u"ownerEmail"_s, wording.adminEmailLabel, adminEmail);
    dialog->addField(u"ownerPassword"_s, wording.adminPasswordLabel, adminPassword);
    dialog->setValidator([name] {
        QMap<QString, QString> errors;
        if (name->text().trimmed().isEmpty())
            errors.insert(u"name"_s, u"Please enter store name"_s);
        return errors;
    });
    // The outcome is told from the save step itself, not from the dialog's end: a dialog taken
    // away while the request runs must not hide a store that was created.
    QPointer<QWidget> owner(page);
    DataRepository* repo = &repository;
    const bool emptyAsNull = wording.emptyAsNull;
    dialog->setSubmit([=]() -> QCoro::Task<std::optional<QString>> {
        const BusinessCreation b = storeCreationOf(name->text(), description->text(), adminName->text(),
                                                   adminEmail->text(), adminPassword->text(), emptyAsNull);
        const StateReader readAgain = readState;
        std::optional<QString> failure;
        bool lost = false;
        try {
            co_await repo->createBusinessChecked(b);
        } catch (const std::exception& e) {
            lost = answerLost(e);
            if (!lost)
                failure = failureNotice(u"Failed to create store"_s, e, u"Failed to create store"_s);
        }
        // The store may exist all the same: the page shows what the service holds, and the
        // dialog keeps what was typed, so nothing is lost whichever way it went.
        if (lost)
            co_return co_await detail::readStateAfterLostAnswer(readAgain);
        if (owner) {
            Notices::show(owner, failure.value_or(u"Store created successfully!"_s),
                          failure ? Notices::failure : Notices::success);
            if (!failure && onCreated)
                onCreated();
        }
        // A refusal keeps the dialog open with what was typed and why, to be corrected.
        co_return failure;
    });
    [[maybe_unused]] const std::optional<bool> closed = co_await whileAlive(page, dialog->run());
}

} // namespace veskora
