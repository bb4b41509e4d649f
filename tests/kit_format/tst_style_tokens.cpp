// Style tokens of two palettes in both brightnesses, as literal colours, and the text style helpers.
#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "test_theme.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

using namespace veskora;

namespace {
// Turns a colour into eight upper-case digits with alpha first: name() gives "#ff64748b", mid(1)
// drops the hash, and the result is "FF64748B". Keeping the alpha lets the tables tell a
// translucent token such as "6E000000" from solid black.
QString hex(const QColor& c) {
    return c.name(QColor::HexArgb).mid(1).toUpper();
}
} // namespace

// The early slots check values: tokens built from a palette and a brightness are compared with
// colours written out by hand, and text styles with their css or with the font and palette they
// leave behind. The last two slots check behaviour on the running application, which they theme
// through test::applyTheme. The site colour and the application's style sheet are shared by the
// whole process, so a slot that changes one puts it back or clears it at its end.
class TstStyleTokens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colours_data();
    void colours();
    void textStyles_data();
    void textStyles();
    void textStyleOnLabelAndFont();
    void tokensOfTheCurrentPaletteAndWidget();
    void constantTones();
    void labelColourHoldsUnderTheApplicationSheet();
    void anotherThemeOnlyRepolishes();
};

void TstStyleTokens::colours_data() {
    // The site colour is either a palette name or a hex colour; both go through
    // AppTheme::getPalette.
    QTest::addColumn<QString>("siteColor");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("expected");
    // page, surface, surfaceAlt, surfaceRaised, surfaceTint, border, textPrimary, mutedText, inactive,
    // primary, primaryDark, primaryLight, onPrimary, amount, success, successStrong, successText,
    // warning, warningStrong, warningText, danger, onDanger, info, infoText, skeletonBase,
    // skeletonHighlight, inactiveText, dangerSurface, dangerBorder, dangerOnSurface, warningSurface,
    // warningBorder, scrim, savedSurface, savedBorder, discount, dues, payLater, walkInAvatar
    QTest::newRow("emerald, light") << "emerald" << false
                                    << QStringList{"FFF4F6FB", "FFFFFFFF", "FFF8FAFC", "FFFFFFFF", "FFF8FAFC",
                                                   "FFE2E8F0", "FF0F172A", "FF64748B", "FF94A3B8", "FF10B981",
                                                   "FF059669", "FF34D399", "FFFFFFFF", "FF10B981", "FF10B981",
                                                   "FF16A34A", "FF15803D", "FFF59E0B", "FFD97706", "FFB45309",
                                                   "FFEF4444", "FFFFFFFF", "FF3B82F6", "FF2563EB", "FFE2E8F0",
                                                   "FFF1F5F9", "FF64748B", "FFFEF2F2", "FFFCA5A5", "FF991B1B",
                                                   "FFFEFCE8", "FFFDE047", "6E000000", "FFFEFCE8", "FFEAB308",
                                                   "FFF43F5E", "FFEA580C", "FFF97316", "FF9CA3AF"};
    // The brightness changes surfaces, borders and texts, but the primary shades and the strong
    // tones stay as in the light row. The surface tint is the odd one: a white of alpha 08 laid
    // over what is behind it, not a solid colour.
    QTest::newRow("emerald, dark") << "emerald" << true
                                   << QStringList{"FF0F111D", "FF181A2A", "FF22253B", "FF1E293B", "08FFFFFF",
                                                  "FF2E324E", "FFF8FAFC", "FF94A3B8", "FF94A3B8", "FF10B981",
                                                  "FF059669", "FF34D399", "FFFFFFFF", "FF10B981", "FF10B981",
                                                  "FF16A34A", "FF4ADE80", "FFF59E0B", "FFD97706", "FFFBBF24",
                                                  "FFEF4444", "FFFFFFFF", "FF3B82F6", "FF2563EB", "FF1E293B",
                                                  "FF334155", "FF64748B", "FF450A0A", "FF991B1B", "FFFCA5A5",
                                                  "FF423A0C", "FFFDE047", "6E000000", "FF3A3012", "FFF59E0B",
                                                  "FFF43F5E", "FFEA580C", "FFF97316", "FF9CA3AF"};
    // Against the light emerald row only the three primary shades and the amount differ. Success
    // stays green, which shows that it is a tone of its own, although in emerald it equals the
    // primary colour.
    QTest::newRow("rose, light") << "rose" << false
                                 << QStringList{"FFF4F6FB", "FFFFFFFF", "FFF8FAFC", "FFFFFFFF", "FFF8FAFC",
                                                "FFE2E8F0", "FF0F172A", "FF64748B", "FF94A3B8", "FFE11D48",
                                                "FFBE123C", "FFFB7185", "FFFFFFFF", "FFE11D48", "FF10B981",
                                                "FF16A34A", "FF15803D", "FFF59E0B", "FFD97706", "FFB45309",
                                                "FFEF4444", "FFFFFFFF", "FF3B82F6", "FF2563EB", "FFE2E8F0",
                                                "FFF1F5F9", "FF64748B", "FFFEF2F2", "FFFCA5A5", "FF991B1B",
                                                "FFFEFCE8", "FFFDE047", "6E000000", "FFFEFCE8", "FFEAB308",
                                                "FFF43F5E", "FFEA580C", "FFF97316", "FF9CA3AF"};
    // A custom colour has no ready-made shades, so they are worked out from it. In the expected
    // dark shade each channel is about four fifths of the original: 33, 66, CC (51, 102, 204)
    // become 29, 52, A3 (41, 82, 163). The light shade moves each channel a little over a quarter
    // of the way to 255.
    QTest::newRow("custom #3366CC, dark")
        << "#3366cc" << true
        << QStringList{"FF0F111D", "FF181A2A", "FF22253B", "FF1E293B", "08FFFFFF", "FF2E324E", "FFF8FAFC",
                       "FF94A3B8", "FF94A3B8", "FF3366CC", "FF2952A3", "FF6C91DA", "FFFFFFFF", "FF3366CC",
                       "FF10B981", "FF16A34A", "FF4ADE80", "FFF59E0B", "FFD97706", "FFFBBF24", "FFEF4444",
                       "FFFFFFFF", "FF3B82F6", "FF2563EB", "FF1E293B", "FF334155", "FF64748B", "FF450A0A",
                       "FF991B1B", "FFFCA5A5", "FF423A0C", "FFFDE047", "6E000000", "FF3A3012", "FFF59E0B",
                       "FFF43F5E", "FFEA580C", "FFF97316", "FF9CA3AF"};
}

