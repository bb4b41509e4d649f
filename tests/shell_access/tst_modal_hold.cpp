// While a modal dialog is open, what stands behind it takes no action, also from a screen
// reader's actions (which reach widgets directly, past the window system's modal block): buttons
// of every kind, painted pills, the sidebar; the dialog's own controls still act, and everything
// acts again once it has closed. The buttons' accessible interface still says what the toolkit's
// own says. The two cases met in use: "Add Supplier" pressed again behind its open editor, and
// the sidebar pressed while a cash-out was saving.

#include "../main_screen/main_screen_fixture.h"

#include "page_helpers.h"
#include "shop_fixture.h"

#include "views/cash_drawer/cash_adjust_dialog.h"
#include "views/cash_drawer/cash_drawer_screen.h"
#include "views/common/dialogs/contact_form_dialog.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/modal_guard.h"
#include "views/navigation/navigator.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"
#include "views/suppliers/suppliers_screen.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using namespace veskora;
using namespace veskora::main_screen_test;
using namespace Qt::StringLiterals;

namespace {

// What a screen reader does with a control: its first action ("Press", "Toggle", ...).
void actOn(QWidget* w, const QString& action = QAccessibleActionInterface::pressAction()) {
    // The interface is asked for and used directly, so no mouse or key event is sent and the
    // window system gets no chance to block the press.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
    // A failed check returns from this helper only; the calling test runs on, with the failure
    // already recorded.
    QVERIFY(node && node->actionInterface());
    node->actionInterface()->doAction(action);
    // Without the wait, a count of 0 read right after the press would prove nothing, because the
    // click could still be on its way.
    QTest::qWait(150); // a press is an animated click of 100 ms
    test::step();
}

// A window with one control of each kind, counting what they do.
struct Host {
    // Owns the controls as its children, so the raw pointers below stay valid as long as the Host
    // does and are not deleted by hand.
    QWidget window;
    QPushButton* push;
    QCheckBox* box;
    QToolButton* tool;
    ModernFilterPill* pill;
    // Raised by lambdas that capture this, so a Host has to stay at the address where it was
    // built.
    int pushes = 0, toggles = 0, tools = 0, pills = 0;

    Host() {
        // Comes before the controls exist, and so before anything asks for their accessible
        // interfaces; Qt keeps the interface it made for an object at the first query.
        installKitAccessibility();
        auto* row = new QHBoxLayout(&window);
        push = kitButton(u"&Add Supplier"_s, KitButtonVariant::Filled, &window);
        box = new QCheckBox(u"Show archived"_s, &window);
        tool = new QToolButton(&window);
        tool->setText(u"Refresh"_s);
        // The pill reports a press through the callback it is built with, where the other three
        // are counted through their signals.
        pill = new ModernFilterPill(u"Paid"_s, false, [this] { ++pills; });
        pill->setParent(&window);
        // The casts give the braced list a single element type, which the range-for needs in order
        // to deduce it.
        for (QWidget* w : {static_cast<QWidget*>(push), static_cast<QWidget*>(box), static_cast<QWidget*>(tool),
                           static_cast<QWidget*>(pill)})
            row->addWidget(w);
        QObject::connect(push, &QPushButton::clicked, [this] { ++pushes; });
        // Counts changes of state, not clicks: one action on the unchecked box gives one toggle.
        QObject::connect(box, &QCheckBox::toggled, [this] { ++toggles; });
        QObject::connect(tool, &QToolButton::clicked, [this] { ++tools; });
        window.resize(600, 200);
        window.show();
    }
    // Takes the same kind strings as control(). The two must stay in step, or a test would press
    // one control and read the counter of another. A string that matches none of the three names,
    // such as "pill", falls through to the pill.
    int count(const QString& kind) const {
        if (kind == u"push"_s)
            return pushes;
        if (kind == u"check box"_s)
            return toggles;
        if (kind == u"tool"_s)
            return tools;
        return pills;
    }
    QWidget* control(const QString& kind) const {
        if (kind == u"push"_s)
            return push;
        if (kind == u"check box"_s)
            return box;
        if (kind == u"tool"_s)
            return tool;
        return pill;
    }
};

FormDialog* openDialogOver(QWidget* parent, const QString& title) {
    auto* dialog = new FormDialog(title, u"Save"_s, parent);
    // The dialog is deleted after it closes, so callers keep it in a QPointer and wait for that to
    // become null.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns while the dialog is still up, which lets the test go on and press things
    // behind it.
    dialog->open();
    (void)QTest::qWaitForWindowExposed(dialog);
    test::step();
    return dialog;
}

SidebarNavItem* entry(PosScreen* screen, const QString& label) {
    return screen->sidebar()->navItem(label);
}

} // namespace

