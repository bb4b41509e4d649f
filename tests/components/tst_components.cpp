// The shared screen components: pagination bar, filter pill, expandable row, quantity stepper,
// category selector and store filter, with a gallery screenshot in both themes.
#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/quantity_stepper_field.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/tables/expandable_detail_item.h"
#include "views/common/tables/modern_expandable_table_row.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "widget_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

Category category(qint64 id, const QString& name) {
    Category c;
    c.id = id;
    c.name = name;
    return c;
}

BusinessModel business(qint64 id, const QString& name) {
    BusinessModel b;
    b.id = id;
    b.name = name;
    return b;
}

// Writes a page window as text, with an entry that has no value as an ellipsis: 1, none, 3, 4, 5,
// none, 10 becomes "1 ... 3 4 5 ... 10".
QString windowText(const QList<std::optional<int>>& window) {
    QStringList parts;
    for (const auto& entry : window)
        parts << (entry ? QString::number(*entry) : u"..."_s);
    return parts.join(u' ');
}

// The labels of the page-number buttons the bar shows, with "..." for ellipses, left to right.
QString shownNumbers(QWidget* bar) {
    QList<QWidget*> entries;
    for (QWidget* w : bar->findChildren<QWidget*>()) {
        // Asks whether the entry is shown within the bar, which leaves out the numbers a compact
        // bar hides.
        if (!w->isVisibleTo(bar))
            continue;
        // The page size box has a name that starts with the same "paginationPage", so it has to be
        // excluded by its full name.
        if (w->objectName().startsWith(u"paginationPage"_s) && w->objectName() != u"paginationPageSize"_s)
            entries << w;
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->text() == u"..."_s)
            entries << w;
    }
    // findChildren follows the object tree and not the screen. Sorting by the x position within
    // the bar gives the order a user reads, also when entries have different parents.
    std::sort(entries.begin(), entries.end(), [bar](QWidget* a, QWidget* b) {
        return a->mapTo(bar, QPoint()).x() < b->mapTo(bar, QPoint()).x();
    });
    QStringList parts;
    for (QWidget* w : entries) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            parts << b->text();
        else
            parts << u"..."_s;
    }
    return parts.join(u' ');
}

// An owner that stores what the stepper reports and hands it back, as screens do.
struct StepperOwner {
    int value;
    // Keeps each report in order, repeats included, so a test can tell one report from two of the
    // same number.
    QList<int> reported;
    QWidget window;
    // A second place for the focus: moving it here is how leaveBox makes the number box lose it.
    QLineEdit* other;
    QuantityStepperField* stepper;

    // The callback holds this object's address and uses the stepper member, which is set only once
    // the stepper's constructor has returned. So the stepper must not report anything while it is
    // being built.
    explicit StepperOwner(int initial) : value(initial) {
        auto* column = new QVBoxLayout(&window);
        stepper = new QuantityStepperField(initial, [this](int n) {
            reported << n;
            value = n;
            // Handing the number straight back runs setValue in the middle of the user's typing,
            // so the tests also show that this does not disturb the text in the box.
            stepper->setValue(n);
        });
        column->addWidget(stepper);
        other = new QLineEdit(&window);
        column->addWidget(other);
        window.show();
        window.activateWindow();
        // Keyboard focus is given only in an active window, and focusBox and leaveBox depend on
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    void focusBox() {
        stepper->numberBox()->setFocus();
        QTRY_VERIFY(stepper->numberBox()->hasFocus());
    }
    void leaveBox() {
        other->setFocus();
        QTRY_VERIFY(!stepper->numberBox()->hasFocus());
    }
    // Uses a key press and not setText, so that the box sees an edit by the user. The box is left
    // empty and focused, ready for typing.
    void clearBox() {
        focusBox();
        stepper->numberBox()->selectAll();
        QTest::keyClick(stepper->numberBox(), Qt::Key_Backspace);
    }
};

} // namespace

// The tests play the owner of the components: they pass callbacks, call setters and check what is
// reported. A slot ending in _data fills the table for the slot of the same name, which then runs
// once per row.
class TstComponents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void pageNumberWindow_data();
    void pageNumberWindow();
    void paginationLabelsAndButtons();
    void aLongPageNumberFitsItsButton();
    void paginationCompactThreshold_data();
    void paginationCompactThreshold();
    void paginationCallbacks();
    void paginationEmpty();

    void filterPillStates();

    void expandableRowOpensAndReverses();
    void detailItemElides();

    void stepperButtons();
    void stepperTyping_data();
    void stepperTyping();
    void stepperOwnerChangesWhileTyping();
    void stepperPasteDropsLetters();

    void categoryEntries_data();
    void categoryEntries();
    void categoryFieldLabel();
    void categoryPanel();

    void storeShownValue_data();
    void storeShownValue();
    void storeFilterField();
    void filtersFollowAThemeChange();
    void storeFilterMenu();

    void galleryScreenshots();
};

// Site colour and application theme are global, and some tests change them without putting them
// back. As this runs before each test and each data row, they all start from light emerald.
void TstComponents::init() {
    AppTheme::setCurrentSiteColor(u"emerald"_s);
    AppTheme::getLightTheme(u"emerald"_s).apply(*qApp);
}

