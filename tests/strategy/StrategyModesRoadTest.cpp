// The hub's melee arena, boss gate and attackers in the running client against the local
// server, from the developer entry: a melee fight shown from the server's stored battle and
// back to the hub, the records and a replay; a boss gate fight inside its hours and the toast
// outside them with nothing sent, a fight bought and a score reward claimed; an attacker
// fought down and the roll.
#include "strategy/StrategyRoad.h"

#include "servants/LineupEditorSteps.h"

#include "ServerRules.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/Team/TeamEditRequests.h"
#include "app/screens/Battle/BattleSuccessLayer.h"
#include "app/screens/Battle/ReplayResultLayer.h"
#include "app/screens/Strategy/AssaultApperLayer.h"
#include "app/screens/Strategy/AssaultLayer.h"
#include "app/screens/Strategy/AssaultRewardLayer.h"
#include "app/screens/Strategy/DaluandouLayer.h"
#include "app/screens/Strategy/PVPReplayInfoLayer.h"
#include "app/screens/Strategy/StrategyBossLayer.h"
#include "app/screens/Strategy/WordBossRewardLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <functional>
#include <tuple>

namespace {

using app::StrategyData;

class StrategyModes : public strategytest::StrategyRoad {
 protected:
  template <class Popup>
  Popup* open(const char* name) {
    return dynamic_cast<Popup*>(driver->find(name));
  }
  std::string text(engine::Node* root, const char* name) {
    auto* t = root ? dynamic_cast<engine::Text*>(app::findBelow(*root, name)) : nullptr;
    return t ? t->string() : "";
  }
  const std::string& words(const char* group, const char* key) { return app::global::Language().text(group, key); }

