#pragma once

#include <QString>

class QWidget;

namespace veskora::test {

// Makes the light or dark theme of a site colour the program's own, as the shell does on a change:
// the current site colour, then the style applied to the application.
void applyTheme(bool dark, const QString& siteColor = QStringLiteral("emerald"));

// What on a page still shows another theme than the dark (or light) one: the title label named
// titleName not in the title tone, or a card (a frame marked "card") not on the surface tone, or
// fewer than two cards; empty when the whole page is in that theme.
QString themeMismatch(QWidget* page, const QString& titleName, bool dark);

} // namespace veskora::test
