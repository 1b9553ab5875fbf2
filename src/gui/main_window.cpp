#include "gui/main_window.h"

namespace tov::gui {
int run(int, char**) { return 0; }
}
