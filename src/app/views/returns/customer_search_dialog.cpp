/*
 * Lets the user find one customer by typing and hands the choice back to a waiting coroutine.
 * Typing reaches _performSearch through LiveSearch, which passes a serial along so that late
 * answers can be told apart. The outcome picks one page of a stack: prompt, spinner, error, result
 * rows or no match. Emptying the field brings back the prompt through _onCleared. Clicking a row
 * stores the customer and accepts the dialog, after which pick() copies the choice out and
 * disposes of the dialog.
 */
#include "customer_search_dialog.h"

#include "config/style_tokens.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/dialog_header.h"
#include "views/common/dialogs/dialog_scroll_column.h"
#include "views/common/inputs/live_search.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Stacks the given widgets in the middle of a new page, held there by equal stretches above and
// below. The parts may arrive without a parent: the page adopts them and so deletes them with
// itself.
QWidget* centredPage(QWidget* parent, const QList<QWidget*>& parts) {
    auto* page = new QWidget(parent);
    auto* col = new QVBoxLayout(page);
    col->addStretch(1);
    for (QWidget* w : parts) {
        w->setParent(page);
        // Labels are also centred and wrapped, so a long error or search text breaks over lines
        // instead of widening the dialog.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setAlignment(Qt::AlignHCenter);
            l->setWordWrap(true);
        }
        col->addWidget(w, 0, Qt::AlignHCenter);
    }
    col->addStretch(1);
    return page;
}

// An empty number counts as none. Callers read *c.phone only after this has returned true.
bool hasPhone(const Customer& c) {
    return c.phone && !c.phone->isEmpty();
}

} // namespace

QString CustomerSearchDialog::avatarLetter(const QString& name) {
    return name.isEmpty() ? u"C"_s : name.left(1).toUpper();
}

// The repository is kept by reference, so it must outlive the dialog. The pages are built once
// here, and later changes only switch between them or replace texts and rows.
CustomerSearchDialog::CustomerSearchDialog(DataRepository& repository, QWidget* parent)
    : QDialog(parent), _repository(repository) {
    setObjectName(u"customerSearchDialog"_s);
    setWindowTitle(u"Select Customer"_s);
    setModal(true);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->setSpacing(12);

    const DialogHeader header = addDialogHeader(root, this, ComponentGlyph::Person, u"Select Customer"_s,
                                                u"Live search by customer name or phone number"_s);
    _close = header.close;
    _close->setObjectName(u"customerSearchClose"_s);
    connect(_close, &QPushButton::clicked, this, &QDialog::reject);

    _search = new QLineEdit(this);
    _search->setObjectName(u"customerSearchField"_s);
    _search->setPlaceholderText(u"Type customer name or phone..."_s);
    _search->setAccessibleName(u"Search customers"_s);
    _search->setMinimumHeight(40);
    // Built after the field it listens to. The callback takes the text by value and moves it on
    // into the coroutine, which needs its own copy.
    _live = new LiveSearch(
        _search, [this](QString query, quint64 serial) { return _performSearch(std::move(query), serial); }, this);
    _live->setDebounceInterval(defaultDebounceMs);
    connect(_live, &LiveSearch::cleared, this, &CustomerSearchDialog::_onCleared);
    root->addWidget(_search);

    _stack = new QStackedWidget(this);
    _stack->setObjectName(u"customerSearchBody"_s);
    auto* promptIcon = new KitLabel;
    promptIcon->setPixmap(glyphPixmap(ComponentGlyph::Person, t.mutedText, 40));
    QWidget* prompt = centredPage(_stack, {promptIcon, plainLabel(u"Search to find a customer"_s, t.heading, nullptr),
                                           plainLabel(u"Type a name or phone number above."_s, t.caption, nullptr)});
    prompt->setObjectName(u"customerSearchPrompt"_s);
    QWidget* searching = centredPage(_stack, {new ModernSpinner(30, t.primary, 2.5),
                                              plainLabel(u"Searching customers..."_s, t.caption, nullptr)});
    // Empty until _performSearch writes the failure into it.
    _errorLabel = plainLabel(QString(), t.body, nullptr);
    _errorLabel->setObjectName(u"customerSearchError"_s);
    _errorLabel->setStyleSheet(u"color: %1;"_s.arg(t.danger.name()));
    QWidget* failed = centredPage(_stack, {_errorLabel});
    const DialogScrollColumn results = addDialogScrollColumn(_stack, QMargins(0, 0, 4, 0), 8);
    QScrollArea* scroll = results.scroll;
    scroll->setObjectName(u"customerSearchResults"_s);
    _rowsHost = results.content;
    _rowsLayout = results.column;
    // Rows are inserted ahead of this stretch, so a short list stays at the top of the scroll
    // area.
    _rowsLayout->addStretch(1);
    _noMatch = plainLabel(QString(), t.body, nullptr);
    _noMatch->setObjectName(u"customerSearchNoMatch"_s);
    QWidget* noMatch = centredPage(_stack, {_noMatch});
    // In Body order.
    _stack->addWidget(prompt);
    _stack->addWidget(searching);
    _stack->addWidget(failed);
    _stack->addWidget(scroll);
    _stack->addWidget(noMatch);
    root->addWidget(_stack, 1);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    _footerClose = kitButton(u"Close"_s, KitButtonVariant::Text, this);
    _footerClose->setObjectName(u"customerSearchFooterClose"_s);
    connect(_footerClose, &QPushButton::clicked, this, &QDialog::reject);
    foot->addWidget(_footerClose);
    root->addLayout(foot);

    setMaximumSize(540, 560);
    resize(540, 520);
    // Comes last because it needs the stack with its pages in place.
    _setBody(Body::Prompt);
}