void TstComponents::pageNumberWindow_data() {
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one page") << 1 << 1 << u"1"_s;
    // Up to seven pages are listed in full; shortening starts at eight.
    QTest::newRow("seven pages") << 7 << 4 << u"1 2 3 4 5 6 7"_s;
    QTest::newRow("ten, first") << 10 << 1 << u"1 2 3 4 ... 10"_s;
    QTest::newRow("ten, third") << 10 << 3 << u"1 2 3 4 ... 10"_s;
    // Page 4 is the first with a gap on both sides: its neighbours 3 and 5 are shown beside the
    // first and last page. Pages 1 and 3 still get the unbroken start 1 2 3 4.
    QTest::newRow("ten, fourth") << 10 << 4 << u"1 ... 3 4 5 ... 10"_s;
    QTest::newRow("ten, seventh") << 10 << 7 << u"1 ... 6 7 8 ... 10"_s;
    // The mirror of the start: two pages from the end the last four are shown unbroken, while page
    // 7 still has a gap on both sides.
    QTest::newRow("ten, eighth") << 10 << 8 << u"1 ... 7 8 9 10"_s;
    QTest::newRow("ten, last") << 10 << 10 << u"1 ... 7 8 9 10"_s;
    // The smallest count that is shortened, with a page that belongs to neither end: the gaps hide
    // page 2 on the left and pages 6 and 7 on the right.
    QTest::newRow("eight, fourth") << 8 << 4 << u"1 ... 3 4 5 ... 8"_s;
    QTest::newRow("eight, first") << 8 << 1 << u"1 2 3 4 ... 8"_s;
}

