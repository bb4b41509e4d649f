#pragma once

#include "app_export.h"
#include "models/json_readers.h"
#include "models/product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QThreadPool;

namespace veskora {

// The thread the till's catalogue answer is read on, its catalogue built on and the catalogue it
// replaced let go on, away from the UI thread. One thread: builds run in the order they were
// asked for, and the catalogues built and freed there share one heap, so a reload reuses the
// memory of the catalogue before it.
VESKORA_APP_EXPORT QThreadPool& catalogueWorker();

// A text column of the catalogue, grown in place where it can be: its memory comes from malloc,
// and realloc moves a large block's pages to a larger mapping instead of copying its bytes (a
// large shop's texts are some 15 MB, copied whole at each growth as a std::string).
class CatalogueText {
public:
    CatalogueText() = default;
    CatalogueText(CatalogueText&& o) noexcept
        : m_data(std::exchange(o.m_data, nullptr)), m_size(std::exchange(o.m_size, 0)),
          m_capacity(std::exchange(o.m_capacity, 0)) {}
    CatalogueText& operator=(CatalogueText&& o) noexcept {
        if (this != &o) {
            std::free(m_data);
            m_data = std::exchange(o.m_data, nullptr);
            m_size = std::exchange(o.m_size, 0);
            m_capacity = std::exchange(o.m_capacity, 0);
        }
        return *this;
    }
    CatalogueText(const CatalogueText&) = delete;
    CatalogueText& operator=(const CatalogueText&) = delete;
    ~CatalogueText() { std::free(m_data); }

    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }

    // Room for `bytes` in all; throws std::bad_alloc when there is none.
    void reserve(size_t bytes) {
        if (bytes <= m_capacity)
            return;
        resizeRoom(bytes);
    }
    // Gives back the room not used.
    void shrinkToFit() {
        if (m_capacity > m_size)
            resizeRoom(m_size);
    }
    // `bytes` more at the end, to be written by the caller.
    char* extend(size_t bytes) {
        if (bytes > m_capacity - m_size)
            resizeRoom(std::max({m_size + bytes, 2 * m_capacity, size_t(64)}));
        char* at = m_data + m_size;
        m_size += bytes;
        return at;
    }
    void append(std::string_view text) {
        if (!text.empty())
            std::memcpy(extend(text.size()), text.data(), text.size());
    }
    void push_back(char c) { *extend(1) = c; }
    // Drops what follows the first `bytes`.
    void truncate(size_t bytes) { m_size = std::min(m_size, bytes); }

private:
    void resizeRoom(size_t bytes) {
        if (bytes == 0) {
            std::free(m_data);
            m_data = nullptr;
            m_capacity = 0;
            return;
        }
        void* grown = std::realloc(m_data, bytes);
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<char*>(grown);
        m_capacity = bytes;
    }

    char* m_data = nullptr;
    size_t m_size = 0, m_capacity = 0;
};

// The till's catalogue, ready for a large shop. The products are kept in columns (numbers in
// plain arrays, the texts in one UTF-8 buffer), with lower-cased search keys prepared once per
// load, a barcode index for the scanner and an id index for edited bills; nothing is allocated
// per product. The grid, the search and the scanner read the columns; a caller that needs the
// record (a cart line, a page) gets a `Product` made from them, one shared record per product
// while anyone holds it, so a cart line and a later look-up see the same record.
class VESKORA_APP_EXPORT CatalogueIndex {
public:
    struct Filter {
        // Already lower-cased; empty matches every product.
        QString loweredQuery{};
        // "all", or a product type that must match exactly.
        QString type = QStringLiteral("all");
        std::optional<qint64> categoryId{};
    };

    // Builds a catalogue from products given one at a time, in catalogue order.
    class VESKORA_APP_EXPORT Builder {
    public:
        Builder();
        ~Builder();
        void reserve(qsizetype products);
        void add(const Product& product);
        // Reads one product object as Product::fromMap reads it (the same readers, defaults and
        // first key of a repeated one), straight into the columns; the image path is kept as it
        // came and resolved against the image host of this build when asked for.
        void addRecord(const JsonValue& product);
        // Adds every product of a products answer's list, read a slice at a time; false when the
        // answer is JSON but no list. Throws ServiceError when it is not JSON or an element is no
        // object.
        bool addList(const class ApiAnswer& answer);
        // addList for an answer read as it arrives, so its body is never held whole: beginList
        // with the answer's status and the length it announced (0 when none), every piece of the
        // body in order, then endList, which gives what addList gives and throws as it does
        // (addListPiece may throw so too).
        void beginList(int status, qint64 announcedBytes);
        void addListPiece(std::string_view piece);
        bool endList();
        CatalogueIndex finish();

