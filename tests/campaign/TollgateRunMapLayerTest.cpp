/*
 * Drives the scrolling grid map on which the avatar walks to a tapped cell. The fixture opens the
 * layer and advances the director by fixed frames of 1/60 s, so walking progress is exact. tapCell
 * turns a cell into a screen position using the map's current scroll, the layer plans a path from
 * it, and walkUntilIdle lets the walk finish. The tests cover cell and pixel conversion, pace,
 * replanning, refused targets and the question asked in front of an event cell.
 */
#include "app/screens/Tollgate/TollgateRunMapLayer.h"

#include "app/roads/Roads.h"
#include "app/roads/StageRoads.h"
#include "app/screens/kit/Alert.h"

#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitFixture.h"

#include "engine/director/Director.h"

namespace {

using app::GridCell;
using app::TollgateRunMapLayer;

class TollgateRunMapLayerTest : public uikit::UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    layer = TollgateRunMapLayer::show<TollgateRunMapLayer>();
    ASSERT_NE(layer, nullptr);
    tick();
  }
  void TearDown() override {
    // The event test registers a handler that refers to a local variable of its own body, so the
    // road must not outlive the test.
    app::Roads::shared().remove(app::stage_road::StageInfo);
    layer.reset();
    UiKitTest::TearDown();
  }
  static void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Director::instance().tick(1.0f / 60.0f);
  }
  // Taps the middle of a cell wherever the map has scrolled to.
  void tapCell(GridCell cell) {
    const engine::Vec2 corner = TollgateRunMapLayer::ArrayPointChangeScreenPoint(cell);
    const engine::Vec2 origin = layer->mapNode()->position();
    // A cell is 101 wide and 81 high, so 50 and 40 from its lower left corner is the middle. The
    // scroll is added because the corner is given in map coordinates.
    layer->tapAt({corner.x + origin.x + 50, corner.y + origin.y + 40});
  }
  void walkUntilIdle() {
    // Gives up after 1800 frames, 30 s of walking, so that a walk that never ends fails the next
    // check instead of hanging the run.
    for (int i = 0; i < 60 * 30 && layer->isMoving(); ++i) tick();
  }

  std::shared_ptr<TollgateRunMapLayer> layer;
};

TEST_F(TollgateRunMapLayerTest, OpensOnTheStartCellWithTheMapScrolledToIt) {
  EXPECT_EQ(layer->avatarCell(), (GridCell{8, 12}));
  EXPECT_EQ(layer->avatar()->position(), (engine::Vec2{808, 1620}));
  // The avatar then appears at 808 - 303 = 505 and 1620 - 1377 = 243 on the screen, five cells
  // from the left and three from the bottom.
  EXPECT_EQ(layer->mapNode()->position(), (engine::Vec2{-303, -1377}));
}

TEST_F(TollgateRunMapLayerTest, ConversionsBetweenCellsAndPixels) {
  // Rows count down from the top while y grows upwards: x = 8 x 101 = 808 and y = (33 - 12) x 81 =
  // 1701, the upper edge of the cell.
  EXPECT_EQ(TollgateRunMapLayer::ArrayPointChangeMapPoint({8, 12}), (engine::Vec2{808, 1701}));
  for (GridCell cell : {GridCell{0, 0}, GridCell{8, 12}, GridCell{191, 32}})
    EXPECT_EQ(TollgateRunMapLayer::mapPointChangeArrayPoint(TollgateRunMapLayer::ArrayPointChangeScreenPoint(cell)), cell);
  EXPECT_EQ(layer->getMapX(100), 0);
  // The map measures 192 x 101 = 19392 by 33 x 81 = 2673 and the view 1024 by 640. The scroll
  // stops at their difference, or the screen would show space beyond the map.
  EXPECT_EQ(layer->getMapX(19392 - 100), 1024 - 19392) << "the right edge holds";
  EXPECT_EQ(layer->getMapY(2600), 640 - 2673) << "the top edge holds";
}

TEST_F(TollgateRunMapLayerTest, WalksCellByCellAtTheStepPace) {
  tapCell({8, 10});
  EXPECT_TRUE(layer->isMoving());
  EXPECT_EQ(layer->path(), (std::vector<GridCell>{{8, 12}, {8, 11}, {8, 10}}));
  tick(18);  // one 0.3-second step
  EXPECT_EQ(layer->avatarCell(), (GridCell{8, 11}));
  walkUntilIdle();
  EXPECT_EQ(layer->avatarCell(), (GridCell{8, 10}));
  EXPECT_FALSE(layer->isMoving());
}

