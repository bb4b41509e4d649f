// The application theme and the loading components, with a gallery screenshot in both themes.
#include "config/app_style.h"
#include "config/app_theme.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/loaders/modern_dashboard_skeleton.h"
#include "views/common/loaders/modern_page_loader.h"
#include "views/common/loaders/modern_product_grid_skeleton.h"
#include "views/common/loaders/modern_pulse_loader.h"
#include "views/common/loaders/modern_shimmer_placeholder.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/loaders/modern_table_skeleton.h"
#include "widget_helpers.h"

#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

using namespace veskora;

namespace {

// Roles go in as a dynamic property, which a style sheet can select on. It is set before the label
// is first shown, so it is there when the style polishes the label. A null role leaves the
// property unset, as for the plain body text.
QLabel* label(const QString& text, const char* role, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (role)
        l->setProperty("role", QString::fromLatin1(role));
    return l;
}

// A null variant leaves the property unset and gives the default button, as for Save and the busy
// button of the gallery.
QPushButton* button(const QString& text, const char* variant, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    if (variant)
        b->setProperty("variant", QString::fromLatin1(variant));
    return b;
}

// Every loading component next to a few standard widgets under the application style.
QWidget* buildGallery() {
    // The gallery has no parent, so the caller owns it. Both callers hold it in a QScopedPointer,
    // and deleting it deletes every widget built below.
    auto* gallery = new QWidget;
    gallery->setAutoFillBackground(true);
    auto* grid = new QGridLayout(gallery);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);

    // This layout belongs to no widget until it joins the grid at the end, so the widgets put in
    // it are given their parent by hand.
    auto* left = new QVBoxLayout;
    left->setSpacing(14);
    left->addWidget(label(QStringLiteral("Loading indicators"), "title", gallery));
    auto* spinners = new QHBoxLayout;
    spinners->setSpacing(18);
    spinners->addWidget(new ModernSpinner(20, std::nullopt, 2.5, gallery));
    spinners->addWidget(new ModernSpinner(16, AppStyle::errorColor, 1.8, gallery));
    spinners->addWidget(new ModernSpinner(12, std::nullopt, 2, gallery));
    auto* busy = button(QString(), nullptr, gallery);
    // The button has no text, and a button's size hint does not count a layout inside it, so its
    // width has to be set here.
    busy->setMinimumWidth(120);
    auto* busyLayout = new QHBoxLayout(busy);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->addWidget(new ModernButtonSpinner(18, Qt::white, busy), 0, Qt::AlignCenter);
    spinners->addWidget(busy);
    spinners->addStretch(1);
    left->addLayout(spinners);

    auto* splashTile = new QFrame(gallery);
    splashTile->setAutoFillBackground(true);
    // palette() gives a read-only reference, so a copy is changed and set back. The Window colour
    // is painted only because the tile fills its own background; a child widget is otherwise
    // see-through.
    QPalette tilePalette = splashTile->palette();
    tilePalette.setColor(QPalette::Window, QColor(0x042F2C)); // a dark start-up backdrop
    splashTile->setPalette(tilePalette);
    splashTile->setFixedSize(140, 140);
    auto* tileLayout = new QVBoxLayout(splashTile);
    tileLayout->addWidget(new ModernPulseLoader(76, QColor(0x0D9488), QColor(0x2DD4BF), splashTile), 0,
                          Qt::AlignCenter);
    auto* loaders = new QHBoxLayout;
    loaders->addWidget(splashTile);
    auto* pageLoader = new ModernPageLoader(QStringLiteral("Loading pending customer dues..."), 32, gallery);
    // Fixed sizes keep the loaders from sharing out the spare width of the row; the stretch after
    // them takes it.
    pageLoader->setFixedSize(280, 200);
    loaders->addWidget(pageLoader);
    auto* bareLoader = new ModernPageLoader(QString(), 38, gallery);
    bareLoader->setFixedSize(140, 200);
    loaders->addWidget(bareLoader);
    loaders->addStretch(1);
    left->addLayout(loaders);

