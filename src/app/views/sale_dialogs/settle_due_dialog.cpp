/*
 * Shows one unpaid bill and settles it in full with the payment method picked from three pills.
 * The constructor builds the whole dialog from a copied bill, and the look decides the wording and
 * which of the two customer-line helpers fills the bill box. A pill click passes through
 * setMethod, which stores the method and has _restyle repaint the pills from it. The confirm
 * button starts a coroutine that sends the bill id and the stored method to the repository, then
 * refreshes the till, closes the dialog and calls back, in that order. A flag set before the first
 * wait keeps a second press from starting another settlement.
 */
#include "settle_due_dialog.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "utils/money_formatter.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::StringLiterals;

const QString SettleDueDialog::refusedNotice = u"The payment was not recorded. Please try again."_s;

namespace {

const QColor kGreen(0x10, 0xB9, 0x81);
const QColor kOrange(0xEA, 0x58, 0x0C);

// Banknotes, QR code and card, drawn so they take the tile's colour.
QIcon methodIcon(const QString& kind, const QColor& color) {
    // Shapes are placed as fractions of a 22-unit square, while the pixmap holds 44 by 44 real
    // pixels at ratio 2, so the strokes stay sharp on dense screens.
    const int size = 22;
    QPixmap pm(QSize(size, size) * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal s = size;
    if (kind == u"cash") {
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.28, s * 0.84, s * 0.46), 2, 2);
        p.drawEllipse(QPointF(s * 0.5, s * 0.51), s * 0.1, s * 0.1);
    } else if (kind == u"upi") {
        // Three corner squares suggest a QR code. At 22 units the first starts at 3.08 and is 6.6
        // wide, ending at 9.68, which leaves a gap before the next one at 12.32.
        for (QPointF at : {QPointF(0.14, 0.14), QPointF(0.56, 0.14), QPointF(0.14, 0.56)})
            p.drawRect(QRectF(s * at.x(), s * at.y(), s * 0.3, s * 0.3));
        p.setBrush(color);
        p.drawRect(QRectF(s * 0.6, s * 0.6, s * 0.1, s * 0.1));
        p.drawRect(QRectF(s * 0.76, s * 0.76, s * 0.1, s * 0.1));
    } else {
        // Any kind other than "cash" and "upi" is drawn as a card, so an unknown kind still yields
        // an icon.
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.22, s * 0.84, s * 0.56), 2.5, 2.5);
        p.drawLine(QPointF(s * 0.08, s * 0.4), QPointF(s * 0.92, s * 0.4));
        p.drawLine(QPointF(s * 0.2, s * 0.62), QPointF(s * 0.42, s * 0.62));
    }
    return QIcon(pm);
}

// The test ignores case and matches anywhere in the name, so "Walk-in Customer" counts as unnamed
// just as a missing or empty name does.
bool isNamed(const std::optional<QString>& name) {
    return name && !name->isEmpty() && !name->toLower().contains(u"walk-in"_s);
}

} // namespace

