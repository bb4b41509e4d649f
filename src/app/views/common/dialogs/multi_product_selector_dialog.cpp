/*
 * Lets the user collect products over several searches and hands the collection back on
 * acceptance. Typed text goes through LiveSearch to _performSearch(), which fills _results and
 * picks the page to show, while _selected lives apart from it and survives each new search. Every
 * change of the selection ends in _refreshSelection(), which derives check boxes, row frames,
 * chips, counts and buttons from _selected, so the widgets never hold the truth themselves. Rows
 * and chips refer to products by id, because the lists behind them are replaced while the widgets
 * exist. pick() wraps the whole life of the dialog for callers.
 */
#include "multi_product_selector_dialog.h"

#include "config/style_tokens.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/dialog_header.h"
#include "views/common/dialogs/dialog_scroll_column.h"
#include "views/common/inputs/live_search.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/plain_label.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The palette colour as a faint wash behind a chosen row, a chip or an icon tile.
QString tint(const QColor& color, int percent = 14) {
    // Style sheets accept the alpha as a percentage, so a colour of (0, 128, 255) becomes "rgba(0,
    // 128, 255, 14%)".
    return u"rgba(%1, %2, %3, %4%)"_s.arg(color.red()).arg(color.green()).arg(color.blue()).arg(percent);
}