    left->addWidget(new ModernShimmerPlaceholder(std::nullopt, 40, 12, gallery));
    left->addWidget(new ModernTableSkeleton(3, gallery));
    auto* productGrid = new ModernProductGridSkeleton(3, gallery);
    left->addWidget(productGrid);
    // Takes the spare height of the column, so the skeletons above stay at the top.
    left->addStretch(1);

    auto* card = new QFrame(gallery);
    card->setProperty("card", true);
    auto* right = new QVBoxLayout(card);
    right->setContentsMargins(20, 20, 20, 20);
    right->setSpacing(12);
    right->addWidget(label(QStringLiteral("Standard widgets"), "title", card));
    right->addWidget(label(QStringLiteral("Body text on a card, with Inter as the UI font."), nullptr, card));
    right->addWidget(label(QStringLiteral("Muted caption"), "muted", card));
    right->addWidget(label(QStringLiteral("Error: could not save"), "error", card));
    auto* name = new QLineEdit(card);
    name->setPlaceholderText(QStringLiteral("Customer name"));
    right->addWidget(name);
    auto* phone = new QLineEdit(QStringLiteral("98765 43210"), card);
    // galleryScreenshots() looks the field up by this name to give it the focus; renaming it here
    // alone breaks that test.
    phone->setObjectName(QStringLiteral("focusedEdit"));
    right->addWidget(phone);
    auto* disabledEdit = new QLineEdit(QStringLiteral("Disabled field"), card);
    disabledEdit->setEnabled(false);
    right->addWidget(disabledEdit);
    auto* buttons = new QGridLayout;
    buttons->addWidget(button(QStringLiteral("Save"), nullptr, card), 0, 0);
    buttons->addWidget(button(QStringLiteral("Cancel"), "outlined", card), 0, 1);
    buttons->addWidget(button(QStringLiteral("Details"), "text", card), 1, 0);
    auto* disabled = button(QStringLiteral("Disabled"), nullptr, card);
    disabled->setEnabled(false);
    buttons->addWidget(disabled, 1, 1);
    right->addLayout(buttons);
    right->addStretch(1);

    grid->addLayout(left, 0, 0);
    grid->addWidget(card, 0, 1);
    // Spare width goes 3 to 2. Of the 1100 set below, 48 are margins and 24 the gap, so 1028 is
    // left: about 617 for the left column and 411 for the card, as long as their minimum widths
    // allow it.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    gallery->resize(1100, 840);
    return gallery;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. The tests share one QApplication: a style
// applied to it by one test is not taken back and is still there for the next ones.
class TstLoadingIndicators : public QObject {
    Q_OBJECT
private slots:
    void init();
    void themeFromPalette_data();
    void themeFromPalette();
    void styleSheetParsesAndFontResolves();
    void spinnerFollowsPalette();
    void animationsRunOnlyWhileShown();
    void pageLoaderMessage();
    void tableSkeletonRows();
    void productGridColumns_data();
    void productGridColumns();
    void productGridBlocks();
    void dashboardKpiCardsPerLine_data();
    void dashboardKpiCardsPerLine();
    void galleryScreenshots();
    void keptPicturesShowWhatIsUnder();
};

// Runs before each test function and each data row. Some tests switch the site colour to purple or
// blue, and spinnerFollowsPalette() starts from emerald, so the colour is set again here. The
// style applied to the application is not reset.
void TstLoadingIndicators::init() {
    AppTheme::setCurrentSiteColor(QStringLiteral("emerald"));
}

// The colours are compared with QColor::name(), which gives "#rrggbb" in lower case, so the
// expected strings have to be lower case too.
void TstLoadingIndicators::themeFromPalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("border");
    QTest::newRow("light") << false << "#f4f6fb"
                           << "#ffffff"
                           << "#0f172a"
                           << "#e2e8f0";
    QTest::newRow("dark") << true << "#0f111d"
                          << "#181a2a"
                          << "#f8fafc"
                          << "#2e324e";
}

