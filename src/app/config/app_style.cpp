#include "app_style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace veskora {

namespace {

// The fixed tones of one brightness; the site palette supplies the rest.
struct FixedTones {
    QColor page;       // page and top bar background
    QColor surface;    // cards, dialogs, menus
    QColor onSurface;  // text on surfaces
    QColor background; // colour-scheme background
    QColor onBackground;
    QColor onError;
    QColor border; // cards, dividers, inputs
    QColor inputFill;
    QColor hint;
    int shadowAlphaPercent; // dialog shadow, black
};

// The fixed tones of one brightness, taken from the style tokens so the sheet, the palette and the
// views share one set of values; the colour-scheme tones only the sheet's roles need stay here.
FixedTones tonesFor(const StyleTokens& t) {
    const bool dark = t.dark;
    return {t.page,
            t.surface,
            t.textPrimary,
            QColor(dark ? 0x121212 : 0xFFFFFF),
            QColor(dark ? Qt::white : Qt::black),
            QColor(dark ? Qt::black : Qt::white),
            t.border,
            t.surfaceAlt,
            t.mutedText,
            dark ? 60 : 15};
}

QColor withAlpha(QColor c, double opacity) {
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

// The colour seen when `top` at `opacity` lies over `base`.
QColor over(const QColor& base, const QColor& top, double opacity) {
    const auto mix = [opacity](int b, int t) { return qRound(b + (t - b) * opacity); };
    return QColor(mix(base.red(), top.red()), mix(base.green(), top.green()), mix(base.blue(), top.blue()),
                  base.alpha());
}

QString css(const QColor& c) {
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QString buildStyleSheet(const SitePalette& p, const FixedTones& t, bool dark) {
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor hoverFill = over(p.primaryLight, white, dark ? 0.08 : 0.12);
    const QColor pressedFill = over(p.primaryDark, black, 0.15);
    const QColor outlinedHover = dark ? p.primaryLight : p.primary;

    QString s;
    s += QStringLiteral("QMainWindow { background: %1; }\n").arg(css(t.page));
    s += QStringLiteral("QDialog { background: %1; }\n").arg(css(t.surface));
    s += QStringLiteral("QToolTip { background: %1; color: %2; border: 1px solid %3; padding: 4px 8px; }\n")
             .arg(css(t.surface), css(t.onSurface), css(t.border));

    // Filled buttons are the default; a 1px transparent border keeps their size equal to outlined ones.
    s += QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid transparent;"
                        " border-radius: 12px; padding: 11px 20px; font-weight: 600; }\n")
             .arg(css(p.primary), css(white));
    s += QStringLiteral("QPushButton:hover { background: %1; }\n").arg(css(hoverFill));
    s += QStringLiteral("QPushButton:pressed { background: %1; }\n").arg(css(pressedFill));
    s += QStringLiteral("QPushButton:disabled { background: %1; color: %2; }\n")
             .arg(css(withAlpha(p.primary, 0.38)), css(withAlpha(white, 0.54)));

    s += QStringLiteral("QPushButton[variant=\"outlined\"] { background: transparent; color: %1;"
                        " border: 1px solid %2; }\n")
             .arg(css(t.onSurface), css(t.border));
    s += QStringLiteral("QPushButton[variant=\"outlined\"]:hover { background: %1; color: %2;"
                        " border: 1px solid %2; }\n")
             .arg(css(withAlpha(p.primary, dark ? 0.10 : 0.08)), css(outlinedHover));
    s += QStringLiteral("QPushButton[variant=\"outlined\"]:pressed { background: %1; }\n")
             .arg(css(withAlpha(p.primary, dark ? 0.18 : 0.14)));
    s += QStringLiteral("QPushButton[variant=\"outlined\"]:disabled { color: %1; border-color: %2; }\n")
             .arg(css(t.hint), css(t.border));

    s += QStringLiteral("QPushButton[variant=\"text\"] { background: transparent; color: %1; border: none;"
                        " padding: 12px 12px; }\n")
             .arg(css(dark ? p.primaryLight : p.primary));
    s += QStringLiteral("QPushButton[variant=\"text\"]:hover { background: %1; }\n")
             .arg(css(withAlpha(p.primary, dark ? 0.10 : 0.08)));
    s += QStringLiteral("QPushButton[variant=\"text\"]:disabled { color: %1; }\n").arg(css(t.hint));

    // Inputs: the focused border is thicker, so the padding shrinks by the difference.
    s += QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit { background: %1; color: %2;"
                        " border: 1px solid %3; border-radius: 12px; padding: 11px 15px;"
                        " selection-background-color: %4; selection-color: %5; }\n")
             .arg(css(t.inputFill), css(t.onSurface), css(t.border), css(p.primary), css(white));
    s += QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid %1;"
                        " padding: 10px 14px; }\n")
             .arg(css(p.primary));
    s += QStringLiteral("QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled { color: %1; }\n")
             .arg(css(t.hint));

    s += QStringLiteral(
             "QFrame[card=\"true\"] { background: %1; border: 1px solid %2; border-radius: 16px; }\n")
             .arg(css(t.surface), css(t.border));
    s += QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px; }\n"
                        "QMenu::item { padding: 6px 16px; border-radius: 6px; }\n"
                        "QMenu::item:selected { background: %4; color: %2; }\n")
             .arg(css(t.surface), css(t.onSurface), css(t.border), css(withAlpha(p.primary, 0.12)));

    s += QStringLiteral("QLabel[role=\"title\"] { color: %1; font-size: 18px; font-weight: 600; }\n")
             .arg(css(t.onSurface));
    s += QStringLiteral("QLabel[role=\"muted\"] { color: %1; }\n").arg(css(t.hint));
    s += QStringLiteral("QLabel[role=\"error\"] { color: %1; }\n").arg(css(AppStyle::errorColor));
    return s;
}