// Checks the calculation by itself first and then the widget, so a failure shows which of the two
// is wrong.
void TstComponents::pageNumberWindow() {
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(QString, expected);
    QCOMPARE(windowText(ModernPaginationBar::pageNumberWindow(current, pages)), expected);

    // The bar shows the same window when it is wide.
    ModernPaginationBar bar(current, pages, pages * 10, 10, {}, {}, {10, 20, 50, 100}, u"orders"_s);
    bar.resize(1000, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // With one page the calculation still gives "1", but the bar shows no numbers at all.
    QCOMPARE(shownNumbers(&bar), pages > 1 ? expected : QString());
    if (pages > 1) {
        auto* highlighted = test::findByName<QAbstractButton>(&bar, u"paginationPage%1"_s.arg(current));
        QVERIFY(highlighted);
    }
}

// A large shop's last page (10000) was clipped to "0000" in a square meant for three digits.
void TstComponents::aLongPageNumberFitsItsButton() {
    // 100000 items at 10 a page make 10000 pages. On page 1 the window is 1 2 3 4 ... 10000, so
    // the shortest and the longest number are both on show.
    ModernPaginationBar bar(1, 10000, 100000, 10, {}, {}, {10, 20, 50, 100}, u"products"_s);
    bar.resize(1000, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto* last = test::findByName<QAbstractButton>(&bar, u"paginationPage10000"_s);
    auto* first = test::findByName<QAbstractButton>(&bar, u"paginationPage1"_s);
    QVERIFY(last && first);
    // The width is measured in extra bold at 10.5 points, whatever weight the button has now, so
    // the number must also fit in the heavier type.
    QFont bold = last->font();
    bold.setPointSizeF(10.5);
    bold.setWeight(QFont::ExtraBold);
    QVERIFY(last->width() > QFontMetrics(bold).horizontalAdvance(u"10000"_s) + 6);
    QCOMPARE(first->width(), 38); // one digit keeps the 32 px square and its shadow's room
}

void TstComponents::paginationLabelsAndButtons() {
    // The values are page, page count, item count and page size, and setValues takes them in the
    // same order. Page 3 at 20 a page starts at 2 * 20 + 1 = 41 and would end at 60, but the label
    // stops at the 45 items there are.
    ModernPaginationBar bar(3, 3, 45, 20, {}, {}, {10, 20, 50, 100}, u"orders"_s);
    bar.resize(1000, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(test::findByName<QLabel>(&bar, u"paginationRange"_s)->text(), u"Showing 41-45 of 45 orders"_s);
    QVERIFY(test::findByName(&bar, u"paginationPrevious"_s)->isEnabled());
    QVERIFY(!test::findByName(&bar, u"paginationNext"_s)->isEnabled());
    QCOMPARE(test::findByName<QComboBox>(&bar, u"paginationPageSize"_s)->currentText(), u"20 / page"_s);

    // One page: label only, neither numbers nor chip, both buttons off.
    bar.setValues(1, 1, 7, 10);
    QCOMPARE(bar.rangeText(), u"Showing 1-7 of 7 orders"_s);
    QCOMPARE(shownNumbers(&bar), QString());
    QVERIFY(!test::findByName(&bar, u"paginationPosition"_s)->isVisible());
    QVERIFY(!test::findByName(&bar, u"paginationPrevious"_s)->isEnabled());
    QVERIFY(!test::findByName(&bar, u"paginationNext"_s)->isEnabled());

    // A size outside the options shows 10 / page; the label uses the real size.
    bar.setValues(2, 4, 100, 25);
    QCOMPARE(test::findByName<QComboBox>(&bar, u"paginationPageSize"_s)->currentText(), u"10 / page"_s);
    // Page 2 at 25 a page runs from 26 to 50. Worked out with the 10 shown in the box it would be
    // 11 to 20.
    QCOMPARE(bar.rangeText(), u"Showing 26-50 of 100 orders"_s);
}

void TstComponents::paginationCompactThreshold_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    // The bar keeps 40 pixels for its margins: a width of 689 leaves 649 inside, which is compact,
    // and 690 leaves 650, which is not.
    QTest::newRow("inner 649") << 689 << true;
    QTest::newRow("inner 650") << 690 << false;
    QTest::newRow("narrow") << 400 << true;
}

void TstComponents::paginationCompactThreshold() {
    QFETCH(int, width);
    QFETCH(bool, compact);
    ModernPaginationBar bar(3, 12, 120, 10, {}, {}, {10, 20, 50, 100}, u"products"_s);
    bar.resize(width, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.isCompact(), compact);
    auto* chip = test::findByName<QLabel>(&bar, u"paginationPosition"_s);
    // The position chip takes the place of the page numbers and the size box, so one form or the
    // other is on show and never both.
    QCOMPARE(chip->isVisible(), compact);
    QCOMPARE(test::findByName(&bar, u"paginationPageSize"_s)->isVisible(), !compact);
    QCOMPARE(shownNumbers(&bar).isEmpty(), compact);
    if (compact)
        QCOMPARE(chip->text(), u"3 / 12"_s);
}

void TstComponents::paginationCallbacks() {
    QList<int> pages;
    QList<int> sizes;
    ModernPaginationBar bar(
        4, 10, 100, 10, [&](int p) { pages << p; }, [&](int s) { sizes << s; }, {10, 20, 50, 100},
        u"items"_s);
    bar.resize(1000, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The bar only reports the wish and stays on page 4, since no one calls setValues here. That
    // is why Previous gives 3 and the Next after it gives 5, not 4.
    QVERIFY(test::click(test::findByName(&bar, u"paginationPrevious"_s)));
    QVERIFY(test::click(test::findByName(&bar, u"paginationNext"_s)));
    QVERIFY(test::click(test::findByName(&bar, u"paginationPage4"_s))); // the current page itself
    QVERIFY(test::click(test::findByName(&bar, u"paginationPage10"_s)));
    QCOMPARE(pages, (QList<int>{3, 5, 4, 10}));
    auto* box = test::findByName<QComboBox>(&bar, u"paginationPageSize"_s);
    // Sends the signal the box emits when a user picks an entry. Index 2 of the options 10, 20,
    // 50, 100 is 50, and the callback gets that size, not the index.
    Q_EMIT box->activated(2);
    QCOMPARE(sizes, QList<int>{50});

    // The owner moves the page: the old highlight's button stays and fades out.
    QPointer<QWidget> kept = test::findByName(&bar, u"paginationPage5"_s);
    bar.setValues(5, 10, 100, 10);
    // Compares addresses: page 5 is in the window of page 4 and in that of page 5, so its button
    // must be kept and not built again.
    QCOMPARE(test::findByName(&bar, u"paginationPage5"_s), kept.data());
    // Entries that leave the window may still show for a moment, so the check is repeated until
    // page 3 has gone and page 6 has come.
    QTRY_COMPARE(shownNumbers(&bar), u"1 ... 4 5 6 ... 10"_s);
}

void TstComponents::paginationEmpty() {
    ModernPaginationBar bar(1, 1, 0, 10, {}, {}, {10, 20, 50, 100}, u"customers"_s);
    bar.resize(900, 60);
    bar.show();
    // With no items the bar shrinks to no height. It stays the same object, and the next setValues
    // with items brings it back.
    QCOMPARE(bar.height(), 0);
    QVERIFY(test::visibleTexts(&bar).isEmpty());
    bar.setValues(1, 1, 3, 10);
    QVERIFY(bar.height() > 0);
    QCOMPARE(bar.rangeText(), u"Showing 1-3 of 3 customers"_s);
}

void TstComponents::filterPillStates() {
    int taps = 0;
    ModernFilterPill pill(u"Paid"_s, true, [&] { ++taps; });
    pill.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pill));
    // The accent that belongs to the emerald site colour set in init; the pill was given no colour
    // of its own.
    const QColor emerald(0x10B981);
    QCOMPARE(pill.targetLook().fill, emerald);

    // Hovering a selected pill keeps the selected look.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event is sent straight to the pill, so the test does not depend on where the real
    // pointer is.
    QApplication::sendEvent(&pill, &enter);
    QVERIFY(pill.isHovered());
    QCOMPARE(pill.targetLook().fill, emerald);
    QCOMPARE(pill.targetLook().text, QColor(Qt::white));

    // Taps are reported also while selected; the pill does not change itself.
    QVERIFY(test::click(&pill));
    QVERIFY(test::click(&pill));
    QCOMPARE(taps, 2);
    QVERIFY(pill.selected());

    // Hovered, not selected: tinted with the accent.
    pill.setSelected(false);
    // The pill is still hovered from the event above, so losing the selection leads to the tinted
    // look and not to the plain one. Only the leave event below brings the plain text colour.
    QCOMPARE(pill.targetLook().text, emerald);
    // QCOMPARE allows a small difference between floats, which is needed because QColor stores
    // alpha as an integer and gives back a slightly rounded value.
    QCOMPARE(pill.targetLook().border.alphaF(), 0.45f);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&pill, &leave);
    QCOMPARE(pill.targetLook().text, QColor(0x64748B));

    // Without a colour of its own it follows the palette.
    pill.setSelected(true);
    AppTheme::setCurrentSiteColor(u"blue"_s);
    pill.repaint();
    QCOMPARE(pill.accent(), QColor(0x2563EB));
    QTRY_COMPARE(pill.targetLook().fill, QColor(0x2563EB));
    // Built while the site colour is blue, yet it keeps its orange: a colour passed in wins over
    // the palette.
    ModernFilterPill fixed(u"Cash"_s, true, {}, std::nullopt, QColor(0xEA580C));
    QCOMPARE(fixed.targetLook().fill, QColor(0xEA580C));
}

