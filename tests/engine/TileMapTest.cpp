/*
 * Loads a small tile map and checks what its layers report: tile numbers, sprites, positions and
 * drawing order, then what a failed load leaves behind. The fixture loads the map anew for every
 * test, so one test may remove tiles or change depths without disturbing the next. Cells are
 * addressed by column and row, both counted from zero.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TileMap.h"

namespace {

using engine::TileMap;
using engine::TileMapLayer;

class TileMapTest : public enginetest::EngineTest {
 protected:
  // Null when the load fails, which is why the tests assert it before they dereference it.
  std::shared_ptr<TileMap> map = TileMap::create("tests/engine/fixtures/tilemap/small.tmx");
};

TEST_F(TileMapTest, LayersHoldTheCellsAndTheirSprites) {
  ASSERT_TRUE(map);
  EXPECT_EQ(map->columns(), 4);
  EXPECT_EQ(map->rows(), 3);
  EXPECT_EQ(map->tileSize(), (engine::Size{16, 8}));
  EXPECT_EQ(map->contentSize(), (engine::Size{64, 24}));
  ASSERT_TRUE(map->layer("layer1"));
  EXPECT_EQ(map->layer("layer3"), nullptr);

  TileMapLayer& obstacles = *map->layer("layer2");
  EXPECT_EQ(obstacles.tileGidAt(2, 0), 7u);
  EXPECT_EQ(obstacles.tileGidAt(3, 2), 5u);  // flip flags are not part of the tile number
  EXPECT_EQ(obstacles.tileGidAt(9, 9), 0u);
  EXPECT_EQ(obstacles.tileAt(0, 0), nullptr);

  // Row 0 is the top row: its cells stand two rows above the layer's origin.
  engine::Sprite* event = obstacles.tileAt(2, 0);
  ASSERT_TRUE(event);
  // Column 2 of 16 wide tiles gives x = 32; row 0 of 3, each 8 high, gives y = (3 - 1 - 0) * 8 =
  // 16.
  EXPECT_EQ(event->position(), (engine::Vec2{32, 16}));
  EXPECT_EQ(event->sourceRect(), (engine::Rect{32, 0, 16, 8}));
  EXPECT_EQ(event->imageName(), "tests/engine/fixtures/tilemap/sheets/extra.png");
  EXPECT_EQ(event->convertToWorldSpace({0, 0}), (engine::Vec2{32, 16}));
  EXPECT_TRUE(obstacles.tileAt(3, 2)->flippedX());
  EXPECT_EQ(obstacles.positionAt(0, 2), (engine::Vec2{0, 0}));
}

TEST_F(TileMapTest, RemovingATileEmptiesItsCell) {
  ASSERT_TRUE(map);
  TileMapLayer& obstacles = *map->layer("layer2");
  const size_t before = obstacles.childCount();
  // Held weakly, so that expired() below shows that no owner of the sprite is left after the
  // removal.
  std::weak_ptr<engine::Node> sprite = obstacles.tileAt(2, 0)->sharedPtr();
  obstacles.removeTileAt(2, 0);
  EXPECT_EQ(obstacles.tileGidAt(2, 0), 0u);
  EXPECT_EQ(obstacles.tileAt(2, 0), nullptr);
  EXPECT_EQ(obstacles.childCount(), before - 1);
  EXPECT_TRUE(sprite.expired());
  obstacles.removeTileAt(2, 0);  // again, and outside the layer: nothing happens
  obstacles.removeTileAt(-1, 7);
  EXPECT_EQ(obstacles.childCount(), before - 1);
}

TEST_F(TileMapTest, DepthOrdersTilesBeforeTheirTreeOrder) {
  ASSERT_TRUE(map);
  TileMapLayer& obstacles = *map->layer("layer2");
  engine::Sprite* avatar = obstacles.tileAt(1, 1);
  engine::Sprite* behind = obstacles.tileAt(3, 2);
  // The lower depth sorts first, so -1.5 goes ahead of -1.25. The local z order is the depth times
  // 256: -1.25 becomes -320.
  TileMapLayer::setDepth(*avatar, -1.25f);
  TileMapLayer::setDepth(*behind, -1.5f);
  const auto& order = obstacles.children();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].get(), behind);
  EXPECT_EQ(order[1].get(), avatar);
  EXPECT_EQ(avatar->localZOrder(), -320);
}

TEST(TileMapFile, MissingOrBadMapGivesNothingAndAnError) {
  std::vector<std::string> log;
  engine::setLogSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  EXPECT_EQ(TileMap::create("maps/none.tmx"), nullptr);
  EXPECT_EQ(TileMap::create("tests/engine/fixtures/anim/hero.json"), nullptr);
  // The sink refers to the local log, so it is taken off before the ASSERT below, which leaves the
  // test at once when it fails.
  engine::setLogSink({});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("maps/none.tmx"), std::string::npos);
  EXPECT_NE(log[1].find("not XML"), std::string::npos);
}

}  // namespace
