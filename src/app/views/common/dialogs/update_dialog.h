#pragma once

#include "app_export.h"
#include "models/app_update_info.h"

#include <QCoro/QCoroTask>
#include <QDialog>

class QLabel;
class QPushButton;

namespace veskora {

class NoticeBar;

// Offers a newer client version: its number, its notes and the download link of this system.
// A forced update cannot be dismissed by the user: no "Later", and Escape does nothing.
class VESKORA_APP_EXPORT UpdateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 440;
    static constexpr int noticeMs = 4000;

    explicit UpdateDialog(AppUpdateInfo info, QWidget* parent = nullptr);

    const AppUpdateInfo& info() const { return _info; }
    // The transient notice at the dialog's foot (empty when none is shown).
    QString noticeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QCoro::Task<> _updateNow();
    void _showNotice(const QString& text, const QColor& color);

    AppUpdateInfo _info;
    NoticeBar* _notice;
};

} // namespace veskora
