#pragma once

#include "app_export.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace veskora {

class PosProvider;

// Runs the till's customer searches one after another. A search asked for while one is on its way
// waits for it, and only the newest waiting text is sent then, so the answers land in the order the
// texts were typed: a late answer for an older text never replaces the one for the text now typed.
class VESKORA_APP_EXPORT CustomerSearchRunner : public QObject {
    Q_OBJECT
public:
    explicit CustomerSearchRunner(PosProvider* pos, QObject* parent = nullptr);

    void search(const QString& text);
    bool isBusy() const { return _running; }

Q_SIGNALS:
    // The till's customer list holds the answer for this text.
    void answered(const QString& text);

private:
    QCoro::Task<> _run();

    PosProvider* _pos;
    std::optional<QString> _next;
    bool _running = false;
};

} // namespace veskora
