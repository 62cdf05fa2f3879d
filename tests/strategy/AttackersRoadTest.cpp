// The attackers popup in the running client against the local server, from the developer
// entry: the cells as the server's records give them, sharing a fought attacker, the
// association's tab (and its answer arriving after the player left it), the paging, a refused
// roll, the crystals bought from the item or the store, the association prompt of a player in
// none, and the honour an attackers battle's report earns as the server answers it.
#include "strategy/StrategyRoad.h"

#include "servants/LineupEditorSteps.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Strategy/AssaultRules.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/screens/Store/StoreBuyLayer.h"
#include "app/screens/Strategy/AssaultLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <vector>

namespace {

using app::StrategyData;

class Attackers : public strategytest::StrategyRoad {
 protected:
  // The hub's attackers card, once the server's own list is shown.
  app::AssaultLayer* openAttackers(std::size_t cells) {
    // The screen first shows the hub's copy of the list; the server's answer to the screen's own
    // request rebuilds every cell when it comes (late on a loaded machine), so a cell held before
    // it would be one no longer shown. The answer is awaited first.
    int answers = 0;
    auto& events = app::global::QelEventCenter();
    events.RegisterEvent(app::QelEvent::removeStrike, &answers, [&answers] { ++answers; });
    hub()->tapCard(2);
    const bool answered = driver->runUntil([&] { return answers > 0; }, 600);
    events.RemoveEvent(app::QelEvent::removeStrike, &answers);
    if (!answered) return nullptr;
    if (!driver->runUntil([&] { return layer() && layer()->cellCount() == cells; }, 300)) return nullptr;
    wait(40);  // the pop-in holds input
    return layer();
  }
  app::AssaultLayer* layer() { return dynamic_cast<app::AssaultLayer*>(driver->find("AssaultLayer")); }
  static engine::Node* in(app::UiMap& cell, const char* name) { return cell.find(name); }
  static bool shown(app::UiMap& cell, const char* name) {
    engine::Node* node = cell.find(name);
    return node && node->isVisible();
  }
  static std::string textOf(engine::Node* node) {
    auto* t = dynamic_cast<engine::Text*>(node);
    return t ? t->string() : "";
  }
  const std::string& words(const char* key) { return app::global::Language().text("strategyui", key); }
  std::vector<std::int64_t> shownIds() {
    std::vector<std::int64_t> ids;
    for (const auto& r : link().strategy().strike_data) ids.push_back(r.strike_id);
    return ids;
  }
  devserver::RaiderService& server() { return driver->game().raiders(); }
  // The shown alert's text (the driver gives title|text|buttons).
  std::string alertBody() {
    const std::string all = driver->alertText();
    const auto from = all.find('|');
    if (from == std::string::npos) return all;
    return all.substr(from + 1, all.find('|', from + 1) - from - 1);
  }
  // Fights cell `index` (pursued, or challenged when never fought) with the saved lineup up to
  // the attackers' result popup; `meanwhile` runs once the battle shows.
  void fightToResult(std::size_t index, bool pursue, const std::function<void()>& meanwhile = {}) {
    layer()->challenge(index, pursue);
    ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
    ASSERT_TRUE(driver->answer("Button_YES"));
    ASSERT_TRUE(servants_test::confirmLineup(*driver, 3)) << driver->alertText();
    ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
    if (meanwhile) meanwhile();
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("BattleAssaultResultLayer") != nullptr; }, 60000));
    wait(40);  // the popup's pop-in holds input
  }
  std::string resultText(const char* name) {
    engine::Node* popup = driver->find("BattleAssaultResultLayer");
    return popup ? textOf(app::findBelow(*popup, name)) : "";
  }
  const pro_strike::StrikeData* onServer(std::int64_t id) {
    for (const auto& a : server().attackers())
      if (a.record.strike_id() == id) return &a.record;
    return nullptr;
  }
};

