/*
 * Lets the user choose a receipt printer, switch direct printing on or off and send a test page.
 * The constructor builds the header, banner, settings and guide cards once, then shows the current
 * state and starts a printer search. User actions run as coroutines that change the print service
 * or the screen's status fields and then call _rebuild, which brings the changeable widgets in
 * line with both. The service holds the printer list, the choice and the switch, while the screen
 * holds just the progress flags and the banner message. Since the screen may be closed during a
 * wait, the coroutines go on after one only when whileAlive reports that it still exists.
 */
#include "print_settings_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "services/pdf_document_builder.h"
#include "services/qz_print_service.h"
#include "services/service_error.h"
#include "utils/app_clock.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/settings/print_settings_switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

namespace {

// Plain text keeps markup characters literal, and wrapping lets long sentences follow the page
// width. A null role leaves the property unset.
QLabel* textLabel(const QString& text, int px, QWidget* parent, QFont::Weight weight = QFont::Normal,
                  const char* role = nullptr) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    l->setFont(f);
    if (role)
        l->setProperty("role", QString::fromLatin1(role));
    return l;
}

QFrame* card(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setProperty("card", true);
    return f;
}

// The style's stock icon. The style reads it from its image file at every call and the screen is
// made each time it is opened; the program keeps one style, so each is read once.
QIcon stockIcon(const QWidget* widget, QStyle::StandardPixmap which) {
    // Held through a pointer so that the icons can be deleted while the application is still
    // shutting down; a static table by value would be destroyed after it. Resetting the pointer
    // keeps it from dangling.
    static QHash<int, QIcon>* icons = nullptr;
    if (!icons) {
        icons = new QHash<int, QIcon>;
        // Icons hold pixmaps, which go before the application does.
        qAddPostRoutine([] {
            delete icons;
            icons = nullptr;
        });
    }
    // The key is the icon kind alone, so the style of the first widget to ask supplies the icon
    // for all later ones.
    auto it = icons->find(int(which));
    if (it == icons->end())
        it = icons->insert(int(which), widget->style()->standardIcon(which));
    return *it;
}

QString rgba(const QColor& c, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}


} // namespace

