// The strategy hub in the running client: reached from the developer entry, its cards by the
// feature switches and the player's level, a locked card's toast that sends nothing, and what an
// entry does again with the mode left recorded (the fast road first).
#include "strategy/StrategyRoad.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/StrategyData.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"

namespace {

using app::StrategyData;
using app::StrategyScene;

// A card's type is not its place in the row: with only the second switch on, type 6 comes right
// after type 4, at index 4.
TEST(StrategyHubCards, OptionalCardsFollowTheFixedFourInTheirOrder) {
  auto types = [](const std::vector<StrategyScene::MapInfo>& cards) {
    std::vector<int> out;
    for (const auto& c : cards) out.push_back(c.map_type);
    return out;
  };
  EXPECT_EQ(types(StrategyScene::initMapInfo(false, false, false, 40)), (std::vector<int>{1, 2, 3, 4}));
  // The boss level passed here is 33, not the 40 of the other calls, so a level fixed inside
  // initMapInfo would fail the check on level_need.
  const auto bossFifth = StrategyScene::initMapInfo(false, true, false, 33);
  EXPECT_EQ(types(bossFifth), (std::vector<int>{1, 2, 3, 4, 6}));
  EXPECT_EQ(bossFifth[4].level_need, 33) << "the boss gate's level of the day";
  EXPECT_EQ(types(StrategyScene::initMapInfo(true, true, true, 40)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// The expected x is start + (innerNow - innerStart) / 2, held within -424 and 424. From 40, a drag
// from -200 to -100 gives 40 + 50 = 90; from 300, a move of 400 would give 500 and stops at 424.
TEST(StrategyHubCards, TheBackgroundFollowsHalfTheDragWithinItsBounds) {
  struct Case {
    float start, innerStart, innerNow, x;
  };
  for (const Case& c : {Case{0, 0, -100, -50}, Case{40, -200, -100, 90}, Case{0, 0, -5000, -424}, Case{300, 0, 400, 424}})
    EXPECT_FLOAT_EQ(StrategyScene::parallaxX(c.start, c.innerStart, c.innerNow), c.x) << c.innerNow;
}

class StrategyHub : public strategytest::StrategyRoad {
 protected:
  // Looks the view up in the current hub on each call and gives null if the node is absent or of
  // another type, so a hub must be open first.
  engine::ScrollView* map() { return dynamic_cast<engine::ScrollView*>(hub()->uimap().find("ScrollView")); }
};

TEST_F(StrategyHub, TheDeveloperEntryShowsEveryCardAndALockedOneRefusesWithoutSending) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 20}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_EQ(hub()->mapInfo().size(), 7u);
  // Each card takes 380 of the scrolled width, so seven cards make 2660.
  EXPECT_FLOAT_EQ(map()->innerContainerSize().width, 7 * 380);
  // Level 20: the melee (18) and the attackers (15) are open, the trial tower (28) is not.
  EXPECT_FALSE(hub()->card(1).find("Image_cover")->isVisible());
  EXPECT_FALSE(hub()->card(1).find("AtlasLabel_unlockLevel")->isVisible());
  EXPECT_TRUE(hub()->card(3).find("Image_cover")->isVisible());
  EXPECT_TRUE(hub()->card(3).find("AtlasLabel_unlockLevel")->isVisible());
  wait(30);
  driver->screenshot("strategy/hub");

  // A level gained while the hub is open unlocks nothing until it is built again.
  link().data().roleData().player_info().level = 30;
  // Level 30 would pass the trial tower's 28, so a refusal now shows that the tap goes by the lock
  // set when the hub was built. The count is taken here to leave out what login and opening the
  // hub sent.
  const auto before = driver->game().received().size();
  hub()->tapCard(3);
  EXPECT_TRUE(toastAppears(app::global::Language().text("strategyui", "level_not_reach")));
  EXPECT_EQ(driver->requestsSince(before), std::vector<std::uint32_t>{}) << "a locked card sends nothing";

  // Back: the melee and mode state go, the attackers stay.
  link().strategy().map_type = StrategyData::MAP_TYPE_WORLDBOSS;
  // The mode and this honour are both planted before Back, so the checks can tell what leaving
  // clears from what it keeps.
  link().strategy().strike_top_data.honor = 40;
  ASSERT_TRUE(driver->tap("Button_back"));
  ASSERT_TRUE(at("HomeScene"));
  EXPECT_EQ(link().strategy().map_type, StrategyData::MAP_TYPE_NONE);
  EXPECT_EQ(link().strategy().strike_top_data.honor, 40);
}

TEST_F(StrategyHub, WithTheSwitchesOffFourCardsRemain) {
  // This configuration names none of the optional cards' switches, and a switch left out counts as
  // off.
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60, .openConfig = R"({"need_guide": false})"}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_EQ(hub()->mapInfo().size(), 4u);
  EXPECT_FLOAT_EQ(map()->innerContainerSize().width, 1520);
}

TEST_F(StrategyHub, AnEntryRunsTheFastRoadFirstThenTheRecordedModesRequest) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  // A recorded mode and the fast flag are set together, so the entry has to choose between them.
  // It must also drop the flag, or the next entry would take the fast road again.
  link().strategy().map_type = StrategyData::MAP_TYPE_REMAINS;
  link().strategy().is_fast_goto = true;
  const int pvp = sent(game_cmd::CGetPVPInfo);
  const int explore = sent(game_cmd::CExploreData);
  ASSERT_NO_FATAL_FAILURE(enter("StrategyScene"));
  // A request that should not go out cannot be waited for by a condition, so a fixed wait gives a
  // wrong one time to arrive before the counts are compared.
  wait(30);
  EXPECT_EQ(sent(game_cmd::CGetPVPInfo), pvp + 1);
  EXPECT_EQ(sent(game_cmd::CExploreData), explore) << "the fast road goes instead of the mode";
  EXPECT_FALSE(link().strategy().is_fast_goto);

