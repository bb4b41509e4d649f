/*
 * Serves images by address to code that must not wait: image() returns a cached picture at once or
 * starts a download and returns a null image. When the reply ends, _finished() decodes it, stores
 * either the picture or the failure, and emits the matching signal, after which the caller asks
 * again. An address moves between the pending set, the failed set and the cache; those three
 * decide whether a call starts a fetch.
 */
#include "image_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace veskora {

ImageCache::ImageCache(QObject* parent) : QObject(parent), _network(new QNetworkAccessManager(this)) {
    // Redirects stay on the same origin, so the service's headers never follow one elsewhere.
    _network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    setMemoryLimit(48LL * 1024 * 1024);
}

ImageCache::~ImageCache() = default;

ImageCache& ImageCache::instance() {
    // Allocated once and never deleted, so its network manager is not torn down among the static
    // objects at exit.
    static ImageCache* cache = new ImageCache;
    return *cache;
}

void ImageCache::setServiceAccess(OriginSource origin, HeaderSource headers) {
    _serviceOrigin = std::move(origin);
    _serviceHeaders = std::move(headers);
}

void ImageCache::setServiceAccess(const QUrl& origin, HeaderSource headers) {
    setServiceAccess([origin] { return origin; }, std::move(headers));
}

void ImageCache::setMemoryLimit(qint64 bytes) {
    // Costs are counted in KiB so large limits fit the cache's int.
    _images.setMaxCost(int(qMax<qint64>(1, bytes / 1024)));
}

// Pending downloads are left running and still land in the cache. Forgetting the failures is what
// lets those addresses be tried again.
void ImageCache::clear() {
    _images.clear();
    _failed.clear();
}

bool ImageCache::isFetchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool ImageCache::_sameOrigin(const QUrl& url) const {
    if (!_serviceOrigin)
        return false;
    const QUrl service = _serviceOrigin();
    auto defaultPort = [](const QUrl& u) { return u.scheme().toLower() == u"https" ? 443 : 80; };
    return service.isValid() && !service.host().isEmpty() &&
           url.scheme().compare(service.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
           url.port(defaultPort(url)) == service.port(defaultPort(service));
}

QImage ImageCache::image(const QString& url) {
    if (url.isEmpty())
        return {};
    if (QImage* cached = _images.object(url))
        return *cached;
    if (_failed.contains(url) || _pending.contains(url))
        return {};
    const QUrl address(url);
    if (!isFetchable(address)) {
        _failed.insert(url);
        return {};
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(15000);
    if (_serviceHeaders && _sameOrigin(address)) {
        for (const auto& [name, value] : _serviceHeaders())
            request.setRawHeader(name, value);
    }
    // Marked before control returns, so repaints during the download do not start a second one.
    _pending.insert(url);
    QNetworkReply* reply = _network->get(request);
    // The total is -1 when the server gives no length, so the received count is checked too.
    // Aborting ends in finished with an error, which records the address as failed.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxDownloadBytes || total > maxDownloadBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { _finished(reply, url); });
    return {};
}

void ImageCache::_finished(QNetworkReply* reply, const QString& url) {
    reply->deleteLater();
    _pending.remove(url);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage decoded;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        decoded = decode(reply->readAll());
    if (decoded.isNull()) {
        _failed.insert(url);
        emit imageFailed(url);
        return;
    }
    // A 512 by 512 picture at 4 bytes per pixel costs 1024 KiB, so the default limit of 49152
    // holds 48 of them.
    const int cost = int(qMax<qint64>(1, decoded.sizeInBytes() / 1024));
    _images.insert(url, new QImage(std::move(decoded)), cost);
    emit imageReady(url);
}

QImage ImageCache::decode(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > maxDownloadBytes)
        return {};
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // 36,000,000 pixels at 4 bytes are about 137.3 MiB; the division gives 137, and the added 1
    // keeps an image at the limit from being refused.
    reader.setAllocationLimit(int(maxDecodedPixels * 4 / (1024 * 1024)) + 1);
    // The size is read from the header, before memory for the pixels is taken.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > maxDecodedPixels)
        return {};
    if (size.width() > maxSide || size.height() > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace veskora
