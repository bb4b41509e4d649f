/*
 * Turns a site palette and a brightness into the full set of colours and text styles that views
 * paint with. StyleTokens::of fills the set; current passes it the process-wide palette, and
 * forWidget first reads the brightness from a widget and then goes through current. Each result is
 * a snapshot held by value, so a view that keeps one has to ask again after the palette or the
 * theme changes. ConstantTones stands apart as one shared set that neither input reaches.
 */
#include "style_tokens.h"

#include "app_style.h"
#include "app_theme.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace veskora {

void TextStyle::applyTo(QFont& font) const {
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
}

void TextStyle::applyTo(QLabel* label) const {
    if (!label)
        return;
    // Works on copies of the label's font and palette, so the family and the other colour roles
    // survive; only size, weight and WindowText, the role a label draws its text with, are
    // replaced.
    QFont f = label->font();
    applyTo(f);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QString TextStyle::css() const {
    // An opaque colour is written as #rrggbb, any other as #aarrggbb with alpha first, the order
    // Qt style sheets read: black at alpha 110 gives "#6e000000".
    return QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
        .arg(color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb))
        .arg(pixelSize)
        .arg(int(weight));
}

StyleTokens StyleTokens::of(const SitePalette& palette, bool dark) {
    StyleTokens t;
    t.dark = dark;
    // QColor ignores the alpha byte of a plain integer, so the six-digit values here come out
    // fully opaque.
    t.page = QColor(dark ? 0x0F111D : 0xF4F6FB);
    t.surface = QColor(dark ? 0x181A2A : 0xFFFFFF);
    t.surfaceAlt = QColor(dark ? 0x22253B : 0xF8FAFC);
    t.surfaceRaised = QColor(dark ? 0x1E293B : 0xFFFFFF);
    // A translucent tone needs the four-part constructor: white at 8 of 255, about 3%, slightly
    // lightens whatever surface lies beneath.
    t.surfaceTint = dark ? QColor(255, 255, 255, 8) : QColor(0xF8FAFC);
    t.border = QColor(dark ? 0x2E324E : 0xE2E8F0);

    t.textPrimary = QColor(dark ? 0xF8FAFC : 0x0F172A);
    t.mutedText = QColor(dark ? 0x94A3B8 : 0x64748B);
    // Idle toggles keep their light tones in the dark theme too.
    t.inactive = QColor(0x94A3B8);
    t.inactiveText = QColor(0x64748B);

    t.primary = palette.primary;
    t.primaryDark = palette.primaryDark;
    t.primaryLight = palette.primaryLight;
    t.onPrimary = QColor(Qt::white);
    t.amount = palette.primary;
    t.accentAlt = QColor(0x8B5CF6);

    t.success = QColor(0x10B981);
    t.successStrong = QColor(0x16A34A);
    t.successText = QColor(dark ? 0x4ADE80 : 0x15803D);
    t.warning = QColor(0xF59E0B);
    t.warningStrong = QColor(0xD97706);
    t.warningText = QColor(dark ? 0xFBBF24 : 0xB45309);
    t.danger = AppStyle::errorColor;
    t.dangerText = QColor(dark ? 0xF87171 : 0xDC2626);
    t.onDanger = QColor(Qt::white); // badges and destructive buttons keep white text in both themes
    t.info = QColor(0x3B82F6);
    t.infoText = QColor(0x2563EB);
    t.dangerSurface = QColor(dark ? 0x450A0A : 0xFEF2F2);
    t.dangerBorder = QColor(dark ? 0x991B1B : 0xFCA5A5);
    t.dangerOnSurface = QColor(dark ? 0xFCA5A5 : 0x991B1B);
    t.warningSurface = QColor(dark ? 0x423A0C : 0xFEFCE8);
    t.warningBorder = QColor(0xFDE047);
    t.cautionSurface = QColor(0xFFFBEB);
    t.cautionBorder = QColor(0xFDE68A);
    t.cautionText = QColor(0x92400E);
    t.scrim = QColor(0, 0, 0, 110);
    t.savedSurface = QColor(dark ? 0x3A3012 : 0xFEFCE8);
    t.savedBorder = QColor(dark ? 0xF59E0B : 0xEAB308);
    t.discount = QColor(0xF43F5E);
    t.dues = QColor(0xEA580C);
    t.payLater = QColor(0xF97316);
    t.walkInAvatar = QColor(0x9CA3AF);

    t.skeletonBase = QColor(dark ? 0x1E293B : 0xE2E8F0);
    t.skeletonHighlight = QColor(dark ? 0x334155 : 0xF1F5F9);

    // The text styles copy colours set above, so they must come last; changing textPrimary,
    // mutedText or amount afterwards would not reach them.
    t.title = {18, QFont::DemiBold, t.textPrimary};
    t.heading = {15, QFont::Bold, t.textPrimary};
    t.subtitle = {14, QFont::Normal, t.mutedText};
    t.body = {14, QFont::Normal, t.textPrimary};
    t.fieldLabel = {13, QFont::DemiBold, t.textPrimary};
    t.caption = {12, QFont::Normal, t.mutedText};
    t.amountText = {22, QFont::ExtraBold, t.amount};
    return t;
}

StyleTokens StyleTokens::current(bool dark) {
    return of(AppTheme::currentPalette(), dark);
}

StyleTokens StyleTokens::forWidget(const QWidget* widget) {
    // Without a widget the default palette, which follows the application's, decides the
    // brightness.
    const QPalette pal = widget ? widget->palette() : QPalette();
    return current(AppStyle::isDark(pal));
}

const ConstantTones& ConstantTones::get() {
    // Built once on the first call, and the returned reference stays valid until static objects
    // are destroyed at exit.
    static const ConstantTones tones = [] {
        ConstantTones c;
        // These lists fill the fields by position. Every field is a QColor, so a swapped or
        // inserted value still compiles and silently shifts the tones; keep the order of the
        // struct declarations.
        c.sidebar = {QColor(0x0F172A), QColor(0x1E293B), QColor(0x94A3B8), QColor(0xE2E8F0),
                     QColor(0x1E293B), QColor(0x334155), QColor(0x10B981), QColor(0x059669)};
        c.receipt = {QColor(0x212121), QColor(0x757575), QColor(0xBDBDBD), QColor(0xF44336),
                     QColor(0xFFEBEE), QColor(0xFAFAFA), QColor(0xE0E0E0)};
        c.brand = {QColor(0x0F766E), QColor(0x0D9488), QColor(0x115E59), QColor(0x5EA59F), QColor(0x14B8A6),
                   QColor(0x2DD4BF), QColor(0x0F172A), QColor(0x0B0F19), QColor(0xA855F7), QColor(0x6366F1)};
        c.signIn = {QColor(0xFFFFFF), QColor(0x0F172A), QColor(0x64748B), QColor(0x334155), QColor(0x94A3B8),
                    QColor(0xF8FAFC), QColor(0xE2E8F0), QColor(0xFFF1F2), QColor(0xFECDD3), QColor(0xBE123C)};
        c.notice = {QColor(0x323232), QColor(0x4CAF50), QColor(0xF44336)};
        return c;
    }();
    return tones;
}

} // namespace veskora