  // The melee information opened the melee popup, which records its own mode.
  EXPECT_EQ(link().strategy().map_type, StrategyData::MAP_TYPE_PVP);
  // The melee popup has overwritten the recorded mode, so the remains are recorded again; with the
  // fast flag now down, this entry goes by the mode.
  link().strategy().map_type = StrategyData::MAP_TYPE_REMAINS;
  ASSERT_NO_FATAL_FAILURE(enter("StrategyScene"));
  wait(30);
  EXPECT_EQ(sent(game_cmd::CExploreData), explore + 1) << "the remains ask again";
  link().strategy().map_type = StrategyData::MAP_TYPE_WORLDBOSS;
  const int boss = sent(game_cmd::CWorldBossData);
  ASSERT_NO_FATAL_FAILURE(enter("StrategyScene"));
  wait(30);
  EXPECT_EQ(sent(game_cmd::CWorldBossData), boss + 1) << "the boss gate asks again";
}

// Card 2's red point: an attacker never fought or an honour reward reached and unclaimed; it is
// drawn again when the honour rewards change.
TEST_F(StrategyHub, TheAttackersCardShowsItsRedPointUntilEveryAttackerIsFoughtAndEveryRewardClaimed) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  // The point hangs as a child of the card's name image and is looked up afresh after each redraw.
  // A missing name image also reads as no point, but the first check, which expects one, rules
  // that out for card 2.
  auto pointOn = [&](int place) {
    engine::Node* name = hub()->card(place).find("Image_name");
    return name != nullptr && name->childByName("Image_redPoint") != nullptr;
  };
  StrategyData& data = link().strategy();
  // The list must have arrived before front() is used, which is undefined on an empty list.
  ASSERT_TRUE(driver->runUntil([&] { return !data.strike_data.empty(); }, 300)) << "the attackers are asked for";
  data.strike_data.front().play_times = 0;
  // The records are edited in place, so the event that makes the card redraw its point is sent by
  // hand after each change.
  app::global::QelEventCenter().DispichEvent(app::QelEvent::StrikeRewardCallback);
  EXPECT_TRUE(pointOn(2)) << "an attacker never fought";

  // One attacker never fought is enough for the point, so every one is marked fought before the
  // rewards are judged alone.
  for (auto& attacker : data.strike_data) attacker.play_times = 1;
  const auto rows = StrategyData::strikeRewardRows(link().data().config());
  const int level = link().data().roleData().player_info().level;
  // Marks as claimed just the rows that this level and honour reach, whatever honour the server
  // sent, so no reward is left to raise the point.
  data.strike_top_data.get_reward = app::reachedMarks(rows, level, data.strike_top_data.honor);
  app::global::QelEventCenter().DispichEvent(app::QelEvent::StrikeRewardCallback);
  EXPECT_FALSE(pointOn(2)) << "all fought, all claimed";

  ASSERT_FALSE(rows.empty());
  // Honour exactly at the threshold already counts as reached; get_reward at 0 means that nothing
  // is claimed.
  data.strike_top_data.honor = rows.front().threshold;
  data.strike_top_data.get_reward = 0;
  app::global::QelEventCenter().DispichEvent(app::QelEvent::StrikeRewardCallback);
  // A row that needs a higher level than the player's raises no point, so the expected result is
  // worked out from the row instead of being fixed to true.
  EXPECT_EQ(pointOn(2), rows.front().need_level <= level) << "a reached reward unclaimed";
}