PrintSettingsScreen::PrintSettingsScreen(QWidget* parent)
    : QWidget(parent), _printService(QzPrintService::instance()) {
    setObjectName(QStringLiteral("printSettingsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Each part is made in the widget it stands in: a part moved in would be restyled whole.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    takeNoTabStop(scroll);
    outer->addWidget(scroll);

    auto* page = new QWidget(scroll->viewport());
    page->setObjectName(QStringLiteral("printSettingsPage"));
    // Set while empty: the scroll area measures its widget when given it, and the filled page
    // measured at no real width yet would lay out every wrapping text for nothing.
    scroll->setWidget(page);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    auto* content = new QWidget(page);
    // Together with the 1:100:1 stretches below, this centres the content. With 1400 pixels
    // available it stops at 820 and the sides share the rest, about 290 each; in a narrow window
    // it takes nearly the full width.
    content->setMaximumWidth(820);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(20);
    col->addWidget(_buildHeader(content));
    col->addWidget(_buildStatusBanner(content));
    col->addWidget(_buildSettingsCard(content));
    col->addWidget(_buildGuideCard(content));
    _notice = new NoticeBar(NoticeBar::Look::Print, content);
    col->addWidget(_notice);
    col->addStretch(1);
    centre->addStretch(1);
    centre->addWidget(content, 100);
    centre->addStretch(1);

    // Needs all the parts built above, since it uses their pointers unchecked. It puts the screen
    // into a consistent state from what the service already knows before the search begins.
    _rebuild();
    // Runs up to its first wait inside the constructor and then continues from the event loop; the
    // dropped task does not stop it.
    _loadPrinters();
}

QWidget* PrintSettingsScreen::_buildHeader(QWidget* in) {
    auto* frame = card(in);
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(20, 20, 20, 20);
    h->setSpacing(16);
    const QColor primary = AppTheme::currentPalette().primary;
    auto* tile = new KitLabel(frame);
    tile->setFixedSize(52, 52);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(stockIcon(this, QStyle::SP_FileDialogContentsView).pixmap(26, 26));
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;").arg(rgba(primary, 0.14)));
    h->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(textLabel(QStringLiteral("Thermal Receipt Printer Settings"), 20, frame, QFont::Bold, "title"));
    texts->addWidget(textLabel(
        QStringLiteral("Configure high-speed 1-click silent thermal receipt printing for your store."), 13, frame,
        QFont::Normal, "muted"));
    h->addLayout(texts, 1);

    _refreshIcon = new QToolButton(frame);
    _refreshIcon->setObjectName(QStringLiteral("refreshIconButton"));
    _refreshIcon->setToolTip(QStringLiteral("Refresh Printers"));
    _refreshIcon->setIcon(stockIcon(this, QStyle::SP_BrowserReload));
    _refreshIcon->setIconSize(QSize(20, 20));
    _refreshIcon->setFixedSize(40, 40);
    _refreshIcon->setAutoRaise(true);
    nameForAssistiveTech(_refreshIcon);
    // The spinner lies inside the button in a layout of its own. _rebuild removes the icon while
    // the spinner is visible, so the two do not overlap and the button keeps its fixed size.
    auto* spinLayout = new QHBoxLayout(_refreshIcon);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    _refreshSpinner = new ModernSpinner(20, std::nullopt, 2.5, _refreshIcon);
    _refreshSpinner->hide();
    spinLayout->addWidget(_refreshSpinner, 0, Qt::AlignCenter);
    connect(_refreshIcon, &QToolButton::clicked, this, [this] { _loadPrinters(); });
    h->addWidget(_refreshIcon, 0, Qt::AlignTop);
    return frame;
}

// Creates the banner as an empty shell. Its colours, icon, text and visibility all depend on the
// status fields and are filled in by _rebuild.
QWidget* PrintSettingsScreen::_buildStatusBanner(QWidget* in) {
    _banner = new QFrame(in);
    _banner->setObjectName(QStringLiteral("statusBanner"));
    auto* h = new QHBoxLayout(_banner);
    h->setContentsMargins(16, 12, 16, 12);
    h->setSpacing(12);
    _bannerIcon = new KitLabel(_banner);
    _bannerIcon->setFixedSize(20, 20);
    h->addWidget(_bannerIcon, 0, Qt::AlignTop);
    _bannerText = textLabel(QString(), 13, _banner, QFont::Medium);
    _bannerText->setObjectName(QStringLiteral("statusMessage"));
    h->addWidget(_bannerText, 1);
    return _banner;
}

QWidget* PrintSettingsScreen::_buildSettingsCard(QWidget* in) {
    auto* frame = card(in);
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(12);

    auto* switchRow = new QHBoxLayout;
    auto* switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(4);
    QLabel* switchTitle =
        textLabel(QStringLiteral("Enable Instant Thermal Printing"), 15, frame, QFont::DemiBold, "title");
    switchTexts->addWidget(switchTitle);
    switchTexts->addWidget(textLabel(
        QStringLiteral(
            "Automatically prints customer receipts silently upon order completion without any popups."),
        13, frame, QFont::Normal, "muted"));
    switchRow->addLayout(switchTexts, 1);
    _directSwitch = new PrintSettingsSwitch(frame);
    _directSwitch->setObjectName(QStringLiteral("instantPrintSwitch"));
    _directSwitch->setToolTip(QStringLiteral("Enable Instant Thermal Printing"));
    // The switch has no text of its own: its title names it.
    _directSwitch->setAccessibleName(switchTitle->text());
    switchTitle->setBuddy(_directSwitch);
    // clicked is emitted for user action but not for setChecked, so the update in _rebuild does
    // not store the setting again.
    connect(_directSwitch, &QCheckBox::clicked, this, [this](bool on) { _setDirectPrint(on); });
    switchRow->addWidget(_directSwitch, 0, Qt::AlignVCenter);
    col->addLayout(switchRow);

    auto* rule = new QFrame(frame);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: palette(mid); border: none;"));
    col->addWidget(rule);

    QLabel* printerTitle = textLabel(QStringLiteral("Default Thermal Printer"), 14, frame, QFont::DemiBold, "title");
    col->addWidget(printerTitle);
    _printerList = new QComboBox(frame);
    _printerList->setObjectName(QStringLiteral("printerList"));
    // Sizes the box for a minimum number of characters instead of its longest entry, so a long
    // printer name cannot force the page wider.
    _printerList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _printerList->setMinimumContentsLength(10);
    _printerList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    printerTitle->setBuddy(_printerList);
    _printerList->setAccessibleName(printerTitle->text());
    // activated reports a choice made by the user, even of the entry already shown, and not
    // changes made by code. That lets the user confirm the first printer when it is merely
    // displayed.
    connect(_printerList, &QComboBox::activated, this,
            [this](int index) { _choosePrinter(_printerList->itemText(index)); });
    col->addWidget(_printerList);

    // Takes the place of the printer list whenever that list is empty, which may also be the case
    // while the first search is still running.
    _noPrinters = new QFrame(frame);
    _noPrinters->setObjectName(QStringLiteral("noPrintersBox"));
    _noPrinters->setStyleSheet(QStringLiteral("#noPrintersBox { background: rgba(148, 163, 184, 0.14);"
                                              " border-radius: 10px; }"));
    auto* emptyRow = new QHBoxLayout(_noPrinters);
    emptyRow->setContentsMargins(14, 12, 14, 12);
    auto* info = new KitLabel(_noPrinters);
    info->setPixmap(stockIcon(this, QStyle::SP_MessageBoxInformation).pixmap(18, 18));
    emptyRow->addWidget(info, 0, Qt::AlignTop);
    emptyRow->addWidget(
        textLabel(QStringLiteral("No printers available. Make sure QZ Tray is started and click Refresh."),
                  13, _noPrinters, QFont::Normal, "muted"),
        1);
    col->addWidget(_noPrinters);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _testButton = new QPushButton(QStringLiteral("Test Print"), frame);
    _testButton->setObjectName(QStringLiteral("testPrintButton"));
    // A layout inside the button holds the spinner 14 pixels from the left edge; the stretch after
    // it stops it from drifting to the middle over the text.
    auto* testLayout = new QHBoxLayout(_testButton);
    testLayout->setContentsMargins(14, 0, 0, 0);
    _testSpinner = new ModernButtonSpinner(14, Qt::white, _testButton);
    _testSpinner->hide();
    testLayout->addWidget(_testSpinner);
    testLayout->addStretch(1);
    connect(_testButton, &QPushButton::clicked, this, [this] { _handleTestPrint(); });
    buttons->addWidget(_testButton);
    _refreshButton = new QPushButton(QStringLiteral("Refresh Printers"), frame);
    _refreshButton->setObjectName(QStringLiteral("refreshPrintersButton"));
    _refreshButton->setProperty("variant", QStringLiteral("outlined"));
    _refreshButton->setIcon(stockIcon(this, QStyle::SP_BrowserReload));
    connect(_refreshButton, &QPushButton::clicked, this, [this] { _loadPrinters(); });
    buttons->addWidget(_refreshButton);
    buttons->addStretch(1);
    col->addSpacing(4);
    col->addLayout(buttons);
    return frame;
}

// Fixed help text without any state, so it is built once and _rebuild does not touch it.
QWidget* PrintSettingsScreen::_buildGuideCard(QWidget* in) {
    auto* frame = card(in);
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    auto* verified = new KitLabel(frame);
    verified->setFixedSize(20, 20);
    verified->setAlignment(Qt::AlignCenter);
    verified->setText(QStringLiteral("✓"));
    // A radius of 10 on a 20 by 20 label turns the background into a full circle behind the tick.
    verified->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 10px; font-weight: 700;")
            .arg(StyleTokens::forWidget(this).onPrimary.name(), StyleTokens::forWidget(this).success.name()));
    titleRow->addWidget(verified);
    titleRow->addWidget(
        textLabel(QStringLiteral("Thermal Receipt Printing Guide"), 15, frame, QFont::DemiBold, "title"), 1);
    col->addLayout(titleRow);
    col->addWidget(
        textLabel(QStringLiteral("1. Select your preferred receipt printer from the dropdown menu above."),
                  13, frame, QFont::Normal, "muted"));
    col->addWidget(
        textLabel(QStringLiteral("2. Enable \"One-Click Instant Printing\" to automatically print receipts "
                                 "with zero popups."),
                  13, frame, QFont::Normal, "muted"));
    col->addWidget(
        textLabel(QStringLiteral("3. When you complete an order or click Print, the receipt is sent directly "
                                 "to your thermal printer."),
                  13, frame, QFont::Normal, "muted"));
    return frame;
}

// Sets every changeable widget from the progress flags, the status fields and the service. It
// keeps no state of its own, so it can be called after any change and as often as needed. Code
// that alters one of those fields has to call it for the change to show.
void PrintSettingsScreen::_rebuild() {
    _refreshIcon->setEnabled(!_isLoadingPrinters);
    _refreshIcon->setIcon(_isLoadingPrinters ? QIcon() : stockIcon(this, QStyle::SP_BrowserReload));
    _refreshSpinner->setVisible(_isLoadingPrinters);
    _refreshButton->setEnabled(!_isLoadingPrinters);

    // A missing message hides the banner altogether; its old colours and text can stay because
    // they are replaced before it is shown again.
    _banner->setVisible(_statusMessage.has_value());
    if (_statusMessage) {
        const StyleTokens t = StyleTokens::forWidget(this);
        // Error is tested before warning, here and in the icon and kind below, so if both flags
        // were set all three would agree on error. With neither set the message counts as a
        // success.
        const QColor tone = _statusIsError ? t.danger : _statusIsWarning ? t.warning : t.success;
        const QStyle::StandardPixmap icon = _statusIsError     ? QStyle::SP_MessageBoxCritical
                                            : _statusIsWarning ? QStyle::SP_MessageBoxWarning
                                                               : QStyle::SP_DialogApplyButton;
        _banner->setProperty("kind", _statusIsError     ? QStringLiteral("error")
                                     : _statusIsWarning ? QStringLiteral("warning")
                                                        : QStringLiteral("success"));
        _banner->setStyleSheet(QStringLiteral("#statusBanner { background: %1; border: 1px solid %2;"
                                              " border-radius: 12px; }")
                                   .arg(rgba(tone, 0.12), rgba(tone, 0.45)));
        // The text takes a darker shade of the tone than the border and the pale background, which
        // are both made from the tone itself, so that it stands out from them.
        _bannerText->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(tone.darker(130).name()));
        _bannerIcon->setPixmap(stockIcon(this, icon).pixmap(20, 20));
        _bannerText->setText(*_statusMessage);
    }

    // Shows the setting the service holds rather than the last click, so the switch and the
    // service agree after every rebuild.
    _directSwitch->setChecked(_printService.directPrintEnabled());

    const QStringList printers = _printService.availablePrinters();
    const std::optional<QString> chosen = _printService.selectedPrinter();
    // Clearing and refilling moves the current index more than once, to -1 and then to the first
    // item. Blocking the signals hides these passing values from any listener.
    _printerList->blockSignals(true);
    _printerList->clear();
    const QIcon printerIcon = stockIcon(this, QStyle::SP_ComputerIcon);
    for (const QString& name : printers)
        _printerList->addItem(printerIcon, name);
    // Shows the chosen printer when it is listed, else the first one (showing is not choosing).
    const qsizetype at = chosen ? printers.indexOf(*chosen) : -1;
    // With printers A and B, a choice of B gives index 1. A choice of C, which is not listed,
    // falls back to index 0, and an empty list gives -1, meaning no current entry.
    _printerList->setCurrentIndex(at >= 0 ? int(at) : (printers.isEmpty() ? -1 : 0));
    _printerList->blockSignals(false);
    _printerList->setVisible(!printers.isEmpty());
    _noPrinters->setVisible(printers.isEmpty());

    // Depends on a stored choice, not on what the list displays. When the first printer is shown
    // without having been chosen, the button stays disabled until the user picks one.
    _testButton->setEnabled(!_isTestPrinting && chosen.has_value());
    _testButton->setText(_isTestPrinting ? QStringLiteral("Printing Test...") : QStringLiteral("Test Print"));
    _testButton->setIcon(_isTestPrinting ? QIcon()
                                         : stockIcon(this, QStyle::SP_FileDialogContentsView));
    _testSpinner->setVisible(_isTestPrinting);
}