// The pixmap is drawn once in the given colour; a label made here does not recolour itself when
// the tokens change.
QLabel* glyphLabel(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent) {
    auto* label = new KitLabel(parent);
    label->setPixmap(glyphPixmap(glyph, color, size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A centred message of the body: an icon over one or more lines.
QWidget* messagePage(QWidget* parent, QLabel* icon, const QList<QLabel*>& lines) {
    // The page takes over the icon and the lines, whatever parent they were created with. Equal
    // stretches above and below keep the group in the vertical middle.
    auto* page = new QWidget(parent);
    auto* col = new QVBoxLayout(page);
    col->addStretch(1);
    if (icon) {
        icon->setParent(page);
        col->addWidget(icon, 0, Qt::AlignHCenter);
    }
    for (QLabel* l : lines) {
        l->setParent(page);
        l->setAlignment(Qt::AlignHCenter);
        l->setWordWrap(true);
        col->addWidget(l);
    }
    col->addStretch(1);
    return page;
}

} // namespace

// The widgets must all exist before _setBody() and _refreshSelection() run, since those two write
// into the strip, the footer and the stack without testing for null.
MultiProductSelectorDialog::MultiProductSelectorDialog(DataRepository& repository, qint64 businessId,
                                                       QList<Product> initialSelection, QWidget* parent)
    : QDialog(parent), _repository(repository), _businessId(businessId) {
    setObjectName(u"multiProductSelector"_s);
    setWindowTitle(u"Search & Select Products"_s);
    setModal(true);
    // Going through _select() collapses repeated ids: products 5, 7, 5 give two entries, with 5 in
    // first place carrying the later record.
    for (const Product& p : initialSelection)
        _select(p);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->setSpacing(12);
    _buildHeader(root);
    _buildSearchRow(root);
    _buildChosenStrip(root);
    _buildBody(root);
    _buildFooter(root);

    // The start size lies inside the maximum, so the dialog may grow by 40 pixels in height but
    // not in width.
    setMaximumSize(720, 680);
    resize(720, 640);
    _setBody(Body::Prompt);
    _refreshSelection();
}

MultiProductSelectorDialog::~MultiProductSelectorDialog() = default;

// Creates the dialog, waits for it to finish and returns the list only on acceptance; closing,
// Cancel and Escape give no value. The caller never owns the dialog.
QCoro::Task<std::optional<QList<Product>>> MultiProductSelectorDialog::pick(QWidget* parent,
                                                                           DataRepository& repository,
                                                                           qint64 businessId,
                                                                           QList<Product> initialSelection) {
    // The parent can be destroyed while this coroutine waits and takes the dialog with it. The
    // QPointer then turns null and the result is none instead of a read from a dead object.
    QPointer<MultiProductSelectorDialog> dialog =
        new MultiProductSelectorDialog(repository, businessId, std::move(initialSelection), parent);
    const int code = co_await openDialog(dialog.data());
    std::optional<QList<Product>> out;
    if (dialog) {
        if (code == QDialog::Accepted)
            out = dialog->chosen();
        // Deletion waits for the event loop, so a signal handler of the dialog that is still on
        // the stack can return first.
        dialog->deleteLater();
    }
    co_return out;
}

// 0 gives "0 products selected", 1 gives "1 product selected", 2 gives "2 products selected".
QString MultiProductSelectorDialog::countText(int count) {
    return QString::number(count) + u" product"_s + (count == 1 ? QString() : u"s"_s) + u" selected"_s;
}

void MultiProductSelectorDialog::_buildHeader(QVBoxLayout* root) {
    const DialogHeader header =
        addDialogHeader(root, this, ComponentGlyph::FactCheck, u"Search & Select Products"_s,
                        u"Type product name or barcode to search fast without loading all items"_s, true);
    _close = header.close;
    _close->setObjectName(u"selectorClose"_s);
    connect(_close, &QPushButton::clicked, this, &QDialog::reject);
}

void MultiProductSelectorDialog::_buildSearchRow(QVBoxLayout* root) {
    auto* row = new QHBoxLayout;
    _search = new QLineEdit(this);
    _search->setObjectName(u"selectorSearch"_s);
    _search->setPlaceholderText(u"Search products by name or barcode (e.g. coke)..."_s);
    _search->setAccessibleName(u"Search products"_s);
    _search->setMinimumHeight(40);
    // LiveSearch calls back with the query and a serial number. _performSearch() hands both back
    // to answerOf(), which uses them to tell whether the answer is still wanted.
    _live = new LiveSearch(
        _search, [this](QString query, quint64 serial) { return _performSearch(std::move(query), serial); }, this);
    _live->setDebounceInterval(defaultDebounceMs);
    // Emptying the field is no search with an empty query; it takes its own path back to the
    // prompt.
    connect(_live, &LiveSearch::cleared, this, &MultiProductSelectorDialog::_onCleared);
    row->addWidget(_search, 1);
    _selectAll = kitButton(u"Select All"_s, KitButtonVariant::Outlined, this);
    _selectAll->setObjectName(u"selectorSelectAll"_s);
    _selectAll->setMinimumHeight(40);
    connect(_selectAll, &QPushButton::clicked, this, &MultiProductSelectorDialog::toggleAllResults);
    row->addWidget(_selectAll);
    root->addLayout(row);
}

void MultiProductSelectorDialog::_buildChosenStrip(QVBoxLayout* root) {
    // The tokens are read from the parent where there is one, so the dialog follows the look of
    // the window it belongs to. The other builders and refreshers do the same.
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    _strip = new QWidget(this);
    _strip->setObjectName(u"selectorChosenStrip"_s);
    takeNoTabStop(_strip);
    auto* col = new QVBoxLayout(_strip);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* head = new QHBoxLayout;
    _stripTitle = plainLabel(QString(), t.fieldLabel, _strip);
    _stripTitle->setObjectName(u"selectorChosenTitle"_s);
    head->addWidget(_stripTitle, 1);
    _clearAll = kitButton(u"Clear all"_s, KitButtonVariant::Text, _strip);
    _clearAll->setObjectName(u"selectorClearAll"_s);
    connect(_clearAll, &QPushButton::clicked, this, &MultiProductSelectorDialog::clearSelection);
    head->addWidget(_clearAll);
    col->addLayout(head);
    _chipScroll = new QScrollArea(_strip);
    _chipScroll->setObjectName(u"selectorChipScroll"_s);
    // The chip host takes the viewport's width, so the flow layout wraps the chips into rows. With
    // the horizontal bar off, overflow can only go downwards.
    _chipScroll->setWidgetResizable(true);
    _chipScroll->setFrameShape(QFrame::NoFrame);
    // The dialog's own surface shows through.
    _chipScroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    _chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chipScroll->viewport()->setAutoFillBackground(false);
    takeNoTabStop(_chipScroll);
    _chipHost = new QWidget(_chipScroll);
    _chipHost->setObjectName(u"selectorChipHost"_s);
    _chipHost->setAutoFillBackground(false);
    _chipFlow = new FlowLayout(_chipHost, 6);
    _chipFlow->setContentsMargins(0, 0, 0, 0);
    _chipScroll->setWidget(_chipHost);
    col->addWidget(_chipScroll);
    root->addWidget(_strip);
}

void MultiProductSelectorDialog::_buildBody(QVBoxLayout* root) {
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    _stack = new QStackedWidget(this);
    _stack->setObjectName(u"selectorBody"_s);

    auto* promptIcon = glyphLabel(ComponentGlyph::Search, t.primary, 28, this);
    promptIcon->setObjectName(u"selectorPromptIcon"_s);
    promptIcon->setFixedSize(64, 64);
    // A radius of 32 on a 64 pixel square makes a circle. The id selector keeps the style on this
    // one label.
    promptIcon->setStyleSheet(
        u"#selectorPromptIcon { background: %1; border-radius: 32px; }"_s.arg(tint(t.primary)));
    QWidget* prompt = messagePage(
        _stack, promptIcon,
        {plainLabel(u"Search to find products"_s, t.heading, this),
         plainLabel(u"Start typing a product name or barcode above.\n"
                   u"You can search multiple times and keep adding selections."_s,
                   t.caption, this)});
    prompt->setObjectName(u"selectorPrompt"_s);

    auto* searching = new QWidget(_stack);
    searching->setObjectName(u"selectorSearching"_s);
    auto* sc = new QVBoxLayout(searching);
    sc->addStretch(1);
    sc->addWidget(new ModernSpinner(30, t.primary, 2.5, searching), 0, Qt::AlignHCenter);
    sc->addWidget(plainLabel(u"Searching products..."_s, t.caption, searching), 0, Qt::AlignHCenter);
    sc->addStretch(1);

    // Stays empty until a search fails; _performSearch() writes the failure's text here before it
    // shows the page.
    _errorLabel = plainLabel(QString(), t.caption, this);
    _errorLabel->setObjectName(u"selectorErrorText"_s);
    QLabel* failedTitle = plainLabel(u"Search failed"_s, t.heading, this);
    failedTitle->setStyleSheet(u"color: %1;"_s.arg(t.danger.name()));
    QWidget* failed =
        messagePage(_stack, glyphLabel(ComponentGlyph::Info, t.danger, 36, this), {failedTitle, _errorLabel});
    failed->setObjectName(u"selectorFailed"_s);

    // At most one page of the service's answer (searchLimit rows): plain rows in a scroll area.
    const DialogScrollColumn results = addDialogScrollColumn(_stack, QMargins(0, 0, 4, 0), 8);
    QScrollArea* scroll = results.scroll;
    scroll->setObjectName(u"selectorResults"_s);
    _resultsHost = results.content;
    _resultsHost->setObjectName(u"selectorResultsHost"_s);
    _resultsLayout = results.column;
    // The stretch stays last and pushes the rows to the top. _rebuildResults() inserts its rows
    // ahead of it.
    _resultsLayout->addStretch(1);

    _noMatch = plainLabel(QString(), t.body, this);
    _noMatch->setObjectName(u"selectorNoMatch"_s);
    QWidget* noMatch = messagePage(_stack, glyphLabel(ComponentGlyph::Inventory, t.mutedText, 36, this), {_noMatch});
    noMatch->setObjectName(u"selectorNoMatchPage"_s);

    // In Body order.
    _stack->addWidget(prompt);
    _stack->addWidget(searching);
    _stack->addWidget(failed);
    _stack->addWidget(scroll);
    _stack->addWidget(noMatch);
    root->addWidget(_stack, 1);
}

// Builds the count badge and the two ways out. Cancel rejects directly, while Apply goes through
// applySelection() because the list has to be stored before the dialog closes.
void MultiProductSelectorDialog::_buildFooter(QVBoxLayout* root) {
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    auto* row = new QHBoxLayout;
    _footerCount = plainLabel(QString(), t.caption, this);
    _footerCount->setObjectName(u"selectorFooterCount"_s);
    _footerCount->setStyleSheet(u"#selectorFooterCount { background: %1; color: %2; border-radius: 12px;"
                                u" padding: 4px 12px; font-weight: 600; }"_s.arg(tint(t.primary), t.primary.name()));
    row->addWidget(_footerCount);
    row->addStretch(1);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Text, this);
    _cancel->setObjectName(u"selectorCancel"_s);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(_cancel);
    _apply = kitButton(u"Apply Selection"_s, KitButtonVariant::Filled, this);
    _apply->setObjectName(u"selectorApply"_s);
    _apply->setIcon(glyphIcon(ComponentGlyph::Check, t.onPrimary, 18));
    connect(_apply, &QPushButton::clicked, this, &MultiProductSelectorDialog::applySelection);
    row->addWidget(_apply);
    root->addLayout(row);
}

void MultiProductSelectorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing moves the focus. A dialog that is hidden and shown again leaves it
    // where the user had it.
    if (_focusedOnce)
        return;
    _focusedOnce = true;
    // After the first frame: the window system may move the focus while it maps the window.
    QTimer::singleShot(0, this, [this] { _search->setFocus(Qt::OtherFocusReason); });
}