void TstStyleTokens::colours() {
    QFETCH(QString, siteColor);
    QFETCH(bool, dark);
    QFETCH(QStringList, expected);
    const StyleTokens t = StyleTokens::of(AppTheme::getPalette(siteColor), dark);
    QCOMPARE(t.dark, dark);
    // This list must keep the order of the names above the rows, since the comparison goes by
    // position. A new token has to enter the names, this list and each row at the same place.
    const QStringList actual{hex(t.page),           hex(t.surface),
                             hex(t.surfaceAlt),     hex(t.surfaceRaised),
                             hex(t.surfaceTint),    hex(t.border),
                             hex(t.textPrimary),    hex(t.mutedText),
                             hex(t.inactive),       hex(t.primary),
                             hex(t.primaryDark),    hex(t.primaryLight),
                             hex(t.onPrimary),      hex(t.amount),
                             hex(t.success),        hex(t.successStrong),
                             hex(t.successText),    hex(t.warning),
                             hex(t.warningStrong),  hex(t.warningText),
                             hex(t.danger),         hex(t.onDanger),
                             hex(t.info),           hex(t.infoText),
                             hex(t.skeletonBase),   hex(t.skeletonHighlight),
                             hex(t.inactiveText),   hex(t.dangerSurface),
                             hex(t.dangerBorder),   hex(t.dangerOnSurface),
                             hex(t.warningSurface), hex(t.warningBorder),
                             hex(t.scrim),          hex(t.savedSurface),
                             hex(t.savedBorder),    hex(t.discount),
                             hex(t.dues),           hex(t.payLater),
                             hex(t.walkInAvatar)};
    QCOMPARE(actual, expected);
}

