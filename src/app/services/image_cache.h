#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace veskora {

// The one cache of product and logo images. Images are fetched asynchronously, decoded once,
// scaled down to a bounded size and kept in a memory-bounded cache; a failed address is
// remembered so a grid repaint does not fetch it again and again.
//
// Only http(s) addresses are fetched. The service's key and token go only to the service's own
// origin (setServiceAccess); any other host gets a plain request.
class VESKORA_APP_EXPORT ImageCache : public QObject {
    Q_OBJECT
public:
    using HeaderSource = std::function<QList<QPair<QByteArray, QByteArray>>()>;
    using OriginSource = std::function<QUrl()>;

    explicit ImageCache(QObject* parent = nullptr);
    ~ImageCache() override;

    // The process-wide cache the screens share.
    static ImageCache& instance();

    // The decoded image, or a null image while it loads, after a failure, or for an address
    // that may not be fetched. The first call for an address starts its fetch.
    QImage image(const QString& url);
    bool hasFailed(const QString& url) const { return _failed.contains(url); }
    bool isLoading(const QString& url) const { return _pending.contains(url); }

    // The service's address and request headers, read at each fetch (the address may change
    // during a run).
    void setServiceAccess(OriginSource origin, HeaderSource headers);
    void setServiceAccess(const QUrl& origin, HeaderSource headers);

    // Limits: bytes kept in memory, bytes accepted per download, decoded pixels per image and
    // the longest side an image is scaled to.
    void setMemoryLimit(qint64 bytes);
    static constexpr qint64 maxDownloadBytes = 8 * 1024 * 1024;
    static constexpr qint64 maxDecodedPixels = 6000LL * 6000LL;
    static constexpr int maxSide = 512;

    // Whether the address is http(s) with a host.
    static bool isFetchable(const QUrl& url);
    // Decodes bytes under the pixel limit and scales the result to maxSide; null on failure.
    static QImage decode(const QByteArray& bytes);

    void clear();

Q_SIGNALS:
    void imageReady(const QString& url);
    void imageFailed(const QString& url);

private:
    void _finished(QNetworkReply* reply, const QString& url);
    bool _sameOrigin(const QUrl& url) const;

    QNetworkAccessManager* _network;
    QCache<QString, QImage> _images;
    QSet<QString> _pending;
    QSet<QString> _failed;
    OriginSource _serviceOrigin;
    HeaderSource _serviceHeaders;
};

} // namespace veskora
