/*
 * Builds and runs the modal prompt that offers a newer program version and hands its download link
 * to the platform's launcher. The constructor lays out the whole window from the update info it is
 * given, and later steps read only the stored copy. Pressing the update button starts a coroutine
 * that checks the link, tries to open it and reports trouble in a notice bar inside the dialog.
 * The forced-update flag is honoured in three places that must agree: the missing "Later" button,
 * the Escape key and the close event. The window has no system frame, so its background, header
 * tint and outline are painted here.
 */
#include "update_dialog.h"

#include "config/style_tokens.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "platform.h"
#include "services/app_update_service.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {


// Plain text format keeps version strings and release notes literal: a note containing "<b>" shows
// those characters instead of being read as markup.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* glyphLabel(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent) {
    auto* l = new KitLabel(parent);
    l->setPixmap(glyphPixmap(glyph, color, size));
    l->setFixedSize(size, size);
    return l;
}

// The round badge in the primary colour holding the update icon.
class UpdateBadge : public QWidget {
public:
    explicit UpdateBadge(QWidget* parent) : QWidget(parent) { setFixedSize(44, 44); }

protected:
    // Insetting the 44 pixel square by 11 on each side leaves a centred 22 by 22 area for the
    // glyph. The primary colour is looked up on each paint.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::dynamicPrimary());
        p.drawEllipse(QRectF(rect()));
        paintGlyph(p, ComponentGlyph::Update, QRectF(rect()).adjusted(11, 11, -11, -11), Qt::white);
    }
};

} // namespace

