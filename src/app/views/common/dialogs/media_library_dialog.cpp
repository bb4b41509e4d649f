/*
 * Shows the image library in a modal dialog where the user can filter, upload, delete and choose
 * one image. The entries read by fetchMedia() are held in _mediaItems; _refresh() filters them
 * into the grid's model and brings every label, button and page in line with the current state, so
 * methods change state first and then call it. Uploads and deletions run as coroutines that read
 * the list again afterwards. Since the dialog may disappear during any wait, they stop without
 * touching members once it has gone. insert() fixes the choice, which run() hands to the awaiting
 * caller.
 */
#include "media_library_dialog.h"

#include "config/style_tokens.h"
#include "models/service_url.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "services/service_error.h"
#include "utils/image_picker.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/media_library_grid.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/loaders/modern_page_loader.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace media_tiles;

namespace {

// A member's text form parsed as a whole decimal number; 0 when it is missing or not one.
qint64 wholeOf(const JsonValue& v) {
    return json::parseWholeNumber(v.textForm()).value_or(0);
}

} // namespace

// ---- records ----

MediaEntry MediaEntry::fromJson(const OrderedJson& entry) {
    // Numbers that are missing or malformed become 0 rather than an error, so one odd record does
    // not stop the list from loading.
    const JsonDocument doc = JsonDocument::fromJson(entry);
    const JsonValue v = doc.root();
    MediaEntry e;
    e.id = wholeOf(v["id"]);
    e.url = v["url"].textForm();
    // A missing or null name stays unset, which shownName() replaces with a stock name and the
    // search treats as no match. An empty name counts as a name.
    if (v.has("filename") && !v["filename"].isNull())
        e.filename = v["filename"].textForm();
    e.sizeBytes = wholeOf(v["size"]);
    e.productCount = wholeOf(v["product_count"]);
    return e;
}

QString MediaEntry::shownName() const {
    return filename.value_or(u"image.jpg"_s);
}

OrderedJson MediaChoice::toMap() const {
    // Both keys are written even when a half of the choice is unset; that half is then null.
    OrderedJson m = OrderedJson::object();
    m["id"] = json::orNull(id);
    m["url"] = json::orNull(url);
    return m;
}

// ---- the dialog ----

QString MediaLibraryDialog::formatSize(qint64 bytes) {
    // Sizes below 1 give an empty text, so an unknown size, read as 0, shows nothing. For example
    // 1536 gives "1.5 KB" and 1048576 gives "1.0 MB". The unit is chosen before rounding, so
    // 1048575 shows as "1024.0 KB".
    if (bytes < 1)
        return {};
    if (bytes < 1024)
        return QString::number(bytes) + u" B"_s;
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + u" KB"_s;
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + u" MB"_s;
}

QString MediaLibraryDialog::displayUrl(const QString& url, const QString& serviceBase) {
    // An address that already starts with "http" is complete and passes unchanged.
    if (url.startsWith("http"_L1))
        return url;
    // Joined with one "/" between them, so "uploads/a.png" does not run into the host name.
    return joinServiceUrl(serviceBase, url);
}

