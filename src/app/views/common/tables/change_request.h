#pragma once

#include "app_export.h"
#include "views/common/dialogs/dialog_await.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace veskora {

// A change (a create, an update, a delete, a confirm) whose answer never came back: no
// connection, a time-out, or an accepted answer that could not be read. The service may have
// made the change all the same, so "failed" would be a guess.
VESKORA_APP_EXPORT bool answerLost(const std::exception& e);

// "The change may have gone through; this is the current state."
VESKORA_APP_EXPORT QString lostAnswerText();
// What is said instead when the state could not be read again either.
VESKORA_APP_EXPORT QString lostAnswerUnreadText();

// Reads what a page shows (its list, or the record it holds) from the service again; true when
// the state now shown is the service's.
using StateReader = std::function<QCoro::Task<bool>()>;

// What became of a change a page asked for.
template <typename T> struct ChangeOutcome {
    // The service's answer (true for a request that has none); none when the owner went or the
    // answer was lost.
    std::optional<T> answer;
    // The answer was lost and the page's state was read again: what to tell the user.
    std::optional<QString> lostText;
    // The owner went meanwhile: nothing is left to tell.
    bool ownerGone() const { return !answer && !lostText; }
};

namespace detail {
VESKORA_APP_EXPORT QCoro::Task<QString> readStateAfterLostAnswer(StateReader readState);
} // namespace detail

// Shows a lost answer's text as the page's notice.
VESKORA_APP_EXPORT void tellLostAnswer(QWidget* page, const QString& text);

// Awaits a change on behalf of owner, as whileAlive does. A refusal by the service is thrown on,
// so the page keeps its own message for it. When the answer was lost, readState reads the page's
// state from the service before lostText tells what happened; a dialog shows that text as its
// error and stays open with what was typed.
template <typename T>
QCoro::Task<ChangeOutcome<T>> awaitChange(QObject* owner, QCoro::Task<T> request, StateReader readState) {
    QPointer<QObject> guard(owner);
    ChangeOutcome<T> outcome;
    bool lost = false;
    try {
        std::optional<T> answer = co_await whileAlive(owner, std::move(request), "change");
        outcome.answer = std::move(answer);
    } catch (const std::exception& e) {
        if (!answerLost(e))
            throw;
        lost = true;
    }
    if (lost && guard) {
        QString text = co_await detail::readStateAfterLostAnswer(std::move(readState));
        if (guard)
            outcome.lostText = std::move(text);
    }
    co_return outcome;
}

// The same for a request without an answer: the answer is true when it came.
VESKORA_APP_EXPORT QCoro::Task<ChangeOutcome<bool>> awaitChange(QObject* owner, QCoro::Task<> request,
                                                               StateReader readState);

// A change asked from a page's own controls (nothing stays open to hold a message): a lost
// answer's text is the page's notice. Gives the answer; none when the page went or the answer
// was lost (the page then just returns).
template <typename T>
QCoro::Task<std::optional<T>> changeFromPage(QWidget* page, QCoro::Task<T> request, StateReader readState) {
    QPointer<QWidget> guard(page);
    ChangeOutcome<T> outcome = co_await awaitChange(page, std::move(request), std::move(readState));
    if (outcome.lostText && guard)
        tellLostAnswer(guard, *outcome.lostText);
    co_return std::move(outcome.answer);
}

VESKORA_APP_EXPORT QCoro::Task<bool> changeFromPage(QWidget* page, QCoro::Task<> request, StateReader readState);

} // namespace veskora
