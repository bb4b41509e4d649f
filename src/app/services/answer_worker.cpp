#include "answer_worker.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace veskora {

QThreadPool& answerWorker() {
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

QFuture<void> runOnAnswerWorker(std::function<void()> work) {
    return QtConcurrent::run(&answerWorker(), std::move(work));
}

} // namespace veskora
