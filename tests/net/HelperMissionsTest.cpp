// The home helper's mission on the local server: the first st_helper row whose condition the
// player does not meet, its finish pushed once when the condition comes to hold, the next row at
// the next login's request; conditions the table cannot state are refused with their reason.
#include "HelperMissions.h"
#include "PlayerGoods.h"

#include "packages/proto/GameCmd.h"
#include "pro_helper.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Heard {
  std::uint32_t cmd;
  int mission;
  int status;
};

class HelperMissionsTest : public ::testing::Test {
 protected:
  HelperMissionsTest() { info.set_level(5); }
  devserver::Send recorder() {
    return [this](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (const auto* data = dynamic_cast<const pro_helper::SGetHelperData*>(m))
        heard.push_back({cmd, data->current_mission_id(), data->status()});
      if (const auto* change = dynamic_cast<const pro_helper::SSendHelperChange*>(m))
        heard.push_back({cmd, change->current_mission_id(), change->status()});
    };
  }
  void petAt(int level) {
    auto& pet = goods.addHero(60, devserver::kSendNothing);
    pet.set_hero_level(level);
  }
  std::optional<Heard> last() const { return heard.empty() ? std::nullopt : std::optional<Heard>(heard.back()); }

  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods{info, items, heroes, false};
  devserver::HelperMissions helpers{goods, testsupport::sourceDir() + "/res/data"};
  std::vector<Heard> heard;
};

TEST_F(HelperMissionsTest, TheFirstUnmetRowIsCurrentItsFinishIsPushedOnceAndTheNextLoginNamesTheNext) {
  EXPECT_TRUE(helpers.refusedRows().empty()) << helpers.refusedRows().front();
  ASSERT_TRUE(helpers.handle(game_cmd::CGetHelperData, recorder()));
  ASSERT_TRUE(last());
  EXPECT_EQ(last()->mission, 1) << "level 10 is the first mission";
  EXPECT_EQ(last()->status, 0) << "unfinished at level 5";
  helpers.noteProgress(recorder());
  EXPECT_EQ(heard.size(), 1u) << "nothing changed, nothing pushed";

  info.set_level(10);
  helpers.noteProgress(recorder());
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].cmd, game_cmd::SSendHelperChange);
  EXPECT_EQ(heard[1].mission, 1);
  EXPECT_EQ(heard[1].status, 1);
  helpers.noteProgress(recorder());
  EXPECT_EQ(heard.size(), 2u) << "pushed once";

  // The next login's request: the pet mission, unfinished until a pet reaches level 30.
  petAt(29);
  helpers.handle(game_cmd::CGetHelperData, recorder());
  EXPECT_EQ(last()->mission, 5);
  EXPECT_EQ(last()->status, 0);
  petAt(30);
  helpers.noteProgress(recorder());
  EXPECT_EQ(last()->cmd, game_cmd::SSendHelperChange);
  EXPECT_EQ(last()->mission, 5);
  EXPECT_EQ(last()->status, 1);
  // Every row met: the last stays, finished.
  helpers.handle(game_cmd::CGetHelperData, recorder());
  EXPECT_EQ(last()->mission, 5);
  EXPECT_EQ(last()->status, 1);
  EXPECT_FALSE(helpers.handle(game_cmd::CGetHelperData + 1, recorder()));
}

TEST(HelperMissionConditions, OnlyAKnownConditionWithALevelInRangeIsRead) {
  struct Case {
    const char* text;
    bool read;
    int level;
  };
  const Case cases[] = {
      {"player_level 10", true, 10}, {"pet_level 30", true, 30},  {"pet_level 0", false, 0},
      {"pet_level 1001", false, 0},  {"pet_level 3x", false, 0},  {"player_level", false, 0},
      {"guild_level 3", false, 0},   {"", false, 0},
  };
  for (const Case& c : cases) {
    devserver::HelperMissions::Mission mission;
    std::string why;
    EXPECT_EQ(devserver::HelperMissions::parseCondition(c.text, mission, &why), c.read) << c.text;
    if (c.read) { EXPECT_EQ(mission.level, c.level) << c.text; }
    else { EXPECT_FALSE(why.empty()) << c.text; }
  }
}

}  // namespace