// The initial id and address preselect an image before the list has arrived. All widgets are
// created before the first _applyCompact(), because it and the _refresh() it calls touch nearly
// all of them.
MediaLibraryDialog::MediaLibraryDialog(DataRepository& repository, std::optional<qint64> initialMediaId,
                                       std::optional<QString> initialUrl, QWidget* parent)
    : QDialog(parent), _repository(repository), _serviceBase(repository.serviceOrigin().toString()),
      _selectedId(initialMediaId), _selectedUrl(std::move(initialUrl)) {
    setObjectName(u"mediaLibraryDialog"_s);
    setWindowTitle(u"Media Library"_s);
    setModal(true);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(22, 18, 22, 18);
    root->setSpacing(14);

    // Header: icon, title with the count of all loaded images, the line under it, close.
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new KitLabel(this);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Image, t.primary, 26));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* title = new KitLabel(u"Media Library"_s, this);
    title->setObjectName(u"mediaTitle"_s);
    t.title.applyTo(title);
    titleRow->addWidget(title);
    _count = new KitLabel(u"0"_s, this);
    _count->setObjectName(u"mediaCount"_s);
    _count->setAlignment(Qt::AlignCenter);
    TextStyle badge = t.caption;
    badge.color = t.onPrimary;
    badge.weight = QFont::Bold;
    _count->setStyleSheet(u"QLabel { background: %1; border-radius: 9px; padding: 1px 8px; %2 }"_s.arg(
        t.primary.name(), badge.css()));
    titleRow->addWidget(_count, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    _subtitle = new KitLabel(u"Select an existing image or upload new images for your products"_s, this);
    _subtitle->setObjectName(u"mediaSubtitle"_s);
    t.subtitle.applyTo(_subtitle);
    titles->addWidget(_subtitle);
    header->addLayout(titles, 1);
    _close = kitCloseButton(t.mutedText, this);
    _close->setObjectName(u"mediaClose"_s);
    connect(_close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(_close, 0, Qt::AlignTop);
    root->addLayout(header);

    // Tool row: the filter and the upload.
    auto* tools = new QHBoxLayout;
    tools->setSpacing(10);
    _searchCtrl = new QLineEdit(this);
    _searchCtrl->setObjectName(u"mediaSearch"_s);
    _searchCtrl->setPlaceholderText(u"Search images..."_s);
    _searchCtrl->setAccessibleName(u"Search images"_s);
    _searchCtrl->setClearButtonEnabled(true);
    // Qt's clear control is an unnamed icon button: give it a name a screen reader can say.
    if (auto* clear = _searchCtrl->findChild<QAction*>(u"_q_qlineeditclearaction"_s)) {
        clear->setText(u"Clear search"_s);
        clear->setToolTip(u"Clear search"_s);
    }
    _searchCtrl->setMinimumHeight(38);
    // Filtering works on the entries already loaded, so typing sends no request.
    connect(_searchCtrl, &QLineEdit::textChanged, this, [this](const QString& text) {
        _searchQuery = text;
        _refresh();
    });
    tools->addWidget(_searchCtrl, 1);
    _upload = kitButton(u"Upload New Media"_s, KitButtonVariant::Filled, this);
    _upload->setObjectName(u"mediaUpload"_s);
    _upload->setIcon(glyphIcon(ComponentGlyph::Upload, t.onPrimary, 18));
    _upload->setMinimumHeight(38);
    // The spinner lives in a layout inside the button, at its left edge, where the upload icon is
    // removed while an upload runs.
    auto* uploadInner = new QHBoxLayout(_upload);
    uploadInner->setContentsMargins(10, 0, 0, 0);
    _uploadSpinner = new ModernButtonSpinner(16, t.onPrimary, _upload);
    _uploadSpinner->hide();
    uploadInner->addWidget(_uploadSpinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    uploadInner->addStretch(1);
    connect(_upload, &QPushButton::clicked, this, &MediaLibraryDialog::upload);
    tools->addWidget(_upload);
    root->addLayout(tools);

    // Body: the loader, the empty box or the grid.
    _body = new QStackedWidget(this);
    _body->setObjectName(u"mediaBody"_s);
    // The order of adding sets the page numbers that _refresh() switches between: 0 is the loader,
    // 1 the empty box, 2 the grid.
    _body->addWidget(new ModernPageLoader(u"Loading media library..."_s, 38, _body));
    auto* empty = new QWidget(_body);
    empty->setObjectName(u"mediaEmpty"_s);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* emptyIcon = new KitLabel(empty);
    emptyIcon->setPixmap(glyphPixmap(ComponentGlyph::BrokenImage, t.mutedText, 64));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    _emptyTitle = new KitLabel(empty);
    _emptyTitle->setObjectName(u"mediaEmptyTitle"_s);
    _emptyTitle->setTextFormat(Qt::PlainText);
    _emptyTitle->setAlignment(Qt::AlignCenter);
    _emptyTitle->setWordWrap(true);
    t.heading.applyTo(_emptyTitle);
    emptyColumn->addWidget(_emptyTitle);
    _emptyHint = new KitLabel(u"Click \"Upload New Media\" above to upload product photos"_s, empty);
    _emptyHint->setObjectName(u"mediaEmptyHint"_s);
    _emptyHint->setTextFormat(Qt::PlainText);
    _emptyHint->setAlignment(Qt::AlignCenter);
    t.subtitle.applyTo(_emptyHint);
    emptyColumn->addWidget(_emptyHint);
    emptyColumn->addStretch(1);
    _body->addWidget(empty);
    _grid = new Grid(this, _body);
    // The viewport is watched rather than the dialog, because its width is what the tiles must
    // fit.
    _grid->viewport()->installEventFilter(this);
    _body->addWidget(_grid);
    root->addWidget(_body, 1);

    // Footer: what is chosen, Cancel and Insert.
    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    _status = new KitLabel(this);
    _status->setObjectName(u"mediaStatus"_s);
    _status->setTextFormat(Qt::PlainText);
    footer->addWidget(_status, 1);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Outlined, this);
    _cancel->setObjectName(u"mediaCancel"_s);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    footer->addWidget(_cancel);
    _insert = kitButton(u"Insert Selected Image"_s, KitButtonVariant::Filled, this);
    _insert->setObjectName(u"mediaInsert"_s);
    _insert->setIcon(glyphIcon(ComponentGlyph::Check, t.onPrimary, 16));
    connect(_insert, &QPushButton::clicked, this, &MediaLibraryDialog::insert);
    footer->addWidget(_insert);
    root->addLayout(footer);

    // The compact layout depends on the width of the opener's window; without an opener the screen
    // decides, and without a screen a width of 1440 is assumed.
    const QWidget* window = parent ? parent->window() : nullptr;
    const int width = window ? window->width()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().width()
                                                                 : 1440);
    _applyCompact(width < compactBelow);
    _refresh();
    // Comes last because the task starts running at once: it calls _refresh() before its first
    // wait and so needs the finished dialog.
    runFor(this, fetchMedia(), "fetch media");
}

