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
// The text of the notice showing in the widget's window, or empty.
QString shownNotice(QWidget* widget);
// The requests of one method to one path (without query), in their order.
QList<RecordedRequest> requestsOf(const FakeService& fake, const QByteArray& method, const QByteArray& path);

} // namespace veskora::test
