// The earlier stage screens over the packaged tables and texts: what they show, what they refuse
// with which toast, what they send and how they take the replies; and a picture of each.
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/OlderStages/GoldBattleResultLayer.h"
#include "app/screens/OlderStages/GoldTollgateInfoLayer.h"
#include "app/screens/OlderStages/GoldTollgateRewardLayer.h"
#include "app/screens/OlderStages/TollgateDailyLayer.h"
#include "app/screens/OlderStages/TollgateDailyLevelLayer.h"
#include "app/screens/OlderStages/TollgateDailyRewardLayer.h"
#include "app/screens/OlderStages/TollgateInfoLayer.h"
#include "app/screens/OlderStages/TollgateLegendLayer.h"
#include "app/screens/OlderStages/TollgateLevelLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NodeTools.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"
#include "pro_signin.pb.h"
#include "pro_tollgate.pb.h"
#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using app::UILayer;

constexpr int kGoldStage = 48001;  // two tries a day
constexpr int kToday = 3;          // the fixture's clock stands on a Wednesday in UTC+8

// The nodes of `root` in the order they are drawn: children below z 0, the node, the others.
void drawOrder(engine::Node& node, std::vector<engine::Node*>& order) {
  // An invisible node hides everything below it, so the whole branch is left out of the order.
  if (!node.isVisible()) return;
  const auto& kids = node.children();
  std::size_t i = 0;
  // Counts on children() being sorted by z: the loop stops at the first child at 0 or above, and
  // the rest follow the node.
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) drawOrder(*kids[i], order);
  order.push_back(&node);
  for (; i < kids.size(); ++i) drawOrder(*kids[i], order);
}

// A dialog's portrait is drawn after (over) its panel, showing `image` where one is given.
void expectDrawnOver(engine::Node& root, const std::string& portrait, const std::string& panel, const std::string& image) {
  std::vector<engine::Node*> order;
  drawOrder(root, order);
  // Gives the first node of that name in draw order, or end() when none is drawn.
  const auto at = [&](const std::string& name) {
    return std::find_if(order.begin(), order.end(), [&](engine::Node* n) { return n->name() == name; });
  };
  const auto picture = at(portrait), ground = at(panel);
  // Both must be found before the iterators are compared or read. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  ASSERT_NE(picture, order.end()) << portrait << " is drawn";
  ASSERT_NE(ground, order.end()) << panel << " is drawn";
  EXPECT_GT(picture - order.begin(), ground - order.begin()) << portrait << " is hidden behind " << panel;
  if (!image.empty()) {
    auto* view = dynamic_cast<engine::ImageView*>(*picture);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->image(), image);
  }
}

