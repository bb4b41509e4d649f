/*
 * Applies a theme to the running application and checks a page against the colour tokens of that
 * theme and of its opposite. The check stops at the first mismatch and returns it as text.
 */
#include "test_theme.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace veskora::test {

void applyTheme(bool dark, const QString& siteColor) {
    AppTheme::setCurrentSiteColor(siteColor);
    const AppStyle style = dark ? AppTheme::getDarkTheme(siteColor) : AppTheme::getLightTheme(siteColor);
    // Needs a QApplication to exist already, since the cast result is dereferenced.
    style.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

QString themeMismatch(QWidget* page, const QString& titleName, bool dark) {
    const StyleTokens now = StyleTokens::current(dark);
    const StyleTokens other = StyleTokens::current(!dark);
    auto* title = page->findChild<QLabel*>(titleName);
    if (!title)
        return QStringLiteral("no title ") + titleName;
    if (title->palette().color(QPalette::WindowText) != now.title.color)
        return QStringLiteral("title in ") + title->palette().color(QPalette::WindowText).name();
    int cards = 0;
    // QLabel is itself a QFrame, so this list holds labels too; the "card" property picks out the
    // cards.
    for (QFrame* card : page->findChildren<QFrame*>()) {
        if (!card->property("card").toBool())
            continue;
        ++cards;
        // A sheet naming both surface tones fails as well, which catches a card only partly
        // restyled.
        if (!card->styleSheet().contains(now.surface.name()) || card->styleSheet().contains(other.surface.name()))
            return card->objectName() + QStringLiteral(": ") + card->styleSheet();
    }
    return cards >= 2 ? QString() : QStringLiteral("fewer than two cards");
}

} // namespace veskora::test
