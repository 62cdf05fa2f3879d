#include "EngineFixture.h"
#include "PictureTolerance.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRule.h"
#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/SdlBackend.h"
#include "support/TestFolders.h"

#include <filesystem>

namespace {

using namespace engine;

// A layout laid out for the 1024 x 640 screen, drawn offscreen at full size: its panels show
// where the layout pass put them, in their colours.
using enginetest::EngineTest;

TEST_F(EngineTest, LaidOutLayoutShowsItsPanelsInTheScreenshot) {
  auto backend = SdlBackend::start({true, 1024, 640, "layout"});
  ASSERT_NE(backend, nullptr);
  LayoutLoader loader(folderResolver(testsupport::sourceDir() + "/tests/engine/fixtures/layouts"));
  const LoadedLayout layout = loader.load("colour_board");
  ASSERT_TRUE(layout.ok()) << layout.error;
  layout.root->setContentSize({1024, 640});
  applyLayout(*layout.root);
  scene->addChild(layout.root);
  frames(1);

  const auto file = std::filesystem::temp_directory_path() / ("layout-shot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(backend->saveScreenshot(file.string()));
  const auto shot = loadBitmap(file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(shot);
  auto at = [&](int x, int y) { return shot->at(x, 639 - y); };  // design points, y up

  EXPECT_TRUE(enginetest::pixelNear(at(500, 20), makePixel(32, 32, 32)));   // stretched background
  EXPECT_TRUE(enginetest::pixelNear(at(100, 320), makePixel(255, 0, 0)));   // a quarter wide, stretched between margins
  EXPECT_TRUE(enginetest::pixelNear(at(300, 320), makePixel(32, 32, 32)));
  EXPECT_TRUE(enginetest::pixelNear(at(100, 20), makePixel(32, 32, 32)));   // below the bottom margin
  EXPECT_TRUE(enginetest::pixelNear(at(1000, 620), makePixel(0, 0, 255)));  // pinned to the top-right corner
  EXPECT_TRUE(enginetest::pixelNear(at(860, 620), makePixel(0, 128, 127))); // half-opaque green over the blue, left half
  EXPECT_TRUE(enginetest::pixelNear(at(650, 120), makePixel(255, 255, 255)));
  EXPECT_TRUE(enginetest::pixelNear(at(750, 120), makePixel(32, 32, 32)));  // cut off by the clipping panel
}

}  // namespace
