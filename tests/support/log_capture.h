#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace veskora::test {

// Messages written by the code under test, kept for the test to read. One store for the whole
// test program: the free functions and LogCapture share it.
QStringList& debugLines();
// True when a kept line starts with prefix.
bool logged(const QString& prefix);

// A message handler for qInstallMessageHandler: keeps debug lines. Other messages go on to the
// handler that was in place when a LogCapture or captureDebugLines() installed it (installed by
// hand, it drops them).
void collectDebug(QtMsgType type, const QMessageLogContext& context, const QString& message);
// Installs collectDebug for the rest of the program, passing other messages on.
void captureDebugLines();

// Keeps the messages of the given kinds that start with prefix (every one when it is empty) while
// it lives; the others go on to the handler it replaced, which it puts back when it goes. The kept
// lines are cleared when it starts. One at a time.
class LogCapture {
public:
    static inline const QList<QtMsgType> kEveryKind{QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg};

    explicit LogCapture(QList<QtMsgType> kinds = {QtDebugMsg}, QString prefix = QString());
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const { return debugLines(); }
    QStringList linesStartingWith(const QString& prefix) const;
    void clear() { debugLines().clear(); }

private:
    QtMessageHandler m_previous = nullptr;
};

} // namespace veskora::test