// Runs the screens against records the fixture owns. The screens reach them through
// BattleServices, so a test can change a record or the player directly and see what the screen
// makes of it. What a screen sends is looked up in sent, and reply() plays the server's part.
class OlderStageScreens : public uikit::UiKitDataTest {
 protected:
  // The base sets up first, since the model used here comes from it. Level 30 and 100 energy are
  // the starting point; a test about a refusal lowers them itself.
  void SetUp() override {
    UiKitDataTest::SetUp();
    tollgate.bind(uikit::packagedConfig(), model->roleData());
    app::BattleServices services;
    services.tollgate = &tollgate;
    services.fight = &fight;
    services.config = &uikit::packagedConfig();
    services.data = model.get();
    app::BattleServices::install(services);
    player().level = 30;
    player().energy = 100;
  }
  void TearDown() override {
    // The installed services hold plain pointers to this fixture's objects, so they are emptied
    // before those objects go.
    app::BattleServices::install({});
    UiKitDataTest::TearDown();
  }
  app::PlayerInfo& player() { return model->roleData().player_info(); }
  // Replaces the stage's stars and plays: record(49032, 0, 3) followed by record(49032, 0, 2)
  // leaves two plays, not five.
  void record(int stage, int stars, int times = 0) {
    auto& r = tollgate.tollgate_data[stage];
    r.id = stage;
    r.star.clear();
    for (int i = 1; i <= stars; ++i) r.star.push_back({i, false});
    r.times = times;
  }
  // The text of the newest toast on the scene, "" without one.
  std::string toast() const {
    // Goes through all children and keeps the last match, so an older toast still on the scene is
    // passed over.
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  // Nothing here empties sent, so the count grows through a test: a 1 that is still 1 after
  // further calls means that those calls sent nothing.
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  static std::string label(app::UiMap& map, std::string_view name) { return map.at<engine::Text>(name).string(); }
  // A name the map does not know counts as not shown.
  static bool shown(app::UiMap& map, std::string_view name) {
    auto* node = map.find(name);
    return node != nullptr && node->isVisible();
  }
  // Null, or a node that is no ImageView, counts as not grey.
  static bool grey(const engine::Node* node) {
    auto* image = dynamic_cast<const engine::ImageView*>(node);
    return image != nullptr && app::grayState(*image) == app::Define::scale9sprite_state::GRAY;
  }
  template <class T>
  T* top() {
    // The last T found on the scene, or null. It serves screens that stand on the running scene;
    // childOf serves dialogs held as a child by the screen that opened them.
    auto found = onScene<T>();
    return found.empty() ? nullptr : found.back();
  }
  template <class T>
  static T* childOf(engine::Node& parent) {
    // Looks at direct children only and returns the first match.
    for (const auto& child : parent.children())
      if (auto* typed = dynamic_cast<T*>(child.get())) return typed;
    return nullptr;
  }

  app::DyTollgate tollgate;
  app::CFightData fight;
};

// --- the week plan and its career stages

TEST_F(OlderStageScreens, WeekPlanPlaysOnlyTodaysTabAndNamesTheOtherDays) {
  // The plan opens on today's tab by itself; no test code selects the day first.
  auto plan = UILayer::show<app::TollgateDailyLayer>();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->selectedDay(), kToday);
  app::UiMap& map = plan->uimap();
  EXPECT_EQ(label(map, "Text_battle_01_N"), "弓手試煉") << "Wednesday: careers 3 and 7";
  EXPECT_EQ(label(map, "Text_battle_02_N"), "狂戰士試煉");
  EXPECT_FALSE(grey(map.find("Image_baseMap_08")));
  EXPECT_TRUE(shown(map, "Image_baseMap_13")) << "gold tries left";
  EXPECT_TRUE(shown(map, "Image_baseMap_14"));
  EXPECT_FALSE(shown(map, "Text_tip_01"));

  plan->selectDay(1);  // Monday: careers 1 and 5, open Monday and Thursday, Friday and Monday
  EXPECT_TRUE(grey(map.find("Image_baseMap_07")));
  EXPECT_TRUE(grey(map.find("Image_baseMap_09")));
  EXPECT_FALSE(shown(map, "Image_baseMap_13"));
  EXPECT_EQ(label(map, "Text_tip_01"), "週一、週四開放");
  EXPECT_EQ(label(map, "Text_tip_02"), "週一、週五開放");
  // Looking at another day must not make its stages playable: gold answers with a toast, and the
  // career panel opens nothing on the scene.
  plan->tapGold();
  EXPECT_EQ(toast(), text("daily_tollgate", "tollgate_not_open"));
  plan->selectCareerTollgate(1);
  EXPECT_EQ(top<app::TollgateDailyLevelLayer>(), nullptr);

  plan->selectDay(kToday);
  // The argument is the panel's place on the selected day, not a career: panel 2 on Wednesday is
  // career 7.
  plan->selectCareerTollgate(2);
  EXPECT_NE(childOf<app::TollgateDailyLevelLayer>(*plan), nullptr) << "today's panel opens its picker";
}

TEST_F(OlderStageScreens, BelowLevelFifteenTheCareerStagesWaitAndGoldStillOpens) {
  // Set before the plan opens, one level short of the 15 the career stages need. The tip then
  // gives the opening level, and the career mark is hidden although it is Wednesday.
  player().level = 14;
  auto plan = UILayer::show<app::TollgateDailyLayer>();
  app::UiMap& map = plan->uimap();
  EXPECT_EQ(label(map, "Text_tip_01"), text("tollgate", "daily_career_tollgate_open_level"));
  EXPECT_FALSE(shown(map, "Image_baseMap_14"));
  EXPECT_TRUE(shown(map, "Image_baseMap_13"));
  plan->selectCareerTollgate(1);
  EXPECT_EQ(toast(), app::kitText("not_enough_level"));
  // Gold has no such level gate, so its dialog opens at level 14.
  plan->tapGold();
  EXPECT_NE(childOf<app::GoldTollgateInfoLayer>(*plan), nullptr);
}