  // The melee team the server keeps: master 2 and the first two kinds of pet held.
  void storeMeleeTeam() {
    kinds.clear();
    for (const auto& [unique, pet] : link().data().dyHero().heroes())
      if (std::find(kinds.begin(), kinds.end(), pet.id) == kinds.end()) kinds.push_back(pet.id);
    ASSERT_GE(kinds.size(), 2u);
    kinds.resize(2);
    const auto request = app::editTeamRequest(app::Team_Data{{{1, kinds[0]}, {2, kinds[1]}}, 2, 1});
    link().net().sendMessage(game_cmd::CEditTeam, &request);
    ASSERT_TRUE(driver->runUntil([&] { return driver->game().earlierLineups().melee().has_value(); }, 300));
  }
  // The power the client reckons for the melee team: each kind's pet as the earlier screens
  // name one (the highest level, the smaller unique id among equals).
  long long meleeTeamPower() {
    double sum = 0;
    for (const std::int64_t kind : kinds) {
      std::int64_t best = 0;
      int level = 0;
      for (const auto& [unique, pet] : link().data().dyHero().heroes())  // in rising unique ids
        if (pet.id == kind && (best == 0 || pet.level > level)) best = unique, level = pet.level;
      sum += app::TeamPower(link().data()).getPetPower(best);
    }
    return static_cast<long long>(sum);
  }
  std::vector<std::int64_t> kinds;  // of the melee team, on slots 1 and 2
  // Moves the client's and the server's clocks to `epoch`.
  void setClock(std::int64_t epoch) {
    now->store(epoch);
    app::global::ServerTime().setTime(epoch);
  }
};

TEST_F(StrategyModes, AMeleeFightIsShownFromTheServersBattleAndTheHubReopensTheArena) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(storeMeleeTeam());
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  auto* arena = open<app::DaluandouLayer>("DaluandouLayer");
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().teamInfo.master_id.has_value(); }, 300)) << "the team is asked for";
  EXPECT_EQ(text(arena, "Text_fenzi_N"), "5");
  EXPECT_GT(meleeTeamPower(), 0);
  EXPECT_EQ(text(arena, "Text_fightPower_N"), std::to_string(meleeTeamPower())) << "the melee team's power as the client reckons it";
  EXPECT_EQ(link().strategy().map_type, StrategyData::MAP_TYPE_PVP);
  // The player's own round head, the one the login named.
  auto* head = dynamic_cast<engine::ImageView*>(app::findBelow(*arena, "Image_headIcon_01"));
  ASSERT_NE(head, nullptr);
  EXPECT_NE(link().data().roleData().player_info().icon_id, 0);
  EXPECT_EQ(head->image(), app::IconPath::heroHeadRoundIcon(static_cast<int>(link().data().roleData().player_info().icon_id)));
  EXPECT_FALSE(head->image().empty());
  wait(40);
  driver->screenshot("strategy/melee");

  const std::int64_t scoreBefore = driver->game().melee().score();
  ASSERT_TRUE(driver->tap("Button_searchOpponent"));
  ASSERT_TRUE(driver->runUntil([&] { return arena->blocked(); }, 300)) << "the result shows under a touch block";
  wait(20);
  // The result fades by itself and the fight follows: the picture is of the result on its way.
  driver->screenshotShowing("strategy/melee-search", {"DaluandouLayer"});
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  // The melee team fights, not the campaign lineup.
  std::vector<std::int64_t> fought;
  for (const auto& fighter : link().stage().fight.our_heroes) fought.push_back(fighter.hero_id.value_or(0));
  EXPECT_EQ(fought, kinds);
  EXPECT_GT(link().data().teamFormationData().data.size(), kinds.size()) << "the campaign lineup holds more pets";
  EXPECT_EQ(driver->game().melee().triesUsed(), 1);
  EXPECT_NE(driver->game().melee().score(), scoreBefore);
  EXPECT_EQ(link().strategy().battletimes, 4);
  // The reply's figures: the score the server keeps, the two sides' changes for the result.
  EXPECT_EQ(link().strategy().score, driver->game().melee().score());
  EXPECT_EQ(link().strategy().leftAddScore, driver->game().melee().score() - scoreBefore);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("ReplayResultLayer") != nullptr; }, 60000));
  EXPECT_EQ(text(driver->find("ReplayResultLayer"), "Text_fightScore"),
            app::ReplayResultLayer::scoreText(link().strategy().leftAddScore));
  EXPECT_EQ(text(driver->find("ReplayResultLayer"), "Text_fightScore_01"),
            app::ReplayResultLayer::scoreText(link().strategy().rightAddScore));
  wait(30);
  driver->screenshot("strategy/melee-result");
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("ReplayResultLayer"), "Button_confirm")));
  ASSERT_TRUE(at("StrategyScene")) << driver->sceneName();
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 120))
      << "the hub reopens the melee popup";
  EXPECT_EQ(text(driver->find("DaluandouLayer"), "Text_jifen_N"), std::to_string(driver->game().melee().score()));

  // The records: the fight just fought and a defence, and a replay of one of them.
  ASSERT_TRUE(driver->tap("Button_fightRecord"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("PVPReplayInfoLayer") != nullptr; }, 300));
  wait(40);
  driver->screenshot("strategy/melee-records");
  auto* records = driver->find("PVPReplayInfoLayer");
  EXPECT_TRUE(app::findBelow(*records, "ProjectNode_02")->isVisible());
  EXPECT_FALSE(app::findBelow(*records, "ProjectNode_03")->isVisible());
  // The defence (row 2): the replay takes the record's left and right changes as they stand.
  const int seen = sent(game_cmd::CSeeReplayer);
  ASSERT_TRUE(driver->tap(*app::findBelow(*app::findBelow(*records, "ProjectNode_02"), "Button_fightReview")));
  const auto rules = devserver::ServerRules::of(testsupport::sourceDir() + "/res/data");
  const int left = link().strategy().leftAddScore, right = link().strategy().rightAddScore;
  EXPECT_TRUE((left == rules["melee_win_score"] && right == rules["melee_rival_loss_score"]) ||
              (left == rules["melee_loss_score"] && right == rules["melee_rival_win_score"]))
      << left << " " << right;
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  EXPECT_EQ(sent(game_cmd::CSeeReplayer), seen + 1);
}

