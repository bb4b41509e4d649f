#pragma once

#include "engine_export.h"

#include <QCoro/QCoroTask>
#include <QUrl>

namespace veskora::engine {

enum class LaunchMode { ExternalApplication, PlatformDefault };

class VESKORA_ENGINE_EXPORT UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Opens the address; false when it was refused or nothing could open it.
    virtual QCoro::Task<bool> launchUrl(QUrl url, LaunchMode mode) = 0;

    // Only web addresses leave the program: a file:, javascript: or custom-scheme link from the
    // service must never start a local handler.
    static bool isAllowed(const QUrl& url);
};

} // namespace veskora::engine
