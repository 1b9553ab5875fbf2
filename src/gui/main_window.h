#pragma once
namespace tov::gui {
// Runs the program: the Qt application, the main window, the event loop.
int run(int argc, char** argv);
}
