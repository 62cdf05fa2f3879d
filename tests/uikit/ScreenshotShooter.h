#pragma once

#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace uikit {

// Draws popups offscreen into build/<kind>/screenshots/<name>.png for a reviewer; missing
// pictures show as labelled placeholder boxes.
class ScreenshotShooter {
 public:
  explicit ScreenshotShooter(const char* title)
      : backend_(engine::SdlBackend::start({true, 1024, 640, title})),
        folder_(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots") {
    std::filesystem::create_directories(folder_);
  }
  ~ScreenshotShooter() {
    if (backend_) backend_->stop();
  }

  bool ready() const { return backend_ != nullptr; }

  // Opens one popup on a cleared scene, lets it settle for `settle` seconds and saves the picture.
  void shoot(engine::Scene& scene, const std::string& name, const std::function<void()>& open,
             const std::function<void(float)>& run, float settle) {
    scene.removeAllChildren();
    open();
    run(settle);
    const std::filesystem::path file = folder_ / (name + ".png");
    ASSERT_TRUE(backend_->saveScreenshot(file.string())) << name;
    expectContent(file, name);
  }

  // The picture shows something: more than a line of text's worth of pixels differs from the
  // background (the corner pixel), in at least four colours, as drawn boxes and text do.
  static void expectContent(const std::filesystem::path& file, const std::string& name) {
    const auto shot = engine::loadBitmap(file.string());
    ASSERT_TRUE(shot && !shot->empty()) << name;
    const auto background = shot->at(0, 0);
    std::size_t drawn = 0;
    std::set<engine::Pixel> colours;
    for (const auto pixel : shot->pixels) {
      if (pixel != background) ++drawn;
      if (colours.size() < 16) colours.insert(pixel);
    }
    EXPECT_GT(drawn, shot->pixels.size() / 500) << name << ": almost nothing drawn";
    EXPECT_GE(colours.size(), 4u) << name << ": fewer than four colours";
  }

 private:
  std::unique_ptr<engine::SdlBackend> backend_;
  std::filesystem::path folder_;
};

}  // namespace uikit