class TestModalHold : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the guard is already in place when the tests open their
    // dialogs.
    void initTestCase() {
        MainScreenFixture::setUpOnce();
        installModalGuard();
    }
    // Runs after each test function and each data row, also when a failed check has returned
    // early, so a dialog left open does not hold the widgets of the next one.
    void cleanup() { test::closeDialogs(); }

    // The buttons' interface says what the toolkit's own interface says of them.
    void buttonsSayWhatTheyAre_data() {
        QTest::addColumn<QString>("kind");
        // The role is carried as an int and compared as one, hence the casts in the rows and in
        // the check.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstAction");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("push, mnemonic") << u"push"_s << int(QAccessible::Button) << u"Save & Close"_s
                                        << QAccessibleActionInterface::pressAction() << false;
        QTest::newRow("checkable push") << u"checkable push"_s << int(QAccessible::CheckBox) << u"Bold"_s
                                        << QAccessibleActionInterface::toggleAction() << true;
        QTest::newRow("push with a menu") << u"push menu"_s << int(QAccessible::ButtonMenu) << u"More"_s
                                          << QAccessibleActionInterface::showMenuAction() << false;
        QTest::newRow("check box") << u"check box"_s << int(QAccessible::CheckBox) << u"Add to Expenses"_s
                                   << QAccessibleActionInterface::toggleAction() << true;
        QTest::newRow("radio button") << u"radio"_s << int(QAccessible::RadioButton) << u"Cash"_s
                                      << QAccessibleActionInterface::toggleAction() << true;
        QTest::newRow("tool button") << u"tool"_s << int(QAccessible::Button) << u"Close"_s
                                     << QAccessibleActionInterface::pressAction() << false;
        QTest::newRow("tool button, only a menu") << u"tool menu"_s << int(QAccessible::ButtonMenu) << u"Account"_s
                                                  << QAccessibleActionInterface::showMenuAction() << false;
    }
    void buttonsSayWhatTheyAre() {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, firstAction);
        QFETCH(bool, checkable);
        QWidget window;
        // setMenu() does not take ownership, so the menu lives on the stack for the whole row and
        // is shared by the two menu kinds.
        QMenu menu;
        menu.addAction(u"One"_s);
        QAbstractButton* button = nullptr;
        // The prefix matches "push" and "push menu"; "checkable push" does not begin with it and
        // has to be named.
        if (kind.startsWith(u"push"_s) || kind == u"checkable push"_s) {
            // A single ampersand marks the shortcut letter and is dropped from the name, while a
            // doubled one stands for a real ampersand: "&Save && Close" must be read out as "Save
            // & Close".
            auto* push = new QPushButton(kind == u"push"_s ? u"&Save && Close"_s : kind == u"push menu"_s ? u"More"_s : u"Bold"_s,
                                         &window);
            push->setCheckable(kind == u"checkable push"_s);
            if (kind == u"push menu"_s)
                push->setMenu(&menu);
            button = push;
        } else if (kind == u"check box"_s) {
            button = new QCheckBox(u"Add to &Expenses"_s, &window);
        } else if (kind == u"radio"_s) {
            button = new QRadioButton(u"Cash"_s, &window);
        } else {
            auto* tool = new QToolButton(&window);
            tool->setText(kind == u"tool"_s ? u"Close"_s : u"Account"_s);
            if (kind == u"tool menu"_s) {
                tool->setMenu(&menu);
                // With InstantPopup a press opens the menu and triggers no action of the button's
                // own, which is why this row expects the menu role and the show-menu action.
                tool->setPopupMode(QToolButton::InstantPopup);
            }
            button = tool;
        }
        window.show();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        QVERIFY(node);
        QCOMPARE(int(node->role()), role);
        QCOMPARE(node->text(QAccessible::Name), name);
        QVERIFY(node->actionInterface());
        // value(0) yields an empty string for an empty list, so a control without actions fails
        // the comparison instead of reading out of range.
        QCOMPARE(node->actionInterface()->actionNames().value(0), firstAction);
        QCOMPARE(bool(node->state().checkable), checkable);
        // The checkable kinds start unchecked, so one action must leave them checked. Nothing
        // waits in between: the action has to take effect within doAction(), and the same
        // interface must then report the new state.
        if (checkable) {
            node->actionInterface()->doAction(firstAction);
            QVERIFY(button->isChecked());
            QVERIFY(node->state().checked);
        }
    }

    // Behind an open dialog no control acts; the dialog's own do; after it closed, all act again.
    void controlsBehindADialogWait_data() {
        // The kind picks both the control and its counter in Host. The action differs by row
        // because a check box offers toggle where the others offer press.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::newRow("push button") << u"push"_s << QAccessibleActionInterface::pressAction();
        QTest::newRow("check box") << u"check box"_s << QAccessibleActionInterface::toggleAction();
        QTest::newRow("tool button") << u"tool"_s << QAccessibleActionInterface::pressAction();
        QTest::newRow("painted pill") << u"pill"_s << QAccessibleActionInterface::pressAction();
    }
    void controlsBehindADialogWait() {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        Host host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QPointer<FormDialog> dialog = openDialogOver(&host.window, u"Edit"_s);
        // The guard's answer is checked first and the effect of a real action after it, so a
        // failure shows which of the two went wrong.
        QVERIFY(heldByModal(host.control(kind)));
        QVERIFY(!heldByModal(dialog->primaryButton()));
        actOn(host.control(kind), action);
        QCOMPARE(host.count(kind), 0);
        // Relies on the dialog being a child of the window: exactly one means the held press
        // neither closed it nor opened another.
        QVERIFY(host.window.findChildren<FormDialog*>().size() == 1);
        // The dialog's own button still acts: Cancel closes it.
        actOn(dialog->cancelButton());
        // Waits for the deletion and not just for the dialog to disappear.
        QVERIFY(test::waitUntil([&] { return !dialog; }));
        QVERIFY(!heldByModal(host.control(kind)));
        actOn(host.control(kind), action);
        // Exactly 1 also shows that the held press was dropped and not put off: had it been
        // delivered after closing, the count would be 2.
        QCOMPARE(host.count(kind), 1);
    }

    // A dialog opened from a dialog holds the first one too.
    void aSecondDialogHoldsTheFirst() {
        Host host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QPointer<FormDialog> first = openDialogOver(&host.window, u"First"_s);
        int firstSaves = 0;
        // Counts how often the first dialog's save runs, which tells a held press on its primary
        // button from one that got through.
        first->setSubmit([&firstSaves]() -> QCoro::Task<std::optional<QString>> {
            ++firstSaves;
            co_return QString(u"kept open"_s);
        });
        // The second dialog has the first as its parent, so the chain is window, first, second,
        // and both lower levels must be held.
        QPointer<FormDialog> second = openDialogOver(first, u"Second"_s);
        QVERIFY(heldByModal(first->primaryButton()));
        QVERIFY(heldByModal(host.push));
        actOn(first->primaryButton());
        QCOMPARE(firstSaves, 0);
        // Closes the second dialog by a direct call, so this step does not depend on its buttons.
        second->reject();
        QVERIFY(test::waitUntil([&] { return !second; }));
        QVERIFY(!heldByModal(first->primaryButton()));
        // Only one level is freed: the first dialog is still open and goes on holding the window.
        QVERIFY(heldByModal(host.push));
        actOn(first->primaryButton());
        // The save is a coroutine started by the press, so its count is waited for and not read at
        // once.
        QVERIFY(test::waitUntil([&] { return firstSaves == 1; }));
    }

    // A sheet or slide-in over the page (the till's cart sheet, the dues panel) holds the page
    // as a dialog does, until it is closed.
    void aSheetOverThePageHoldsIt() {
        Navigator navigator(nullptr);
        auto* page = new QWidget;
        QPushButton* behind = kitButton(u"Dashboard"_s, KitButtonVariant::Text, page);
        int behindPresses = 0, sheetPresses = 0;
        connect(behind, &QPushButton::clicked, [&behindPresses] { ++behindPresses; });
        navigator.replaceAll(page, false);
        navigator.resize(800, 600);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        auto* sheet = new QWidget;
        QPushButton* inside = kitButton(u"View Cart"_s, KitButtonVariant::Filled, sheet);
        connect(inside, &QPushButton::clicked, [&sheetPresses] { ++sheetPresses; });
        // No dialog is involved here: the sheet is a plain widget opened in the navigator, so the
        // hold has to come from the overlay itself.
        navigator.openOverlay(sheet);
        test::step();
        actOn(behind);
        actOn(inside);
        QCOMPARE(behindPresses, 0);
        // The 1 gives the 0 above its meaning: the same kind of press does reach a button inside
        // the sheet.
        QCOMPARE(sheetPresses, 1);
        // Hiding the sheet is enough to free the page. The count of 1 that follows again rules out
        // a late delivery of the earlier press.
        sheet->hide();
        actOn(behind);
        QCOMPARE(behindPresses, 1);
    }

    // "Add Supplier" pressed again behind its open editor opens no second editor.
    void addSupplierPressedAgainBehindItsEditor() {
        test::ShopFixture fx;
        fx.setUp();
        // Both lists are answered as empty before the page is built, so its loading can finish.
        fx.fake->on("GET", "/api/suppliers", 200, "[]");
        fx.fake->on("GET", "/api/expenses", 200, "[]");
        {
            // The page is declared after app, whose services it uses, and so is destroyed before
            // it; the inner block ends both before tearDown() runs.
            test::AppProviders app(fx.fake->baseUrl());
            QCoro::waitFor(app.auth.setUser(
                UserSession{.id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = u"admin"_s, .businessId = test::kShop}));
            SuppliersScreen page(SuppliersScreen::Services{app.repo(), app.auth});
            QVERIFY(test::showAndSettle(&page, 1300, 860, [&] { return page.hasLoaded(); }));
            QVERIFY(page.hasLoaded());
            // This first press must open the editor, which proves that the button works; the two
            // later presses differ only in that the editor is now open.
            actOn(page.primaryButton());
            QVERIFY(test::waitUntil([&] { return page.findChildren<ContactFormDialog*>().size() == 1; }));
            actOn(page.primaryButton());
            actOn(page.primaryButton());
            // Had both later presses acted, three editors would be found here.
            QCOMPARE(page.findChildren<ContactFormDialog*>().size(), 1);
            test::closeDialogs();
        }
        fx.tearDown();
    }

    // The sidebar switches nothing while a cash-out is saving, whatever presses it; once the
    // save has ended it works again.
    void sidebarWaitsWhileACashOutSaves() {
        MainScreenFixture f;
        f.setUp();
        f.fake->on("GET", "/api/cash-drawer", 200,
                   R"({"current_balance":1000,"today_cash_in":0,"today_cash_out":0,"transactions":[],"recent_shifts":[]})");
        // A held response stays unanswered until releaseAllHeld(), so the dialog remains in its
        // saving state for as long as the checks below need.
        f.fake->on("POST", "/api/cash-drawer/adjust",
                   test::ScriptedResponse{.status = 201, .body = R"({"success":true})", .hold = true});
        QVERIFY(f.start(u"admin"_s));
        PosScreen* screen = f.screen();
        // Uses the same kind of press that must fail later, which shows that it does switch
        // screens while nothing is open.
        actOn(entry(screen, u"Cash Drawer"_s));
        QCOMPARE(screen->currentDestination(), SidebarDestination::cashDrawer);
        CashDrawerScreen* drawer = nullptr;
        // The screen is looked up again on each try because it may not exist yet, and it must have
        // finished loading before its button is clicked.
        QVERIFY(test::waitUntil([&] {
            drawer = screen->findChild<CashDrawerScreen*>();
            return drawer && drawer->hasLoaded() && !drawer->isLoading();
        }));
        QVERIFY(test::click(test::findByName(drawer, u"cashDrawerCashOut"_s)));
        // The dialog may be deleted once the save ends, so the wait further down accepts either a
        // null pointer or a hidden dialog.
        QPointer<CashAdjustDialog> dialog;
        QVERIFY(test::waitUntil([&] { return (dialog = drawer->findChild<CashAdjustDialog*>()) && dialog->isVisible(); }));
        test::findByName<QLineEdit>(dialog, u"adjustAmount"_s)->setText(u"100"_s);
        QVERIFY(test::click(dialog->primaryButton()));
        // One held request means that the save has reached the server and is waiting for its
        // answer, so what follows happens in the middle of it.
        QVERIFY(test::waitUntil([&] { return f.fake->heldCount() == 1; }));
        QVERIFY(dialog->isSaving());

        SidebarNavItem* dashboard = entry(screen, u"Dashboard"_s);
        actOn(dashboard);
        // A second way in: the key event is sent straight to the item, whether or not its window
        // is active.
        QTest::keyClick(dashboard, Qt::Key_Return);
        test::step();
        QCOMPARE(screen->currentDestination(), SidebarDestination::cashDrawer);
        // The dialog must also still be there, since leaving the screen would have taken it away
        // in the middle of the save.
        QVERIFY(drawer->findChild<CashAdjustDialog*>());

        // Lets the held 201 go out, which ends the save and with it the hold on the sidebar.
        f.fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return !dialog || !dialog->isVisible(); }));
        test::step();
        actOn(entry(screen, u"Dashboard"_s));
        QCOMPARE(screen->currentDestination(), SidebarDestination::dashboard);
        f.tearDown();
    }
};

// The test class is declared in this .cpp, so its moc output has to be included below for its
// Q_OBJECT parts to be defined.
QTEST_MAIN(TestModalHold)
#include "tst_modal_hold.moc"