MediaLibraryDialog::~MediaLibraryDialog() = default;

QListView* MediaLibraryDialog::grid() const {
    return _grid;
}

// Called when the layout mode is first set and whenever it changes. The accessible names follow
// the shorter or longer button texts, so what is read out matches what is seen.
void MediaLibraryDialog::_applyCompact(bool compact) {
    _compact = compact;
    _subtitle->setVisible(!compact);
    _upload->setText(_isUploading ? u"Uploading..."_s : (compact ? u"Upload"_s : u"Upload New Media"_s));
    _upload->setAccessibleName(_upload->text());
    _insert->setText(compact ? u"Insert"_s : u"Insert Selected Image"_s);
    _insert->setAccessibleName(_insert->text());
    _fitToScreen();
    _refresh();
}

// On a free area of 1920 by 1080 the limits are 1804 and 1015, so the wide form stays at 1040 by
// 680. On 390 by 844 the compact form takes 382 by 793, using nearly the whole screen.
void MediaLibraryDialog::_fitToScreen() {
    const QScreen* screen = (parentWidget() ? parentWidget()->screen() : nullptr);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableGeometry().size() : QSize(1440, 900);
    const int maxWidth = int(avail.width() * (_compact ? 0.98 : 0.94));
    const int maxHeight = int(avail.height() * 0.94);
    const int width = std::min(1040, maxWidth);
    const int height = _compact ? maxHeight : std::min(680, maxHeight);
    // The minimum is capped by the chosen size; on a very small screen it would otherwise force
    // the dialog beyond the limits just computed.
    setMinimumSize(std::min(320, width), std::min(360, height));
    resize(width, height);
}

void MediaLibraryDialog::showEvent(QShowEvent* event) {
    // The opener's window may have changed size since the dialog was made.
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
        const bool compact = window->width() < compactBelow;
        // Only crossing the threshold rebuilds the layout, so reopening at a similar width leaves
        // the dialog's size alone.
        if (compact != _compact)
            _applyCompact(compact);
    }
    QDialog::showEvent(event);
}

