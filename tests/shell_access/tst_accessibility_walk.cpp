// A keyboard and a screen reader walk every page each role can open, and the dialogs the pages'
// buttons open, against the demo service: every control named, no Tab trap, nothing that acts
// but cannot take the keyboard, figures read with their values, notices heard as alerts, fields
// tied to their visible labels, the paging line read with the table, and the item a list reports
// as focused the one under the keyboard. The list pages are walked again in a narrow window, where
// their records are cards: each card named, its buttons reached from the keyboard.

#include "../demo_service/demo_app_session.h"
#include "../demo_service/demo_service_process.h"

#include "accessible_tree.h"
#include "app_context.h"
#include "fake_platform.h"
#include "general_pos_app.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "services/auth_http_client.h"
#include "services/destination_table.h"
#include "utils/app_clock.h"
#include "views/common/look/notices.h"
#include "views/common/look/painted_items_accessible.h"
#include "views/common/tables/list_page.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_delegates.h"
#include "views/navigation/navigator.h"
#include "views/shell/pos_screen.h"
#include "widget_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace veskora;
using namespace Qt::StringLiterals;

namespace {

QString describe(const QWidget* w) {
    if (!w)
        return u"nothing"_s;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    return QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->objectName() +
           (name.isEmpty() ? QString() : u" \""_s + name + u"\""_s);
}

QString nameOf(QObject* o) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(QAccessible::Name) : QString();
}

template <typename T> QList<T*> shown(QWidget* root) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>())
        if (w->isVisible())
            out.append(w);
    return out;
}

// Whether the widget accepts the keyboard from Tab itself or through its focus proxy.
bool takesTab(QWidget* w) {
    for (QWidget* p = w; p; p = p->focusProxy())
        if (p->focusPolicy() & Qt::TabFocus)
            return true;
    return false;
}

// A line edit's own icon button (its clear button, its leading or trailing icon): part of the
// field, whose keys do what it does, so it is no Tab stop of its own.
bool isPartOfField(QWidget* w) {
    auto* field = qobject_cast<QLineEdit*>(w->parentWidget());
    return field && qobject_cast<QAbstractButton*>(w) && takesTab(field);
}

// The line edit inside a spin box, date field or combo box: the keyboard is on its owner.
bool isInnerEdit(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) &&
           (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()));
}

// Whether a page or dialog is still loading: a page loader, skeleton or shimmer is showing.
bool loading(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        const QByteArray kind = w->metaObject()->className();
        if ((kind.contains("Skeleton") || kind.contains("PageLoader") || kind.contains("Shimmer")) &&
            !kind.contains("Button"))
            return true;
    }
    return false;
}

// The place of a widget in a layout below `layout`: the layout that holds it and its index there.
std::pair<QLayout*, int> placeIn(QLayout* layout, QWidget* w) {
    if (!layout)
        return {nullptr, -1};
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return {layout, i};
        if (item->layout())
            if (auto found = placeIn(item->layout(), w); found.first)
                return found;
    }
    return {nullptr, -1};
}

// A caption: a shown label with words and no figures (a range line or an amount is no caption).
bool isCaption(QWidget* w) {
    auto* label = qobject_cast<QLabel*>(w);
    static const QRegularExpression digit(u"\\d"_s);
    return label && label->isVisible() && !label->text().trimmed().isEmpty() && label->pixmap().isNull() &&
           !label->text().contains(digit);
}

// The visible text label that stands just before the widget in its layout (above or to its left),
// as a sighted user reads a field's caption; null when there is none.
QLabel* captionBefore(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent)
        return nullptr;
    auto [layout, index] = placeIn(parent->layout(), w);
    if (!layout)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(w)); label && isCaption(label))
            return label;
    for (int i = index - 1; i >= 0; --i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->spacerItem())
            continue;
        QWidget* before = item->widget();
        if (before && !before->isVisible())
            continue;
        return isCaption(before) ? static_cast<QLabel*>(before) : nullptr;
    }
    return nullptr;
}

// The fields a user types or chooses in (not a line edit that is part of a combo box or spin box).
bool isField(QWidget* w) {
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
        return true;
    return qobject_cast<QLineEdit*>(w) && !isInnerEdit(w);
}

