/*
 * Builds a modal, read-only dialog for one log entry, all of it in the constructor: a heading, a
 * scroll area with the detail rows and the summary, and a close button beneath. The narrow or wide
 * arrangement is chosen once from the window width passed in, so resizing the window later does
 * not rearrange it. rowsOf() supplies the rows in the wording of ActivityLogDisplay. The sizes are
 * worked out last, when the rows exist and can be measured.
 */
#include "activity_log_details_dialog.h"

#include "config/style_tokens.h"
#include "views/activity_logs/activity_log_display.h"
#include "views/common/dialogs/form_page_parts.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
namespace D = ActivityLogDisplay;

QList<QPair<QString, QString>> ActivityLogDetailsDialog::rowsOf(const ActivityLog& log) {
    // These three rows are there for every entry, since their display functions have a wording for
    // a missing value. The two below appear only when they have something to show.
    QList<QPair<QString, QString>> rows{{u"Store Outlet"_s, D::storeOutlet(log)},
                                        {u"Performed By"_s, D::performedBy(log)},
                                        {u"Network Location"_s, D::cleanIpAddress(log.ipAddress)}};
    if (!log.entityType.isEmpty())
        rows << qMakePair(u"Record Category"_s, D::categoryLabel(log.entityType));
    if (log.entityId && !log.entityId->isEmpty())
        rows << qMakePair(u"Reference Number"_s, *log.entityId);
    return rows;
}

// The entry is read only during construction and no reference to it is kept, so it need not
// outlive the call.
ActivityLogDetailsDialog::ActivityLogDetailsDialog(const ActivityLog& log, int windowWidth, int windowHeight,
                                                   QWidget* parent)
    : QDialog(parent), _narrow(windowWidth < narrowBelow) {
    setObjectName(u"activityLogDetails"_s);
    setWindowTitle(D::actionLabel(log.action));
    setModal(true);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    const QColor colour = D::actionColour(log.action);
    // The rules select by object name, which keeps the background from spreading to the child
    // widgets. The names set here and further down must stay the same as in these selectors.
    setStyleSheet(u"QDialog#activityLogDetails, QWidget#activityLogDetailsBody { background: %1; }"
                  "QScrollArea#activityLogDetailsScroll { background: %1; border: none; }"_s.arg(t.surface.name()));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 18);
    outer->setSpacing(12);

    Heading h = buildHeading(this, D::actionLabel(log.action), D::dialogTime(log.createdAt), 40, t.heading, t);
    paintIconTile(h.icon, int(D::glyphOf(D::actionIcon(log.action))), colour, 22);
    h.title->setObjectName(u"activityLogDetailsAction"_s);
    // The label of an unlisted code is built from the code itself; as plain text, nothing in it is
    // taken for markup.
    h.title->setTextFormat(Qt::PlainText);
    h.subtitle->setObjectName(u"activityLogDetailsTime"_s);
    QHBoxLayout* head = h.row;
    _headerClose = new QToolButton(this);
    _headerClose->setObjectName(u"activityLogDetailsHeaderClose"_s);
    _headerClose->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 18));
    _headerClose->setToolTip(u"Close"_s);
    _headerClose->setAccessibleName(u"Close details"_s);
    _headerClose->setAutoRaise(true);
    _headerClose->setFocusPolicy(Qt::StrongFocus);
    // Both buttons go through reject(), as Escape does, so the dialog has the same result
    // whichever way it is closed.
    connect(_headerClose, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(_headerClose, 0, Qt::AlignTop);
    outer->addLayout(head);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
    outer->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"activityLogDetailsScroll"_s);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The body takes the width of the scroll area, so long values wrap; the horizontal bar can
    // therefore stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without a focus policy the area is passed over by Tab, which leaves the keyboard with the
    // buttons.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget(scroll);
    body->setObjectName(u"activityLogDetailsBody"_s);
    takeNoTabStop(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(_narrow ? 4 : 10);
    // Counts grid rows, not entries. Five entries fill rows 0 to 9 when narrow, caption above
    // value, and rows 0 to 4 when wide, where the count moves on only after the value so that both
    // share a row.
    int line = 0;
    for (const auto& [caption, value] : rowsOf(log)) {
        auto* c = new KitLabel(caption, body);
        c->setObjectName(u"activityLogDetailsLabel"_s);
        t.fieldLabel.applyTo(c);
        auto* v = new KitLabel(value, body);
        v->setObjectName(u"activityLogDetailsValue"_s);
        v->setTextFormat(Qt::PlainText);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        t.body.applyTo(v);
        if (_narrow) {
            grid->addWidget(c, line++, 0);
            grid->addWidget(v, line++, 0);
        } else {
            c->setFixedWidth(140);
            grid->addWidget(c, line, 0, Qt::AlignTop);
            grid->addWidget(v, line++, 1);
        }
    }
    // The value column takes the spare width; the narrow arrangement has no second column to
    // stretch.
    if (!_narrow)
        grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    auto* summaryTitle = new KitLabel(u"Activity Summary"_s, body);
    t.fieldLabel.applyTo(summaryTitle);
    column->addWidget(summaryTitle);
    auto* summary = new KitLabel(D::detailsOr(log, u"Action recorded successfully."_s), body);
    summary->setObjectName(u"activityLogDetailsSummary"_s);
    summary->setTextFormat(Qt::PlainText);
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary->setStyleSheet(u"QLabel#activityLogDetailsSummary { background: %1; border: 1px solid %2; border-radius: 10px; padding: 10px; color: %3; }"_s
                               .arg(t.surfaceAlt.name(), t.border.name(), t.textPrimary.name()));
    column->addWidget(summary);
    scroll->setWidget(body);
    // The stretch gives spare height to the scroll area, while the heading and the close button
    // stay outside it and do not scroll away.
    outer->addWidget(scroll, 1);

    _close = kitButton(u"Close"_s, _narrow ? KitButtonVariant::Filled : KitButtonVariant::Outlined, this);
    _close->setObjectName(u"activityLogDetailsClose"_s);
    connect(_close, &QPushButton::clicked, this, &QDialog::reject);
    auto* actions = new QHBoxLayout;
    if (!_narrow)
        actions->addStretch(1);
    actions->addWidget(_close, _narrow ? 1 : 0);
    outer->addLayout(actions);

    // A window 1280 wide gives the full 520, one of 360 gives 328, and one of 300 gives the lower
    // bound of 280.
    const int width = std::min(maxWidth, std::max(280, windowWidth - 32));
    // The width is settled before the rows are measured, because the height of wrapped text
    // depends on it. Less the two outer margins of 20, a 520 wide dialog leaves 480 for the body.
    setFixedWidth(width);
    const int most = std::max(240, int(windowHeight * 0.85));
    setMaximumHeight(most);
    // The rows show whole unless the window is too short for them; then they scroll.
    const int rows = body->layout()->hasHeightForWidth() ? body->layout()->heightForWidth(width - 40)
                                                         : body->sizeHint().height();
    // The 180 is kept back for what stands around the scroll area. In a window 800 high the dialog
    // may reach 680, so rows of 300 get a minimum of 324 and longer ones stop at 500 and scroll.
    scroll->setMinimumHeight(std::min(rows + 24, std::max(80, most - 180)));
    // The size hint is read after the scroll area has its minimum height, since that minimum
    // enters into it.
    resize(width, std::min(most, sizeHint().height() + 40));
}

} // namespace veskora