// The resize is only observed here: the event goes on to the base class, so the grid still handles
// it itself.
bool MediaLibraryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _grid->viewport() && event->type() == QEvent::Resize)
        _relayoutGrid();
    return QDialog::eventFilter(watched, event);
}

// Derives the column count from the viewport, then stretches the tiles to fill the row. Taking a
// gap of 10 and a maximum tile of 150 as an example, a viewport of 500 leaves 490 available; 500 /
// 160 rounds up to 4 columns, and each tile becomes (490 - 30) / 4 - 1 = 114 wide.
void MediaLibraryDialog::_relayoutGrid() {
    const int gap = _compact ? kGapCompact : kGapWide;
    const int maxTile = _compact ? kMaxTileCompact : kMaxTileWide;
    const int available = std::max(1, _grid->viewport()->width() - gap);
    // As many columns as fit with tiles no wider than the maximum.
    const int columns = std::max(1, int(std::ceil(double(available + gap) / double(maxTile + gap))));
    // The pixel taken off each tile leaves the row a little narrower than the space available. The
    // lower bound of 40 keeps the size usable when the viewport is still tiny.
    const int tileWidth = std::max(40, (available - (columns - 1) * gap) / columns - 1);
    _columns = columns;
    _grid->setTileSize(QSize(tileWidth, int(std::lround(tileWidth / kTileAspect))), gap);
}

// Matching ignores case and surrounding spaces, so a query of spaces alone shows everything.
// Entries without a file name appear only when there is no query.
std::vector<MediaEntry> MediaLibraryDialog::shownEntries() const {
    const QString query = _searchQuery.trimmed().toLower();
    std::vector<MediaEntry> shown;
    for (const MediaEntry& e : _mediaItems)
        if (query.isEmpty() || (e.filename && e.filename->toLower().contains(query)))
            shown.push_back(e);
    return shown;
}

// Either match is enough, because an opener may know the image only by its id or only by its
// address.
bool MediaLibraryDialog::isTileSelected(const MediaEntry& entry) const {
    if (_selectedId && entry.id == *_selectedId)
        return true;
    return _selectedUrl && *_selectedUrl == entry.url;
}

MediaLibraryDialog::BodyState MediaLibraryDialog::bodyState() const {
    // Loading wins over the content, and the row count is that of the filtered model, so a search
    // without matches also counts as Empty.
    if (_isLoading)
        return BodyState::Loading;
    return _grid->tiles()->rowCount() == 0 ? BodyState::Empty : BodyState::Grid;
}

void MediaLibraryDialog::_refresh() {
    _count->setText(QString::number(_mediaItems.size()));
    _count->setAccessibleName(QString::number(_mediaItems.size()) + u" images"_s);
    // The model must be filled before its row count is read below, or the page shown would reflect
    // the previous filter. The count above is of all loaded images, not of the filtered ones.
    _grid->tiles()->setEntries(shownEntries());
    if (_isLoading) {
        _body->setCurrentIndex(0);
    } else if (_grid->tiles()->rowCount() == 0) {
        _emptyTitle->setText(_searchQuery.isEmpty() ? u"No media items found"_s
                                                    : u"No media matching \""_s + _searchQuery + u"\""_s);
        _body->setCurrentIndex(1);
    } else {
        _body->setCurrentIndex(2);
    }
    const StyleTokens t = StyleTokens::forWidget(this);
    if (_selectedUrl) {
        _status->setText(_compact ? u"Selected"_s : u"Image selected ready to attach"_s);
        _status->setStyleSheet(u"color: %1; font-weight: 600;"_s.arg(t.success.name()));
    } else {
        _status->setText(_compact ? u"Tap image to select"_s : u"Click any image above to select it"_s);
        _status->setStyleSheet(u"color: %1;"_s.arg(t.mutedText.name()));
    }
    // Either half of a choice will do, the same condition that insert() checks.
    _insert->setEnabled(_selectedId.has_value() || _selectedUrl.has_value());
    _upload->setEnabled(!_isUploading);
    _upload->setText(_isUploading ? u"Uploading..."_s : (_compact ? u"Upload"_s : u"Upload New Media"_s));
    _upload->setAccessibleName(_upload->text());
    _upload->setIcon(_isUploading ? QIcon() : glyphIcon(ComponentGlyph::Upload, t.onPrimary, 18));
    _uploadSpinner->setVisible(_isUploading);
    _grid->viewport()->update();
}

