/*
 * Counts how deeply handlers are nested; a nested handler lets its error pass up, and only the
 * outermost call catches the error and shows its message.
 */
#include "platform/events.h"

#include <exception>

#include "platform/application.h"
#include "platform/exceptions.h"

namespace tov {

namespace {
int g_depth = 0;

struct DepthGuard {
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
};
}  // namespace

bool inHandler() { return g_depth > 0; }

void fire(const Handler& h) {
    if (!h) return;
    // Inside another handler, the error unwinds this one and every enclosing handler, and the
    // guard still lowers the count.
    if (g_depth > 0) {
        DepthGuard guard;
        h();
        return;
    }
    try {
        DepthGuard guard;
        h();
    } catch (const Exception& e) {
        // Caught before std::exception, because Exception derives from it.
        app().showError(e.message());
    } catch (const std::exception& e) {
        app().showError(e.what());
    }
}

}  // namespace tov