// Waits for the service to finish before rebuilding, because _rebuild reads the setting back from
// it. When the screen has gone in the meantime, nothing more is touched.
QCoro::Task<> PrintSettingsScreen::_setDirectPrint(bool enabled) {
    if (co_await whileAlive(this, _printService.setDirectPrintEnabled(enabled), "direct print switch"))
        _rebuild();
}

// The name is taken by value: the caller's temporary string ends as soon as this coroutine first
// suspends, while a by-value parameter lives in the coroutine's own frame.
QCoro::Task<> PrintSettingsScreen::_choosePrinter(QString name) {
    if (co_await whileAlive(this, _printService.setSelectedPrinter(name), "printer choice"))
        _rebuild();
}

// Prepares the service, connects and fetches the printer list, with a wait at each of the three
// steps. Both refresh buttons and the constructor call it, and a call made during a running search
// returns without effect.
QCoro::Task<> PrintSettingsScreen::_loadPrinters() {
    if (_isLoadingPrinters)
        co_return;
    // The service is process-wide and outlives the screen; between the waits only it is used, and
    // the screen's own fields only once whileAlive has said the screen is still there.
    QzPrintService& service = _printService;
    // Set before the first wait, so the guard above holds and the rebuild disables both refresh
    // buttons. Clearing the status hides the message of the previous search.
    _isLoadingPrinters = true;
    _statusMessage.reset();
    _statusIsError = false;
    _statusIsWarning = false;
    _rebuild();
    try {
        if (!co_await whileAlive(this, service.init(), "printer load"))
            co_return;
        // Two answers in one value: an empty optional means that the screen has gone, while a
        // contained false means that the connection failed on a screen that can still report it.
        const std::optional<bool> connected = co_await whileAlive(this, service.connect(), "printer load");
        if (!connected)
            co_return;
        if (!*connected) {
            // The flag is cleared before the rebuild; otherwise the refresh buttons would stay
            // disabled and the user could not try again.
            _isLoadingPrinters = false;
            _statusMessage = QStringLiteral("Could not access system printing service.");
            _statusIsError = true;
            _statusIsWarning = false;
            _rebuild();
            co_return;
        }
        // An empty optional again means a closed screen, which differs from an empty list: that is
        // a completed search without printers and leads to the warning below.
        const std::optional<QStringList> printers = co_await whileAlive(this, service.fetchPrinters(), "printer load");
        if (!printers)
            co_return;
        _isLoadingPrinters = false;
        if (printers->isEmpty()) {
            _statusMessage = QStringLiteral("No thermal printers detected. Please make sure your receipt "
                                            "printer is connected and powered on.");
            _statusIsError = false;
            _statusIsWarning = true;
        } else {
            // The count comes from the list just fetched, so two printers give "Found 2
            // printer(s)."
            _statusMessage =
                QStringLiteral("Thermal printer service ready! Found %1 printer(s).").arg(printers->size());
            _statusIsError = false;
            _statusIsWarning = false;
        }
    } catch (const std::exception& e) {
        // whileAlive passes a failure on only while the screen is there.
        _isLoadingPrinters = false;
        // A failure in any of the three steps ends up here and is shown in the banner instead of
        // leaving the coroutine, whose dropped task has no caller to receive it.
        _statusMessage = QStringLiteral("Connection error: ") + ServiceError::describe(e);
        _statusIsError = true;
        _statusIsWarning = false;
    }
    // Shared by the two successful outcomes and the exception. The paths for a closed screen have
    // returned before this point, so the widgets still exist here.
    _rebuild();
}