QCoro::Task<> MediaLibraryDialog::fetchMedia() {
    // Each load takes its own number. If load 2 starts while load 1 waits, load 1 resumes, finds 1
    // unequal to 2 and leaves without touching the list or the loading flag, which now belong to
    // load 2.
    const quint64 generation = ++_fetchGeneration;
    _isLoading = true;
    _refresh();
    std::optional<QList<OrderedJson>> answer;
    try {
        // An empty result here means that the dialog has gone during the wait, so no member may be
        // used after it.
        answer = co_await whileAlive(this, _repository.fetchMediaList());
        if (!answer)
            co_return;
    } catch (const std::exception& e) {
        // The list read answers an empty list for every failure; anything else keeps the list.
        qDebug().noquote() << u"[MediaLibraryDialog] fetchMedia error: "_s + ServiceError::describe(e);
    }
    // A later load has started meanwhile: its answer is the one to show.
    if (generation != _fetchGeneration)
        co_return;
    // After an exception there is no answer: the earlier entries stay, while loading still ends
    // and the signal is still sent, so nobody waits for it in vain.
    if (answer) {
        _mediaItems.clear();
        for (const OrderedJson& entry : *answer)
            _mediaItems.push_back(MediaEntry::fromJson(entry));
    }
    _isLoading = false;
    _refresh();
    Q_EMIT mediaLoaded();
}

// The index is a row of the filtered model, not a position in _mediaItems; a row that does not
// exist is ignored.
void MediaLibraryDialog::selectShown(int index) {
    const MediaEntry* e = _grid->tiles()->entry(index);
    if (!e)
        return;
    // The values are copied out first because _refresh() gives the model a new list, after which
    // the entry pointer must not be used.
    _selectedId = e->id;
    _selectedUrl = e->url;
    _grid->setCurrentIndex(_grid->tiles()->index(index));
    _refresh();
}

void MediaLibraryDialog::deleteShown(int index) {
    const MediaEntry* e = _grid->tiles()->entry(index);
    // One deletion at a time: its bin is dimmed until the list has been read again.
    if (!e || _isDeleting)
        return;
    // The entry is passed by value: it has to survive refreshes of the model while the question is
    // open.
    runFor(this, _deleteMedia(*e), "delete media");
}

QCoro::Task<> MediaLibraryDialog::_deleteMedia(MediaEntry entry) {
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Delete Image"_s,
                      u"Are you sure you want to permanently delete this image from the Media Library?"_s,
                      u"Delete"_s, true));
    // The flag is checked again because another deletion may have begun while this question stood
    // open. No answer at all means the dialog has gone.
    if (!yes || !*yes || _isDeleting)
        co_return;
    _isDeleting = true;
    _refresh();
    // A refusal says nothing: the list read afterwards shows what the service holds. A lost
    // answer reads the list at once and says that the image may be gone.
    std::optional<QString> lostText;
    try {
        const ChangeOutcome<bool> change = co_await awaitChange(this, _repository.deleteMediaChecked(entry.id), _reader());
        if (change.ownerGone())
            co_return;
        lostText = change.lostText;
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[MediaLibraryDialog] deleteMedia error: "_s + ServiceError::describe(e);
    }
    // A choice that showed this tile as chosen, by its id or only by its address, goes with it.
    if (isTileSelected(entry)) {
        _selectedId.reset();
        _selectedUrl.reset();
    }
    _isDeleting = false;
    _refresh();
    // The reader passed to awaitChange() has already read the list in this case, so the task ends
    // without a second load.
    if (lostText) {
        tellLostAnswer(this, *lostText);
        co_return;
    }
    co_await fetchMedia();
}

