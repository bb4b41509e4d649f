#pragma once

#include "app_export.h"
#include "app_style.h"
#include "site_palette.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace veskora {

// Turns a shop's site colour (a palette key or a hex colour) into its palette and themes, and holds
// the one process-wide current site colour that every component reads while it builds. Only the
// application frame writes it (the store's colour, "emerald" for a super-admin).
class VESKORA_APP_EXPORT AppTheme {
public:
    AppTheme() = delete;

    // The named palettes in their fixed order; keys are lower case.
    static const QList<SitePalette>& palettes();

    // Never fails: unknown or unreadable texts give the "emerald" palette.
    static SitePalette getPalette(const QString& siteColor);
    // "#RRGGBB", "RRGGBB" or "AARRGGBB" (blanks around and any "#" ignored, either letter case).
    static std::optional<QColor> tryParseHexColor(const QString& text);
    // "#" and six upper-case digits; alpha is dropped.
    static QString colorToHex(const QColor& color);

    static QString currentSiteColor();
    static void setCurrentSiteColor(const QString& siteColor);

    static SitePalette currentPalette();
    static QColor dynamicPrimary();
    static QColor dynamicPrimaryDark();
    static QColor dynamicPrimaryLight();

    static AppStyle getLightTheme(const QString& siteColor);
    static AppStyle getDarkTheme(const QString& siteColor);

    static const QString defaultPaletteKey; // "emerald"

private:
    static SitePalette customPalette(const QColor& color);
};

} // namespace veskora