TEST_F(OlderStageScreens, DifficultyPickerOpensByLevelAndChecksEnergyThenTries) {
  constexpr int kType = 6;  // career 3, stages 49031..49034 at levels 15, 25, 35, 45, five tries
  // Two plays on 49031 out of the type's five give the 3/5 expected below.
  record(49031, 3, 2);
  auto picker = UILayer::show<app::TollgateDailyLevelLayer>(3, kType);
  app::UiMap& map = picker->uimap();
  // Level 30 passes 15 and 25 but not 35, so the second difficulty is chosen and its stage becomes
  // the current one without a tap.
  EXPECT_EQ(picker->selected(), 2) << "the highest open difficulty";
  EXPECT_EQ(tollgate.current_tollgate_id, 49032);
  // Entry 2 of 4 in a list 610 wide would want -152.5, but a view of 460 allows no more than 460 -
  // 610 = -150.
  EXPECT_FLOAT_EQ(map.at<engine::ScrollView>("ScrollView").innerContainerPosition().x, -150) << "as far left as the list allows";
  EXPECT_EQ(label(map, "Text_remainTimes"), "3/5");
  // A refused tap has to leave the earlier choice standing.
  picker->tapDifficulty(3);
  EXPECT_EQ(toast(), app::fillText(text("daily_tollgate", "careertollgate_level_short"), {35LL}));
  EXPECT_EQ(picker->selected(), 2);

  listenTo(app::QelEvent::BattleStart);
  // Only energy fails here, as two of the five tries are used. It is raised again before the tries
  // are tested, because the energy check comes first and would hide their refusal.
  player().energy = 5;
  picker->challenge();
  EXPECT_TRUE(eventsSeen().empty()) << "too little energy asks to buy some first";
  player().energy = 100;
  // Two plays on 49031 and three on 49032 make five, so the type is used up although neither stage
  // alone has five.
  record(49032, 0, 3);
  picker->challenge();
  EXPECT_EQ(toast(), text("daily_tollgate", "time_short")) << "five plays over the type's stages";
  EXPECT_TRUE(eventsSeen().empty());
  // Two and two make four: one try is left, and the battle starts.
  record(49032, 0, 2);
  picker->challenge();
  EXPECT_EQ(eventsSeen().size(), 1u);
  EXPECT_EQ(tollgate.current_tollgate_id, 49032);
}

TEST_F(OlderStageScreens, DropGridFillsItsRowsFromTheTopLeft) {
  auto drops = UILayer::show<app::TollgateDailyRewardLayer>(49031);  // three first-clear drops: diamonds, gold, chips
  ASSERT_TRUE(drops);
  EXPECT_EQ(drops->cellCount(), 3);
  auto& list = drops->uimap().at<engine::ScrollView>("ScrollView_list");
  ASSERT_FALSE(list.innerContainer().children().empty());
  const auto& first = *list.innerContainer().children().front();
  EXPECT_FLOAT_EQ(first.position().x, 54);
  // y counts from the bottom of the inner container, so the first cell's centre is half a cell of
  // 108 below the top, whatever height the container takes.
  EXPECT_FLOAT_EQ(first.position().y, list.innerContainerSize().height - 54);
}

// --- the gold stage

TEST_F(OlderStageScreens, GoldQuickChallengeFromLevelSixtyUsesATryAndAddsItsDamage) {
  // One of the two tries is already used, so a single quick challenge goes through before the
  // limit shows.
  record(kGoldStage, 0, 1);
  auto dialog = UILayer::show<app::GoldTollgateInfoLayer>(kGoldStage);
  app::UiMap& map = dialog->uimap();
  EXPECT_EQ(label(map, "Text_remainTimes"), "1/2");
  // The level is checked before anything is sent: at 59 the toast names 60 and the server hears
  // nothing.
  player().level = 59;
  dialog->quickChallenge();
  EXPECT_EQ(toast(), app::fillText(text("daily_tollgate", "gold_fast_open_level"), {60LL}));
  EXPECT_EQ(sentOf(game_cmd::CFinishGoldGate), 0);

  player().level = 60;
  // Starting from a total other than 0 shows that the reply's damage is added, 500 + 300 = 800,
  // and does not replace the day's sum.
  tollgate.gold_gate_hurt = 500;
  dialog->quickChallenge();
  ASSERT_EQ(sentOf(game_cmd::CFinishGoldGate), 1);
  EXPECT_EQ(sent.back().body, "tollgate_id: 48001");
  pro_tollgate::SFinishGoldGate answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_damage(300);
  answer.set_gold(15);
  ASSERT_TRUE(reply(game_cmd::SFinishGoldGate, answer));
  EXPECT_EQ(tollgate.gold_gate_hurt, 800);
  // After the successful reply the try is counted, 1 + 1 = 2, and the open dialog's label follows.
  EXPECT_EQ(tollgate.getTollgateTimes(kGoldStage), 2);
  EXPECT_EQ(label(map, "Text_remainTimes"), "0/2");
  // With no tries left, the quick challenge and the normal one are both refused on the client, and
  // the number of messages stays at 1.
  dialog->quickChallenge();
  EXPECT_EQ(toast(), text("daily_tollgate", "time_short"));
  dialog->challenge();
  EXPECT_EQ(toast(), text("daily_tollgate", "time_short"));
  EXPECT_EQ(sentOf(game_cmd::CFinishGoldGate), 1);
}

