#include "views/common/inputs/segment_track.h"

#include "config/style_tokens.h"

#include <QButtonGroup>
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
    // Exclusive, so a click on the chosen button keeps it raised until the owner rebuilds.
    auto* group = new QButtonGroup(track);
    group->setExclusive(true);
    for (const QString& c : choices) {
        auto* b = new QPushButton(c, track);
        b->setObjectName(namePrefix + c);
        b->setCheckable(true);
        b->setChecked(c == current);
        b->setCursor(Qt::PointingHandCursor);
        b->setAccessibleName(c);
        b->setStyleSheet(
            u"QPushButton { border: none; border-radius: 8px; padding: 4px 12px; color: %1; background: transparent; }"
            "QPushButton:checked { background: %2; color: %3; font-weight: 700; }"
            "QPushButton:focus { outline: none; border: 1px solid %4; }"_s.arg(
                t.mutedText.name(), t.dark ? t.border.name() : t.surface.name(), t.textPrimary.name(), t.primary.name()));
        QObject::connect(b, &QPushButton::clicked, track, [onChoose, c] { onChoose(c); });
        group->addButton(b);
        row->addWidget(b);
    }
    return track;
}

} // namespace veskora
