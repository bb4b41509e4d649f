/*
 * Keeps plain preferences as one JSON object in memory and writes the whole object to disk after a
 * change, while secrets go only to the credential store. The constructor loads the file once; the
 * getters then answer from memory, and the setters pass through put, which changes the object and
 * saves it. The secure calls share only the service name with the rest: each starts a QtKeychain
 * job and resumes when it finishes.
 */
#include "preference_store_plugin.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

namespace veskora::plugins {

using nlohmann::ordered_json;

JsonPreferenceStore::JsonPreferenceStore(QString filePath, QString serviceName)
    : m_path(filePath.isEmpty() ? defaultFilePath() : std::move(filePath)), m_service(std::move(serviceName)) {
    load();
}

QString JsonPreferenceStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

void JsonPreferenceStore::load() {
    QFile f(m_path);
    // A file that cannot be opened, as before the first save, leaves the empty object and logs
    // nothing.
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray raw = f.readAll();
    // With exceptions turned off, bad JSON gives a discarded value, which is no object. A valid
    // array or number at the top level is turned down by the same check.
    auto parsed = ordered_json::parse(raw.constData(), raw.constData() + raw.size(), nullptr, false);
    if (parsed.is_object())
        m_values = std::move(parsed);
    else
        qWarning() << "[Preferences] unreadable preferences file, starting empty";
}

bool JsonPreferenceStore::save() {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the earlier preferences as they were.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Owner-only from the first byte: the file holds shop names and customers' phones of held bills.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = m_values.dump(2);
    if (f.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit())
        return false;
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool JsonPreferenceStore::put(const QString& key, ordered_json value) {
    // Memory changes before the write, so false from the setters means the file was not written.
    m_values[key.toStdString()] = std::move(value);
    return save();
}

std::optional<QString> JsonPreferenceStore::getString(const QString& key) const {
    auto it = m_values.find(key.toStdString());
    if (it == m_values.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<qint64> JsonPreferenceStore::getInt(const QString& key) const {
    auto it = m_values.find(key.toStdString());
    // The stored type must match: 5 is returned, while "5" and 5.0 both give nullopt.
    if (it == m_values.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

std::optional<bool> JsonPreferenceStore::getBool(const QString& key) const {
    auto it = m_values.find(key.toStdString());
    if (it == m_values.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

bool JsonPreferenceStore::setString(const QString& key, const QString& value) {
    return put(key, value.toStdString());
}
bool JsonPreferenceStore::setInt(const QString& key, qint64 value) { return put(key, value); }
bool JsonPreferenceStore::setBool(const QString& key, bool value) { return put(key, value); }

bool JsonPreferenceStore::remove(const QString& key) {
    // Removing an absent key succeeds without touching the file.
    if (m_values.erase(key.toStdString()) == 0)
        return true;
    return save();
}

bool JsonPreferenceStore::contains(const QString& key) const {
    return m_values.contains(key.toStdString());
}

QCoro::Task<std::optional<QString>> JsonPreferenceStore::secureGet(const QString& key) {
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    // The key arrives by reference, so it goes to the job before the first suspension. With
    // auto-delete on, nothing here frees the job.
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError) {
        // A missing entry is an ordinary answer; other errors are logged too, and both give
        // nullopt.
        if (job->error() != QKeychain::EntryNotFound)
            qWarning().noquote() << "[Preferences] credential store unavailable:" << job->errorString();
        co_return std::nullopt;
    }
    co_return job->textData();
}

QCoro::Task<bool> JsonPreferenceStore::secureSet(const QString& key, const QString& value) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError) {
        qWarning().noquote() << "[Preferences] credential store unavailable:" << job->errorString();
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> JsonPreferenceStore::secureRemove(const QString& key) {
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // An entry that was not there counts as removed.
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

void PreferenceStorePlugin::registerWithRegistrar(engine::PluginRegistrar* registrar) {
    registrar->publish(std::shared_ptr<engine::PreferenceStore>(std::make_shared<JsonPreferenceStore>()));
}

} // namespace veskora::plugins
