#pragma once

#include "engine/director/Director.h"
#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/Scene.h"

#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    expectContent(file, name, &scene);
  }

  // The picture shows something: more than a line of text's worth of pixels differs from the
  // background (the corner pixel), in at least four colours, as drawn boxes and text do.
  // `shown` is the tree the picture was drawn from (the running scene when null).
  static void expectContent(const std::filesystem::path& file, const std::string& name,
                            const engine::Node* shown = nullptr) {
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
    expectReadable(name, shown != nullptr ? shown : engine::Director::instance().runningScene());
  }

  // Runs the layout check (no text over another text or out of its box, no widget cut by the
  // screen's edge, no button without a picture or a label) on what the picture shows: each fault
  // fails the test, naming the node, and is kept beside the screenshots in
  // layout-faults/<name>.txt (removed when there are none), which the contact sheet gathers.
  static void expectReadable(const std::string& name, const engine::Node* shown) {
    // The developer scenes' scratch screen piles each trial's nodes onto one scene, as laid out
    // for the screens they come from: it is not a screen a player sees.
    if (shown == nullptr || name.rfind("developer-scenes/scratch_scene", 0) == 0) return;
    const std::vector<std::string> faults = layoutcheck::faults(name, *shown, {.onScreen = true});
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                       "screenshots" / "layout-faults" / (name + ".txt");
    std::error_code ignored;
    if (faults.empty()) {
      std::filesystem::remove(file, ignored);
      return;
    }
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file) << layoutcheck::report(faults);
    ADD_FAILURE() << faults.size() << " layout faults on the screen:\n" << layoutcheck::report(faults);
  }

 private:
  std::unique_ptr<engine::SdlBackend> backend_;
  std::filesystem::path folder_;
};

}  // namespace uikit
