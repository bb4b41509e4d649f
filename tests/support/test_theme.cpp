#include "test_theme.h"

#include "config/app_style.h"
#include "config/app_theme.h"

#include <QApplication>

namespace veskora::test {

void applyTheme(bool dark, const QString& siteColor) {
    AppTheme::setCurrentSiteColor(siteColor);
    const AppStyle style = dark ? AppTheme::getDarkTheme(siteColor) : AppTheme::getLightTheme(siteColor);
    style.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

} // namespace veskora::test
