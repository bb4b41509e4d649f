/*
 * Checks for an update when a header is set up and offers a found version in a dialog. The check
 * coroutine and the badge press both end in show(), which does nothing while g_isShowing is set.
 * The badge follows the notifier shared by the whole program, whose last value also fills the
 * dialog when the badge is pressed.
 */
#include "update_prompt.h"

#include "services/app_update_service.h"
#include "services/service_error.h"
#include "services/update_available_notifier.h"
#include "views/common/dialogs/update_dialog.h"
#include "views/navigation/navigator.h"
#include "views/shell/pos_header.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QPointer>

namespace veskora {

namespace {

bool g_isShowing = false;

// Takes a QPointer because the header may be deleted while the check is out; no dialog opens then.
QCoro::Task<> runUpdateCheck(QPointer<PosHeader> header) {
    try {
        const std::optional<AppUpdateInfo> update = co_await AppUpdateService::checkUpdate();
        if (!header || !update)
            co_return;
        UpdatePrompt::show(header, *update);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AppUpdateService] update check error: ") +
                                  ServiceError::describe(e);
    }
}

} // namespace

bool UpdatePrompt::isShowing() {
    return g_isShowing;
}

void UpdatePrompt::show(QWidget* context, const AppUpdateInfo& info) {
    if (g_isShowing || !context)
        return;
    g_isShowing = true;
    auto* dialog = new UpdateDialog(info, context->window());
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        g_isShowing = false;
        dialog->deleteLater();
    });
    // A dialog that goes with its window, unclosed, must not block the next offer.
    QObject::connect(dialog, &QObject::destroyed, [] { g_isShowing = false; });
    // The navigator owns every dialog, so an ended session closes this one too.
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w)) {
            navigator->openDialog(dialog);
            return;
        }
    }
    // No navigator above the context, so the dialog opens itself, modal to its window.
    dialog->open();
}

void UpdatePrompt::startFor(PosHeader* header) {
    if (!header)
        return;
    auto apply = [header] {
        const auto& value = AppUpdateService::updateAvailableNotifier().value();
        std::optional<QString> version;
        if (value)
            version = value->latestVersion;
        header->setUpdateVersion(version);
    };
    // The header is the context object, so both connections end with it and the lambdas are not
    // called with a dead pointer.
    QObject::connect(&AppUpdateService::updateAvailableNotifier(), &UpdateAvailableNotifier::changed, header,
                     apply);
    QObject::connect(header, &PosHeader::updateBadgeClicked, header, [header] {
        const auto& value = AppUpdateService::updateAvailableNotifier().value();
        if (value)
            show(header, *value);
    });
    // The signal tells only of later changes, so a version already known is applied here once.
    apply();
    runUpdateCheck(QPointer<PosHeader>(header));
}

} // namespace veskora
