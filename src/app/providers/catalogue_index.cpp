#include "catalogue_index.h"

#include "models/json_readers.h"
#include "services/api_answer.h"
#include "services/api_answer_readers.h"

#include <QStringEncoder>
#include <QThreadPool>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace veskora {

QThreadPool& catalogueWorker() {
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        // Kept between reloads: a new thread would start on another heap arena.
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

namespace {

std::atomic<quint64> g_serials{0};

// Appends a text in UTF-8; gives its length in bytes.
size_t appendUtf8(std::string& out, QStringView text) {
    const size_t before = out.size();
    if (text.isEmpty())
        return 0;
    QStringEncoder encoder(QStringEncoder::Utf8);
    out.resize(before + size_t(encoder.requiredSpace(text.size())));
    char* end = encoder.appendToBuffer(out.data() + before, text);
    out.resize(size_t(end - out.data()));
    return out.size() - before;
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The lower-case form of a text, appended in UTF-8: ASCII is lowered byte by byte, anything else
// as QString lowers it.
void appendLowered(std::string& out, std::string_view utf8) {
    const size_t at = out.size();
    out.resize(at + utf8.size());
    char* to = out.data() + at;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            out.resize(at);
            appendUtf8(out, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLower());
            return;
        }
        to[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A key trimmed as QString::trimmed does.
std::string trimmedKey(std::string_view key) {
    if (isAscii(key)) {
        size_t from = 0, to = key.size();
        while (from < to && isAsciiSpace(key[from]))
            ++from;
        while (to > from && isAsciiSpace(key[to - 1]))
            --to;
        return std::string(key.substr(from, to - from));
    }
    const QByteArray t = QString::fromUtf8(key.data(), qsizetype(key.size())).trimmed().toUtf8();
    return std::string(t.constData(), size_t(t.size()));
}

// The fields a product is read from, in the order Product::fromMap reads them.
enum Field { Id, Business, Name, Type, Category, Media, Stock, Price, Sale, Gst, Barcode, ImageUrl, Url, MediaUrl,
             FieldCount };

// The field a key names, or -1: by length first, then compares of known length, which the
// compiler turns into a load or two (a product's keys are matched some 1.2 million times a load).
int fieldOf(std::string_view key) {
    const auto is = [&](std::string_view name) { return std::memcmp(key.data(), name.data(), name.size()) == 0; };
    switch (key.size()) {
    case 2: return is("id") ? Id : -1;
    case 3: return is("url") ? Url : -1;
    case 4: return is("name") ? Name : is("type") ? Type : -1;
    case 5: return is("stock") ? Stock : is("price") ? Price : -1;
    case 7: return is("barcode") ? Barcode : -1;
    case 8: return is("media_id") ? Media : -1;
    case 9: return is("image_url") ? ImageUrl : is("media_url") ? MediaUrl : -1;
    case 10: return is("sale_price") ? Sale : -1;
    case 11: return is("business_id") ? Business : is("category_id") ? Category : -1;
    case 14: return is("gst_percentage") ? Gst : -1;
    default: return -1;
    }
}

size_t hashOf(std::string_view s) { return std::hash<std::string_view>{}(s); }

size_t hashOf(qint64 id) {
    quint64 x = quint64(id) * 0x9E3779B97F4A7C15ull;
    return size_t(x ^ (x >> 29));
}

size_t tableSizeFor(size_t n) {
    size_t size = 16;
    while (size < n * 2)
        size *= 2;
    return size;
}

quint32 offset(size_t at) {
    if (at > std::numeric_limits<quint32>::max())
        throw std::length_error("The catalogue's texts are too large");
    return quint32(at);
}

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

// ---- Builder ----

CatalogueIndex::Builder::Builder() : m_index(std::make_unique<CatalogueIndex>()) {
    m_index->m_imageHost = Product::imageHost();
}

CatalogueIndex::Builder::~Builder() = default;

namespace {
// Makes the pages of a column's room at once, in one call, instead of one fault per page as the
// column fills: a large shop's catalogue is some 4,500 pages, made afresh at every reload. Only
// a hint; where the system has no such call nothing changes.
void prepareRoom(const void* data, size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
    constexpr size_t kWorthIt = size_t(64) << 10;
    if (bytes < kWorthIt)
        return;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<uintptr_t>(data) + page - 1) / page * page;
    const auto to = (reinterpret_cast<uintptr_t>(data) + bytes) / page * page;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

template <class V> void reserveColumn(V& column, size_t n) {
    column.reserve(n);
    prepareRoom(column.data() + column.size(), (column.capacity() - column.size()) * sizeof(column[0]));
}
} // namespace

void CatalogueIndex::Builder::reserve(qsizetype products) {
    CatalogueIndex& c = *m_index;
    const size_t n = size_t(products);
    for (auto* v : {&c.m_id, &c.m_businessId, &c.m_categoryId, &c.m_mediaId, &c.m_stock})
        reserveColumn(*v, n);
    for (auto* v : {&c.m_price, &c.m_salePrice, &c.m_gst})
        reserveColumn(*v, n);
    reserveColumn(c.m_flags, n);
    reserveColumn(c.m_type, n);
    reserveColumn(c.m_textStart, n + 1);
    reserveColumn(c.m_nameLength, n);
    reserveColumn(c.m_barcodeLength, n);
    reserveColumn(c.m_keyStart, n + 1);
}

void CatalogueIndex::Builder::reserveLikeReadSoFar(double scale) {
    CatalogueIndex& c = *m_index;
    reserve(qsizetype(double(c.m_id.size()) * scale * 1.02));
    reserveColumn(c.m_text, size_t(double(c.m_text.size()) * scale * 1.05));
    reserveColumn(c.m_keys, size_t(double(c.m_keys.size()) * scale * 1.05));
}

quint16 CatalogueIndex::Builder::typeSlot(std::string_view type) {
    // Most products share their neighbour's type.
    if (m_lastType < m_typeNames.size() && m_typeNames[m_lastType] == type)
        return quint16(m_lastType);
    for (size_t t = 0; t < m_typeNames.size(); ++t)
        if (m_typeNames[t] == type) {
            m_lastType = t;
            return quint16(t);
        }
    if (m_typeNames.size() > std::numeric_limits<quint16>::max())
        throw std::length_error("The catalogue holds too many product types");
    m_typeNames.emplace_back(type);
    m_index->m_types.push_back(qtext(type));
    return quint16(m_typeNames.size() - 1);
}

void CatalogueIndex::Builder::addTexts(std::string_view name, std::optional<std::string_view> barcode,
                                       std::optional<std::string_view> image, quint8& flags) {
    CatalogueIndex& c = *m_index;
    const size_t start = c.m_text.size();
    c.m_textStart.push_back(offset(start));
    c.m_text.append(name);
    if (barcode) {
        flags |= HasBarcode;
        c.m_text.append(*barcode);
    }
    if (image) {
        flags |= HasImage;
        c.m_text.append(*image);
    }
    offset(c.m_text.size());
    c.m_nameLength.push_back(quint32(name.size()));
    c.m_barcodeLength.push_back(quint32(barcode ? barcode->size() : 0));
    c.m_flags.push_back(flags);

    c.m_keyStart.push_back(offset(c.m_keys.size()));
    appendLowered(c.m_keys, c.textOf(start, name.size()));
    c.m_keys.push_back('\0');
    if (barcode)
        appendLowered(c.m_keys, c.textOf(start + name.size(), barcode->size()));
    c.m_keys.push_back('\0');
    offset(c.m_keys.size());
}

void CatalogueIndex::Builder::add(const Product& p) {
    CatalogueIndex& c = *m_index;
    if (c.m_id.size() >= size_t(std::numeric_limits<qint32>::max()))
        throw std::length_error("The catalogue holds too many products");
    quint8 flags = 0;
    c.m_id.push_back(p.id);
    c.m_businessId.push_back(p.businessId);
    c.m_categoryId.push_back(p.categoryId.value_or(0));
    c.m_mediaId.push_back(p.mediaId.value_or(0));
    c.m_stock.push_back(p.stock);
    c.m_price.push_back(p.price);
    c.m_salePrice.push_back(p.salePrice);
    c.m_gst.push_back(p.gstPercentage.value_or(0));
    if (p.categoryId)
        flags |= HasCategory;
    if (p.mediaId)
        flags |= HasMedia;
    if (p.gstPercentage)
        flags |= HasGst;
    const QByteArray type = p.type.toUtf8();
    c.m_type.push_back(typeSlot(std::string_view(type.constData(), size_t(type.size()))));
    const QByteArray name = p.name.toUtf8();
    QByteArray barcode, image;
    if (p.barcode)
        barcode = p.barcode->toUtf8();
    if (p.imageUrl)
        image = p.imageUrl->toUtf8();
    const auto view = [](const QByteArray& b) { return std::string_view(b.constData(), size_t(b.size())); };
    addTexts(view(name), p.barcode ? std::optional(view(barcode)) : std::nullopt,
             p.imageUrl ? std::optional(view(image)) : std::nullopt, flags);
}

namespace {

// The UTF-8 of a value's text form: a text as it stands in the document, anything else through
// its text form.
std::string_view utf8Of(const JsonValue& v, std::string& room) {
    if (v.isString())
        return v.textView();
    const QByteArray t = v.textForm().toUtf8();
    room.assign(t.constData(), size_t(t.size()));
    return room;
}

} // namespace

void CatalogueIndex::Builder::addRecord(const JsonValue& map) {
    CatalogueIndex& c = *m_index;
    if (c.m_id.size() >= size_t(std::numeric_limits<qint32>::max()))
        throw std::length_error("The catalogue holds too many products");
    // One walk over the members; a key given twice counts with its first value, as a look-up by
    // key finds it. A field no member gave stays missing.
    map.members(m_fields);
    static const JsonValue missing;
    const JsonValue* f[FieldCount];
    std::fill(std::begin(f), std::end(f), &missing);
    for (const auto& [key, value] : m_fields) {
        const int which = fieldOf(key);
        if (which >= 0 && f[which] == &missing)
            f[which] = &value;
    }

    quint8 flags = 0;
    c.m_id.push_back(json::readInt(*f[Id], 0));
    c.m_businessId.push_back(json::readInt(*f[Business], 1));
    const std::optional<qint64> category = json::readOptInt(*f[Category]);
    const std::optional<qint64> media = json::readOptInt(*f[Media]);
    const std::optional<double> gst = json::readOptRate(*f[Gst]);
    c.m_categoryId.push_back(category.value_or(0));
    c.m_mediaId.push_back(media.value_or(0));
    c.m_stock.push_back(json::readInt(*f[Stock], 0));
    c.m_price.push_back(json::readReal(*f[Price], 0));
    c.m_salePrice.push_back(json::readReal(*f[Sale], 0));
    c.m_gst.push_back(gst.value_or(0));
    if (category)
        flags |= HasCategory;
    if (media)
        flags |= HasMedia;
    if (gst)
        flags |= HasGst;

    std::string typeRoom, nameRoom, barcodeRoom, imageRoom;
    c.m_type.push_back(typeSlot(f[Type]->isNull() ? std::string_view("package") : utf8Of(*f[Type], typeRoom)));
    const std::string_view name = f[Name]->isNull() ? std::string_view("Unnamed Product") : utf8Of(*f[Name], nameRoom);
    std::optional<std::string_view> barcode;
    if (!f[Barcode]->isNull())
        barcode = utf8Of(*f[Barcode], barcodeRoom);
    // The first of the three keys that holds a value decides, even when its text is blank.
    std::optional<std::string_view> image;
    for (int key : {ImageUrl, Url, MediaUrl}) {
        if (!f[key]->isNull()) {
            image = utf8Of(*f[key], imageRoom);
            flags |= ImageAsCame;
            break;
        }
    }
    addTexts(name, barcode, image, flags);
}

bool CatalogueIndex::Builder::addList(const ApiAnswer& answer) {
    const double bytes = double(answer.body().size());
    bool first = true;
    return answer.readList([&](const std::vector<JsonValue>& elements, size_t bytesRead) {
        for (const JsonValue& e : elements) {
            if (!e.isObject())
                throw answers::elementNotAnObject(answer.status());
            addRecord(e);
        }
        // The first slice tells near enough how many products the whole answer holds and how
        // long their texts are, so the columns are made once instead of grown by copies.
        if (first && bytesRead > 0 && bytesRead < size_t(bytes))
            reserveLikeReadSoFar(bytes / double(bytesRead));
        first = false;
    });
}

CatalogueIndex CatalogueIndex::Builder::finish() {
    CatalogueIndex& c = *m_index;
    c.m_textStart.push_back(quint32(c.m_text.size()));
    c.m_keyStart.push_back(quint32(c.m_keys.size()));
    // A text buffer that grew by doubling gives back what it did not use.
    for (std::string* text : {&c.m_text, &c.m_keys})
        if (text->capacity() - text->size() > text->size() / 8)
            text->shrink_to_fit();
    c.buildIndexes();
    c.m_serial = ++g_serials;
    CatalogueIndex out = std::move(c);
    m_index = std::make_unique<CatalogueIndex>();
    m_index->m_imageHost = out.m_imageHost;
    m_typeNames.clear();
    return out;
}

// ---- The catalogue ----

CatalogueIndex::CatalogueIndex(const QList<Product>& products) {
    Builder b;
    b.reserve(products.size());
    for (const Product& p : products)
        b.add(p);
    *this = b.finish();
}

CatalogueIndex::CatalogueIndex(CatalogueIndex&&) noexcept = default;
CatalogueIndex& CatalogueIndex::operator=(CatalogueIndex&&) noexcept = default;
CatalogueIndex::~CatalogueIndex() = default;

namespace {
// How far ahead of its insertion a slot of a table is fetched: a catalogue's tables are larger
// than the cache, and each insertion would otherwise wait for its slot.
constexpr size_t kAhead = 16;
} // namespace

void CatalogueIndex::buildIndexes() {
    const size_t n = m_id.size();
    // Ids in ascending order (as a service lists them) are their own index: a look-up is a
    // binary search. Others get an open addressing table.
    m_idsAscending = std::is_sorted(m_id.begin(), m_id.end());
    m_byId.clear();
    if (!m_idsAscending) {
        m_byId.assign(tableSizeFor(n), -1);
        const size_t idMask = m_byId.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n)
                __builtin_prefetch(&m_byId[hashOf(m_id[i + kAhead]) & idMask], 1);
            for (size_t s = hashOf(m_id[i]) & idMask;; s = (s + 1) & idMask) {
                if (m_byId[s] < 0) {
                    m_byId[s] = qint32(i);
                    break;
                }
                if (m_id[size_t(m_byId[s])] == m_id[i])
                    break; // an earlier product has this id
            }
        }
    }

    // The barcodes' hashes first, in one pass over the keys; then the table, each slot fetched
    // ahead. While the table is built each slot also notes a part of its key's hash, so a taken
    // slot is mostly told apart without reading the other product's key.
    struct Code {
        qint32 product;
        qint32 trimmed; // its key in trimmedCodes, or -1: the stored key as it is
        size_t hash;
    };
    std::vector<Code> codes;
    std::vector<std::string> trimmedCodes; // the few keys trimming changes
    codes.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (!(m_flags[i] & HasBarcode))
            continue;
        const std::string_view code = barcodeKeyOf(int(i));
        if (code.empty())
            continue;
        if (isAsciiSpace(code.front()) || isAsciiSpace(code.back()) || !isAscii(code)) {
            std::string trimmed = trimmedKey(code);
            if (trimmed.empty())
                continue;
            codes.push_back({qint32(i), qint32(trimmedCodes.size()), hashOf(trimmed)});
            trimmedCodes.push_back(std::move(trimmed));
        } else {
            codes.push_back({qint32(i), -1, hashOf(code)});
        }
    }
    const auto keyOfCode = [&](const Code& code) {
        return code.trimmed >= 0 ? std::string_view(trimmedCodes[size_t(code.trimmed)]) : barcodeKeyOf(code.product);
    };
    const auto tagOf = [](size_t hash) { return quint32(quint64(hash) >> 32); };
    m_byBarcode.assign(tableSizeFor(codes.size()), -1);
    std::vector<quint32> slotTag(m_byBarcode.size());
    const size_t codeMask = m_byBarcode.size() - 1;
    for (size_t c = 0; c < codes.size(); ++c) {
        if (c + kAhead < codes.size()) {
            const size_t ahead = codes[c + kAhead].hash & codeMask;
            __builtin_prefetch(&m_byBarcode[ahead], 1);
            __builtin_prefetch(&slotTag[ahead], 1);
        }
        const Code& code = codes[c];
        const quint32 tag = tagOf(code.hash);
        for (size_t s = code.hash & codeMask;; s = (s + 1) & codeMask) {
            if (m_byBarcode[s] < 0) {
                m_byBarcode[s] = code.product;
                slotTag[s] = tag;
                break;
            }
            if (slotTag[s] != tag)
                continue;
            const std::string_view key = keyOfCode(code);
            const std::string_view other = barcodeKeyOf(m_byBarcode[s]);
            if (other == key || trimmedKey(other) == key)
                break; // an earlier product has this code
        }
    }
}

std::string_view CatalogueIndex::keyOf(int index) const {
    const size_t start = m_keyStart[size_t(index)];
    return {m_keys.data() + start, m_keyStart[size_t(index) + 1] - start};
}

std::string_view CatalogueIndex::barcodeKeyOf(int index) const {
    const std::string_view key = keyOf(index);
    const size_t nul = key.find('\0');
    return key.substr(nul + 1, key.size() - nul - 2);
}

QString CatalogueIndex::nameAt(qsizetype i) const {
    return qtext(textOf(m_textStart[size_t(i)], m_nameLength[size_t(i)]));
}

std::optional<qint64> CatalogueIndex::categoryIdAt(qsizetype i) const {
    if (!(m_flags[size_t(i)] & HasCategory))
        return std::nullopt;
    return m_categoryId[size_t(i)];
}

std::optional<QString> CatalogueIndex::imageUrlAt(qsizetype i) const {
    const quint8 flags = m_flags[size_t(i)];
    if (!(flags & HasImage))
        return std::nullopt;
    const size_t from = m_textStart[size_t(i)] + m_nameLength[size_t(i)] + m_barcodeLength[size_t(i)];
    QString text = qtext(textOf(from, m_textStart[size_t(i) + 1] - from));
    if (flags & ImageAsCame)
        return Product::resolveImageUrl(std::move(text), m_imageHost);
    return text;
}

Product CatalogueIndex::productAt(qsizetype index) const {
    const size_t i = size_t(index);
    const quint8 flags = m_flags[i];
    Product p;
    p.id = m_id[i];
    p.businessId = m_businessId[i];
    p.name = nameAt(index);
    p.type = m_types[m_type[i]];
    if (flags & HasCategory)
        p.categoryId = m_categoryId[i];
    if (flags & HasMedia)
        p.mediaId = m_mediaId[i];
    p.stock = m_stock[i];
    p.price = m_price[i];
    p.salePrice = m_salePrice[i];
    if (flags & HasGst)
        p.gstPercentage = m_gst[i];
    if (flags & HasBarcode)
        p.barcode = qtext(textOf(m_textStart[i] + m_nameLength[i], m_barcodeLength[i]));
    p.imageUrl = imageUrlAt(index);
    return p;
}

std::shared_ptr<const Product> CatalogueIndex::at(qsizetype index) const {
    if (index < 0 || index >= size())
        return nullptr;
    auto it = m_shared.find(qint32(index));
    if (it != m_shared.end())
        if (std::shared_ptr<const Product> held = it->lock())
            return held;
    // Records nobody holds any more are forgotten now and then, so the table stays as small as
    // what is held.
    if (m_shared.size() >= m_sharedPruneAt) {
        m_shared.removeIf([](QHash<qint32, std::weak_ptr<const Product>>::iterator entry) {
            return entry.value().expired();
        });
        m_sharedPruneAt = std::max<qsizetype>(1024, m_shared.size() * 2);
    }
    auto record = std::make_shared<const Product>(productAt(index));
    m_shared.insert(qint32(index), record);
    return record;
}

qsizetype CatalogueIndex::indexOfId(qint64 id) const {
    if (m_idsAscending) {
        const auto first = std::lower_bound(m_id.begin(), m_id.end(), id);
        return first != m_id.end() && *first == id ? qsizetype(first - m_id.begin()) : -1;
    }
    if (m_byId.empty())
        return -1;
    const size_t mask = m_byId.size() - 1;
    for (size_t s = hashOf(id) & mask;; s = (s + 1) & mask) {
        const qint32 at = m_byId[s];
        if (at < 0)
            return -1;
        if (m_id[size_t(at)] == id)
            return at;
    }
}

std::shared_ptr<const Product> CatalogueIndex::findById(qint64 id) const {
    const qsizetype at = indexOfId(id);
    return at < 0 ? nullptr : this->at(at);
}

std::shared_ptr<const Product> CatalogueIndex::findByBarcode(const QString& code) const {
    const QString lowered = code.trimmed().toLower();
    if (lowered.isEmpty() || m_byBarcode.empty())
        return nullptr;
    const QByteArray utf8 = lowered.toUtf8();
    const std::string_view key(utf8.constData(), size_t(utf8.size()));
    const size_t mask = m_byBarcode.size() - 1;
    for (size_t s = hashOf(key) & mask;; s = (s + 1) & mask) {
        const qint32 at = m_byBarcode[s];
        if (at < 0)
            return nullptr;
        const std::string_view stored = barcodeKeyOf(at);
        if (stored == key || trimmedKey(stored) == key)
            return this->at(at);
    }
}

bool CatalogueIndex::passesKind(int index, const Filter& f, int typeSlot) const {
    if (f.categoryId && (!(m_flags[size_t(index)] & HasCategory) || m_categoryId[size_t(index)] != *f.categoryId))
        return false;
    return typeSlot == -1 || m_type[size_t(index)] == typeSlot;
}

std::vector<int> CatalogueIndex::filter(const Filter& f, const std::vector<int>* within) const {
    std::vector<int> out;
    // -1: any type; -2: a type no product has.
    int typeSlot = -1;
    if (f.type != QLatin1String("all")) {
        typeSlot = -2;
        for (size_t t = 0; t < m_types.size(); ++t)
            if (m_types[t] == f.type)
                typeSlot = int(t);
    }
    const QByteArray query = f.loweredQuery.toUtf8();
    const std::string_view q(query.constData(), size_t(query.size()));
    // A NUL in the query could match across the separators; such a query takes the slow road.
    const bool scanAll = !within && !q.empty() && q.find('\0') == std::string_view::npos;
    if (!scanAll) {
        const auto passes = [&](int index) {
            return passesKind(index, f, typeSlot) && (q.empty() || keyOf(index).find(q) != std::string_view::npos);
        };
        if (within) {
            out.reserve(within->size());
            for (int index : *within)
                if (passes(index))
                    out.push_back(index);
        } else {
            out.reserve(m_id.size());
            for (int index = 0; index < int(m_id.size()); ++index)
                if (passes(index))
                    out.push_back(index);
        }
        return out;
    }

    // One scan of all keys: find the query's first byte (a vectorised search), compare the rest,
    // and after a hit go straight on to the next product.
    const char* data = m_keys.data();
    const size_t end = m_keys.size();
    const char first = q.front();
    const size_t rest = q.size() - 1;
    const bool anyKind = !f.categoryId && typeSlot == -1;
    size_t from = 0;
    size_t product = 0;
    while (from < end) {
        const void* hit = std::memchr(data + from, first, end - from);
        if (!hit)
            break;
        const size_t at = size_t(static_cast<const char*>(hit) - data);
        if (at + rest >= end)
            break;
        if (rest > 0 && std::memcmp(data + at + 1, q.data() + 1, rest) != 0) {
            from = at + 1;
            continue;
        }
        while (m_keyStart[product + 1] <= at)
            ++product;
        if (anyKind || passesKind(int(product), f, typeSlot))
            out.push_back(int(product));
        from = m_keyStart[product + 1];
    }
    return out;
}

size_t CatalogueIndex::memoryUse() const {
    size_t bytes = m_text.capacity() + m_keys.capacity();
    bytes += (m_id.capacity() + m_businessId.capacity() + m_categoryId.capacity() + m_mediaId.capacity() +
              m_stock.capacity()) * sizeof(qint64);
    bytes += (m_price.capacity() + m_salePrice.capacity() + m_gst.capacity()) * sizeof(double);
    bytes += m_flags.capacity() + m_type.capacity() * sizeof(quint16);
    bytes += (m_textStart.capacity() + m_nameLength.capacity() + m_barcodeLength.capacity() +
              m_keyStart.capacity()) * sizeof(quint32);
    bytes += (m_byId.capacity() + m_byBarcode.capacity()) * sizeof(qint32);
    return bytes;
}

} // namespace veskora
