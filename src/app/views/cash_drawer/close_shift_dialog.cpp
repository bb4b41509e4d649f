/*
 * Shows a shift's figures, takes the counted cash and sends the closing through the callback given
 * at construction. The "matches" box steers the form: while it is on, the expected cash is the
 * count, and the count, difference and adjust rows are hidden. Turning it off shows them, and each
 * edit of the count recomputes the difference. The validator and the submit step look at the box
 * first and read the typed count only when it is off. The answer of a sent closing is kept in
 * _closed, while a failure goes back to the form as text.
 */
#include "close_shift_dialog.h"

#include "config/style_tokens.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/cash_drawer/z_report_dialog.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/number_input.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QString twoDecimals(double v) {
    return ZReportDocument::figure(v);
}

// One rule serves the live difference, the validator and the submit step, so all three read the
// same text as the same count.
const NumberRule countedRule{NumberKind::Money, u"Actual Counted Cash in Drawer (₹)"_s, 0, std::nullopt};

} // namespace

CloseShiftDialog::Difference CloseShiftDialog::differenceOf(const QString& countedText, double expectedCash) {
    using Tone = ZReportDocument::Tone;
    // Nothing typed is no count yet: "short by the whole expected cash" would be a false alarm;
    // nor is a count the form refuses (a 20-digit figure would only show overflowed).
    const std::optional<double> counted = NumberInput::read(countedText, countedRule).value;
    if (!counted)
        return {};
    // Counted minus expected, so a negative value is missing cash: 480 counted against 500
    // expected gives -20, shown as short by 20.
    const double d = *counted - expectedCash;
    // Sums of doubles seldom cancel exactly: 0.3 counted against an expected 0.1 + 0.2 leaves
    // about -5.6e-17, which would read as short by 0.00 without this tolerance.
    if (std::abs(d) < 0.01)
        return {u"Balanced (₹0.00)"_s, Tone::Success};
    if (d < 0)
        return {u"Short by ₹"_s + twoDecimals(-d), Tone::Danger};
    return {u"Over by +₹"_s + twoDecimals(d), Tone::Info};
}

