/*
 * Stands in for the platform's services with objects that keep everything in memory. FakePlatform
 * installs them on construction and resets the platform on destruction; in between, a test sets
 * the results through the public fields and reads back what was asked. Requests are recorded
 * before their outcome is decided, except a print dialog told to fail, which leaves no job.
 */
#include "fake_platform.h"

#include <QCoro/QCoroSignal>
#include <stdexcept>

#include "platform.h"

namespace veskora::test {

// The stored type must match exactly; nothing is converted. A key written with setInt() reads as
// absent here, even though QVariant could turn the number into text.
std::optional<QString> FakePreferenceStore::getString(const QString& key) const {
    auto it = values.find(key);
    if (it == values.end() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<qint64> FakePreferenceStore::getInt(const QString& key) const {
    auto it = values.find(key);
    // setInt() stores a qlonglong to match this check. A test that fills values directly must do
    // the same: a plain int 5 has another type and reads as absent.
    if (it == values.end() || it->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

std::optional<bool> FakePreferenceStore::getBool(const QString& key) const {
    auto it = values.find(key);
    if (it == values.end() || it->typeId() != QMetaType::Bool)
        return std::nullopt;
    return it->toBool();
}

bool FakePreferenceStore::setString(const QString& key, const QString& value) {
    // Logged before the failure check, so a refused write still shows in the log while the old
    // value stays.
    log << QStringLiteral("setString ") + key;
    if (failWrites)
        return false;
    values[key] = value;
    return true;
}

bool FakePreferenceStore::setInt(const QString& key, qint64 value) {
    log << QStringLiteral("setInt ") + key;
    if (failWrites)
        return false;
    values[key] = QVariant::fromValue<qlonglong>(value);
    return true;
}

bool FakePreferenceStore::setBool(const QString& key, bool value) {
    log << QStringLiteral("setBool ") + key;
    if (failWrites)
        return false;
    values[key] = value;
    return true;
}

// Answers true for an absent key as well, and failWrites has no effect here.
bool FakePreferenceStore::remove(const QString& key) {
    log << QStringLiteral("remove ") + key;
    values.remove(key);
    return true;
}

bool FakePreferenceStore::contains(const QString& key) const { return values.contains(key); }

QCoro::Task<> FakePreferenceStore::_waitIfHeld() {
    // The flag is read once, on entry. Clearing it later does not free requests already waiting;
    // only the gate's signal does, and heldRequests falls as each one resumes.
    if (!holdSecureRequests)
        co_return;
    ++heldRequests;
    co_await qCoro(m_gate.get(), &SecureGate::opened);
    --heldRequests;
}

// The key and value are copied before any wait: the caller's may be gone by the answer.
QCoro::Task<std::optional<QString>> FakePreferenceStore::secureGet(const QString& key) {
    const QString k = key;
    log << QStringLiteral("secureGet ") + k;
    co_await _waitIfHeld();
    // Checked after the wait, so a test can make the store fail while a request is held.
    if (!secureAvailable || !secureValues.contains(k))
        co_return std::nullopt;
    co_return secureValues.value(k);
}

QCoro::Task<bool> FakePreferenceStore::secureSet(const QString& key, const QString& value) {
    const QString k = key;
    const QString v = value;
    log << QStringLiteral("secureSet ") + k;
    co_await _waitIfHeld();
    if (!secureAvailable)
        co_return false;
    secureValues[k] = v;
    co_return true;
}

QCoro::Task<bool> FakePreferenceStore::secureRemove(const QString& key) {
    const QString k = key;
    log << QStringLiteral("secureRemove ") + k;
    co_await _waitIfHeld();
    if (!secureAvailable)
        co_return false;
    secureValues.remove(k);
    co_return true;
}

QCoro::Task<std::optional<engine::PickedFile>> FakeFileChooser::pickImageFile(QWidget*) {
    ++calls;
    co_return next;
}

QCoro::Task<bool> FakePdfPrinting::layoutPdf(QString jobName, engine::PdfLayoutCallback onLayout, QWidget*) {
    // The exception is kept in the task and reaches the caller when it awaits the result.
    if (!dialogFailure.isEmpty())
        throw std::runtime_error(dialogFailure.toStdString());
    // The layout callback runs and the job is recorded even when dialogResult is false.
    QByteArray pdf = onLayout ? onLayout(dialogFormat) : QByteArray();
    jobs.append({QStringLiteral("dialog"), jobName, QString(), pdf});
    co_return dialogResult;
}

QCoro::Task<bool> FakePdfPrinting::directPrintPdf(engine::PrinterInfo printer, QByteArray pdf, QString jobName) {
    jobs.append({QStringLiteral("direct"), jobName, printer.name, pdf});
    co_return directResult;
}

QCoro::Task<bool> FakePdfPrinting::sharePdf(QByteArray pdf, QString fileName, QWidget*) {
    jobs.append({QStringLiteral("share"), fileName, QString(), pdf});
    co_return shareResult;
}

QCoro::Task<bool> FakeUrlLauncher::launchUrl(QUrl url, engine::LaunchMode mode) {
    // Recorded before the check, so refused addresses appear too, with their mode at the same
    // index.
    launched.append(url);
    modes.append(mode);
    co_return isAllowed(url) && result;
}

// The member initializers have already made the fakes, so the platform and the test share the same
// objects.
FakePlatform::FakePlatform() {
    engine::Platform::install(std::shared_ptr<engine::PreferenceStore>(preferences));
    engine::Platform::install(std::shared_ptr<engine::FileChooser>(fileChooser));
    engine::Platform::install(std::shared_ptr<engine::PackageInfo>(packageInfo));
    engine::Platform::install(std::shared_ptr<engine::PdfPrinting>(pdfPrinting));
    engine::Platform::install(std::shared_ptr<engine::UrlLauncher>(urlLauncher));
}

// Runs while the fakes still exist, as members are destroyed after this body.
FakePlatform::~FakePlatform() { engine::Platform::reset(); }

} // namespace veskora::test