void TstComponents::expandableRowOpensAndReverses() {
    // Kept in a variable because the clicks below go to this label. They must reach the row, as
    // users press on the text and not beside it.
    auto* title = new QLabel(u"Bill #12"_s);
    ModernExpandableTableRow row(nullptr, title, new QLabel(u"Today"_s), new QLabel(u"₹500"_s), {});
    row.resize(420, row.sizeHint().height());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.detailArea()->height(), 0);

    // No details and no actions: it still opens, showing the divider.
    QVERIFY(test::click(title));
    QVERIFY(row.isExpanded());
    QTRY_VERIFY(!row.isAnimating());
    QCOMPARE(row.progress(), 1.0);
    QVERIFY(row.detailArea()->height() > 0);
    // Half a turn, so the arrow points the other way once the row is open.
    QCOMPARE(row.iconRotation(), 0.5);

    // A tap while opening runs back from where it is.
    QVERIFY(test::click(title));
    QTRY_COMPARE(row.progress(), 0.0);
    QVERIFY(test::click(title));
    QVERIFY(row.isExpanded());
    // Catches the opening well away from both ends. Near 0 or 1, a row that jumped to an end
    // before reversing could not be told from one that turned on the spot.
    QVERIFY(test::waitUntil([&] { return row.progress() > 0.2 && row.progress() < 0.8; }, 2000));
    const qreal reachedBefore = row.progress();
    QVERIFY(test::click(title));
    QVERIFY(!row.isExpanded());
    QVERIFY(row.isAnimating());
    // A row that first jumped to fully open would stand near 1.0 here. The small allowance covers
    // a frame drawn between the reading and the click.
    QVERIFY(row.progress() <= reachedBefore + 0.05);
    QTRY_COMPARE(row.progress(), 0.0);
    QCOMPARE(row.detailArea()->height(), 0);
}

