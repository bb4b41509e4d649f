#include "catalogue_index.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

namespace veskora {

namespace {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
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

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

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

quint32 tagOf(size_t hash) { return quint32(quint64(hash) >> 32); }
} // namespace

void CatalogueIndex::expectProducts(size_t products) {
    m_expected = std::max(m_expected, products);
}

void CatalogueIndex::placeId(qint32 index) {
    const size_t mask = m_byId.size() - 1;
    const qint64 id = m_id[size_t(index)];
    for (size_t s = hashOf(id) & mask;; s = (s + 1) & mask) {
        if (m_byId[s] < 0) {
            m_byId[s] = index;
            ++m_idsPlaced;
            return;
        }
        if (m_id[size_t(m_byId[s])] == id)
            return; // an earlier product has this id
    }
}

// The products indexed so far, in a table with room for `room` ids.
void CatalogueIndex::makeIdTable(size_t room) {
    m_byId.assign(tableSizeFor(room), -1);
    m_idsPlaced = 0;
    const size_t mask = m_byId.size() - 1;
    for (size_t i = 0; i < m_indexed; ++i) {
        if (i + kAhead < m_indexed)
            __builtin_prefetch(&m_byId[hashOf(m_id[i + kAhead]) & mask], 1);
        placeId(qint32(i));
    }
}

std::string_view CatalogueIndex::scanKeyOf(int index, std::string& room) const {
    if (!(m_flags[size_t(index)] & HasBarcode))
        return {};
    const std::string_view code = barcodeKeyOf(index);
    if (code.empty() || !(isAsciiSpace(code.front()) || isAsciiSpace(code.back()) || !isAscii(code)))
        return code;
    room = trimmedKey(code);
    return room;
}

void CatalogueIndex::placeBarcode(qint32 index, std::string_view key, size_t hash) {
    const size_t mask = m_byBarcode.size() - 1;
    const quint32 tag = tagOf(hash);
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        if (m_byBarcode[s] < 0) {
            m_byBarcode[s] = index;
            m_slotTag[s] = tag;
            ++m_codesPlaced;
            return;
        }
        if (m_slotTag[s] != tag)
            continue;
        const std::string_view other = barcodeKeyOf(m_byBarcode[s]);
        if (other == key || trimmedKey(other) == key)
            return; // an earlier product has this code
    }
}

// The codes of the products indexed so far, in a table with room for `room` codes.
void CatalogueIndex::makeBarcodeTable(size_t room) {
    m_byBarcode.assign(tableSizeFor(room), -1);
    m_slotTag.assign(m_byBarcode.size(), 0);
    m_codesPlaced = 0;
    std::string trimmed;
    for (size_t i = 0; i < m_indexed; ++i)
        if (const std::string_view key = scanKeyOf(int(i), trimmed); !key.empty())
            placeBarcode(qint32(i), key, hashOf(key));
}

void CatalogueIndex::indexNew() {
    const size_t n = m_id.size();
    if (m_indexed >= n)
        return;
    const size_t from = m_indexed;

    // Each category's products are counted as they come, on the thread that builds the
    // catalogue: the categories page shows the counts at every keystroke of its search, and a
    // pass over a large shop's products there would stall it.
    for (size_t i = from; i < n; ++i)
        if (m_flags[i] & HasCategory)
            ++m_countingCategories[m_categoryId[i]];

    // Ids in ascending order (as a service lists them) are their own index: a look-up is a
    // binary search. Others get an open addressing table, from the first id out of order on.
    if (m_idsAscending) {
        size_t i = std::max<size_t>(from, 1);
        while (i < n && m_id[i - 1] <= m_id[i])
            ++i;
        if (i < n) {
            m_idsAscending = false;
            makeIdTable(std::max(m_expected, n));
        }
    } else {
        if ((m_idsPlaced + (n - from)) * 2 > m_byId.size())
            makeIdTable(std::max(m_expected, 2 * (m_idsPlaced + (n - from))));
    }

    // The new barcodes' hashes first, in one pass over their keys; then the table, each slot
    // fetched ahead.
    struct Code {
        qint32 product;
        qint32 trimmed; // its key in trimmedCodes, or -1: the stored key as it is
        size_t hash;
    };
    std::vector<Code> codes;
    std::vector<std::string> trimmedCodes; // the few keys trimming changes
    codes.reserve(n - from);
    std::string room;
    for (size_t i = from; i < n; ++i) {
        const std::string_view key = scanKeyOf(int(i), room);
        if (key.empty())
            continue;
        if (key.data() == room.data()) {
            codes.push_back({qint32(i), qint32(trimmedCodes.size()), hashOf(key)});
            trimmedCodes.push_back(room);
        } else {
            codes.push_back({qint32(i), -1, hashOf(key)});
        }
    }
    m_indexed = n;
    if (m_byBarcode.empty() || (m_codesPlaced + codes.size()) * 2 > m_byBarcode.size()) {
        // Made again, larger, from the products before these; these follow below.
        m_indexed = from;
        makeBarcodeTable(std::max(m_expected, 2 * (m_codesPlaced + codes.size())));
        m_indexed = n;
    }
    if (!m_idsAscending) {
        const size_t idMask = m_byId.size() - 1;
        for (size_t i = from; i < n; ++i) {
            if (i + kAhead < n)
                __builtin_prefetch(&m_byId[hashOf(m_id[i + kAhead]) & idMask], 1);
            placeId(qint32(i));
        }
    }
    const size_t codeMask = m_byBarcode.size() - 1;
    for (size_t c = 0; c < codes.size(); ++c) {
        if (c + kAhead < codes.size()) {
            const size_t ahead = codes[c + kAhead].hash & codeMask;
            __builtin_prefetch(&m_byBarcode[ahead], 1);
            __builtin_prefetch(&m_slotTag[ahead], 1);
        }
        const Code& code = codes[c];
        placeBarcode(code.product,
                     code.trimmed >= 0 ? std::string_view(trimmedCodes[size_t(code.trimmed)])
                                       : barcodeKeyOf(code.product),
                     code.hash);
    }
}

void CatalogueIndex::endIndexing() {
    indexNew();
    m_categoryCounts.assign(m_countingCategories.begin(), m_countingCategories.end());
    std::sort(m_categoryCounts.begin(), m_categoryCounts.end());
    m_countingCategories = {};
    if (m_byBarcode.empty())
        m_byBarcode.assign(tableSizeFor(0), -1);
    // Needed only while products are added.
    m_slotTag = {};
    m_expected = 0;
}

std::string_view CatalogueIndex::keyOf(int index) const {
    const size_t start = m_keyStart[size_t(index)];
    // While the catalogue is built the last product's key ends where the keys do.
    const size_t end = size_t(index) + 1 < m_keyStart.size() ? m_keyStart[size_t(index) + 1] : m_keys.size();
    return {m_keys.data() + start, end - start};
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

int CatalogueIndex::productsInCategory(qint64 categoryId) const {
    const auto it = std::lower_bound(m_categoryCounts.begin(), m_categoryCounts.end(), categoryId,
                                     [](const std::pair<qint64, int>& c, qint64 id) { return c.first < id; });
    return it != m_categoryCounts.end() && it->first == categoryId ? it->second : 0;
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
