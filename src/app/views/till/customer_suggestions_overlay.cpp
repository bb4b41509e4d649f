/*
 * Offers known customers in a card that floats below a row with a name and a phone field. An edit
 * rebuilds the card from the provider's customers and schedules a search; when the provider
 * signals a change, an open card is rebuilt from the same source. _overlayEntry tells whether a
 * card is open, and the pointers to its inner widgets are set and cleared with it. _matches holds
 * the customers in row order, so choose() can turn a clicked row into a customer, hand it to the
 * provider and fill both fields.
 */
#include "customer_suggestions_overlay.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "providers/pos_provider.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/kit_label.h"
#include "views/till/customer_search_runner.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowHeight = 54;
constexpr int kHeaderHeight = 42;
// The limit for the whole card, header included, not for the list alone.
constexpr int kMaxHeight = 250;
enum Roles { NameRole = Qt::UserRole + 1, PhoneRole };

// One suggestion: the name in bold, the phone beneath, "Select" at the right.
class SuggestionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // All rows have this one height; _rebuild() counts on it when it works out the list's height
    // from the number of matches.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, kRowHeight}; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = AppTheme::dynamicPrimary();
            hover.setAlphaF(0.08);
            p->fillRect(r, hover);
        }
        const QColor text = option.palette.color(QPalette::Text);
        const QColor muted = option.palette.color(QPalette::PlaceholderText);
        QFont bold = option.font;
        bold.setPixelSize(13);
        bold.setWeight(QFont::Bold);
        QFont small = option.font;
        small.setPixelSize(11);
        QFont action = option.font;
        action.setPixelSize(12);
        action.setWeight(QFont::DemiBold);
        // Measured in the font it is drawn with, plus 8 to spare. The text box gives up this width
        // as well as the margin of 16, so a long name is elided before it reaches the word.
        const int selectW = QFontMetrics(action).horizontalAdvance(u"Select"_s) + 8;
        const QRect textBox = r.adjusted(16, 8, -16 - selectW, -8);
        p->setFont(bold);
        p->setPen(text);
        const QString name = index.data(NameRole).toString();
        // The name takes 19 pixels and the phone 17 from an offset of 20, which ends at 37 of the
        // 38 that a row of 54 keeps between its margins of 8.
        p->drawText(QRect(textBox.left(), textBox.top(), textBox.width(), 19),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(name, Qt::ElideRight, textBox.width()));
        const QString phone = index.data(PhoneRole).toString();
        p->setFont(small);
        p->setPen(muted);
        const QString sub = phone.isEmpty() ? u"No phone number"_s : u"📞 "_s + phone;
        p->drawText(QRect(textBox.left(), textBox.top() + 20, textBox.width(), 17),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(small).elidedText(sub, Qt::ElideRight, textBox.width()));
        p->setFont(action);
        p->setPen(AppTheme::dynamicPrimary());
        p->drawText(QRect(r.right() - 16 - selectW, r.top(), selectW, r.height()),
                    Qt::AlignRight | Qt::AlignVCenter, u"Select"_s);
        // A line separates two rows, so the last row draws none.
        if (index.row() + 1 < index.model()->rowCount()) {
            p->setPen(QPen(option.palette.color(QPalette::Mid), 1));
            p->drawLine(r.left() + 16, r.bottom(), r.right() - 16, r.bottom());
        }
        p->restore();
    }
};

} // namespace

// The panel is the parent, so this object ends with it. The fields and the anchor row stay where
// they are; they are only listened to.
CustomerSuggestionsOverlay::CustomerSuggestionsOverlay(PosProvider* pos, QLineEdit* nameField,
                                                       QLineEdit* phoneField, QWidget* anchorRow,
                                                       QWidget* panel)
    : QObject(panel), _pos(pos), _name(nameField), _phone(phoneField), _anchor(anchorRow), _panel(panel),
      _runner(new CustomerSearchRunner(pos, this)) {
    connect(nameField, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Passes on just the field that was edited, with nullopt in the place of the other.
        if (_writesDetails)
            _pos->setCustomerDetails(text, std::nullopt);
        _updateOverlay();
    });
    connect(phoneField, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (_writesDetails)
            _pos->setCustomerDetails(std::nullopt, text);
        _updateOverlay();
    });
    // The signal covers the whole application, so it is narrowed to changes that leave or enter
    // one of the two fields; a move from one to the other counts too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == _name || old == _phone || now == _name || now == _phone)
            _onFocusChanged();
    });
    // The list reads the till's customers each time it is built; an answer rebuilds it.
    connect(_pos, &PosProvider::changed, this, [this] {
        // A change that arrives with no card open does not open one.
        if (_overlayEntry)
            _rebuild();
    });
    // The card is in no layout, so it has to be told when the row moves, changes size, appears or
    // disappears.
    if (_anchor)
        _anchor->installEventFilter(this);
}