void TstComponents::detailItemElides() {
    ExpandableDetailItem item(u"Customer"_s, u"A very long customer name that does not fit in the box"_s,
                              ComponentGlyph::Person);
    // 180 pixels are too few for this name, so the shown value is cut; at the size the item itself
    // asks for, the value has to appear whole.
    item.resize(180, item.sizeHint().height());
    QVERIFY(item.displayedValue().endsWith(u"…"_s));
    item.resize(item.sizeHint());
    QCOMPARE(item.displayedValue(), item.value());
    // The last argument asks for the full width, which shows as an expanding size policy even for
    // a value of one letter.
    ExpandableDetailItem full(u"Note"_s, u"x"_s, ComponentGlyph::Info, std::nullopt, true);
    QCOMPARE(full.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

void TstComponents::stepperButtons() {
    StepperOwner owner(1);
    // 1 is the lowest quantity, so the minus button is off there at the start and goes off again
    // when the steps come back to it.
    QVERIFY(!owner.stepper->minusButton()->isEnabled());
    QVERIFY(test::click(owner.stepper->plusButton()));
    QCOMPARE(owner.reported, QList<int>{2});
    QCOMPARE(owner.stepper->text(), u"2"_s);
    QVERIFY(owner.stepper->minusButton()->isEnabled());
    QVERIFY(test::click(owner.stepper->minusButton()));
    QCOMPARE(owner.reported, (QList<int>{2, 1}));
    QVERIFY(!owner.stepper->minusButton()->isEnabled());
}

void TstComponents::stepperTyping_data() {
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("typed");
    // Reports made before the box loses the focus. The last column holds the whole list, so the
    // difference between the two is what leaving the box adds.
    QTest::addColumn<QList<int>>("whileTyping");
    QTest::addColumn<QString>("afterLeaving");
    QTest::addColumn<QList<int>>("reportedInAll");
    // Each key that leaves a valid quantity is reported at once, first 1 and then 12. Leaving adds
    // nothing, as 12 is already known.
    QTest::newRow("1 then 2") << 5 << u"12"_s << QList<int>{1, 12} << u"12"_s << QList<int>{1, 12};
    // An empty box is no quantity, so nothing is reported until it is left. Then it falls back to
    // 1, which is reported because the owner still has 3.
    QTest::newRow("cleared, value 3") << 3 << QString() << QList<int>{} << u"1"_s << QList<int>{1};
    // Falls back to 1 as well, but the owner already has 1, so there is nothing to report.
    QTest::newRow("cleared, value 1") << 1 << QString() << QList<int>{} << u"1"_s << QList<int>{};
    // 0 is below the lowest quantity and counts like an empty box: silent while typed, and 1 after
    // leaving.
    QTest::newRow("zero") << 4 << u"0"_s << QList<int>{} << u"1"_s << QList<int>{1};
    // The two zeros are silent and only 007 gives a quantity. The text keeps its zeros while the
    // box has the focus and is tidied to 7 on leaving.
    QTest::newRow("leading zeros") << 3 << u"007"_s << QList<int>{7} << u"7"_s << QList<int>{7};
}

void TstComponents::stepperTyping() {
    QFETCH(int, initial);
    QFETCH(QString, typed);
    QFETCH(QList<int>, whileTyping);
    QFETCH(QString, afterLeaving);
    QFETCH(QList<int>, reportedInAll);
    StepperOwner owner(initial);
    owner.clearBox();
    QTest::keyClicks(owner.stepper->numberBox(), typed);
    QCOMPARE(owner.reported, whileTyping);
    // The owner has called setValue after each report by now, and the typed text must have come
    // through unchanged, leading zeros included.
    QCOMPARE(owner.stepper->text(), typed);
    owner.leaveBox();
    QCOMPARE(owner.stepper->text(), afterLeaving);
    QCOMPARE(owner.reported, reportedInAll);
}

void TstComponents::stepperOwnerChangesWhileTyping() {
    StepperOwner owner(3);
    owner.clearBox();
    QTest::keyClicks(owner.stepper->numberBox(), u"0"_s);
    QVERIFY(owner.reported.isEmpty());
    // Plus steps from the owner's quantity, not from the typed 0.
    QVERIFY(test::click(owner.stepper->plusButton()));
    // 3 + 1 from the owner's quantity; a step from the typed 0 would have reported 1.
    QCOMPARE(owner.reported, QList<int>{4});
    QCOMPARE(owner.stepper->text(), u"4"_s);

    owner.reported.clear();
    owner.clearBox();
    QTest::keyClicks(owner.stepper->numberBox(), u"9"_s);
    owner.stepper->setValue(20); // e.g. a reload while the user types
    owner.value = 20;
    // While the box has the focus the owner's 20 is taken in but not shown, so what the user is
    // typing is not overwritten.
    QCOMPARE(owner.stepper->text(), u"9"_s);
    owner.leaveBox();
    // The first 9 was reported while typing. By the time the box is left the owner has 20, so the
    // typed 9 differs again and is reported a second time.
    QCOMPARE(owner.reported, (QList<int>{9, 9}));
    QCOMPARE(owner.stepper->text(), u"9"_s);

    // Not focused: a new quantity from the owner replaces the text.
    owner.stepper->setValue(6);
    QCOMPARE(owner.stepper->text(), u"6"_s);
}

void TstComponents::stepperPasteDropsLetters() {
    StepperOwner owner(3);
    owner.clearBox();
    QGuiApplication::clipboard()->setText(u"5a"_s);
    QTest::keyClick(owner.stepper->numberBox(), Qt::Key_V, Qt::ControlModifier);
    // The paste is filtered and not refused as a whole: from "5a" the digit stays, and it is
    // reported like typed text.
    QCOMPARE(owner.stepper->text(), u"5"_s);
    QCOMPARE(owner.reported, QList<int>{5});
}

void TstComponents::categoryEntries_data() {
    using Entries = QList<SearchableCategorySelector::Entry>;
    QTest::addColumn<QList<Category>>("categories");
    QTest::addColumn<std::optional<qint64>>("selected");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("showNone");
    QTest::addColumn<QString>("noneLabel");
    QTest::addColumn<Entries>("expected");
    QTest::addColumn<bool>("noMatch");

    // Three spellings of one name, differing in case and outer blanks. They count as one entry,
    // and the first of them gives both the label and the id.
    const QList<Category> snacks{category(1, u"Snacks"_s), category(2, u"  snacks "_s),
                                 category(3, u"SNACKS"_s), category(4, u"Drinks"_s)};
    QTest::newRow("duplicates") << snacks << std::optional<qint64>(4) << QString() << true
                                << u"All Categories"_s
                                << Entries{{u"All Categories"_s, std::nullopt, false},
                                           {u"Snacks"_s, 1, false},
                                           {u"Drinks"_s, 4, true}}
                                << false;
    const QList<Category> withUncategorized{category(7, u"Uncategorized"_s), category(8, u"Tea"_s)};
    // A real category with the same name as the none entry takes its place, so the name is not
    // listed twice. With nothing selected that category is marked, although it has the id 7.
    QTest::newRow("uncategorized stands for none")
        << withUncategorized << std::optional<qint64>() << QString() << true << u"Uncategorized"_s
        << Entries{{u"Uncategorized"_s, 7, true}, {u"Tea"_s, 8, false}} << false;
    // The query is matched against the none entry too: "all" is found in "All Categories" and in
    // no category name.
    QTest::newRow("query all keeps the none entry")
        << snacks << std::optional<qint64>() << u"all"_s << true << u"All Categories"_s
        << Entries{{u"All Categories"_s, std::nullopt, true}} << false;
    QTest::newRow("no match without none")
        << snacks << std::optional<qint64>() << u"zz"_s << false << u"All Categories"_s << Entries{} << true;
    // The none entry has to match like the others, so asking for it does not save the list from
    // being empty.
    QTest::newRow("no match with none")
        << snacks << std::optional<qint64>() << u"zz"_s << true << u"All Categories"_s << Entries{} << true;
    // Having no categories is not the same as finding none: the none entry is still offered and
    // noMatch stays false.
    QTest::newRow("empty list") << QList<Category>{} << std::optional<qint64>() << QString() << true
                                << u"Uncategorized"_s << Entries{{u"Uncategorized"_s, std::nullopt, true}}
                                << false;
    // An id that is not in the list is not treated as no choice, so the none entry is left
    // unmarked as well.
    QTest::newRow("unknown id selects nothing")
        << snacks << std::optional<qint64>(99) << QString() << true << u"All Categories"_s
        << Entries{{u"All Categories"_s, std::nullopt, false},
                   {u"Snacks"_s, 1, false},
                   {u"Drinks"_s, 4, false}}
        << false;
    QTest::newRow("query matches in any case")
        << snacks << std::optional<qint64>() << u"DRI"_s << true << u"All Categories"_s
        << Entries{{u"Drinks"_s, 4, false}} << false;
    // Blanks alone count as no query. This row also leaves out the none entry, so the list is just
    // the two distinct categories.
    QTest::newRow("blank query lists all")
        << snacks << std::optional<qint64>(1) << u"  "_s << false << u"All Categories"_s
        << Entries{{u"Snacks"_s, 1, true}, {u"Drinks"_s, 4, false}} << false;
}

void TstComponents::categoryEntries() {
    QFETCH(QList<Category>, categories);
    QFETCH(std::optional<qint64>, selected);
    QFETCH(QString, query);
    QFETCH(bool, showNone);
    QFETCH(QString, noneLabel);
    QFETCH(QList<SearchableCategorySelector::Entry>, expected);
    QFETCH(bool, noMatch);
    const auto list =
        SearchableCategorySelector::listEntries(categories, selected, query, showNone, noneLabel);
    // Compared before the loop, which indexes the actual list by the length of the expected one.
    QCOMPARE(list.entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(list.entries[i].label, expected[i].label);
        QCOMPARE(list.entries[i].id, expected[i].id);
        QCOMPARE(list.entries[i].selected, expected[i].selected);
    }
    QCOMPARE(list.noMatch, noMatch);
}

void TstComponents::categoryFieldLabel() {
    // With an unknown id the field shows the none label, although the list in categoryEntries
    // marks nothing for such an id. The field always needs some text to show.
    SearchableCategorySelector selector(99, {category(1, u"Snacks"_s)}, {}, false, u"All Categories"_s, true);
    QCOMPARE(selector.fieldLabel(), u"All Categories"_s);
    selector.setSelectedCategoryId(1);
    QCOMPARE(selector.fieldLabel(), u"Snacks"_s);
}

void TstComponents::categoryPanel() {
    QWidget window;
    window.resize(700, 500);
    auto* column = new QVBoxLayout(&window);
    QList<std::optional<qint64>> chosen;
    QStringList order;
    // The two callbacks write into the same order list, which is what shows at the end that
    // choosing and creating are reported separately.
    auto* selector = new SearchableCategorySelector(
        std::nullopt, {category(1, u"Snacks"_s), category(2, u"Drinks"_s)},
        [&](std::optional<qint64> id) {
            chosen << id;
            order << u"changed"_s;
        },
        false, u"Uncategorized"_s, true, 44, 180, [&] { order << u"create"_s; });
    column->addWidget(selector, 0, Qt::AlignLeft);
    int underneathClicks = 0;
    auto* underneath = new QPushButton(u"Underneath"_s);
    QObject::connect(underneath, &QPushButton::clicked, [&] { ++underneathClicks; });
    column->addWidget(underneath);
    column->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(test::click(selector));
    QVERIFY(selector->isOpen());
    // The field was made 180 wide, less than a panel may be, so the panel takes its minimum width.
    // The 320 wide field at the end of this test is above the minimum and sets the width itself.
    QCOMPARE(selector->panel()->width(), SearchableCategorySelector::minPanelWidth);
    QVERIFY(selector->panel()->height() <= SearchableCategorySelector::maxPanelHeight);
    QTRY_VERIFY(selector->searchBox()->hasFocus());
    QCOMPARE(selector->searchBox()->placeholderText(), u"Search categories..."_s);

    // A tap outside closes without choosing and does not reach the button underneath.
    const QPoint outside = underneath->mapTo(&window, underneath->rect().center());
    // With the panel open something must lie over the button to catch the click. Clicking the
    // button object directly would go past that cover and prove nothing.
    QWidget* hit = window.childAt(outside); // what a real click there reaches
    QVERIFY(hit);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&window, outside));
    QTRY_VERIFY(!selector->isOpen());
    QVERIFY(chosen.isEmpty());
    QCOMPARE(underneathClicks, 0);

    // Escape in the search closes it too, without choosing, and the keyboard is back on the field.
    QVERIFY(test::click(selector));
    QTRY_VERIFY(selector->searchBox()->hasFocus());
    QTest::keyClick(selector->searchBox(), Qt::Key_Escape);
    QTRY_VERIFY(!selector->isOpen());
    QVERIFY(chosen.isEmpty());
    QVERIFY(selector->hasFocus());
    QTest::qWait(0); // the closed panel is deleted before the next opening

    // Searching filters; the next opening starts with an empty search again.
    QVERIFY(test::click(selector));
    QTest::keyClicks(selector->searchBox(), u"dri"_s);
    // Only Drinks contains "dri". The click below goes to the first row of the filtered list and
    // must give id 2, not the id of whatever was in that row before the filter.
    QCOMPARE(selector->listView()->model()->rowCount(), 1);
    QTest::mouseClick(selector->listView()->viewport(), Qt::LeftButton, {},
                      selector->listView()->visualRect(selector->listView()->model()->index(0, 0)).center());
    QCOMPARE(chosen, QList<std::optional<qint64>>{2});
    QTRY_VERIFY(!selector->isOpen());
    QVERIFY(test::click(selector));
    QCOMPARE(selector->searchQuery(), QString());
    // The two categories and the none entry: the list is complete again and not still filtered by
    // "dri".
    QCOMPARE(selector->listView()->model()->rowCount(), 3);

    // Create: the panel closes first, then the owner is told.
    QVERIFY(test::click(test::findByName(selector->panel(), u"categoryCreate"_s)));
    // Checked straight after the click without waiting, because the panel has to be closed by the
    // time the owner is told and perhaps opens a dialog of its own.
    QVERIFY(!selector->isOpen());
    // "changed" comes from picking Drinks earlier. Create adds its own entry and no second
    // "changed".
    QCOMPARE(order, (QStringList{u"changed"_s, u"create"_s}));

    // A wide field opens a panel of its own width.
    SearchableCategorySelector wide(std::nullopt, {}, {}, false, u"All Categories"_s, true, 38, 320);
    // The layout makes the window the parent of this local object. It is declared after the window
    // and so destroyed before it, which takes it out of the window's children; the other way round
    // the window would delete an object on the stack.
    column->insertWidget(0, &wide);
    wide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(test::click(&wide));
    QCOMPARE(wide.panel()->width(), 320);
    QCOMPARE(wide.listView()->model()->rowCount(), 1);
}