void TstLoadingIndicators::themeFromPalette() {
    QFETCH(bool, dark);
    QFETCH(QString, window);
    QFETCH(QString, surface);
    QFETCH(QString, text);
    QFETCH(QString, border);
    const AppStyle style = dark ? AppTheme::getDarkTheme(QStringLiteral("blue"))
                                : AppTheme::getLightTheme(QStringLiteral("blue"));
    QCOMPARE(style.dark, dark);
    QCOMPARE(style.sitePalette.key, QStringLiteral("blue"));
    QCOMPARE(style.palette.color(QPalette::Window).name(), window);
    QCOMPARE(style.palette.color(QPalette::Base).name(), surface);
    QCOMPARE(style.palette.color(QPalette::Text).name(), text);
    QCOMPARE(style.palette.color(QPalette::Mid).name(), border);
    // The accent is the same in the light and the dark row, so it is written here and not in the
    // data table.
    QCOMPARE(style.palette.color(QPalette::Highlight).name(), QStringLiteral("#2563eb"));
    QCOMPARE(AppStyle::isDark(style.palette), dark);
    // Filled buttons sit on the site's primary colour; the focused input border too.
    QVERIFY(style.styleSheet.contains(QStringLiteral("QPushButton { background: #2563eb")));
    // This looks for the literal text, spaces included, so a change in how the sheet is formatted
    // fails here even if it looks the same on screen.
    QVERIFY(style.styleSheet.contains(QStringLiteral("2px solid #2563eb")));
    QCOMPARE(style.font.family(), QStringLiteral("Inter"));

    // Another site colour recolours the accents and nothing else.
    const AppStyle rose = AppStyle::fromPalette(AppTheme::getPalette(QStringLiteral("rose")), dark);
    // Built with the same dark flag as the blue style, so the window colours can be compared
    // directly.
    QCOMPARE(rose.palette.color(QPalette::Highlight).name(), QStringLiteral("#e11d48"));
    QCOMPARE(rose.palette.color(QPalette::Window), style.palette.color(QPalette::Window));
}

void TstLoadingIndicators::styleSheetParsesAndFontResolves() {
    // Qt reports a style sheet it cannot read as a warning and then ignores all of it.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("style ?sheet"), QRegularExpression::CaseInsensitiveOption));
    // failOnWarning() lasts until this test function ends, so it covers both passes. The colour is
    // given as a hex value here, not as one of the named keys used in the other tests.
    for (const bool dark : {false, true}) {
        const AppStyle style = AppStyle::fromPalette(AppTheme::getPalette(QStringLiteral("#1E90FF")), dark);
        // The style goes on before the gallery is built. Widgets meet the sheet when they are
        // polished, at the latest when shown, so a sheet that cannot be read shows up in this
        // pass. The gallery is deleted before the next style is applied.
        style.apply(*qApp);
        QScopedPointer<QWidget> gallery(buildGallery());
        gallery->show();
        QVERIFY(QTest::qWaitForWindowExposed(gallery.data()));
    }
    // QFontInfo tells which family was really found, while QFont::family() only repeats the one
    // asked for. So this fails when Inter cannot be resolved, which the family check in
    // themeFromPalette() would not notice.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Inter"));
}

void TstLoadingIndicators::spinnerFollowsPalette() {
    ModernSpinner follows(20);
    ModernSpinner fixed(20, QColor(Qt::white));
    // Relies on init() having set emerald just before.
    QCOMPARE(follows.color(), AppTheme::getPalette(QStringLiteral("emerald")).primary);
    AppTheme::setCurrentSiteColor(QStringLiteral("purple"));
    // The spinner was made under emerald and must report the new colour without being built again.
    // A QColor made from a plain RGB number is opaque, so the comparison covers the alpha as well.
    QCOMPARE(follows.color(), QColor(0x7C3AED));
    QCOMPARE(fixed.color(), QColor(Qt::white));
    ModernPageLoader loader(QString(), 38);
    QCOMPARE(loader.spinner()->color(), QColor(0x7C3AED));
    QCOMPARE(loader.spinner()->strokeWidth(), 3.0);

    ModernButtonSpinner inButton(14, Qt::white);
    QCOMPARE(inButton.size(), QSize(14, 14));
    QCOMPARE(inButton.strokeWidth(), 2.0);
}