TEST_F(OlderStageScreens, GoldQuickChallengeRefusedChangesNothing) {
  player().level = 60;
  auto dialog = UILayer::show<app::GoldTollgateInfoLayer>(kGoldStage);
  // The stage has no record, which reads as no plays yet. The refusal hands on its error code and
  // leaves the damage and both tries as they were.
  dialog->quickChallenge();
  pro_tollgate::SFinishGoldGate answer;
  answer.set_ret(error_message::TIME_EXCEED);
  ASSERT_TRUE(reply(game_cmd::SFinishGoldGate, answer));
  EXPECT_EQ(errors, (std::vector<int>{error_message::TIME_EXCEED}));
  EXPECT_EQ(tollgate.gold_gate_hurt, 0);
  EXPECT_EQ(label(dialog->uimap(), "Text_remainTimes"), "2/2");
}

TEST_F(OlderStageScreens, GoldTiersClaimOnlyReachedOnesAndTellTheDialog) {
  // Set before the dialog opens, so its red point is lit from the start: the 100000 tier lies
  // below this total and is unclaimed.
  tollgate.gold_gate_hurt = 500000;  // tiers at 100000, 500000 and 900000
  auto dialog = UILayer::show<app::GoldTollgateInfoLayer>(kGoldStage);
  auto* dot = dialog->uimap().find("Button_rewardView")->childByName("Image_redPoint");
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->isVisible());
  dialog->openRewards();
  auto* tiers = childOf<app::GoldTollgateRewardLayer>(*dialog);
  ASSERT_NE(tiers, nullptr);
  ASSERT_EQ(tiers->rowCount(), 3u);
  const auto button = [&](std::size_t i) -> engine::Button& { return tiers->row(i).at<engine::Button>("Button_get"); };
  EXPECT_TRUE(button(0).isBright());
  // A total equal to the threshold reaches the tier, so 500000 of 500000 can be claimed.
  EXPECT_TRUE(button(1).isBright());
  EXPECT_FALSE(button(2).isBright());
  EXPECT_FALSE(button(2).isTouchEnabled()) << "a tier below its threshold takes no touch";

  // The reply built below sets only a result and names no tier, so the layer has to remember which
  // one it asked for; the later request replaces the earlier.
  tiers->requestReward(500000);
  tiers->requestReward(100000);  // only the last one asked for counts
  EXPECT_EQ(sent.back().body, "hurt: 100000");
  listenTo(app::QelEvent::GoldRewardDataChange);
  pro_buy_gold::SFetchGoldReward ok;
  ok.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SFetchGoldReward, ok));
  // 1 is the mark of the 100000 tier. Had the first request counted, the 500000 tier would be the
  // claimed one.
  EXPECT_EQ(tollgate.gold_gate_reward, 1);
  // The claimed row swaps its button for a picture, and the dialog that opened the tiers puts out
  // its red point as well.
  EXPECT_FALSE(shown(tiers->row(0), "Button_get"));
  EXPECT_TRUE(shown(tiers->row(0), "Image_baseMap_03"));
  EXPECT_EQ(eventsSeen().size(), 1u);
  EXPECT_FALSE(dot->isVisible()) << "the 500000 tier is claimable but raises no red point";

  // A refused claim must not set the tier's mark, or the player could not ask again.
  tiers->requestReward(500000);
  pro_buy_gold::SFetchGoldReward refused;
  refused.set_ret(error_message::ERROR_NUMBER);
  ASSERT_TRUE(reply(game_cmd::SFetchGoldReward, refused));
  EXPECT_EQ(tollgate.gold_gate_reward, 1) << "a refusal leaves the tier claimable";
  EXPECT_TRUE(tiers->row(1).at<engine::Button>("Button_get").isBright());
}

