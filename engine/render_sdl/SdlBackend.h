#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/director/FrameHooks.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/render_sdl/WindowEvent.h"
#include "engine/render_sdl/WindowPlacement.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlTextInput;
class TtfFontLibrary;

// Puts pictures on the screen, or into memory when there is no screen. start() installs the
// SDL_ttf fonts as the font library (so widgets measure what is drawn), the picture sizes of the
// image cache as the image catalog, and an SDL renderer as the director's renderer: one that
// shows each frame in a window when a display is there (on the GPU where the machine has one),
// else SDL's software renderer drawing into memory for screenshots. It also installs the
// window's keyboard as the text fields' text input (SdlTextInput), with SDL's own text input
// stopped until a field attaches. While it runs, the director's purge drops the pictures read
// from files. stop() (or the destructor) undoes all of it.
//
// The window is resizable and may be made high-DPI; its frames are drawn at the window's size.
// F11 and Alt+Enter switch full screen on and off, where a window manager can give the window the
// screen (on an X11 display without one they leave the window as it is and log why). When the X
// server goes away the process logs it and ends with status 1.
class SdlBackend {
 public:
  struct Options {
    bool headless = false;  // no window even when a display exists
    int width = 1024;       // window or picture size in pixels
    int height = 640;
    std::string title = "engine";
  };

  // How a program the desktop knows by name shows its window and its texts.
  struct Desktop {
    // The window's class (X11's WM_CLASS, Wayland's app id), which desktops match against the
    // launcher's; empty: the program's file name.
    std::string windowClass;
    // A picture file the window shows as its icon; empty or unreadable: the desktop's default.
    std::string iconFile;
    // Where the last run left the window: a box that fits no screen now gives the options'
    // width x height, centred.
    WindowPlacement placement;
    // The language of the texts, as a font configuration tag ("zh-tw"): fonts the files do not
    // hold are drawn with the system's font for it. Empty: the first CJK font installed.
    std::string textLanguage;
  };

  static std::unique_ptr<SdlBackend> start(const Options& options, const Desktop& desktop = {});
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // True when a display is named in the environment (X11 or Wayland).
  static bool displayAvailable();

  bool hasWindow() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_; }
  // Hands pending window events to the handler. False once the window asked to close.
  bool pollEvents(const std::function<void(const WindowEvent&)>& handler);
  // One SDL event as pollEvents takes it: text and editing keys go to the attached text field,
  // the window's own keys act on the window, the rest goes to the handler as window events.
  void handleEvent(const SDL_Event& event, const std::function<void(const WindowEvent&)>& handler);
  // Waits up to `span` for the next window event (left in the queue); without a window sleeps.
  void waitForEvent(std::chrono::steady_clock::duration span);
  bool minimized() const { return minimized_; }
  // Frames a second the window's display refreshes at; 60 where it reports none.
  double refreshRate() const;
  bool isFullscreen() const;
  void setFullscreen(bool on);
  // The window's size and place as the next start should bring them back: the windowed box,
  // also while it covers the screen. No box without a window.
  WindowPlacement placement() const;
  // The last frame drawn, as a PNG.
  bool saveScreenshot(const std::string& path) const;
  // The renderer while it is the director's; null after the director dropped it.
  SdlRenderer* renderer() const;
  void stop();

 private:
  SdlBackend() = default;
  void setIcon(const std::string& file);

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool quit_ = false;
  bool touching_ = false;
  bool minimized_ = false;
  std::optional<DesktopBox> windowedBox_;  // the last box while not covering the screen
  int fullscreenKey_ = 0;  // the key that switched full screen, whose release is the window's too
  std::shared_ptr<SdlTextInput> textInput_;
  SdlRenderer* renderer_ = nullptr;
  std::shared_ptr<TtfFontLibrary> fonts_;
  ScopedPurgeHook purge_;
};

}  // namespace engine