// Without a team the search refuses with a toast; a search the server refuses shows its failure
// under the touch block and asks for no fight; the picker's team goes to the server and its
// figures show.
TEST_F(StrategyModes, TheTeamIsMadeInThePickerAndARefusedSearchAsksForNoFight) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  auto* arena = open<app::DaluandouLayer>("DaluandouLayer");
  EXPECT_TRUE(driver->runUntil([&] { return sent(game_cmd::CGetPVPTeamInfo) > 0; }, 120)) << "no team held: it is asked for";
  wait(40);
  ASSERT_FALSE(link().strategy().teamInfo.master_id.has_value()) << "the server keeps none yet";
  const int searches = sent(game_cmd::CSearchRival);
  ASSERT_TRUE(driver->tap("Button_searchOpponent"));
  EXPECT_TRUE(toastAppears(words("strategyui", "adjust_strategy_team")));
  EXPECT_EQ(sent(game_cmd::CSearchRival), searches) << "no search without a team";

  // A team the client holds but the server does not: the server refuses the search.
  link().strategy().teamInfo.master_id = 2;
  link().strategy().teamInfo.pvp_team_hero_data = {{1, 1}};
  const int fights = sent(game_cmd::CEnterFight);
  ASSERT_TRUE(driver->tap("Button_searchOpponent"));
  ASSERT_TRUE(driver->runUntil([&] { return arena->blocked(); }, 300));
  EXPECT_EQ(text(arena, "Text_searchResult"), words("strategyui", "search_player_failed"));
  auto* wheels = dynamic_cast<engine::ArmatureNode*>(app::findBelow(*arena, "TX_daluandou_search"));
  ASSERT_NE(wheels, nullptr);
  EXPECT_FALSE(wheels->isStandIn()) << "the search wheels are drawn";
  EXPECT_TRUE(wheels->animation().isPlaying());
  EXPECT_EQ(wheels->animation().currentMovement(), "chilunxuanzhuan");
  EXPECT_TRUE(driver->runUntil([&] { return !arena->blocked(); }, 120)) << "the block goes with the result";
  EXPECT_FALSE(wheels->animation().isPlaying()) << "the wheels stop with the result";
  wait(30);
  EXPECT_EQ(sent(game_cmd::CEnterFight), fights) << "no fight after a refused search";
  EXPECT_EQ(link().strategy().battletimes, 5) << "a refused search spends no try";

  // The picker: its team is sent, stored on both sides and its power shows.
  link().strategy().teamInfo = {};
  ASSERT_TRUE(driver->tap("Button_adjustTeam"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 2)) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().teamInfo.master_id.has_value(); }, 300));
  const auto& stored = driver->game().earlierLineups().melee();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->heroes.size(), 2u);
  const auto& held = link().strategy().teamInfo;
  ASSERT_EQ(held.pvp_team_hero_data.size(), 2u);
  EXPECT_LT(held.pvp_team_hero_data[0].hero_pos, held.pvp_team_hero_data[1].hero_pos) << "in position order";
  EXPECT_GT(link().strategy().power, 0);
  EXPECT_EQ(text(arena, "Text_fightPower_N"), std::to_string(link().strategy().power));
  EXPECT_EQ(servants_test::openEditor(), nullptr) << "the picker closes on saving";

  // Fight replies without a battle to show change no number: an empty or unreadable stored
  // battle gives the message box, code 2 the toast, any other code the server's error.
  const auto figures = [&] {
    const StrategyData& d = link().strategy();
    return std::tuple(d.battletimes, d.score, d.rank, d.leftAddScore);
  };
  const auto kept = figures();
  for (const char* stored : {"", "{not a battle"}) {
    pro_arena::SEnterFight reply;
    reply.set_ret(0);
    reply.set_replayer_json(stored);
    reply.set_cur_score(5000);
    arena->onFight(reply);
    ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120)) << stored;
    EXPECT_NE(driver->alertText().find(words("strategyui", "nont_pvp_data")), std::string::npos) << driver->alertText();
    ASSERT_TRUE(driver->answer("Button_OK"));
    ASSERT_TRUE(driver->runUntil([&] { return !driver->alertShown(); }, 120));
    EXPECT_EQ(figures(), kept) << stored;
  }
  pro_arena::SEnterFight refused;
  refused.set_ret(2);
  arena->onFight(refused);
  EXPECT_TRUE(toastAppears(words("strategyui", "pvp_enter_failed")));
  refused.set_ret(error_message::ERROR_REQ_ID);
  arena->onFight(refused);
  EXPECT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120)) << "the server's error";
  EXPECT_EQ(figures(), kept);
  EXPECT_EQ(driver->sceneName(), "StrategyScene") << "no battle";
}

