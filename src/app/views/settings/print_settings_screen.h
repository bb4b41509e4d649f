#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace veskora {

class ModernButtonSpinner;
class ModernSpinner;
class NoticeBar;
class QzPrintService;

// The receipt printer's settings: which system printer receives silent receipt prints, whether
// saved bills are printed silently at all, and a test receipt to check the choice.
class VESKORA_APP_EXPORT PrintSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PrintSettingsScreen(QWidget* parent = nullptr);

    bool isLoadingPrinters() const { return _isLoadingPrinters; }
    bool isTestPrinting() const { return _isTestPrinting; }

private:
    // Each part is made in `in`, the widget it stands in.
    QWidget* _buildHeader(QWidget* in);
    QWidget* _buildStatusBanner(QWidget* in);
    QWidget* _buildSettingsCard(QWidget* in);
    QWidget* _buildGuideCard(QWidget* in);
    void _rebuild();

    QCoro::Task<> _loadPrinters();
    QCoro::Task<> _handleTestPrint();
    QCoro::Task<> _setDirectPrint(bool enabled);
    QCoro::Task<> _choosePrinter(QString name);
    QByteArray _generateSampleReceiptPdf() const;

    QzPrintService& _printService;
    bool _isLoadingPrinters = false;
    bool _isTestPrinting = false;
    std::optional<QString> _statusMessage;
    bool _statusIsError = false;
    bool _statusIsWarning = false;

    QToolButton* _refreshIcon = nullptr;
    ModernSpinner* _refreshSpinner = nullptr;
    QFrame* _banner = nullptr;
    QLabel* _bannerIcon = nullptr;
    QLabel* _bannerText = nullptr;
    QCheckBox* _directSwitch = nullptr;
    QComboBox* _printerList = nullptr;
    QFrame* _noPrinters = nullptr;
    QPushButton* _testButton = nullptr;
    ModernButtonSpinner* _testSpinner = nullptr;
    QPushButton* _refreshButton = nullptr;
    NoticeBar* _notice = nullptr;
};

} // namespace veskora