QCoro::Task<std::optional<Customer>> CustomerSearchDialog::pick(QWidget* parent, DataRepository& repository) {
    // The parent owns the dialog and may be destroyed during the wait, taking the dialog with it.
    // The guarded pointer then turns null, and the caller gets no customer.
    QPointer<CustomerSearchDialog> dialog = new CustomerSearchDialog(repository, parent);
    const int code = co_await openDialog(dialog.data());
    std::optional<Customer> out;
    if (dialog) {
        if (code == QDialog::Accepted)
            out = dialog->chosen();
        // The choice was copied into out first, because chosen() returns a reference into the
        // dialog.
        dialog->deleteLater();
    }
    co_return out;
}

void CustomerSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (_focusedOnce)
        return;
    // A dialog can be shown more than once, and only the first time should pull the focus into the
    // field.
    _focusedOnce = true;
    // Waits for the next turn of the event loop, when the show has been dealt with. With the
    // dialog as context, the call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, this, [this] { _search->setFocus(Qt::OtherFocusReason); });
}

QString CustomerSearchDialog::_trimmedText() const {
    return _live->trimmedText();
}

void CustomerSearchDialog::setDebounceInterval(int ms) {
    _live->setDebounceInterval(ms);
}

void CustomerSearchDialog::choose(const Customer& customer) {
    // Stored before accept(), since whoever is told of the close reads chosen() right away.
    _chosen = customer;
    accept();
}

void CustomerSearchDialog::_onCleared() {
    _results.clear();
    _isSearching = false;
    _hasSearched = false;
    _searchError.reset();
    // With _results already empty this just removes the old rows.
    _rebuildRows();
    _setBody(Body::Prompt);
}

