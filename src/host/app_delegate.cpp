/*
 * Answers both questions with a fixed yes; configureApplication() applies the first to
 * QApplication.
 */
#include "app_delegate.h"

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed() const { return true; }

bool AppDelegate::applicationSupportsSecureRestorableState() const { return true; }
