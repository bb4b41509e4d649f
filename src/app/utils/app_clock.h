#pragma once

#include "app_export.h"

#include <QDateTime>
#include <optional>

namespace veskora {

// The one source of "now" for the application, so tests can fix the moment.
class VESKORA_APP_EXPORT AppClock {
public:
    static QDateTime nowUtc();
    static QDateTime nowLocal();
    static qint64 nowMsecsSinceEpoch();

    // Fixes "now" at the given moment (in any zone) until reset().
    static void setNow(const QDateTime& moment);
    // Moves a fixed "now" on; without a fixed moment it fixes the real one first.
    static void advance(qint64 msecs);
    static void reset();
};

} // namespace veskora
