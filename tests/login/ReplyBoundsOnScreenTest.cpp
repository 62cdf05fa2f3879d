// The declared ranges of the server's numbers in the running client: the lowest and the highest
// accepted value of each field travel from the local server through the real connection into
// the records, and the screens that compute from them (the energy and maze-point purchase
// prompts, the level-up popup, the profile card, the lineup's red points) show them; the first
// value past each bound is refused at the door and changes no record.
#include "login/ClientDriver.h"
#include "net/MessageFields.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/KitText.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "app/screens/kit/VIPLayer.h"

#include "engine/ui/Text.h"
#include "packages/net/NetBase.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ReplyRanges.h"
#include "player.pb.h"
#include "pro_item.pb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int64_t kEnergyItem = 3;

// One end of the declared ranges: the player's level, the day's purchase counts, every growth
// level of the lineup and the energy.
struct Bound {
  const char* name;
  int level;
  int dayCount;
  int growth;
  std::int64_t energy;
};

const Bound kBounds[] = {
    {"lowest", 1, 0, 0, 0},
    {"highest", 1000000, 1000000, 1000000, std::int64_t{1} << 53},
};

// The lineup's record messages and the initial replies that carry them.
constexpr std::uint32_t kLineupReplies[][2] = {
    {game_cmd::CHerosData, game_cmd::SHerosData},
    {game_cmd::CFormationData, game_cmd::SFormationData},
    {game_cmd::CTreasureData, game_cmd::STreasureData},
};
constexpr std::string_view kLineupMessages[] = {"pro_formation.EquipInfo", "pro_treasure.bjdata", "pro_hero.heroProto",
                                                "pro_hero.MorlballInfo"};

bool isLineupField(const packages::proto::ReplyRanges::Range& range) {
  for (std::string_view message : kLineupMessages)
    if (range.message == message) return true;
  return false;
}

class ReplyBoundsOnScreen : public ::testing::TestWithParam<Bound> {
 protected:
  void SetUp() override {
    const Bound& b = GetParam();
    driver = std::make_unique<logintest::ClientDriver>(logintest::ServerSetup{
        .refusedReplies = true,  // the values past the bounds
        .adjust = [this, b](devserver::GameServer::Options& o) {
          o.player.info.set_level(b.level);
          o.player.info.set_diamond(5000);
          player = o.player;
        }});
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("bounds")) << driver->alertText();
  }

  app::DyDataManager& data() { return driver->client().link().data(); }
  app::RoleData& role() { return data().roleData(); }

  // The server pushes the lineup's records with every declared growth level at `value`, the
  // level-up at `level` and the energy at `energy`.
  void pushRecords(std::int64_t value, std::int64_t level, std::int64_t energy) {
    for (const auto& [request, reply] : kLineupReplies) {
      auto message = player.dataReply(request);
      ASSERT_NE(message, nullptr);
      for (const auto& range : packages::proto::ReplyRanges::declared())
        if (isLineupField(range)) nettest::setEverywhere(*message, range.message, range.field, value);
      driver->game().push(reply, message.get());
    }
    pro_player::SLevelup levelUp;
    levelUp.set_level(static_cast<std::int32_t>(level));
    driver->game().push(game_cmd::SLevelup, &levelUp);
    pro_item::SPropChange change;
    change.set_prop_id(kEnergyItem);
    change.set_number(energy);
    driver->game().push(game_cmd::SPropChange, &change);
  }

  // What the records hold of the pushed values, one figure each.
  struct Held {
    int level, breakup, ball, equip, treasure;
    std::int64_t energy;
    bool operator==(const Held&) const = default;
  };
  Held held() {
    Held h{role().player_info().level, -1, -1, -1, -1, role().player_info().energy};
    for (const auto& [id, hero] : data().dyHero().heroes()) {
      h.breakup = hero.breakup_level;
      if (hero.morlball_info) h.ball = hero.morlball_info->level;
    }
    for (const auto& [position, slot] : data().teamFormationData().data)
      if (!slot.equip_info.empty()) h.equip = slot.equip_info.front().level;
    for (const auto& [id, treasure] : data().treasureData().state().data) h.treasure = treasure.level;
    return h;
  }

  // Opens a prompt and returns its texts, then closes it.
  std::string prompt(const std::function<void()>& open) {
    open();
    if (!driver->runUntil([&] { return driver->alertShown(); }, 120)) return "(no box)";
    const std::string text = driver->alertText();
    for (int boxes = 0; boxes < 5 && driver->alertShown(); ++boxes) {
      const bool yesNo = app::Alert::curr_aler_uimap()->at("Node_yesno").isVisible();
      EXPECT_TRUE(driver->answer(yesNo ? "Button_NO" : "Button_OK"));
      driver->runUntil([&] { return !driver->alertShown(); }, 60);
    }
    EXPECT_FALSE(driver->alertShown()) << "a box stays";
    return text;
  }

  devserver::SamplePlayer player;
  std::unique_ptr<logintest::ClientDriver> driver;
};

