#include "views/common/inputs/segment_track.h"

#include "config/style_tokens.h"
#include "views/common/look/kit_accessibility.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

QWidget* segmentTrack(const QStringList& choices, const QString& current, const QString& namePrefix,
                      std::function<void(const QString&)> onChoose, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    auto* track = new QFrame(parent);
    track->setObjectName(namePrefix + u"Track"_s);
    track->setStyleSheet(u"QFrame#%1 { background: %2; border-radius: 10px; }"_s.arg(track->objectName(),
                                                                                      t.surfaceAlt.name()));
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    // One of the choices is chosen. No button group keeps them so: Qt would then stop Tab on the
    // chosen button only; each click puts the checks right itself, and a click on the chosen button
    // keeps it raised until the owner rebuilds.
    QList<QPushButton*> buttons;
    for (const QString& c : choices) {
        auto* b = new QPushButton(c, track);
        b->setObjectName(namePrefix + c);
        b->setCheckable(true);
        b->setChecked(c == current);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAccessibleName(c);
        markAsOneOfChoices(b);
        b->setStyleSheet(
            u"QPushButton { border: none; border-radius: 8px; padding: 4px 12px; color: %1; background: transparent; }"
            "QPushButton:checked { background: %2; color: %3; font-weight: 700; }"
            "QPushButton:focus { outline: none; border: 1px solid %4; }"_s.arg(
                t.mutedText.name(), t.dark ? t.border.name() : t.surface.name(), t.textPrimary.name(), t.primary.name()));
        buttons << b;
        row->addWidget(b);
    }
    for (QPushButton* b : buttons)
        QObject::connect(b, &QPushButton::clicked, track, [buttons, b, onChoose, c = b->text()] {
            for (QPushButton* other : buttons)
                other->setChecked(other == b);
            onChoose(c);
        });
    return track;
}

} // namespace veskora
