/*
 * Holds the page's state and turns the user's choices into loads: a choice of period sets
 * _selectedPeriod and starts _loadReports, which shows the skeleton, awaits the repository and
 * then has _refresh rebuild the cards from _reportData. A change of tab only rebuilds, since the
 * tabs share one answer. Loads may overlap, and _loadGeneration decides which of them may still
 * change the page. The coroutines wait through whileAlive and stop on an empty result before they
 * touch a member again. The range picker and the PDF export run as coroutines of the same kind.
 */
#include "views/reports/reports_screen.h"

#include "pdf_printing.h"
#include "platform.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/answer_worker.h"
#include "services/data_repository.h"
#include "utils/app_date_utils.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/day_field.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/reports/report_pdf_export.h"

#include <QDateEdit>
#include <QDebug>
#include <QMap>
#include <QTimer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

const QStringList& ReportsScreen::tabs() {
    // The order is relied on: the frame picks glyphs and cards by index. The first text must also
    // equal the starting value of _activeReportTab, which the header writes out by itself.
    static const QStringList list{u"Sales Report"_s, u"Product Report"_s, u"Finance & Operations"_s};
    return list;
}

ReportsScreen::ReportsScreen(Services services, bool, QWidget* parent) : QWidget(parent), _services(services) {
    setObjectName(u"reportsScreen"_s);
    installKitAccessibility();
    _rangePicker = [this](ReportDateRange initial) { return _pickRange(initial); };
    _buildFrame();
    // A change of user redraws the page from the answer held; it doesn't load a new one.
    connect(&_services.auth, &AuthProvider::changed, this, [this] { _refresh(); });
    // The first load starts once the first frame is up.
    QTimer::singleShot(0, this, [this] { runFor(this, _loadReports(), "load reports"); });
}

ReportsScreen::~ReportsScreen() = default;

qint64 ReportsScreen::_businessId() const {
    const std::optional<qint64> own = _services.auth.user().businessId;
    return own ? *own : _services.repository.businessIdFor();
}

QString ReportsScreen::periodLabel() const {
    return ReportPeriod::labelFor(_selectedPeriod, AppDateUtils::todayInAppZone(), _customRange);
}

QCoro::Task<> ReportsScreen::loadReports() { co_await _loadReports(); }

QCoro::Task<> ReportsScreen::_loadReports() {
    // Say Weekly starts load 2 and Today load 3. When Weekly's answer comes late, 2 no longer
    // equals 3 and it is dropped, with _isLoading left true for load 3 to clear.
    const quint64 generation = ++_loadGeneration;
    _isLoading = true;
    _error.reset();
    _refresh();
    try {
        const qint64 business = _businessId();
        const ReportPeriodDates dates =
            ReportPeriod::datesFor(_selectedPeriod, AppDateUtils::todayInAppZone(), _customRange);
        auto report = co_await whileAlive(this, _services.repository.fetchReportData(business, dates.start, dates.end));
        if (!report)
            co_return;
        // Only the answer to the latest choice is shown; an older one that comes late is dropped.
        if (generation != _loadGeneration)
            co_return;
        // The new answer moves in and the old one goes to releaseOnAnswerWorker in one step.
        // _refresh below follows without a wait.
        releaseOnAnswerWorker(std::exchange(_reportData, std::move(*report)));
    } catch (const std::exception& e) {
        if (generation != _loadGeneration)
            co_return;
        _error = QString::fromUtf8(e.what());
    }
    _isLoading = false;
    // Set after a failure too: it says that a load has ended, not that figures came.
    _hasLoaded = true;
    _refresh();
}

void ReportsScreen::choosePeriod(const QString& period) {
    // _selectedPeriod stays as it is until a range has really been picked.
    if (period == ReportPeriod::customRange()) {
        runFor(this, _selectCustomRange(), "pick report range");
        return;
    }
    _selectedPeriod = period;
    runFor(this, _loadReports(), "load reports");
}

void ReportsScreen::setActiveReportTab(const QString& tab) {
    _activeReportTab = tab;
    _refresh();
}

QCoro::Task<std::optional<ReportDateRange>> ReportsScreen::_pickRange(ReportDateRange initial) {
    auto* dialog = new FormDialog(u"Select Date Range"_s, u"Apply"_s, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QDate earliest(2020, 1, 1);
    const QDate latest(2030, 1, 1);
    const auto dateField = [&](const QDate& d) {
        auto* e = new DayField(d, dialog);
        e->setCalendarPopup(true);
        e->setDateRange(earliest, latest);
        e->setDisplayFormat(u"dd MMM yyyy"_s);
        return e;
    };
    QDateEdit* from = dateField(initial.first);
    QDateEdit* to = dateField(initial.second);
    dialog->addField(u"from"_s, u"&From"_s, from);
    dialog->addField(u"to"_s, u"&To"_s, to);
    dialog->setValidator([from, to]() {
        QMap<QString, QString> errors;
        // Equal dates pass, giving a range of one day.
        if (to->date() < from->date())
            errors.insert(u"to"_s, u"The end date is before the start date."_s);
        return errors;
    });
    // Filled on submit, because the dialog deletes itself on closing and its date fields can't be
    // read after run().
    std::optional<ReportDateRange> picked;
    dialog->setSubmit([from, to, &picked]() -> QCoro::Task<std::optional<QString>> {
        picked = ReportDateRange{from->date(), to->date()};
        co_return std::nullopt;
    });
    const bool saved = co_await dialog->run();
    if (!saved)
        co_return std::nullopt;
    co_return picked;
}

QCoro::Task<> ReportsScreen::_selectCustomRange() {
    const ReportDateRange initial =
        _customRange ? *_customRange : ReportPeriod::initialPickerRange(AppDateUtils::todayInAppZone());
    // A copy held by the coroutine, so that setRangePicker called during the wait doesn't destroy
    // the function still running.
    const RangePicker picker = _rangePicker;
    auto picked = co_await whileAlive(this, picker(initial));
    // Two layers: the outer is empty when the wait was cut short, the inner when the picker was
    // dismissed. Both leave the period unchanged.
    if (!picked || !*picked)
        co_return;
    _customRange = **picked;
    _selectedPeriod = ReportPeriod::customRange();
    co_await _loadReports();
}

QCoro::Task<> ReportsScreen::_exportReportPdf(ReportExportFigures figures) {
    const QString storeName = _services.settings.storeSettings().storeName;
    const QString period = _selectedPeriod;
    try {
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        if (!printing)
            throw std::runtime_error("No print service is available.");
        // Captures copies only, so the layout doesn't depend on the page's later state. The time
        // is read at each build.
        const engine::PdfLayoutCallback layout = [figures, storeName, period](const engine::PdfPageFormat&) {
            return ReportPdfExport::build(figures, storeName, period, AppDateUtils::nowAppTime());
        };
        QWidget* const parent = this;
        const QString jobName = u"Document"_s;
        // False: the dialog was cancelled, which needs no word.
        auto done = co_await whileAlive(this, printing->layoutPdf(jobName, layout, parent));
        Q_UNUSED(done);
    } catch (const std::exception& e) {
        // The print dialog says nothing of a failure itself, so the page does.
        qDebug().noquote() << u"Report export error: "_s + QString::fromUtf8(e.what());
        Notices::show(this, u"Could not export the report: "_s + QString::fromUtf8(e.what()), Notices::failure);
    } catch (...) {
        qDebug().noquote() << u"Report export error: unknown failure"_s;
        Notices::show(this, u"Could not export the report."_s, Notices::failure);
    }
}

} // namespace veskora
