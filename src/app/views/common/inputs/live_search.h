#pragma once

#include "app_export.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QTimer;

namespace veskora {

// The search-as-you-type rule of the kit's pickers, on one line edit: a search runs after a pause
// in typing (or at once on Enter or the search icon), searches already sent are not cancelled,
// and an answer is shown only while it is the newest one for the text now in the field. Emptying
// the field (the built-in clear control names itself "Clear search") drops every answer on its
// way and tells cleared().
class VESKORA_APP_EXPORT LiveSearch : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultDebounceMs = 280;
    // Runs one search for the trimmed query; `serial` numbers it for accepts().
    using Runner = std::function<QCoro::Task<>(QString query, quint64 serial)>;

    LiveSearch(QLineEdit* field, Runner runner, QObject* parent);

    void setDebounceInterval(int ms);
    // Searches the field's trimmed text now (nothing for blank text).
    void searchNow();
    // Whether an answer to search `serial` for `query` may be shown; when so, it becomes the
    // newest shown and older answers are dropped from then on.
    bool accept(quint64 serial, const QString& query);
    QString trimmedText() const;

    // What one search came back with: the found records, or the failure's displayed text.
    template <typename T>
    struct Answer {
        std::optional<T> found;
        std::optional<QString> failure;
    };
    // Awaits search `serial` for `query`: its answer, failures included, when it may be shown
    // (accept); none when it was dropped or the picker has gone (the caller then just returns).
    template <typename T>
    QCoro::Task<std::optional<Answer<T>>> answerOf(quint64 serial, QString query, QCoro::Task<T> search,
                                                   QByteArray what) {
        Answer<T> answer;
        try {
            std::optional<T> found = co_await whileAlive(this, std::move(search), what);
            if (!found)
                co_return std::nullopt;
            answer.found = std::move(found);
        } catch (const std::exception& e) {
            answer.failure = ServiceError::describe(e);
        }
        if (!accept(serial, query))
            co_return std::nullopt;
        co_return answer;
    }

Q_SIGNALS:
    // The field was emptied: back to the opening prompt.
    void cleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _onTextChanged(const QString& text);

    QLineEdit* _field;
    Runner _runner;
    QTimer* _debounce;
    quint64 _serial = 0;
    quint64 _applied = 0;
};

} // namespace veskora