TEST_F(OlderStageScreens, GoldResultLeavesTheBattle) {
  auto result = UILayer::show<app::GoldBattleResultLayer>(4000);
  EXPECT_EQ(label(result->uimap(), "Text_damage_N"), "4000");
  // Gold comes from the damage at one for each 20: 4000 / 20 = 200.
  EXPECT_EQ(label(result->uimap(), "Text_goldCoin_N"), "+200");
  // Listening starts before the tap, so the exit event raised by the button is caught and counted.
  listenTo(app::QelEvent::BattleExit);
  tap(*result->uimap().find("Button_confirm"));
  EXPECT_EQ(eventsSeen().size(), 1u);
}

// --- the legend lairs: 31001 (47001, 47002), 31002 (47003..47005), 31003 (47006, 47007)

TEST_F(OlderStageScreens, LegendStripDrawsLairsChestsAndPlaysLeft) {
  // One play on each stage leaves 3 of the five legend plays. Two stars on 47002, the last stage
  // of lair 31001, count as a win, which opens lair 31002 and lights the first chest.
  record(47001, 3, 1);
  record(47002, 2, 1);
  auto strip = UILayer::show<app::TollgateLegendLayer>();
  ASSERT_TRUE(strip);
  EXPECT_EQ(label(strip->uimap(), "Text_todayRestTimes_N"), app::fillText(text("tollgate", "legend_tollgate_rest_times"), {3LL}));
  EXPECT_FALSE(grey(strip->card(31001).find("Image_icon")));
  EXPECT_FALSE(grey(strip->card(31002).find("Image_icon")));
  // 31003 stays shut because 47005, the last stage of the lair before it, has not been won.
  EXPECT_TRUE(grey(strip->card(31003).find("Image_icon")));
  EXPECT_TRUE(shown(strip->card(31001), "Button_box"));
  EXPECT_TRUE(shown(strip->card(31001), "Image_box_light"));
  EXPECT_FALSE(shown(strip->card(31002), "Button_box"));

  // A tap has three outcomes by the lair's state: a closed lair gives a toast, an open one its
  // list of stages, and a won one the boss stage's dialog directly.
  strip->tapLair(31003);
  EXPECT_EQ(toast(), text("tollgate", "msg_lair_not_open"));
  strip->tapLair(31002);
  EXPECT_NE(childOf<app::TollgateLevelLayer>(*strip), nullptr) << "an open lair not won yet: its stages";
  strip->tapLair(31001);
  EXPECT_NE(childOf<app::TollgateInfoLayer>(*strip), nullptr) << "a won lair: its boss stage's dialog";
  EXPECT_EQ(tollgate.current_tollgate_id, 47002);
}

TEST_F(OlderStageScreens, LegendChestIsClaimedOnTheServersWordOnly) {
  // One star on the boss is enough for the chest; it needs neither three stars nor a record of
  // 47001.
  record(47002, 1);
  auto strip = UILayer::show<app::TollgateLegendLayer>();
  strip->getLairReward(31002);
  EXPECT_EQ(sentOf(game_cmd::CFetchLegendReward), 0) << "no chest before the boss is won";
  strip->getLairReward(31001);
  ASSERT_EQ(sentOf(game_cmd::CFetchLegendReward), 1);
  // The chest is asked for by the boss's stage id, not by the lair's.
  EXPECT_EQ(sent.back().body, "tollgate_id: 47002");
  pro_signin::SFetchLegendReward refused;
  refused.set_ret(error_message::ERROR_NUMBER);
  ASSERT_TRUE(reply(game_cmd::SFetchLegendReward, refused));
  // A refusal leaves the chest bright and unclaimed, so the same call can be made again and sends
  // a second message.
  EXPECT_FALSE(tollgate.getLegendReward(31001));
  EXPECT_TRUE(strip->card(31001).at<engine::Button>("Button_box").isBright());

  strip->getLairReward(31001);
  pro_signin::SFetchLegendReward ok;
  ok.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SFetchLegendReward, ok));
  EXPECT_TRUE(tollgate.getLegendReward(31001));
  EXPECT_FALSE(strip->card(31001).at<engine::Button>("Button_box").isBright());
  EXPECT_FALSE(shown(strip->card(31001), "Image_box_light"));
  // Once the chest is claimed the client answers by itself with a toast, and the count stays at
  // the two earlier requests.
  strip->getLairReward(31001);
  EXPECT_EQ(toast(), text("tollgate", "legend_tollgate_reward_has_got"));
  EXPECT_EQ(sentOf(game_cmd::CFetchLegendReward), 2);
}