void TstLoadingIndicators::animationsRunOnlyWhileShown() {
    ModernSpinner spinner(20);
    ModernPulseLoader pulse(76, QColor(0x0D9488), QColor(0x2DD4BF));
    ModernShimmerPlaceholder shimmer(120, 16);
    ModernProductGridSkeleton grid(2);
    // Nothing has been shown yet: building a component must not start its animation.
    QVERIFY(!spinner.isAnimating());
    QVERIFY(!shimmer.isAnimating());
    QVERIFY(!grid.isAnimating());

    spinner.show();
    pulse.show();
    shimmer.show();
    grid.show();
    // No events are processed between show() and these checks, so the animations have to start
    // within show() itself, not from a later event.
    QVERIFY(spinner.isAnimating());
    QVERIFY(pulse.isAnimating());
    QVERIFY(shimmer.isAnimating());
    QVERIFY(grid.isAnimating());
    // All four values must be above zero in the same check. They run in cycles, so one that is
    // back at zero only makes the wait try again.
    QVERIFY(test::waitUntil([&] {
        return spinner.progress() > 0 && pulse.progress() > 0 && shimmer.value() > 0 && grid.value() > 0;
    }));
    // The shimmers and the spinner move in steps that each show something new: a shimmer's value
    // is one of its tones (a twelfth of the way), the spinner's one of its positions.
    for (qreal v : {shimmer.value(), grid.value()})
        QVERIFY2(qAbs(v * ModernShimmerPlaceholder::tonesPerHalfCycle -
                      std::round(v * ModernShimmerPlaceholder::tonesPerHalfCycle)) < 1e-9,
                 qPrintable(QString::number(v)));
    // Progress times the frames of a turn must be a whole number, give or take rounding error. If
    // a turn had 60 frames, 0.25 would give 15 and pass, while 0.26 would give 15.6 and fail.
    QVERIFY2(qAbs(spinner.progress() * spinner.framesPerTurn() - std::round(spinner.progress() * spinner.framesPerTurn())) < 1e-9,
             qPrintable(QString::number(spinner.progress())));
    // The shimmer stays within its theme's tones: light greys on a light palette, slate on a dark one.
    shimmer.setPalette(AppTheme::getLightTheme(QString()).palette);
    // Lightness runs from 0 to 255. The palette is set on the widget itself and the colour read
    // straight after, so the new tones must count at once, without waiting for the next animation
    // step.
    QVERIFY(shimmer.currentColor().lightness() > 200);
    shimmer.setPalette(AppTheme::getDarkTheme(QString()).palette);
    QVERIFY(shimmer.currentColor().lightness() < 100);

    spinner.hide();
    pulse.hide();
    shimmer.hide();
    grid.hide();
    QVERIFY(!spinner.isAnimating());
    QVERIFY(!pulse.isAnimating());
    QVERIFY(!shimmer.isAnimating());
    QVERIFY(!grid.isAnimating());
    // Hiding must only pause the work: the next show starts it again.
    spinner.show();
    QVERIFY(spinner.isAnimating());
}

void TstLoadingIndicators::pageLoaderMessage() {
    ModernPageLoader bare(QString(), 38);
    // With an empty message no label is made at all, not even a hidden one, so messageLabel() is
    // null and has to be checked before use.
    QVERIFY(!bare.messageLabel());
    QVERIFY(bare.findChildren<QLabel*>().isEmpty());
    QVERIFY(bare.spinner());

    // A message is plain text, never guessed as rich text.
    ModernPageLoader withText(QStringLiteral("<b>Logging out...</b>"), 38);
    // QVERIFY leaves the test on failure, so the null pointer is never followed on the next lines.
    QVERIFY(withText.messageLabel());
    QCOMPARE(withText.messageLabel()->text(), QStringLiteral("<b>Logging out...</b>"));
    QCOMPARE(withText.messageLabel()->textFormat(), Qt::PlainText);
}