// Makes the entire row clickable. The filter sits on the row frames, so it sees releases on the
// frame and those its child labels pass up. The check box consumes its own clicks and reports them
// by signal, so one click does not toggle twice.
bool MultiProductSelectorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const ResultRow& row : _rows) {
            if (row.frame != watched)
                continue;
            // Looked up by id because the row stores no product; the record comes from the current
            // results.
            const auto it = std::find_if(_results.cbegin(), _results.cend(),
                                         [&](const Product& p) { return p.id == row.productId; });
            if (it != _results.cend())
                toggleProduct(*it);
            // Returning at once ends the event here and also the walk over _rows.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString MultiProductSelectorDialog::_trimmedText() const {
    return _live->trimmedText();
}

void MultiProductSelectorDialog::setDebounceInterval(int ms) {
    _live->setDebounceInterval(ms);
}

// Forgets the results but not the selection. _results must be empty before _rebuildResults(),
// which then only removes the old rows, and before _refreshSelection(), which hides "Select All"
// on that ground.
void MultiProductSelectorDialog::_onCleared() {
    _results.clear();
    _isSearching = false;
    _hasSearched = false;
    _searchError.reset();
    _rebuildResults();
    _setBody(Body::Prompt);
    _refreshSelection();
}

// Runs one search from the spinner page to its outcome. Both parameters are values, so the
// coroutine's frame keeps them alive across the wait, when the caller's own copies may be gone.
QCoro::Task<> MultiProductSelectorDialog::_performSearch(QString query, quint64 serial) {
    _isSearching = true;
    _searchError.reset();
    _setBody(Body::Searching);

    // Only the newest answer for the text now in the field is shown: an answer for other text,
    // or one overtaken by a later search's answer, is dropped, failures included.
    QCoro::Task<QList<Product>> search = _repository.searchProducts(_businessId, searchLimit, query);
    std::optional<LiveSearch::Answer<QList<Product>>> answer =
        co_await _live->answerOf(serial, query, std::move(search), "product search");
    // A dropped answer leaves the flags and the page untouched, because a newer search or a
    // cleared field has set them in the meantime and this one must not overwrite them.
    if (!answer)
        co_return;
    _isSearching = false;
    _hasSearched = true;
    if (answer->failure) {
        _searchError = answer->failure;
        _errorLabel->setText(*answer->failure);
        _setBody(Body::Failed);
    } else {
        // Rows are rebuilt before the page is switched, so the results page does not come up with
        // the previous search's rows.
        _results = std::move(*answer->found);
        _rebuildResults();
        _setBody(_results.isEmpty() ? Body::NoMatch : Body::Results);
    }
    // New rows start unticked and unstyled. This call ticks those whose product was chosen in an
    // earlier search.
    _refreshSelection();
}

