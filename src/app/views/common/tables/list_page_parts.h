#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace veskora::listpage {

// A label of the list page that shows its text as plain text, with an optional style role.
QLabel* plainLabel(const QString& text, QWidget* parent, const QString& name, const QString& role = {});

} // namespace veskora::listpage