QPalette buildPalette(const SitePalette& p, const FixedTones& t) {
    QPalette pal;
    const QColor white(Qt::white);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? withAlpha(t.onSurface, 0.38) : t.onSurface;
        pal.setColor(group, QPalette::Window, t.page);
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Base, t.surface);
        pal.setColor(group, QPalette::AlternateBase, t.inputFill);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::Button, t.surface);
        pal.setColor(group, QPalette::ButtonText, text);
        pal.setColor(group, QPalette::BrightText, white);
        pal.setColor(group, QPalette::PlaceholderText, t.hint);
        pal.setColor(group, QPalette::ToolTipBase, t.surface);
        pal.setColor(group, QPalette::ToolTipText, t.onSurface);
        pal.setColor(group, QPalette::Highlight, disabled ? withAlpha(p.primary, 0.38) : p.primary);
        pal.setColor(group, QPalette::HighlightedText, white);
        pal.setColor(group, QPalette::Link, p.primary);
        pal.setColor(group, QPalette::LinkVisited, p.primaryDark);
        pal.setColor(group, QPalette::Light, t.surface);
        pal.setColor(group, QPalette::Midlight, t.border);
        pal.setColor(group, QPalette::Mid, t.border);
        pal.setColor(group, QPalette::Dark, t.hint);
        pal.setColor(group, QPalette::Shadow, withAlpha(QColor(Qt::black), t.shadowAlphaPercent / 100.0));
    }
    return pal;
}

} // namespace

const QString AppStyle::fontFamily = QStringLiteral("Inter");
const QColor AppStyle::errorColor = QColor(0xEF4444);

AppStyle AppStyle::fromPalette(const SitePalette& sitePalette, bool dark) {
    AppStyle style;
    style.tokens = StyleTokens::of(sitePalette, dark);
    const FixedTones tones = tonesFor(style.tokens);
    style.sitePalette = sitePalette;
    style.dark = dark;
    style.palette = buildPalette(sitePalette, tones);
    style.styleSheet = buildStyleSheet(sitePalette, tones, dark);
    style.font = QFont(fontFamily);
    style.font.setPixelSize(14);
    return style;
}

void AppStyle::apply(QApplication& app) const {
    // Replacing the application's style costs some 13 ms however few widgets there are (Qt reads
    // the platform's fonts and palettes again), and taking the sheet off to put another one on
    // replaces it twice. A shop's colour arriving after sign-in keeps the brightness, so the new
    // palette and sheet go over the old ones and the widgets are only polished again. A switch
    // between light and dark takes the sheet off first: polished again in place, widgets whose
    // palette the old sheet set would keep the old brightness.
    if (isFusion(styleUnderSheet(app)) && !app.styleSheet().isEmpty() && isDark(QApplication::palette()) == dark) {
        // Each of these is sent to every widget, even when nothing changes.
        if (QApplication::palette() != palette)
            QApplication::setPalette(palette);
        if (QApplication::font() != font)
            QApplication::setFont(font);
        if (app.styleSheet() != styleSheet)
            app.setStyleSheet(styleSheet);
        return;
    }
    app.setStyleSheet(QString());
    if (!isFusion(app.style()))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    app.setStyleSheet(styleSheet);
}

QStyle* AppStyle::styleUnderSheet(QApplication& app) {
    QStyle* style = app.style();
    // While a sheet is set, style() is the sheet's wrapper, which holds the style underneath.
    if (!app.styleSheet().isEmpty())
        if (auto* base = style->findChild<QStyle*>(QString(), Qt::FindDirectChildrenOnly))
            return base;
    return style;
}

bool AppStyle::isFusion(const QStyle* style) {
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

bool AppStyle::isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace veskora
