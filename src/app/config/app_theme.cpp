/*
 * Resolves a site colour text to a full palette and, on request, to a light or dark AppStyle. The
 * text is tried first as a key of the built-in table, then as a hex colour whose other tones come
 * from shifting its HSL lightness, and otherwise ends at the default palette. The current site
 * colour is kept as plain text and resolved again at each read, so setting it only changes what
 * later reads return.
 */
#include "app_theme.h"

#include <algorithm>
#include <cmath>

namespace veskora {

namespace {

// fromRgb ignores the top byte, so table values written without alpha, such as 0x10B981, come out
// opaque.
QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

SitePalette named(const char* key, const char* name, QRgb primary, QRgb dark, QRgb light, QRgb secondary,
                  QRgb sidebarActive) {
    return SitePalette{QString::fromLatin1(key),
                       QString::fromLatin1(name),
                       rgb(primary),
                       rgb(dark),
                       rgb(light),
                       rgb(secondary),
                       rgb(primary),
                       rgb(sidebarActive)};
}

// The standard HSL model on channels taken as fractions of 1. Qt's own HSL keeps 16-bit channels
// and rounds differently, so the derived tones are worked out here.
struct Hsl {
    double h = 0; // degrees
    double s = 0;
    double l = 0;
    double a = 1;
};

// For 0x10B981 (16, 185, 129) the largest channel is green: delta is 169/255 = 0.663, lightness
// 0.394, saturation 0.663 / 0.788 = 0.84 and hue (113/169 + 2) * 60 = about 160 degrees.
Hsl toHsl(const QColor& c) {
    const double r = c.red() / 255.0;
    const double g = c.green() / 255.0;
    const double b = c.blue() / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double delta = mx - mn;
    Hsl out;
    out.a = c.alpha() / 255.0;
    out.l = (mx + mn) / 2.0;
    // Greys, black and white have no spread between channels; they skip both divisions and keep
    // hue 0.
    if (delta == 0.0 || out.l == 1.0) {
        out.s = 0.0;
    } else {
        out.s = std::clamp(delta / (1.0 - std::fabs(2.0 * out.l - 1.0)), 0.0, 1.0);
    }
    if (delta != 0.0) {
        double h;
        if (mx == r)
            h = std::fmod((g - b) / delta, 6.0);
        else if (mx == g)
            h = (b - r) / delta + 2.0;
        else
            h = (r - g) / delta + 4.0;
        h *= 60.0;
        // fmod keeps the sign, so a red leaning to blue starts negative: 0xE11D48 gives about -13
        // and becomes 347. fromHsl picks its sector from a hue of 0 or more.
        if (h < 0)
            h += 360.0;
        out.h = h;
    }
    return out;
}

int channel(double fraction) {
    return static_cast<int>(std::round(std::clamp(fraction, 0.0, 1.0) * 255.0));
}

// The hue's 60-degree sector decides which channel gets the full chroma c, which gets the partial
// x and which stays 0; adding m to all three then brings the colour to the wanted lightness. Hue
// 160 is hp 2.67, so green gets c and blue gets x.
QColor fromHsl(const Hsl& hsl) {
    const double c = (1.0 - std::fabs(2.0 * hsl.l - 1.0)) * hsl.s;
    const double hp = hsl.h / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c, g = x;
    } else if (hp < 2) {
        r = x, g = c;
    } else if (hp < 3) {
        g = c, b = x;
    } else if (hp < 4) {
        g = x, b = c;
    } else if (hp < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const double m = hsl.l - c / 2.0;
    return QColor(channel(r + m), channel(g + m), channel(b + m), channel(hsl.a));
}

QColor withLightness(const Hsl& base, double lightness, double lo, double hi) {
    Hsl tone = base;
    tone.l = std::clamp(lightness, lo, hi);
    return fromHsl(tone);
}

// A local static is set at its first use, and the returned reference lets the setter write to the
// same string the readers see.
QString& currentSiteColorValue() {
    static QString value = AppTheme::defaultPaletteKey;
    return value;
}

} // namespace

const QString AppTheme::defaultPaletteKey = QStringLiteral("emerald");

const QList<SitePalette>& AppTheme::palettes() {
    static const QList<SitePalette> table{
        named("green", "Emerald Green", 0x00B26A, 0x007F49, 0x46CF8F, 0x006539, 0x064E3B),
        named("emerald", "Emerald Green", 0x10B981, 0x059669, 0x34D399, 0x047857, 0x064E3B),
        named("blue", "Ocean Blue", 0x2563EB, 0x1D4ED8, 0x60A5FA, 0x1E40AF, 0x1E3A8A),
        named("purple", "Royal Purple", 0x7C3AED, 0x6D28D9, 0xA78BFA, 0x5B21B6, 0x2E1065),
        named("rose", "Crimson Rose", 0xE11D48, 0xBE123C, 0xFB7185, 0x9F1239, 0x4C0519),
        named("orange", "Sunset Orange", 0xEA580C, 0xC2410C, 0xFB923C, 0x9A3412, 0x431407),
        named("indigo", "Midnight Indigo", 0x4F46E5, 0x4338CA, 0x818CF8, 0x3730A3, 0x1E1B4B),
        named("teal", "Cyan Teal", 0x0D9488, 0x0F766E, 0x2DD4BF, 0x115E59, 0x042F2C),
    };
    return table;
}

SitePalette AppTheme::getPalette(const QString& siteColor) {
    const auto byKey = [](const QString& key) -> const SitePalette* {
        for (const SitePalette& p : palettes()) {
            if (p.key == key)
                return &p;
        }
        return nullptr;
    };
    // Dereferenced below without a check, so the table must keep an entry whose key is
    // defaultPaletteKey.
    const SitePalette* fallback = byKey(defaultPaletteKey);
    if (siteColor.isEmpty())
        return *fallback;
    const QString wanted = siteColor.toLower().trimmed();
    if (const SitePalette* p = byKey(wanted))
        return *p;
    if (const std::optional<QColor> color = tryParseHexColor(wanted))
        return customPalette(*color);
    return *fallback;
}

// Six digits get an opaque alpha in front: "#10b981" is read as FF10B981. Other lengths, such as
// the short "#abc", give nothing.
std::optional<QColor> AppTheme::tryParseHexColor(const QString& text) {
    QString digits = text.trimmed();
    digits.remove(QLatin1Char('#'));
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    if (digits.size() != 8)
        return std::nullopt;
    // toUInt alone would also take a sign or blanks inside; only hex digits may stand here.
    for (const QChar ch : digits) {
        if (!ch.isDigit() && !(ch.toLower() >= QLatin1Char('a') && ch.toLower() <= QLatin1Char('f')))
            return std::nullopt;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // fromRgba, unlike fromRgb, keeps the alpha: "8010B981" gives alpha 128.
    return QColor::fromRgba(static_cast<QRgb>(value));
}

QString AppTheme::colorToHex(const QColor& color) {
    const uint rgbValue = color.rgba() & 0x00FFFFFFu;
    return QLatin1Char('#') + QStringLiteral("%1").arg(rgbValue, 6, 16, QLatin1Char('0')).toUpper();
}

// Each tone has its own lightness limits, so extreme colours still give distinct tones: black
// (lightness 0) gets 0.12 for dark, 0.20 for light, 0.10 for secondary and 0.08 for the sidebar.
// The colour's alpha carries over to every tone, though the key and name leave it out.
SitePalette AppTheme::customPalette(const QColor& color) {
    const Hsl hsl = toHsl(color);
    SitePalette p;
    p.key = colorToHex(color);
    p.name = QStringLiteral("Custom (") + p.key + QLatin1Char(')');
    p.primary = color;
    p.accent = color;
    p.primaryDark = withLightness(hsl, hsl.l - 0.10, 0.12, 0.85);
    p.primaryLight = withLightness(hsl, hsl.l + 0.14, 0.20, 0.92);
    p.secondary = withLightness(hsl, hsl.l - 0.16, 0.10, 0.80);
    p.sidebarActive = withLightness(hsl, hsl.l - 0.28, 0.08, 0.35);
    return p;
}

QString AppTheme::currentSiteColor() {
    return currentSiteColorValue();
}

void AppTheme::setCurrentSiteColor(const QString& siteColor) {
    currentSiteColorValue() = siteColor;
}

SitePalette AppTheme::currentPalette() {
    return getPalette(currentSiteColorValue());
}

QColor AppTheme::dynamicPrimary() {
    return currentPalette().primary;
}

QColor AppTheme::dynamicPrimaryDark() {
    return currentPalette().primaryDark;
}

QColor AppTheme::dynamicPrimaryLight() {
    return currentPalette().primaryLight;
}

AppStyle AppTheme::getLightTheme(const QString& siteColor) {
    return AppStyle::fromPalette(getPalette(siteColor), false);
}

AppStyle AppTheme::getDarkTheme(const QString& siteColor) {
    return AppStyle::fromPalette(getPalette(siteColor), true);
}

} // namespace veskora
