#pragma once

#include "app_export.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace veskora {

// The thread large back-office answers (the reports of a shop with many products) are read and
// converted on, away from the UI thread. One thread, kept for the whole run: reads run in the
// order they were handed over, and the heap it reads into is the same each time.
VESKORA_APP_EXPORT QThreadPool& answerWorker();

// Runs `work` on the answer worker; the future finishes when it has returned.
VESKORA_APP_EXPORT QFuture<void> runOnAnswerWorker(std::function<void()> work);

// Runs `work` on the answer worker and gives its result (or throws what it threw) on the
// awaiting thread. `work` must own all it touches (the answer it reads); what it holds is let go
// on the worker, so a large answer is never freed on the UI thread.
template <class T> QCoro::Task<T> onAnswerWorker(std::function<T()> work) {
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    auto outcome = std::make_shared<Outcome>();
    // Held in a local (GCC 12 and temporaries in an awaited expression).
    QFuture<void> done = runOnAnswerWorker([outcome, work = std::move(work)]() mutable {
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->failure = std::current_exception();
        }
        work = nullptr;
    });
    co_await done;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    co_return std::move(*outcome->value);
}

// Lets a large value (a report's rows a new answer replaces) go on the answer worker, so that
// freeing it does not hold up the UI thread.
template <class T> void releaseOnAnswerWorker(T value) {
    runOnAnswerWorker([held = std::make_shared<T>(std::move(value))]() mutable { held.reset(); });
}

} // namespace veskora
