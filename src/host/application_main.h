#pragma once

// The host's application main routine: creates the application object and its delegate, loads the
// main window from its interface file, and runs until the program ends. Returns the exit code.
int applicationMain(int argc, char** argv);