// The fields go in first, because _syncMatches looks them up by key. Signals are connected after
// the starting values are set, so both sync methods are then called once by hand to bring the form
// to its first state.
CloseShiftDialog::CloseShiftDialog(const CashierShift& shift, Send send, QWidget* parent)
    : FormDialog(u"Close Register & Z-Report"_s, u"Close && View Z-Report"_s, parent), _shift(shift),
      _send(std::move(send)) {
    setObjectName(u"closeShiftDialog"_s);
    setFixedWidth(450);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    const double e = shift.expectedCash;

    auto* figures = new QFrame;
    figures->setObjectName(u"closeShiftFigures"_s);
    figures->setFocusPolicy(Qt::NoFocus);
    // Selected by object name to keep the border on the outer frame: a bare QFrame selector would
    // also match the labels inside, since QLabel derives from QFrame.
    figures->setStyleSheet(u"QFrame#closeShiftFigures { background: %1; border: 1px solid %2; border-radius: 10px; }"_s
                               .arg(t.surfaceAlt.name(), t.border.name()));
    auto* grid = new QGridLayout(figures);
    grid->setContentsMargins(14, 10, 14, 10);
    const QList<QPair<QString, double>> lines{{u"Expected Cash Counter"_s, e},
                                              {u"Total Sales"_s, shift.totalSales},
                                              {u"Total Returns"_s, shift.totalReturns},
                                              {u"Total Expenses"_s, shift.totalExpenses}};
    for (int i = 0; i < lines.size(); ++i) {
        auto* label = new KitLabel(lines[i].first, figures);
        auto* value = new KitLabel(MoneyFormatter::plainTwoDecimals(lines[i].second), figures);
        // The names follow the order of the list, closeShiftFigure0 for the expected cash to
        // closeShiftFigure3 for the expenses, so reordering the lines renames the labels.
        value->setObjectName(u"closeShiftFigure"_s + QString::number(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, i, 0);
        grid->addWidget(value, i, 1);
    }
    addField(u"figures"_s, u"Shift figures"_s, figures);

    _matches = new QCheckBox(u"Cash Matches Expected ("_s + MoneyFormatter::plainTwoDecimals(e) + u")"_s);
    _matches->setObjectName(u"closeShiftMatches"_s);
    _matches->setChecked(true);
    // Read as what it says; the hint above it is its description.
    _matches->setAccessibleName(_matches->text());
    addField(u"matches"_s, u"Toggle off if counted cash is different"_s, _matches);

    _counted = new QLineEdit(twoDecimals(e));
    _counted->setObjectName(u"closeShiftCounted"_s);
    _counted->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addField(u"counted"_s, u"&Actual Counted Cash in Drawer (₹)"_s, _counted);

    _difference = new KitLabel;
    _difference->setObjectName(u"closeShiftDifference"_s);
    _difference->setTextFormat(Qt::PlainText);
    QFont f = _difference->font();
    f.setWeight(QFont::Bold);
    _difference->setFont(f);
    addField(u"difference"_s, u"Cash Difference"_s, _difference);

    _adjust = new QCheckBox(u"Adjust Cash Counter balance to match counted cash"_s);
    _adjust->setObjectName(u"closeShiftAdjust"_s);
    _adjust->setChecked(true);
    addField(u"adjust"_s, u"Counter balance"_s, _adjust);

    _notes = new QPlainTextEdit;
    _notes->setObjectName(u"closeShiftNotes"_s);
    _notes->setTabChangesFocus(true);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 18);
    addField(u"notes"_s, u"Closing &Notes (Optional)"_s, _notes);

    // The focus moves last, because the count field is hidden until _syncMatches has shown it.
    connect(_matches, &QCheckBox::toggled, this, [this](bool on) {
        // Back on: the count is the expected cash again.
        if (on)
            _counted->setText(twoDecimals(_shift.expectedCash));
        _syncMatches();
        if (!on)
            _counted->setFocus(Qt::OtherFocusReason);
    });
    // Fires for setText as well as typing, so restoring the expected cash above also refreshes the
    // difference.
    connect(_counted, &QLineEdit::textChanged, this, &CloseShiftDialog::_syncDifference);
    _syncMatches();
    _syncDifference();

    // Errors are keyed by field, and an empty map means the form may be sent. A confirmed count
    // skips the check, as its field is hidden and its text is not used.
    setValidator([this]() -> QMap<QString, QString> {
        if (_matches->isChecked())
            return {};
        const NumberInput::Reading counted = NumberInput::read(_counted->text(), countedRule);
        if (!counted.accepted())
            return {{u"counted"_s, counted.message(u"Please enter a valid counted cash amount"_s)}};
        return {};
    });
    setSubmit([this]() -> QCoro::Task<std::optional<QString>> {
        const bool matches = _matches->isChecked();
        // A confirmed count is taken from the shift, not from the field, whose text is rounded: an
        // expected 100.004 is sent as it is, not as 100.00.
        const double actual = matches ? _shift.expectedCash : NumberInput::read(_counted->text(), countedRule).value.value_or(0);
        // With the count confirmed there is nothing to set the balance to.
        const bool adjust = matches ? false : _adjust->isChecked();
        const QString notesText = _notes->toPlainText().trimmed();
        // Blank or whitespace-only notes are sent as no notes, not as an empty string.
        const std::optional<QString> notes = notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
        primaryButton()->setText(u"Closing..."_s);
        std::optional<QString> failure;
        bool lost = false;
        try {
            const StateReader readState = ListPage::stateReaderOf(this);
            ChangeOutcome<CashierShift> change = co_await awaitChange(this, _send(actual, notes, adjust), readState);
            // The dialog may have been destroyed during the wait, so this must return before any
            // member or widget is touched.
            if (change.ownerGone())
                co_return std::nullopt;
            // Kept apart from a thrown error because both fill the failure text, but only the
            // thrown one is signalled below.
            lost = change.lostText.has_value();
            failure = change.lostText; // the page shows whether the shift closed; the count stays
            _closed = std::move(change.answer);
        } catch (const std::exception& e) {
            failure = u"Error: "_s + ServiceError::describe(e);
        }
        // Reached after an answer and after an exception alike, so the button never keeps its busy
        // text while the dialog lives.
        primaryButton()->setText(u"Close && View Z-Report"_s);
        if (failure && !lost)
            Q_EMIT failed(*failure);
        // No value means the shift closed; a text tells the form that the submit did not succeed.
        co_return failure;
    });
}

// Hiding the rows leaves their values alone: the adjust box stays ticked while out of sight, which
// is why the submit step tests the "matches" box before reading it.
void CloseShiftDialog::_syncMatches() {
    const bool on = _matches->isChecked();
    const StyleTokens t = StyleTokens::forWidget(this);
    const QString hint = on ? u"Toggle off if counted cash is different"_s : u"Enter actual counted cash below to adjust"_s;
    labelFor(u"matches"_s)->setText(hint);
    _matches->setAccessibleDescription(hint);
    const QColor tint = on ? t.success : t.warning;
    // HexArgb keeps the alpha in the colour's name; the default format drops it and would paint
    // the light tint at full strength.
    _matches->setStyleSheet(u"QCheckBox { background: %1; border: 1px solid %2; border-radius: 8px; padding: 8px; }"_s
                                .arg(withOpacity(tint, 0.12).name(QColor::HexArgb), withOpacity(tint, 0.5).name(QColor::HexArgb)));
    for (const QString& key : {u"counted"_s, u"difference"_s, u"adjust"_s}) {
        field(key)->setVisible(!on);
        labelFor(key)->setVisible(!on);
    }
    // The width is fixed, so this refits the height to the rows now showing.
    adjustSize();
}

void CloseShiftDialog::_syncDifference() {
    const Difference d = differenceOf(_counted->text(), _shift.expectedCash);
    _difference->setText(d.text);
    QPalette p = _difference->palette();
    p.setColor(QPalette::WindowText, zReportToneColor(d.tone, StyleTokens::forWidget(this)));
    _difference->setPalette(p);
    // The amount is part of the accessible name, so a screen reader gets both; with no readable
    // count only the caption remains.
    _difference->setAccessibleName(d.text.isEmpty() ? u"Cash Difference"_s : u"Cash Difference: "_s + d.text);
}

} // namespace veskora
