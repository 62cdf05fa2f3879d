// The boss gate in the running client against the local server, from the developer entry: a
// gate opened before noon turns open by itself, the ranking opens whatever the state, fights are
// bought when none is left (and refused with the server's code or when no purchase is left),
// and a lineup confirmed after the gate closed starts nothing and is not remembered.
#include "strategy/StrategyRoad.h"

#include "servants/LineupEditorSteps.h"

#include "app/base/Language.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/screens/Ranking/RankLayer.h"
#include "app/screens/Strategy/StrategyBossLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace {

using app::StrategyData;
using State = app::boss_gate_rules::OpenState;

class BossGate : public strategytest::StrategyRoad {
 protected:
  // Each test starts as a fresh install: the gate's intro never seen (the client keeps that in
  // the shared store, which outlives one test's client in the program).
  BossGate() {
    engine::KeyValueStore::shared().remove(app::WorldBossData::kShowPanelKey);
    engine::KeyValueStore::shared().remove(app::WorldBossData::kEnterTimeKey);
  }
  // The hub's boss card at `epoch` on both clocks, once the gate shows.
  app::StrategyBossLayer* openGateAt(std::int64_t epoch) {
    now->store(epoch);
    app::global::ServerTime().setTime(epoch);
    hub()->runCardAction(StrategyData::MAP_TYPE_WORLDBOSS);
    if (!driver->runUntil([&] { return gate() != nullptr; }, 300)) return nullptr;
    wait(40);  // the pop-in holds input
    return gate();
  }
  app::StrategyBossLayer* gate() { return dynamic_cast<app::StrategyBossLayer*>(driver->find("StrategyBossLayer")); }
  bool shown(const char* name) {
    engine::Node* node = gate() ? app::findBelow(*gate(), name) : nullptr;
    return node && node->isVisible();
  }
  std::string fightsLeft() {
    auto* t = dynamic_cast<engine::Text*>(app::findBelow(*gate(), "Text_remainTime_N"));
    return t ? t->string() : "";
  }
  const std::string& words(const char* group, const char* key) { return app::global::Language().text(group, key); }
  // The shown alert's text (the driver gives title|text|buttons).
  std::string alertBody() {
    const std::string all = driver->alertText();
    const auto from = all.find('|');
    if (from == std::string::npos) return all;
    return all.substr(from + 1, all.find('|', from + 1) - from - 1);
  }
  app::TeamData::RememberedTeam cachedLineup() {
    const auto& role = link().data().roleData().state();
    return app::TeamData::readData(app::global::QelFileUtils(), role.server_id, role.player_info.player_id);
  }
};

TEST_F(BossGate, OpenedBeforeNoonItOpensByItselfAndTheRankingOpensInEveryState) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* boss = openGateAt(kMondayMidnight + 12 * 3600 - 4);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->openState(), State::NotOpen);
  EXPECT_TRUE(shown("Node_unOpen"));
  EXPECT_FALSE(shown("Node_boss"));
  EXPECT_FALSE(shown("Text_remainTime_N"));
  EXPECT_TRUE(link().worldBoss().show_panel) << "the gate was not seen open yet";

  // Not open yet: the fight button toasts and sends nothing; the ranking opens on its board.
  const auto before = driver->game().received().size();
  ASSERT_TRUE(driver->tap("Button_fight"));
  EXPECT_TRUE(toastAppears(app::kitItem("worldBossui", "battle_not_open", 0)));
  EXPECT_EQ(driver->requestsSince(before), std::vector<std::uint32_t>{});
  ASSERT_TRUE(driver->tap("Button_rank"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RankLayer") != nullptr; }, 300));
  auto* ranking = dynamic_cast<app::RankLayer*>(driver->find("RankLayer"));
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->currentBoard(), 110) << "the boss single-damage board";
  ranking->removeFromParent();

  // Noon comes while the screen shows: it turns open by itself, and the intro panel is done.
  ASSERT_TRUE(driver->runUntil([&] { return boss->openState() == State::Open; }, 6 * 60));
  EXPECT_FALSE(shown("Node_unOpen"));
  EXPECT_TRUE(shown("Node_boss"));
  EXPECT_TRUE(shown("Text_remainTime_N"));
  EXPECT_FALSE(link().worldBoss().show_panel);
  EXPECT_TRUE(boss->ticking()) << "it still closes at 20:00";
  ASSERT_TRUE(driver->tap("Button_rank"));
  EXPECT_TRUE(driver->runUntil([&] { return driver->find("RankLayer") != nullptr; }, 300)) << "open";
}

