#pragma once

#include "app/base/TextLanguage.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "support/HeldAnimations.h"
#include "support/LayoutCheck.h"
#include "support/ListFile.h"
#include "support/MovingBoxes.h"
#include "support/ReferencePicture.h"
#include "support/TestFolders.h"
#include "support/TextRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace uikit {

// Draws popups offscreen into build/<kind>/screenshots/<name>.png for a reviewer; missing
// pictures show as labelled placeholder boxes.
class ScreenshotShooter {
 public:
  explicit ScreenshotShooter(const char* title)
      : backend_(engine::SdlBackend::start({true, 1024, 640, title}, clientDesktop())),
        folder_(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots") {
    std::filesystem::create_directories(folder_);
    // Effects that draw random numbers (a sparkle's place, a cloud's drift) draw the same ones on
    // every run, so that the picture matches its reference.
    engine::seedRandom(kSeed);
  }
  static constexpr std::uint64_t kSeed = 20261228;
  // The texts drawn in the client's font: the system's for the client's language.
  static engine::SdlBackend::Desktop clientDesktop() {
    engine::SdlBackend::Desktop desktop;
    desktop.textLanguage = app::kTextLanguage;
    return desktop;
  }
  ~ScreenshotShooter() {
    if (backend_) backend_->stop();
  }

  bool ready() const { return backend_ != nullptr; }

  // Opens one popup on a cleared scene, lets it settle for `settle` seconds and saves the picture.
  // `shownLayers`: as for expectContent.
  void shoot(engine::Scene& scene, const std::string& name, const std::function<void()>& open,
             const std::function<void(float)>& run, float settle, const std::vector<std::string>& shownLayers = {}) {
    scene.removeAllChildren();
    open();
    run(settle);
    const heldanimations::HeldAnimations titles(&scene);
    const std::filesystem::path file = folder_ / (name + ".png");
    ASSERT_TRUE(backend_->saveScreenshot(file.string())) << name;
    expectContent(file, name, &scene, shownLayers);
  }

  // A plain slate-blue screen at the bottom of the scene, standing for whatever screen a popup
  // opens over: a popup's dimming veil shows as a darkened screen, a popup without one over the
  // bright slate.
  static void standInScreen(engine::Scene& scene) {
    scene.addChild(engine::ColorLayer::create({92, 112, 146, 255}), -1000, "stand_in_screen");
  }

  // The picture shows something: more than a line of text's worth of pixels differs from the
  // background (the corner pixel), in at least four colours, as drawn boxes and text do; and it
  // matches its reference picture and its text record (TextRecord.h). `shown` is the tree the
  // picture was drawn from (the running scene when null); `shownLayers` names the layers of the
  // scene the picture is taken to show over the screen (a toast, a tip), whose texts and controls
  // may lie over the screen's.
  static void expectContent(const std::filesystem::path& file, const std::string& name,
                            const engine::Node* shown = nullptr, const std::vector<std::string>& shownLayers = {}) {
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
    const engine::Node* tree = shown != nullptr ? shown : engine::Director::instance().runningScene();
    std::vector<engine::Rect> moving;
    if (tree != nullptr) movingBoxes(*tree, moving);
    referencepicture::expectMatches(*shot, screenshotsFolder(), name, moving);
    // Read from the tree the picture was just drawn from, before any frame changes it.
    if (tree != nullptr) textrecord::expectMatches(textrecord::lines(*tree, {.opaqueShare = opaqueShare}), screenshotsFolder(), name);
    expectReadable(name, tree, shownLayers);
  }

  // The boxes of what is drawn differently from frame to frame on the screen (MovingBoxes.h).
  // Only what a player sees of them counts: not what lies under a later opaque panel.
  static void movingBoxes(const engine::Node& node, std::vector<engine::Rect>& boxes) {
    const layoutcheck::Overdraw overdraw(node, {.onScreen = true, .opaqueShare = opaqueShare});
    movingboxes::collect(node, boxes, {1024, 640}, &overdraw);
  }