TEST_F(Attackers, ACellShowsItsRecordAndASharedAttackerIsListedOnTheAssociationsTab) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* attackers = openAttackers(2);
  ASSERT_NE(attackers, nullptr);

  // Never fought, quality 4: at level 60 no roll, the challenge. Its two hours run from its
  // arrival 900 s before the server's now; a full attacker has all its HP.
  app::UiMap& fresh = attackers->cell(0);
  EXPECT_TRUE(shown(fresh, "Button_challenge"));
  EXPECT_FALSE(shown(fresh, "Button_roll"));
  EXPECT_FALSE(shown(fresh, "Node_case_01"));
  EXPECT_EQ(textOf(in(fresh, "Text_name_N")), app::kitRow("st_monster_strike", 4).text("name"));
  EXPECT_EQ(in(fresh, "Text_name_N")->color(), (engine::Color3B{0xCC, 0x09, 0xF6})) << "quality 4 is purple";
  EXPECT_EQ(textOf(in(fresh, "Text_level_N")), "Lv30");
  EXPECT_EQ(textOf(in(fresh, "Text_hp_N")), app::fillText(words("remain_hp"), {100}));
  const std::int64_t created = link().strategy().strike_data[0].create_time;
  const std::string left = textOf(in(fresh, "Text_remainTime_N"));
  const std::int64_t serverNow = app::global::ServerTime().getTime();
  // The countdown is redrawn once a second of real time, so on a loaded machine the text may be
  // a few seconds behind the clock read here.
  bool countdownMatches = false;
  for (std::int64_t behind = 0; behind <= 3; ++behind) {
    countdownMatches |= left == words("remain_time") + app::assault_rules::clock(7200 - (serverNow - behind - created));
  }
  EXPECT_TRUE(countdownMatches) << left;
  EXPECT_EQ(in(fresh, "Text_name_N")->parent()->tag(), static_cast<int>(link().strategy().strike_data[0].strike_id));

  // Fought and not shared: pursue and share. Sharing it marks the cell at once.
  app::UiMap& fought = attackers->cell(1);
  const std::int64_t foughtId = link().strategy().strike_data[1].strike_id;
  ASSERT_TRUE(shown(fought, "Node_case_01"));
  const int shares = sent(game_cmd::CShareStrike);
  ASSERT_TRUE(driver->tap(*in(fought, "Button_case_01_publish")));
  EXPECT_TRUE(toastAppears(words("publish_success"), 300));
  EXPECT_EQ(sent(game_cmd::CShareStrike), shares + 1);
  ASSERT_NE(onServer(foughtId), nullptr);
  EXPECT_TRUE(onServer(foughtId)->is_shared());
  EXPECT_TRUE(shown(fought, "Button_pursue"));
  EXPECT_FALSE(shown(fought, "Node_case_01"));
  EXPECT_EQ(textOf(in(fought, "Text_name_N")), app::kitRow("st_monster_strike", 2).text("name") + words("has_published"));
  const std::vector<std::int64_t> own = shownIds();

  // The association's tab: its members' shared attackers (the one just shared among them), each
  // to pursue, names without the own tab's mark, and the refresh button.
  const int asked = sent(game_cmd::CSharedStrikeData);
  ASSERT_TRUE(driver->tap("CheckBox_publishAttacker"));
  EXPECT_TRUE(driver->runUntil([&] { return sent(game_cmd::CSharedStrikeData) == asked + 1; }, 60));
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().strike_checkbox_id == 2 && shownIds() != own; }, 300));
  ASSERT_EQ(attackers->cellCount(), 2u);
  for (std::size_t i = 0; i < attackers->cellCount(); ++i) {
    EXPECT_TRUE(shown(attackers->cell(i), "Button_pursue")) << i;
    EXPECT_FALSE(shown(attackers->cell(i), "Button_challenge")) << i;
    EXPECT_EQ(textOf(in(attackers->cell(i), "Text_name_N")).find(words("has_published")), std::string::npos) << i;
  }
  EXPECT_TRUE(driver->find("Button_refresh") != nullptr);
  EXPECT_EQ(link().strategy().strike_own_data_copy.size(), own.size());
  wait(120);  // the share's toast leaves
  driver->screenshot("strategy/attackers-shared");

  // Back on the own tab, the shared tab asked again and left before its answer: the answer is
  // dropped, the own list stays shown and kept.
  ASSERT_TRUE(driver->tap("CheckBox_myAttacker"));
  ASSERT_EQ(shownIds(), own);
  EXPECT_EQ(driver->find("Button_refresh"), nullptr);
  attackers->selectTab(2);
  attackers->selectTab(1);
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CSharedStrikeData) == asked + 2; }, 60));
  wait(60);
  EXPECT_EQ(shownIds(), own) << "a late shared list replaced the own one";
  EXPECT_EQ(attackers->cellCount(), own.size());
  EXPECT_EQ(link().strategy().strike_checkbox_id, 1);

  // Back from the shared tab: the own list comes back and the mode is cleared.
  attackers->selectTab(2);
  ASSERT_TRUE(driver->runUntil([&] { return shownIds() != own; }, 300));
  wait(30);
  ASSERT_TRUE(driver->tap(*app::findBelow(*attackers, "Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return layer() == nullptr; }, 120));
  EXPECT_EQ(shownIds(), own);
  EXPECT_EQ(link().strategy().strike_checkbox_id, 1);
  EXPECT_EQ(link().strategy().map_type, StrategyData::MAP_TYPE_NONE);
}

// The attacker is gone on the server when the player shares it: the refusal shows the server's
// error and the cell keeps its share buttons, unmarked.
TEST_F(Attackers, ARefusedShareShowsItsErrorAndMarksNothing) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* attackers = openAttackers(2);
  ASSERT_NE(attackers, nullptr);
  app::UiMap& fought = attackers->cell(1);
  ASSERT_TRUE(shown(fought, "Node_case_01"));
  const std::string name = textOf(in(fought, "Text_name_N"));
  server().dropOwnAttackers();
  const int shares = sent(game_cmd::CShareStrike);
  ASSERT_TRUE(driver->tap(*in(fought, "Button_case_01_publish")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal is not shown";
  EXPECT_EQ(sent(game_cmd::CShareStrike), shares + 1);
  EXPECT_NE(alertBody().find("你請求的姿勢不對"), std::string::npos) << driver->alertText();
  EXPECT_FALSE(textShown(words("publish_success")));
  EXPECT_TRUE(shown(fought, "Node_case_01")) << "a refused share marked the cell";
  EXPECT_FALSE(shown(fought, "Button_pursue"));
  EXPECT_EQ(textOf(in(fought, "Text_name_N")), name);
  EXPECT_FALSE(link().strategy().strike_data[1].is_shared);
  wait(20);
  driver->screenshot("strategy/attackers-share-refused");
}

TEST_F(Attackers, FourAttackersPageByOneViewAndARefusedRollLeavesTheListAsItWas) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 100}));
  server().addAttacker(2, true);
  server().addAttacker(4, true);
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* attackers = openAttackers(4);
  ASSERT_NE(attackers, nullptr);
  auto* list = dynamic_cast<engine::ScrollView*>(app::findBelow(*attackers, "ScrollView"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(driver->find("Button_left"), nullptr);
  ASSERT_NE(driver->find("Button_right"), nullptr);
  const float view = list->contentSize().width;
  EXPECT_FLOAT_EQ(list->innerContainerSize().width, 4 * view / 3);

  // Right: no further than the end; then only the left button.
  ASSERT_TRUE(driver->tap("Button_right"));
  wait(30);
  EXPECT_FLOAT_EQ(list->innerContainerPosition().x, view - list->innerContainerSize().width);
  EXPECT_NE(driver->find("Button_left"), nullptr);
  EXPECT_EQ(driver->find("Button_right"), nullptr);
  ASSERT_TRUE(driver->tap("Button_left"));
  wait(30);
  EXPECT_FLOAT_EQ(list->innerContainerPosition().x, 0);
  EXPECT_EQ(driver->find("Button_left"), nullptr);
  EXPECT_NE(driver->find("Button_right"), nullptr);

  // The server has no crystal left although the screen still shows three: the roll of the
  // quality-4 one (offered at level 100) is refused with its code and nothing changes.
  const std::vector<std::int64_t> before = shownIds();
  const std::int64_t honour = link().strategy().strike_top_data.honor;
  server().setCrystal(0);
  ASSERT_TRUE(shown(attackers->cell(0), "Button_roll"));
  attackers->roll(0);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300));
  EXPECT_EQ(alertBody(), app::MoveMessage::retText(error_message::PROP_NOTENOUGH));
  EXPECT_EQ(shownIds(), before);
  EXPECT_EQ(attackers->cellCount(), before.size());
  EXPECT_EQ(link().strategy().strike_top_data.honor, honour);
}

