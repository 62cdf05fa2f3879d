#include "engine/render_sdl/X11Desktop.h"

#include <cstdlib>

// Before the X11 headers, whose macros (None, Success, ...) would change its names.
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// A window manager of the extended window manager hints names a window of its own on the root
// window, and names the same window on that window.
Window supportingWindow(Display* display, Window of) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return None;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window found = None;
  if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data) {
    found = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return found;
}

int displayWentAway(Display*) {
  logError("the display went away; ending");
  std::_Exit(1);
}

// The handler before ours (SDL's, which hands on to Xlib's): every other error goes to it.
XErrorHandler earlierErrorHandler = nullptr;

int requestFailed(Display* display, XErrorEvent* error) {
  // The client has one window, and draws only to it: a request that names a window or drawable
  // that is no more means the window was destroyed under it.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    logWarning("the window was destroyed from outside; ending");
    std::_Exit(0);
  }
  return earlierErrorHandler != nullptr ? earlierErrorHandler(display, error) : 0;
}

}  // namespace

std::optional<bool> windowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Display* display = info.info.x11.display;
  const Window manager = supportingWindow(display, DefaultRootWindow(display));
  return manager != None && supportingWindow(display, manager) == manager;
}

void exitWhenDisplayGoes() {
  XSetIOErrorHandler(displayWentAway);
  const XErrorHandler earlier = XSetErrorHandler(requestFailed);
  if (earlier != requestFailed) earlierErrorHandler = earlier;
}

#else

std::optional<bool> windowManagerRuns(SDL_Window*) { return std::nullopt; }
void exitWhenDisplayGoes() {}

#endif

}  // namespace engine
