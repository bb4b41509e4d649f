/*
 * Lets coroutines wait for dialogs and for tasks whose owning widget may vanish meanwhile. A
 * QPointer taken before the wait tells afterwards whether the owner is still there, and that
 * decides between passing a failure on and only logging it. confirm() builds a dialog and waits
 * through openDialog(), which turns closing and destruction into one result.
 */
#include "dialog_await.h"

#include "services/service_error.h"
#include "views/common/dialogs/form_dialog.h"

#include <QDialog>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace veskora {

namespace {

// Turns "finished" and "destroyed" into one signal the coroutine can await.
class DialogWaiter : public QObject {
    Q_OBJECT
public:
    explicit DialogWaiter(QDialog* dialog) {
        connect(dialog, &QDialog::finished, this, &DialogWaiter::done);
        // A dialog deleted without finishing still ends the wait, as Rejected.
        connect(dialog, &QObject::destroyed, this, [this] { Q_EMIT done(QDialog::Rejected); });
    }
Q_SIGNALS:
    void done(int result);
};

} // namespace

namespace detail {

void logDropped(const QByteArray& what, const std::exception* e) {
    qDebug().noquote() << QStringLiteral("[%1] failed: %2")
                              .arg(QString::fromUtf8(what),
                                   e ? ServiceError::describe(*e) : QStringLiteral("unknown error"));
}

QCoro::Task<> runGuarded(QPointer<QObject> owner, QCoro::Task<> task, QByteArray what) {
    try {
        // The task is held by value in this coroutine's frame, so it lives until it has ended.
        co_await std::move(task);
    } catch (const std::exception& e) {
        logDropped(what, &e);
    } catch (...) {
        logDropped(what, nullptr);
    }
    Q_UNUSED(owner);
}

} // namespace detail

QCoro::Task<bool> whileAlive(QObject* owner, QCoro::Task<> task, QByteArray what) {
    QPointer<QObject> guard(owner);
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        // With the owner alive the caller gets the failure; otherwise it is logged and the result
        // is false.
        if (guard)
            throw;
        detail::logDropped(what, &e);
    }
    co_return !guard.isNull();
}

QCoro::Task<int> openDialog(QDialog* dialog) {
    if (!dialog)
        co_return QDialog::Rejected;
    // Connected before open(), so an early finish is not missed.
    auto waiter = std::make_unique<DialogWaiter>(dialog);
    // A dialog already on screen is only waited for.
    if (!dialog->isVisible())
        dialog->open();
    const int result = co_await qCoro(waiter.get(), &DialogWaiter::done);
    co_return result;
}

QCoro::Task<bool> confirm(QWidget* parent, QString title, QString text, QString confirmLabel, bool danger) {
    QPointer<FormDialog> dialog = new FormDialog(title, confirmLabel, parent);
    dialog->setObjectName(QStringLiteral("confirmDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->addMessage(text);
    dialog->setPrimaryDanger(danger);
    const int result = co_await openDialog(dialog.data());
    co_return result == QDialog::Accepted;
}

} // namespace veskora

#include "dialog_await.moc"
