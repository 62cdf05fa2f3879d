// The declared ranges of the server's numbers in the running client: the lowest and the highest
// accepted value of each field travel from the local server through the real connection into
// the records, and the screens that compute from them (the energy and maze-point purchase
// prompts, the level-up popup, the profile card, the lineup's red points, the ball and treasure
// growth screens) show them; the first value past each bound is refused at the door and changes
// no record and nothing on screen.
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
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Strengthen/BallLevelUpNodes.h"
#include "app/screens/Strengthen/StrengthenBJScene.h"
#include "app/screens/Strengthen/StrengthenBallScene.h"
#include "app/screens/Strengthen/TreasureLevelUpNodes.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "app/screens/kit/UiMap.h"
#include "app/screens/kit/VIPLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "login.pb.h"
#include "packages/net/NetBase.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ReplyRanges.h"
#include "player.pb.h"
#include "pro_item.pb.h"
#include "pro_morlball.pb.h"
#include "pro_treasure.pb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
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

bool lowest(const Bound& b) { return b.level == 1; }
// The first value past the bound's side of a range that `value` ends.
template <class T>
T pastBound(const Bound& b, T value) {
  return lowest(b) ? value - 1 : value + 1;
}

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

// A successful upgrade reply of the ball or treasure screens, which carries the new level.
template <class Reply>
std::unique_ptr<google::protobuf::Message> upgrade(int level) {
  auto reply = std::make_unique<Reply>();
  reply->set_ret(error_message::SUCCESS);
  reply->set_level(level);
  return reply;
}
struct TreasureUpgrade {
  std::uint32_t cmd;
  std::unique_ptr<google::protobuf::Message> (*reply)(int level);
};
const TreasureUpgrade kTreasureUpgrades[] = {{game_cmd::STreasureUplevel, &upgrade<pro_treasure::STreasureUplevel>},
                                            {game_cmd::STreasureAutoUplevel, &upgrade<pro_treasure::STreasureAutoUplevel>}};

// What a growth screen shows of its subject: the level tab's level and experience lines, whether
// the level is marked as the top, and the red points of its two growth tabs.
struct Shown {
  std::string level, exp;
  bool top, levelRed, otherRed;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "'" << s.level << "', '" << s.exp << "'" << (s.top ? " top" : "") << (s.levelRed ? " level red" : "") << (s.otherRed ? " other red" : "");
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
          // Room in both stocks, so that the prompts price a purchase.
          o.player.info.set_energy(0);
          o.player.info.set_maze_point(0);
          // The purchases the player has made this server day, which its login carries.
          o.player.vip.set_buy_energy_times(b.dayCount);
          o.player.vip.set_buy_maze_point_times(b.dayCount);
          player = o.player;
        }});
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("bounds")) << driver->alertText();
  }

  app::DyDataManager& data() { return driver->client().link().data(); }
  app::RoleData& role() { return data().roleData(); }
  int refused() const { return packages::net::NetBase::refusedRepliesOfAllLinks(); }

  // Pushes `reply` and waits for the door to refuse it.
  void pushRefused(std::uint32_t cmd, const google::protobuf::Message& reply) {
    const int before = refused();
    driver->game().push(cmd, &reply);
    ASSERT_TRUE(driver->runUntil([&] { return refused() == before + 1; }, 300)) << reply.GetTypeName() << " not refused";
  }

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

  // The growth scene of that name over the home, as the lineup's cells open it, and its view.
  template <class Scene>
  Scene* enter(const std::string& name) {
    driver->client().myApp().enterScene(name);
    if (!driver->runUntil([&] { return driver->sceneName() == name; })) return nullptr;
    driver->settle();
    for (const auto& child : engine::Director::instance().runningScene()->children())
      if (auto* scene = dynamic_cast<Scene*>(child.get())) return scene;
    return nullptr;
  }
  // The first battle slot for which `chosen` holds once the growth screens' cursor is on it.
  bool chooseSlot(const std::function<bool()>& chosen) {
    auto& team = data().teamFormationData();
    for (team.nCurSelePet = 1; team.nCurSelePet <= app::TeamFormationData::kBattleSlots; ++team.nCurSelePet)
      if (chosen()) return true;
    return false;
  }

  template <class Scene, class Tab>
  static Shown shownBy(Scene& scene) {
    app::UiMap& tab = dynamic_cast<Tab*>(scene.tabNode())->ui();
    // Shown with every node above it.
    auto shown = [](const engine::Node* node) {
      if (node == nullptr) return false;
      for (; node != nullptr; node = node->parent())
        if (!node->isVisible()) return false;
      return true;
    };
    auto line = [&tab, &shown](const char* name) {
      auto* text = dynamic_cast<engine::Text*>(tab.find(name));
      return shown(text) ? text->string() : "(hidden)";
    };
    return {line("Text_level_N"), line("Text_exp_N"), shown(tab.find("Text_max_N")),
            shown(scene.ui().find("Image_hongdian_1")), shown(scene.ui().find("Image_hongdian_2"))};
  }

  devserver::SamplePlayer player;
  std::unique_ptr<logintest::ClientDriver> driver;
};

