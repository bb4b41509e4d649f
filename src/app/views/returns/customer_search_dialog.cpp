#include "customer_search_dialog.h"

#include "config/style_tokens.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/component_glyph.h"
#include "views/common/dialog_await.h"
#include "views/common/kit_accessibility.h"
#include "views/common/modern_spinner.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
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

QLabel* textLabel(const QString& text, const TextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

QWidget* centredPage(QWidget* parent, const QList<QWidget*>& parts) {
    auto* page = new QWidget(parent);
    auto* col = new QVBoxLayout(page);
    col->addStretch(1);
    for (QWidget* w : parts) {
        w->setParent(page);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setAlignment(Qt::AlignHCenter);
            l->setWordWrap(true);
        }
        col->addWidget(w, 0, Qt::AlignHCenter);
    }
    col->addStretch(1);
    return page;
}

bool hasPhone(const Customer& c) {
    return c.phone && !c.phone->isEmpty();
}

} // namespace

QString CustomerSearchDialog::avatarLetter(const QString& name) {
    return name.isEmpty() ? u"C"_s : name.left(1).toUpper();
}

CustomerSearchDialog::CustomerSearchDialog(DataRepository& repository, QWidget* parent)
    : QDialog(parent), _repository(repository) {
    setObjectName(u"customerSearchDialog"_s);
    setWindowTitle(u"Select Customer"_s);
    setModal(true);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);

    _debounce = new QTimer(this);
    _debounce->setSingleShot(true);
    _debounce->setInterval(defaultDebounceMs);
    connect(_debounce, &QTimer::timeout, this,
            [this] { runFor(this, _performSearch(_trimmedText()), "customer search"); });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Person, t.primary, 26));
    head->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(textLabel(u"Select Customer"_s, t.title, this));
    titles->addWidget(textLabel(u"Live search by customer name or phone number"_s, t.subtitle, this));
    head->addLayout(titles, 1);
    _close = kitButton(QString(), KitButtonVariant::Text, this);
    _close->setObjectName(u"customerSearchClose"_s);
    _close->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 20));
    _close->setToolTip(u"Close"_s);
    _close->setAccessibleName(u"Close"_s);
    connect(_close, &QPushButton::clicked, this, &QDialog::reject);
    head->addWidget(_close, 0, Qt::AlignTop);
    root->addLayout(head);

    _search = new QLineEdit(this);
    _search->setObjectName(u"customerSearchField"_s);
    _search->setPlaceholderText(u"Type customer name or phone..."_s);
    _search->setAccessibleName(u"Search customers"_s);
    _search->setMinimumHeight(40);
    QAction* searchIcon =
        _search->addAction(glyphIcon(ComponentGlyph::Search, t.mutedText, 18), QLineEdit::LeadingPosition);
    searchIcon->setText(u"Search"_s);
    connect(searchIcon, &QAction::triggered, this,
            [this] { runFor(this, _performSearch(_trimmedText()), "customer search"); });
    // Qt's clear control empties the field (the search rule then runs with empty text) and keeps
    // the focus in it; named here for screen readers.
    _search->setClearButtonEnabled(true);
    if (auto* clear = _search->findChild<QAction*>(u"_q_qlineeditclearaction"_s)) {
        clear->setText(u"Clear search"_s);
        clear->setToolTip(u"Clear search"_s);
    }
    _search->installEventFilter(this);
    connect(_search, &QLineEdit::textChanged, this, &CustomerSearchDialog::_onSearchChanged);
    root->addWidget(_search);

    _stack = new QStackedWidget(this);
    _stack->setObjectName(u"customerSearchBody"_s);
    auto* promptIcon = new QLabel;
    promptIcon->setPixmap(glyphPixmap(ComponentGlyph::Person, t.mutedText, 40));
    QWidget* prompt = centredPage(_stack, {promptIcon, textLabel(u"Search to find a customer"_s, t.heading, nullptr),
                                           textLabel(u"Type a name or phone number above."_s, t.caption, nullptr)});
    prompt->setObjectName(u"customerSearchPrompt"_s);
    QWidget* searching = centredPage(_stack, {new ModernSpinner(30, t.primary, 2.5),
                                              textLabel(u"Searching customers..."_s, t.caption, nullptr)});
    _errorLabel = textLabel(QString(), t.body, nullptr);
    _errorLabel->setObjectName(u"customerSearchError"_s);
    _errorLabel->setStyleSheet(u"color: %1;"_s.arg(t.danger.name()));
    QWidget* failed = centredPage(_stack, {_errorLabel});
    auto* scroll = new QScrollArea(_stack);
    scroll->setObjectName(u"customerSearchResults"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The dialog's own surface shows through.
    scroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    takeNoTabStop(scroll);
    _rowsHost = new QWidget(scroll);
    _rowsLayout = new QVBoxLayout(_rowsHost);
    _rowsLayout->setContentsMargins(0, 0, 4, 0);
    _rowsLayout->setSpacing(8);
    _rowsLayout->addStretch(1);
    scroll->setWidget(_rowsHost);
    _noMatch = textLabel(QString(), t.body, nullptr);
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
    _setBody(Body::Prompt);
}