  // Where the run's screenshots go: build/<kind>/screenshots.
  static std::filesystem::path screenshotsFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots";
  }

  // Runs the layout check (no text over another text or out of its box, no widget cut by the
  // screen's edge or off it, no button without a picture or a label, no layer over the screen's
  // texts) on what the picture shows: each fault fails the test, naming the node, unless it is
  // listed as known (see knownFaults), and is kept beside the screenshots in
  // layout-faults/<name>.txt (removed when there are none), which the contact sheet gathers.
  static void expectReadable(const std::string& name, const engine::Node* shown, const std::vector<std::string>& shownLayers = {}) {
    // The developer scenes' scratch screen piles each trial's nodes onto one scene, as laid out
    // for the screens they come from: it is not a screen a player sees.
    if (shown == nullptr || name.rfind("developer-scenes/scratch_scene", 0) == 0) return;
    const std::vector<std::string> faults = layoutcheck::faults(
        name, *shown, {.onScreen = true, .opaqueShare = opaqueShare, .meanColour = meanColour, .shownLayers = shownLayers});
    const std::filesystem::path file = screenshotsFolder() / "layout-faults" / (name + ".txt");
    std::error_code ignored;
    if (faults.empty()) {
      std::filesystem::remove(file, ignored);
      return;
    }
    std::vector<std::string> fresh, known;
    for (const std::string& fault : faults) (isKnown(fault) ? known : fresh).push_back(fault);
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file);
    out << layoutcheck::report(fresh);
    for (const std::string& fault : known) out << "(known) " << fault << "\n";
    if (!fresh.empty())
      ADD_FAILURE() << fresh.size() << " layout faults on the screen:\n" << layoutcheck::report(fresh)
                    << "(a fault left for a later mend is listed, up to its first box, in tests/support/known-layout-faults.txt)";
  }

  // The faults of screens that are known and wait for their mend, one a line as the check words
  // it up to the first box ("home/home: widget Scene/Panel_side "), in
  // tests/support/known-layout-faults.txt: they are written beside the screenshots, marked as
  // known, and do not fail the test. A mended screen's lines are taken out of the list.
  static const std::vector<std::string>& knownFaults() {
    static const std::vector<std::string> lines =
        testsupport::readList(std::filesystem::path(testsupport::sourceDir()) / "tests" / "support" / "known-layout-faults.txt");
    return lines;
  }
  static bool isKnown(const std::string& fault) {
    const std::string head = fault.substr(0, fault.find(" ["));
    const std::vector<std::string>& known = knownFaults();
    // "*" holds every fault as known until the list is drawn again after a merge of many changed
    // screens: the faults are still written beside the screenshots.
    return std::find(known.begin(), known.end(), head) != known.end() ||
           std::find(known.begin(), known.end(), "*") != known.end();
  }

  // The share of a picture's pixels inside `part` (fractions of its size from the top-left
  // corner) opaque enough to hide a text.
  static float opaqueShare(const std::string& image, const engine::Rect& part) {
    const PixelSums sums = sumOpaque(image, part);
    return sums.all == 0 ? 0.0f : static_cast<float>(sums.opaque) / static_cast<float>(sums.all);
  }
  // The mean colour of those pixels, when at least half of the part is opaque: enough for a text
  // to be read against it.
  static std::optional<engine::Color3B> meanColour(const std::string& image, const engine::Rect& part) {
    const PixelSums sums = sumOpaque(image, part);
    if (sums.opaque == 0 || 2 * sums.opaque < sums.all) return std::nullopt;
    const auto mean = [&](std::uint64_t sum) { return static_cast<std::uint8_t>(sum / sums.opaque); };
    return engine::Color3B{mean(sums.red), mean(sums.green), mean(sums.blue)};
  }

  // A node as a player sees it: it and every parent shown and not transparent, its box inside
  // the 1024 x 640 screen.
  static void expectOnScreen(const engine::Node* node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    for (const engine::Node* n = node; n != nullptr; n = n->parent())
      ASSERT_TRUE(n->isVisible() && n->opacity() > 0) << what << ": hidden by " << n->name();
    const engine::Rect box = layoutcheck::detail::worldBox(*node);
    EXPECT_TRUE(box.minX() >= -1 && box.minY() >= -1 && box.maxX() <= 1025 && box.maxY() <= 641)
        << what << " lies off the screen: " << layoutcheck::detail::describe(box);
  }
  // A text a player reads: on screen and saying `expected`.
  static void expectText(const engine::Node* node, const std::string& expected, const std::string& what) {
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(node, what));
    const auto* text = dynamic_cast<const engine::Text*>(node);
    ASSERT_NE(text, nullptr) << what << " is no text";
    EXPECT_EQ(text->string(), expected) << what;
  }
  // Some text shown on screen below `root` holds `needle`.
  static void expectShowsText(const engine::Node& root, const std::string& needle, const std::string& what) {
    std::function<bool(const engine::Node&)> shows = [&](const engine::Node& node) {
      if (!node.isVisible() || node.opacity() == 0) return false;
      if (const auto* text = dynamic_cast<const engine::Text*>(&node); text && text->string().find(needle) != std::string::npos) {
        const engine::Rect box = layoutcheck::detail::worldBox(node);
        if (box.maxX() > 0 && box.minX() < 1024 && box.maxY() > 0 && box.minY() < 640) return true;
      }
      for (const auto& child : node.children())
        if (shows(*child)) return true;
      return false;
    };
    EXPECT_TRUE(shows(root)) << what << ": no text on screen shows \"" << needle << "\"";
  }
  // The whole screen reads well: no text over another text or a button, none out of its box,
  // no widget off the screen.
  static void expectReadable(const engine::Node& root, const std::string& what) {
    const std::vector<std::string> faults =
        layoutcheck::faults(what, root, {.onScreen = true, .opaqueShare = opaqueShare, .meanColour = meanColour});
    EXPECT_TRUE(faults.empty()) << layoutcheck::report(faults);
  }

 private:
  struct PixelSums {
    std::size_t all = 0, opaque = 0;
    std::uint64_t red = 0, green = 0, blue = 0;  // of the opaque pixels
  };
  // Pictures are read once per test program.
  static PixelSums sumOpaque(const std::string& image, const engine::Rect& part) {
    static std::map<std::string, std::optional<engine::Bitmap>> pictures;
    auto found = pictures.find(image);
    if (found == pictures.end())
      found = pictures.emplace(image, engine::loadBitmap(engine::FileUtils::shared().fullPath(image))).first;
    const std::optional<engine::Bitmap>& picture = found->second;
    PixelSums sums;
    if (!picture || picture->empty()) return sums;
    const auto clampTo = [](float v, int extent) { return std::clamp(static_cast<int>(v), 0, extent); };
    const int x0 = clampTo(part.minX() * picture->width, picture->width), x1 = clampTo(part.maxX() * picture->width, picture->width);
    const int y0 = clampTo(part.minY() * picture->height, picture->height),
              y1 = clampTo(part.maxY() * picture->height, picture->height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++sums.all) {
        const engine::Pixel pixel = picture->at(x, y);
        if (engine::alphaOf(pixel) < layoutcheck::detail::kHidingOpacity) continue;
        ++sums.opaque;
        sums.red += engine::redOf(pixel);
        sums.green += engine::greenOf(pixel);
        sums.blue += engine::blueOf(pixel);
      }
    return sums;
  }

  std::unique_ptr<engine::SdlBackend> backend_;
  std::filesystem::path folder_;
};

}  // namespace uikit