// The shown store and the active look are decided separately: "shown" may be a substitute, while
// "active" tells whether an id was passed in at all.
void TstComponents::storeShownValue_data() {
    QTest::addColumn<std::optional<qint64>>("selected");
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<bool>("withStores");
    QTest::addColumn<std::optional<qint64>>("shown");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("active");
    QTest::newRow("listed store") << std::optional<qint64>(12) << true << true << std::optional<qint64>(12)
                                  << u"Corner Mart"_s << true;
    QTest::newRow("nothing chosen, all option")
        << std::optional<qint64>() << true << true << std::optional<qint64>() << u"All Stores"_s << false;
    // Without the all option the field cannot stand for every store, so it shows the first one, id
    // 11. It is not active, as nobody chose that store.
    QTest::newRow("nothing chosen, no all option")
        << std::optional<qint64>() << false << true << std::optional<qint64>(11) << u"Main Bazaar"_s << false;
    // The id 99 matches no store, so the label falls back to All Stores, yet the field stays
    // active because an id was set.
    QTest::newRow("unlisted id, all option")
        << std::optional<qint64>(99) << true << true << std::optional<qint64>() << u"All Stores"_s << true;
    QTest::newRow("unlisted id, no all option") << std::optional<qint64>(99) << false << true
                                                << std::optional<qint64>(11) << u"Main Bazaar"_s << true;
    // There is nothing to fall back to: no value and an empty label.
    QTest::newRow("no stores, no all option")
        << std::optional<qint64>() << false << false << std::optional<qint64>() << QString() << false;
}