void TstLoadingIndicators::tableSkeletonRows() {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* skeleton = new ModernTableSkeleton(5, &host);
    layout->addWidget(skeleton);
    // The stretch takes the spare height of the 600 high host. Without it the layout could hand
    // that height to the skeleton, and the height check at the end would mean nothing.
    layout->addStretch(1);
    host.resize(760, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Children are found in the order they were made, so block n lies in row n / 5 at place n % 5.
    // Block 7, for example, is the second bar of the second row.
    const QList<ModernShimmerPlaceholder*> blocks = skeleton->findChildren<ModernShimmerPlaceholder*>();
    QCOMPARE(blocks.size(), 5 * 5);
    // Blocks are made row by row: avatar, three bars, action.
    QCOMPARE(blocks[0]->size(), QSize(32, 32));
    QCOMPARE(blocks[4]->size(), QSize(60, 24));
    // y() counts from the parent, so this difference is the distance between two rows only while
    // the blocks of all rows share one parent.
    QCOMPARE(blocks[5]->y() - blocks[0]->y(), 32 + ModernTableSkeleton::rowSpacing);
    const double ratio = blocks[1]->width() / double(blocks[2]->width());
    // The first bar is one and a half times as wide as the others. Widths are whole pixels, so the
    // ratio may be slightly off: 301 to 200 gives 1.505 and passes.
    QVERIFY2(qAbs(ratio - 1.5) < 0.05, qPrintable(QString::number(ratio)));
    QCOMPARE(blocks[2]->width(), blocks[3]->width());
    // Sized to its rows, not stretched by the space around it.
    QCOMPARE(skeleton->height(), 5 * 32 + 4 * ModernTableSkeleton::rowSpacing);
}

// Cells are at most 220 wide and 14 apart, and the fewest columns that keep to this are used:
// (width + 14) / 234, rounded up. 454 gives 468 / 234 = 2, one pixel more makes it 3, and 1200
// gives 5.19, so 6. Five columns there would need cells of 228.8.
void TstLoadingIndicators::productGridColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("narrow") << 150 << 1;
    QTest::newRow("one full cell") << 220 << 1;
    QTest::newRow("just over one cell") << 221 << 2;
    QTest::newRow("two full cells") << 454 << 2;
    QTest::newRow("just over two") << 455 << 3;
    QTest::newRow("wide") << 1200 << 6;
}

void TstLoadingIndicators::productGridColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(ModernProductGridSkeleton::columnsFor(width), columns);

    ModernProductGridSkeleton grid(10);
    // The grid is a window of its own here, with no layout to ask for its height, so the test sets
    // the height that fits all rows at this width.
    grid.resize(width, grid.heightForWidth(width));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QList<QRect> cards = grid.cardRects();
    QCOMPARE(cards.size(), 10);
    for (const QRect& card : cards) {
        QVERIFY(card.width() <= ModernProductGridSkeleton::maxCellWidth);
        // Card sizes are whole pixels, so the ratio is only close to the constant; a card of 220
        // by 268 gives 0.821.
        QVERIFY(qAbs(card.width() / double(card.height()) - ModernProductGridSkeleton::aspectRatio) < 0.02);
        // QRect::bottom() is the last row of pixels inside the card, so it must be less than the
        // grid's height, not equal to it.
        QVERIFY(card.bottom() < grid.height());
    }
    // With one column the second card lies below the first and there is no gap beside it to
    // measure. QRect::right() is the last pixel inside, hence the extra 1: 234 - 219 - 1 = 14.
    if (columns > 1)
        QCOMPARE(cards[1].x() - cards[0].right() - 1, ModernProductGridSkeleton::spacing);
}