// Closed before noon, the gate's countdown goes with it: noon passes without the closed screen
// marking the intro panel seen; opened again after noon it does.
TEST_F(BossGate, AGateClosedBeforeNoonDoesNothingAtNoon) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  link().worldBoss().show_panel = true;  // not seen today, whatever an earlier road stored
  auto* boss = openGateAt(kMondayMidnight + 12 * 3600 - 4);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->openState(), State::NotOpen);
  ASSERT_TRUE(boss->ticking());
  ASSERT_TRUE(driver->tap(*app::findBelow(*boss, "Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return gate() == nullptr; }, 120));
  wait(60 * 10);  // the screen's own countdown would have reached noon after four seconds
  EXPECT_TRUE(link().worldBoss().show_panel) << "the closed gate's countdown ran on";

  boss = openGateAt(kMondayMidnight + 12 * 3600 + 10);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->openState(), State::Open);
  EXPECT_FALSE(link().worldBoss().show_panel);
}

TEST_F(BossGate, WithNoFightLeftTheFightButtonOffersAPurchaseAtItsPrice) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  // Free 3, bought 1, played 4: none left. VIP 3 allows two purchases a day.
  driver->game().bossGate().setCounts(1, 4);
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* boss = openGateAt(kMondayMidnight + 13 * 3600);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(link().worldBoss().getRemainsBattleTimes(), 0);
  EXPECT_EQ(fightsLeft(), app::fillText(words("worldBossui", "remain_challenge_times"), {0, 4}));

  // The second purchase costs 100 diamonds; one of two is left.
  EXPECT_TRUE(shown("Node_boss"));
  const std::int64_t diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_fight"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120)) << "no fight left: the purchase is offered";
  EXPECT_EQ(alertBody(), app::fillText(words("strategyui", "buy_battle_times_string"), {100, 1, 1}));
  EXPECT_EQ(sent(game_cmd::CStartTollgate), 0);
  wait(20);
  driver->screenshot("strategy/boss-gate-buy");
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return link().worldBoss().buy_times == 2; }, 300));
  EXPECT_EQ(driver->game().bossGate().bought(), 2);
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - 100);
  EXPECT_EQ(fightsLeft(), app::fillText(words("worldBossui", "remain_challenge_times"), {1, 5}));

  // None left to buy: the confirmation toasts and sends nothing.
  const int buys = sent(game_cmd::CBuyWorldBossTimes);
  boss->openBuyPrompt();
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  ASSERT_TRUE(driver->answer("Button_YES"));
  EXPECT_TRUE(toastAppears(words("strategyui", "lack_of_times")));
  EXPECT_EQ(sent(game_cmd::CBuyWorldBossTimes), buys);

  // A purchase the server refuses (the client's VIP count is stale) shows its code and counts
  // nothing.
  link().worldBoss().max_buy_times = 3;
  boss->openBuyPrompt();
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CBuyWorldBossTimes) == buys + 1 && driver->alertShown(); }, 300));
  EXPECT_EQ(alertBody(), app::MoveMessage::retText(error_message::TIME_EXCEED));
  EXPECT_EQ(link().worldBoss().buy_times, 2);
  EXPECT_EQ(driver->game().bossGate().bought(), 2);
}

TEST_F(BossGate, ALineupConfirmedAfterTheGateClosedStartsNothingAndIsNotRemembered) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_FALSE(cachedLineup().master.has_value()) << "a fresh device remembers no lineup";
  auto* boss = openGateAt(kMondayMidnight + 20 * 3600 - 3);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->openState(), State::Open);
  boss->tapFight();
  ASSERT_TRUE(driver->runUntil([&] { return servants_test::openEditor() != nullptr; }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return boss->openState() == State::Closed; }, 6 * 60)) << "20:00 closes the gate";
  EXPECT_FALSE(boss->ticking()) << "closed for the day: nothing more to count";
  const int starts = sent(game_cmd::CStartTollgate);
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 2)) << driver->alertText();
  EXPECT_TRUE(toastAppears(app::kitItem("worldBossui", "battle_not_open", 2)));
  wait(30);
  EXPECT_EQ(sent(game_cmd::CStartTollgate), starts);
  EXPECT_EQ(driver->sceneName(), "StrategyScene");
  EXPECT_FALSE(cachedLineup().master.has_value()) << "the refused lineup was remembered";
}

}  // namespace