void TstStyleTokens::textStyles_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("expected"); // the css() of each style, in declaration order
    // Title, heading, body and field label share the main text colour, while subtitle and caption
    // take the muted one. Sizes and weights are the same in the dark row; only these two colours
    // change there.
    QTest::newRow("light, blue") << false
                                 << QStringList{"color: #0f172a; font-size: 18px; font-weight: 600;",
                                                "color: #0f172a; font-size: 15px; font-weight: 700;",
                                                "color: #64748b; font-size: 14px; font-weight: 400;",
                                                "color: #0f172a; font-size: 14px; font-weight: 400;",
                                                "color: #0f172a; font-size: 13px; font-weight: 600;",
                                                "color: #64748b; font-size: 12px; font-weight: 400;",
                                                "color: #2563eb; font-size: 22px; font-weight: 800;"};
    // The amount keeps #2563eb on dark as well, since it follows the palette and not the
    // brightness.
    QTest::newRow("dark, blue") << true << QStringList{"color: #f8fafc; font-size: 18px; font-weight: 600;",
                                                       "color: #f8fafc; font-size: 15px; font-weight: 700;",
                                                       "color: #94a3b8; font-size: 14px; font-weight: 400;",
                                                       "color: #f8fafc; font-size: 14px; font-weight: 400;",
                                                       "color: #f8fafc; font-size: 13px; font-weight: 600;",
                                                       "color: #94a3b8; font-size: 12px; font-weight: 400;",
                                                       "color: #2563eb; font-size: 22px; font-weight: 800;"};
}

void TstStyleTokens::textStyles() {
    QFETCH(bool, dark);
    QFETCH(QStringList, expected);
    const StyleTokens t = StyleTokens::of(AppTheme::getPalette(QStringLiteral("blue")), dark);
    // The texts are matched by position, so the calls follow the order of the rows' strings.
    const QStringList actual{t.title.css(),      t.heading.css(), t.subtitle.css(),  t.body.css(),
                             t.fieldLabel.css(), t.caption.css(), t.amountText.css()};
    QCOMPARE(actual, expected);
}

void TstStyleTokens::textStyleOnLabelAndFont() {
    // A QColor made from a plain RGB number is opaque, whatever its top byte holds, so 0x0F172A
    // needs no alpha.
    const TextStyle title{18, QFont::DemiBold, QColor(0x0F172A)};
    QFont f(QStringLiteral("Inter"));
    // QFont keeps its size either in points or in pixels. Starting from 30 points shows that
    // applyTo() switches the font to pixels; family and italic are set so that the test can see
    // them survive.
    f.setPointSize(30);
    f.setItalic(true);
    title.applyTo(f);
    QCOMPARE(f.pixelSize(), 18);
    QCOMPARE(f.weight(), QFont::DemiBold);
    QCOMPARE(f.family(), QStringLiteral("Inter"));
    QVERIFY(f.italic());

    QLabel label(QStringLiteral("Products"));
    QFont own(QStringLiteral("Inter"));
    // The label starts with a size of its own, so the 12 checked below can only come from the
    // caption style.
    own.setPixelSize(9);
    label.setFont(own);
    const TextStyle caption{12, QFont::Normal, QColor(0x64748B)};
    caption.applyTo(&label);
    QCOMPARE(label.font().pixelSize(), 12);
    QCOMPARE(label.font().weight(), QFont::Normal);
    QCOMPARE(label.font().family(), QStringLiteral("Inter"));
    // The colour reaches the label as the WindowText role of its palette, which is the role a
    // QLabel draws its text with.
    QCOMPARE(hex(label.palette().color(QPalette::WindowText)), QStringLiteral("FF64748B"));
    // The cast gives the null pointer the label type, so that the compiler can choose among the
    // overloads of applyTo().
    caption.applyTo(static_cast<QLabel*>(nullptr)); // nothing to style, nothing happens

    const TextStyle translucent{10, QFont::Bold, QColor(255, 0, 0, 128)};
    // A translucent colour is written with eight digits and the alpha first: 128 is hex 80, hence
    // #80ff0000. The opaque colours in the tables above keep the six-digit form.
    QCOMPARE(translucent.css(), QStringLiteral("color: #80ff0000; font-size: 10px; font-weight: 700;"));
}

