#pragma once

#include "app_export.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace veskora {

class ModernSpinner;

// A spinner on a soft round badge, centred on the space it gets, with an optional message below.
class VESKORA_APP_EXPORT ModernPageLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spinnerStroke = 3;
    static constexpr int badgePadding = 22;

    explicit ModernPageLoader(const QString& message = QString(), qreal size = 38, QWidget* parent = nullptr);

    QString message() const { return _message; }
    ModernSpinner* spinner() const { return _spinner; }
    // Null when the message is empty.
    QLabel* messageLabel() const { return _label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _message;
    QWidget* _badge = nullptr;
    ModernSpinner* _spinner = nullptr;
    QLabel* _label = nullptr;
};

} // namespace veskora
