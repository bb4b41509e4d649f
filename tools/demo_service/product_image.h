#pragma once

#include <QByteArray>
#include <QCache>
#include <QString>

namespace veskora::demo {

// Small PNG pictures drawn from a name, so every seeded product has an image of its own
// without shipping any artwork. The same name always gives the same picture.
class ProductImage {
public:
    static constexpr int size = 96;

    // The PNG bytes for a name; recently drawn pictures are kept.
    QByteArray png(const QString& name);

private:
    static QByteArray draw(const QString& name);

    QCache<QString, QByteArray> m_cache{8 * 1024 * 1024};
};

} // namespace veskora::demo