// The card is a child of the window, not of this object, and would otherwise stay on screen.
CustomerSuggestionsOverlay::~CustomerSuggestionsOverlay() {
    _removeOverlay();
}

// Spaces alone do not count as a query.
bool CustomerSuggestionsOverlay::hasSearchQuery() const {
    return (_name && !_name->text().trimmed().isEmpty()) || (_phone && !_phone->text().trimmed().isEmpty());
}

bool CustomerSuggestionsOverlay::_fieldHasFocus() const {
    return (_name && _name->hasFocus()) || (_phone && _phone->hasFocus());
}

// Both queries must come in lower-cased, as only the customers' side is lowered here. One hit is
// enough: "ann" with "555" lists those whose name has the one and those whose phone has the other.
QList<Customer> CustomerSuggestionsOverlay::matches(const QList<Customer>& customers,
                                                    const QString& nameQuery, const QString& phoneQuery) {
    QList<Customer> out;
    // With nothing typed nobody is suggested, unlike the customer dialog's filter, which then
    // keeps everyone.
    if (nameQuery.isEmpty() && phoneQuery.isEmpty())
        return out;
    for (const Customer& c : customers) {
        // Leaves out the customer with id 1 and also any whose name contains "walk-in" in whatever
        // case.
        if (c.id == 1 || c.name.toLower().contains(u"walk-in"_s))
            continue;
        // The emptiness test is needed because each string contains the empty one: without it, a
        // blank name field would match everybody.
        const bool byName = !nameQuery.isEmpty() && c.name.toLower().contains(nameQuery);
        const bool byPhone =
            !phoneQuery.isEmpty() && c.phone.value_or(QString()).toLower().contains(phoneQuery);
        if (byName || byPhone)
            out.append(c);
    }
    return out;
}

// Runs on each edit: closes the card when both fields are blank, otherwise schedules a search and
// opens or refreshes the card without waiting for its answer.
void CustomerSuggestionsOverlay::_updateOverlay() {
    if (!hasSearchQuery()) {
        _removeOverlay();
        return;
    }
    const QString nameText = _name->text().trimmed();
    // The search takes a single text and the name goes first: "ann" and "555" search for "ann".
    // The phone is sent only while the name is blank, though matches() looks at both.
    const QString query = nameText.isEmpty() ? _phone->text().trimmed() : nameText;
    // Each edit gets its own number, and a timer whose number is no longer the latest does
    // nothing, so a burst of typing ends in one search.
    const int generation = ++_searchGeneration;
    QTimer::singleShot(_debounce, this, [this, generation, query] {
        if (generation == _searchGeneration)
            _runner->search(query);
    });
    if (!_overlayEntry) {
        // An edit without focus in either field still searches but opens no card.
        if (!_fieldHasFocus())
            return;
        _showOverlay();
    } else {
        // An open card is refilled in place, not made anew.
        _rebuild();
    }
}

// Opens the card when a field with text gains focus, and closes it some time after the focus has
// left both.
void CustomerSuggestionsOverlay::_onFocusChanged() {
    if (_fieldHasFocus() && hasSearchQuery()) {
        _showOverlay();
        return;
    }
    // The focus is looked at again when the time is up, so a card stays open if one of the fields
    // has regained it by then.
    QTimer::singleShot(_focusGrace, this, [this] {
        if (!_fieldHasFocus())
            _removeOverlay();
    });
}

// Removes any earlier card first, so that at most one is open.
void CustomerSuggestionsOverlay::_showOverlay() {
    _removeOverlay();
    if (hasSearchQuery())
        _createOverlayEntry();
}

void CustomerSuggestionsOverlay::_removeOverlay() {
    if (_overlayEntry) {
        _overlayEntry->hide();
        // Not deleted at once, because the call may come from a click on the card's own close
        // button or list, whose signal is still being handled.
        _overlayEntry->deleteLater();
    }
    _overlayEntry.clear();
    // These point to children of the card and must not outlive it; _rebuild() and _place() test
    // only _overlayEntry.
    _title = nullptr;
    _list = nullptr;
    _model = nullptr;
    _empty = nullptr;
    _emptyTitle = nullptr;
    _matches.clear();
}