    private:
        // The elements of one slice of a list of `totalBytes` (0: not known).
        void addSlice(const std::vector<JsonValue>& elements, size_t bytesRead, double totalBytes, int status,
                      bool first);
        // Room for `scale` times what was read so far.
        void reserveLikeReadSoFar(double scale);
        quint16 typeSlot(std::string_view type);
        void addTexts(std::string_view name, std::optional<std::string_view> barcode,
                      std::optional<std::string_view> image, quint8& flags);

        std::unique_ptr<CatalogueIndex> m_index;
        std::unique_ptr<JsonDocument::ArrayStream> m_stream; // a list being read as it arrives
        int m_streamStatus = 0;
        bool m_streamFirstSlice = true;
        bool m_textsForeseen = false; // the text columns were made for the whole answer
        std::vector<std::string> m_typeNames; // UTF-8, in slot order
        size_t m_lastType = 0;
        std::vector<std::pair<std::string_view, JsonValue>> m_fields;
    };

    // The products in catalogue order, each read as a shared record.
    class VESKORA_APP_EXPORT Products {
    public:
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = std::shared_ptr<const Product>;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = value_type;
            const_iterator() = default;
            const_iterator(const CatalogueIndex* c, qsizetype i) : m_c(c), m_i(i) {}
            value_type operator*() const { return m_c->at(m_i); }
            const_iterator& operator++() {
                ++m_i;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator was = *this;
                ++m_i;
                return was;
            }
            bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

        private:
            const CatalogueIndex* m_c = nullptr;
            qsizetype m_i = 0;
        };
        using iterator = const_iterator;
        using value_type = std::shared_ptr<const Product>;

        explicit Products(const CatalogueIndex& c) : m_c(&c) {}
        size_t size() const { return size_t(m_c->size()); }
        bool empty() const { return m_c->isEmpty(); }
        const_iterator begin() const { return {m_c, 0}; }
        const_iterator end() const { return {m_c, m_c->size()}; }
        value_type operator[](size_t i) const { return m_c->at(qsizetype(i)); }
        value_type front() const { return m_c->at(0); }
        value_type back() const { return m_c->at(m_c->size() - 1); }

    private:
        const CatalogueIndex* m_c;
    };

    CatalogueIndex() = default;
    explicit CatalogueIndex(const QList<Product>& products);
    CatalogueIndex(CatalogueIndex&&) noexcept;
    CatalogueIndex& operator=(CatalogueIndex&&) noexcept;
    ~CatalogueIndex();

    qsizetype size() const { return qsizetype(m_id.size()); }
    bool isEmpty() const { return m_id.empty(); }
    // The record of the product at this position, shared while anyone holds it.
    std::shared_ptr<const Product> at(qsizetype index) const;
    // A copy of the record, not shared.
    Product productAt(qsizetype index) const;
    Products products() const { return Products(*this); }
    // Tells one built catalogue from another (a reload gives a new one).
    quint64 serial() const { return m_serial; }

    // Columns, read without making the record.
    qint64 idAt(qsizetype i) const { return m_id[size_t(i)]; }
    qint64 businessIdAt(qsizetype i) const { return m_businessId[size_t(i)]; }
    std::optional<double> gstPercentageAt(qsizetype i) const {
        if (!(m_flags[size_t(i)] & HasGst))
            return std::nullopt;
        return m_gst[size_t(i)];
    }
    QString nameAt(qsizetype i) const;
    const QString& typeAt(qsizetype i) const { return m_types[m_type[size_t(i)]]; }
    std::optional<qint64> categoryIdAt(qsizetype i) const;
    // How many products have this category, counted once as the catalogue is built.
    int productsInCategory(qint64 categoryId) const;
    qint64 stockAt(qsizetype i) const { return m_stock[size_t(i)]; }
    double priceAt(qsizetype i) const { return m_price[size_t(i)]; }
    double salePriceAt(qsizetype i) const { return m_salePrice[size_t(i)]; }
    std::optional<QString> imageUrlAt(qsizetype i) const;

    // The position of the first product with this id, or -1.
    qsizetype indexOfId(qint64 id) const;
    // The first product with this id, or null.
    std::shared_ptr<const Product> findById(qint64 id) const;
    // The first product whose trimmed lower-case barcode equals the trimmed lower-case code.
    std::shared_ptr<const Product> findByBarcode(const QString& code) const;

    // The indices of the products that pass the filter, in catalogue order, in one pass. Given
    // `within` (an earlier result whose query this one extends), only those are looked at.
    std::vector<int> filter(const Filter& filter, const std::vector<int>* within = nullptr) const;

    // The bytes the catalogue holds, its shared records not counted.
    size_t memoryUse() const;