TEST_F(OlderStageScreens, LegendStripUnrollsThenTheCapsArrive) {
  auto strip = UILayer::show<app::TollgateLegendLayer>();
  app::UiMap& map = strip->uimap();
  // Serves two purposes: the width the strip should have midway, and the distance from the centre
  // to each edge, from which the caps' end positions are measured.
  const float half = engine::Director::instance().visibleSize().width / 2;
  // The waits add up: 0.25 s is the middle of the unrolling, 0.6 s is past its end, and by 1.1 s
  // the caps have arrived. The check midway allows 20 either way, while the final width has to
  // match.
  seconds(0.25f);
  EXPECT_NEAR(map.find("ScrollView")->contentSize().width, half, 20) << "half open at half time";
  EXPECT_TRUE(shown(map, "Image_roll_left"));
  seconds(0.35f);
  EXPECT_FALSE(shown(map, "Image_roll_left"));
  EXPECT_FALSE(shown(map, "Image_roll_right"));
  EXPECT_FLOAT_EQ(map.find("ScrollView")->contentSize().width, 2 * half);
  seconds(0.5f);
  EXPECT_NEAR(map.find("Image_baseMap_06")->position().x, -half + 63.5f, 0.5f);
  EXPECT_NEAR(map.find("Image_baseMap_07")->position().x, half - 41, 0.5f);
  EXPECT_FLOAT_EQ(strip->listInnerX(), 0) << "only the first lair open: the list starts at its left end";
}

TEST_F(OlderStageScreens, LairStagePickerPlaysStoriesOnceAndOpensStagesInTurn) {
  // A win on 47003 opens 47004 but not 47005, so the three rows are a passed, an open and a closed
  // stage.
  record(47003, 2);
  auto picker = UILayer::show<app::TollgateLevelLayer>(31002);
  EXPECT_TRUE(shown(picker->row(47003), "Image_pass"));
  EXPECT_TRUE(shown(picker->row(47005), "Image_unOpen"));
  EXPECT_TRUE(shown(picker->row(47005), "Image_boss"));
  EXPECT_TRUE(grey(picker->row(47005).find("Image_tollgatePicture")));
  picker->tapRow(47003);
  EXPECT_EQ(toast(), text("tollgate", "msg_story_node_once"));
  picker->tapRow(47005);
  EXPECT_EQ(toast(), text("tollgate", "msg_level_not_open"));
  // Neither refusal may leave a dialog behind. This has to be checked before the open stage is
  // tapped, which brings one up.
  EXPECT_EQ(top<app::TollgateInfoLayer>(), nullptr);
  picker->tapRow(47004);
  EXPECT_NE(top<app::TollgateInfoLayer>(), nullptr) << "the dialog stands on the running scene";
  EXPECT_EQ(tollgate.current_tollgate_id, 47004);
}

// --- the earlier stage dialog

