/*
 * Connects SDL's window, events and drawing to the engine's shared services. Starting installs
 * fonts, picture sizes, cache callbacks, text input and a renderer; stopping takes them out again
 * before the window and the video subsystem go. The Director owns the renderer, and the backend
 * keeps only a raw pointer that it checks against the Director's current one before use. Without a
 * window, drawing goes offscreen, polling delivers no events and waiting is a plain sleep.
 */
#include "engine/render_sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ImageCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlTextInput.h"
#include "engine/render_sdl/TtfFontLibrary.h"
#include "engine/render_sdl/X11Desktop.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInputHost.h"

namespace engine {
namespace {

bool set(const char* name) {
  // A variable that is present but empty counts as unset.
  const char* value = std::getenv(name);
  return value && *value;
}

std::vector<DesktopBox> screens() {
  std::vector<DesktopBox> boxes;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) boxes.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return boxes;
}

std::optional<DesktopBox> boxOf(SDL_Window* window) {
  DesktopBox box;
  SDL_GetWindowPosition(window, &box.x, &box.y);
  SDL_GetWindowSize(window, &box.width, &box.height);
  return box;
}

}  // namespace

bool SdlBackend::displayAvailable() { return set("DISPLAY") || set("WAYLAND_DISPLAY"); }

// Builds the backend in order of dependence: fonts first, as both kinds of renderer take them,
// then the window if there is a display, then the renderer, and last the hooks and the Director.
// Failing to open a window is not fatal; it leads to the offscreen renderer.
std::unique_ptr<SdlBackend> SdlBackend::start(const Options& options, const Desktop& desktop) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->fonts_ = std::make_shared<TtfFontLibrary>(desktop.textLanguage);
  setFontLibrary(backend->fonts_);
  // Sizes come from the cache's header lookup where possible, so laying out nodes need not decode
  // their pictures.
  ImageCatalog::shared().setProvider([](const std::string& name) -> std::optional<Size> {
    auto size = ImageCache::shared().sizeOf(name);
    if (!size) return std::nullopt;
    return Size(static_cast<float>(size->first), static_cast<float>(size->second));
  });

  std::unique_ptr<SdlRenderer> renderer;
  if (!options.headless && displayAvailable()) {
    // Long compositions of an input method arrive whole rather than cut to SDL's event size.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // SDL reads the window's class from the environment when it opens the display.
    if (!desktop.windowClass.empty()) {
      ::setenv("SDL_VIDEO_X11_WMCLASS", desktop.windowClass.c_str(), 1);
      ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktop.windowClass.c_str(), 1);
    }
    // `videoStarted_` is set only on success, so that stopping quits the subsystem exactly when
    // this call started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      backend->videoStarted_ = true;
      // SDL starts text input with the video; it waits for a text field here.
      SDL_StopTextInput();
      // The remembered placement is tried against the screens present now; when it yields no box,
      // the window is centred at the size in the options.
      const std::optional<DesktopBox> kept = desktop.placement.fittedTo(screens());
      const DesktopBox box = kept.value_or(DesktopBox{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height});
      backend->window_ = SDL_CreateWindow(options.title.c_str(), box.x, box.y, box.width, box.height,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (backend->window_) {
      exitWhenDisplayGoes();
      if (!desktop.iconFile.empty()) backend->setIcon(desktop.iconFile);
      // Recorded before going full screen, because afterwards the window's own box is the screen's
      // and the size to return to would be lost.
      backend->windowedBox_ = boxOf(backend->window_);
      if (desktop.placement.fullscreen) backend->setFullscreen(true);
    }
    if (backend->window_) renderer = SdlRenderer::forWindow(backend->window_, backend->fonts_, ImageCache::shared());
    if (!renderer) {
      logWarning(std::string("no window (") + SDL_GetError() + "); drawing offscreen");
    }
  }
  if (!renderer) renderer = SdlRenderer::offscreen(options.width, options.height, backend->fonts_, ImageCache::shared());
  // Taken while the local pointer still owns the renderer; ownership moves to the Director at the
  // end.
  backend->renderer_ = renderer.get();
  // The hook holds the library weakly, so it does not keep the fonts alive once the backend lets
  // them go.
  std::weak_ptr<TtfFontLibrary> fonts = backend->fonts_;
  backend->purge_ = ScopedPurgeHook(Director::instance().purgeHooks(), [fonts] {
    ImageCache::shared().purgeFiles();
    if (auto library = fonts.lock()) library->forgetResolvedNames();
  });
  // The two callbacks tie the node-side bookkeeping to the pixels: one drops a named file picture,
  // the other trims unused pictures to the byte budget.
  TextureCache::shared().setReleaser([](const std::string& name) { ImageCache::shared().releaseFile(name); });
  TextureCache::shared().setUnusedListener([] { ImageCache::shared().applyBudget(); });
  backend->textInput_ = std::make_shared<SdlTextInput>();
  setTextInputHost(backend->textInput_);
  // The frame takes the window's real size, which may differ from the options after a restored
  // placement or a switch to full screen.
  Size frame{static_cast<float>(options.width), static_cast<float>(options.height)};
  if (backend->window_) {
    int width = 0, height = 0;
    SDL_GetWindowSize(backend->window_, &width, &height);
    frame = {static_cast<float>(width), static_cast<float>(height)};
  }
  Director::instance().setFrameSize(frame);
  Director::instance().setRenderer(std::move(renderer));
  return backend;
}

