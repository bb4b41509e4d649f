#include "change_request.h"

#include "services/service_error.h"
#include "views/common/look/notices.h"

#include <QDebug>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

bool answerLost(const std::exception& e) {
    const auto* failure = dynamic_cast<const ServiceError*>(&e);
    if (!failure)
        return false;
    switch (failure->kind()) {
    case ServiceError::Kind::Transport:
    case ServiceError::Kind::Timeout:
    case ServiceError::Kind::Decode: // the service accepted, but what it said could not be read
        return true;
    case ServiceError::Kind::Request:
    case ServiceError::Kind::Address:
    case ServiceError::Kind::Refused:
        break;
    }
    return false;
}

QString lostAnswerText() {
    return u"The change may have gone through; this is the current state."_s;
}

QString lostAnswerUnreadText() {
    return u"The change may have gone through; the current state could not be read."_s;
}

namespace {

// A request without an answer, as one whose answer is that it was done.
QCoro::Task<bool> doneOf(QCoro::Task<> request) {
    co_await std::move(request);
    co_return true;
}

} // namespace

namespace detail {

QCoro::Task<QString> readStateAfterLostAnswer(StateReader readState) {
    bool read = false;
    try {
        if (readState)
            read = co_await readState();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[change] state not read again: "_s + ServiceError::describe(e);
    }
    co_return read ? lostAnswerText() : lostAnswerUnreadText();
}

} // namespace detail

void tellLostAnswer(QWidget* page, const QString& text) {
    // The ordinary tone: neither a success nor a failure can be told, and white on amber reads
    // poorly.
    Notices::show(page, text);
}

QCoro::Task<ChangeOutcome<bool>> awaitChange(QObject* owner, QCoro::Task<> request, StateReader readState) {
    ChangeOutcome<bool> outcome = co_await awaitChange<bool>(owner, doneOf(std::move(request)), std::move(readState));
    co_return outcome;
}

QCoro::Task<bool> changeFromPage(QWidget* page, QCoro::Task<> request, StateReader readState) {
    const std::optional<bool> done = co_await changeFromPage<bool>(page, doneOf(std::move(request)), std::move(readState));
    co_return done.has_value();
}

} // namespace veskora