TEST_F(OlderStageScreens, StageDialogSweepsOnlyThreeStarStagesItCanPay) {
  record(40003, 2);
  auto dialog = UILayer::show<app::TollgateInfoLayer>(40003);
  // Below three stars the button is dimmed, yet a sweep that is asked for still explains itself
  // with a toast.
  EXPECT_FALSE(dynamic_cast<engine::Button*>(app::findBelow(*dialog->uimap().find("Node_tollgateDetail"), "Button_sweep_one"))->isBright());
  dialog->sweep(1);
  EXPECT_EQ(toast(), text("tollgate", "momup_open_star"));
  // Two stars still fall short, but for ten runs the level is checked first, so this toast names
  // the level instead.
  player().level = 8;
  dialog->sweep(10);
  EXPECT_EQ(toast(), text("tollgate", "mopup_ten_open_level"));
  EXPECT_EQ(sentOf(game_cmd::CMopUpTollgate), 0);
  // The dialog is closed and shown anew, so that the next one is drawn from the changed record and
  // level.
  dialog->close();

  record(40003, 3);
  player().level = 30;
  // A run costs 6, so 50 energy pays for one run but not for ten.
  player().energy = 50;
  dialog = UILayer::show<app::TollgateInfoLayer>(40003);
  dialog->sweep(10);
  EXPECT_EQ(sentOf(game_cmd::CMopUpTollgate), 0) << "ten runs need 60 energy";
  dialog->sweep(1);
  ASSERT_EQ(sentOf(game_cmd::CMopUpTollgate), 1);
  EXPECT_EQ(sent.back().body, "tollgate_id: 40003 times: 1");
  listenTo(app::QelEvent::TollgateInfoUpdate);
  // The reply built here names no number of runs; the play count rises by the one that was asked
  // for, from 0 to 1.
  pro_tollgate::SMopUpTollgate answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_gold(600);
  ASSERT_TRUE(reply(game_cmd::SMopUpTollgate, answer));
  EXPECT_EQ(tollgate.getTollgateTimes(40003), 1) << "the run is counted";
  EXPECT_EQ(eventsSeen().size(), 1u);
}

TEST_F(OlderStageScreens, StageDialogLabelsDropsByStarsAndHoldsTheLegendLimit) {
  // Without a record the stage is not cleared, so its drops are labelled as first-clear ones and
  // no stars show. With three stars, further down, both change.
  auto dialog = UILayer::show<app::TollgateInfoLayer>(47001);
  engine::Node& detail = *dialog->uimap().find("Node_tollgateDetail");
  EXPECT_EQ(dynamic_cast<engine::Text*>(app::findBelow(detail, "Text_earn"))->string(), text("tollgate", "drop_str_first"));
  EXPECT_FALSE(shown(dialog->uimap(), "ProjectNode_star"));
  EXPECT_FALSE(app::findBelow(detail, "Button_sweep_one")->isVisible()) << "a legend stage has no sweeps";
  dialog->close();

  record(47001, 3);
  // The plays are on a stage of another lair, so the refusal of 47001 below shows that the limit
  // covers the legend stages together.
  record(47003, 3, 5);  // five legend plays today
  int closed = 0;
  auto again = UILayer::show<app::TollgateInfoLayer>(47001, [&closed] { ++closed; });
  engine::Node& shownDetail = *again->uimap().find("Node_tollgateDetail");
  EXPECT_EQ(dynamic_cast<engine::Text*>(app::findBelow(shownDetail, "Text_earn"))->string(), text("tollgate", "drop_str_normal"));
  EXPECT_TRUE(shown(again->uimap(), "ProjectNode_star"));
  listenTo(app::QelEvent::BattleStart);
  again->challenge();
  EXPECT_EQ(toast(), app::kitText("not_enough_count"));
  EXPECT_TRUE(eventsSeen().empty());
  // The second close has to do nothing, or the caller's callback would run twice.
  again->close();
  again->close();
  EXPECT_EQ(closed, 1) << "the callback runs once";
}

// The enemy wave stands in a row of head cells: each frame clear of the next, so the heads read
// one by one.
TEST_F(OlderStageScreens, StageDialogEnemyHeadsStandApart) {
  auto dialog = UILayer::show<app::TollgateInfoLayer>(40003);
  engine::Node& detail = *dialog->uimap().find("Node_tollgateDetail");
  engine::Node* templ = app::findBelow(detail, "ProjectNode_enemy01");
  ASSERT_NE(templ, nullptr);
  std::vector<std::pair<float, float>> spans;  // left and right of each frame, in the row's space
  // The template's parent may hold more than the cells, so a child counts as a head only when it
  // is visible and has an Image_up below it.
  for (const auto& child : templ->parent()->children()) {
    const engine::Node* frame = child->isVisible() ? app::findBelow(*child, "Image_up") : nullptr;
    if (frame == nullptr) continue;  // not a head cell
    // Both scales apply, and the cell's position is taken as the frame's centre: a frame 100 wide
    // at scales 0.8 and 0.5 would reach 100 * 0.8 * 0.5 / 2 = 20 to each side.
    const float half = frame->contentSize().width * frame->scaleX() * child->scaleX() / 2;
    spans.emplace_back(child->position().x - half, child->position().x + half);
  }
  // With fewer than two spans the loop below would compare nothing and pass.
  ASSERT_GE(spans.size(), 2u) << "the stage's last wave has several fighters";
  // Children need not be listed from left to right; sorting by left edge makes neighbours in the
  // vector neighbours on screen.
  std::sort(spans.begin(), spans.end());
  // A gap of at least 1 is required, so frames that meet edge to edge fail too.
  for (std::size_t i = 1; i < spans.size(); ++i)
    EXPECT_GE(spans[i].first, spans[i - 1].second + 1) << "head " << i << " touches the one before it";
}