SdlBackend::~SdlBackend() { stop(); }

// Undoes the start roughly in reverse. The destructor calls it too, so it must bear a second run:
// members are emptied as they are released, and the checks then skip them.
void SdlBackend::stop() {
  if (textInput_) {
    // The field is detached while the text input host is still installed, and the host is removed
    // only if it is still this backend's own.
    if (TextField* field = TextField::attachedField()) field->detachWithIME();
    if (textInputHost() == textInput_.get()) setTextInputHost(nullptr);
    textInput_.reset();
  }
  purge_ = ScopedPurgeHook();
  TextureCache::shared().setReleaser(nullptr);
  TextureCache::shared().setUnusedListener(nullptr);
  // The renderer goes before the window it may draw to, and only if the Director still holds this
  // one; a renderer set by someone else stays.
  if (renderer()) Director::instance().setRenderer(nullptr);
  renderer_ = nullptr;
  if (fonts_) {
    ImageCatalog::shared().setProvider(nullptr);
    setFontLibrary(nullptr);
    fonts_.reset();
  }
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

SdlRenderer* SdlBackend::renderer() const {
  // The pointer is compared, not followed, so a renderer the Director has since replaced gives
  // null here instead of a dangling pointer.
  return renderer_ && &Director::instance().renderer() == renderer_ ? renderer_ : nullptr;
}

bool SdlBackend::saveScreenshot(const std::string& path) const {
  SdlRenderer* current = renderer();
  if (!current) {
    logError("no frame to write to " + path + ": the renderer is gone");
    return false;
  }
  return current->saveScreenshot(path);
}

bool SdlBackend::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::setFullscreen(bool on) {
  if (!window_ || on == isFullscreen()) return;
  if (windowManagerRuns(window_) == false) {
    // Nobody would give the window the screen's size: the frame would be cut to the window.
    logWarning("full screen needs a window manager, and none runs on this display: the window stays as it is");
    return;
  }
  // The desktop's own mode: no mode switch, the window just covers the screen (and is resized,
  // which lays the screen out again as any resize does).
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logWarning(std::string("full screen: ") + SDL_GetError());
}

void SdlBackend::setIcon(const std::string& file) {
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    logWarning("window icon " + file + ": " + IMG_GetError());
    return;
  }
  // SDL makes its own copy of the icon, so the surface can be freed right after.
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

WindowPlacement SdlBackend::placement() const {
  WindowPlacement placement;
  if (!window_) return placement;
  placement.fullscreen = isFullscreen();
  // In full screen the live box would be the whole screen, so the last windowed one is reported
  // instead.
  placement.box = placement.fullscreen ? windowedBox_ : boxOf(window_);
  return placement;
}

void SdlBackend::waitForEvent(std::chrono::steady_clock::duration span) {
  // Rounding up matters for short spans: 0.3 ms becomes 1 ms, where rounding down would give 0 and
  // return at once, leaving the caller to spin.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(span).count();
  if (ms <= 0) return;
  // With a null event SDL leaves what arrived in the queue for the next poll. One wait lasts at
  // most a second, so a caller with a longer span has to call again.
  if (window_) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(ms, 1000)));
  else std::this_thread::sleep_for(span);
}

