#pragma once

#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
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
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
  }

 private:
  std::unique_ptr<engine::SdlBackend> backend_;
  std::filesystem::path folder_;
};

}  // namespace uikit