// Buttons whose press changes the shop's data, leaves the page or only reloads it: the walk
// opens dialogs, it does not act.
const QRegularExpression kActs(
    u"^(sign out|log ?out|delete|remove|cancel|void|save|submit|confirm|approve|receive|export|download|print|"
    u"test print|refresh|reload|retry|reset|clear|upload|send|apply|mark|restore|deactivate|activate|disable|"
    u"enable|complete|record sale|new sale|pay|collect|switch|toggle|use |select for bill)"_s,
    QRegularExpression::CaseInsensitiveOption);

// What the walk found, one line per fault, each with where it was.
struct Findings {
    QStringList lines;
    QString where;
    void add(const QString& what) {
        const QString line = where + u": "_s + what;
        if (!lines.contains(line))
            lines << line;
    }
};

} // namespace

class TestAccessibilityWalk : public QObject {
    Q_OBJECT
    test::DemoServiceProcess m_service;
    std::unique_ptr<test::FakePlatform> m_platform;
    std::unique_ptr<GeneralPosApp> m_app;
    Findings m_found;
    bool m_rowMenuChecked = false; // on one list page of the walk

    PosScreen* screen() const { return qobject_cast<PosScreen*>(m_app->navigator()->currentPage()); }

    void settle(QWidget* root) {
        test::step();
        test::waitUntil([&] { return !loading(root); }, 5000);
        QTest::qWait(30);
        test::step();
    }

    // The destinations the signed-in user can open: the sidebar's, and the pending dues (the till's
    // and the dashboard's) or the platform control (the stores') that no sidebar item leads to.
    QList<SidebarDestination> destinationsOf(const UserSession& user) const {
        QList<SidebarDestination> out;
        for (const DestinationRow& row : DestinationTable::rows()) {
            const bool reachedOtherwise = row.listing == SidebarListing::never &&
                                          ((row.id == SidebarDestination::pendingDues && !user.isSuperAdmin()) ||
                                           (row.id == SidebarDestination::superAdmin && user.isSuperAdmin()));
            if (DestinationTable::isListedFor(row, user) || reachedOtherwise)
                out << row.id;
        }
        return out;
    }

    // --- the checks, each on a page or a dialog -------------------------------------------

    void checkNames(QWidget* root) {
        for (const test::AccessibleNode& n : test::accessibleTree(root))
            if (test::isAccessibleControl(n.role) && n.name.trimmed().isEmpty())
                m_found.add(u"unnamed control "_s + test::describeNode(n) + u" in "_s +
                            describe(n.object && n.object->isWidgetType() ? static_cast<QWidget*>(n.object)->parentWidget()
                                                                          : nullptr));
    }

    // A Tab stop says what it is: a named control, or a field labelled by its caption.
    void checkTabStopsSay(QWidget* root) {
        for (QWidget* w : test::tabStops(root->window())) {
            if (!root->isAncestorOf(w) || isInnerEdit(w) || isPartOfField(w))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (iface && iface->text(QAccessible::Name).trimmed().isEmpty() &&
                iface->relations(QAccessible::Label).isEmpty())
                m_found.add(u"a Tab stop that says nothing: "_s + describe(w));
        }
    }

