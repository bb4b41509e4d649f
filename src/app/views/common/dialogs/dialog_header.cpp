/*
 * Builds the top row of a dialog from an icon, two stacked text lines and a close button, and
 * appends it to the given layout. The widgets belong to the dialog, and the returned pointers let
 * the caller change the texts and connect the button, which does nothing by itself.
 */
#include "dialog_header.h"

#include "config/style_tokens.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/plain_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

DialogHeader addDialogHeader(QBoxLayout* into, QWidget* dialog, ComponentGlyph glyph, const QString& title,
                             const QString& subtitle, bool tile) {
    // The theme is read from the parent where there is one, otherwise from the dialog itself.
    const StyleTokens t = StyleTokens::forWidget(dialog->parentWidget() ? dialog->parentWidget() : dialog);
    DialogHeader h;
    auto* row = new QHBoxLayout;
    auto* icon = new KitLabel(dialog);
    icon->setObjectName(u"dialogHeaderIcon"_s);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(glyphPixmap(glyph, t.primary, tile ? 22 : 26));
    if (tile) {
        const QColor& p = t.primary;
        icon->setFixedSize(40, 40);
        // The selector matches the object name set above, so both must change together.
        icon->setStyleSheet(u"#dialogHeaderIcon { background: rgba(%1, %2, %3, 14%); border-radius: 10px; }"_s
                                .arg(p.red()).arg(p.green()).arg(p.blue()));
    }
    row->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    h.title = plainLabel(title, t.title, dialog);
    h.subtitle = plainLabel(subtitle, t.subtitle, dialog);
    h.subtitle->setWordWrap(true);
    titles->addWidget(h.title);
    titles->addWidget(h.subtitle);
    // The stretch gives spare width to the titles and keeps the button at the far edge.
    row->addLayout(titles, 1);
    h.close = kitButton(QString(), KitButtonVariant::Text, dialog);
    h.close->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 20));
    h.close->setToolTip(u"Close"_s);
    h.close->setAccessibleName(u"Close"_s);
    row->addWidget(h.close, 0, Qt::AlignTop);
    into->addLayout(row);
    return h;
}

} // namespace veskora
