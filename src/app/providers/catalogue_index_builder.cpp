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
size_t appendUtf8(CatalogueText& out, QStringView text) {
    const size_t before = out.size();
    if (text.isEmpty())
        return 0;
    QStringEncoder encoder(QStringEncoder::Utf8);
    char* from = out.extend(size_t(encoder.requiredSpace(text.size())));
    char* end = encoder.appendToBuffer(from, text);
    out.truncate(before + size_t(end - from));
    return out.size() - before;
}

// The lower-case form of a text, appended in UTF-8: ASCII is lowered byte by byte, anything else
// as QString lowers it.
void appendLowered(CatalogueText& out, std::string_view utf8) {
    const size_t at = out.size();
    char* to = out.extend(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            out.truncate(at);
            appendUtf8(out, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLower());
            return;
        }
        to[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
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

quint32 offset(size_t at) {
    if (at > std::numeric_limits<quint32>::max())
        throw std::length_error("The catalogue's texts are too large");
    return quint32(at);
}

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

void reserveColumn(CatalogueText& text, size_t bytes) {
    text.reserve(bytes);
    prepareRoom(text.data() + text.size(), text.capacity() - text.size());
}

// Room for `more` bytes at the end of a text column. Once its size has been foreseen it grows by
// an eighth at a time instead of doubling, so little is left unused at the end.
void roomFor(CatalogueText& text, size_t more, bool foreseen) {
    if (!foreseen || text.size() + more <= text.capacity())
        return;
    reserveColumn(text, std::max(text.size() + more, text.capacity() + text.capacity() / 8));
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
    c.expectProducts(n);
}

void CatalogueIndex::Builder::reserveLikeReadSoFar(double scale) {
    CatalogueIndex& c = *m_index;
    reserve(qsizetype(double(c.m_id.size()) * scale * 1.02));
    reserveColumn(c.m_text, size_t(double(c.m_text.size()) * scale * 1.05));
    reserveColumn(c.m_keys, size_t(double(c.m_keys.size()) * scale * 1.05));
    m_textsForeseen = true;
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
    m_index->m_types.push_back(QString::fromUtf8(type.data(), qsizetype(type.size())));
    return quint16(m_typeNames.size() - 1);
}

void CatalogueIndex::Builder::addTexts(std::string_view name, std::optional<std::string_view> barcode,
                                       std::optional<std::string_view> image, quint8& flags) {
    CatalogueIndex& c = *m_index;
    roomFor(c.m_text, name.size() + (barcode ? barcode->size() : 0) + (image ? image->size() : 0),
            m_textsForeseen);
    roomFor(c.m_keys, name.size() + (barcode ? barcode->size() : 0) + 2, m_textsForeseen);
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

void CatalogueIndex::Builder::addSlice(const std::vector<JsonValue>& elements, size_t bytesRead, double totalBytes,
                                       int status, bool first) {
    for (const JsonValue& e : elements) {
        if (!e.isObject())
            throw answers::elementNotAnObject(status);
        addRecord(e);
    }
    // The first slice tells near enough how many products the whole answer holds and how
    // long their texts are, so the columns are made once instead of grown by copies.
    if (first && bytesRead > 0 && double(bytesRead) < totalBytes)
        reserveLikeReadSoFar(totalBytes / double(bytesRead));
    // Indexed now, while the rest of the answer is on its way.
    m_index->indexNew();
}

bool CatalogueIndex::Builder::addList(const ApiAnswer& answer) {
    const double bytes = double(answer.body().size());
    bool first = true;
    return answer.readList([&](const std::vector<JsonValue>& elements, size_t bytesRead) {
        addSlice(elements, bytesRead, bytes, answer.status(), first);
        first = false;
    });
}

void CatalogueIndex::Builder::beginList(int status, qint64 announcedBytes) {
    m_streamStatus = status;
    m_streamFirstSlice = true;
    const double bytes = double(std::max<qint64>(announcedBytes, 0));
    m_stream = std::make_unique<JsonDocument::ArrayStream>(
        [this, bytes](const std::vector<JsonValue>& elements, size_t bytesRead) {
            addSlice(elements, bytesRead, bytes, m_streamStatus, m_streamFirstSlice);
            m_streamFirstSlice = false;
        });
}

void CatalogueIndex::Builder::addListPiece(std::string_view piece) {
    if (!m_stream)
        beginList(200, 0);
    m_stream->feed(piece);
}

bool CatalogueIndex::Builder::endList() {
    if (!m_stream)
        beginList(200, 0);
    const std::unique_ptr<JsonDocument::ArrayStream> stream = std::move(m_stream);
    switch (stream->finish()) {
    case JsonDocument::ArrayRead::Read:
        return true;
    case JsonDocument::ArrayRead::NotArray:
        return false;
    case JsonDocument::ArrayRead::NotJson:
        break;
    }
    throw ApiAnswer::notJson(m_streamStatus);
}

CatalogueIndex CatalogueIndex::Builder::finish() {
    CatalogueIndex& c = *m_index;
    c.m_textStart.push_back(quint32(c.m_text.size()));
    c.m_keyStart.push_back(quint32(c.m_keys.size()));
    // The text columns give back what they did not use (in place: no copy).
    for (CatalogueText* text : {&c.m_text, &c.m_keys})
        text->shrinkToFit();
    c.endIndexing();
    c.m_serial = ++g_serials;
    CatalogueIndex out = std::move(c);
    m_index = std::make_unique<CatalogueIndex>();
    m_index->m_imageHost = out.m_imageHost;
    m_typeNames.clear();
    m_textsForeseen = false;
    return out;
}

} // namespace veskora
