/*
 * Feeds map text to readTmx and checks the parsed layers and tilesets, or the error text when the
 * map is refused. The reader gets files through a callback, here readDisk, which it uses for
 * tilesets kept outside the map. Unlike the map's own text, these are found through the path
 * passed in, so that path matters even when the text is given directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/tilemap/TmxReader.h"
#include "support/TestFolders.h"

namespace engine {
namespace {

const std::string kFolder = testsupport::sourceDir() + "/tests/engine/fixtures/tilemap/";

std::optional<std::string> readDisk(const std::string& path) {
  std::ifstream in(path);
  // An empty result stands for a file that can't be opened; the case with none.tsx below relies on
  // it to get its "not found".
  if (!in) return std::nullopt;
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(TmxReader, ReadsLayersTilesetsAndCells) {
  std::string error;
  const auto map = readTmx(*readDisk(kFolder + "small.tmx"), kFolder + "small.tmx", readDisk, error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->width, 4);
  EXPECT_EQ(map->height, 3);
  EXPECT_EQ(map->tileWidth, 16);
  EXPECT_EQ(map->tileHeight, 8);

  const TmxLayer* ground = map->layer("layer1");  // CSV
  const TmxLayer* obstacles = map->layer("layer2");  // base64 + zlib
  ASSERT_TRUE(ground && obstacles);
  EXPECT_EQ(map->layer("layer3"), nullptr);
  EXPECT_EQ(ground->gidAt(3, 2), 1u);
  EXPECT_EQ(obstacles->gidAt(2, 0), 7u);  // row 0 is the top row
  EXPECT_EQ(obstacles->gidAt(1, 1), 3u);
  EXPECT_EQ(obstacles->gidAt(0, 0), 0u);
  // The raw cell value keeps the flip flag in the same number as the tile, so it has to be masked
  // off before the number is used alone.
  EXPECT_EQ(obstacles->gidAt(3, 2), kTileFlipHorizontal | 5u);
  EXPECT_EQ(obstacles->gidAt(4, 0), 0u);  // outside the layer
  EXPECT_EQ(obstacles->gidAt(-1, 0), 0u);

  // Tilesets are ordered by first GID; the external one reads its sheet relative to itself.
  const TmxTileset* extra = map->tilesetFor(7);
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->name, "extra");
  EXPECT_EQ(extra->image, kFolder + "sheets/extra.png");
  EXPECT_EQ(extra->tileRect(7).x, 32);
  const TmxTileset* sheet = map->tilesetFor(4);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->image, kFolder + "ground.png");
  const auto rect = sheet->tileRect(4);  // index 3: second row, second column, with margin and spacing
  // The GID is 4 and the tileset starts at 1, hence index 3. With two columns that is column 1,
  // row 1: x = 1 margin + (16 + 2 spacing), y = 1 margin + (8 + 2 spacing).
  EXPECT_EQ(rect.x, 1 + 18);
  EXPECT_EQ(rect.y, 1 + 10);
  // Past the last tile of the last tileset there is no owner, and the lookup gives null instead of
  // the nearest tileset.
  EXPECT_EQ(map->tilesetFor(9), nullptr);
}

TEST(TmxReader, RejectsBadMapsWithTheReason) {
  // Left open on purpose: the cases append a layer and the closing tag. Its tileset holds two
  // tiles from GID 1, so 1 and 2 are valid and 3 belongs to nothing.
  const std::string head = R"(<map orientation="orthogonal" width="2" height="1" tilewidth="4" tileheight="4">
    <tileset firstgid="1" name="t" tilewidth="4" tileheight="4" tilecount="2"><image source="t.png" width="8" height="4"/></tileset>)";
  // Each reason is only a part of the expected message, so the wording around it may change. The
  // layer of 100000 x 100000 has empty data, yet must be refused for its size and not for its
  // missing tiles.
  const struct {
    std::string xml;
    std::string reason;
  } cases[] = {
      {"<map", "not XML"},
      {"<other/>", "no <map>"},
      {R"(<map orientation="isometric" width="1" height="1" tilewidth="4" tileheight="4"/>)", "not supported"},
      {R"(<map width="0" height="1" tilewidth="4" tileheight="4"/>)", "positive \"width\""},
      {head + R"(<layer name="a" width="2" height="1"><data encoding="csv">1</data></layer></map>)", "1 tiles for 2 cells"},
      {head + R"(<layer name="a" width="2" height="1"><data encoding="csv">1,3</data></layer></map>)", "tile 3 of no tileset"},
      {head + R"(<layer name="a" width="2" height="1"><data encoding="base64" compression="zlib">AAAA</data></layer></map>)",
       "does not fill"},
      {head + R"(<layer name="a" width="2" height="1"><data encoding="base64">AQAAAA==</data></layer></map>)", "1 tiles for 2"},
      {head + R"(<layer name="a" width="2" height="1"><data encoding="hex">0</data></layer></map>)", "encoding \"hex\""},
      {head + R"(<layer name="big" width="100000" height="100000"><data/></layer></map>)", "too large"},
      {R"(<map width="1" height="1" tilewidth="4" tileheight="4"><tileset firstgid="1" source="none.tsx"/></map>)",
       "not found"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by the case before can't satisfy the checks.
    std::string error;
    EXPECT_FALSE(readTmx(c.xml, "maps/bad.tmx", readDisk, error)) << c.xml;
    EXPECT_NE(error.find("maps/bad.tmx"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.xml << " -> " << error;
  }
}

}  // namespace
}  // namespace engine