// The season ends on Sundays at 21:00; a server that opened after this week's Monday lets its
// first, partial week run on to the following Sunday, by the day number the server reports.
TEST_F(StrategyModes, OnAServerOpenedThisThursdayTheFirstSeasonRunsToTheFollowingSunday) {
  constexpr std::int64_t thursday = kMondayMidnight + 3 * 86400;
  now->store(thursday + 13 * 3600);
  // With the ranking switched off, too.
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60,
                                   .openConfig = R"({"need_guide": false})",
                                   .adjust = [](devserver::GameServer::Options& o) { o.openedAt = std::int64_t{thursday}; }}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  EXPECT_EQ(link().strategy().server_day, 1);
  // Thursday 13:00 to the Sunday 20:59:59 after next: 10 days 07:59:59.
  const std::int64_t toFollowingSunday = 10 * 86400 + 7 * 3600 + 59 * 60 + 59;
  const std::int64_t count = open<app::DaluandouLayer>("DaluandouLayer")->seasonCount();
  EXPECT_LE(count, toFollowingSunday);
  EXPECT_GT(count, toFollowingSunday - 60);
  // The text shows the days; its seconds run on.
  const std::string full = app::fillText(words("sevendayui", "time_string_with_day"), {10LL, 7LL, 59LL, 0LL});
  const std::string shown = text(driver->find("DaluandouLayer"), "Text_seasonTime_N");
  EXPECT_EQ(shown.rfind(words("strategyui", "pvp_season_time") + full.substr(0, full.size() - 2), 0), 0u) << shown;

  // Without the ranking its button goes and the store and the records take its row.
  auto* arena = driver->find("DaluandouLayer");
  EXPECT_FALSE(app::findBelow(*arena, "Button_seasonLeaderboard")->isVisible());
  const engine::Node* store = app::findBelow(*arena, "Button_store");
  const engine::Node* records = app::findBelow(*arena, "Button_fightRecord");
  EXPECT_FLOAT_EQ(store->position().y, records->position().y);
  EXPECT_LT(store->position().x, records->position().x) << "the store on the left, the records on the right";
  wait(40);
  EXPECT_TRUE(driver->screenshot("strategy/melee-without-ranking"));
}

// The server's day numbers count from its opening day. Started on a clock before 2025, the
// local server has been open for a year by default; opened after its clock, it reports a day
// before the first, which the client takes as the opening day: the season runs to this Sunday.
TEST_F(StrategyModes, AServerDayBeforeTheOpeningCountsAsTheFirstDay) {
  constexpr std::int64_t mondayIn2024 = 1717344000;  // 3 June 2024 00:00 UTC+8
  now->store(mondayIn2024 + 13 * 3600);
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  EXPECT_EQ(link().strategy().server_day, 366) << "open for a year before the clock's start";

  now->store(kMondayMidnight + 13 * 3600);
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60, .adjust = [](devserver::GameServer::Options& o) {
                                     o.openedAt = kMondayMidnight + 7 * 86400;
                                   }}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  EXPECT_EQ(link().strategy().server_day, 1);
  // Monday 13:00 to Sunday 20:59:59: 6 days 07:59:59, not a week more.
  const std::int64_t toSunday = 6 * 86400 + 7 * 3600 + 59 * 60 + 59;
  const std::int64_t count = open<app::DaluandouLayer>("DaluandouLayer")->seasonCount();
  EXPECT_LE(count, toSunday);
  EXPECT_GT(count, toSunday - 60);
}

// Sunday shortly before 21:00: the season's countdown runs out, asks for the melee information
// again and starts on the next week; a closed popup's countdown asks nothing.
TEST_F(StrategyModes, TheSeasonCountdownAsksAgainAtItsEndAndStopsWithThePopup) {
  now->store(kMondayMidnight + 6 * 86400 + 20 * 3600 + 59 * 60 + 40);
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  const std::int64_t left = open<app::DaluandouLayer>("DaluandouLayer")->seasonCount();
  ASSERT_GT(left, 0);
  ASSERT_LT(left, 20) << "the last seconds of the season";
  driver->settle();
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("DaluandouLayer"), "Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("DaluandouLayer") == nullptr; }, 120));
  EXPECT_EQ(link().strategy().map_type, StrategyData::MAP_TYPE_NONE);
  const int asked = sent(game_cmd::CGetPVPInfo);
  wait(60 * 25);
  EXPECT_EQ(sent(game_cmd::CGetPVPInfo), asked) << "the closed popup's countdown runs no more";

  // Opened again, in the season's last seconds by the server clock: at its end it asks again.
  setClock(kMondayMidnight + 6 * 86400 + 20 * 3600 + 59 * 60 + 40);
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  auto* arena = open<app::DaluandouLayer>("DaluandouLayer");
  const int opened = sent(game_cmd::CGetPVPInfo);
  EXPECT_TRUE(driver->runUntil([&] { return sent(game_cmd::CGetPVPInfo) == opened + 1; }, 60 * 30)) << "asked at the end";
  EXPECT_GT(arena->seasonCount(), 6 * 86400) << "the next week's season";
  wait(60 * 3);
  EXPECT_EQ(sent(game_cmd::CGetPVPInfo), opened + 1) << "once";
}

