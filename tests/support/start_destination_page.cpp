/*
 * Builds a page whose one centred label shows the name of the destination it is given, with fixed
 * object names by which page and label can be looked up.
 */
#include "start_destination_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace veskora {

StartDestinationPage::StartDestinationPage(SidebarDestination destination, QWidget* parent)
    : QWidget(parent), _destination(destination) {
    setObjectName(QStringLiteral("startDestinationPage"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(sidebarDestinationName(destination), this);
    label->setObjectName(QStringLiteral("startDestinationLabel"));
    label->setProperty("role", QStringLiteral("title"));
    // Set explicitly because QLabel's default guesses the format and could render a name as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

} // namespace veskora