QCoro::Task<std::optional<Customer>> CustomerSearchDialog::pick(QWidget* parent, DataRepository& repository) {
    QPointer<CustomerSearchDialog> dialog = new CustomerSearchDialog(repository, parent);
    const int code = co_await openDialog(dialog.data());
    std::optional<Customer> out;
    if (dialog) {
        if (code == QDialog::Accepted)
            out = dialog->chosen();
        dialog->deleteLater();
    }
    co_return out;
}

void CustomerSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (_focusedOnce)
        return;
    _focusedOnce = true;
    QTimer::singleShot(0, this, [this] { _search->setFocus(Qt::OtherFocusReason); });
}

bool CustomerSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // At once; a pending delayed search for the same text may still follow.
            runFor(this, _performSearch(_trimmedText()), "customer search");
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString CustomerSearchDialog::_trimmedText() const {
    return _search->text().trimmed();
}

void CustomerSearchDialog::setDebounceInterval(int ms) {
    _debounce->setInterval(ms);
}

void CustomerSearchDialog::choose(const Customer& customer) {
    _chosen = customer;
    accept();
}

void CustomerSearchDialog::_onSearchChanged(const QString& text) {
    _debounce->stop();
    if (!text.trimmed().isEmpty()) {
        _debounce->start();
        return;
    }
    _results.clear();
    _isSearching = false;
    _hasSearched = false;
    _searchError.reset();
    _appliedSerial = _searchSerial; // answers on their way belong to text that is gone
    _rebuildRows();
    _setBody(Body::Prompt);
}

QCoro::Task<> CustomerSearchDialog::_performSearch(QString query) {
    query = query.trimmed();
    if (query.isEmpty())
        co_return;
    const quint64 serial = ++_searchSerial;
    _isSearching = true;
    _searchError.reset();
    _setBody(Body::Searching);
    std::optional<QList<Customer>> found;
    std::optional<QString> failure;
    try {
        std::optional<QString> search = query;
        auto answer = co_await whileAlive(this, _repository.fetchCustomers(search), "customer search");
        if (!answer)
            co_return;
        found = std::move(answer);
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    // Only the newest answer for the text now in the field is shown, failures included.
    if (serial <= _appliedSerial || _trimmedText() != query)
        co_return;
    _appliedSerial = serial;
    _isSearching = false;
    _hasSearched = true;
    if (failure) {
        _searchError = failure;
        _errorLabel->setText(u"Search failed: "_s + *failure);
        _setBody(Body::Failed);
        co_return;
    }
    _results = std::move(*found);
    _rebuildRows();
    _setBody(_results.isEmpty() ? Body::NoMatch : Body::Results);
}

void CustomerSearchDialog::_setBody(Body body) {
    _body = body;
    if (body == Body::NoMatch)
        _noMatch->setText(u"No customers matched \""_s + _trimmedText() + u"\""_s);
    _stack->setCurrentIndex(int(body));
}

void CustomerSearchDialog::_rebuildRows() {
    for (QPushButton* row : std::as_const(_rows)) {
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
        row->setAccessibleName(hasPhone(c) ? said + u", "_s + *c.phone : said);
        row->setMinimumHeight(56);
        row->setStyleSheet(u"QPushButton#%1 { background: %2; border: 1px solid %3; border-radius: 10px; text-align: left; }"
                           u" QPushButton#%1:focus { border: 2px solid %4; }"_s.arg(row->objectName(), t.surface.name(),
                                                                                t.border.name(), t.primary.name()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        auto* avatar = new QLabel(avatarLetter(c.name), row);
        avatar->setObjectName(u"customerAvatar"_s);
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(u"#customerAvatar { background: %1; color: %2; border-radius: 18px; font-weight: 700; }"_s.arg(
            t.primary.name(), t.onPrimary.name()));
        line->addWidget(avatar);
        auto* col = new QVBoxLayout;
        col->setSpacing(0);
        auto* name = textLabel(c.name, t.body, row);
        name->setObjectName(u"customerName"_s);
        col->addWidget(name);
        if (hasPhone(c)) {
            auto* phone = textLabel(*c.phone, t.caption, row);
            phone->setObjectName(u"customerPhone"_s);
            col->addWidget(phone);
        }
        line->addLayout(col, 1);
        auto* chevron = new QLabel(row);
        chevron->setPixmap(glyphPixmap(ComponentGlyph::ChevronRight, t.mutedText, 18));
        line->addWidget(chevron);
        for (QLabel* l : row->findChildren<QLabel*>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(row, &QPushButton::clicked, this, [this, c] { choose(c); });
        _rowsLayout->insertWidget(at++, row);
        _rows << row;
    }
}

} // namespace veskora
