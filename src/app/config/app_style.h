#pragma once

#include "app_export.h"
#include "site_palette.h"
#include "style_tokens.h"

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QStyle;

namespace veskora {

// One application theme: the QPalette, the application style sheet and the UI font built from a
// site palette in its light or dark form. Custom-painted components read the QPalette roles:
// Window = page background, Base = cards and surfaces, AlternateBase = input fill, Mid = borders
// and dividers, Highlight = the site's primary colour, PlaceholderText = hints and muted text.
//
// Widgets pick a variant through dynamic properties the style sheet knows:
//   QPushButton  variant = "outlined" | "text"       (otherwise a filled button)
//   QLabel       role    = "title" | "muted" | "error"
//   QFrame       card    = true                      (a bordered card)
class VESKORA_APP_EXPORT AppStyle {
public:
    static AppStyle fromPalette(const SitePalette& sitePalette, bool dark);

    // Makes this theme the application's: Fusion style (it honours palettes on every platform),
    // palette, font and style sheet.
    void apply(QApplication& app) const;
    // The style the application's sheet draws over (the style itself while no sheet is set).
    static QStyle* styleUnderSheet(QApplication& app);
    static bool isFusion(const QStyle* style);

    // Whether a widget palette is a dark one; components use it to pick their fixed tones.
    static bool isDark(const QPalette& palette);

    SitePalette sitePalette;
    bool dark = false;
    QPalette palette;
    QString styleSheet;
    QFont font;
    // The same theme as colours and text styles with their meaning, for views and painted items.
    StyleTokens tokens;

    static const QString fontFamily; // "Inter"
    static const QColor errorColor;  // EF4444
    static constexpr int buttonRadius = 12;
    static constexpr int cardRadius = 16;
    static constexpr int dialogRadius = 20;
};

} // namespace veskora
