#pragma once

#include <optional>

struct SDL_Window;

namespace engine {

// What SDL does not tell about an X11 desktop.
//
// Whether a window manager runs on the window's display: without one nobody gives a window the
// screen's size, and SDL's full screen reports a size the X server never gave the window. None
// when the window is not on X11 (another video driver), which cannot be told.
std::optional<bool> windowManagerRuns(SDL_Window* window);

// From now on, losing the X server (a person logging out with the window open) logs that the
// display went away and ends the process with status 1 at once. Xlib's own answer prints and
// calls exit(), whose clean-up then runs over a dead connection and aborts or crashes.
// Likewise a window destroyed from outside (a tool or a desktop that destroys it instead of
// asking it to close) logs that and ends with status 0, as a closed window does: the requests the
// client still makes on it would otherwise fail with BadWindow and end it in Xlib's handler.
void exitWhenDisplayGoes();

}  // namespace engine