// A card of the grid holds its image over the upper part, its name bar under it and, on one line,
// its price bar at the left and its add button at the right.
void TstLoadingIndicators::productGridBlocks() {
    ModernProductGridSkeleton grid(3);
    grid.resize(454, grid.heightForWidth(454)); // two cells of 220 by 268
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The third card starts the second row, at 268 + 14 = 282.
    QCOMPARE(grid.cardRects(), (QList<QRect>{QRect(0, 0, 220, 268), QRect(234, 0, 220, 268), QRect(0, 282, 220, 268)}));
    // Four blocks a card, in card order: image, name, price, button. Fixed parts come off the
    // height and the image gets the rest: 268 - 10 - 12 - 14 - 24 - 2 * 10 = 188. For the second
    // card, at x 234, the name is at 10 + 188 + 10 = 208 and the button at 208 + 14 + 10 = 232.
    // The price bar, 8 lower than the button, sits at 232 + 4 = 236, and the button's x is 234 +
    // 220 - 10 - 24 = 420.
    const QList<QRect> blocks = grid.blockRects();
    QCOMPARE(blocks.size(), 3 * 4);
    // Inside the card's margins (10; 12 at the bottom), 10 apart; the price bar centred on the
    // add button's line.
    QCOMPARE(blocks.mid(4, 4), (QList<QRect>{QRect(244, 10, 200, 188), QRect(244, 208, 110, 14),
                                             QRect(244, 236, 50, 16), QRect(420, 232, 24, 24)}));
    // Block 8 is the image of the third card, 10 in from that card's corner at (0, 282).
    QCOMPARE(blocks[8], QRect(10, 292, 200, 188));
}

// The two widths lie on either side of the threshold: 900 is the first that holds four cards on a
// line.
void TstLoadingIndicators::dashboardKpiCardsPerLine_data() {
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<int>("perLine");
    QTest::newRow("899") << 899 << 2;
    QTest::newRow("900") << 900 << 4;
}

void TstLoadingIndicators::dashboardKpiCardsPerLine() {
    QFETCH(int, rowWidth);
    QFETCH(int, perLine);
    ModernDashboardSkeleton skeleton;
    // The threshold counts the width of the row, so the margins on both sides are added to get the
    // widget's width.
    skeleton.resize(rowWidth + 2 * ModernDashboardSkeleton::margin, 900);
    skeleton.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skeleton));
    QCOMPARE(skeleton.kpiCardsPerLine(), perLine);
    const QList<QWidget*> cards = skeleton.kpiCards();
    QCOMPARE(cards.size(), 4);
    // The last card of the first line must be level with the first card; with two on a line, the
    // third must have moved down.
    QCOMPARE(cards[perLine - 1]->y(), cards[0]->y());
    if (perLine == 2)
        QVERIFY(cards[2]->y() > cards[0]->y());
    // The gaps between the cards come off first and the rest is shared evenly. The division drops
    // the remainder and the layout may give it to some cards, hence the tolerance of one pixel.
    const int expectedWidth = (rowWidth - (perLine - 1) * ModernDashboardSkeleton::cardSpacing) / perLine;
    QVERIFY2(qAbs(cards[0]->width() - expectedWidth) <= 1, qPrintable(QString::number(cards[0]->width())));

    // Crossing the threshold re-lays the row out.
    skeleton.resize((perLine == 2 ? 900 : 899) + 2 * ModernDashboardSkeleton::margin, 900);
    QVERIFY(test::waitUntil([&] { return skeleton.kpiCardsPerLine() == (perLine == 2 ? 4 : 2); }));
}

void TstLoadingIndicators::galleryScreenshots() {
    for (const bool dark : {false, true}) {
        // The current site colour is set besides the applied style because spinners without a
        // fixed colour take theirs from it.
        AppTheme::setCurrentSiteColor(QStringLiteral("blue"));
        const AppStyle style = dark ? AppTheme::getDarkTheme(AppTheme::currentSiteColor())
                                    : AppTheme::getLightTheme(AppTheme::currentSiteColor());
        style.apply(*qApp);
        // The suffix keeps the second pass from writing over the pictures of the first. The test
        // only checks that the files exist, not what they show.
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");

        QScopedPointer<QWidget> gallery(buildGallery());
        gallery->show();
        QVERIFY(QTest::qWaitForWindowExposed(gallery.data()));
        test::findByName(gallery.data(), QStringLiteral("focusedEdit"))->setFocus();
        QTest::qWait(350); // let the animations leave their first frame
        QVERIFY(QFileInfo::exists(
            test::saveScreenshot(gallery.data(), QStringLiteral("loading_gallery_") + suffix)));

        ModernDashboardSkeleton dashboard;
        dashboard.setAutoFillBackground(true);
        dashboard.resize(1000, 760);
        dashboard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dashboard));
        QTest::qWait(200);
        QVERIFY(QFileInfo::exists(
            test::saveScreenshot(&dashboard, QStringLiteral("dashboard_skeleton_") + suffix)));
    }
}