TEST_P(ReplyBoundsOnScreen, TheBoundsReachTheRecordsAndTheScreensAndThePastValuesNeither) {
  const Bound& b = GetParam();
  EXPECT_EQ(role().player_info().level, b.level);
  // The local server's login carries the day's purchase counts its record holds, and the prompts
  // price the next purchase from them: the day's first at the lowest; past the price table
  // (purchase 1,000,001) at the highest.
  EXPECT_EQ(role().vip_info().buy_energy_times, b.dayCount);
  EXPECT_EQ(role().vip_info().buy_maze_point_times, b.dayCount);
  const std::string energyOffer = prompt([] { app::VIPLayer::showBuyEnergy(); });
  const std::string mazeOffer = prompt([] { app::PlayMaze::show(); });
  const std::string limitReached = app::kitText("energyui", "buy_times_max");
  if (lowest(b)) {
    // VIP 3 allows five and one more: 50 and 20 diamonds, six left.
    EXPECT_NE(energyOffer.find(app::fillText(app::kitText("energyui", "diamond_spend_buy"), {50LL, 0LL, 6LL})), std::string::npos) << energyOffer;
    EXPECT_NE(mazeOffer.find(app::fillText(app::kitText("Labyrinthui", "diamond_spend_buymaze"), {20LL, 0LL, 6LL})), std::string::npos) << mazeOffer;
  } else {
    EXPECT_NE(energyOffer.find(limitReached), std::string::npos) << energyOffer;
    EXPECT_NE(mazeOffer.find(limitReached), std::string::npos) << mazeOffer;
  }
  // A login reply with either count past its bound is refused at the door: the link drops (the
  // player taps to connect again and the session resumes), the counts stay and the prompts read
  // as before; a count of -1 is no "limit reached".
  for (auto count : {&pro_common::VipInfo::set_buy_energy_times, &pro_common::VipInfo::set_buy_maze_point_times}) {
    login::SLogin reply;
    reply.set_ret(error_message::SUCCESS);
    reply.set_server_time(logintest::ClientDriver::kPinnedNow);
    *reply.mutable_player_info() = driver->game().player().info;
    *reply.mutable_vip_info() = driver->game().player().vip;
    (reply.mutable_vip_info()->*count)(pastBound(b, b.dayCount));
    ASSERT_NO_FATAL_FAILURE(pushRefused(game_cmd::SLogin, reply));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_relogin") != nullptr; }, 600)) << "no connect-again overlay";
    ASSERT_TRUE(driver->tap("Button_relogin"));
    ASSERT_TRUE(driver->runUntil([&] {
      auto& net = driver->client().link().net();
      return !net.is_reconnecting() && net.heartBeatRunning();
    })) << driver->alertText();
  }
  EXPECT_EQ(role().vip_info().buy_energy_times, b.dayCount);
  EXPECT_EQ(role().vip_info().buy_maze_point_times, b.dayCount);
  EXPECT_EQ(prompt([] { app::VIPLayer::showBuyEnergy(); }), energyOffer);
  EXPECT_EQ(prompt([] { app::PlayMaze::show(); }), mazeOffer);

  ASSERT_NO_FATAL_FAILURE(pushRecords(b.growth, b.level, b.energy));
  const Held bound{b.level, b.growth, b.growth, b.growth, b.growth, b.energy};
  ASSERT_TRUE(driver->runUntil([&] { return held() == bound; }, 300))
      << "level " << held().level << ", breakthrough " << held().breakup << ", ball " << held().ball << ", equipment "
      << held().equip << ", treasure " << held().treasure << ", energy " << held().energy;

  // The screens that compute from these numbers, with what a player reads on them.
  // With no energy the prompt stays the day count's; with the highest energy it needs none.
  const std::string energyBox = prompt([] { app::VIPLayer::showBuyEnergy(); });
  if (lowest(b)) {
    EXPECT_EQ(energyBox, energyOffer);
  } else {
    EXPECT_NE(energyBox.find(app::kitText("energyui", "enough_energy")), std::string::npos) << energyBox;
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
  const int refusedBefore = refused();
  ASSERT_NO_FATAL_FAILURE(pushRecords(pastBound(b, b.growth), pastBound(b, b.level), pastBound(b, b.energy)));
  const int pushed = static_cast<int>(std::size(kLineupReplies)) + 2;
  ASSERT_TRUE(driver->runUntil([&] { return refused() - refusedBefore == pushed; }, 300))
      << refused() - refusedBefore << " of " << pushed << " refused";
  EXPECT_EQ(held(), bound);
  EXPECT_EQ(role().player_info().level, b.level);
}

// The upgrade replies of the ball and treasure screens set the level they carry: the bound
// reaches the record and the screen's level line and red points; the first value past it is
// refused and the screen reads as before. Each treasure reply starts from a level of its own, so
// that its bound is seen to arrive.
TEST_P(ReplyBoundsOnScreen, TheUpgradeRepliesBoundsReachTheGrowthScreensAndThePastValuesNeither) {
  const Bound& b = GetParam();
  const std::string lv = app::kitText("public", "lv"), exp = app::kitText("public", "exp");
  const std::string topExp = exp + "max/max";
  auto& team = data().teamFormationData();

  ASSERT_TRUE(chooseSlot([&] { return team.getCurSeleBall() != nullptr && team.getCurSeleBall()->morlball_id != 0; }))
      << "no battle slot's pet carries a ball";
  auto* balls = enter<app::StrengthenBallScene>("StrengthenBallScene");
  ASSERT_NE(balls, nullptr);
  auto ballShown = [&] { return shownBy<app::StrengthenBallScene, app::upgradeBallNode>(*balls); };
  EXPECT_EQ(ballShown().level, lv + std::to_string(team.getCurSeleBall()->level));
  driver->game().push(game_cmd::SMorlballUplevel, upgrade<pro_morlball::SMorlballUplevel>(b.growth).get());
  ASSERT_TRUE(driver->runUntil([&] { return team.getCurSeleBall()->level == b.growth; }, 300));
  const Shown ballAtBound = ballShown();
  // At the lowest the ball needs 80 for its next level (the bag holds no units to feed it); at the
  // highest it stands past the top, with nothing to grow.
  EXPECT_EQ(ballAtBound, (lowest(b) ? Shown{lv + "0", exp + "0/80", false, false, false} : Shown{lv + "1000000", topExp, true, false, false}));
  ASSERT_NO_FATAL_FAILURE(pushRefused(game_cmd::SMorlballUplevel, *upgrade<pro_morlball::SMorlballUplevel>(pastBound(b, b.growth))));
  EXPECT_EQ(team.getCurSeleBall()->level, b.growth);
  EXPECT_EQ(ballShown(), ballAtBound);

  team.nCurSeleTreasure = 1;
  ASSERT_TRUE(chooseSlot([&] { return team.getCurSeleTreasure().first != nullptr; })) << "no battle slot's pet wears an attack treasure";
  auto* treasures = enter<app::StrengthenBJScene>("StrengthenBJScene");
  ASSERT_NE(treasures, nullptr);
  auto treasureShown = [&] { return shownBy<app::StrengthenBJScene, app::upgradeBaojuNode>(*treasures); };
  auto treasureLevel = [&] { return team.getCurSeleTreasure().first->level; };
  int start = 3;
  for (const auto& [cmd, reply] : kTreasureUpgrades) {
    SCOPED_TRACE(cmd);
    driver->game().push(cmd, reply(start).get());
    ASSERT_TRUE(driver->runUntil([&] { return treasureLevel() == start; }, 300));
    EXPECT_EQ(treasureShown().level, lv + std::to_string(start));
    driver->game().push(cmd, reply(b.growth).get());
    ASSERT_TRUE(driver->runUntil([&] { return treasureLevel() == b.growth; }, 300));
    const Shown atBound = treasureShown();
    // At the lowest the treasure needs 100 and the idle treasures can feed it; the highest stands
    // past its top, with nothing to grow (no line of the level before).
    EXPECT_EQ(atBound, (lowest(b) ? Shown{lv + "0", exp + "0/100", false, true, false} : Shown{lv + "1000000", topExp, true, false, false}));
    ASSERT_NO_FATAL_FAILURE(pushRefused(cmd, *reply(pastBound(b, b.growth))));
    EXPECT_EQ(treasureLevel(), b.growth);
    EXPECT_EQ(treasureShown(), atBound);
    start += 2;
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, ReplyBoundsOnScreen, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<Bound>& info) { return std::string(info.param.name); });

}  // namespace
