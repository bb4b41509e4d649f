/*
 * Collects key and value pairs unencoded and encodes them when the text is asked for. Pairs keep
 * the order of adding, and a repeated key stays as a further pair.
 */
#include "query_string.h"

namespace veskora {

QueryString& QueryString::add(const QString& key, const QString& value) {
    m_pairs.append({key, value});
    return *this;
}

QueryString& QueryString::add(const QString& key, qint64 value) { return add(key, QString::number(value)); }

QueryString& QueryString::addIfNotEmpty(const QString& key, const QString& value) {
    if (!value.isEmpty())
        add(key, value);
    return *this;
}

QString QueryString::pairs() const {
    QString out;
    for (const auto& [key, value] : m_pairs) {
        // Even an empty key and value leave "=" behind, so out is empty only before the first
        // pair.
        if (!out.isEmpty())
            out += QLatin1Char('&');
        out += encode(key, m_blank) + QLatin1Char('=') + encode(value, m_blank);
    }
    return out;
}

QString QueryString::toString() const { return m_pairs.isEmpty() ? QString() : QLatin1Char('?') + pairs(); }

QString QueryString::encode(const QString& value, Blank blank) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // Where char is signed, a byte from 0x80 up would be negative and c >> 4 no valid index.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += QLatin1Char(char(c));
        } else if (c == ' ' && blank == Blank::Plus) {
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            // High half first: "é" is the bytes C3 A9 and becomes "%C3%A9".
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0xF]);
        }
    }
    return out;
}

} // namespace veskora