    // A button, check box or anything with a hand cursor acts when clicked: it must take the keyboard.
    void checkActingControlsFocusable(QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
            const bool hand = w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
            if (!button && !hand)
                continue;
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
                continue; // the view itself takes the keyboard
            if (takesTab(w) || isPartOfField(w))
                continue;
            // A hand-cursor part of a control that takes the keyboard is that control's; a row whose
            // click is its own check box's is reached through the check box.
            bool partOfControl = false;
            for (QWidget* p = w->parentWidget(); p && p != root->parentWidget() && !partOfControl; p = p->parentWidget())
                partOfControl = takesTab(p) && p->testAttribute(Qt::WA_SetCursor);
            for (QAbstractButton* inner : w->findChildren<QAbstractButton*>())
                partOfControl = partOfControl || (inner->isVisible() && takesTab(inner));
            if (!partOfControl)
                m_found.add(u"acts but takes no Tab: "_s + describe(w));
        }
        // Painted controls that say they can be pressed.
        for (const test::AccessibleNode& n : test::accessibleTree(root)) {
            auto* w = qobject_cast<QWidget*>(n.object);
            if (!w || !w->isEnabled() || !n.iface->actionInterface())
                continue;
            const QStringList actions = n.iface->actionInterface()->actionNames();
            const bool presses = actions.contains(QAccessibleActionInterface::pressAction()) ||
                                 actions.contains(QAccessibleActionInterface::toggleAction());
            if (presses && (n.role == QAccessible::Button || n.role == QAccessible::CheckBox ||
                            n.role == QAccessible::RadioButton) &&
                !takesTab(w) && !isPartOfField(w))
                m_found.add(u"pressable but takes no Tab: "_s + describe(w));
        }
    }

    // A figure's value label ("…Value", "…_value") is read within its card's name.
    void checkFigures(QWidget* root) {
        for (QLabel* value : shown<QLabel>(root)) {
            const QString object = value->objectName();
            if (!object.endsWith(u"Value"_s) && !object.endsWith(u"_value"_s))
                continue;
            const QString text = value->text().trimmed();
            if (text.isEmpty() || value->textFormat() == Qt::RichText)
                continue;
            const QString own = nameOf(value);
            if (!own.isEmpty() && own != text)
                m_found.add(u"figure label %1 is named \"%2\", not its value \"%3\""_s.arg(object, own, text));
            // The card: the nearest frame named for a screen reader, below the page or dialog.
            QWidget* card = value->parentWidget();
            while (card && card != root && !(qobject_cast<QFrame*>(card) && !card->accessibleName().isEmpty()))
                card = card->parentWidget();
            if (!card || card == root || qobject_cast<QDialog*>(card))
                continue;
            // A card with more than one figure ("TOTAL REVENUE" and "Today: …") is read by its main one.
            bool read = false;
            for (QLabel* other : card->findChildren<QLabel*>())
                read = read || (other->isVisible() && !other->text().trimmed().isEmpty() &&
                                (other->objectName().endsWith(u"Value"_s) || other->objectName().endsWith(u"_value"_s)) &&
                                card->accessibleName().contains(other->text().trimmed()));
            if (!read)
                m_found.add(u"figure %1 \"%2\": its card does not say it (%3)"_s.arg(object, text, describe(card)));
        }
    }

    // A field with a caption just before it is labelled by that caption.
    void checkLabelledFields(QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisible() || !isField(w))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (QLabel* caption = captionBefore(w)) {
                if (iface && iface->relations(QAccessible::Label).isEmpty())
                    m_found.add(u"field %1 beside \"%2\" is not labelled by it"_s.arg(describe(w), caption->text()));
                continue;
            }
            // A field in a frame of its own (an eye button, a results list) under the frame's caption:
            // the relation the accessibility layer reports is only between siblings, so the caption
            // leads to the field (its mnemonic) and the field is named by it.
            QWidget* frame = w->parentWidget();
            QLabel* caption = frame && frame != root ? captionBefore(frame) : nullptr;
            if (!caption)
                continue;
            int fields = 0;
            for (QWidget* other : frame->findChildren<QWidget*>())
                fields += other->isVisible() && isField(other);
            if (fields != 1)
                continue;
            const QString said = QString(caption->text()).remove(u'&');
            if (caption->buddy() != w)
                m_found.add(u"field %1 under \"%2\": the caption leads elsewhere"_s.arg(describe(w), caption->text()));
            else if (!nameOf(w).contains(said, Qt::CaseInsensitive) && !said.contains(nameOf(w), Qt::CaseInsensitive))
                m_found.add(u"field %1 under \"%2\" is not named by it"_s.arg(describe(w), caption->text()));
        }
    }

    // The paging line ("Showing 1–10 of 30 orders") is read with the table or cards it pages.
    void checkPagingRead(QWidget* root) {
        for (ModernPaginationBar* bar : shown<ModernPaginationBar>(root)) {
            const QString range = bar->rangeText();
            if (range.isEmpty())
                continue;
            bool read = false;
            for (QWidget* w : root->findChildren<QWidget*>())
                read = read || (w->isVisible() && w->accessibleDescription().contains(range));
            if (!read)
                m_found.add(u"paging line \""_s + range + u"\" is read with no table"_s);
        }
    }

    // Notices showing now are notifications (what screen readers speak as they show) that say
    // their text.
    void checkNotices(QWidget* window) {
        QList<QLabel*> notices;
        if (QLabel* floating = Notices::current(window))
            notices << floating;
        for (NoticeBar* bar : shown<NoticeBar>(window))
            notices << bar;
        for (QLabel* notice : notices) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notice);
            if (!notice->isVisible() || !iface)
                continue;
            if (iface->role() != QAccessible::Notification)
                m_found.add(u"notice \"%1\" is not a notification (role %2)"_s.arg(notice->text()).arg(int(iface->role())));
            if (iface->text(QAccessible::Name) != notice->text())
                m_found.add(u"notice \"%1\" is read as \"%2\""_s.arg(notice->text(), iface->text(QAccessible::Name)));
        }
    }

    // The item a list reports as focused is the one the keyboard is on, step by step.
    void checkListFocus(QWidget* root) {
        QPointer<QWidget> before = QApplication::focusWidget();
        for (QAbstractItemView* view : shown<QAbstractItemView>(root)) {
            QAbstractItemModel* model = view->model();
            if (!model || model->rowCount(view->rootIndex()) == 0 || !view->isEnabled() || !takesTab(view))
                continue;
            view->setFocus(Qt::TabFocusReason);
            if (!test::waitUntil([&] { return view->hasFocus(); }, 500))
                continue;
            if (!view->currentIndex().isValid())
                view->setCurrentIndex(model->index(0, 0, view->rootIndex()));
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
            PaintedItemsSource* painted = paintedItemsOf(view);
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down}) {
                QTest::keyClick(view, key);
                test::step();
                if (!view->hasFocus())
                    break;
                const QModelIndex current = view->currentIndex();
                QAccessibleInterface* focused = list ? list->focusChild() : nullptr;
                const QString where = describe(view) + u" at row %1"_s.arg(current.row());
                if (!focused) {
                    m_found.add(u"no focused child in "_s + where);
                    break;
                }
                if (painted) {
                    if (list->indexOfChild(focused) != painted->paintedIndexOf(current))
                        m_found.add(u"focused child %1 is not the current item %2 in %3"_s
                                        .arg(list->indexOfChild(focused))
                                        .arg(painted->paintedIndexOf(current))
                                        .arg(describe(view)));
                } else if (QAccessibleTableCellInterface* cell = focused->tableCellInterface()) {
                    if (cell->rowIndex() != current.row())
                        m_found.add(u"focused cell row %1 is not the current row in %2"_s.arg(cell->rowIndex()).arg(where));
                }
                if (!focused->state().focused)
                    m_found.add(u"the focused child does not say so in "_s + where);
            }
        }
        if (before)
            before->setFocus(Qt::TabFocusReason);
        test::step();
    }

    // Cards are named, and their painted buttons are reached from the keyboard: along the card with
    // Right (a screen reader told which button), or, with cards side by side, through the card's
    // action menu. A wide page's table is read as the columns it shows, each header named by its
    // title, and Right onto a row's first button gives that button (a child of its cell) the focus.
    void checkRowButtons(QWidget* root, bool inCards) {
        QPointer<QWidget> before = QApplication::focusWidget();
        QList<ListPage*> pages = shown<ListPage>(root);
        if (auto* own = qobject_cast<ListPage*>(root))
            pages.prepend(own);
        for (ListPage* page : std::as_const(pages)) {
            QAbstractItemView* view = inCards ? static_cast<QAbstractItemView*>(page->cardList()) : page->tableView();
            QAbstractItemModel* model = view->model();
            if (!view->isVisible() || !model || model->rowCount() == 0)
                continue;
            const QString where = describe(page);
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
            if (inCards) {
                // One item a card, named.
                if (!list || list->childCount() != model->rowCount())
                    m_found.add(u"%1 cards are read as %2 items in %3"_s.arg(model->rowCount())
                                    .arg(list ? list->childCount() : 0)
                                    .arg(where));
                for (int row = 0; list && row < std::min(list->childCount(), 12); ++row)
                    if (QAccessibleInterface* card = list->child(row); !card || card->text(QAccessible::Name).trimmed().isEmpty())
                        m_found.add(u"card %1 has no name in %2"_s.arg(row).arg(where));
            } else {
                checkShownColumns(page->tableView(), where);
            }
            view->setFocus(Qt::TabFocusReason);
            if (!test::waitUntil([&] { return view->hasFocus(); }, 500)) {
                m_found.add(u"the records do not take the keyboard in "_s + where);
                continue;
            }
            view->setCurrentIndex(model->index(0, 0));
            setFocusedRowAction(view, -1); // from the row itself
            test::step();
            const QList<RowAction> actions = RecordCardDelegate::textsOf(view->currentIndex()).actions;
            if (actions.isEmpty())
                continue;
            if (view->property("cardColumns").toInt() > 1) {
                QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
                QMenu* menu = nullptr;
                test::waitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 500);
                if (!menu || menu->actions().size() != actions.size())
                    m_found.add(u"the card's action menu does not offer its %1 buttons in %2"_s.arg(actions.size()).arg(where));
                if (menu)
                    menu->close();
                test::step();
                continue;
            }
            QTest::keyClick(view, Qt::Key_Right);
            test::step();
            // The keyboard is on the row's first button, the focused child of the card or cell.
            QAccessibleInterface* holder = list ? list->focusChild() : nullptr;
            QAccessibleInterface* focused = holder ? holder->focusChild() : nullptr;
            const QString heard = focused && focused->role() == QAccessible::Button && focused->state().focused
                                      ? focused->text(QAccessible::Name) + u", button "_s +
                                            focused->text(QAccessible::Description)
                                      : QString();
            const QString wanted = u"%1, button 1 of %2"_s.arg(actions.first().label).arg(actions.size());
            if (focusedRowAction(view) != 0 || heard != wanted)
                m_found.add(u"Right on a %1 is heard as \"%2\", not \"%3\", in %4"_s.arg(
                    inCards ? u"card"_s : u"table row"_s, heard, wanted, where));
            QTest::keyClick(view, Qt::Key_Left);
            test::step();
        }
        if (before)
            before->setFocus(Qt::TabFocusReason);
        test::step();
    }

    // The table counts the columns it shows, and names each by its header's title.
    void checkShownColumns(QTableView* table, const QString& where) {
        QStringList shownTitles;
        const QHeaderView* h = table->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual)
            if (const int logical = h->logicalIndex(visual); !h->isSectionHidden(logical))
                shownTitles << table->model()->headerData(logical, Qt::Horizontal).toString();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
        QAccessibleTableInterface* t = iface ? iface->tableInterface() : nullptr;
        if (!t || t->columnCount() != shownTitles.size()) {
            m_found.add(u"the table of %1 shown columns is read as %2 in %3"_s.arg(shownTitles.size())
                            .arg(t ? t->columnCount() : 0)
                            .arg(where));
            return;
        }
        for (int column = 0; column < shownTitles.size(); ++column) {
            QAccessibleInterface* cell = t->cellAt(0, column);
            const QList<QAccessibleInterface*> headers =
                cell && cell->tableCellInterface() ? cell->tableCellInterface()->columnHeaderCells() : QList<QAccessibleInterface*>();
            const QString said = headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name);
            if (said != shownTitles.at(column) || t->columnDescription(column) != shownTitles.at(column))
                m_found.add(u"column %1 \"%2\" is headed \"%3\" in %4"_s.arg(column).arg(shownTitles.at(column), said, where));
        }
    }

    // The menu key on the current row of a list page (its table, or in a narrow window its cards)
    // opens the row's action menu: the row's buttons, named, each reached with Down; Escape closes
    // it and the keyboard is back on the list. Whether a page with such rows was found.
    bool checkRowMenu(QWidget* root, bool inCards) {
        QList<ListPage*> pages = shown<ListPage>(root);
        if (auto* own = qobject_cast<ListPage*>(root))
            pages.prepend(own);
        for (ListPage* page : std::as_const(pages)) {
            const bool cards = page->bodyState() == ListPage::BodyState::Cards;
            if (cards != inCards)
                continue;
            QAbstractItemView* view = page->tableView();
            if (cards)
                view = page->cardList();
            QAbstractItemModel* model = view->model();
            if (!view->isVisible() || !model || model->rowCount() == 0)
                continue;
            view->setFocus(Qt::TabFocusReason);
            if (!test::waitUntil([&] { return view->hasFocus(); }, 500))
                continue;
            if (!view->currentIndex().isValid())
                view->setCurrentIndex(model->index(0, 0));
            setFocusedRowAction(view, -1);
            test::step();
            const QList<RowAction> actions = RecordCardDelegate::textsOf(view->currentIndex()).actions;
            if (actions.isEmpty())
                continue;
            const QString where = describe(page) + (cards ? u" (cards)"_s : u" (table)"_s);
            qInfo("the row menu of %s", qPrintable(where));
            QTest::keyClick(view, Qt::Key_Menu);
            QMenu* menu = nullptr;
            test::waitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 500);
            if (!menu) {
                m_found.add(u"the menu key opens no row menu in "_s + where);
                return true;
            }
            QStringList wanted, offered;
            for (const RowAction& a : actions)
                wanted << a.label;
            for (QAction* a : menu->actions())
                offered << a->text();
            if (offered != wanted)
                m_found.add(u"the row menu offers \"%1\", not the row's \"%2\", in %3"_s.arg(offered.join(u", "_s),
                                                                                         wanted.join(u", "_s), where));
            QAccessibleInterface* menuIface = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; menuIface && i < menuIface->childCount(); ++i)
                if (menuIface->child(i)->text(QAccessible::Name).trimmed().isEmpty())
                    m_found.add(u"the row menu's item %1 has no name in %2"_s.arg(i).arg(where));
            for (int i = 0; i < menu->actions().size(); ++i) {
                QTest::keyClick(menu, Qt::Key_Down);
                test::step();
                if (menu->activeAction() != menu->actions().at(i))
                    m_found.add(u"Down does not reach \"%1\" in the row menu of %2"_s.arg(offered.value(i), where));
            }
            QPointer<QMenu> open(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            if (!test::waitUntil([&] { return !open || !open->isVisible(); }, 500))
                m_found.add(u"Escape does not close the row menu of "_s + where);
            if (!test::waitUntil([&] { return QApplication::focusWidget() == view; }, 500))
                m_found.add(u"after the row menu the keyboard is on %1, not the list, in %2"_s.arg(
                    describe(QApplication::focusWidget()), where));
            return true;
        }
        return false;
    }

    // Tab from the focus goes through every stop of the scope and comes round; it never sticks.
    void checkTabRound(QWidget* scope, QWidget* window, QWidget* order) {
        QList<QWidget*> stops;
        for (QWidget* w : test::tabStops(window))
            if ((scope == window || scope->isAncestorOf(w)) && !isInnerEdit(w))
                stops << w;
        if (stops.isEmpty())
            return;
        QWidget* start = QApplication::focusWidget();
        if (!start || !scope->isAncestorOf(start)) {
            m_found.add(u"the keyboard is not inside (on "_s + describe(start) + u", active "_s + describe(QApplication::activeWindow()) + u")"_s);
            stops.first()->setFocus(Qt::TabFocusReason);
            test::step();
            start = QApplication::focusWidget();
            if (!start)
                return;
        }
        const int all = int(test::tabStops(window).size());
        QList<QWidget*> met{start};
        QWidget* last = start;
        int stuck = 0;
        bool round = false;
        for (int i = 0; i < all + 2 && !round; ++i) {
            QTest::keyClick(last, Qt::Key_Tab);
            test::step();
            QWidget* now = QApplication::focusWidget();
            if (!now) {
                m_found.add(u"Tab from "_s + describe(last) + u" lost the keyboard"_s);
                return;
            }
            if (now == last) {
                if (++stuck == 3) {
                    m_found.add(u"Tab trap at "_s + describe(now));
                    return;
                }
                continue;
            }
            stuck = 0;
            if (scope != window && !scope->isAncestorOf(now)) {
                m_found.add(u"Tab left for "_s + describe(now) + u" from "_s + describe(last));
                return;
            }
            round = now == start;
            // Tab follows the layout: a list's controls above it come before it.
            if (qobject_cast<QAbstractItemView*>(last) && !qobject_cast<QAbstractItemView*>(now) && order &&
                order->isAncestorOf(last) && order->isAncestorOf(now)) {
                const QRect list(last->mapToGlobal(QPoint(0, 0)), last->size());
                const QRect other(now->mapToGlobal(QPoint(0, 0)), now->size());
                // Above the list and over it (not a column beside it).
                if (other.bottom() <= list.top() && other.left() < list.right() && other.right() > list.left())
                    m_found.add(u"Tab goes back up from "_s + describe(last) + u" to "_s + describe(now));
            }
            met << now;
            last = now;
        }
        if (!round)
            m_found.add(u"Tab did not come round to "_s + describe(start));
        for (QWidget* stop : std::as_const(stops))
            if (!met.contains(stop) && stop->isVisible())
                m_found.add(u"Tab never reached "_s + describe(stop) + u" in "_s + describe(stop->parentWidget()));
        // Back where it started, as the next checks expect.
        if (QApplication::focusWidget() != start && start)
            start->setFocus(Qt::TabFocusReason);
        test::step();
    }

    void checkSurface(QWidget* root, QWidget* tabScope) {
        checkNames(root);
        checkTabStopsSay(root);
        checkActingControlsFocusable(root);
        checkFigures(root);
        checkLabelledFields(root);
        checkPagingRead(root);
        checkNotices(root->window());
        checkTabRound(tabScope, root->window(), root);
        checkListFocus(root);
    }

    // --- dialogs -----------------------------------------------------------------------------

    QList<QWidget*> openSurfaces() const {
        QList<QWidget*> open = m_app->navigator()->openOverlays();
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((qobject_cast<QDialog*>(w) || qobject_cast<QMenu*>(w)) && w->isVisible() && !open.contains(w))
                open << w;
        return open;
    }

    // Presses each of the page's buttons that only opens something, once per name; each dialog it
    // opens is checked and closed with Escape.
    void openDialogsOf(SidebarDestination destination) {
        QStringList pressed;
        for (int guard = 0; guard < 40; ++guard) {
            QWidget* page = screen()->currentPage();
            QAbstractButton* next = nullptr;
            for (QAbstractButton* b : shown<QAbstractButton>(page)) {
                const QString name = nameOf(b).trimmed();
                if (!b->isEnabled() || name.isEmpty() || pressed.contains(name) || kActs.match(name).hasMatch() ||
                    b->isCheckable())
                    continue;
                next = b;
                break;
            }
            if (!next)
                return;
            const QString name = nameOf(next).trimmed();
            pressed << name;
            pressAndCheck(next, Qt::Key_Space, name);
            test::step();
            if (screen()->currentDestination() != destination) {
                screen()->_navigateToDestination(destination);
                settle(screen());
            }
        }
    }

    // Presses the control from the keyboard; what it opens is checked and closed with Escape.
    // Whether something opened.
    bool pressAndCheck(QWidget* control, Qt::Key key, const QString& name) {
        const QList<QWidget*> before = openSurfaces();
        QPointer<QWidget> pressed(control);
        pressed->setFocus(Qt::TabFocusReason);
        test::step();
        if (!pressed)
            return false; // the page was built again
        QTest::keyClick(pressed, key);
        QWidget* opened = nullptr;
        test::waitUntil(
            [&] {
                for (QWidget* s : openSurfaces())
                    if (!before.contains(s))
                        opened = s;
                return opened != nullptr;
            },
            400);
        if (!opened)
            return false;
        const QString where = m_found.where;
        m_found.where = where + u" > \""_s + name + u"\""_s;
        settle(opened);
        checkDialog(opened);
        m_found.where = where;
        return true;
    }

    void checkDialog(QWidget* dialog) {
        QPointer<QWidget> guard(dialog);
        if (!qobject_cast<QMenu*>(dialog))
            checkSurface(dialog, dialog);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Escape);
        if (!test::waitUntil([&] { return !guard || !guard->isVisible(); }, 1000)) {
            m_found.add(u"Escape does not close "_s + describe(dialog));
            m_app->navigator()->closeAllOverlays();
            if (auto* d = qobject_cast<QDialog*>(guard.data()))
                d->reject();
        }
        test::step();
        // The window system gives the window back its activation when a dialog of its own closes;
        // the offscreen platform leaves none active.
        if (!QApplication::activeWindow()) {
            m_app->activateWindow();
            (void)QTest::qWaitForWindowActive(m_app.get(), 1000);
        }
    }

    // A scan of a code no product has: the notice that says so is an alert.
    void scanUnknownCode() {
        QWindow* window = m_app->windowHandle();
        // The scanner is told from typing by its keys' timing: the clock stands still between them.
        AppClock::setNow(AppClock::nowUtc());
        for (QChar c : u"99887766"_s) {
            AppClock::advance(8);
            QTest::keyClick(window, c.toLatin1());
        }
        AppClock::advance(8);
        QTest::keyClick(window, Qt::Key_Return);
        AppClock::reset();
        if (!test::waitUntil([&] { return Notices::current(m_app.get()) != nullptr; }, 2000)) {
            m_found.add(u"no notice for a code no product has"_s);
            return;
        }
        QCOMPARE(Notices::current(m_app.get())->text(), u"No product found for barcode: 99887766"_s);
        checkNotices(m_app.get());
        Notices::hide(m_app.get());
        test::step();
    }

    // The list pages again in a narrow window, where they show cards: the pages' own checks and
    // the cards', without the dialogs (walked wide).
    void walkNarrow(const QString& role) {
        const UserSession user = m_app->context()->auth()->user();
        for (SidebarDestination d : destinationsOf(user)) {
            m_found.where = role + u" narrow "_s + sidebarDestinationName(d);
            screen()->_navigateToDestination(d);
            settle(screen());
            QWidget* page = screen()->currentPage();
            if (screen()->currentDestination() != d || (!qobject_cast<ListPage*>(page) && shown<ListPage>(page).isEmpty()))
                continue;
            qInfo("walking %s", qPrintable(m_found.where));
            test::waitUntil([&] { return page->isAncestorOf(QApplication::focusWidget()); }, 1000);
            checkSurface(page, m_app.get());
            checkRowButtons(page, true);
            m_rowMenuChecked = m_rowMenuChecked || checkRowMenu(page, true);
        }
    }

    void walk(const QString& role) {
        const UserSession user = m_app->context()->auth()->user();
        const QList<SidebarDestination> destinations = destinationsOf(user);
        QVERIFY2(!destinations.isEmpty(), qPrintable(role));
        for (SidebarDestination d : destinations) {
            m_found.where = role + u" "_s + sidebarDestinationName(d);
            qInfo("walking %s", qPrintable(m_found.where));
            screen()->_navigateToDestination(d);
            settle(screen());
            if (screen()->currentDestination() != d) {
                m_found.add(u"did not open"_s);
                continue;
            }
            QWidget* page = screen()->currentPage();
            // The keyboard comes onto the page once its first control shows.
            test::waitUntil([&] { return page->isAncestorOf(QApplication::focusWidget()); }, 1000);
            // The page is named by its title, as shown: its own heading or the header's.
            const QString pageName = nameOf(page).trimmed();
            bool titled = pageName == DestinationTable::headerTitle(d, user.isSuperAdmin());
            for (QLabel* label : shown<QLabel>(page))
                titled = titled || label->text().trimmed() == pageName;
            if (pageName.isEmpty() || !titled)
                m_found.add(u"the page is named \""_s + pageName + u"\", not by its title"_s);
            if (d == SidebarDestination::pos) {
                scanUnknownCode();
                // The pending-dues panel, from the sidebar's card beside the till.
                if (QWidget* dues = test::findByName(screen(), u"sidebarPendingDues"_s); dues && dues->isVisible())
                    if (!pressAndCheck(dues, Qt::Key_Return, u"Pending Dues"_s))
                        m_found.add(u"Enter on the sidebar's pending dues opens nothing"_s);
            }
            checkSurface(page, m_app.get());
            checkNames(screen());
            checkRowButtons(page, false);
            m_rowMenuChecked = m_rowMenuChecked || checkRowMenu(page, false);
            openDialogsOf(d);
        }
    }

