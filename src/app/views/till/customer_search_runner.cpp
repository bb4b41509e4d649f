/*
 * Drains a one-slot queue: search() overwrites the slot and starts the coroutine only when none is
 * running.
 */
#include "customer_search_runner.h"

#include "providers/pos_provider.h"
#include "views/common/dialogs/dialog_await.h"

#include <QPointer>

namespace veskora {

CustomerSearchRunner::CustomerSearchRunner(PosProvider* pos, QObject* parent) : QObject(parent), _pos(pos) {}

void CustomerSearchRunner::search(const QString& text) {
    _next = text;
    if (!_running)
        _run();
}

QCoro::Task<> CustomerSearchRunner::_run() {
    QPointer<PosProvider> pos(_pos);
    _running = true;
    while (_next && pos) {
        const QString text = *_next;
        // Emptied before the wait, so that a text search() stores meanwhile makes the loop go
        // round once more.
        _next.reset();
        // Never throws: the till logs its own failures.
        if (!co_await whileAlive(this, pos->searchCustomers(text), "customer search"))
            co_return;
        emit answered(text);
    }
    _running = false;
}

} // namespace veskora
