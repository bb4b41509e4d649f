#pragma once

#include "app_export.h"
#include "site_palette.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace veskora {

// One kind of text: size, weight and colour. Views take these instead of writing font sizes.
struct VESKORA_APP_EXPORT TextStyle {
    int pixelSize = 14;
    QFont::Weight weight = QFont::Normal;
    QColor color;

    // Sets size and weight; the family stays the font's own.
    void applyTo(QFont& font) const;
    // Sets the label's font size and weight and its text colour (through its palette).
    void applyTo(QLabel* label) const;
    // The same as a style sheet fragment, for widgets styled by sheets:
    // "color: #0f172a; font-size: 18px; font-weight: 600;".
    QString css() const;

    bool operator==(const TextStyle&) const = default;
};

// The colours and text styles of one theme with its meaning, not its value: views ask for "border"
// or "danger" and get the tone of the current palette and brightness. Values are those the views
// use today, so moving a view onto tokens changes nothing on screen.
struct VESKORA_APP_EXPORT StyleTokens {
    bool dark = false;

    // Surfaces and lines.
    QColor page;          // page and top bar background
    QColor surface;       // cards, dialogs, menus
    QColor surfaceAlt;    // input fill, boxes inside a card
    QColor surfaceRaised; // pop-up lists over a surface
    QColor surfaceTint;   // a faint box inside a card (detail rows)
    QColor border;        // card borders, dividers, input borders

    // Text.
    QColor textPrimary;  // text on surfaces
    QColor mutedText;    // secondary lines, hints, idle icons
    QColor inactive;     // idle toggles' borders and icons, chevrons, role captions
    QColor inactiveText; // idle toggles' text

    // The site palette.
    QColor primary;
    QColor primaryDark;
    QColor primaryLight;
    QColor onPrimary; // text and icons on primary fills
    QColor amount;    // emphasised money figures
    // A second accent beside the palette's: cooked products, a product's own GST rate, the
    // figure card chosen as a filter.
    QColor accentAlt;

    // Meanings.
    QColor success;       // success fills, badges and notices
    QColor successStrong; // a matched state's border and icon
    QColor successText;   // success text on a tinted box
    QColor warning;
    QColor warningStrong;
    QColor warningText;
    QColor danger;          // errors, destructive actions
    QColor dangerText;      // danger text on a surface (a table cell)
    QColor onDanger;        // text on danger fills
    QColor info;            // informative tints
    QColor infoText;        // informative text on its tint
    QColor dangerSurface;   // a cancelled line's fill
    QColor dangerBorder;    // its border
    QColor dangerOnSurface; // its text
    QColor warningSurface;  // an edited line's fill
    QColor warningBorder;   // its border
    // A cautionary notice: the till on its built-in settings, a sign-in after the session ended.
    // Amber on a pale fill in both themes, so it reads the same wherever it appears.
    QColor cautionSurface;
    QColor cautionBorder;
    QColor cautionText;
    QColor scrim;           // behind a drawer or a sheet
    QColor savedSurface;    // a product card of a line saved to a bill being edited
    QColor savedBorder;     // its border
    QColor discount;        // discount figures
    QColor dues;            // money owed: pending dues, their avatars and totals
    QColor payLater;        // the chosen "Pay Later"
    QColor walkInAvatar;    // the avatar of a walk-in customer

    // Loading placeholders.
    QColor skeletonBase;
    QColor skeletonHighlight;

    // Text styles.
    TextStyle title;      // page and dialog titles
    TextStyle heading;    // panel headings
    TextStyle subtitle;   // the line under a title
    TextStyle body;       // ordinary text
    TextStyle fieldLabel; // the label above a field
    TextStyle caption;    // small print under figures and in footers
    TextStyle amountText; // the large total of a panel

    static StyleTokens of(const SitePalette& palette, bool dark);
    // The process-wide current palette (AppTheme::currentPalette()).
    static StyleTokens current(bool dark);
    // The current palette in the brightness of the widget's palette.
    static StyleTokens forWidget(const QWidget* widget);
};

// Tones that follow neither the palette nor dark mode: the sidebar is always dark, the receipt
// paper always light, and the sign-in and start-up screens carry the product's own colours.
struct VESKORA_APP_EXPORT ConstantTones {
    struct Sidebar {
        QColor background;  // 0F172A
        QColor line;        // 1E293B: dividers, hovered header buttons
        QColor caption;     // 94A3B8: section captions, idle icons
        QColor text;        // E2E8F0: idle entry text
        QColor chip;        // 1E293B: action button fill (at an opacity)
        QColor chipBorder;  // 334155: action button border, scroll handle
        QColor shieldStart; // 10B981: the administrator badge's gradient
        QColor shieldEnd;   // 059669
    };
    struct Receipt {
        QColor ink;         // 212121
        QColor grey;        // 757575
        QColor rule;        // BDBDBD: dashed rules
        QColor red;         // F44336: cancelled marks
        QColor redTint;     // FFEBEE
        QColor paper;       // FAFAFA
        QColor paperBorder; // E0E0E0
    };
    struct Brand {
        QColor primary;     // 0F766E: sign-in button, focused fields
        QColor hover;       // 0D9488
        QColor pressed;     // 115E59
        QColor disabled;    // 5EA59F
        QColor bright;      // 14B8A6: middle of the brand gradient
        QColor glow;        // 2DD4BF: start-up loader highlight
        QColor backdrop;    // 0F172A: sign-in backdrop
        QColor splash;      // 0B0F19: start-up background
        QColor circleLeft;  // A855F7: sign-in backdrop circles
        QColor circleRight; // 6366F1
    };
    struct SignIn {
        QColor card;        // FFFFFF
        QColor text;        // 0F172A
        QColor subtitle;    // 64748B
        QColor label;       // 334155
        QColor footer;      // 94A3B8
        QColor field;       // F8FAFC
        QColor fieldBorder; // E2E8F0
        QColor errorFill;   // FFF1F2
        QColor errorBorder; // FECDD3
        QColor errorText;   // BE123C
    };
    struct Notice {
        QColor background; // 323232
        QColor success;    // 4CAF50
        QColor failure;    // F44336
    };

    Sidebar sidebar;
    Receipt receipt;
    Brand brand;
    SignIn signIn;
    Notice notice;

    static const ConstantTones& get();
};

} // namespace veskora
