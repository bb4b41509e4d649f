#pragma once

// An application that times the events its event loop hands out, so a benchmark can say what a
// stall of the UI thread was spent on.

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <vector>

namespace bench {

// The application, timing each event it hands out from the event loop (not those sent from within
// another), so a stall can be told apart as the program's own work or as time it was not given.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    const QElapsedTimer* clock = nullptr;
    struct Handled {
        qint64 at;
        qint64 length;
        QEvent::Type type;
        const char* receiver; // its class's name
    };
    std::vector<Handled> handled;

    bool notify(QObject* receiver, QEvent* event) override {
        // The UI thread's own only: other threads (the network's) deliver events too.
        if (!clock || m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++m_depth;
        const qint64 begun = clock->nsecsElapsed();
        // Taken before: the event may delete its receiver.
        const QEvent::Type type = event->type();
        const char* className = receiver->metaObject()->className();
        const bool done = QApplication::notify(receiver, event);
        const qint64 length = clock->nsecsElapsed() - begun;
        --m_depth;
        if (length > 50000)
            handled.push_back({begun, length, type, className});
        return done;
    }
    // What took over a millisecond in the span, in order.
    QString whatRan(qint64 from, qint64 length) const {
        const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
        QStringList out;
        for (const Handled& h : handled)
            if (h.length > 1000000 && h.at + h.length > from && h.at < from + length)
                out << QStringLiteral("%1 ms %2 to %3")
                           .arg(double(h.length) / 1e6, 0, 'f', 1)
                           .arg(QLatin1String(types.valueToKey(h.type)), QLatin1String(h.receiver));
        return out.join(QStringLiteral(", "));
    }
    // Of the span, the time the program spent handling events.
    double handledMs(qint64 from, qint64 length) const {
        qint64 in = 0;
        for (const Handled& h : handled)
            in += std::max<qint64>(0, std::min(h.at + h.length, from + length) - std::max(h.at, from));
        return double(in) / 1e6;
    }

private:
    int m_depth = 0;
};

} // namespace bench
