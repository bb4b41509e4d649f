/*
 * Fills two hooks of the till screen: one builds the sidebar, the other connects the header's
 * update badge and starts an update check. install() only stores the functions; they run later,
 * when called through the hooks. The badge and its press read the last value of one shared
 * notifier, while the check's own answer goes straight to the modal.
 */
#include "shell_extensions.h"

#include "app_context.h"
#include "desktop_sidebar.h"
#include "services/app_update_service.h"
#include "services/service_error.h"
#include "services/update_available_notifier.h"
#include "views/navigator.h"
#include "views/pos/pos_header.h"
#include "views/pos/pos_screen.h"
#include "views/pos/till_extensions.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

namespace {

// Runs once per main screen after its first frame; a failed check only leaves the badge off.
QCoro::Task<> runUpdateCheck(QPointer<PosScreen> screen) {
    try {
        const std::optional<AppUpdateInfo> update = co_await AppUpdateService::checkUpdate();
        // The screen may have been deleted during the wait; the QPointer is null then and nothing
        // opens.
        if (!screen || !update)
            co_return;
        AppUpdateService::showUpdateModal(screen, *update);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AppUpdateService] update check error: ") +
                                  ServiceError::describe(e);
    }
}

} // namespace

void ShellExtensions::install(AppContext* context) {
    // The hook is assigned, not added to, so installing again puts the same function in place. It
    // binds to the context passed at the call, not to the one given to install().
    TillExtensions::sidebar() = [](AppContext* ctx, const TillExtensions::SidebarArgs& args) -> QWidget* {
        auto* sidebar = new DesktopSidebar(args.currentDestination, args.onDestinationSelected,
                                           args.isCollapsed, args.onToggle, args.onLogout, args.isDrawer);
        sidebar->bindTo(ctx);
        return sidebar;
    };
    TillExtensions::updateCheck() = [](PosScreen* screen) {
        QPointer<PosScreen> guard(screen);
        PosHeader* header = screen->header();
        if (header) {
            auto apply = [header] {
                const auto& value = AppUpdateService::updateAvailableNotifier().value();
                std::optional<QString> version;
                if (value)
                    version = value->latestVersion;
                header->setUpdateVersion(version);
            };
            QObject::connect(&AppUpdateService::updateAvailableNotifier(), &UpdateAvailableNotifier::changed,
                             header, apply);
            QObject::connect(header, &PosHeader::updateBadgeClicked, header, [header] {
                const auto& value = AppUpdateService::updateAvailableNotifier().value();
                if (value)
                    AppUpdateService::showUpdateModal(header, *value);
            });
            apply();
        }
        // A screen without a header still gets the check and its modal.
        runUpdateCheck(guard);
    };
    Q_UNUSED(context);
}

} // namespace veskora
