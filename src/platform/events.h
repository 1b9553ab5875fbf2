#pragma once
// Running event handlers.
//
// Every handler a control runs goes through `fire`. Handlers run
// synchronously and may run other controls' handlers (a click handler that
// sets a check box runs the check box's change handler at once). An error
// thrown by any of them abandons the whole chain up to the outermost handler,
// which the user's action started; there it is shown as a message and the
// program carries on. This is how a bad number typed into a field stops an
// operation with the conversion message and nothing else happens.
#include <functional>

namespace tov {

using Handler = std::function<void()>;

// Runs `h` (if set) under the dispatch rules above.
void fire(const Handler& h);

// True while some handler is running.
bool inHandler();

}  // namespace tov