void TstStyleTokens::tokensOfTheCurrentPaletteAndWidget() {
    // The site colour is static state of AppTheme, so the value found here is kept and restored in
    // the last line for the slots that follow.
    const QString before = AppTheme::currentSiteColor();
    AppTheme::setCurrentSiteColor(QStringLiteral("purple"));
    // current() takes only the brightness; the palette comes from the site colour set just above.
    // Primary and amount share the purple in both brightnesses.
    QCOMPARE(hex(StyleTokens::current(false).primary), QStringLiteral("FF7C3AED"));
    QCOMPARE(hex(StyleTokens::current(true).amount), QStringLiteral("FF7C3AED"));

    QWidget darkWidget;
    // The two widgets are set up alike except for their palettes, so the palette alone must tell
    // forWidget() whether to return dark or light tokens.
    darkWidget.setPalette(AppTheme::getDarkTheme(QStringLiteral("purple")).palette);
    const StyleTokens fromDark = StyleTokens::forWidget(&darkWidget);
    QVERIFY(fromDark.dark);
    QCOMPARE(hex(fromDark.border), QStringLiteral("FF2E324E"));
    QCOMPARE(hex(fromDark.primaryLight), QStringLiteral("FFA78BFA"));

    QWidget lightWidget;
    lightWidget.setPalette(AppTheme::getLightTheme(QStringLiteral("purple")).palette);
    const StyleTokens fromLight = StyleTokens::forWidget(&lightWidget);
    QVERIFY(!fromLight.dark);
    QCOMPARE(hex(fromLight.border), QStringLiteral("FFE2E8F0"));

    // The theme carries the tokens of its own brightness and palette.
    const AppStyle dark = AppTheme::getDarkTheme(QStringLiteral("teal"));
    QVERIFY(dark.tokens.dark);
    // The current site colour is still purple here. Teal in the tokens shows that a theme follows
    // the name it was asked for and not the current setting.
    QCOMPARE(hex(dark.tokens.primary), QStringLiteral("FF0D9488"));
    QCOMPARE(hex(dark.tokens.surfaceAlt), QStringLiteral("FF22253B"));
    AppTheme::setCurrentSiteColor(before);
}

void TstStyleTokens::constantTones() {
    // These tones take neither a palette nor a brightness, so one shared object serves all themes
    // and a single check of each value is enough.
    const ConstantTones& c = ConstantTones::get();
    QCOMPARE(hex(c.sidebar.background), QStringLiteral("FF0F172A"));
    QCOMPARE(hex(c.sidebar.chipBorder), QStringLiteral("FF334155"));
    QCOMPARE(hex(c.sidebar.shieldEnd), QStringLiteral("FF059669"));
    QCOMPARE(hex(c.receipt.ink), QStringLiteral("FF212121"));
    QCOMPARE(hex(c.receipt.paperBorder), QStringLiteral("FFE0E0E0"));
    QCOMPARE(hex(c.brand.primary), QStringLiteral("FF0F766E"));
    QCOMPARE(hex(c.brand.disabled), QStringLiteral("FF5EA59F"));
    QCOMPARE(hex(c.brand.splash), QStringLiteral("FF0B0F19"));
    QCOMPARE(hex(c.signIn.errorText), QStringLiteral("FFBE123C"));
    QCOMPARE(hex(c.signIn.label), QStringLiteral("FF334155"));
    QCOMPARE(hex(c.notice.failure), QStringLiteral("FFF44336"));
}

// The application sets a style sheet for the whole program; a label styled through its palette
// must still draw in its token colour under it.
void TstStyleTokens::labelColourHoldsUnderTheApplicationSheet() {
    // The theme has to be applied first, because it is what puts the application sheet in place
    // that the label's palette must hold against.
    test::applyTheme(false);
    QLabel label(QStringLiteral("IIII"));
    const TextStyle big{40, QFont::Black, QColor(0xEF4444)};
    big.applyTo(&label);
    // The label is not shown and has no layout, so it is given the size its text needs before it
    // is drawn.
    label.resize(label.sizeHint());
    const QImage image = label.grab().toImage();
    int exact = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte: an opaque pixel 0xFFEF4444 becomes 0xEF4444. Only
            // exact matches count, so edge pixels mixed with the background are left out.
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xEF4444)
                ++exact;
        }
    }
    // A threshold instead of an exact count allows for differences between fonts and renderers.
    // The message carries the count, which a bare failure would not show.
    QVERIFY2(exact > 20, qPrintable(QString::number(exact)));
    // The sheet is cleared so that the next slot does not start under it.
    qApp->setStyleSheet(QString());
}

