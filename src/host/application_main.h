#pragma once

class QApplication;
class AppDelegate;
class MainWindow;

// The host's application main routine: creates the application object and its delegate, loads the
// main window from its interface file, and runs until the program ends. Returns the exit code.
int applicationMain(int argc, char** argv);

// Its steps, also used by the tests.
void configureApplication(QApplication& app, const AppDelegate& delegate);
// The main window as the interface file lays it out, after its load-time steps have run.
MainWindow* loadMainWindow();