// Sends the sample receipt through the service's own printing call and reports the outcome in the
// notice bar rather than in the status banner. A second call during a running test does nothing.
QCoro::Task<> PrintSettingsScreen::_handleTestPrint() {
    if (_isTestPrinting)
        co_return;
    // Asks the service again although the button is disabled without a choice, since the service
    // is shared and its choice can change after the last rebuild.
    if (!_printService.selectedPrinter()) {
        _notice->showNotice(QStringLiteral("Please select a printer first."));
        co_return;
    }
    _isTestPrinting = true;
    _rebuild();
    try {
        // Built inside the try block, so an error while making the document is reported like a
        // printing error. The bytes stay in the coroutine's frame until the print call has
        // finished.
        const QByteArray pdf = _generateSampleReceiptPdf();
        // The printer that took it: the chosen one, or the first listed when that is gone.
        const std::optional<QString> printer =
            co_await whileAlive(this, _printService.printPdfBytes(pdf), "test print");
        // Returns without clearing the flag or showing a notice, because the fields and widgets
        // went with the screen.
        if (!printer)
            co_return;
        _notice->showNotice(QStringLiteral("Test print sent to \"%1\"!").arg(*printer), Notices::printSuccess);
    } catch (const std::exception& e) {
        _notice->showNotice(QStringLiteral("Print failed: ") + ServiceError::describe(e), Notices::printFailure);
    }
    // Reached after both success and failure, so the button becomes usable again in either case.
    _isTestPrinting = false;
    _rebuild();
}

