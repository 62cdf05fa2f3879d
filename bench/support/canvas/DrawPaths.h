#pragma once
// One frame's drawing of the scene as it stands, by each road a picture can take: the former
// hand-written canvas, SDL's software renderer (headless runs and screenshots) and the window's
// SDL renderer (the GPU where the machine has one; skipped without a display). Either the scene
// stands still, every frame the same picture, or it plays on between frames (untimed) as it does
// on screen, so that the frames differ as they do in play; each road draws the same frames.
#include "support/canvas/CanvasRenderer.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render_sdl/BuiltinGlyphs.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/text/FontMetrics.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace benchcanvas {

enum class DrawPath { Canvas, SdlSoftware, Window };

inline std::shared_ptr<engine::GlyphFaceLibrary> glyphs() {
  auto library = std::dynamic_pointer_cast<engine::GlyphFaceLibrary>(engine::sharedFontLibrary());
  return library ? library : std::make_shared<engine::BuiltinGlyphLibrary>();
}

// Draws the director's running scene once per iteration at 1024 x 640 on `path`, then leaves a
// null renderer in place. `play`, when given, moves the scene on by a frame before each
// drawing, outside the time measured.
inline void drawFrames(benchmark::State& state, DrawPath path, const std::function<void()>& play = {}) {
  constexpr int kWidth = 1024, kHeight = 640;
  auto& director = engine::Director::instance();
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  if (path == DrawPath::Canvas) {
    renderer = std::make_unique<benchref::CanvasRenderer>(kWidth, kHeight, glyphs(), engine::ImageCache::shared());
  } else if (path == DrawPath::SdlSoftware) {
    renderer = engine::SdlRenderer::offscreen(kWidth, kHeight, glyphs(), engine::ImageCache::shared());
  } else {
    if (!engine::SdlBackend::displayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError("no display for a window");
      return;
    }
    window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    auto windowed = window ? engine::SdlRenderer::forWindow(window, glyphs(), engine::ImageCache::shared()) : nullptr;
    if (!windowed) {
      state.SkipWithError("no window renderer");
      if (window) SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return;
    }
    state.SetLabel(windowed->driverName() + (windowed->accelerated() ? " (accelerated)" : ""));
    renderer = std::move(windowed);
  }
  director.setFrameSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
  director.setRenderer(std::move(renderer));
  director.drawFrame();  // pictures, glyphs and textures made before timing
  long long redrawn = 0;
  for (auto _ : state) {
    if (play) {
      state.PauseTiming();
      director.setDrawingEnabled(false);
      play();
      director.setDrawingEnabled(true);
      state.ResumeTiming();
    }
    director.drawFrame();
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(&director.renderer())) redrawn += sdl->lastRedrawnPixels();
  }
  if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(&director.renderer())) {
    state.counters["items"] = static_cast<double>(sdl->lastItemCount());
    state.counters["hidden"] = static_cast<double>(sdl->lastHiddenCount());
    // Share of the screen drawn again per frame.
    state.counters["redrawn"] = benchmark::Counter(static_cast<double>(redrawn) / (kWidth * kHeight), benchmark::Counter::kAvgIterations);
  }
  director.setRenderer(std::make_unique<engine::NullRenderer>());
  if (window) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

// Arguments of a drawing benchmark: road (0 canvas, 1 SDL software, 2 window) by still (0) or
// playing (1).
inline void drawArguments(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"road", "playing"});
  for (int playing : {0, 1})
    for (int road : {0, 1, 2}) bench->Args({road, playing});
}

inline DrawPath pathOf(const benchmark::State& state) { return static_cast<DrawPath>(state.range(0)); }
inline bool playing(const benchmark::State& state) { return state.range(1) != 0; }

}  // namespace benchcanvas
