#pragma once

#include <QObject>

// The application's delegate: the two questions the platform asks of the application object.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);

    // Closing the main window ends the program.
    bool applicationShouldTerminateAfterLastWindowClosed() const;
    bool applicationSupportsSecureRestorableState() const;
};
