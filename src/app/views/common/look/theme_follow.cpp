/*
 * Recolours a built page by matching colours, not by knowing its widgets: the old and new tokens
 * become a colour map, which is applied to style sheets and to label palettes. A follower object
 * per page watches for palette and style events, waits for the event loop, compares the tokens
 * with those it last applied and runs the recolouring if they differ. It then stores the new
 * tokens, which are the starting point of the next switch.
 */
#include "theme_follow.h"

#include "config/app_style.h"
#include "config/style_tokens.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace veskora {

namespace {

// The old theme's tones to the new theme's, by colour; a colour two tones share keeps the first.
QHash<QRgb, QColor> toneMap(const StyleTokens& from, const StyleTokens& to) {
    // Both themes go through this one list, so equal positions mean the same tone. A tone that is
    // not listed is not carried over, and moving entries changes which one wins when two share a
    // colour.
    const auto tones = [](const StyleTokens& t) {
        return QList<QColor>{t.page,          t.surface,       t.surfaceAlt,        t.surfaceRaised,
                             t.surfaceTint,   t.border,        t.textPrimary,       t.mutedText,
                             t.inactive,      t.inactiveText,  t.title.color,       t.heading.color,
                             t.subtitle.color, t.body.color,   t.fieldLabel.color,  t.caption.color,
                             t.amountText.color, t.primary,    t.primaryDark,       t.primaryLight,
                             t.successText,   t.warningText,   t.dangerText,        t.infoText};
    };
    const QList<QColor> a = tones(from);
    const QList<QColor> b = tones(to);
    QHash<QRgb, QColor> map;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!map.contains(a[i].rgba()))
            map.insert(a[i].rgba(), b[i]);
    return map;
}

// Replaced text goes to a separate string and is not scanned again, so a new tone that equals
// another old tone is not mapped twice.
QString restyledSheet(const QString& sheet, const QHash<QRgb, QColor>& map) {
    // The word boundary rejects longer runs of digits, such as seven, and three-digit shorthand
    // does not match either.
    static const QRegularExpression hex(QStringLiteral("#([0-9a-fA-F]{8}|[0-9a-fA-F]{6})\\b"));
    QString out;
    qsizetype last = 0;
    for (auto it = hex.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sheet).mid(last, m.capturedStart() - last);
        // #aarrggbb keeps its own opacity; only the tone changes.
        const QColor old(m.captured());
        const auto found = map.constFind(QColor(old.red(), old.green(), old.blue()).rgba());
        if (found == map.constEnd()) {
            out += m.captured();
        } else {
            QColor next = *found;
            next.setAlpha(old.alpha());
            // Nine characters are the # and eight digits: #40 followed by an old tone comes out as
            // #40 followed by the new one.
            out += next.name(m.capturedLength() == 9 ? QColor::HexArgb : QColor::HexRgb);
        }
        last = m.capturedEnd();
    }
    out += QStringView(sheet).mid(last);
    return out;
}

// The page is the parent, so the follower dies with it and the raw page pointer stays valid.
class ThemeFollower : public QObject {
public:
    ThemeFollower(QWidget* page, std::function<void()> after)
        : QObject(page), _page(page), _after(std::move(after)), _tokens(StyleTokens::forWidget(page)) {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _page && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) &&
            !_queued) {
            // One switch can send several events; the flag folds them into a single pass.
            _queued = true;
            QTimer::singleShot(0, this, [this] { _restyle(); });
        }
        return false;
    }

private:
    void _restyle() {
        // Cleared first, because setting the page's own sheet below can queue another pass. That
        // one finds the tokens unchanged and stops.
        _queued = false;
        const StyleTokens now = StyleTokens::forWidget(_page);
        if (now.dark == _tokens.dark && now.primary == _tokens.primary)
            return;
        restyleForTheme(_page, _tokens, now);
        _tokens = now;
        if (_after)
            _after();
    }

    QWidget* _page;
    std::function<void()> _after;
    StyleTokens _tokens;
    bool _queued = false;
};

} // namespace

void restyleForTheme(QWidget* root, const StyleTokens& from, const StyleTokens& to) {
    if (!root)
        return;
    const QHash<QRgb, QColor> map = toneMap(from, to);
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren leaves out the root itself.
    widgets.prepend(root);
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->styleSheet().isEmpty()) {
            const QString next = restyledSheet(w->styleSheet(), map);
            if (next != w->styleSheet())
                w->setStyleSheet(next);
        }
        // Labels without a palette of their own are skipped, as they have no text colour set on
        // them to carry over.
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || !label->testAttribute(Qt::WA_SetPalette))
            continue;
        const QColor text = label->palette().color(QPalette::WindowText);
        const auto found = map.constFind(QColor(text.red(), text.green(), text.blue()).rgba());
        if (found == map.constEnd())
            continue;
        QColor next = *found;
        next.setAlpha(text.alpha());
        // The application's sheet keeps the palette a label had when it was polished and puts it
        // back whenever it polishes the label again (the next colour chosen): taken off and put
        // back around the change, the sheet keeps this palette instead of the first theme's.
        QStyle* style = label->style();
        style->unpolish(label);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, next);
        label->setPalette(pal);
        style->polish(label);
    }
}

void followTheme(QWidget* page, std::function<void()> after) {
    if (page)
        new ThemeFollower(page, std::move(after));
}

} // namespace veskora
