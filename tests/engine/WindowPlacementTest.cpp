/*
 * Checks the two halves of remembering a window's box: fittedTo decides against a list of screens
 * whether a kept box may be used, and save and load carry the box and the full-screen flag through
 * a KeyValueStore. Loading rejects values that cannot describe a box but knows nothing of screens,
 * so a loaded box still has to pass through fittedTo.
 */
#include "engine/render_sdl/WindowPlacement.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"

namespace {

using engine::DesktopBox;
using engine::KeyValueStore;
using engine::WindowPlacement;

const DesktopBox kLaptop{0, 0, 1920, 1080};
// Starts at x 1920, exactly where kLaptop ends, so a box can straddle the two screens without
// crossing a gap.
const DesktopBox kRightScreen{1920, 0, 2560, 1440};

TEST(WindowPlacement, AKeptBoxOpensOnlyWhereItLiesWhollyOnAScreen) {
  struct Case {
    const char* what;
    std::optional<DesktopBox> kept;
    std::vector<DesktopBox> screens;
    std::optional<DesktopBox> opens;
  };
  // Edges are inclusive: 640 + 1280 would just reach 1920, while 641 + 1280 = 1921 is refused. A
  // box that does not fit is dropped, not moved or shrunk. A box across both screens is refused
  // although the two together cover its width.
  const std::vector<Case> cases = {
      {"nothing kept", std::nullopt, {kLaptop}, std::nullopt},
      {"inside the screen", DesktopBox{100, 80, 1280, 720}, {kLaptop}, DesktopBox{100, 80, 1280, 720}},
      {"exactly the screen", DesktopBox{0, 0, 1920, 1080}, {kLaptop}, DesktopBox{0, 0, 1920, 1080}},
      {"one pixel past the right edge", DesktopBox{641, 0, 1280, 720}, {kLaptop}, std::nullopt},
      {"one pixel past the bottom", DesktopBox{0, 361, 1280, 720}, {kLaptop}, std::nullopt},
      {"left of the screen", DesktopBox{-1, 0, 1280, 720}, {kLaptop}, std::nullopt},
      {"above the screen", DesktopBox{0, -1, 1280, 720}, {kLaptop}, std::nullopt},
      {"larger than the screen", DesktopBox{0, 0, 2560, 1440}, {kLaptop}, std::nullopt},
      {"on the second screen", DesktopBox{2000, 100, 2400, 1300}, {kLaptop, kRightScreen},
       DesktopBox{2000, 100, 2400, 1300}},
      {"the second screen unplugged", DesktopBox{2000, 100, 2400, 1300}, {kLaptop}, std::nullopt},
      {"across both screens", DesktopBox{1500, 100, 1000, 700}, {kLaptop, kRightScreen}, std::nullopt},
      {"no screen reported", DesktopBox{100, 80, 1280, 720}, {}, std::nullopt},
      {"an empty box", DesktopBox{100, 80, 0, 720}, {kLaptop}, std::nullopt},
  };
  for (const Case& c : cases) {
    WindowPlacement placement;
    placement.box = c.kept;
    EXPECT_EQ(placement.fittedTo(c.screens), c.opens) << c.what;
  }
}

TEST(WindowPlacement, SurvivesTheStoreAndLeavesOutOfRangeValuesAtTheDefault) {
  // The first store is closed at the end of the inner block, so the second one has to read the
  // values back from the file.
  TempFolder temp;
  {
    KeyValueStore store(temp / "store.json");
    EXPECT_FALSE(WindowPlacement::load(store).box) << "a first start has no box";
    WindowPlacement placement;
    // A negative x is a legitimate position, as on a screen to the left of the main one, and must
    // survive loading.
    placement.box = DesktopBox{-1200, 40, 1280, 720};
    placement.fullscreen = true;
    placement.save(store);
  }
  KeyValueStore store(temp / "store.json");
  WindowPlacement loaded = WindowPlacement::load(store);
  EXPECT_EQ(loaded.box, (DesktopBox{-1200, 40, 1280, 720}));
  EXPECT_TRUE(loaded.fullscreen);

  // A store written by hand or by another build: each of these leaves the default size.
  for (const auto& [key, value] : std::vector<std::pair<std::string, long long>>{
           {"desktop_window_width", 0}, {"desktop_window_height", -5}, {"desktop_window_width", 40000},
           {"desktop_window_x", 1LL << 40}}) {
    // The value is part of the file name because the width appears twice in the list; each case
    // gets a store of its own.
    KeyValueStore bad(temp / (key + std::to_string(value) + ".json"));
    // The good box goes in first and one key is then spoiled, which shows that a single bad value
    // discards the whole box. In the other order save would overwrite the bad value.
    loaded.save(bad);
    bad.setInt(key, value);
    EXPECT_FALSE(WindowPlacement::load(bad).box) << key << " = " << value;
  }
  // A box written as text is not read as one.
  store.setString("desktop_window_height", "720");
  EXPECT_FALSE(WindowPlacement::load(store).box);

  // Leaving without a box takes the kept one away.
  WindowPlacement none;
  none.save(store);
  EXPECT_FALSE(WindowPlacement::load(store).box);
  // The store still held true from the first save, so saving the default has to replace the flag
  // too.
  EXPECT_FALSE(WindowPlacement::load(store).fullscreen);
}

}  // namespace
