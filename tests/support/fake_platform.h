#pragma once

#include "file_chooser.h"
#include "package_info.h"
#include "pdf_printing.h"
#include "preference_store.h"
#include "url_launcher.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>
#include <memory>

namespace veskora::test {

// Lets held credential-store requests go on, in the order they came.
class SecureGate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// Preferences kept in memory, typed like the real store; secure texts kept apart.
class FakePreferenceStore : public engine::PreferenceStore {
public:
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

    QMap<QString, QVariant> values;      // plain entries (QString, qint64 or bool)
    QMap<QString, QString> secureValues; // credential-store entries
    bool secureAvailable = true;         // false: the credential store fails
    bool failWrites = false;
    QStringList log; // "setString key", "remove key", "secureSet key", ...

    // While set, credential-store requests get no answer (a keyring whose password prompt stays
    // open, a service that hangs) until answerHeldRequests(); held ones never end otherwise.
    bool holdSecureRequests = false;
    int heldRequests = 0;
    // Answers the requests held so far, in the order they came, as the store itself would; they
    // go on at the next pass of the event loop.
    void answerHeldRequests() { Q_EMIT m_gate->opened(); }

private:
    QCoro::Task<> _waitIfHeld();
    std::unique_ptr<SecureGate> m_gate = std::make_unique<SecureGate>();
};

class FakeFileChooser : public engine::FileChooser {
public:
    QCoro::Task<std::optional<engine::PickedFile>> pickImageFile(QWidget* parent) override;
    std::optional<engine::PickedFile> next; // what the next pick gives
    int calls = 0;
};

class FakePackageInfo : public engine::PackageInfo {
public:
    QString version() const override { return installedVersion; }
    QString installedVersion = QStringLiteral("1.0.0");
};

class FakePdfPrinting : public engine::PdfPrinting {
public:
    struct Job {
        QString kind; // "direct", "dialog" or "share"
        QString jobName;
        QString printer;
        QByteArray pdf;
    };
    QList<engine::PrinterInfo> listPrinters() override { return printers; }
    QCoro::Task<bool> layoutPdf(QString jobName, engine::PdfLayoutCallback onLayout, QWidget* parent) override;
    QCoro::Task<bool> directPrintPdf(engine::PrinterInfo printer, QByteArray pdf, QString jobName) override;
    QCoro::Task<bool> sharePdf(QByteArray pdf, QString fileName, QWidget* parent) override;

    QList<engine::PrinterInfo> printers;
    QList<Job> jobs;
    bool directResult = true;
    bool dialogResult = true;
    // When set, the print dialog fails with this text instead of printing.
    QString dialogFailure;
    bool shareResult = true;
    engine::PdfPageFormat dialogFormat{QSizeF(595, 842), 36, 36, 36, 36};
};

class FakeUrlLauncher : public engine::UrlLauncher {
public:
    QCoro::Task<bool> launchUrl(QUrl url, engine::LaunchMode mode) override;
    QList<QUrl> launched;
    QList<engine::LaunchMode> modes;
    bool result = true;
};

// All five fakes, installed as the platform's services while it lives.
struct FakePlatform {
    FakePlatform();
    ~FakePlatform();
    std::shared_ptr<FakePreferenceStore> preferences = std::make_shared<FakePreferenceStore>();
    std::shared_ptr<FakeFileChooser> fileChooser = std::make_shared<FakeFileChooser>();
    std::shared_ptr<FakePackageInfo> packageInfo = std::make_shared<FakePackageInfo>();
    std::shared_ptr<FakePdfPrinting> pdfPrinting = std::make_shared<FakePdfPrinting>();
    std::shared_ptr<FakeUrlLauncher> urlLauncher = std::make_shared<FakeUrlLauncher>();
};

} // namespace veskora::test
