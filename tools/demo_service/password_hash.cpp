/*
 * Turns passwords into salted digests and checks typed passwords against them. make stores the
 * salt beside the digest, and matches reads it back to repeat the same derivation.
 */
#include "password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace veskora::demo {

namespace {
// Neither this count nor the digest length is written into the stored text, so changing one makes
// existing hashes stop matching.
constexpr int iterations = 4000;
constexpr int digestBytes = 32;
} // namespace

QByteArray PasswordHash::digest(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              digestBytes);
}

QString PasswordHash::make(const QString& password) {
    // The buffer may start uninitialized because the next line fills all 16 bytes. The stored text
    // has 32 hex digits of salt, a colon and 64 of digest.
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QString::fromLatin1(salt.toHex() + ':' + digest(password, salt).toHex());
}

bool PasswordHash::matches(const QString& password, const QString& stored) {
    const QList<QString> parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return false;
    const QByteArray expected = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray actual = digest(password, QByteArray::fromHex(parts[0].toLatin1()));
    // The loop below indexes both arrays by one length, so they must be equally long.
    if (expected.size() != actual.size())
        return false;
    // Compare every byte, so the time taken does not tell how much matched.
    char difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= char(actual[i] ^ expected[i]);
    return difference == 0;
}

} // namespace veskora::demo