// A spinner in a button and a shimmer block on a card draw what lies under them from a kept
// picture instead of having it painted each frame: the picture shows the button and the card as
// they are now, also after the button has changed.
void TstLoadingIndicators::keptPicturesShowWhatIsUnder() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* save = new QPushButton(QStringLiteral("Processing..."), &window);
    // Flat colours without a border make the expected pixel exact, whatever style an earlier test
    // left on the application.
    save->setStyleSheet(QStringLiteral("QPushButton { background: #ff0000; border: none; }"));
    save->setMinimumSize(220, 48);
    auto* inButton = new QHBoxLayout(save);
    inButton->setContentsMargins(14, 0, 0, 0);
    // Made without a parent: adding it to the button's layout makes it a child of the button,
    // which then owns it.
    auto* spinner = new ModernButtonSpinner(16, Qt::white);
    inButton->addWidget(spinner);
    inButton->addStretch(1);
    column->addWidget(save);
    auto* grid = new ModernProductGridSkeleton(2, &window);
    grid->setMinimumSize(460, 300);
    column->addWidget(grid);
    auto* bare = new ModernShimmerPlaceholder(60, 20, 6, &window);
    column->addWidget(bare);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(150);

    // The spinner's corner lies outside its ring: it shows the button.
    const auto spinnerCorner = [&] {
        // Each call draws the window afresh, so the result is the present state. Widget
        // coordinates are used as image pixels, which holds at a device pixel ratio of 1.
        return window.grab().toImage().pixelColor(spinner->mapTo(&window, QPoint(1, 1)));
    };
    // With this attribute Qt does not paint the background under the spinner first, so the spinner
    // has to fill its whole rectangle. The red corner can then only come from what the spinner
    // draws itself.
    QVERIFY(spinner->testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(spinnerCorner(), QColor(0xff, 0, 0));
    save->setStyleSheet(QStringLiteral("QPushButton { background: #0000ff; border: none; }"));
    // Gives the event loop time to restyle and repaint the button and to renew the spinner's
    // picture.
    QTest::qWait(150);
    QCOMPARE(spinnerCorner(), QColor(0, 0, 0xff));

    // A block's corner, outside its rounded rectangle, shows the card's surface as the card
    // paints it beside the block.
    QVERIFY(!grid->blockRects().isEmpty());
    const QRect block = grid->blockRects().first();
    // One picture serves all the checks below, so the shimmer cannot move on between them.
    const QImage shown = window.grab().toImage();
    // Three pixels up and left of the block is still on the card, whose margin is 10.
    const QColor beside = shown.pixelColor(grid->mapTo(&window, block.topLeft() + QPoint(-3, -3)));
    QCOMPARE(shown.pixelColor(grid->mapTo(&window, block.topLeft())), beside);
    // Guards the check before it: if block and card had the same colour, matching corners would
    // prove nothing.
    QVERIFY(beside != shown.pixelColor(grid->mapTo(&window, block.center())));
    // No events run between the grab and this read, so currentColor() is still the tone that was
    // drawn.
    QCOMPARE(shown.pixelColor(grid->mapTo(&window, block.center())), grid->currentColor());
    // Off a card nothing is known of what is under a block: it stays see-through.
    QVERIFY(!bare->testAttribute(Qt::WA_OpaquePaintEvent));
}

// Makes the QApplication the tests style and runs them. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstLoadingIndicators)
#include "tst_loading_indicators.moc"
