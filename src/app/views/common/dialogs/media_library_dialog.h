#pragma once

#include "app_export.h"
#include "models/json_readers.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace veskora {

class DataRepository;
class ModernButtonSpinner;

// One image of the shop's media library as the service lists it. Every value is read through its
// text form, so an id written 12.0 or a size written 2048.0 is no whole number and reads as 0.
struct VESKORA_APP_EXPORT MediaEntry {
    qint64 id = 0;
    QString url;                     // as the service gave it, relative or absolute
    std::optional<QString> filename; // none when the entry has no "filename"
    qint64 sizeBytes = 0;
    qint64 productCount = 0;

    static MediaEntry fromJson(const OrderedJson& entry);
    // What the tile names the image: its file name, "image.jpg" when it has none.
    QString shownName() const;
};

// What the library hands back to its opener: the chosen image's id and address (as the service
// gave it, not the display address). Either may be missing: a logo known only by its address.
struct VESKORA_APP_EXPORT MediaChoice {
    std::optional<qint64> id;
    std::optional<QString> url;

    // {"id": id or null, "url": url or null}
    OrderedJson toMap() const;
    bool operator==(const MediaChoice&) const = default;
};

// The picker over the shop's uploaded images: a grid of thumbnails filtered by file name, an
// upload from the machine, deletion after a confirmation, and "Insert" with the chosen image.
// It changes no product or setting itself; uploads and deletions reach the service at once.
// Opened with open() and awaited with run().
class VESKORA_APP_EXPORT MediaLibraryDialog : public QDialog {
    Q_OBJECT
public:
    enum class BodyState { Loading, Empty, Grid };
    static constexpr int compactBelow = 650; // window width under which the layout is compact

    MediaLibraryDialog(DataRepository& repository, std::optional<qint64> initialMediaId = std::nullopt,
                       std::optional<QString> initialUrl = std::nullopt, QWidget* parent = nullptr);
    ~MediaLibraryDialog() override;

    // The size line of a tile: "" under 1 byte, "1023 B", "1.5 KB", "1.0 MB" (one decimal, rounded).
    static QString formatSize(qint64 bytes);
    // Where a tile loads its image from: an http(s) address as it stands, else the service's
    // address joined with the relative one.
    static QString displayUrl(const QString& url, const QString& serviceBase);

    // Opens the dialog; gives the chosen image after "Insert", none for any other way out.
    QCoro::Task<std::optional<MediaChoice>> run();
    // The choice once "Insert" was pressed.
    std::optional<MediaChoice> choice() const { return _choice; }

    // Loads the list again; an answer to an older load that comes late is dropped.
    QCoro::Task<> fetchMedia();
    // Lets the user choose an image file and uploads it (what the upload button does).
    void upload();
    // Selects the shown tile at this position (what a click on it does).
    void selectShown(int index);
    // Asks, then deletes the shown tile's image (what its bin does).
    void deleteShown(int index);
    // Closes with the current choice (what "Insert Selected Image" does).
    void insert();

    const std::vector<MediaEntry>& entries() const { return _mediaItems; }
    // The entries that pass the filter, in the service's order.
    std::vector<MediaEntry> shownEntries() const;
    bool isTileSelected(const MediaEntry& entry) const;
    bool isLoading() const { return _isLoading; }
    bool isUploading() const { return _isUploading; }
    bool isDeleting() const { return _isDeleting; }
    bool isCompact() const { return _compact; }
    BodyState bodyState() const;
    std::optional<qint64> selectedId() const { return _selectedId; }
    std::optional<QString> selectedUrl() const { return _selectedUrl; }
    // The tiles' columns and tile width for the width the grid has.
    int gridColumns() const { return _columns; }

    QLineEdit* searchField() const { return _searchCtrl; }
    QPushButton* uploadButton() const { return _upload; }
    QPushButton* insertButton() const { return _insert; }
    QPushButton* cancelButton() const { return _cancel; }
    QToolButton* closeButton() const { return _close; }
    QLabel* countBadge() const { return _count; }
    QLabel* statusLabel() const { return _status; }
    QLabel* emptyTitle() const { return _emptyTitle; }
    QListView* grid() const;

Q_SIGNALS:
    // A load's answer has been shown.
    void mediaLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _pickAndUpload();
    QCoro::Task<> _deleteMedia(MediaEntry entry);
    // Reads the list again after a change whose answer was lost.
    std::function<QCoro::Task<bool>()> _reader();
    void _applyCompact(bool compact);
    void _fitToScreen();
    void _refresh();
    void _relayoutGrid();

    DataRepository& _repository;
    QString _serviceBase;
    std::vector<MediaEntry> _mediaItems;
    bool _isLoading = true;
    bool _isUploading = false;
    bool _isDeleting = false;
    QString _searchQuery;
    std::optional<qint64> _selectedId;
    std::optional<QString> _selectedUrl;
    std::optional<MediaChoice> _choice;
    quint64 _fetchGeneration = 0;
    bool _compact = false;
    int _columns = 1;

    class Grid;
    Grid* _grid;
    QLabel* _subtitle;
    QLabel* _count;
    QToolButton* _close;
    QLineEdit* _searchCtrl;
    QPushButton* _upload;
    ModernButtonSpinner* _uploadSpinner;
    QStackedWidget* _body;
    QLabel* _emptyTitle;
    QLabel* _emptyHint;
    QLabel* _status;
    QPushButton* _cancel;
    QPushButton* _insert;
};

} // namespace veskora
