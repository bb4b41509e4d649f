/*
 * Turns one record into an expandable card by walking its columns once and sorting each into a
 * part of the card. Action cells become buttons, the other cells become labels or detail items
 * according to their card slot, and the collected widgets go to a ModernExpandableTableRow at the
 * end. Parts that no column supplies stay null or empty.
 */
#include "record_detail_card.h"

#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/expandable_detail_item.h"
#include "views/common/tables/modern_expandable_table_row.h"
#include "views/common/tables/record_delegates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The label has no parent yet; it gets one when it is put into a layout or handed over with the
// other parts.
QLabel* line(const QString& text, qreal points, int weight, const QString& name) {
    auto* label = new KitLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPointSizeF(points);
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    return label;
}

} // namespace

ModernExpandableTableRow* buildRecordDetailCard(const RecordColumns& source, int record,
                                                std::function<void(const QString&)> onAction,
                                                bool initiallyExpanded, QWidget* parent) {
    QWidget* title = nullptr;
    QWidget* subtitle = nullptr;
    QWidget* trailing = nullptr;
    QList<QWidget*> details;
    QWidget* actions = nullptr;
    // Made before the loop so that several Amount and Badge columns can stack in it in column
    // order. It counts as the trailing part only once one of them has added a label.
    auto* trailingBox = new QWidget;
    auto* trailingColumn = new QVBoxLayout(trailingBox);
    trailingColumn->setContentsMargins(0, 0, 0, 0);
    trailingColumn->setSpacing(2);
    const QPalette pal = parent ? parent->palette() : QPalette();

    for (int c = 0; c < source.columnCount(); ++c) {
        const QString text = source.text(record, c);
        // Actions are taken out before the card slot is looked at, so such a column never reaches
        // the switch below, whatever slot it names.
        if (source.kind(c) == CellKind::Actions) {
            // Only what this record offers, as its row and its card show.
            const QList<RowAction> offered = source.actionsOf(record, c);
            // The button row is made with the first action offered, so a record that offers none
            // hands over a null widget. A second actions column adds to the same row, and the
            // leading stretch pushes the buttons to its end.
            if (!actions && !offered.isEmpty()) {
                actions = new QWidget;
                auto* row = new QHBoxLayout(actions);
                row->setContentsMargins(0, 0, 0, 0);
                row->addStretch(1);
            }
            for (const RowAction& a : offered) {
                QPushButton* button = kitButton(a.label, KitButtonVariant::Outlined, actions);
                button->setObjectName(u"detailAction_"_s + a.key);
                // The key is copied into the lambda because a refers to a list that is gone after
                // this column. With the button as context, the connection ends with the button.
                QObject::connect(button, &QPushButton::clicked, button, [onAction, key = a.key] {
                    if (onAction)
                        onAction(key);
                });
                actions->layout()->addWidget(button);
            }
            continue;
        }
        const QColor tone = cellToneColor(source.tone(record, c), pal);
        switch (source.card(c)) {
        case CardSlot::Title:
            title = line(text, 11.5, QFont::Bold, u"detailTitle"_s);
            break;
        case CardSlot::Subtitle:
            subtitle = line(text, 9.5, QFont::Normal, u"detailSubtitle"_s);
            subtitle->setProperty("role", u"muted"_s);
            break;
        case CardSlot::Amount:
        case CardSlot::Badge: {
            QLabel* l = line(text, source.card(c) == CardSlot::Amount ? 11.5 : 9, QFont::Bold,
                             source.card(c) == CardSlot::Amount ? u"detailAmount"_s : u"detailBadge"_s);
            l->setStyleSheet(u"color: %1;"_s.arg(tone.name()));
            l->setAlignment(Qt::AlignRight);
            trailingColumn->addWidget(l);
            trailing = trailingBox;
            break;
        }
        case CardSlot::Detail:
            // A colour goes along only for a tone other than Normal.
            details << new ExpandableDetailItem(source.header(c), text, ComponentGlyph::Info,
                                                source.tone(record, c) == CellTone::Normal
                                                    ? std::nullopt
                                                    : std::optional<QColor>(tone));
            break;
        case CardSlot::Hidden:
            break;
        }
    }
    // With no amount or badge nobody takes the box over, and having no parent it would never be
    // deleted.
    if (!trailing)
        delete trailingBox;
    return new ModernExpandableTableRow(nullptr, title, subtitle, trailing, details, actions, initiallyExpanded,
                                        parent);
}

} // namespace veskora