TEST_F(Attackers, WithoutCrystalsABattleOffersTheCrystalItemAndWithoutTheItemItsBuyDialog) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  server().setCrystal(0);
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* attackers = openAttackers(2);
  ASSERT_NE(attackers, nullptr);
  EXPECT_EQ(attackers->crystalCount(), 0);
  EXPECT_EQ(driver->find("Image_baseMap_diamond_01"), nullptr);
  ASSERT_NE(driver->find("Text_nextRecover"), nullptr) << "below five the recovery counts down";

  // No crystal and no crystal item: the challenge asks, then the store's buy dialog of the item.
  const int starts = sent(game_cmd::CStartStrike);
  attackers->challenge(0, false);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(alertBody(), words("lack_of_crystal") + words("buy_assatule_prop"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(alertBody(), words("lack_of_assault_prop"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::StoreBuyLayer>() != nullptr; }, 120)) << "the crystal item's buy dialog";
  wait(40);
  driver->screenshot("strategy/attackers-buy-crystal");
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] {
    return link().data().bagData().itemNum(30028, app::Define::Item_Type::ITEM) == 1;
  }, 300)) << "the item bought";
  EXPECT_EQ(sent(game_cmd::CStartStrike), starts);

  // The add button uses the item: the server's crystal push redraws the count.
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::StoreBuyLayer>() == nullptr; }, 120));
  ASSERT_TRUE(driver->tap("Button_add"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(alertBody(), words("buy_assatule_prop"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return attackers->crystalCount() == 1; }, 300));
  EXPECT_EQ(server().crystal(), 1);
  EXPECT_NE(driver->find("Image_baseMap_diamond_01"), nullptr);
  EXPECT_EQ(driver->find("Image_baseMap_diamond_02"), nullptr);
}