namespace {
// Counts the application-wide palette and font changes a widget is told of.
struct ChangeCounter : QObject {
    int palette = 0;
    int font = 0;
    // Each comparison adds 0 or 1 to its counter. Returning false lets the event go on to the
    // widget, which must still receive it to update its own palette.
    bool eventFilter(QObject*, QEvent* e) override {
        palette += e->type() == QEvent::ApplicationPaletteChange;
        font += e->type() == QEvent::ApplicationFontChange;
        return false;
    }
};
} // namespace

// A shop's colour arriving after sign-in changes the theme: the sheet is re-read over the same
// style (replacing the style costs a frame's time on its own), and what did not change is not
// sent to every widget again.
void TstStyleTokens::anotherThemeOnlyRepolishes() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Starting from another style makes the Fusion check below meaningful: the theme has to bring
    // Fusion in itself.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    test::applyTheme(false, QStringLiteral("emerald"));
    QVERIFY(AppStyle::isFusion(AppStyle::styleUnderSheet(*app)));
    // While a sheet is set, app->style() is a wrapper that Qt puts around the real style. The
    // QPointer turns null if that wrapper is deleted, so the test can tell a kept wrapper from a
    // new one that happens to sit at the same address.
    const QPointer<QStyle> wrapper = app->style();

    QLabel label(QStringLiteral("Total"));
    label.show();
    ChangeCounter counter;
    // The filter goes on after the first theme and after show(), so the counts begin with the
    // change from emerald to indigo.
    label.installEventFilter(&counter);
    test::applyTheme(false, QStringLiteral("indigo"));
    // Events that Qt has queued are delivered here; without this the counters and the label's
    // palette could be read too early.
    QCoreApplication::processEvents();
    // The wrapper must still be alive before the pointer comparison says anything: a deleted one
    // would read as null.
    QVERIFY(wrapper);
    QCOMPARE(app->style(), wrapper.data());
    QVERIFY(AppStyle::isFusion(AppStyle::styleUnderSheet(*app)));
    const AppStyle indigo = AppTheme::getLightTheme(QStringLiteral("indigo"));
    QCOMPARE(app->styleSheet(), indigo.styleSheet);
    QCOMPARE(label.palette().color(QPalette::Highlight), indigo.palette.color(QPalette::Highlight));
    // Both themes use the same font, so the label must not hear of any font change.
    QCOMPARE(counter.font, 0);

    // Light to dark takes the sheet off first (see apply): the palette reaches every widget.
    test::applyTheme(true, QStringLiteral("indigo"));
    QCoreApplication::processEvents();
    QVERIFY(AppStyle::isFusion(AppStyle::styleUnderSheet(*app)));
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             AppTheme::getDarkTheme(QStringLiteral("indigo")).palette.color(QPalette::Window));
    // Comparing the label with the application palette shows that the new colours arrived at an
    // existing widget and not only at the application.
    QCOMPARE(label.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));

    // The same theme again: nothing to tell anyone.
    const QPointer<QStyle> darkWrapper = app->style();
    // The earlier switches may already have raised the counters, so the repeat is measured against
    // these values and not against zero.
    const int palettesBefore = counter.palette;
    const int fontsBefore = counter.font;
    test::applyTheme(true, QStringLiteral("indigo"));
    QCoreApplication::processEvents();
    // An unchanged theme must leave the wrapper in place and both counters where they were.
    QCOMPARE(app->style(), darkWrapper.data());
    QCOMPARE(counter.palette, palettesBefore);
    QCOMPARE(counter.font, fontsBefore);
    app->setStyleSheet(QString());
}

// Labels, styles and palettes need a full QApplication, so this test uses the main macro that
// creates one.
QTEST_MAIN(TstStyleTokens)
#include "tst_style_tokens.moc"