TEST_P(ReplyBoundsOnScreen, TheBoundsReachTheRecordsAndTheScreensAndThePastValuesNeither) {
  const Bound& b = GetParam();
  EXPECT_EQ(role().player_info().level, b.level);
  // The local server's login carries the day counts of its own purchases (none yet); the
  // highest count stands in the record as the door would let it through (the connection's own
  // tests feed it as a frame, and a count past it is refused in the login sequence's tests).
  EXPECT_EQ(role().vip_info().buy_energy_times, 0);
  EXPECT_EQ(role().vip_info().buy_maze_point_times, 0);
  role().vip_info().buy_energy_times = b.dayCount;
  role().vip_info().buy_maze_point_times = b.dayCount;

  ASSERT_NO_FATAL_FAILURE(pushRecords(b.growth, b.level, b.energy));
  const Held bound{b.level, b.growth, b.growth, b.growth, b.growth, b.energy};
  ASSERT_TRUE(driver->runUntil([&] { return held() == bound; }, 300))
      << "level " << held().level << ", breakthrough " << held().breakup << ", ball " << held().ball << ", equipment "
      << held().equip << ", treasure " << held().treasure << ", energy " << held().energy;

  // The screens that compute from these numbers, with what a player reads on them.
  const std::string energyBox = prompt([] { app::VIPLayer::showBuyEnergy(); });
  role().player_info().maze_point = 0;  // room for a purchase below the ceiling
  const std::string mazeBox = prompt([] { app::PlayMaze::show(); });
  if (b.energy == 0) {
    // The first purchase of the day at VIP 3 (five and one more): 50 diamonds, six left.
    EXPECT_NE(energyBox.find(app::fillText(app::kitText("energyui", "diamond_spend_buy"), {50LL, 0LL, 6LL})), std::string::npos) << energyBox;
    EXPECT_NE(mazeBox.find(app::fillText(app::kitText("Labyrinthui", "diamond_spend_buymaze"), {20LL, 0LL, 6LL})), std::string::npos) << mazeBox;
  } else {
    EXPECT_NE(energyBox.find(app::kitText("energyui", "enough_energy")), std::string::npos) << energyBox;
    // Purchase 1,000,001 of the day lies past the price table.
    EXPECT_NE(mazeBox.find(app::kitText("energyui", "buy_times_max")), std::string::npos) << mazeBox;
  }
  auto levelUp = app::RoleLevelUpLayer::show();
  ASSERT_NE(levelUp, nullptr);
  const std::string gift = app::fillText(app::kitText("role_level_up_enegry"), {b.energy - (b.level + 10LL), b.energy});
  auto* giftText = dynamic_cast<engine::Text*>(driver->find("Text"));
  ASSERT_NE(giftText, nullptr);
  EXPECT_EQ(giftText->string(), gift);
  levelUp->removeFromParent();
  ASSERT_TRUE(app::PopupRegistry::shared().show("RoleInfoLayer"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Text_level") != nullptr; }, 120));
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_level"))->string(),
            app::fillText(app::kitText("playerInfo", "LV"), {static_cast<long long>(b.level)}));
  const app::TeamGrowthChecks checks(data());
  std::vector<bool> red{checks.isShowTeamRed()};
  for (const auto& [position, slot] : data().teamFormationData().data)
    if (position <= app::TeamFormationData::kBattleSlots) red.push_back(checks.isShowPetRed(slot.hero_unique_id));
  EXPECT_GT(red.size(), 1u) << "no battle slot was checked";

  // The first value past each bound: refused, the records keep the bounds.
  const int refusedBefore = packages::net::NetBase::refusedRepliesOfAllLinks();
  const bool low = b.energy == 0;
  ASSERT_NO_FATAL_FAILURE(pushRecords(low ? -1 : b.growth + 1, low ? 0 : b.level + 1, low ? -1 : b.energy + 1));
  const int pushed = static_cast<int>(std::size(kLineupReplies)) + 2;
  ASSERT_TRUE(driver->runUntil([&] { return packages::net::NetBase::refusedRepliesOfAllLinks() - refusedBefore == pushed; }, 300))
      << packages::net::NetBase::refusedRepliesOfAllLinks() - refusedBefore << " of " << pushed << " refused";
  EXPECT_EQ(held(), bound);
  EXPECT_EQ(role().player_info().level, b.level);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ReplyBoundsOnScreen, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<Bound>& info) { return std::string(info.param.name); });

}  // namespace