void TstComponents::storeShownValue() {
    QFETCH(std::optional<qint64>, selected);
    QFETCH(bool, showAll);
    QFETCH(bool, withStores);
    QFETCH(std::optional<qint64>, shown);
    QFETCH(QString, label);
    QFETCH(bool, active);
    const QList<BusinessModel> stores =
        withStores ? QList<BusinessModel>{business(11, u"Main Bazaar"_s), business(12, u"Corner Mart"_s),
                                          business(13, u"Lake Road"_s)}
                   : QList<BusinessModel>{};
    int calls = 0;
    StoreFilterDropdown field(
        stores, selected, [&](std::optional<qint64>) { ++calls; }, false, false, showAll);
    QCOMPARE(field.shownValue(), shown);
    QCOMPARE(field.fieldLabel(), label);
    QCOMPARE(field.isActive(), active);
    // The fill has the accent colour exactly when the field is active, so a substituted store
    // alone does not make the filter look set.
    QCOMPARE(field.targetLook().fill == AppTheme::dynamicPrimary(), active);
    QCOMPARE(calls, 0); // the substitution is not reported
}

// A page's filters were left light when the theme turned dark while the page was open.
void TstComponents::filtersFollowAThemeChange() {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    // Both fields are built with false for the dark setting and never told otherwise, so whatever
    // turns dark below comes from the theme in force and not from that argument.
    auto* stores = new StoreFilterDropdown({}, std::nullopt, {}, false, false, true);
    auto* categories = new SearchableCategorySelector(std::nullopt, {}, {}, false, u"All Categories"_s, true, 38, 240);
    layout->addWidget(stores);
    layout->addWidget(categories);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Reads one pixel from what is really painted, six pixels from the left edge at half height.
    // This catches a field that knows the new colour but still draws the old one.
    const auto fieldColour = [](QWidget* w) { return w->grab().toImage().pixelColor(6, w->height() / 2); };
    QCOMPARE(stores->targetLook().fill, StyleTokens::current(false).surface);
    QCOMPARE(fieldColour(categories), StyleTokens::current(false).surfaceAlt);

    AppTheme::getDarkTheme(u"emerald"_s).apply(*qApp); // as the shell does; init() turns it back
    // Lets the events sent out by the theme change reach the widgets before their colours are
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(stores->targetLook().fill, StyleTokens::current(true).surface);
    QCOMPARE(fieldColour(categories), StyleTokens::current(true).surfaceAlt);
}

void TstComponents::storeFilterField() {
    StoreFilterDropdown loading({}, std::nullopt, {}, false, true, true);
    loading.show();
    QVERIFY(QTest::qWaitForWindowExposed(&loading));
    QVERIFY(loading.isShowingLoading());
    QVERIFY(test::findByText(&loading, u"Loading stores..."_s));
    // The click is taken, but with no stores to list yet no menu opens.
    QVERIFY(test::click(&loading));
    QVERIFY(!loading.isOpen());
    loading.setBusinesses({business(1, u"Main Bazaar"_s)});
    QVERIFY(!loading.isShowingLoading()); // still loading, but stores are there
    QCOMPARE(loading.fieldLabel(), u"All Stores"_s);

    const QString longName = u"Sri Lakshmi Venkateswara General and Provision Stores"_s;
    StoreFilterDropdown field({business(5, longName)}, 5, {}, false, false, true);
    QVERIFY(field.fieldLabel().endsWith(u"…"_s));
    // Measured in the field's own font, since the name is cut to a width in pixels and not to a
    // number of letters. The extra pixel allows for rounding.
    QVERIFY(QFontMetricsF(field.font()).horizontalAdvance(field.fieldLabel()) <=
            StoreFilterDropdown::fieldLabelWidth + 1);
}

void TstComponents::storeFilterMenu() {
    QWidget window;
    window.resize(600, 500);
    auto* column = new QVBoxLayout(&window);
    QList<std::optional<qint64>> chosen;
    auto* field = new StoreFilterDropdown(
        {business(11, u"Main Bazaar"_s), business(12, u"Corner Mart"_s)}, 12,
        [&](std::optional<qint64> id) { chosen << id; }, false, false, true);
    column->addWidget(field, 0, Qt::AlignLeft);
    column->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(test::click(field));
    QVERIFY(field->isOpen());
    QListView* list = field->menuList();
    // All Stores comes first and the two stores follow in the order given, so Corner Mart is in
    // row 2.
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(list->model()->index(0, 0).data().toString(), u"All Stores"_s);
    // The model keeps the mark of the shown entry under this role.
    QVERIFY(list->model()->index(2, 0).data(Qt::UserRole + 1).toBool()); // Corner Mart is shown
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    // Picking All Stores is reported as no id, which is a choice and differs from closing the menu
    // without one.
    QCOMPARE(chosen, QList<std::optional<qint64>>{std::nullopt});
    QTRY_VERIFY(!field->isOpen());
    // Escape closes the menu without choosing.
    QVERIFY(test::click(field));
    QTest::keyClick(field->menuList(), Qt::Key_Escape);
    QTRY_VERIFY(!field->isOpen());
    QCOMPARE(chosen.size(), 1);
    // Picking the entry already shown is reported too.
    QVERIFY(test::click(field));
    // Asked for again because the earlier pointer belongs to a menu that has since been closed.
    list = field->menuList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    // The owner never took over the choice of All Stores, so the field still has 12 selected.
    // Picking Corner Mart therefore repeats the current value and is reported all the same.
    QCOMPARE(chosen, (QList<std::optional<qint64>>{std::nullopt, 12}));
}

