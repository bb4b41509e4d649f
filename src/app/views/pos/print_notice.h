#pragma once

#include "app_export.h"

#include <QColor>
#include <QLabel>
#include <optional>

class QTimer;

namespace veskora {

// The transient bar the printing screens show their outcome in; it hides itself after its time.
class VESKORA_APP_EXPORT PrintNotice : public QLabel {
    Q_OBJECT
public:
    static const QColor success; // green
    static const QColor failure; // red

    explicit PrintNotice(QWidget* parent = nullptr);

    // Without a colour the bar takes the ordinary dark tone.
    void showNotice(const QString& text, std::optional<QColor> color = std::nullopt, int durationMs = 4000);

private:
    QTimer* _timer;
};

} // namespace veskora