TEST_F(StrategyModes, WithNoTryLeftTheSearchOffersAPurchaseWhichSetsOneTry) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(storeMeleeTeam());
  driver->game().melee().setTriesUsed(5);
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  EXPECT_EQ(link().strategy().battletimes, 0);
  const int searches = sent(game_cmd::CSearchRival);
  ASSERT_TRUE(driver->tap("Button_searchOpponent"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(sent(game_cmd::CSearchRival), searches) << "no search without a try";
  wait(20);
  driver->screenshot("strategy/melee-buy");
  const std::int64_t diamonds = link().data().roleData().player_info().diamond;
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().melee().bought() == 1; }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().battletimes == 1; }, 300));
  EXPECT_EQ(link().strategy().currentBuytimes, 2);
  EXPECT_EQ(link().data().roleData().player_info().diamond, diamonds - 20) << "the first purchase's price";

  // The try spent again, and no diamonds left: the server's refusal shows and changes nothing.
  driver->game().melee().setTriesUsed(6);
  link().strategy().battletimes = 0;
  const devserver::Send quiet = [](std::uint32_t, const google::protobuf::Message*) {};
  driver->game().goods().set(devserver::PlayerGoods::kItem, 2, 0, quiet);
  ASSERT_TRUE(driver->tap("Button_searchOpponent"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  const int buys = sent(game_cmd::CBuyAccordNum);
  ASSERT_TRUE(driver->answer("Button_YES"));
  EXPECT_TRUE(toastAppears(app::kitText("not_enough_diamond")));
  EXPECT_EQ(sent(game_cmd::CBuyAccordNum), buys + 1);
  EXPECT_EQ(driver->game().melee().bought(), 1);
  EXPECT_EQ(link().strategy().battletimes, 0);
  EXPECT_EQ(link().strategy().currentBuytimes, 2);
}

TEST_F(StrategyModes, TheBossGateFightsInsideItsHoursAndRefusesOutsideWithoutSending) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  // Monday 13:00: the gate is open.
  hub()->runCardAction(StrategyData::MAP_TYPE_WORLDBOSS);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::StrategyBossLayer>("StrategyBossLayer") != nullptr; }, 300));
  auto* gate = open<app::StrategyBossLayer>("StrategyBossLayer");
  EXPECT_EQ(gate->openState(), app::boss_gate_rules::Open);
  EXPECT_EQ(link().worldBoss().free_times, 3);
  EXPECT_EQ(link().stage().tollgate.current_tollgate_id, 60001);
  EXPECT_FALSE(link().worldBoss().show_panel) << "the intro panel is done once the open gate was seen";
  wait(40);
  driver->screenshot("strategy/boss-gate");

  // The score rewards: 350 reaches the first two.
  ASSERT_TRUE(driver->tap("Button_rewardView"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("WordBossRewardLayer") != nullptr; }, 120));
  auto* rewards = dynamic_cast<app::WordBossRewardLayer*>(driver->find("WordBossRewardLayer"));
  ASSERT_EQ(rewards->listed().size(), 4u) << "the level-80 row is not listed";
  wait(40);
  driver->screenshot("strategy/boss-gate-rewards");
  rewards->tapClaim(0);
  ASSERT_TRUE(driver->runUntil([&] { return link().worldBoss().rewarded == 1; }, 300));
  EXPECT_TRUE(rewards->claimedRow(0));
  EXPECT_EQ(driver->game().bossGate().rewarded(), 1);
  const int claims = sent(game_cmd::CFetchWorldBossReward);
  rewards->tapClaim(2);  // 600 is not reached: nothing leaves the client
  EXPECT_TRUE(toastAppears(words("strategyui", "honor_not_reach")));
  EXPECT_EQ(sent(game_cmd::CFetchWorldBossReward), claims);
  ASSERT_TRUE(driver->tap(*app::findBelow(*rewards, "Button_X")));
  wait(40);

  // A fight: the lineup editor, then the stage battle, and back to the hub's gate.
  const int starts = sent(game_cmd::CStartTollgate);
  gate->tapFight();
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 2)) << driver->alertText();
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  EXPECT_EQ(sent(game_cmd::CStartTollgate), starts + 1);
  ASSERT_TRUE(playModeBattle("BattleSuccessLayer").has_value());
  if (auto* victory = dynamic_cast<app::BattleSuccessLayer*>(driver->find("BattleSuccessLayer")))
    driver->runUntil([victory] { return victory->isOver(); }, 600);  // the result's reveal
  driver->screenshot("strategy/boss-gate-result");
  ASSERT_TRUE(driver->playBattleToEnd().has_value());
  ASSERT_TRUE(at("StrategyScene")) << driver->sceneName();
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("StrategyBossLayer") != nullptr; }, 300)) << "the hub asks again and reopens";
  EXPECT_EQ(driver->game().bossGate().played(), 1);
  EXPECT_EQ(link().worldBoss().play_times, 1);

  // Tuesday: the gate opened again shows its not-open look, no weekday form is today's, and the
  // fight button toasts and sends nothing.
  setClock(kMondayMidnight + 86400 + 13 * 3600);
  gate = open<app::StrategyBossLayer>("StrategyBossLayer");
  wait(40);  // its pop-in holds input
  ASSERT_TRUE(driver->tap(*app::findBelow(*gate, "Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("StrategyBossLayer") == nullptr; }, 120));
  EXPECT_EQ(link().strategy().map_type, StrategyData::MAP_TYPE_NONE);
  hub()->runCardAction(StrategyData::MAP_TYPE_WORLDBOSS);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::StrategyBossLayer>("StrategyBossLayer") != nullptr; }, 300));
  gate = open<app::StrategyBossLayer>("StrategyBossLayer");
  EXPECT_EQ(gate->openState(), app::boss_gate_rules::NotOpen);
  EXPECT_FALSE(gate->ticking()) << "no gate today: nothing to count down";
  EXPECT_FALSE(app::findBelow(*gate, "Node_boss")->isVisible());
  EXPECT_TRUE(app::findBelow(*gate, "Node_unOpen")->isVisible());
  EXPECT_NE(app::findBelow(*gate, "Text_illustrate_02_N")->color(), (engine::Color3B{0x2F, 0xEB, 0x11})) << "Monday's form is not today's";
  wait(40);
  driver->screenshot("strategy/boss-gate-closed");
  const auto before = driver->game().received().size();
  ASSERT_TRUE(driver->tap("Button_fight"));
  EXPECT_TRUE(toastAppears(app::kitItem("worldBossui", "battle_not_open", 0)));
  EXPECT_EQ(driver->requestsSince(before), std::vector<std::uint32_t>{});
}

