#include "pos_provider.h"

#include "services/api_answer_readers.h"
#include "services/data_repository.h"
#include "services/service_error.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

// What the catalogue worker made of a products answer.
struct CatalogueBuild {
    std::optional<CatalogueIndex> catalogue; // none: another status or shape, or a failure below
    std::exception_ptr readFailure;          // the answer's read failed (logged as its request's)
    QString buildFailure;                    // the search keys and indexes could not be built
};

// Runs a step of reading the answer; false, with the failure in `out`, when it failed or found
// no list (the products request's fallback).
template <class Step> bool capture(CatalogueBuild& out, const Step& step) {
    try {
        return step();
    } catch (const std::length_error& e) {
        out.buildFailure = ServiceError::describe(e);
    } catch (...) {
        out.readFailure = std::current_exception();
    }
    return false;
}

// The search keys and indexes of what the builder read.
void finishInto(CatalogueBuild& out, CatalogueIndex::Builder& builder) {
    try {
        out.catalogue.emplace(builder.finish());
    } catch (const std::exception& e) {
        out.buildFailure = ServiceError::describe(e);
    } catch (...) {
        out.buildFailure = u"Exception: unknown error"_s;
    }
}

// Runs on the catalogue worker. It reads only its own answer and builds plain values (no QObject),
// so nothing it touches is shared with the UI thread.
std::shared_ptr<CatalogueBuild> buildCatalogue(const ApiAnswer& answer) {
    auto out = std::make_shared<CatalogueBuild>();
    // The answer is read as the products request reads its list (a 200 answer holding a list of
    // objects, else none), but each record goes straight into the catalogue's columns, so the
    // whole list of records is never held at once.
    CatalogueIndex::Builder builder;
    if (answer.isOk() && capture(*out, [&] { return builder.addList(answer); }))
        finishInto(*out, builder);
    return out;
}

// Reads a products answer into a new catalogue as it arrives: each piece the network hands over
// is queued for the catalogue worker, which parses it into the catalogue's columns and lets it
// go, so neither thread ever holds the whole answer. The pieces are read in order, one at a
// time, whichever worker task takes them.
class CatalogueFeed : public BodyStream, public std::enable_shared_from_this<CatalogueFeed> {
public:
    bool begin(int status, qint64 announcedBytes) override {
        // Any other status is left in the answer, read (or not) as before.
        if (status != 200)
            return false;
        std::lock_guard lock(m_reading);
        m_builder.beginList(status, announcedBytes);
        return true;
    }

    // A few pieces may wait for the worker; past that the network is held, so a service faster
    // than the worker never fills the queue with the whole answer.
    bool wantsMore() override {
        std::lock_guard lock(m_queueLock);
        m_held = m_queuedBytes >= kWaitingBytes;
        return !m_held;
    }

    void take(QByteArray piece) override {
        bool start = false;
        {
            std::lock_guard lock(m_queueLock);
            m_queuedBytes += piece.size();
            m_queue.push_back(std::move(piece));
            start = !m_draining;
            m_draining = true;
        }
        if (start) {
            std::function<void()> drain = [self = shared_from_this()] { self->drain(); };
            catalogueWorker().start(std::move(drain));
        }
    }

    // On the worker, once the whole answer is in: the catalogue of a streamed answer, else the
    // answer read as a whole.
    std::shared_ptr<CatalogueBuild> finish(const ApiAnswer& answer) {
        if (!answer.isStreamed())
            return buildCatalogue(answer);
        drain();
        std::lock_guard lock(m_reading);
        auto out = std::make_shared<CatalogueBuild>();
        if (m_failure) {
            *out = std::move(*m_failure);
            return out;
        }
        if (capture(*out, [&] { return m_builder.endList(); }))
            finishInto(*out, m_builder);
        return out;
    }

private:
    void drain() {
        std::lock_guard lock(m_reading);
        while (true) {
            QByteArray piece;
            bool resume = false;
            {
                std::lock_guard queue(m_queueLock);
                if (m_queue.empty()) {
                    m_draining = false;
                    return;
                }
                piece = std::move(m_queue.front());
                m_queue.pop_front();
                m_queuedBytes -= piece.size();
                resume = m_held && m_queuedBytes < kWaitingBytes / 2;
                if (resume)
                    m_held = false;
            }
            if (resume && resumeReading)
                resumeReading();
            // After a failure the rest is only let go.
            if (m_failure)
                continue;
            CatalogueBuild failed;
            if (!capture(failed, [&] {
                    m_builder.addListPiece(std::string_view(piece.constData(), size_t(piece.size())));
                    return true;
                }))
                m_failure = std::move(failed);
        }
    }

    std::mutex m_reading; // the builder's: one piece read at a time
    CatalogueIndex::Builder m_builder;
    std::optional<CatalogueBuild> m_failure;
    std::mutex m_queueLock;
    std::deque<QByteArray> m_queue;
    qsizetype m_queuedBytes = 0;
    bool m_draining = false;
    bool m_held = false; // the network waits for the queue to empty
    static constexpr qsizetype kWaitingBytes = qsizetype(4) << 20;
};

// Lets a replaced catalogue go on the worker (freed there unless a page still shows it), and
// gives the freed memory back to the system, so a reload leaves the till no larger than it was.
template <class T> void releaseOnWorker(std::shared_ptr<T> replaced) {
    std::function<void()> release = [replaced = std::move(replaced)]() mutable {
        replaced.reset();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    };
    catalogueWorker().start(std::move(release));
}

} // namespace

// ---- Catalogue and filters ----

