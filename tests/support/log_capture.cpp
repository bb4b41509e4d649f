/*
 * Sorts Qt log messages through one installed handler: those matching the current rule go into a
 * shared list, the others to the handler set before it. Rule and list are function-local statics,
 * so captures and free functions share them.
 */
#include "log_capture.h"

namespace veskora::test {

namespace {
// What collectDebug keeps, and where it sends the rest.
struct CaptureRule {
    QList<QtMsgType> kinds{QtDebugMsg};
    QString prefix;
    QtMessageHandler passOn = nullptr;
};

CaptureRule& rule() {
    static CaptureRule r;
    return r;
}
} // namespace

QStringList& debugLines() {
    static QStringList lines;
    return lines;
}

bool logged(const QString& prefix) {
    for (const QString& line : debugLines())
        if (line.startsWith(prefix))
            return true;
    return false;
}

void collectDebug(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const CaptureRule& r = rule();
    if (r.kinds.contains(type) && (r.prefix.isEmpty() || message.startsWith(r.prefix)))
        debugLines().append(message);
    else if (r.passOn)
        r.passOn(type, context, message);
}

void captureDebugLines() {
    QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    // Storing collectDebug as its own passOn would make it call itself without end on a message it
    // doesn't keep.
    if (previous != collectDebug)
        rule().passOn = previous;
}

LogCapture::LogCapture(QList<QtMsgType> kinds, QString prefix) {
    debugLines().clear();
    // Copied before the rule is overwritten: if collectDebug was already installed, only this
    // still knows the handler before it.
    const CaptureRule before = rule();
    m_previous = qInstallMessageHandler(collectDebug);
    rule() = CaptureRule{std::move(kinds), std::move(prefix), m_previous == collectDebug ? before.passOn : m_previous};
}

QStringList LogCapture::linesStartingWith(const QString& prefix) const {
    QStringList out;
    for (const QString& line : debugLines())
        if (line.startsWith(prefix))
            out.append(line);
    return out;
}

LogCapture::~LogCapture() {
    // collectDebug was in place before this capture, so it stays, keeping debug lines of any
    // prefix again; passOn is untouched.
    if (m_previous == collectDebug) {
        rule().kinds = {QtDebugMsg};
        rule().prefix.clear();
        return;
    }
    qInstallMessageHandler(m_previous);
    rule() = CaptureRule{};
}

} // namespace veskora::test