private slots:
    void initTestCase() {
        const QString url = m_service.start();
        QVERIFY2(!url.isEmpty(), qPrintable(m_service.error()));
        test::useDemoService(url);
    }

    void init() {
        m_platform = std::make_unique<test::FakePlatform>(); // no saved session: the login screen
        AuthHttpClient::resetExpiryGuard();
        m_found = {};
        m_rowMenuChecked = false;
    }

    void cleanup() {
        if (m_app)
            m_app->navigator()->closeAllOverlays();
        m_app.reset();
        test::step();
        m_platform.reset();
        AppClock::reset();
    }

    // Each role wide, every page and its dialogs; then narrow, the list pages only.
    void everyPageOfTheRole_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("narrow");
        for (const bool narrow : {false, true}) {
            const char* tail = narrow ? ", 720 wide: list pages" : "";
            QTest::addRow("admin%s", tail) << u"admin"_s << u"admin123"_s << narrow;
            QTest::addRow("cashier%s", tail) << u"cashier"_s << u"cashier123"_s << narrow;
            QTest::addRow("super-admin%s", tail) << u"superadmin"_s << u"super123"_s << narrow;
        }
    }
    void everyPageOfTheRole() {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, narrow);
        QVERIFY(test::signInThroughTheLoginScreen(m_app, login, password));
        if (narrow)
            m_app->resize(720, 900);
        settle(screen());
        if (narrow)
            walkNarrow(login);
        else
            walk(login);
        if (!m_rowMenuChecked)
            m_found.add(u"no list page whose rows have actions, for the menu key"_s);
        for (const QString& line : std::as_const(m_found.lines))
            qWarning("%s", qPrintable(line));
        QVERIFY2(m_found.lines.isEmpty(), "the walk found the faults above");
    }
};

QTEST_MAIN(TestAccessibilityWalk)
#include "tst_accessibility_walk.moc"
