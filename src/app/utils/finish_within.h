#pragma once

#include "app_export.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace veskora {

// Tells a waiter that a step finished.
class VESKORA_APP_EXPORT StepDone : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void finished();
};

// What became of a step awaited with a time limit: not done when the limit came first.
template <typename T> struct StepOutcome {
    bool done = false;
    std::optional<T> value{};
    std::exception_ptr error{};
    StepDone signal;
};

namespace detail {
template <typename T> QCoro::Task<> runStep(QCoro::Task<T> step, std::shared_ptr<StepOutcome<T>> outcome) {
    try {
        T value = co_await std::move(step);
        outcome->value = std::move(value);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    Q_EMIT outcome->signal.finished();
}
} // namespace detail

// Waits at most `limit` for the step. A step that outlasts it goes on in the background; its
// outcome then only records that it finished.
template <typename T>
QCoro::Task<std::shared_ptr<StepOutcome<T>>> finishWithin(QCoro::Task<T> step, std::chrono::milliseconds limit) {
    auto outcome = std::make_shared<StepOutcome<T>>();
    detail::runStep(std::move(step), outcome); // runs on by itself; the outcome keeps its own state alive
    if (!outcome->done)
        co_await qCoro(&outcome->signal, &StepDone::finished, limit);
    co_return outcome;
}

} // namespace veskora
