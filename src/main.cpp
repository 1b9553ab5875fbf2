// Tovrena: program entry. Creates the application and its one main window
// and runs the event loop until the window closes.
#include "gui/main_window.h"

int main(int argc, char** argv) { return tov::gui::run(argc, argv); }
