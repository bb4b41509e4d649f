#pragma once

#include <QByteArray>
#include <QString>

namespace veskora::demo {

// Passwords are kept only as salted PBKDF2 digests, never as typed.
class PasswordHash {
public:
    // "salt-hex:digest-hex" of a new random salt.
    static QString make(const QString& password);
    static bool matches(const QString& password, const QString& stored);

private:
    static QByteArray digest(const QString& password, const QByteArray& salt);
};

} // namespace veskora::demo