// Gives a function that reloads the list and answers whether the dialog still exists afterwards.
// It holds a guarded pointer instead of keeping the dialog alive. The function object must outlive
// the task it starts, since the captured pointer is read again after the wait.
StateReader MediaLibraryDialog::_reader() {
    QPointer<MediaLibraryDialog> self(this);
    return [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_await self->fetchMedia();
        co_return self != nullptr;
    };
}

void MediaLibraryDialog::upload() {
    if (_isUploading)
        return;
    runFor(this, _pickAndUpload(), "upload media");
}

QCoro::Task<> MediaLibraryDialog::_pickAndUpload() {
    const std::optional<std::optional<PickedFileData>> picked =
        co_await whileAlive(this, pickImageFile(ImagePickSource::gallery, this));
    // The outer optional is empty when the dialog has gone, the inner one when no file was picked.
    // The flag is tested once more because upload() sets nothing while the picker is open, so a
    // second picker could have finished first.
    if (!picked || !*picked || _isUploading)
        co_return;
    const PickedFileData file = **picked;
    _isUploading = true;
    _refresh();
    try {
        const ChangeOutcome<OrderedJson> change =
            co_await awaitChange(this, _repository.uploadMedia(file.bytes, file.name), _reader());
        if (change.ownerGone())
            co_return;
        const std::optional<OrderedJson>& answer = change.answer;
        // No answer means that the outcome is unknown, not that the upload failed, so the user is
        // told about it apart from the failure notice below.
        if (!answer) {
            // The image may be in the library now, under an id not known here: the list just
            // read shows it if so, and the choice stays as it was.
            tellLostAnswer(this, *change.lostText);
            _isUploading = false;
            _refresh();
            co_return;
        }
        const JsonDocument doc = JsonDocument::fromJson(*answer);
        const JsonValue v = doc.root();
        const qint64 newId = wholeOf(v["id"]);
        const std::optional<QString> newUrl = v.has("url") && !v["url"].isNull()
                                                  ? std::optional<QString>(v["url"].textForm())
                                                  : std::nullopt;
        // The list is read before the choice changes, so the new image's tile can be marked by the
        // _refresh() at the end.
        const bool alive = co_await whileAlive(this, fetchMedia());
        if (!alive)
            co_return;
        // An id that is missing or unreadable was parsed as 0 and leaves the selected id as it
        // was; an empty address likewise leaves the selected address.
        if (newId > 0)
            _selectedId = newId;
        if (newUrl && !newUrl->isEmpty())
            _selectedUrl = newUrl;
        Notices::show(this, u"Uploaded \""_s + file.name + u"\" successfully!"_s, Notices::success, 2000);
    } catch (const std::exception& e) {
        Notices::show(this, u"Failed to upload image: "_s + ServiceError::describe(e), Notices::failure, 4000);
    }
    // Reached after success and after an exception alike, so the upload button works again in both
    // cases.
    _isUploading = false;
    _refresh();
}

void MediaLibraryDialog::insert() {
    if (!_selectedId && !_selectedUrl)
        return;
    // The choice must be stored before accept(), because the handler that run() connects copies it
    // as soon as the dialog is accepted.
    _choice = MediaChoice{_selectedId, _selectedUrl};
    accept();
}

QCoro::Task<std::optional<MediaChoice>> MediaLibraryDialog::run() {
    // The awaiting frame may resume only after the dialog has gone (it deletes itself on close),
    // so the choice is copied out when it is made.
    auto chosen = std::make_shared<std::optional<MediaChoice>>();
    // Connected before opening so that no acceptance is missed. The handler and the waiting frame
    // share ownership of the copy, so after the wait only chosen is read and the dialog is not
    // touched.
    connect(this, &QDialog::accepted, this, [this, chosen] { *chosen = _choice; });
    const int result = co_await openDialog(this);
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return *chosen;
}

} // namespace veskora