// Takes over the info by move, so the body must read _info, not the emptied parameter. Colours
// written into style sheets and pixmaps here are fixed at construction, while paintEvent looks its
// own up again on each paint.
UpdateDialog::UpdateDialog(AppUpdateInfo info, QWidget* parent) : QDialog(parent), _info(std::move(info)) {
    setObjectName(u"updateDialog"_s);
    setWindowTitle(u"New Version Available"_s);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Leaves the corners outside the rounded shape see-through. It also means that paintEvent has
    // to supply the background.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFixedWidth(dialogWidth);

    const bool dark = AppStyle::isDark(palette());
    const QColor primary = AppTheme::dynamicPrimary();
    const StyleTokens t = StyleTokens::current(dark);
    const QColor muted = t.mutedText;

    auto* column = new QVBoxLayout(this);
    // There are no side or top margins, so the header can span the full width; the rows below
    // bring their own 22 pixel side margins.
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(16);

    // Header band, lightly tinted with the primary colour (painted in paintEvent).
    auto* header = new QWidget(this);
    header->setObjectName(u"updateHeader"_s);
    // Must stay equal to the 96 pixel band filled in paintEvent, or the tint and the header's
    // content no longer line up.
    header->setFixedHeight(96);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(22, 18, 22, 14);
    headerRow->setSpacing(14);
    headerRow->addWidget(new UpdateBadge(header), 0, Qt::AlignTop);
    auto* titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(8);
    auto* title = plainLabel(u"New Version Available"_s, header);
    title->setStyleSheet(u"font-size: 17px; font-weight: 700;"_s);
    titleColumn->addWidget(title);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto* current = plainLabel(u"v"_s + _info.currentVersion, header);
    current->setObjectName(u"updateCurrentVersion"_s);
    current->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 8px; padding: 3px 9px;"
                           " font-weight: 600; font-size: 12px; }"_s.arg(
                               t.border.name(), muted.name()));
    chips->addWidget(current);
    chips->addWidget(glyphLabel(ComponentGlyph::ArrowForward, muted, 16, header));
    auto* latest = plainLabel(u"v"_s + _info.latestVersion, header);
    latest->setObjectName(u"updateLatestVersion"_s);
    // The tint is translucent, so it is written as #AARRGGBB; the default name() would give
    // #RRGGBB and lose the alpha.
    latest->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 8px; padding: 3px 9px;"
                          " font-weight: 700; font-size: 12px; }"_s.arg(
                              withOpacity(primary, dark ? 0.25 : 0.14).name(QColor::HexArgb),
                              (dark ? AppTheme::dynamicPrimaryLight() : primary).name()));
    chips->addWidget(latest);
    chips->addStretch();
    titleColumn->addLayout(chips);
    headerRow->addLayout(titleColumn, 1);
    column->addWidget(header);

    // The body box: the standard text and, when there are any, the release notes.
    auto* body = new QFrame(this);
    body->setObjectName(u"updateBody"_s);
    // The id selector confines the box to this frame. A bare QFrame rule would also match the
    // frames inside it, labels included, because QLabel derives from QFrame.
    body->setStyleSheet(
        u"QFrame#updateBody { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
            t.surfaceAlt.name(),
            t.border.name()));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(14, 14, 14, 14);
    bodyColumn->setSpacing(10);
    auto* infoRow = new QHBoxLayout;
    infoRow->setSpacing(10);
    infoRow->addWidget(glyphLabel(ComponentGlyph::Info, primary, 18, body), 0, Qt::AlignTop);
    auto* message = plainLabel(
        u"A new version is available. Update now to enjoy the latest features and improvements."_s, body);
    message->setWordWrap(true);
    infoRow->addWidget(message, 1);
    bodyColumn->addLayout(infoRow);
    // Notes made up of blanks alone count as none, which drops the divider together with the text.
    const QString notes = _info.releaseNotes.trimmed();
    if (!notes.isEmpty()) {
        auto* divider = new QFrame(body);
        divider->setFixedHeight(1);
        divider->setStyleSheet(
            u"background: %1; border: none;"_s.arg(t.border.name()));
        bodyColumn->addWidget(divider);
        auto* notesLabel = plainLabel(notes, body);
        notesLabel->setObjectName(u"updateReleaseNotes"_s);
        notesLabel->setWordWrap(true);
        notesLabel->setStyleSheet(u"color: %1;"_s.arg(muted.name()));
        bodyColumn->addWidget(notesLabel);
    }
    auto* bodyHolder = new QHBoxLayout;
    bodyHolder->setContentsMargins(22, 0, 22, 0);
    bodyHolder->addWidget(body);
    column->addLayout(bodyHolder);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(22, 0, 22, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    if (!_info.forceUpdate) {
        auto* later = new QPushButton(u"Later"_s, this);
        later->setObjectName(u"updateLater"_s);
        later->setProperty("variant", u"outlined"_s);
        later->setCursor(Qt::PointingHandCursor);
        connect(later, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(later);
    }
    auto* updateNow = new QPushButton(u"Update Now"_s, this);
    updateNow->setObjectName(u"updateNow"_s);
    updateNow->setIcon(glyphIcon(ComponentGlyph::Download, Qt::white, 18));
    updateNow->setCursor(Qt::PointingHandCursor);
    updateNow->setDefault(true);
    // The task is not kept: the coroutine starts at once and carries on by itself after the click
    // handler returns.
    connect(updateNow, &QPushButton::clicked, this, [this] { _updateNow(); });
    buttons->addWidget(updateNow);
    column->addLayout(buttons);

    _notice = new NoticeBar(NoticeBar::Look::Dialog, this);
    _notice->setObjectName(u"updateNotice"_s);
    auto* noticeHolder = new QHBoxLayout;
    noticeHolder->setContentsMargins(22, 0, 22, 0);
    noticeHolder->addWidget(_notice);
    column->addLayout(noticeHolder);
}

// Visibility is asked relative to the dialog, so a notice that is switched on counts even while
// the dialog itself is not on screen. A hidden notice gives an empty string, whatever text it last
// held.
QString UpdateDialog::noticeText() const {
    return _notice->isVisibleTo(this) ? _notice->text() : QString();
}

void UpdateDialog::_showNotice(const QString& text, const QColor& color) {
    _notice->showNotice(text, color, noticeMs);
    // Lets the dialog grow to make room for the notice; the width stays fixed.
    adjustSize();
}

QCoro::Task<> UpdateDialog::_updateNow() {
    // The dialog can be destroyed while a launch is awaited, so members are touched after an await
    // only if this pointer is still set. The link and URL are locals of the coroutine and outlive
    // the dialog.
    QPointer self(this);
    try {
        const QString link = _info.downloadUrl();
        if (link.isEmpty()) {
            _showNotice(u"No download URL configured for this platform."_s, StyleTokens::forWidget(this).warning);
            co_return;
        }
        // Strict parsing rejects a malformed link instead of repairing it. The exception thrown
        // for it lands in the outer catch and becomes an "Update error" notice.
        const QUrl url(link, QUrl::StrictMode);
        if (!url.isValid())
            throw std::runtime_error(url.errorString().toStdString());
        // Only web links leave the program; a file: or custom-scheme link from the service must not
        // start a local handler.
        bool opened = false;
        engine::UrlLauncher* launcher = engine::Platform::urlLauncher();
        // With no launcher, or a link that is not allowed, both attempts are skipped and the
        // "Could not open" notice follows.
        if (launcher && engine::UrlLauncher::isAllowed(url)) {
            try {
                opened = co_await launcher->launchUrl(url, engine::LaunchMode::ExternalApplication);
            } catch (const std::exception&) {
                opened = false;
            }
            // The second launch mode is tried when the first one returned false or threw, and only
            // while the dialog still exists.
            if (!opened && self) {
                try {
                    opened = co_await launcher->launchUrl(url, engine::LaunchMode::PlatformDefault);
                } catch (const std::exception&) {
                    opened = false;
                }
            }
        }
        // A successful launch shows nothing and leaves the dialog open.
        if (self && !opened)
            _showNotice(u"Could not open download link: "_s + link, StyleTokens::forWidget(this).danger);
    } catch (const std::exception& e) {
        if (self)
            _showNotice(u"Update error: "_s + QString::fromUtf8(e.what()), StyleTokens::forWidget(this).danger);
    }
}

void UpdateDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppStyle::isDark(palette());
    // The half pixel inset centres the 1 pixel outline on whole pixels and keeps it from being cut
    // off at the window's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, AppStyle::dialogRadius, AppStyle::dialogRadius);
    p.fillPath(shape, palette().color(QPalette::Base));
    // The header band, clipped to the rounded top.
    p.save();
    // Without the clip the square band would paint over the transparent corners. The clip is
    // undone before the outline is drawn, as it would cut away the outer half of that line.
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, width(), 96), withOpacity(AppTheme::dynamicPrimary(), dark ? 0.16 : 0.08));
    p.restore();
    p.setPen(QPen(StyleTokens::current(dark).border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void UpdateDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is the back request: a forced update stays.
    if (event->key() == Qt::Key_Escape && _info.forceUpdate) {
        event->accept();
        return;
    }
    // Other keys go on to QDialog, which keeps Enter working for the default button and lets
    // Escape reject an optional update.
    QDialog::keyPressEvent(event);
}

// Ignoring the event keeps the window open, and this holds for a close() call from code as well as
// for the window system's request.
void UpdateDialog::closeEvent(QCloseEvent* event) {
    if (_info.forceUpdate) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace veskora
