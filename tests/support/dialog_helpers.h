#pragma once

// What widget tests of the back-office pages read of the kit's dialogs and notices.

#include "fake_service.h"

#include <QList>
#include <QString>

class QWidget;

namespace veskora {
class FormDialog;
}

namespace veskora::test {

// The shown kit dialog with this object name, waited for up to 5 s; null when none came.
FormDialog* shownFormDialog(const QString& objectName);

} // namespace veskora::test