// Removes the card at once instead of after the focus delay. The timer started by the lost focus
// finds no card later on.
void CustomerSuggestionsOverlay::close() {
    if (_name)
        _name->clearFocus();
    if (_phone)
        _phone->clearFocus();
    _removeOverlay();
}

void CustomerSuggestionsOverlay::_createOverlayEntry() {
    if (!_anchor)
        return;
    // As a child of the window the card can reach beyond the panel without being clipped by it.
    QWidget* host = _anchor->window();
    auto* frame = new QFrame(host);
    frame->setObjectName(u"customerSuggestions"_s);
    // Neither the card, its close button nor its list takes the focus: a click on them would
    // otherwise pull it out of the field and start the closing timer.
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    const bool dark = AppStyle::isDark(host->palette());
    // The selector names this one frame, so the border does not spread to the labels and the list
    // inside, which are frames as well. The colours are read once, when the card is made.
    frame->setStyleSheet(
        u"QFrame#customerSuggestions { background: %1; border: 1px solid %2; border-radius: 14px; }"_s.arg(
            host->palette().color(QPalette::Base).name(), host->palette().color(QPalette::Mid).name()));
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, dark ? 140 : 60));
    frame->setGraphicsEffect(shadow);

    auto* root = new QVBoxLayout(frame);
    root->setContentsMargins(0, 0, 0, 4);
    root->setSpacing(0);
    auto* header = new QWidget(frame);
    header->setFixedHeight(kHeaderHeight);
    auto* hl = new QHBoxLayout(header);
    hl->setContentsMargins(16, 0, 8, 0);
    _title = new KitLabel(header);
    _title->setObjectName(u"suggestionsTitle"_s);
    _title->setTextFormat(Qt::PlainText);
    QFont tf = _title->font();
    tf.setPixelSize(12);
    tf.setWeight(QFont::Bold);
    _title->setFont(tf);
    _title->setProperty("role", u"muted"_s);
    hl->addWidget(_title, 1);
    auto* closeButton = new QToolButton(header);
    closeButton->setAccessibleName(u"Close"_s);
    closeButton->setObjectName(u"suggestionsClose"_s);
    closeButton->setFocusPolicy(Qt::NoFocus);
    closeButton->setAutoRaise(true);
    closeButton->setIcon(
        glyphIcon(ComponentGlyph::Close, host->palette().color(QPalette::PlaceholderText), 16));
    connect(closeButton, &QToolButton::clicked, this, &CustomerSuggestionsOverlay::close);
    hl->addWidget(closeButton);
    root->addWidget(header);
    auto* rule = new QFrame(frame);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background: %1; border: none;"_s.arg(host->palette().color(QPalette::Mid).name()));
    root->addWidget(rule);

    // Parented to the card, like the widgets around it, so that it is deleted along with it.
    _model = new QStandardItemModel(frame);
    _list = new QListView(frame);
    _list->setObjectName(u"suggestionsList"_s);
    _list->setFocusPolicy(Qt::NoFocus);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setMouseTracking(true);
    _list->viewport()->setAttribute(Qt::WA_Hover);
    // The view lies on the card or panel below it.
    _list->viewport()->setAutoFillBackground(false);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setModel(_model);
    _list->setItemDelegate(new SuggestionDelegate(_list));
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    root->addWidget(_list);

    _empty = new QWidget(frame);
    auto* el = new QVBoxLayout(_empty);
    el->setContentsMargins(16, 12, 16, 12);
    el->setSpacing(4);
    // A long typed name ends in "…" inside the card; the whole text is its tooltip.
    _emptyTitle = new ElidedLabel(_empty);
    _emptyTitle->setObjectName(u"suggestionsNewCustomer"_s);
    QFont nf = _emptyTitle->font();
    nf.setWeight(QFont::DemiBold);
    _emptyTitle->setFont(nf);
    auto* hint = new KitLabel(u"Will be automatically registered upon checkout"_s, _empty);
    hint->setProperty("role", u"muted"_s);
    // A narrow card breaks it in two lines rather than cut it.
    hint->setWordWrap(true);
    el->addWidget(_emptyTitle);
    el->addWidget(hint);
    root->addWidget(_empty);

    // Set after the inner widgets exist, since _rebuild() takes it as the sign that they do.
    _overlayEntry = frame;
    _rebuild();
}