QCoro::Task<> PosProvider::loadCatalog() {
    QPointer self(this);
    const quint64 load = ++_catalogueLoadsStarted;
    ++_catalogueLoadsRunning;
    _isLoading = true;
    emit changed();

    // All four run at once; each is awaited, so none is left running unobserved.
    auto categoriesTask = _repository.fetchCategories();
    // The products answer is read into the new catalogue as it arrives.
    auto feed = std::make_shared<CatalogueFeed>();
    auto productsTask = _repository.fetchProductsAnswer(feed);
    auto duesTask = loadPendingDues();
    auto heldTask = loadHeldBills();

    // The products answer goes to the worker as soon as it is here; the other answers are taken
    // meanwhile.
    QString productsFailure;
    QFuture<std::shared_ptr<CatalogueBuild>> building;
    try {
        std::optional<ApiAnswer> answer = co_await productsTask;
        if (answer)
            building = QtConcurrent::run(&catalogueWorker(), [answer = std::move(*answer), feed] {
                return feed->finish(answer);
            });
        else
            productsFailure = u"the products could not be read"_s;
    } catch (const std::exception& e) {
        productsFailure = ServiceError::describe(e);
    } catch (...) {
        productsFailure = u"Exception: unknown error"_s;
    }

    QString failure;
    QList<Category> categories;
    try {
        categories = co_await categoriesTask;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    } catch (...) {
        failure = u"Exception: unknown error"_s;
    }
    co_await duesTask;
    co_await heldTask;
    std::shared_ptr<CatalogueBuild> built;
    if (building.isValid())
        built = co_await building;
    // What a failed answer had read so far is let go on the worker too.
    releaseOnWorker(std::move(feed));
    if (!self)
        co_return;
    --_catalogueLoadsRunning;

    if (built) {
        if (built->readFailure) {
            try {
                std::rethrow_exception(built->readFailure);
            } catch (const std::exception& e) {
                DataRepository::logProductsReadFailure(e);
                productsFailure = u"the products could not be read"_s;
            } catch (...) {
                productsFailure = u"Exception: unknown error"_s;
            }
        } else if (!built->buildFailure.isEmpty()) {
            productsFailure = built->buildFailure;
        } else if (!built->catalogue) {
            productsFailure = u"the products could not be read"_s;
        }
    }
    if (failure.isEmpty())
        failure = productsFailure;

    if (load < _catalogueLoadSettled) {
        // A later load has settled already: this older answer changes nothing.
        _isLoading = _catalogueLoadsRunning > 0;
        emit changed();
        co_return;
    }
    _catalogueLoadSettled = load;
    if (failure.isEmpty()) {
        // The catalogue it replaces is let go on the worker: freeing a large shop's records
        // would hold up the UI thread as long as building them would.
        std::shared_ptr<const CatalogueIndex> replaced = std::move(_catalogue);
        _catalogue = std::make_shared<const CatalogueIndex>(std::move(*built->catalogue));
        built.reset();
        _categories = std::move(categories);
        _invalidateFilter();
        releaseOnWorker(std::move(replaced));
    }
    if (!failure.isEmpty())
        qDebug().noquote() << u"Error loading POS catalog: "_s + failure;
    _catalogueLoadFailed = !failure.isEmpty();
    _isLoading = _catalogueLoadsRunning > 0;
    emit changed();
}

const std::vector<int>& PosProvider::filteredIndices() const {
    CatalogueIndex::Filter wanted{_searchQuery.toLower(), _typeFilter, _selectedCategoryId};
    FilterCache& c = _filterCache;
    if (c.valid && c.filter.loweredQuery == wanted.loweredQuery && c.filter.type == wanted.type &&
        c.filter.categoryId == wanted.categoryId)
        return c.indices;
    // A query that extends the last one can only narrow its result: look only at those.
    const bool narrows = c.valid && c.filter.type == wanted.type &&
                         c.filter.categoryId == wanted.categoryId &&
                         wanted.loweredQuery.startsWith(c.filter.loweredQuery);
    std::vector<int> indices = _catalogue->filter(wanted, narrows ? &c.indices : nullptr);
    c.indices = std::move(indices);
    c.filter = std::move(wanted);
    c.valid = true;
    return c.indices;
}

std::shared_ptr<const Product> PosProvider::productForBarcode(const QString& scan) const {
    return _catalogue->findByBarcode(scan);
}

void PosProvider::_invalidateFilter() {
    _filterCache.valid = false;
    _filterCache.indices = {};
}

void PosProvider::_dropCatalogue() {
    // Catalogue loads still running for the ended session settle into nothing.
    _catalogueLoadSettled = _catalogueLoadsStarted + 1;
    std::shared_ptr<const CatalogueIndex> replaced = std::move(_catalogue);
    _catalogue = std::make_shared<const CatalogueIndex>();
    releaseOnWorker(std::move(replaced));
    _categories.clear();
    _catalogueLoadFailed = false;
    _searchQuery.clear();
    _selectedCategoryId.reset();
    _typeFilter = u"all"_s;
    _invalidateFilter();
}

void PosProvider::setSearchQuery(const QString& text) {
    _searchQuery = text;
    emit changed();
}

void PosProvider::setTypeFilter(const QString& type) {
    _typeFilter = type;
    emit changed();
}

void PosProvider::selectCategory(std::optional<qint64> categoryId) {
    _selectedCategoryId = categoryId;
    emit changed();
}

void PosProvider::resetFilters() {
    _searchQuery.clear();
    _selectedCategoryId.reset();
    _typeFilter = u"all"_s;
    emit changed();
}

} // namespace veskora
