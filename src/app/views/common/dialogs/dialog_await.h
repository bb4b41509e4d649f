#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QDebug>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class QDialog;
class QWidget;

namespace veskora {

namespace detail {
VESKORA_APP_EXPORT QCoro::Task<> runGuarded(QPointer<QObject> owner, QCoro::Task<> task, QByteArray what);
VESKORA_APP_EXPORT void logDropped(const QByteArray& what, const std::exception* e);
} // namespace detail

// Starts a task that belongs to a widget and that nobody awaits (a click handler's work, a
// reload): an exception it lets out is caught and logged with `what`, never ending the program.
// The task itself still checks its widget after each co_await, best through whileAlive.
inline void runFor(QObject* owner, QCoro::Task<> task, QByteArray what = "task") {
    // The wrapper runs to its first suspension here and then owns itself.
    [[maybe_unused]] auto running = detail::runGuarded(QPointer<QObject>(owner), std::move(task), std::move(what));
}

// Awaits a task on behalf of a widget: the result when the widget is still there, none when it
// has gone meanwhile (the caller then just returns). A failure while the widget is there is
// thrown on; one after it has gone is only logged, as nobody is left to show it.
//   auto rows = co_await whileAlive(this, repository.fetchX());
//   if (!rows) co_return;
template <typename T>
QCoro::Task<std::optional<T>> whileAlive(QObject* owner, QCoro::Task<T> task, QByteArray what = "task") {
    QPointer<QObject> guard(owner);
    std::optional<T> result;
    try {
        T value = co_await std::move(task);
        if (guard)
            result.emplace(std::move(value));
    } catch (const std::exception& e) {
        if (guard)
            throw;
        detail::logDropped(what, &e);
    }
    co_return result;
}

// The same for a task without a result: true when the widget is still there.
VESKORA_APP_EXPORT QCoro::Task<bool> whileAlive(QObject* owner, QCoro::Task<> task, QByteArray what = "task");

// Opens the dialog with open() (window-modal, no nested event loop) and gives its result code
// once it has finished; Rejected when it is destroyed before that.
VESKORA_APP_EXPORT QCoro::Task<int> openDialog(QDialog* dialog);

// Asks a yes/no question in a kit dialog: true when the user confirms. The dialog deletes itself.
VESKORA_APP_EXPORT QCoro::Task<bool> confirm(QWidget* parent, QString title, QString text, QString confirmLabel,
                                             bool danger = false);

} // namespace veskora
