#include "engine/render_sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ImageCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/TtfFontLibrary.h"

namespace engine {
namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool SdlBackend::displayAvailable() { return set("DISPLAY") || set("WAYLAND_DISPLAY"); }

std::unique_ptr<SdlBackend> SdlBackend::start(const Options& options) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->fonts_ = std::make_shared<TtfFontLibrary>();
  setFontLibrary(backend->fonts_);
  ImageCatalog::shared().setProvider([](const std::string& name) -> std::optional<Size> {
    auto size = ImageCache::shared().sizeOf(name);
    if (!size) return std::nullopt;
    return Size(static_cast<float>(size->first), static_cast<float>(size->second));
  });

  std::unique_ptr<SdlRenderer> renderer;
  if (!options.headless && displayAvailable()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      backend->videoStarted_ = true;
      backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    }
    if (backend->window_) renderer = SdlRenderer::forWindow(backend->window_, backend->fonts_, ImageCache::shared());
    if (!renderer) {
      logWarning(std::string("no window (") + SDL_GetError() + "); drawing offscreen");
    }
  }
  if (!renderer) renderer = SdlRenderer::offscreen(options.width, options.height, backend->fonts_, ImageCache::shared());
  backend->renderer_ = renderer.get();
  std::weak_ptr<TtfFontLibrary> fonts = backend->fonts_;
  backend->purge_ = ScopedPurgeHook(Director::instance().purgeHooks(), [fonts] {
    ImageCache::shared().purgeFiles();
    if (auto library = fonts.lock()) library->forgetResolvedNames();
  });
  TextureCache::shared().setReleaser([](const std::string& name) { ImageCache::shared().releaseFile(name); });
  Director::instance().setFrameSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  Director::instance().setRenderer(std::move(renderer));
  return backend;
}

SdlBackend::~SdlBackend() { stop(); }

void SdlBackend::stop() {
  purge_ = ScopedPurgeHook();
  TextureCache::shared().setReleaser(nullptr);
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

bool SdlBackend::pollEvents(const std::function<void(const WindowEvent&)>& handler) {
  if (!window_) return !quit_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    using Kind = WindowEvent::Kind;
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        handler(WindowEvent{Kind::Quit, {}});
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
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
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (event.key.repeat) break;
        handler(WindowEvent{event.type == SDL_KEYDOWN ? Kind::KeyPressed : Kind::KeyReleased, {},
                            static_cast<int>(event.key.keysym.sym)});
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
          handler(WindowEvent{Kind::Background, {}});
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
          handler(WindowEvent{Kind::Foreground, {}});
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          const Size size{static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
          if (SdlRenderer* current = renderer()) {
            int width = event.window.data1, height = event.window.data2;
            SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &width, &height);
            current->resize(width, height);
          }
          Director::instance().setFrameSize(size);
          handler(WindowEvent{Kind::Resized, {}, 0, size});
        }
        break;
      default:
        break;
    }
  }
  return !quit_;
}

}  // namespace engine