TEST_F(StrategyModes, AnAttackerIsFoughtDownAndTheRollCrushesAnother) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 100}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(2);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::AssaultLayer>("AssaultLayer") != nullptr; }, 300));
  auto* attackers = open<app::AssaultLayer>("AssaultLayer");
  ASSERT_TRUE(driver->runUntil([&] { return attackers->cellCount() == 2; }, 300))
      << "the own list comes from the server: " << link().strategy().strike_data.size() << " held, "
      << driver->game().raiders().attackers().size() << " on the server, " << sent(game_cmd::CStrikeData) << " asked; "
      << [&] {
           std::string all;
           for (const auto& s : driver->game().raiders().attackers())
             all += s.record.ShortDebugString() + (s.own ? " own; " : " shared; ");
           return all;
         }();
  EXPECT_EQ(attackers->crystalCount(), 3);
  wait(40);
  driver->screenshot("strategy/attackers");

  // The fought one (cell 2) is pursued: a crystal, the lineup, the battle.
  const auto& server = driver->game().raiders();
  const std::int64_t target = link().strategy().strike_data[1].strike_id;
  attackers->challenge(1, true);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 3)) << driver->alertText();
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  EXPECT_EQ(link().strategy().strike_id, target);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("BattleAssaultResultLayer") != nullptr; }, 60000));
  wait(40);  // the popup's pop-in holds input
  driver->screenshot("strategy/attackers-result");
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("BattleAssaultResultLayer"), "Button_confirm")));
  ASSERT_TRUE(at("StrategyScene")) << driver->sceneName();
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("AssaultLayer") != nullptr; }, 120)) << "the hub reopens the attackers";
  bool gone = true;
  for (const auto& s : server.attackers()) gone = gone && s.record.strike_id() != target;
  EXPECT_TRUE(gone) << "the attacker was fought down";

  // The roll of the one never fought (quality 4 at level 100).
  attackers = open<app::AssaultLayer>("AssaultLayer");
  ASSERT_TRUE(driver->runUntil([&] { return attackers->cellCount() == 1; }, 300));
  const std::int64_t honour = server.honor();
  attackers->roll(0);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return attackers->cellCount() == 0; }, 300));
  EXPECT_EQ(server.honor(), honour + 40) << "a quality-4 attacker gives 40";
  EXPECT_EQ(link().strategy().strike_top_data.honor, server.honor()) << "the reply's total is kept";
  wait(40);
  driver->screenshot("strategy/attackers-empty");
}

