#pragma once

#include <QString>

namespace veskora::test {

// Makes the light or dark theme of a site colour the program's own, as the shell does on a change:
// the current site colour, then the style applied to the application.
void applyTheme(bool dark, const QString& siteColor = QStringLiteral("emerald"));

} // namespace veskora::test