TEST_F(TollgateRunMapLayerTest, ATapWhileWalkingReplansAtTheNextCell) {
  tapCell({8, 9});
  // Five frames are 0.08 s, well inside the first 0.3 s step, so the second tap arrives while the
  // avatar is between two cells.
  tick(5);
  tapCell({11, 12});
  EXPECT_EQ(layer->destination(), (GridCell{11, 12}));
  walkUntilIdle();
  EXPECT_EQ(layer->avatarCell(), (GridCell{11, 12}));
}

TEST_F(TollgateRunMapLayerTest, BlockedAndRepeatedTargetsLeaveTheAvatarStanding) {
  tapCell({20, 0});  // a ridge of rock
  EXPECT_FALSE(layer->isMoving());
  // A target that cannot be reached empties the path, whereas tapping the avatar's own cell leaves
  // a path of one cell. Neither starts a walk.
  EXPECT_TRUE(layer->path().empty());
  tapCell({8, 12});  // start equals end: the one-cell path, no step
  EXPECT_EQ(layer->path(), (std::vector<GridCell>{{8, 12}}));
  EXPECT_FALSE(layer->isMoving());
}

TEST_F(TollgateRunMapLayerTest, AnEventCellStopsTheWalkBeforeItAndAsks) {
  int opened = 0;
  app::Roads::shared().add(std::string(app::stage_road::StageInfo), [&](const std::any& args) -> std::any {
    const auto* opening = std::any_cast<app::stage_road::StageInfoOpening>(&args);
    EXPECT_NE(opening, nullptr);
    if (!opening) return false;
    EXPECT_EQ(opening->stage, 10001);
    ++opened;
    // Reports the stage screen as closed at once, which lets the layer finish the event; the cell
    // is checked below to be no event cell any more.
    opening->closed();
    return true;
  });
  ASSERT_TRUE(layer->isEventCell({14, 12}));
  tapCell({14, 12});
  walkUntilIdle();
  EXPECT_EQ(layer->avatarCell(), (GridCell{13, 12})) << "stops on the cell before the event";
  app::UiMap* box = app::Alert::curr_aler_uimap();
  ASSERT_NE(box, nullptr) << "asks whether to trigger the event";
  tick(30);
  tap(box->at("Button_YES"));
  tick(60);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(layer->isEventCell({14, 12}));
  EXPECT_EQ(layer->avatarCell(), (GridCell{13, 12})) << "does not walk on by itself";
}

}  // namespace

namespace {

TEST_F(TollgateRunMapLayerTest, Screenshot) {
  uikit::ScreenshotShooter shooter("campaign");
  ASSERT_TRUE(shooter.ready());
  // Goes up two levels from the running program's own path, to a screenshots folder beside the
  // directory that holds the program.
  std::filesystem::create_directories(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                      "screenshots" / "campaign");
  shooter.shoot(*scene, "campaign/TollgateRunMapLayer",
                [this] {
                  layer = TollgateRunMapLayer::show<TollgateRunMapLayer>();
                  tick();
                  tapCell({12, 10});
                },
                [this](float s) { seconds(s); }, 0.5f);
  // What the picture shows: the avatar on its way, standing on the screen, the map filling the
  // screen behind it and the tapped cell in view.
  EXPECT_EQ(layer->destination(), (GridCell{12, 10}));
  // Half a second covers one 0.3 s step and part of the next, so the walk to (12, 10) must still
  // be under way.
  EXPECT_TRUE(layer->isMoving()) << "half a second into a walk of several cells";
  uikit::ScreenshotShooter::expectOnScreen(layer->avatar(), "avatar");
  const engine::Vec2 corner = TollgateRunMapLayer::ArrayPointChangeScreenPoint({12, 10});
  const engine::Vec2 target = layer->mapNode()->convertToWorldSpace(corner);
  EXPECT_TRUE(target.x >= 0 && target.x <= 1024 && target.y >= 0 && target.y <= 640)
      << "the tapped cell at (" << target.x << ", " << target.y << ") is in view";
  const engine::Vec2 origin = layer->mapNode()->position();
  // A positive offset would leave a bare strip at the left or the bottom of the screen.
  EXPECT_LE(origin.x, 0);
  EXPECT_LE(origin.y, 0);
}

}  // namespace