TEST_F(OlderStageScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("olderstages");
  ASSERT_TRUE(shooter.ready());
  // Each picture is checked as a player reads it: the text that tells its state on screen, no
  // text over another or out of its box, no widget off the screen.
  const auto shoot = [&](const std::string& name, const std::function<void()>& open, float settle, const char* shows) {
    // The checks on text come after the screen has had its settle time, so they read its resting
    // state and not the middle of an opening animation.
    shooter.shoot(*scene, name, open, [this](float s) { seconds(s); }, settle);
    uikit::ScreenshotShooter::expectShowsText(*scene, shows, name);
    uikit::ScreenshotShooter::expectReadable(*scene, name);
  };
  // One set of records serves all the pictures: two legend plays leave 3 of five, one gold play
  // leaves 1/2, and type 6 has no plays, hence 5/5.
  record(47001, 3, 1);
  record(47002, 3, 1);
  record(47003, 2);
  record(40003, 3);
  record(kGoldStage, 0, 1);
  tollgate.gold_gate_hurt = 500000;
  shoot("olderstages/TollgateDailyLayer", [] { UILayer::show<app::TollgateDailyLayer>(); }, 0.6f, "可挑戰");
  shoot("olderstages/TollgateDailyLayer_otherDay", [] {
    if (auto plan = UILayer::show<app::TollgateDailyLayer>()) plan->selectDay(1);
  }, 0.6f, "週一、週四開放");
  shoot("olderstages/TollgateDailyLevelLayer", [] { UILayer::show<app::TollgateDailyLevelLayer>(3, 6); }, 0.6f, "5/5");
  shoot("olderstages/TollgateDailyRewardLayer", [] { UILayer::show<app::TollgateDailyRewardLayer>(49031); }, 0.6f, "可能掉落");
  shoot("olderstages/GoldTollgateInfoLayer", [] { UILayer::show<app::GoldTollgateInfoLayer>(kGoldStage); }, 0.6f, "1/2");
  shoot("olderstages/GoldTollgateRewardLayer", [] { UILayer::show<app::GoldTollgateRewardLayer>(); }, 0.6f, "500000");
  // 260000 / 20 gives the +13000 looked for.
  shoot("olderstages/GoldBattleResultLayer", [] { UILayer::show<app::GoldBattleResultLayer>(260000); }, 0.3f, "+13000");
  // The strip gets longer than the others because its caps settle only after the unrolling; the
  // strip's own test finds them in place at 1.1 s.
  shoot("olderstages/TollgateLegendLayer", [] { UILayer::show<app::TollgateLegendLayer>(); }, 1.2f, "今日剩餘次數：3");
  shoot("olderstages/TollgateLevelLayer", [] { UILayer::show<app::TollgateLevelLayer>(31002); }, 0.6f, "深潮之主");
  // Reads the scene as the last shot left it, so it has to stand before the next screen is opened.
  // The empty image name checks the drawing order alone.
  expectDrawnOver(*scene, "Image_lihui", "Image_bg", "");
  shoot("olderstages/TollgateInfoLayer", [] { UILayer::show<app::TollgateInfoLayer>(40003); }, 0.6f, "山丘入口");
  // The portrait and its name are the card of the pet its lair names, drawn over the panel.
  uikit::ScreenshotShooter::expectShowsText(*scene, "潮汐貓", "olderstages/TollgateInfoLayer");
  // Here the picture is checked too, so a portrait drawn in the right order but from another card
  // fails.
  expectDrawnOver(*scene, "Image_lihui", "Image_bg", "UI/icon/kapai/61.jpg");
  shoot("olderstages/TollgateInfoLayer_legend", [] { UILayer::show<app::TollgateInfoLayer>(47002); }, 0.6f, "烈焰王座");
}

}  // namespace