// Composes a short receipt from top to bottom; the order of the add calls is the printed order. It
// reads the printer choice and the clock but changes nothing on the screen or in the service.
QByteArray PrintSettingsScreen::_generateSampleReceiptPdf() const {
    PdfDocumentBuilder doc(PdfPaper::roll80());
    doc.setMargins(12);
    doc.setTitle(QStringLiteral("Test receipt"));
    const auto centred = [](const QString& text, double size, bool bold = false) {
        return pdf::text(text, PdfTextStyle{size, bold, Qt::black, Qt::AlignHCenter});
    };
    // The label takes the width of its text and the value gets the remaining width, aligned right,
    // so the values line up at the right edge whatever the length of the labels.
    const auto labelRow = [](const QString& label, const QString& value, bool boldValue) {
        return pdf::row(
            {{pdf::text(label, PdfTextStyle{9}), PdfWidth::content()},
             {pdf::text(value, PdfTextStyle{9, boldValue, Qt::black, Qt::AlignRight}), PdfWidth::parts(1)}});
    };
    doc.add(centred(QStringLiteral("QZ TRAY TEST RECEIPT"), 14, true));
    doc.add(pdf::space(4));
    doc.add(centred(QStringLiteral("One-Click Direct Print Working!"), 9));
    doc.add(pdf::dashedDivider(1));
    doc.add(pdf::space(6));
    // Names the stored choice at the time the page is made. The printer that takes the job may be
    // another one, which is why the notice afterwards uses the name returned by the service.
    doc.add(labelRow(QStringLiteral("Printer:"),
                     _printService.selectedPrinter().value_or(QStringLiteral("Default")), true));
    // The local time down to the second lets successive test pages be told apart.
    doc.add(labelRow(QStringLiteral("Date:"),
                     AppClock::nowLocal().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), false));
    doc.add(pdf::space(8));
    doc.add(pdf::divider());
    doc.add(pdf::space(4));
    doc.add(centred(QStringLiteral("*** Direct Silent Printing Verified ***"), 8));
    return doc.build();
}

} // namespace veskora
