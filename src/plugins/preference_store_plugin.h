#pragma once

#include "plugin_registry.h"
#include "preference_store.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace veskora::plugins {

// Plain preferences in one typed JSON file, so a value keeps its type across restarts; secrets in
// the operating system's credential store through QtKeychain, never in the file.
class JsonPreferenceStore : public engine::PreferenceStore {
public:
    // filePath empty: <user configuration folder>/preferences.json. serviceName names the
    // credential-store entries.
    explicit JsonPreferenceStore(QString filePath = {}, QString serviceName = QStringLiteral("veskora"));

    std::optional<QString> getString(const QString& key) const override;
    std::optional<qint64> getInt(const QString& key) const override;
    std::optional<bool> getBool(const QString& key) const override;
    bool setString(const QString& key, const QString& value) override;
    bool setInt(const QString& key, qint64 value) override;
    bool setBool(const QString& key, bool value) override;
    bool remove(const QString& key) override;
    bool contains(const QString& key) const override;

    QCoro::Task<std::optional<QString>> secureGet(const QString& key) override;
    QCoro::Task<bool> secureSet(const QString& key, const QString& value) override;
    QCoro::Task<bool> secureRemove(const QString& key) override;

    QString filePath() const { return m_path; }
    static QString defaultFilePath();

private:
    void load();
    bool save();
    bool put(const QString& key, nlohmann::ordered_json value);

    QString m_path;
    QString m_service;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};

struct PreferenceStorePlugin {
    static void registerWithRegistrar(engine::PluginRegistrar* registrar);
};

} // namespace veskora::plugins
