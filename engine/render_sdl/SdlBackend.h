#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/director/FrameHooks.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/render_sdl/WindowEvent.h"

struct SDL_Window;

namespace engine {

class TtfFontLibrary;

// Puts pictures on the screen, or into memory when there is no screen. start() installs the
// SDL_ttf fonts as the font library (so widgets measure what is drawn), the picture sizes of the
// image cache as the image catalog, and an SDL renderer as the director's renderer: one that
// shows each frame in a window when a display is there (on the GPU where the machine has one),
// else SDL's software renderer drawing into memory for screenshots. While it runs, the director's purge drops the pictures read from
// files. stop() (or the destructor) undoes all of it.
class SdlBackend {
 public:
  struct Options {
    bool headless = false;  // no window even when a display exists
    int width = 1024;       // window or picture size in pixels
    int height = 640;
    std::string title = "engine";
  };

  static std::unique_ptr<SdlBackend> start(const Options& options);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // True when a display is named in the environment (X11 or Wayland).
  static bool displayAvailable();

  bool hasWindow() const { return window_ != nullptr; }
  // Hands pending window events to the handler. False once the window asked to close.
  bool pollEvents(const std::function<void(const WindowEvent&)>& handler);
  // The last frame drawn, as a PNG.
  bool saveScreenshot(const std::string& path) const;
  // The renderer while it is the director's; null after the director dropped it.
  SdlRenderer* renderer() const;
  void stop();

 private:
  SdlBackend() = default;

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool quit_ = false;
  bool touching_ = false;
  SdlRenderer* renderer_ = nullptr;
  std::shared_ptr<TtfFontLibrary> fonts_;
  ScopedPurgeHook purge_;
};

}  // namespace engine
