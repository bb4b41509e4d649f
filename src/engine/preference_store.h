#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace veskora::engine {

// The platform's key-value store. Plain values keep their type (a text stays a text, an integer an
// integer, a truth value a truth value) across restarts; a getter of the wrong type gives nothing.
// Secure texts are secrets kept in the operating system's credential store, never in the plain file.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual bool setString(const QString& key, const QString& value) = 0;
    virtual bool setInt(const QString& key, qint64 value) = 0;
    virtual bool setBool(const QString& key, bool value) = 0;
    virtual bool remove(const QString& key) = 0;
    virtual bool contains(const QString& key) const = 0;

    virtual QCoro::Task<std::optional<QString>> secureGet(const QString& key) = 0;
    virtual QCoro::Task<bool> secureSet(const QString& key, const QString& value) = 0;
    virtual QCoro::Task<bool> secureRemove(const QString& key) = 0;
};

} // namespace veskora::engine