private:
    friend class Builder;
    enum Flag : quint8 {
        HasCategory = 1,
        HasMedia = 2,
        HasGst = 4,
        HasBarcode = 8,
        HasImage = 16,
        ImageAsCame = 32, // the path as the answer gave it, resolved against m_imageHost
    };

    bool passesKind(int index, const Filter& filter, int typeSlot) const;
    std::string_view keyOf(int index) const;
    std::string_view textOf(size_t start, size_t length) const { return {m_text.data() + start, length}; }
    std::string_view barcodeKeyOf(int index) const;
    // The key a scan finds the product by (its barcode key trimmed, in `room` when trimming
    // changed it), or empty when it has none.
    std::string_view scanKeyOf(int index, std::string& room) const;

    // The id and barcode indexes are built as the products come, a slice at a time, so that
    // little is left to do once the last one is in: indexNew adds the products not yet indexed.
    // Tables are made for the products expected (expectProducts) and made larger when they would
    // be more than half full.
    void expectProducts(size_t products);
    void indexNew();
    void makeIdTable(size_t room);
    void placeId(qint32 index);
    void makeBarcodeTable(size_t room);
    void placeBarcode(qint32 index, std::string_view key, size_t hash);
    void endIndexing();

    quint64 m_serial = 0;
    std::vector<qint64> m_id, m_businessId, m_categoryId, m_mediaId, m_stock;
    std::vector<std::pair<qint64, int>> m_categoryCounts; // by category id
    std::vector<double> m_price, m_salePrice, m_gst;
    std::vector<quint8> m_flags;
    std::vector<quint16> m_type;
    std::vector<QString> m_types; // the distinct types, shared by every record made
    QString m_imageHost;

    // For each product its name, its barcode and its image address, back to back in UTF-8.
    CatalogueText m_text;
    std::vector<quint32> m_textStart; // one per product, and the end
    std::vector<quint32> m_nameLength, m_barcodeLength;

    // The search keys of all products in one UTF-8 text, so a search is one scan of it: for each
    // product its lower-cased name, a NUL, its lower-cased barcode (empty when none), a NUL.
    CatalogueText m_keys;
    std::vector<quint32> m_keyStart; // one per product, and the end

    // Open addressing tables of product positions (-1: empty), a power of two long. A look-up
    // compares the id or the code itself, and the first product with either is the one kept.
    // Ids in ascending order need no table (m_idsAscending).
    bool m_idsAscending = true;
    std::vector<qint32> m_byId;
    std::vector<qint32> m_byBarcode;

    // While the catalogue is built: how far the indexes have come, how full their tables are,
    // and for each barcode slot a part of its key's hash, so that a taken slot is mostly told
    // apart without reading the other product's key.
    size_t m_indexed = 0, m_expected = 0, m_idsPlaced = 0, m_codesPlaced = 0;
    std::vector<quint32> m_slotTag;
    std::unordered_map<qint64, int> m_countingCategories;

    // The records handed out, while anyone holds them.
    mutable QHash<qint32, std::weak_ptr<const Product>> m_shared;
    mutable qsizetype m_sharedPruneAt = 1024;
};

// A cheap view of the filtered catalogue for the product grid: indices into the catalogue, no
// copies. Valid until the filters or the catalogue change.
class VESKORA_APP_EXPORT CatalogueView {
public:
    CatalogueView(const CatalogueIndex& catalogue, const std::vector<int>& indices)
        : m_catalogue(&catalogue), m_indices(&indices) {}

    qsizetype size() const { return qsizetype(m_indices->size()); }
    bool isEmpty() const { return m_indices->empty(); }
    Product operator[](qsizetype i) const { return m_catalogue->productAt(catalogueIndex(i)); }
    std::shared_ptr<const Product> at(qsizetype i) const { return m_catalogue->at(catalogueIndex(i)); }
    // The product's position in the whole catalogue.
    int catalogueIndex(qsizetype i) const { return (*m_indices)[size_t(i)]; }
    const std::vector<int>& indices() const { return *m_indices; }

private:
    const CatalogueIndex* m_catalogue;
    const std::vector<int>* m_indices;
};

} // namespace veskora
