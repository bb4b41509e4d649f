/*
 * Holds one shared service of each kind for the whole process. Installing a service replaces and
 * releases the one before it, while the getters lend plain pointers to objects that stay owned
 * here. Such a pointer must not be kept across a later install() of its kind or a reset().
 */
#include "platform.h"

namespace veskora::engine {

namespace {
struct Services {
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<FileChooser> fileChooser;
    std::shared_ptr<PackageInfo> packageInfo;
    std::shared_ptr<PdfPrinting> pdfPrinting;
    std::shared_ptr<UrlLauncher> urlLauncher;
};

Services& services() {
    // Built on first use, whatever order other static objects start in.
    static Services s;
    return s;
}
} // namespace

PreferenceStore* Platform::preferences() { return services().preferences.get(); }
FileChooser* Platform::fileChooser() { return services().fileChooser.get(); }
PackageInfo* Platform::packageInfo() { return services().packageInfo.get(); }
PdfPrinting* Platform::pdfPrinting() { return services().pdfPrinting.get(); }
UrlLauncher* Platform::urlLauncher() { return services().urlLauncher.get(); }

void Platform::install(std::shared_ptr<PreferenceStore> service) { services().preferences = std::move(service); }
void Platform::install(std::shared_ptr<FileChooser> service) { services().fileChooser = std::move(service); }
void Platform::install(std::shared_ptr<PackageInfo> service) { services().packageInfo = std::move(service); }
void Platform::install(std::shared_ptr<PdfPrinting> service) { services().pdfPrinting = std::move(service); }
void Platform::install(std::shared_ptr<UrlLauncher> service) { services().urlLauncher = std::move(service); }

void Platform::reset() { services() = Services{}; }

bool UrlLauncher::isAllowed(const QUrl& url) {
    // A mailto: address fails for want of a host; an ftp: address with a host fails on its scheme.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace veskora::engine