// The attackers, the trial tower and the maze reopen at once; the space crack asks again.
TEST_F(StrategyHub, AnEntryReopensTheRecordedModesPopupOrAsksAgain) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  struct Case {
    int mapType;
    const char* popup;
  };
  for (const Case& c : {Case{StrategyData::MAP_TYPE_ASSAULT, "AssaultLayer"}, Case{StrategyData::MAP_TYPE_TRIALS, "TowerLayer"},
                        Case{StrategyData::MAP_TYPE_MAZE, "LabyrinthSelectLayer"}}) {
    // The mode is recorded anew for each entry, since an opened popup may record its own.
    link().strategy().map_type = c.mapType;
    ASSERT_NO_FATAL_FAILURE(enter("StrategyScene"));
    // Each case waits for a different popup name, so one left from the case before cannot satisfy
    // it.
    EXPECT_TRUE(driver->runUntil([&] { return driver->find(c.popup) != nullptr; }, 120)) << c.popup;
  }
  link().strategy().map_type = StrategyData::MAP_TYPE_SPACECRACK;
  const int rifts = sent(game_cmd::CTimeRiftData);
  ASSERT_NO_FATAL_FAILURE(enter("StrategyScene"));
  EXPECT_TRUE(driver->runUntil([&] { return sent(game_cmd::CTimeRiftData) == rifts + 1; }, 120)) << "the space crack asks again";
}

TEST_F(StrategyHub, LeavingTheAssociationHomeClearsTheModeAndMeleeButKeepsTheAttackers) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  StrategyData& data = link().strategy();
  // The fields get values that differ from a cleared record, so that afterwards a score gone from
  // 1040 to 0 shows clearing and an honour still at 40 shows keeping.
  data.map_type = StrategyData::MAP_TYPE_PVP;
  data.score = 1040;
  data.strike_top_data.honor = 40;
  data.strike_top_data.get_reward = 1;
  data.add_strike_id = 7;
  data.strike_checkbox_id = 2;
  ASSERT_NO_FATAL_FAILURE(enter("GuildScene"));
  wait(30);
  // Entering the home scene is what leaves the association's, and the clearing is checked only
  // after that.
  ASSERT_NO_FATAL_FAILURE(enter("HomeScene"));
  EXPECT_EQ(data.map_type, StrategyData::MAP_TYPE_NONE);
  EXPECT_EQ(data.score, 0);
  EXPECT_EQ(data.strike_top_data.honor, 40);
  EXPECT_EQ(data.strike_top_data.get_reward, 1);
  EXPECT_EQ(data.add_strike_id, 7) << "an attacker still to be announced";
  EXPECT_EQ(data.strike_checkbox_id, 2);
}

}  // namespace