// The single place where the visible page changes, which keeps _body and the stack in step.
void MultiProductSelectorDialog::_setBody(Body body) {
    _body = body;
    // Reading the field here matches the answer, since only an answer for the text now in the
    // field gets this far.
    if (body == Body::NoMatch)
        _noMatch->setText(u"No products matched \""_s + _trimmedText() + u"\""_s);
    // The enum value serves as the page index, so a new Body value needs its page at the same
    // position in _buildBody().
    _stack->setCurrentIndex(int(body));
}

// Replaces all rows by one per entry of _results. Neither the tick nor the frame's style is set
// here, so a caller has to follow up with _refreshSelection().
void MultiProductSelectorDialog::_rebuildResults() {
    for (ResultRow& row : _rows) {
        // deleteLater() leaves the frame alive until the event loop runs; hiding it keeps old and
        // new rows from showing together.
        row.frame->hide();
        row.frame->deleteLater();
    }
    _rows.clear();
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    int at = 0;
    for (const Product& p : std::as_const(_results)) {
        auto* frame = new QFrame(_resultsHost);
        // The id in the name makes it unique among the rows, and _refreshSelection() builds its
        // style selector from it.
        frame->setObjectName(u"selectorRow_"_s + QString::number(p.id));
        frame->setCursor(Qt::PointingHandCursor);
        frame->installEventFilter(this);
        auto* line = new QHBoxLayout(frame);
        line->setContentsMargins(10, 8, 12, 8);
        line->setSpacing(12);

        auto* check = new QCheckBox(frame);
        check->setObjectName(u"selectorCheck_"_s + QString::number(p.id));
        check->setAccessibleName(p.name);
        const qint64 id = p.id;
        // Captures the id, not the product, as _results may be replaced during the box's life. The
        // new check state is ignored: toggleProduct() decides from _selected, and the refresh then
        // sets the box to match.
        connect(check, &QCheckBox::clicked, this, [this, id](bool) {
            const auto it =
                std::find_if(_results.cbegin(), _results.cend(), [&](const Product& r) { return r.id == id; });
            if (it != _results.cend())
                toggleProduct(*it);
        });
        line->addWidget(check);

        auto* thumb = new KitLabel(frame);
        thumb->setObjectName(u"selectorThumb"_s);
        thumb->setFixedSize(40, 40);
        thumb->setAlignment(Qt::AlignCenter);
        thumb->setStyleSheet(u"#selectorThumb { background: %1; border-radius: 8px; }"_s.arg(tint(t.primary)));
        // The generic picture stays in place when there is no address, while the image is loading
        // and when loading fails.
        thumb->setPixmap(glyphPixmap(ComponentGlyph::Inventory, t.primary, 20));
        const QString url = p.imageUrl.value_or(QString());
        if (!url.isEmpty() && ImageCache::isFetchable(QUrl(url))) {
            QPointer<QLabel> guard(thumb);
            // Copied into the connection below, so it carries its own address and a guarded
            // pointer instead of references to this loop's variables.
            auto draw = [guard, url] {
                if (!guard)
                    return;
                const QImage img = ImageCache::instance().image(url);
                if (img.isNull())
                    return;
                // Scales until both sides reach 40, then cuts the middle out. An 80 by 50 image
                // becomes 64 by 40 and loses 12 pixels on the left and on the right.
                const QImage cover = img.scaled(40, 40, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
                guard->setPixmap(
                    QPixmap::fromImage(cover.copy((cover.width() - 40) / 2, (cover.height() - 40) / 2, 40, 40)));
            };
            // Called once straight away for an image the cache already holds; the signal covers
            // one that arrives later.
            draw();
            // With the label as context the connection ends when the row is deleted. The signal
            // fires for every image, hence the comparison of addresses.
            connect(&ImageCache::instance(), &ImageCache::imageReady, thumb, [draw, url](const QString& ready) {
                if (ready == url)
                    draw();
            });
        }
        line->addWidget(thumb);

        auto* middle = new QVBoxLayout;
        middle->setSpacing(2);
        auto* name = new ElidedLabel(frame);
        name->setObjectName(u"selectorName"_s);
        name->setText(p.name);
        t.body.applyTo(name);
        QFont f = name->font();
        f.setWeight(QFont::DemiBold);
        name->setFont(f);
        middle->addWidget(name);
        QString stockText = u"Stock: "_s + QString::number(p.stock);
        // The barcode follows only when there is one, as in "Stock: 12  •  0451".
        if (p.barcode && !p.barcode->isEmpty())
            stockText += u"  •  "_s + *p.barcode;
        auto* stock = plainLabel(stockText, t.caption, frame);
        stock->setObjectName(u"selectorStock"_s);
        // Five or fewer left is low stock.
        const bool low = p.stock <= 5;
        stock->setStyleSheet(u"color: %1;"_s.arg((low ? t.warning : t.mutedText).name()));
        stock->setProperty("stockTone", low ? u"low"_s : u"normal"_s);
        middle->addWidget(stock);
        line->addLayout(middle, 1);

        auto* right = new QVBoxLayout;
        right->setSpacing(2);
        auto* price = plainLabel(MoneyFormatter::plainTwoDecimals(p.price), t.body, frame);
        price->setObjectName(u"selectorPrice"_s);
        price->setAlignment(Qt::AlignRight);
        QFont pf = price->font();
        pf.setWeight(QFont::Bold);
        price->setFont(pf);
        right->addWidget(price);
        auto* type = plainLabel(p.type.toUpper(), t.caption, frame);
        type->setObjectName(u"selectorType"_s);
        type->setAlignment(Qt::AlignRight);
        right->addWidget(type);
        line->addLayout(right);

        // Counting up from 0 keeps the service's order and puts the new rows ahead of old frames
        // still waiting for deletion and of the closing stretch.
        _resultsLayout->insertWidget(at++, frame);
        _rows.push_back(ResultRow{p.id, frame, check});
    }
}

// Brings every widget that depends on the selection into line with _selected and _results. It must
// run after each change to either; calling it once too often does no harm, as it only derives.
void MultiProductSelectorDialog::_refreshSelection() {
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    for (const ResultRow& row : _rows) {
        const bool on = isSelected(row.productId);
        // setChecked() does not emit clicked(), the signal the rows listen to, so this cannot loop
        // back into toggleProduct().
        row.check->setChecked(on);
        // QLabel is a QFrame too, so a rule for plain QFrame would also draw borders around the
        // labels inside the row. The object name limits it to the row itself.
        const QString sel = u"QFrame#"_s + row.frame->objectName();
        row.frame->setStyleSheet(on ? u"%1 { background: %2; border: 2px solid %3; border-radius: 10px; }"_s.arg(
                                          sel, tint(t.primary, 10), t.primary.name())
                                    : u"%1 { background: %2; border: 1px solid %3; border-radius: 10px; }"_s.arg(
                                          sel, t.surface.name(), t.border.name()));
    }
    const int n = int(_selected.size());
    _strip->setVisible(n > 0);
    _stripTitle->setText(u"Selected Products ("_s + QString::number(n) + u")"_s);
    _rebuildChips();
    _footerCount->setText(countText(n));
    // An empty selection cannot be applied; applySelection() holds to the same rule.
    _apply->setEnabled(n > 0);
    _selectAll->setVisible(!_results.isEmpty());
    const bool all = allResultsChosen();
    _selectAll->setText(all ? u"Deselect"_s : u"Select All"_s);
    _selectAll->setAccessibleName(_selectAll->text());
    _selectAll->setIcon(glyphIcon(all ? ComponentGlyph::Remove : ComponentGlyph::CheckCircle, t.primary, 16));
}

// Throws all chips away and makes new ones in the order of _selected. The count is small enough to
// show as chips, and a rebuild spares any matching of old chips to new entries.
void MultiProductSelectorDialog::_rebuildChips() {
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    // takeAt() hands the layout item to the caller, so the item is deleted here. It does not own
    // its widget, which needs its own deletion.
    while (QLayoutItem* item = _chipFlow->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater(); // a chip may be removing itself from its own click
        }
        delete item;
    }
    for (const Product& p : _selected) {
        QPushButton* chip = kitButton(p.name, KitButtonVariant::Outlined, _chipHost);
        chip->setObjectName(u"selectorChip_"_s + QString::number(p.id));
        chip->setIcon(glyphIcon(ComponentGlyph::Close, t.primary, 14));
        chip->setLayoutDirection(Qt::RightToLeft); // the remove mark after the name
        chip->setAccessibleName(u"Remove "_s + p.name);
        chip->setToolTip(u"Remove "_s + p.name);
        chip->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px;"
                            u" padding: 3px 10px; }"_s.arg(tint(t.primary), t.textPrimary.name(),
                                                           t.primary.name()));
        const qint64 id = p.id;
        // The id is copied into the connection, as the entry in _selected that it came from is
        // erased by the very call it makes.
        connect(chip, &QPushButton::clicked, this, [this, id] { removeSelected(id); });
        _chipFlow->addWidget(chip);
        // A child added to a parent that is already on screen stays hidden until it is shown.
        chip->show();
    }
    _chipHost->updateGeometry();
    _fitChipStrip();
}