// The screen counts down to the next crystal and takes the count the server pushes when the
// crystal is back; it asks nothing itself.
TEST_F(Attackers, ACrystalBackByTheClockIsPushedAndTheOpenScreenCountsFromIt) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* attackers = openAttackers(2);
  ASSERT_NE(attackers, nullptr);
  ASSERT_EQ(attackers->crystalCount(), 3);
  const std::int64_t recovered = link().strategy().strike_top_data.time;
  const std::int64_t back = recovered + app::assault_rules::kCrystalPeriod;
  now->store(back - 2);
  app::global::ServerTime().setTime(back - 2);
  wait(90);
  EXPECT_EQ(attackers->crystalCount(), 3);

  now->store(back + 1);
  app::global::ServerTime().setTime(back + 1);
  ASSERT_TRUE(driver->runUntil([&] { return attackers->crystalCount() == 4; }, 300)) << "no push of the crystal back";
  EXPECT_EQ(link().strategy().strike_top_data.time, back);
  EXPECT_EQ(textOf(driver->find("Text_crystal_N")), "4/5");
  wait(90);
  EXPECT_EQ(attackers->crystalCount(), 4) << "one crystal back, pushed once";
}

TEST_F(Attackers, APlayerInNoAssociationIsAskedToJoinOneAndNothingIsSent) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 60, .adjust = [](devserver::GameServer::Options& o) { o.sampleLeague = false; }}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  auto* attackers = openAttackers(2);
  ASSERT_NE(attackers, nullptr);
  const int asked = sent(game_cmd::CSharedStrikeData);
  const int shares = sent(game_cmd::CShareStrike);

  ASSERT_TRUE(driver->tap("CheckBox_publishAttacker"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(alertBody(), words("ask_goto_union"));
  auto* sharedTab = dynamic_cast<engine::CheckBox*>(app::findBelow(*attackers, "CheckBox_publishAttacker"));
  auto* ownTab = dynamic_cast<engine::CheckBox*>(app::findBelow(*attackers, "CheckBox_myAttacker"));
  ASSERT_TRUE(sharedTab && ownTab);
  EXPECT_FALSE(sharedTab->isSelected());
  EXPECT_TRUE(ownTab->isSelected());
  ASSERT_TRUE(driver->answer("Button_NO"));
  wait(30);

  // The share button of the fought one asks the same.
  ASSERT_TRUE(shown(attackers->cell(1), "Node_case_01"));
  ASSERT_TRUE(driver->tap(*in(attackers->cell(1), "Button_case_01_publish")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(alertBody(), words("ask_goto_union"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("GuildeJoinLayer") != nullptr; }, 300)) << "level 60 may join";
  EXPECT_EQ(sent(game_cmd::CSharedStrikeData), asked);
  EXPECT_EQ(sent(game_cmd::CShareStrike), shares);
  EXPECT_EQ(link().strategy().strike_checkbox_id, 1);
}

// The server answers an attackers battle's report with the honour it earned: the result popup
// shows that gain and the day's total takes the server's figure. A report the server refuses
// (the attacker left while it was fought) shows the refusal and changes no honour.
TEST_F(Attackers, TheResultShowsTheHonourTheReportEarnedAndARefusedReportItsError) {
  ASSERT_NO_FATAL_FAILURE(logInAt({.level = 100}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NE(openAttackers(2), nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return link().strategy().strike_top_data.honor == server().honor(); }, 300));
  const std::int64_t before = server().honor();
  const auto& reports = driver->game().strategyReports();

  ASSERT_NO_FATAL_FAILURE(fightToResult(1, true));
  ASSERT_TRUE(driver->runUntil([&] { return reports.lastStrike().has_value(); }, 300));
  const std::int64_t gained = reports.lastStrike()->damage() / 100;
  ASSERT_GT(gained, 0) << "a won battle deals a hundred damage or more";
  ASSERT_TRUE(driver->runUntil([&] { return resultText("Text_score_N") == std::to_string(gained); }, 300))
      << "the popup shows " << resultText("Text_score_N") << ", the report earned " << gained;
  EXPECT_EQ(server().honor(), before + gained);
  EXPECT_EQ(link().strategy().strike_top_data.honor, before + gained) << "the day's total is the server's";
  EXPECT_EQ(resultText("Text_damage_N"), std::to_string(reports.lastStrike()->damage()));
  EXPECT_FALSE(driver->alertShown()) << driver->alertText();
  driver->screenshot("strategy/attackers-result-honour");
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("BattleAssaultResultLayer"), "Button_confirm")));
  ASSERT_TRUE(at("StrategyScene")) << driver->sceneName();
  ASSERT_TRUE(driver->runUntil([&] { return layer() != nullptr && layer()->cellCount() == 1; }, 300));
  wait(40);
  EXPECT_EQ(textOf(app::findBelow(*layer(), "Text_honor_N")),
            app::fillText(words("current_score"), {static_cast<long long>(before + gained)}));

  // The other attacker leaves while it is fought: the report is refused.
  const std::int64_t total = link().strategy().strike_top_data.honor;
  ASSERT_NO_FATAL_FAILURE(fightToResult(0, false, [&] { server().dropOwnAttackers(); }));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal is not shown";
  EXPECT_NE(driver->alertText().find("入侵者已經被擊敗了"), std::string::npos) << driver->alertText();
  EXPECT_EQ(resultText("Text_score_N"), "0");
  EXPECT_EQ(link().strategy().strike_top_data.honor, total);
  EXPECT_EQ(server().honor(), total);
  wait(20);
  driver->screenshot("strategy/attackers-result-refused");
}

}  // namespace
