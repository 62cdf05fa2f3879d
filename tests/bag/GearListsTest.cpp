// The equipment and treasure lists: what they list, in which order, where the cells stand and
// which entry a return from a growth screen selects.
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/Bag/GearLists.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

namespace gl = app::gear_list;

// Treasures of one quality in every kind, and two of a higher quality.
const app::ConfigData& gearTables() {
  // Loaded once, at the first call, and shared by the tests that build a model. The object is
  // never deleted, so a model can refer to it until the process ends.
  static const app::ConfigData* config = [] {
    const std::string treasures = R"([
      {"config_id": 51, "name": "exp", "type": 0, "quality": 3},
      {"config_id": 52, "name": "atk", "type": 1, "quality": 3},
      {"config_id": 53, "name": "def", "type": 2, "quality": 3},
      {"config_id": 54, "name": "atk2", "type": 1, "quality": 3},
      {"config_id": 61, "name": "gold def", "type": 2, "quality": 5},
      {"config_id": 62, "name": "gold exp", "type": 0, "quality": 5}])";
    auto* c = new app::ConfigData;
    // Answers for the treasure table alone and gives nullopt for other paths. The text is captured
    // by value, so the closure does not depend on the local string.
    const auto fixture = [treasures](const std::string& path) -> std::optional<std::string> {
      if (path.find("st_treasure.json") != std::string::npos) return treasures;
      return std::nullopt;
    };
    // The fixture is listed ahead of the folder so that its rows stand in for the packaged
    // treasures, while the other tables come from res/data.
    const auto result = c->init(app::layeredSource({fixture, app::folderSource(testsupport::sourceDir() + "/res/data")}));
    // ADD_FAILURE is used because the fatal macros return without a value, which a function that
    // returns a pointer cannot do.
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

class GearLists : public ::testing::Test {
 protected:
  GearLists() : model(gearTables()) {}
  void addTreasure(std::int64_t uid, std::int64_t staticId, int position) {
    app::ProtoTreasure t;
    t.id = uid;
    t.treasure_id = staticId;
    t.position = position;
    model.treasureData().addTreasure(t);
  }
  app::DyDataManager model;
};

TEST_F(GearLists, EquipmentOfTheSixBattleSlotsInSlotThenListOrder) {
  auto& team = model.teamFormationData();
  // The slots go in as 8, 2, 1 and the types as 3, 1. The result must order the slots but keep
  // type 3 ahead of type 1, as the slot's own list has them.
  for (int position : {8, 2, 1}) {
    app::TFData slot;
    slot.position = position;
    for (int type : {3, 1}) slot.equip_info.push_back({type, position * 10 + type, 1, 0, {}});
    team.data[position] = slot;
  }
  const auto items = gl::equipItems(team);
  ASSERT_EQ(items.size(), 4u) << "reinforcement slot 8 is never listed";
  const std::pair<int, int> expected[] = {{1, 3}, {1, 1}, {2, 3}, {2, 1}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].position, expected[i].first) << i;
    EXPECT_EQ(items[i].data.equip_type, expected[i].second) << i;
  }
}

TEST(GearListStart, AReturnSelectsThePieceOfItsSlotAndType) {
  struct Case {
    std::size_t count;
    bool returning;
    int pet, equip;
    std::size_t index;
  };
  // The index is (pet - 1) * 4 + equip - 1, used only on a return and when it lies inside the
  // list; otherwise it is 0. An empty list gives 0 too, although no entry stands there.
  const Case cases[] = {
      {24, true, 2, 3, 6},   // place (2 - 1) * 4 + 3 = 7
      {8, true, 5, 1, 0},    // place 17 is beyond eight entries
      {24, true, 6, 4, 23},  // the last piece
      {24, false, 2, 3, 0},  // no return: the first
      {0, true, 1, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gl::equipStartIndex(c.count, c.returning, c.pet, c.equip), c.index) << c.pet << "/" << c.equip;
}

TEST_F(GearLists, TreasuresWornFirstByPositionThenQualityKindAndId) {
  addTreasure(1, 54, 0);
  addTreasure(2, 53, 0);
  addTreasure(3, 51, 0);
  addTreasure(4, 52, 0);
  addTreasure(5, 61, 0);
  addTreasure(6, 52, 3);
  addTreasure(7, 51, 1);
  addTreasure(8, 62, 0);
  // Worn 7 (position 1) and 6 (position 3) lead; then quality 5 by kind: 8, 5; then quality 3: 3,
  // 4, 1, 2. Treasures 4 and 1 share kind 1, and the static id decides: 52 comes before 54,
  // although unique id 1 is the lower.
  EXPECT_EQ(gl::baojuSort(model), (std::vector<std::int64_t>{7, 6, 8, 5, 3, 4, 1, 2}));

  const auto ids = gl::baojuSort(model);
  EXPECT_EQ(gl::treasureStartIndex(ids, true, 4), 5u) << "the treasure just grown";
  EXPECT_EQ(gl::treasureStartIndex(ids, true, 99), 0u);
  EXPECT_EQ(gl::treasureStartIndex(ids, false, 4), 0u);

  EXPECT_FALSE(gl::isCanGoTo(model, 3)) << "an exp treasure";
  EXPECT_TRUE(gl::isCanGoTo(model, 2));
  EXPECT_FALSE(gl::isCanGoTo(model, std::nullopt));
  EXPECT_FALSE(gl::isCanGoTo(model, 99));
}

TEST(GearListGrid, SixCellsARowAndAMinimumHeight) {
  // A row takes 110 and the grid adds 10: 25 cells need five rows, 5 * 110 + 10 = 560. Six cells
  // would need 120, so the least height of 417 applies.
  const std::pair<std::size_t, float> heights[] = {{25, 560}, {6, 417}, {0, 417}, {24, 450}, {30, 560}};
  for (auto [count, height] : heights) EXPECT_FLOAT_EQ(gl::gridHeight(count), height) << count;
  // Index 6 opens the second row: x is back at 60, and y, which grows upwards, is one row below
  // the first.
  const engine::Vec2 seventh = gl::gridCell(6, 560);
  EXPECT_FLOAT_EQ(seventh.x, 60);
  EXPECT_FLOAT_EQ(seventh.y, 560 - 60 - 110);
  EXPECT_FLOAT_EQ(gl::gridCell(5, 417).x, 60 + 5 * 106);
}

}  // namespace