void MultiProductSelectorDialog::_fitChipStrip() {
    // As tall as the chips need, up to 74; past that the strip scrolls.
    const int width = std::max(100, _chipScroll->viewport()->width());
    // A flow height of 20 gives 28, 60 stays 60, and 120 is held at 74.
    _chipScroll->setFixedHeight(std::min(74, std::max(28, _chipFlow->heightForWidth(width))));
}

// Another width wraps the chips differently, so the strip's height has to be worked out anew.
void MultiProductSelectorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    _fitChipStrip();
}

// A copy in the order of choosing; later changes to the selection do not reach it.
QList<Product> MultiProductSelectorDialog::selected() const {
    return QList<Product>(_selected.begin(), _selected.end());
}

// Compares ids alone, so a product whose price or stock has changed since it was chosen still
// counts as the same one.
bool MultiProductSelectorDialog::isSelected(qint64 productId) const {
    return std::any_of(_selected.cbegin(), _selected.cend(), [&](const Product& p) { return p.id == productId; });
}

// Together with the test in toggleProduct() this keeps each id in _selected once, which the count
// and the chips' names rely on.
void MultiProductSelectorDialog::_select(const Product& product) {
    // An id already chosen keeps its place and takes the newer record.
    for (Product& p : _selected) {
        if (p.id == product.id) {
            p = product;
            return;
        }
    }
    _selected.push_back(product);
}