double SdlBackend::refreshRate() const {
  constexpr double kUnreported = 60;
  SDL_DisplayMode mode{};
  // SDL reports a rate of 0 when it does not know it, which would be useless as a divisor for
  // frame times.
  if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return kUnreported;
  return mode.refresh_rate;
}

// Empties the queue even when a quit event is among the events, and returns false from then on.
bool SdlBackend::pollEvents(const std::function<void(const WindowEvent&)>& handler) {
  if (!window_) return !quit_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event, handler);
  return !quit_;
}

void SdlBackend::handleEvent(const SDL_Event& event, const std::function<void(const WindowEvent&)>& handler) {
  // Text input sees each event first; what it takes, such as keys typed into a field, does not
  // reach the game as well.
  if (textInput_ && textInput_->handle(event)) return;
  using Kind = WindowEvent::Kind;
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      handler(WindowEvent{Kind::Quit, {}});
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // The left button plays the part of a single finger: motion counts only while it is held,
      // and a release counts only after a press seen here.
      touching_ = true;
      handler(WindowEvent{Kind::TouchBegan, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
      break;
    case SDL_MOUSEMOTION:
      if (touching_) handler(WindowEvent{Kind::TouchMoved, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !touching_) break;
      touching_ = false;
      handler(WindowEvent{Kind::TouchEnded, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
      break;
    case SDL_MOUSEWHEEL: {
      // SDL marks wheel events that stem from touch with this id; they are left out.
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Flipped devices report the opposite sign, so a flipped preciseY of -1 becomes 1 and both
      // kinds scroll alike.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      WindowEvent wheel{Kind::Wheel, {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)}};
      wheel.notches = {event.wheel.preciseX * flip, event.wheel.preciseY * flip};
      if (wheel.notches.x != 0.0f || wheel.notches.y != 0.0f) handler(wheel);
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
      if (key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) {
        // Holding the key repeats it, and toggling on repeats would flicker between the modes;
        // repeats are swallowed all the same.
        if (!event.key.repeat) setFullscreen(!isFullscreen());
        // Remembered so that the matching release is swallowed too: the handler never saw this key
        // go down.
        fullscreenKey_ = key;
        break;
      }
      // Holding a key gives one press, not a stream of them.
      if (event.key.repeat) break;
      handler(WindowEvent{Kind::KeyPressed, {}, static_cast<int>(key)});
      break;
    }
    case SDL_KEYUP:
      if (fullscreenKey_ != 0 && event.key.keysym.sym == fullscreenKey_) {
        fullscreenKey_ = 0;
        break;
      }
      handler(WindowEvent{Kind::KeyReleased, {}, static_cast<int>(event.key.keysym.sym)});
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        minimized_ = true;
        handler(WindowEvent{Kind::Background, {}});
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        minimized_ = false;
        // What the window showed may be lost while it was hidden, so the next frame cannot build
        // on the one before.
        if (SdlRenderer* current = renderer()) current->invalidate();
        handler(WindowEvent{Kind::Foreground, {}});
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // The window's pixels are to be shown again, whole, by the next frame.
        if (SdlRenderer* current = renderer()) current->invalidate();
      } else if (event.window.event == SDL_WINDOWEVENT_MOVED && window_ && !isFullscreen()) {
        // Followed only while windowed, so the box stays the one to come back to from full screen.
        windowedBox_ = boxOf(window_);
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (window_ && !isFullscreen()) windowedBox_ = boxOf(window_);
        const Size size{static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
        // The renderer is fitted to the window before the Director gets the new frame size, and
        // the handler hears of it last, when both already agree.
        if (SdlRenderer* current = renderer(); current && window_) current->fitWindow();
        Director::instance().setFrameSize(size);
        handler(WindowEvent{Kind::Resized, {}, 0, size});
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
