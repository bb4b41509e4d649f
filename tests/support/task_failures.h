#pragma once

// A task's failure, for tests. QCoro::waitFor does not carry an exception out of the task it
// waits for (it would wait for ever), so a task that may throw runs inside one of these, which
// catches what it throws.

#include "services/service_error.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <optional>
#include <utility>

namespace veskora::test {

// The ServiceError the task ended with, or none when it succeeded.
template <typename T> QCoro::Task<std::optional<ServiceError>> caught(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (const ServiceError& e) {
        co_return e;
    }
    co_return std::nullopt;
}

// Runs the task to its end and gives the ServiceError it threw, if any.
template <typename T> std::optional<ServiceError> failureOf(QCoro::Task<T> task) {
    return QCoro::waitFor(caught(std::move(task)));
}

// The text of any failure the task ended with (ServiceError::describe), "" when it succeeded; to
// be awaited or run with QCoro::waitFor.
template <typename T> QCoro::Task<QString> failureTextOf(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        co_return ServiceError::describe(e);
    }
    co_return QString();
}

// The task's value, or none with the failure's message in *failure.
template <typename T> QCoro::Task<std::optional<T>> valueOrFailure(QCoro::Task<T> task, QString* failure) {
    try {
        T value = co_await std::move(task);
        co_return value;
    } catch (const std::exception& e) {
        *failure = QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

} // namespace veskora::test