// Refills the card from the provider's present customers and the text in both fields, then sizes
// and places it. It does nothing while no card is open.
void CustomerSuggestionsOverlay::_rebuild() {
    if (!_overlayEntry || !_name || !_phone)
        return;
    _matches =
        matches(_pos->customers(), _name->text().trimmed().toLower(), _phone->text().trimmed().toLower());
    _title->setText(u"Select Existing Customer ("_s + QString::number(_matches.size()) + u")"_s);
    _model->clear();
    for (const Customer& c : std::as_const(_matches)) {
        auto* item = new QStandardItem;
        item->setData(c.name, NameRole);
        item->setData(c.phone.value_or(QString()), PhoneRole);
        item->setEditable(false);
        _model->appendRow(item);
    }
    const bool any = !_matches.isEmpty();
    // The list and the note about a new customer take turns; exactly one is visible.
    _list->setVisible(any);
    _empty->setVisible(!any);
    if (!any) {
        const QString typed = _name->text().isEmpty() ? _phone->text() : _name->text();
        _emptyTitle->setText(u"New Customer \""_s + typed + u"\""_s);
        _emptyTitle->setToolTip(_emptyTitle->text());
    }
    // 3 matches give 162. 4 would give 216 and are held at 250 - 42 - 5 = 203, where 5 is the
    // rule's 1 and the bottom margin's 4. Without matches the note decides, asked for its height
    // at the card's width because its hint can wrap.
    const int bodyHeight =
        any ? std::min<int>(int(_matches.size()) * kRowHeight, kMaxHeight - kHeaderHeight - 5)
            : qMax(_empty->sizeHint().height(), _empty->heightForWidth(_overlayWidth()));
    _list->setFixedHeight(any ? bodyHeight : 0);
    // Adds the parts back together: 3 matches make 42 + 1 + 162 + 4 = 209, and a capped list comes
    // to exactly 250.
    _overlayEntry->setFixedHeight(std::min(kMaxHeight, kHeaderHeight + 1 + bodyHeight + 4));
    _place();
}

// Leaves 16 on each side of the panel: 400 gives 368. A missing or hidden panel counts as 380 and
// gives 348, and one of 32 or less falls back to 360.
int CustomerSuggestionsOverlay::_overlayWidth() const {
    const int panelWidth = _panel && _panel->isVisible() ? _panel->width() : 380;
    return panelWidth > 32 ? panelWidth - 32 : 360;
}

void CustomerSuggestionsOverlay::_place() {
    if (!_overlayEntry || !_anchor)
        return;
    QWidget* host = _overlayEntry->parentWidget();
    _overlayEntry->setFixedWidth(_overlayWidth());
    // 52 below the row's top; where the phone stands under the name, lower by as much, so that
    // the list never covers the phone field.
    int below = 52;
    // The positions compare only under a common parent. With the name at 0 and the phone at 50,
    // both 40 high, the bottoms differ by 50 and the card starts at 102; side by side it stays at
    // 52.
    if (_name && _phone && _phone->parentWidget() == _name->parentWidget() &&
        _phone->y() >= _name->y() + _name->height())
        below += _phone->geometry().bottom() - _name->geometry().bottom();
    // move() expects the window's coordinates, so the point is mapped from the row; 16 is the left
    // margin that _overlayWidth() leaves.
    const QPoint topLeft = _anchor->mapTo(host, QPoint(16, below));
    _overlayEntry->move(topLeft);
    // Not shown while the row itself is off screen.
    _overlayEntry->setVisible(_anchor->isVisible());
    // Puts the card above its sibling widgets in the window.
    _overlayEntry->raise();
}

bool CustomerSuggestionsOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _anchor && _overlayEntry) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            _place();
            break;
        default:
            break;
        }
    }
    // The event is only observed and goes on to the row as usual.
    return QObject::eventFilter(watched, event);
}

// Selects first, then fills the fields and closes. A row outside the present matches is ignored.
void CustomerSuggestionsOverlay::choose(int row) {
    if (row < 0 || row >= _matches.size())
        return;
    // A copy, because _matches may be refilled if selecting makes the provider signal a change,
    // and the fields are filled from it afterwards.
    const Customer customer = _matches.at(row);
    _pos->selectCustomer(customer);
    // Filled as a program change, not an edit: no further details call and no search.
    if (_name)
        _name->setText(customer.name);
    if (_phone)
        _phone->setText(customer.phone.value_or(QString()));
    close();
}

} // namespace veskora