// Both arguments are taken by value: the coroutine goes on after its caller has returned, when
// references could dangle.
QCoro::Task<> CustomerSearchDialog::_performSearch(QString query, quint64 serial) {
    // The previous results and their rows stay in place while the search runs; switching the page
    // is what hides them.
    _isSearching = true;
    _searchError.reset();
    _setBody(Body::Searching);
    // Only the newest answer for the text now in the field is shown, failures included.
    std::optional<QString> search = query;
    QCoro::Task<QList<Customer>> fetch = _repository.fetchCustomers(search);
    std::optional<LiveSearch::Answer<QList<Customer>>> answer =
        co_await _live->answerOf(serial, query, std::move(fetch), "customer search");
    // Without an answer no member is touched, so the flags and the page stay as whatever ran last
    // has left them.
    if (!answer)
        co_return;
    _isSearching = false;
    _hasSearched = true;
    // Failure is checked first, and found is read only past this branch.
    if (answer->failure) {
        _searchError = answer->failure;
        _errorLabel->setText(u"Search failed: "_s + *answer->failure);
        _setBody(Body::Failed);
        co_return;
    }
    _results = std::move(*answer->found);
    // The rows are replaced before the page is switched, so the list doesn't appear with the
    // previous rows in it.
    _rebuildRows();
    _setBody(_results.isEmpty() ? Body::NoMatch : Body::Results);
}

void CustomerSearchDialog::_setBody(Body body) {
    _body = body;
    // The text is made at the moment of switching, so it quotes what the field holds now.
    if (body == Body::NoMatch)
        _noMatch->setText(u"No customers matched \""_s + _trimmedText() + u"\""_s);
    // The enum value is the page's index: Prompt is 0 and NoMatch is 4. A new Body value needs its
    // page added at the same position in the constructor.
    _stack->setCurrentIndex(int(body));
}

// Replaces the rows with one button for each entry of _results, in the same order.
void CustomerSearchDialog::_rebuildRows() {
    for (QPushButton* row : std::as_const(_rows)) {
        // A hidden row takes no room but stays in the layout until it is really deleted. New rows
        // go in at 0, 1, 2 and so on, ahead of any such leftovers and of the closing stretch.
        row->hide();
        row->deleteLater();
    }
    _rows.clear();
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    int at = 0;
    for (const Customer& c : std::as_const(_results)) {
        auto* row = new QPushButton(_rowsHost);
        row->setObjectName(u"customerRow_"_s + QString::number(c.id));
        row->setCursor(Qt::PointingHandCursor);
        const QString said = c.name.isEmpty() ? u"Unnamed customer"_s : c.name;
        // The button has no text of its own, as name and phone are separate labels inside it, so a
        // screen reader needs them joined here.
        row->setAccessibleName(hasPhone(c) ? said + u", "_s + *c.phone : said);
        // A push button takes its size hint from its own text and icon, not from a layout placed
        // in it. The avatar's 36 plus margins of 8 above and below make 52, which fits.
        row->setMinimumHeight(56);
        row->setStyleSheet(u"QPushButton#%1 { background: %2; border: 1px solid %3; border-radius: 10px; text-align: left; }"
                           u" QPushButton#%1:focus { border: 2px solid %4; }"_s.arg(row->objectName(), t.surface.name(),
                                                                                t.border.name(), t.primary.name()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        auto* avatar = new KitLabel(avatarLetter(c.name), row);
        avatar->setObjectName(u"customerAvatar"_s);
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(u"#customerAvatar { background: %1; color: %2; border-radius: 18px; font-weight: 700; }"_s.arg(
            t.primary.name(), t.onPrimary.name()));
        line->addWidget(avatar);
        auto* col = new QVBoxLayout;
        col->setSpacing(0);
        auto* name = plainLabel(c.name, t.body, row);
        name->setObjectName(u"customerName"_s);
        col->addWidget(name);
        if (hasPhone(c)) {
            auto* phone = plainLabel(*c.phone, t.caption, row);
            phone->setObjectName(u"customerPhone"_s);
            col->addWidget(phone);
        }
        line->addLayout(col, 1);
        auto* chevron = new KitLabel(row);
        chevron->setPixmap(glyphPixmap(ComponentGlyph::ChevronRight, t.mutedText, 18));
        line->addWidget(chevron);
        // Makes the whole row act as one button. It has to run after the last label is added,
        // because it reaches only those that exist by then.
        for (QLabel* l : row->findChildren<QLabel*>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The customer is copied into the handler, since c refers into _results, which the next
        // search replaces.
        connect(row, &QPushButton::clicked, this, [this, c] { choose(c); });
        _rowsLayout->insertWidget(at++, row);
        _rows << row;
    }
}

} // namespace veskora
