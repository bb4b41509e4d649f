#include "notices.h"

#include "config/style_tokens.h"
#include "services/service_error.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

const QColor Notices::success(0x10, 0xB9, 0x81);
const QColor Notices::failure(0xEF, 0x44, 0x44);
const QColor Notices::warning(0xF5, 0x9E, 0x0B);
const QColor Notices::orange(0xEF, 0x6C, 0x00);
const QColor Notices::printSuccess = ConstantTones::get().notice.success;
const QColor Notices::printFailure = ConstantTones::get().notice.failure;

QColor Notices::plainFill() {
    return ConstantTones::get().notice.background;
}

namespace {

const char* kBarName = "noticeBar";

// The notice's padding around its text, in pixels.
constexpr int kPadX = 16;
constexpr int kPadY = 12;
constexpr int kMinHeight = 44;

// The width the text needs on one line (its widest line when it holds line breaks).
int oneLineWidth(const QLabel* bar) {
    const QFontMetrics metrics(bar->font());
    int widest = 0;
    for (const QString& line : bar->text().split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const QMargins m = bar->contentsMargins();
    return widest + m.left() + m.right() + 2; // 2: the label's rounding of advances
}

// The top of a notice in a dialog: as low as it can stand without covering any of the dialog's
// buttons (its actions, its close button), moving up past each it would cover. A dialog with no
// such room takes it at its top edge.
int clearOfButtons(QWidget* dialog, QRect bar) {
    constexpr int gap = 8;
    QList<QRect> buttons;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog))
            buttons << QRect(b->mapTo(dialog, QPoint(0, 0)), b->size()).adjusted(0, -gap, 0, gap);
    for (;;) {
        int above = bar.top();
        for (const QRect& r : std::as_const(buttons))
            if (r.intersects(bar))
                above = qMin(above, r.top() - bar.height());
        if (above == bar.top())
            return bar.top();
        if (above < gap)
            return gap;
        bar.moveTop(above);
    }
}

void place(QLabel* bar) {
    QWidget* host = bar->parentWidget();
    if (!host)
        return;
    const int maxWidth = qMax(120, host->width() - 32);
    // A word-wrapped label's own size hint settles near 170 px and breaks short texts into
    // several lines: the text is measured on one line instead, up to the room there is.
    int width = bar->property("fixedNoticeWidth").toInt();
    if (width <= 0)
        width = oneLineWidth(bar);
    width = qMin(width, maxWidth);
    // The bar grows with its wrapped lines; the padding is in the contents margins, so the
    // label's height for this width counts it.
    const int height = qMax(kMinHeight, bar->heightForWidth(width));
    const int x = (host->width() - width) / 2;
    int y = host->height() - height - 24;
    if (qobject_cast<QDialog*>(host))
        y = clearOfButtons(host, QRect(x, y, width, height));
    bar->setGeometry(x, y, width, height);
    bar->raise();
}

// Keeps the bar in place when its window changes size.
class NoticePlacer : public QObject {
public:
    explicit NoticePlacer(QLabel* bar) : QObject(bar), _bar(bar) { bar->parentWidget()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && _bar && watched == _bar->parentWidget())
            place(_bar);
        return false;
    }

private:
    QPointer<QLabel> _bar;
};

} // namespace

QLabel* Notices::current(QWidget* context) {
    if (!context)
        return nullptr;
    QWidget* host = context->window();
    for (QLabel* bar : host->findChildren<QLabel*>(QString::fromLatin1(kBarName), Qt::FindDirectChildrenOnly)) {
        if (!bar->property("noticeClosing").toBool())
            return bar;
    }
    return nullptr;
}

void Notices::hide(QWidget* context) {
    while (QLabel* bar = current(context)) {
        bar->setProperty("noticeClosing", true);
        bar->hide();
        bar->deleteLater();
    }
}

void Notices::show(QWidget* context, const QString& text, std::optional<QColor> color, int durationMs,
                   std::optional<int> width) {
    if (!context)
        return;
    hide(context);
    QWidget* host = context->window();
    auto* bar = new KitLabel(host);
    markAsNotice(bar);
    bar->setObjectName(QString::fromLatin1(kBarName));
    bar->setTextFormat(Qt::PlainText);
    bar->setWordWrap(true);
    bar->setText(text);
    bar->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    const QColor fill = color.value_or(plainFill());
    // Padding and size are set on the widget, not in the style sheet, so that the measuring in
    // place() sees the font and the room the text is drawn with.
    bar->setStyleSheet(u"QLabel#noticeBar { background: %1; color: white; border-radius: 8px; }"_s.arg(fill.name()));
    QFont font = bar->font();
    font.setPixelSize(13);
    bar->setFont(font);
    bar->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
    bar->setProperty("noticeColor", fill);
    bar->setProperty("fixedNoticeWidth", width.value_or(0));
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    new NoticePlacer(bar);
    place(bar);
    bar->show();
    announceNotice(bar);
    QPointer<QLabel> guard(bar);
    QTimer::singleShot(durationMs, bar, [guard] {
        if (!guard)
            return;
        guard->setProperty("noticeClosing", true);
        guard->hide();
        guard->deleteLater();
    });
}

QString failureNotice(const QString& prefix, const std::exception& e, const QString& plain) {
    const std::optional<QString> cause = ServiceError::causeOf(e);
    return cause ? prefix + u": "_s + *cause : plain;
}

NoticeBar::NoticeBar(Look look, QWidget* parent) : QLabel(parent), _look(look), _timer(new QTimer(this)) {
    markAsNotice(this);
    setObjectName(u"notice"_s);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    if (_look == Look::Print)
        setMargin(12);
    hide();
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, &QWidget::hide);
}

void NoticeBar::showNotice(const QString& text, std::optional<QColor> color, int durationMs) {
    const QString fill = color.value_or(Notices::plainFill()).name();
    setStyleSheet(_look == Look::Print
                      ? u"QLabel { background: %1; color: white; border-radius: 8px; }"_s.arg(fill)
                      : u"QLabel { background: %1; color: white; border-radius: 10px; padding: 10px 14px;"
                        " font-weight: 600; }"_s.arg(fill));
    const bool wasShowing = isVisible();
    setText(text);
    show();
    raise();
    announceNotice(this, wasShowing);
    _timer->start(durationMs);
}

} // namespace veskora
