#pragma once

#include "engine_export.h"
#include "file_chooser.h"
#include "package_info.h"
#include "pdf_printing.h"
#include "preference_store.h"
#include "url_launcher.h"

#include <memory>

namespace veskora::engine {

// The one place in the process where the plug-ins' services are found. The plug-ins install them
// while they register; the application only ever asks here, so it never sees an implementation.
// A service that no plug-in installed is null.
class VESKORA_ENGINE_EXPORT Platform {
public:
    static PreferenceStore* preferences();
    static FileChooser* fileChooser();
    static PackageInfo* packageInfo();
    static PdfPrinting* pdfPrinting();
    static UrlLauncher* urlLauncher();

    static void install(std::shared_ptr<PreferenceStore> service);
    static void install(std::shared_ptr<FileChooser> service);
    static void install(std::shared_ptr<PackageInfo> service);
    static void install(std::shared_ptr<PdfPrinting> service);
    static void install(std::shared_ptr<UrlLauncher> service);

    // Drops every service; tests use it between cases.
    static void reset();
};

} // namespace veskora::engine