SettleDueDialog::SettleDueDialog(const Bill& bill, DataRepository& repository, PosProvider* pos,
                                 std::function<void()> onSettled, QWidget* parent, Look look)
    : QDialog(parent), _bill(bill), _repository(repository), _pos(pos), _onSettled(std::move(onSettled)) {
    const bool page = look == Look::DuesPage;
    const QString titleText = page ? u"Settle Bill "_s + bill.billNumber : u"Settle Pending Due"_s;
    setObjectName(u"settleDueDialog"_s);
    setWindowTitle(titleText);
    setModal(true);
    setFixedWidth(440);
    const bool dark = AppStyle::isDark(palette());

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(22, 20, 22, 20);
    root->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* icon = new KitLabel(this);
    icon->setPixmap(methodIcon(u"card"_s, kGreen).pixmap(26, 26));
    header->addWidget(icon);
    auto* title = new KitLabel(titleText, this);
    title->setTextFormat(Qt::PlainText);
    title->setProperty("role", u"title"_s);
    header->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setAccessibleName(u"Close"_s);
    close->setObjectName(u"settleClose"_s);
    close->setAutoRaise(true);
    close->setIcon(glyphIcon(ComponentGlyph::Close, palette().color(QPalette::PlaceholderText), 18));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    root->addLayout(header);

    auto* box = new QFrame(this);
    box->setObjectName(u"settleBillBox"_s);
    // The selector carries the object name because labels are frames too: a plain QFrame rule
    // would put the border and background around every label inside the box.
    box->setStyleSheet(
        u"QFrame#settleBillBox { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
            dark ? u"rgba(255,255,255,0.04)"_s : u"rgba(0,0,0,0.025)"_s,
            palette().color(QPalette::Mid).name()));
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(14, 12, 14, 12);
    bl->setSpacing(6);
    auto* row = new QHBoxLayout;
    auto* number = new KitLabel(box);
    number->setObjectName(u"settleBillNumber"_s);
    // Plain text is set before the content arrives, so a bill number containing markup characters
    // is shown literally.
    number->setTextFormat(Qt::PlainText);
    number->setText(bill.billNumber);
    QFont nf = number->font();
    nf.setWeight(QFont::Bold);
    number->setFont(nf);
    row->addWidget(number, 1);
    auto* amount = new KitLabel(MoneyFormatter(0).format(bill.totalAmount), box);
    amount->setObjectName(u"settleBillAmount"_s);
    QFont af = amount->font();
    af.setWeight(QFont::Bold);
    af.setPixelSize(18);
    amount->setFont(af);
    amount->setStyleSheet(u"color: %1;"_s.arg(kOrange.name()));
    row->addWidget(amount);
    bl->addLayout(row);
    // Index 0 is the customer and index 1 the phone, which decides the glyph and object name
    // below. The till look supplies a single entry, and its empty string for a walk-in bill is
    // skipped, leaving no customer row.
    const QStringList lines = page ? duesPageCustomerLines(bill) : QStringList{customerLine(bill)};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& who = lines.at(i);
        if (who.isEmpty())
            continue;
        auto* whoRow = new QHBoxLayout;
        whoRow->setSpacing(6);
        auto* person = new KitLabel(box);
        person->setPixmap(
            glyphPixmap(i == 0 ? ComponentGlyph::Person : ComponentGlyph::Phone, palette().color(QPalette::PlaceholderText), 16));
        whoRow->addWidget(person);
        auto* name = new KitLabel(box);
        name->setObjectName(i == 0 ? u"settleCustomer"_s : u"settlePhone"_s);
        name->setTextFormat(Qt::PlainText);
        name->setText(who);
        name->setProperty("role", u"muted"_s);
        whoRow->addWidget(name, 1);
        bl->addLayout(whoRow);
    }
    root->addWidget(box);

    auto* heading = new KitLabel(page ? u"Select Settlement Payment Method:"_s : u"SELECT PAYMENT METHOD"_s, this);
    heading->setProperty("role", u"muted"_s);
    QFont hf = heading->font();
    hf.setPixelSize(11);
    hf.setWeight(QFont::Bold);
    hf.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    heading->setFont(hf);
    root->addWidget(heading);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(10);
    pills->addWidget(_payMethodPill(u"cash"_s, u"Cash"_s, u"cash"_s), 1);
    pills->addWidget(_payMethodPill(u"upi"_s, u"UPI / QR"_s, u"upi"_s), 1);
    pills->addWidget(_payMethodPill(u"card"_s, u"Card"_s, u"card"_s), 1);
    root->addLayout(pills);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"settleCancel"_s);
    cancel->setProperty("variant", u"outlined"_s);
    cancel->setMinimumHeight(44);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    _confirm = new QPushButton(page ? u"Confirm Settle"_s : u"Confirm Payment"_s, this);
    _confirm->setObjectName(u"confirmPaymentButton"_s);
    _confirm->setMinimumHeight(44);
    _confirm->setIcon(glyphIcon(ComponentGlyph::Check, Qt::white, 18));
    _confirm->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; border-radius: 12px;"
                            u" font-weight: 600; } QPushButton:disabled { background: %2; }"_s.arg(
                                kGreen.name(), kGreen.lighter(140).name()));
    // The returned task is dropped on purpose: a QCoro task starts running at the call and carries
    // on after its handle is gone.
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    actions->addWidget(cancel, 1);
    actions->addWidget(_confirm, 2);
    root->addSpacing(4);
    root->addLayout(actions);
    // Must come after the pills are made, since it walks _pills. It marks the default method,
    // "cash", as chosen before the dialog is first shown.
    _restyle();
}

QString SettleDueDialog::customerLine(const Bill& bill) {
    if (!isNamed(bill.customerName))
        return {};
    QString line = *bill.customerName;
    // A phone of ten zeros is treated as no phone. "Asha" with "5550100" gives "Asha (5550100)",
    // while "Asha" with "0000000000" gives just "Asha".
    if (bill.customerPhone && !bill.customerPhone->isEmpty() && *bill.customerPhone != u"0000000000")
        line += u" ("_s + *bill.customerPhone + u")"_s;
    return line;
}

