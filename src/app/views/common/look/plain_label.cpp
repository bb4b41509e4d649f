/*
 * Builds a KitLabel whose text format is fixed to plain, so markup in the text shows literally.
 */
#include "plain_label.h"
#include "views/common/look/kit_label.h"

#include <QLabel>

namespace veskora {

QLabel* plainLabel(const QString& text, const TextStyle& style, QWidget* parent) {
    auto* label = new KitLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

} // namespace veskora
