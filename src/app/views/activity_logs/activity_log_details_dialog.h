#pragma once

#include "app_export.h"
#include "models/activity_log.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QPushButton;
class QToolButton;

namespace veskora {

// One audit entry in full: its action, time, store, who did it, from where, the record it
// concerns and its summary. It only shows; both of its buttons just close it.
class VESKORA_APP_EXPORT ActivityLogDetailsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int narrowBelow = 600; // window width
    static constexpr int maxWidth = 520;

    ActivityLogDetailsDialog(const ActivityLog& log, int windowWidth, int windowHeight, QWidget* parent = nullptr);

    // The detail rows shown, label and value, in order.
    static QList<QPair<QString, QString>> rowsOf(const ActivityLog& log);
    bool isNarrow() const { return _narrow; }
    QPushButton* closeButton() const { return _close; }
    QToolButton* headerCloseButton() const { return _headerClose; }

private:
    bool _narrow;
    QPushButton* _close;
    QToolButton* _headerClose;
};

} // namespace veskora