// Draws the components once per theme and saves a picture of each. The pictures are for people to
// look at: the test checks that the files were written, not what they show.
void TstComponents::galleryScreenshots() {
    for (const bool dark : {false, true}) {
        AppTheme::setCurrentSiteColor(u"blue"_s);
        (dark ? AppTheme::getDarkTheme(u"blue"_s) : AppTheme::getLightTheme(u"blue"_s)).apply(*qApp);
        // Built anew in each round, after the theme is applied. It is destroyed with its children
        // when the round ends, so nothing drawn in light is carried into the dark picture.
        QWidget gallery;
        gallery.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&gallery);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(16);

        auto* pills = new QHBoxLayout;
        pills->addWidget(new ModernFilterPill(u"All"_s, true, {}));
        pills->addWidget(new ModernFilterPill(u"Paid"_s, false, {}, ComponentGlyph::Check));
        auto* hovered = new ModernFilterPill(u"Pending"_s, false, {}, ComponentGlyph::Clock);
        pills->addWidget(hovered);
        pills->addWidget(
            new ModernFilterPill(u"Cash out"_s, true, {}, std::nullopt, QColor(0xEA580C), 30, 11, 10));
        pills->addStretch();
        column->addLayout(pills);

        auto* fields = new QHBoxLayout;
        fields->addWidget(new QuantityStepperField(
            3, {}, 1, dark ? QColor(0x22253B) : QColor(0xF8FAFC), dark ? QColor(0x2E324E) : QColor(0xE2E8F0),
            dark ? QColor(0xF8FAFC) : QColor(0x0F172A), AppTheme::dynamicPrimary()));
        fields->addWidget(new SearchableCategorySelector(
            2, {category(1, u"Snacks"_s), category(2, u"Beverages"_s)}, {}, dark, u"All Categories"_s, true));
        fields->addWidget(
            new SearchableCategorySelector(std::nullopt, {}, {}, dark, u"All Categories"_s, true));
        fields->addWidget(new StoreFilterDropdown({business(1, u"Main Bazaar"_s)}, 1, {}, dark, false, true));
        fields->addWidget(
            new StoreFilterDropdown({business(1, u"Main Bazaar"_s)}, std::nullopt, {}, dark, false, true));
        fields->addWidget(new StoreFilterDropdown({}, std::nullopt, {}, dark, true, true));
        fields->addStretch();
        column->addLayout(fields);

        // Plain text keeps QLabel from guessing at markup in the content. The role is set as a
        // property so that style rules can pick it up, and it is left unset when none is given.
        const auto labelled = [](const QString& text, const char* role = nullptr) {
            auto* l = new QLabel(text);
            l->setTextFormat(Qt::PlainText);
            if (role)
                l->setProperty("role", QString::fromLatin1(role));
            return l;
        };
        auto* actions = new QWidget;
        auto* actionRow = new QHBoxLayout(actions);
        actionRow->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QPushButton(u"Edit"_s);
        edit->setProperty("variant", u"outlined"_s);
        actionRow->addWidget(edit);
        actionRow->addWidget(new QPushButton(u"Print"_s));
        actionRow->addStretch();
        // The last argument starts the row open, so its details and buttons are in the picture
        // without a click; the row below it stays closed for comparison.
        auto* open = new ModernExpandableTableRow(
            labelled(u"#"_s), labelled(u"Bill #1042"_s), labelled(u"12 Mar 2025, 10:42"_s, "muted"),
            labelled(u"₹1,250"_s),
            {new ExpandableDetailItem(u"Customer"_s, u"Asha Verma"_s, ComponentGlyph::Person),
             new ExpandableDetailItem(u"Payment"_s, u"UPI"_s, ComponentGlyph::PointOfSale, QColor(0x10B981)),
             new ExpandableDetailItem(u"Items"_s, u"4"_s, ComponentGlyph::Inventory),
             new ExpandableDetailItem(u"Note"_s,
                                      u"Deliver after six in the evening, call before coming to the gate"_s,
                                      ComponentGlyph::Info, std::nullopt, true)},
            actions, true);
        column->addWidget(open);
        column->addWidget(new ModernExpandableTableRow(labelled(u"#"_s), labelled(u"Bill #1041"_s),
                                                       labelled(u"12 Mar 2025, 10:15"_s, "muted"),
                                                       labelled(u"₹320"_s), {}));
        column->addWidget(new ModernPaginationBar(4, 10, 95, 10, {}, {}, {10, 20, 50, 100}, u"orders"_s));
        auto* compact = new ModernPaginationBar(3, 12, 120, 10, {}, {}, {10, 20, 50, 100}, u"products"_s);
        // 600 is below the 690 at which paginationCompactThreshold expects the full bar, so this
        // one is drawn in its compact form under the wide one.
        compact->setMaximumWidth(600);
        column->addWidget(compact);
        gallery.resize(860, 700);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(hovered, &enter);
        // The hover colour fades in. Waiting a little longer than the animation lasts keeps the
        // picture from catching it halfway.
        QTest::qWait(ModernFilterPill::animationMs + 100);
        // saveScreenshot returns the path it wrote to, and the check on the file makes a failed
        // save fail the test.
        QVERIFY(QFile::exists(
            test::saveScreenshot(&gallery, dark ? u"components_dark"_s : u"components_light"_s)));
    }
}

QTEST_MAIN(TstComponents)
#include "tst_components.moc"
