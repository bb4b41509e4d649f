/*
 * Runs applicationMain() and ends the process with its exit code.
 */
#include "application_main.h"

#include <cstdlib>

int main(int argc, char** argv) { std::exit(applicationMain(argc, argv)); }