TEST_F(StrategyModes, TheHonourRewardsClaimAReachedRowOnceAndLeaveTheOthersDim) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 100}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(2);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::AssaultLayer>("AssaultLayer") != nullptr; }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().strike_top_data.honor == 120; }, 300));
  wait(40);
  ASSERT_TRUE(driver->tap("Button_reward"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("AssaultRewardLayer") != nullptr; }, 120));
  auto* rewards = dynamic_cast<app::AssaultRewardLayer*>(driver->find("AssaultRewardLayer"));
  ASSERT_NE(rewards, nullptr);
  ASSERT_EQ(rewards->listed().size(), 4u) << "the honour rows a level-100 player lists, none of the raiders' point rows";
  for (std::size_t i = 0; i < rewards->listed().size(); ++i) {
    ASSERT_NE(rewards->claimButton(i), nullptr);
    EXPECT_EQ(rewards->claimButton(i)->isBright(), rewards->listed()[i].threshold <= 120) << "row " << i;
  }
  // The half-size reward cell's amount is written beside it: the 100 honour row gives 100 diamonds.
  EXPECT_EQ(text(rewards->claimButton(0)->parent(), "Text_rewardNumber_N"), "x100");
  wait(40);
  driver->screenshot("strategy/attackers-rewards");

  rewards->tapClaim(0);
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().strike_top_data.get_reward == 1; }, 300));
  EXPECT_TRUE(rewards->claimedRow(0));
  EXPECT_FALSE(rewards->claimButton(0)->isVisible()) << "a claimed row shows its mark instead";
  EXPECT_EQ(driver->game().raiders().honorRewardMarks(), 1);
  wait(40);
  driver->screenshot("strategy/attackers-rewards-claimed");  // with the reward toast of the claim
  const int claims = sent(game_cmd::CFetchStrikeReward);
  rewards->tapClaim(0);  // claimed: nothing more leaves the client
  rewards->tapClaim(1);  // 300 is not reached
  EXPECT_TRUE(toastAppears(words("strategyui", "honor_not_reach")));
  EXPECT_EQ(sent(game_cmd::CFetchStrikeReward), claims);
}

// The attackers' honour is a count of the server's day: with the screen open across the
// server's midnight (UTC+8), the client's day change resets it and the day's purchase counts,
// and the open screen redraws today's honour as 0, as the server counts it from its midnight.
TEST_F(StrategyModes, TheDaysHonourStartsAgainAtTheServersMidnightWhileTheClientRuns) {
  now->store(kMondayMidnight + 86400 - 40);  // Monday 23:59:20
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 100}));
  int dayChanges = 0;
  const auto heard = app::kitOnEvent(app::QelEvent::DayChange, this, [&] { ++dayChanges; });
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(2);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::AssaultLayer>("AssaultLayer") != nullptr; }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().strike_top_data.honor == 120; }, 300));
  auto* attackers = open<app::AssaultLayer>("AssaultLayer");
  const std::string today = app::fillText(words("strategyui", "current_score"), {120LL});
  ASSERT_EQ(text(attackers, "Text_honor_N"), today);
  link().data().roleData().vip_info().buy_maze_point_times = 2;
  EXPECT_EQ(dayChanges, 0);

  now->store(kMondayMidnight + 86400 + 1);  // Tuesday 00:00:01 on the server
  ASSERT_TRUE(driver->runUntil([&] { return dayChanges == 1; }, 60 * 60)) << "no day change within a minute";
  heard();
  EXPECT_EQ(link().strategy().strike_top_data.honor, 0);
  EXPECT_EQ(link().strategy().strike_top_data.get_reward, 0);
  EXPECT_EQ(link().data().roleData().vip_info().buy_maze_point_times, 0);
  EXPECT_EQ(text(attackers, "Text_honor_N"), app::fillText(words("strategyui", "current_score"), {0LL}))
      << "the open screen still shows yesterday's honour";
}