// The argument must not be an element of _selected: erasing moves the elements while the predicate
// still reads product.id. The callers here pass an element of _results.
void MultiProductSelectorDialog::toggleProduct(const Product& product) {
    if (isSelected(product.id))
        std::erase_if(_selected, [&](const Product& p) { return p.id == product.id; });
    else
        _selected.push_back(product);
    _refreshSelection();
}

bool MultiProductSelectorDialog::allResultsChosen() const {
    // all_of() is true for an empty range, which would turn the button into "Deselect" with
    // nothing listed.
    if (_results.isEmpty())
        return false;
    return std::all_of(_results.cbegin(), _results.cend(), [this](const Product& p) { return isSelected(p.id); });
}

// Acts on the current results only. With results 1, 2, 3 and a selection of 2, 9, the first call
// gives 2, 9, 1, 3; the next finds all three chosen and leaves 9.
void MultiProductSelectorDialog::toggleAllResults() {
    if (allResultsChosen()) {
        for (const Product& r : std::as_const(_results))
            std::erase_if(_selected, [&](const Product& p) { return p.id == r.id; });
    } else {
        for (const Product& r : std::as_const(_results))
            _select(r);
    }
    _refreshSelection();
}

// An id that is not chosen changes nothing. The row of that product, if it is among the results,
// loses its tick through the refresh.
void MultiProductSelectorDialog::removeSelected(qint64 productId) {
    std::erase_if(_selected, [&](const Product& p) { return p.id == productId; });
    _refreshSelection();
}

void MultiProductSelectorDialog::clearSelection() {
    _selected.clear();
    _refreshSelection();
}

void MultiProductSelectorDialog::applySelection() {
    if (_selected.empty())
        return;
    // Stored before accept(), because closing the dialog lets the waiting pick() go on and read
    // the chosen list.
    _chosen = selected();
    accept();
}

// Null when the product is not among the current results, even if it is selected. The pointer
// holds only until the next _rebuildResults().
QCheckBox* MultiProductSelectorDialog::resultCheckBox(qint64 productId) const {
    for (const ResultRow& row : _rows)
        if (row.productId == productId)
            return row.check;
    return nullptr;
}

QFrame* MultiProductSelectorDialog::resultRow(qint64 productId) const {
    for (const ResultRow& row : _rows)
        if (row.productId == productId)
            return row.frame;
    return nullptr;
}

// Reads the layout instead of the host's children, since removed chips leave the layout at once
// but remain children until their deferred deletion.
QList<QPushButton*> MultiProductSelectorDialog::chips() const {
    QList<QPushButton*> out;
    for (int i = 0; i < _chipFlow->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(_chipFlow->itemAt(i)->widget()))
            out << b;
    return out;
}

} // namespace veskora
