/*
 * Polls the application's top-level windows until a visible FormDialog has the wanted object name;
 * if several match in one pass, the last one in the list is returned.
 */
#include "dialog_helpers.h"

#include "widget_helpers.h"

#include "views/common/dialogs/form_dialog.h"
#include "views/common/look/notices.h"

#include <QApplication>
#include <QLabel>

namespace veskora::test {

FormDialog* shownFormDialog(const QString& objectName) {
    FormDialog* found = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FormDialog*>(w); d && d->objectName() == objectName && d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

} // namespace veskora::test