// The melee popup kept open across the server's midnight (UTC+8) shows the new day's tries
// and purchases as the server counts them; the figures asked for again open no second popup.
TEST_F(StrategyModes, TheOpenMeleePopupShowsTheNewDaysTriesAtTheServersMidnight) {
  constexpr std::int64_t tuesday = kMondayMidnight + 86400;
  now->store(tuesday - 600);
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  driver->game().melee().setTriesUsed(5);
  link().net().sendMessage(game_cmd::CBuyAccordNum);
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().melee().bought() == 1; }, 300)) << "one try bought today";
  ASSERT_NO_FATAL_FAILURE(openHub());
  hub()->tapCard(1);
  ASSERT_TRUE(driver->runUntil([&] { return open<app::DaluandouLayer>("DaluandouLayer") != nullptr; }, 300));
  auto* arena = open<app::DaluandouLayer>("DaluandouLayer");
  auto tries = [&] { return text(arena, "Text_fenzi_N"); };
  ASSERT_TRUE(driver->runUntil([&] { return tries() == "1"; }, 300)) << tries();
  EXPECT_EQ(link().strategy().currentBuytimes, 2);

  now->store(tuesday + 1);
  driver->moveClientClock(tuesday - 1);
  ASSERT_TRUE(driver->runUntil([&] { return tries() == "5"; }, 300)) << "yesterday's tries still shown: " << tries();
  EXPECT_EQ(link().strategy().currentBuytimes, 1) << "the day's first purchase is offered again";
  wait(60);
  int popups = 0;
  std::function<void(const engine::Node&)> count = [&](const engine::Node& node) {
    popups += dynamic_cast<const app::DaluandouLayer*>(&node) != nullptr;
    for (const auto& child : node.children()) count(*child);
  };
  count(*engine::Director::instance().runningScene());
  EXPECT_EQ(popups, 1);
}

TEST_F(StrategyModes, AnAttackerMetOnTheCampaignIsAnnouncedOnTheMapAndFoughtFromThePopup) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  for (seed = 1; seed < 1000; ++seed)
    if (const auto won = packagedBattles()->decide(40001, seed); won && !won->stars.empty()) break;
  ASSERT_LT(seed, 1000);
  driver->game().raiders().dropOwnAttackers();
  ASSERT_NO_FATAL_FAILURE(enter("TollgateScene"));
  driver->settle();

  // The first stage won, asked as its stage dialog asks: the server meets the player with a new
  // attacker before the stage's reply, and the map announces it once the battle is over.
  link().stage().tollgate.current_tollgate_id = 40001;
  pro_tollgate::CStartTollgate start;
  start.set_tollgate_id(40001);
  link().net().sendMessage(game_cmd::CStartTollgate, &start);
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  ASSERT_EQ(driver->game().raiders().attackers().size(), 2u) << "the association's one and the new one";
  const std::int64_t arrived = driver->game().raiders().attackers().back().record.strike_id();
  EXPECT_EQ(link().strategy().add_strike_id, arrived);
  ASSERT_TRUE(driver->playBattleToEnd().has_value());
  ASSERT_TRUE(at("TollgateScene", 600)) << driver->sceneName();
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("AssaultApperLayer") != nullptr; }, 300));
  ASSERT_TRUE(driver->runUntil([&] {
    engine::Node* details = app::findBelow(*driver->find("AssaultApperLayer"), "Node_pick");
    return details && details->isVisible();
  }, 180)) << "the name and model show once the banner arrived";
  EXPECT_EQ(text(driver->find("AssaultApperLayer"), "Text_name_N"), app::kitRow("st_monster_strike", 3).text("name"));
  EXPECT_EQ(text(driver->find("AssaultApperLayer"), "Text_level_N"), "LV 40");
  // The banner rests a second in the middle over the details before it sweeps on.
  driver->screenshotShowing("strategy/attacker-appears", {"AssaultApperLayer"});
  engine::Node* banner = app::findBelow(*driver->find("AssaultApperLayer"), "Image_word_appear");
  ASSERT_NE(banner, nullptr);
  EXPECT_FLOAT_EQ(banner->position().x, 0) << "in the middle when the picture is taken";
  wait(150);
  EXPECT_FALSE(banner->isVisible()) << "swept off the screen, it is put away";

  // Fight: the popup goes, the attacker is not announced again, and the hub opens the attackers.
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("AssaultApperLayer"), "Button_fight")));
  EXPECT_EQ(link().strategy().add_strike_id, 0);
  ASSERT_TRUE(at("StrategyScene", 600)) << driver->sceneName();
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("AssaultLayer") != nullptr; }, 300));
  auto* attackers = open<app::AssaultLayer>("AssaultLayer");
  ASSERT_TRUE(driver->runUntil([&] { return attackers->cellCount() == 1; }, 300));
  EXPECT_EQ(link().strategy().strike_data.front().strike_id, arrived);
}

}  // namespace