// Unlike customerLine, this returns at least one line and does not filter: a stored walk-in name
// is shown as it stands, and any non-empty phone becomes the second line, ten zeros included.
QStringList SettleDueDialog::duesPageCustomerLines(const Bill& bill) {
    const QString name = bill.customerName.value_or(QString());
    QStringList lines{name.isEmpty() ? u"Walk-in Customer"_s : name};
    if (bill.customerPhone && !bill.customerPhone->isEmpty())
        lines << *bill.customerPhone;
    return lines;
}

// Makes one method button and registers it in _pills. The method and icon kind are kept as
// properties so that _restyle can later match and redraw the button without a separate table.
QToolButton* SettleDueDialog::_payMethodPill(const QString& value, const QString& label,
                                             const QString& iconKind) {
    auto* pill = new QToolButton(this);
    pill->setObjectName(u"payMethod_"_s + value);
    pill->setProperty("method", value);
    pill->setProperty("iconKind", iconKind);
    pill->setText(label);
    pill->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    pill->setIconSize(QSize(22, 22));
    pill->setMinimumHeight(70);
    pill->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pill->setCursor(Qt::PointingHandCursor);
    connect(pill, &QToolButton::clicked, this, [this, value] { setMethod(value); });
    _pills.append(pill);
    return pill;
}

// The value is stored unchecked and is what confirm sends. One that matches no pill leaves all the
// pills unchosen.
void SettleDueDialog::setMethod(const QString& method) {
    _method = method;
    _restyle();
}

// Repaints every pill rather than just the two that changed, so the result depends on _method
// alone and repeated calls are harmless.
void SettleDueDialog::_restyle() {
    const QColor primary = AppTheme::dynamicPrimary();
    const QColor text = palette().color(QPalette::Text);
    for (QToolButton* pill : std::as_const(_pills)) {
        const bool chosen = pill->property("method").toString() == _method;
        pill->setProperty("chosen", chosen);
        // The colour is painted into the icon, so a change of choice needs a new icon as well as a
        // new style sheet.
        pill->setIcon(methodIcon(pill->property("iconKind").toString(), chosen ? Qt::white : text));
        pill->setStyleSheet(
            chosen
                ? u"QToolButton { background: %1; color: white; border: 1.5px solid %1; border-radius: 12px;"
                  u" font-weight: 600; }"_s.arg(primary.name())
                : u"QToolButton { background: transparent; color: %1; border: 1px solid %2; border-radius: "
                  u"12px;"
                  u" font-weight: 600; }"_s.arg(text.name(), palette().color(QPalette::Mid).name()));
    }
}

// Runs the settlement across waits during which the dialog may be destroyed. Everything needed
// after a wait is therefore a local copy, and members are touched only once the guarded pointer
// says the dialog is still there.
QCoro::Task<> SettleDueDialog::confirm() {
    if (_isSettling)
        co_return;
    QPointer self(this);
    // Copied before the first wait: the dialog may be gone when the answer comes.
    DataRepository& repository = _repository;
    QPointer<PosProvider> pos(_pos);
    const std::function<void()> onSettled = _onSettled;
    const qint64 billId = _bill.id;
    const QString method = _method;
    // Set before the wait so that a second call returns at once. Success does not clear it, which
    // keeps the button disabled through the dues refresh until the dialog closes.
    _isSettling = true;
    _confirm->setEnabled(false);
    bool settled = false;
    try {
        settled = co_await repository.settleBill(billId, method);
    } catch (...) {
        settled = false; // never throws by contract; a surprise counts as refused
    }
    // A refusal, or an exception turned into one, re-enables the button for another try and skips
    // both the refresh and the callback.
    if (!settled) {
        if (self) {
            _isSettling = false;
            _confirm->setEnabled(true);
            Notices::show(this, refusedNotice, Notices::failure, 4000);
        }
        co_return;
    }
    // The provider is optional and may vanish during the wait; the guarded pointer covers both
    // cases. Waiting here means the dues figures are reloaded before the dialog closes.
    if (pos)
        co_await pos->loadPendingDues();
    if (self)
        accept();
    // Runs from the local copy, so the callback is still called when the dialog was destroyed
    // while the answer was pending.
    if (onSettled)
        onSettled();
}

} // namespace veskora
