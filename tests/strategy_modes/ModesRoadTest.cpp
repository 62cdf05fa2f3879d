// The space crack, the maze and the remains in the running client against the local server,
// from the developer road into the hub: one space-crack stage won and played back, three maze
// steps through the two-sided handshake (one refused for want of points, whose buttons come
// back), and the remains: a site searched and taken, its protection bought and used, its team
// saved again and the site left for its yield, a held site robbed, a refused refresh, and the
// chests.
#include "strategy/StrategyRoad.h"

#include "servants/LineupEditorSteps.h"

#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/DyMaze.h"
#include "app/screens/PayUI/PayUIlayer.h"
#include "app/screens/Store/StoreBuyLayer.h"
#include "app/screens/Store/StoreLayer.h"
#include "app/screens/Strategy/LabyrinthAlertLayer.h"
#include "app/screens/Strategy/LabyrinthBuyLayer.h"
#include "app/screens/Strategy/LabyrinthLayer.h"
#include "app/screens/Strategy/LabyrinthSelectLayer.h"
#include "app/screens/Strategy/RemainsBoxLayer.h"
#include "app/screens/Strategy/RemainsDetailLayer.h"
#include "app/screens/Strategy/RemainsLayer.h"
#include "app/screens/Strategy/SpaceCrackLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/StoryNode.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <set>
#include <type_traits>

namespace {

class ModesRoad : public strategytest::StrategyRoad {
 protected:
  template <class T>
  T* findBelow() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? find<T>(*scene) : nullptr;
  }
  template <class T>
  static T* find(engine::Node& node) {
    if (auto* t = dynamic_cast<T*>(&node); t && t->parent()) return t;
    for (const auto& child : node.children())
      if (auto* t = find<T>(*child)) return t;
    return nullptr;
  }
  // Taps through the story overlays on the screen, each once its line is typed out.
  void readStories(int frames = 600) {
    for (int i = 0; i < frames; i += 10) {
      auto* story = findBelow<app::StoryNode>();
      if (story == nullptr || !story->isVisible()) {
        wait(10);
        if (findBelow<app::StoryNode>() == nullptr) return;
        continue;
      }
      if (story->show_all()) driver->tap(*story);
      wait(10);
    }
  }
  // Taps the card of a mode on the hub, by its map type (the cards past the screen's edge are
  // tapped as the map, scrolled there, would take them).
  // What the walk draws of the node it stands on: the room picture (its display on the maze
  // animation) and the ways drawn open.
  struct DrawnNode {
    int room = -1;
    bool left = false, right = false, straight = false;
  };
  static DrawnNode drawnNode(app::LabyrinthLayer& walk) {
    auto* maze = dynamic_cast<engine::ArmatureNode*>(walk.uimap().find("TX_Labyrinth_01"));
    if (maze == nullptr || maze->isStandIn()) return {};
    auto shown = [maze](const char* bone) { return maze->bone(bone) && maze->bone(bone)->displayIndex() >= 0; };
    return {maze->bone("room") ? maze->bone("room")->displayIndex() : -1, shown("door_left"), shown("door_right"),
            shown("door_straight")};
  }
  // The stars a star row armature shows once its movement has run: the star bones whose
  // picture is visible. A stand-in armature shows none.
  static int starsShown(engine::Node* node) {
    auto* row = dynamic_cast<engine::ArmatureNode*>(node);
    if (row == nullptr || row->isStandIn()) return -1;
    int n = 0;
    for (int i = 1; i <= 5; ++i)
      if (engine::Node* bone = row->bone("star" + std::to_string(i)))
        for (const auto& picture : bone->children())
          if (picture->isVisible() && picture->opacity() > 0) {
            ++n;
            break;
          }
    return n;
  }
  static engine::ArmatureNode* armatureIn(engine::Node* holder, const char* name) {
    return holder ? dynamic_cast<engine::ArmatureNode*>(app::findBelow(*holder, name)) : nullptr;
  }
  // The buy-diamonds prompt is up (not the recharge screen) and is answered no.
  void declineBuyDiamonds() {
    ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::ImageAlert>() != nullptr; }, 120)) << "no buy-diamonds prompt";
    EXPECT_EQ(driver->find("RechargeLayer"), nullptr) << "the recharge screen opened without asking";
    wait(40);  // the prompt's pop-in
    ASSERT_TRUE(driver->tap(*findBelow<app::ImageAlert>()->uimap().find("Button_N")));
    ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::ImageAlert>() == nullptr; }, 300));
  }
  // Fights the easiest lineup of the stage shown (the first team, found by its name, not its
  // place among the cards) on a seed the saved lineup wins on, and plays it to its result popup.
  void winTheEasiestLineup(int stage) {
    for (seed = 1; seed < 1000; ++seed)
      if (driver->game().spaceCrack().decide(stage, 1, seed).value_or(false)) break;
    ASSERT_LT(seed, 1000) << "no seed wins stage " << stage;
    auto* crack = findBelow<app::SpaceCrackLayer>();
    ASSERT_NE(crack, nullptr);
    engine::Node* easiest = nullptr;
    for (const auto& card : crack->uimap().find("Node_enemy")->children())
      if (auto* name = dynamic_cast<engine::Text*>(app::findBelow(*card, "Text_name_N"));
          name && name->string() == link().spaceCrack().tollgate_info.at(stage - 1).teams[0].name)
        easiest = card.get();
    ASSERT_NE(easiest, nullptr);
    const int requests = sent(game_cmd::CStartTimeFight);
    ASSERT_TRUE(driver->tap(*app::findBelow(*easiest, "Button_fight")));
    ASSERT_TRUE(servants_test::confirmLineup(*driver, 2));
    ASSERT_TRUE(at("BattleScene", 900)) << driver->alertText();
    EXPECT_EQ(sent(game_cmd::CStartTimeFight), requests + 1);
    EXPECT_EQ(link().spaceCrack().selected_index, 1);
    const auto won = playModeBattle("BattleSpaceCrackResultLayer");
    ASSERT_EQ(won, std::optional<bool>(true)) << "the battle the server decided as won was not shown as won";
  }
  // From the hub: the remains map and site `site`'s detail with a lineup set for it.
  void openSiteWithLineup(int site) {
    ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_REMAINS));
    ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsLayer>() != nullptr; }, 600));
    driver->settle();
    findBelow<app::RemainsLayer>()->tapSite(site);
    ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsDetailLayer>() != nullptr; }, 120));
    driver->settle();
    ASSERT_TRUE(driver->tap("Button_adjust"));
    ASSERT_TRUE(servants_test::confirmLineup(*driver, 5));
    driver->settle();
  }
  // Then a search of a site someone holds: the detail shows its holder as the rival.
  void meetTheHolder(int site) {
    ASSERT_NO_FATAL_FAILURE(openSiteWithLineup(site));
    ASSERT_TRUE(driver->tap("Button_safeExplore"));
    ASSERT_TRUE(driver->runUntil([&] { return link().remains().hasRival() && !findBelow<app::RemainsDetailLayer>()->searching(); }, 900));
  }
  // Or a search that finds nobody: the site is the player's and its detail shows it occupied.
  void takeSite(int site) {
    ASSERT_NO_FATAL_FAILURE(openSiteWithLineup(site));
    ASSERT_TRUE(driver->tap("Button_safeExplore"));
    const int domain = 100 + site;
    ASSERT_TRUE(driver->runUntil([&] {
      return link().remains().hasTeamExplore(domain) && !findBelow<app::RemainsDetailLayer>()->searching();
    }, 900)) << "site " << site << " was not taken";
    driver->settle();
  }
  // The shown alert's text (the driver gives title|text|buttons).
  std::string alertBody() {
    const std::string all = driver->alertText();
    const auto from = all.find('|');
    if (from == std::string::npos) return all;
    return all.substr(from + 1, all.find('|', from + 1) - from - 1);
  }
  bool tapCard(int mapType) {
    for (std::size_t i = 0; i < hub()->mapInfo().size(); ++i)
      if (hub()->mapInfo()[i].map_type == mapType) {
        hub()->tapCard(static_cast<int>(i) + 1);
        return true;
      }
    return false;
  }
};

TEST_F(ModesRoad, OneSpaceCrackStageWonAndPlayedBack) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_SPACECRACK));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>() && findBelow<app::SpaceCrackLayer>()->cardsOnScreen() == 3; }, 900));
  wait(90);
  driver->screenshot("strategy/space-crack");
  auto* crack = findBelow<app::SpaceCrackLayer>();
  EXPECT_EQ(crack->shownStage(), 1);
  // Each enemy card shows its team's difficulty as stars.
  std::multiset<int> difficulties, starRows;
  for (const auto& team : link().spaceCrack().tollgate_info.at(0).teams) difficulties.insert(team.difficult);
  for (const auto& card : crack->uimap().find("Node_enemy")->children())
    starRows.insert(starsShown(app::findBelow(*card, "TX_star_middle")));
  EXPECT_EQ(starRows, difficulties);
  EXPECT_GT(*difficulties.rbegin(), 1) << "the stage's teams differ in difficulty";
  EXPECT_EQ(link().spaceCrack().cur_pos, 1);
  ASSERT_NO_FATAL_FAILURE(winTheEasiestLineup(1));
  EXPECT_EQ(link().spaceCrack().fight_result, 2);
  // The popup names the lineup's break-through stones; one star passes no milestone.
  const int stones = link().spaceCrack().tollgate_info.at(0).teams[0].rewardCount;
  EXPECT_GT(stones, 0);
  auto* count = dynamic_cast<engine::Text*>(app::findBelow(*driver->find("BattleSpaceCrackResultLayer"), "Text_damage_N"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->string(), std::to_string(stones));
  EXPECT_EQ(sent(game_cmd::CFetchTimeRiftStarReward), 0);
  // The portrait of the master who led the lineup.
  auto* portrait = dynamic_cast<engine::ImageView*>(app::findBelow(*driver->find("BattleSpaceCrackResultLayer"), "Image_master"));
  ASSERT_NE(portrait, nullptr);
  EXPECT_TRUE(engine::FileUtils::shared().exists(portrait->image())) << "the portrait draws nothing: " << portrait->image();
  wait(60);
  driver->screenshot("strategy/space-crack-result");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(at("StrategyScene", 900)) << driver->sceneName();
  // The hub asks for the ladder again and the screen plays the outcome.
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>() != nullptr; }, 900));
  EXPECT_EQ(link().spaceCrack().cur_pos, 2);
  EXPECT_EQ(driver->game().spaceCrack().starsOf(1, 1), 1) << "the easiest lineup is worth one star";
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>()->shownStage() == 2 &&
                                            findBelow<app::SpaceCrackLayer>()->cardsOnScreen() == 3; }, 900));
  EXPECT_GT(findBelow<app::SpaceCrackLayer>()->progressTarget(), 0);
  EXPECT_EQ(link().spaceCrack().fight_result, 0) << "the return consumed the outcome";
  wait(60);
  driver->screenshot("strategy/space-crack-after");
}

// Nine stars before stage 5: the win over its one-star lineup passes the milestone of 10 stars.
// The result popup claims it, the server grants the card, and back on the screen the card
// count shows one.
TEST_F(ModesRoad, TheWinThatReachesTenStarsClaimsACard) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  // Stages 1 to 4 won for 3, 3, 2 and 1 stars.
  for (const auto& [stage, team] : {std::pair{1, 3}, {2, 3}, {3, 2}, {4, 1}}) driver->game().spaceCrack().setStars(stage, team, team);
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_SPACECRACK));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>() && findBelow<app::SpaceCrackLayer>()->cardsOnScreen() == 3; }, 900));
  EXPECT_EQ(link().spaceCrack().cur_pos, 5);
  EXPECT_EQ(findBelow<app::SpaceCrackLayer>()->cardCount(), 0);
  wait(90);
  ASSERT_NO_FATAL_FAILURE(winTheEasiestLineup(5));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().spaceCrack().claimed() == std::vector<int>{10}; }, 300))
      << sent(game_cmd::CFetchTimeRiftStarReward) << " claims sent";
  EXPECT_EQ(sent(game_cmd::CFetchTimeRiftStarReward), 1);
  ASSERT_TRUE(driver->runUntil([&] { return link().data().bagData().itemNum(30049, app::Define::Item_Type::ITEM) == 1; }, 300))
      << "the card never reached the bag";
  wait(40);
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(at("StrategyScene", 900)) << driver->sceneName();
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>() != nullptr; }, 900));
  EXPECT_EQ(link().spaceCrack().cur_pos, 6);
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>()->cardCount() == 1; }, 600))
      << "the screen counts no card for 10 stars";
}

// The space crack takes no battle from 04:55:00 to 05:04:59 on the server's clock: the lineup
// confirmed at 05:00 toasts the closed window, sends nothing and leaves the editor open; the
// same lineup confirmed at 05:05:00 goes out.
TEST_F(ModesRoad, NoSpaceCrackBattleInTheClosedWindow) {
  now->store(kMondayMidnight + 5 * 3600);
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_SPACECRACK));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>() && findBelow<app::SpaceCrackLayer>()->cardsOnScreen() == 3; }, 900));
  wait(90);
  auto* crack = findBelow<app::SpaceCrackLayer>();
  ASSERT_TRUE(driver->tap(*app::findBelow(*crack->uimap().find("Node_enemy"), "Button_fight")));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 2));
  EXPECT_TRUE(toastAppears(app::kitText("towerui", "sleeping_time")));
  EXPECT_EQ(sent(game_cmd::CStartTimeFight), 0);
  EXPECT_NE(servants_test::openEditor(), nullptr) << "the editor stays for another try";
  const std::int64_t reopened = kMondayMidnight + 5 * 3600 + 5 * 60;
  now->store(reopened);
  app::global::ServerTime().setTime(reopened);
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 2));
  ASSERT_TRUE(at("BattleScene", 900)) << driver->alertText();
  EXPECT_EQ(sent(game_cmd::CStartTimeFight), 1);
}

// The selection pops in with the server's answer; its diamond button opens the buy-diamonds
// popup over it. A walk begun in maze 1 and left by the walk's back button: the selection asks
// again, maze 1's card counts its time down with a continue button, and the other mazes' greyed
// select buttons toast that a walk is under way.
TEST_F(ModesRoad, TheMazeSelectionShowsTheWalkUnderWayOnItsCard) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_MAZE));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthSelectLayer>() && findBelow<app::LabyrinthSelectLayer>()->built(); }, 600));
  auto* select = findBelow<app::LabyrinthSelectLayer>();
  EXPECT_LT(select->uimap().root()->scale(), 1.0f) << "the selection does not pop in";
  auto card = [&](int i) { return app::findBelow(*select, "card_" + std::to_string(i)); };
  auto button = [&](int i, const char* name) { return dynamic_cast<engine::Widget*>(app::findBelow(*card(i), name)); };
  for (int i = 1; i <= 3; ++i) {
    ASSERT_NE(card(i), nullptr) << i;
    EXPECT_TRUE(button(i, "Button_select")->isVisible() && button(i, "Button_select")->isBright()) << i;
    EXPECT_FALSE(button(i, "Button_continue")->isVisible()) << i;
  }
  wait(30);
  ASSERT_TRUE(driver->tap(*select->uimap().find("Button_buy_02")));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::PayUIlayer>() != nullptr; }, 120)) << "no buy-diamonds popup";
  EXPECT_EQ(driver->find("RechargeLayer"), nullptr);
  findBelow<app::PayUIlayer>()->removeFromParent();
  // The dice button opens the church store's buy popup over the selection; one die bought shows.
  const auto dice = [&] { return link().data().bagData().itemNum(app::DyMaze::kDiceItem, app::Define::Item_Type::ITEM); };
  const auto held = dice();
  ASSERT_TRUE(driver->tap(*select->uimap().find("Button_buy_03")));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::StoreBuyLayer>() != nullptr; }, 120)) << "no buy popup for the dice";
  EXPECT_EQ(findBelow<app::StoreLayer>(), nullptr) << "the store opened instead of its buy popup";
  wait(30);
  driver->screenshot("strategy/maze-select-dice");
  ASSERT_TRUE(driver->tap(*findBelow<app::StoreBuyLayer>()->uimap().find("Button_ok")));
  ASSERT_TRUE(driver->runUntil([&] { return dice() == held + 1; }, 300)) << driver->alertText();
  EXPECT_EQ(app::cell::textOf(select->uimap(), "Text_dise_N"), std::to_string(held + 1));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::StoreBuyLayer>() == nullptr; }, 120));

  select->tapSelect(1);
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthLayer>() != nullptr; }, 120));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().maze().node() != 0; }, 600)) << "the walk did not start";
  EXPECT_EQ(link().maze().M, 6) << "maze 1's start row has arg 3";
  auto* walk = findBelow<app::LabyrinthLayer>();
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::StoryNode>() != nullptr || walk->buttonsShown(); }, 900));
  readStories();
  ASSERT_TRUE(driver->runUntil([&] { return walk->buttonsShown() && !walk->moving(); }, 900));
  const int asked = sent(game_cmd::CMazeData);
  ASSERT_TRUE(driver->tap(*findBelow<app::LabyrinthLayer>()->uimap().find("Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthLayer>() == nullptr && sent(game_cmd::CMazeData) > asked; }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return select->liveSeconds() > 0; }, 300)) << "maze 1's card does not count";
  EXPECT_TRUE(button(1, "Button_continue")->isVisible());
  EXPECT_FALSE(button(1, "Button_select")->isVisible());
  const std::int64_t left = select->liveSeconds();
  EXPECT_LE(left, app::DyMaze::kWalkSeconds);
  wait(130);
  EXPECT_EQ(select->liveSeconds(), left - 2) << "one second down each second";
  auto* time = dynamic_cast<engine::Text*>(app::findBelow(*card(1), "Text_time"));
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->string(), app::ServerTime::secondToHHMMSS(left - 2));
  for (int i = 2; i <= 3; ++i) EXPECT_FALSE(button(i, "Button_select")->isBright()) << i;
  wait(30);
  driver->screenshot("strategy/maze-select-walking");
  const int starts = sent(game_cmd::CStartMaze);
  select->tapSelect(2);
  EXPECT_TRUE(toastAppears(app::kitText("Labyrinthui", "walked_not_finish_maze")));
  EXPECT_EQ(findBelow<app::LabyrinthLayer>(), nullptr);
  EXPECT_EQ(sent(game_cmd::CStartMaze), starts);
}

TEST_F(ModesRoad, ThreeMazeStepsThroughTheHandshake) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_MAZE));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthSelectLayer>() && findBelow<app::LabyrinthSelectLayer>()->built(); }, 600));
  wait(30);
  driver->screenshot("strategy/maze-select");
  auto* select = findBelow<app::LabyrinthSelectLayer>();
  // Each maze card shows its difficulty as stars.
  for (int i = 1; i <= 3; ++i) {
    const auto entry = link().maze().selection.mazeData.find(i);
    const int stars = entry == link().maze().selection.mazeData.end() ? 1 : entry->second.start;
    engine::Node* card = app::findBelow(*select, "card_" + std::to_string(i));
    ASSERT_NE(card, nullptr) << i;
    EXPECT_EQ(starsShown(app::findBelow(*card, "TX_labyrinth_star")), stars) << i;
  }
  select->tapSelect(1);
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthLayer>() != nullptr; }, 120));
  auto* walk = findBelow<app::LabyrinthLayer>();
  // The start story (151) comes first; reading it through gives the node's buttons.
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().maze().node() == 1001; }, 600));
  // The start node's story comes with the server's answer.
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::StoryNode>() != nullptr || walk->buttonsShown(); }, 900));
  readStories();
  ASSERT_TRUE(walk->buttonsShown());
  driver->screenshot("strategy/maze-walk");
  // Nodes 1001 (the start), 1002 (a plain way), 1003 (a fork to the left and right), 1004 (plain).
  std::vector<DrawnNode> drawn = {drawnNode(*walk)};
  const int points = link().data().roleData().player_info().maze_point;
  for (int step = 1; step <= 3; ++step) {
    const char* button = step == 3 ? "Button_L" : "Button_F";
    ASSERT_TRUE(driver->runUntil([&] { return walk->buttonsShown() && !walk->moving(); }, 900)) << step;
    ASSERT_TRUE(driver->tap(button)) << step;
    ASSERT_TRUE(driver->runUntil([&] { return !walk->moving(); }, 900)) << step;
    readStories();
    drawn.push_back(drawnNode(*walk));
    if (step == 2) {
      driver->screenshot("strategy/maze-walk-fork");
      // At the fork a divination asks first. Its box ticked and answered no, nothing is sent but
      // the reminder is off: the next divination goes straight to its checks, and with no
      // pointer die held it stops at the dice alert.
      const int moves = sent(game_cmd::CMoveToNext);
      ASSERT_TRUE(driver->tap("Button_divination"));
      ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthAlertLayer>() != nullptr; }, 120));
      // It names the one die a divination takes and the dice held as it opens (none).
      EXPECT_EQ(app::cell::textOf(findBelow<app::LabyrinthAlertLayer>()->uimap(), "Text_msg_01"),
                app::fillText(app::kitText("Labyrinthui", "alert_msg_divination"), {1LL, 0LL}));
      EXPECT_FALSE(dynamic_cast<engine::CheckBox*>(findBelow<app::LabyrinthAlertLayer>()->uimap().find("CheckBox"))->isSelected());
      wait(30);
      driver->screenshot("strategy/maze-alert-divination");
      ASSERT_TRUE(driver->tap(*findBelow<app::LabyrinthAlertLayer>()->uimap().find("CheckBox")));
      ASSERT_TRUE(driver->tap("Button_NO"));
      ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthAlertLayer>() == nullptr; }, 120));
      EXPECT_TRUE(link().maze().maze.isOpenDivRem);
      ASSERT_TRUE(driver->tap("Button_divination"));
      ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
      EXPECT_EQ(findBelow<app::LabyrinthAlertLayer>(), nullptr);
      EXPECT_EQ(driver->alertText().find(app::kitText("Labyrinthui", "not_enough_dice")) != std::string::npos, true)
          << driver->alertText();
      ASSERT_TRUE(driver->answer("Button_NO"));
      EXPECT_EQ(sent(game_cmd::CMoveToNext), moves);
    }
  }
  // Each kind of node draws its own room, with the ways open from it.
  ASSERT_EQ(drawn.size(), 4u);
  for (const DrawnNode& node : drawn) EXPECT_GE(node.room, 0) << "a node drawn without its room";
  EXPECT_NE(drawn[0].room, drawn[1].room) << "the start looks like a plain way";
  EXPECT_NE(drawn[1].room, drawn[2].room) << "the fork looks like a plain way";
  EXPECT_NE(drawn[0].room, drawn[2].room);
  EXPECT_EQ(drawn[1].room, drawn[3].room) << "two plain ways look alike";
  EXPECT_TRUE(drawn[0].straight && !drawn[0].left && !drawn[0].right);
  EXPECT_TRUE(drawn[2].left && drawn[2].right && !drawn[2].straight);
  EXPECT_EQ(driver->game().maze().step(), 3);
  EXPECT_EQ(driver->game().maze().node(), 1004);
  EXPECT_EQ(link().data().roleData().player_info().maze_point, points - 18) << "6 points a step, as the server counts";
  EXPECT_EQ(link().maze().Step, 3);
  // A refused step (too few points on the server) gives the node's buttons back.
  driver->game().player().info.set_maze_point(0);
  link().data().roleData().player_info().maze_point = 100;  // the client believes it has enough
  ASSERT_TRUE(driver->tap("Button_F"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 900));
  EXPECT_NE(driver->alertText().find("耐力不夠"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_OK"));
  ASSERT_TRUE(driver->runUntil([&] { return walk->buttonsShown() && !walk->moving(); }, 900));
  EXPECT_EQ(driver->game().maze().step(), 3);

  // Maze points bought on the walk screen (the refusal told the client the server's 0).
  // The prompt names the first purchase's price of st_consume's maze-point list (20) and, at
  // VIP 3 (an allowance of 5), six purchases left; the server takes that price.
  EXPECT_EQ(link().data().roleData().player_info().maze_point, 0);
  ASSERT_EQ(link().data().roleData().vip_info().buy_maze_point_times, 0);
  const auto diamondsBefore = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_buy_01"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_NE(driver->alertText().find(app::fillText(app::kitText("Labyrinthui", "diamond_spend_buymaze"), {20LL, 0LL, 6LL})),
            std::string::npos)
      << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_YES")) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return link().data().roleData().player_info().maze_point > 0; }, 600))
      << driver->alertText() << " server " << driver->game().player().info.maze_point();
  EXPECT_EQ(driver->game().player().info.diamond(), diamondsBefore - 20) << "the price shown is the price taken";
  EXPECT_EQ(link().data().roleData().player_info().maze_point, driver->game().player().info.maze_point());
  EXPECT_EQ(link().data().roleData().vip_info().buy_maze_point_times, 1) << "the next purchase is the second of the day";

  // The diamond button opens the buy-diamonds popup over the walk, as on the selection.
  ASSERT_TRUE(driver->tap("Button_buy_02"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::PayUIlayer>() != nullptr; }, 120)) << "no buy-diamonds popup";
  EXPECT_EQ(driver->find("RechargeLayer"), nullptr) << "the recharge screen opened instead";
  EXPECT_NE(findBelow<app::LabyrinthLayer>(), nullptr) << "the walk closed under the popup";
  findBelow<app::PayUIlayer>()->removeFromParent();

  // The auto walk asks first; answered no, the box goes back unticked and nothing is sent.
  const int moves = sent(game_cmd::CMoveToNext);
  ASSERT_TRUE(driver->tap("CheckBox_auto"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthAlertLayer>() != nullptr; }, 120));
  wait(30);
  driver->screenshot("strategy/maze-alert-auto");
  ASSERT_TRUE(driver->tap("Button_NO"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthAlertLayer>() == nullptr; }, 120));
  EXPECT_FALSE(link().maze().maze.isauto);
  EXPECT_EQ(sent(game_cmd::CMoveToNext), moves);

  // The step onto the reward node 1005 brings the server's shop offer, bought before it closes.
  ASSERT_TRUE(driver->tap("Button_F"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthBuyLayer>() != nullptr; }, 900));
  EXPECT_NE(link().maze().store_id, 0);
  EXPECT_EQ(link().maze().store_id, driver->game().maze().shopOffer());
  wait(30);
  driver->screenshot("strategy/maze-shop");
  auto* shop = findBelow<app::LabyrinthBuyLayer>();
  // Short of the offer's currency, the buy-diamonds prompt asks first and nothing is sent.
  const app::Row offer = app::kitRow("st_maze_shop", link().maze().store_id);
  ASSERT_TRUE(offer);
  auto& wallet = link().data().roleData().player_info();
  const std::int64_t held = offer.integer("price_type") == 1 ? wallet.gold : wallet.diamond;
  (offer.integer("price_type") == 1 ? wallet.gold : wallet.diamond) = 0;
  const int purchases = sent(game_cmd::CBuyMazeItem);
  ASSERT_TRUE(driver->tap(*shop->uimap().find("Button_buy")));

  ASSERT_NO_FATAL_FAILURE(declineBuyDiamonds());
  EXPECT_EQ(sent(game_cmd::CBuyMazeItem), purchases);
  (offer.integer("price_type") == 1 ? wallet.gold : wallet.diamond) = held;
  ASSERT_TRUE(driver->tap(*shop->uimap().find("Button_buy")));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthBuyLayer>() == nullptr; }, 300));
  EXPECT_EQ(link().maze().store_id, 0);
  EXPECT_EQ(driver->game().maze().shopOffer(), 0) << "the server sold the offer";
  // With the shop closed the step's arrival shows.
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().maze().node() == 1005 && walk->buttonsShown() && !walk->moving(); }, 900));

  // On to the correct end: straight over the fork 1006 to 1008 and 1009, where the chest waits.
  for (int step = 1; step <= 3; ++step) {
    ASSERT_TRUE(driver->runUntil([&] { return walk->buttonsShown() && !walk->moving(); }, 900)) << step;
    ASSERT_TRUE(driver->tap("Button_F")) << step;
    ASSERT_TRUE(driver->runUntil([&] { return !walk->moving(); }, 900)) << step;
    readStories();
  }
  EXPECT_EQ(driver->game().maze().node(), 1009);
  ASSERT_TRUE(driver->runUntil([&] { return walk->chestShown(); }, 900));
  auto* chest = dynamic_cast<engine::ArmatureNode*>(walk->uimap().find("baoxiang"));
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(chest->isStandIn()) << "the chest is drawn";
  EXPECT_EQ(chest->animation().currentMovement(), "huangdong");
  wait(30);
  driver->screenshot("strategy/maze-chest");
  ASSERT_TRUE(driver->tap("Panel_chest"));
  // The chest opens and reveals the rewards the step brought; their confirm opens the way out.
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_confirm") && driver->find("Button_confirm")->isVisible(); }, 900));
  EXPECT_FALSE(walk->chestShown());
  wait(120);  // the rewards are revealed one by one
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(driver->runUntil([&] { return walk->portalShown(); }, 300)) << driver->alertText();
  auto* portal = dynamic_cast<engine::ArmatureNode*>(walk->uimap().find("exportjason"));
  ASSERT_NE(portal, nullptr);
  EXPECT_FALSE(portal->isStandIn()) << "the way out is drawn";
  EXPECT_EQ(portal->animation().currentMovement(), "xuanzhuan");
  wait(30);
  driver->screenshot("strategy/maze-portal");
  const int asked = sent(game_cmd::CMazeData);
  ASSERT_TRUE(driver->tap("Panel_portal"));
  // The walk ends: the walk screen closes and the selection asks for the maze state again.
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthLayer>() == nullptr; }, 300));
  EXPECT_TRUE(link().maze().walk.endmaze);
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CMazeData) > asked; }, 300));
}

TEST_F(ModesRoad, RemainsChestsOpenWithTheirKeys) {
  // The sample player as the local server runs it, with the sample tables' items.
  ASSERT_NO_FATAL_FAILURE(logInAt({.adjust = [](devserver::GameServer::Options& o) { o.tableItems = true; }}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_REMAINS));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsLayer>() != nullptr; }, 600));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_box"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsBoxLayer>() != nullptr; }, 120));
  wait(60);
  driver->screenshot("strategy/remains-chests");
  auto* chests = findBelow<app::RemainsBoxLayer>();
  // Each chest burns with its own colour's flame.
  for (const char* chest : {"FileNode_green", "FileNode_blue", "FileNode_purple"}) {
    engine::ArmatureNode* fire = armatureIn(chests->uimap().find(chest), "TX_remains_fire");
    ASSERT_NE(fire, nullptr) << chest;
    EXPECT_FALSE(fire->isStandIn()) << chest;
    EXPECT_EQ("FileNode_" + fire->animation().currentMovement(), chest);
  }
  // Each chest shows its own key.
  const auto keyIcon = [&](const char* chest) {
    return app::cell::imageOf(app::createMap(chests->uimap().find(chest)->shared_from_this()), "Sprite_daoju_01");
  };
  EXPECT_NE(keyIcon("FileNode_green"), keyIcon("FileNode_blue"));
  EXPECT_NE(keyIcon("FileNode_blue"), keyIcon("FileNode_purple"));
  app::DyDataManager& data = link().data();
  const auto keys = [&](int item) { return data.bagData().itemNum(item, app::Define::Item_Type::ITEM); };
  ASSERT_GT(keys(30044), 0) << "the sample player holds green chest keys";
  // One purple key of the three a purple chest takes: its toast, and nothing is sent.
  const int opens = sent(game_cmd::COpenChest);
  ASSERT_TRUE(driver->tap(*app::findBelow(*chests->uimap().find("FileNode_purple"), "Button_oneKeyOpen")));
  EXPECT_TRUE(toastAppears(app::fillText(app::kitText("remainsui", "open_box_prop_lack"), {std::string("紫晶鑰匙")})));
  EXPECT_EQ(sent(game_cmd::COpenChest), opens);
  // From level 50 one tap opens the chest as often as the keys allow.
  ASSERT_TRUE(driver->tap(*app::findBelow(*chests->uimap().find("FileNode_green"), "Button_oneKeyOpen")));
  // The opening plays its two halves: the light gathering on the chest, then the chest open.
  engine::ArmatureNode* gathering = armatureIn(chests->uimap().find("FileNode_green"), "TX_remains_openBoxdown");
  engine::ArmatureNode* opened = armatureIn(chests->uimap().find("FileNode_green"), "TX_remains_openBoxup");
  ASSERT_TRUE(gathering && opened);
  EXPECT_FALSE(gathering->isStandIn());
  EXPECT_FALSE(opened->isStandIn());
  ASSERT_TRUE(driver->runUntil([&] { return opened->isVisible() && opened->animation().currentMovement() == "up"; }, 600));
  ASSERT_TRUE(driver->runUntil([&] { return chests->cellsShown(1) > 0; }, 600));
  wait(60);
  driver->screenshot("strategy/remains-chests-opened");
  EXPECT_EQ(keys(30044), 0);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 30044), 0) << "the server took every key";

  // An opening of five kinds: the three cells show the first three by item id, the other two
  // rise as reward toasts.
  ASSERT_TRUE(driver->runUntil([] { return app::TouchLock::shared().count() == 0; }, 300));
  ASSERT_TRUE(driver->tap(*app::findBelow(*chests->uimap().find("FileNode_green"), "Button_ok")));
  const int item = static_cast<int>(app::Define::Reward_Type::RW_PROP);
  chests->openBoxCallback({{{item, 30047, 1}, {item, 10001, 2}, {item, 30046, 3}}, {{item, 10003, 4}, {item, 10002, 5}}});
  std::set<std::string> toasted;
  ASSERT_TRUE(driver->runUntil([&] {
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (n.name() == "RewardTip")
        if (auto* name = dynamic_cast<engine::Text*>(app::findBelow(n, "Text_rewardName_N"))) toasted.insert(name->string());
      for (const auto& c : n.children()) walk(*c);
    };
    walk(*engine::Director::instance().runningScene());
    return toasted.size() >= 2 && chests->cellsShown(1) == 3;
  }, 900)) << toasted.size() << " toasts, " << chests->cellsShown(1) << " cells";
  EXPECT_EQ(toasted, (std::set<std::string>{"突破石", "紫晶鑰匙"})) << "the two largest item ids, past the cells";
}

// A held site: the search finds its holder, whose protection must be broken for 100 diamonds
// (with fewer the buy-diamonds prompt asks first and nothing goes out); the rob's battle is the
// server's, fought by the team set for the site (not the campaign lineup) on a seed that team
// wins, and its result returns to the hub, which reopens the map and the site's detail now held.
TEST_F(ModesRoad, AHeldSiteIsRobbedAndTheMapReopensItsDetail) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(meetTheHolder(3));
  const app::RemainsTeam& set = link().remains().team_data;
  ASSERT_EQ(set.heros.size(), 5u);
  pro_tollgate::DomainTeam team;
  team.set_master_id(set.master_id);
  team.set_link_pos(set.link_pos);
  std::vector<std::int64_t> servants;
  for (const auto& hero : set.heros) {
    auto* h = team.add_heros();
    h->set_pos(hero.pos);
    h->set_hero_id(hero.hero_id);
    servants.push_back(hero.hero_id);
  }
  // The sample's servants are no match for the holder: the server's records of the five are
  // made strong enough for the team to win on some seed (the replay carries the sides).
  namespace A = app::Define::Attr_Type;
  for (const auto& hero : set.heros)
    if (const auto* pet = driver->game().goods().servant(hero.hero_id))
      for (auto& attr : *driver->game().goods().mutableHero(pet->id())->mutable_attrs())
        if (attr.attr_id() == A::ATTACK || attr.attr_id() == A::DEFENSE || attr.attr_id() == A::HP) attr.set_attr_value(attr.attr_value() * 20);
  for (seed = 1; seed < 2000; ++seed)
    if (driver->game().remains().wouldWin(103, team, seed).value_or(false)) break;
  ASSERT_LT(seed, 2000) << "no seed on which the site's team beats the holder";
  wait(120);
  driver->screenshot("strategy/remains-rival");
  auto* detail = findBelow<app::RemainsDetailLayer>();
  EXPECT_TRUE(detail->uimap().find("Button_driveAway")->isVisible());
  EXPECT_TRUE(detail->uimap().find("TX_remains_warning")->isVisible()) << "the holder is protected";

  auto& wallet = link().data().roleData().player_info();
  const std::int64_t diamonds = wallet.diamond;
  wallet.diamond = 99;
  const int robs = sent(game_cmd::CRobDomain);
  ASSERT_TRUE(driver->tap("Button_driveAway"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_NE(driver->alertText().find(app::kitText("remainsui", "enemy_with_buff")), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_YES"));

  ASSERT_NO_FATAL_FAILURE(declineBuyDiamonds());
  EXPECT_EQ(sent(game_cmd::CRobDomain), robs);
  wallet.diamond = diamonds;

  ASSERT_TRUE(driver->tap("Button_driveAway"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(at("BattleScene", 900)) << driver->alertText();
  EXPECT_EQ(sent(game_cmd::CRobDomain), robs + 1);
  std::vector<std::int64_t> fought;
  for (const auto& fighter : link().stage().fight.our_heroes) fought.push_back(fighter.hero_id.value_or(0));
  EXPECT_EQ(fought, servants) << "the site's team fights";
  EXPECT_TRUE(link().remains().is_rob_success);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("ReplayResultLayer") != nullptr; }, 60000));
  wait(30);
  driver->screenshot("strategy/remains-rob-result");
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("ReplayResultLayer"), "Button_confirm")));
  ASSERT_TRUE(at("StrategyScene")) << driver->sceneName();
  // Back on the hub the map comes again with the robbed site's detail over it.
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsLayer>() != nullptr && findBelow<app::RemainsDetailLayer>() != nullptr; }, 900));
  EXPECT_EQ(link().remains().selected_id, 3);
  EXPECT_TRUE(link().remains().hasTeamExplore(103)) << "the won site is the player's";
  EXPECT_TRUE(driver->game().remains().holds(103)) << "the server agrees on the site";
  EXPECT_EQ(driver->game().remains().robTimes(), 1);
  EXPECT_EQ(link().remains().rob_times, 1) << "the map asked for the remains again";
}

// A refused rob starts no battle and says why: the rival having left in the remains' own words
// (a toast, no error prompt), any other refusal (the day's robs spent on another device) as the
// server's error. Either way the detail shows the free site again.
TEST_F(ModesRoad, ARefusedRobSaysTheRivalLeftOnlyWhenItDidAndTheServersErrorOtherwise) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(meetTheHolder(3));
  const auto driveAway = [&] {
    wait(120);  // the rival's arrival plays before its buttons take a tap
    ASSERT_TRUE(driver->tap("Button_driveAway"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
    ASSERT_NE(driver->alertText().find(app::kitText("remainsui", "enemy_with_buff")), std::string::npos) << driver->alertText();
    ASSERT_TRUE(driver->answer("Button_YES"));
  };
  const int robs = sent(game_cmd::CRobDomain);

  driver->game().remains().setRobTimes(driver->game().remains().robsADay());
  ASSERT_NO_FATAL_FAILURE(driveAway());
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CRobDomain) == robs + 1; }, 120));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal is not shown";
  EXPECT_NE(driver->alertText().find("次數已經用完啦"), std::string::npos) << driver->alertText();
  EXPECT_FALSE(textShown(app::kitText("remainsui", "enemy_is_leave"))) << "the rival is still there";
  EXPECT_FALSE(link().remains().hasRival());
  wait(20);
  driver->screenshot("strategy/remains-rob-refused");
  ASSERT_TRUE(driver->answer("Button_OK"));
  ASSERT_TRUE(driver->runUntil([&] { return !driver->alertShown(); }, 120));
  EXPECT_EQ(driver->sceneName(), "StrategyScene");

  // Searched again, the holder is met again and leaves before the rob arrives.
  driver->game().remains().setRobTimes(0);
  // Past the search's cool-down, on both clocks.
  now->store(app::global::ServerTime().getTime() + app::RemainsDetailLayer::kSearchCoolDown + 1);
  app::global::ServerTime().setTime(now->load());
  wait(30);
  const int searches = sent(game_cmd::CSearchDomain);
  ASSERT_TRUE(driver->tap("Button_safeExplore"));
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CSearchDomain) == searches + 1; }, 900)) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return link().remains().hasRival() && !findBelow<app::RemainsDetailLayer>()->searching(); }, 900));
  driver->game().remains().holderLeaves(103);
  ASSERT_NO_FATAL_FAILURE(driveAway());
  EXPECT_TRUE(toastAppears(app::kitText("remainsui", "enemy_is_leave"), 300));
  EXPECT_EQ(sent(game_cmd::CRobDomain), robs + 2);
  EXPECT_FALSE(driver->alertShown()) << driver->alertText();
  EXPECT_FALSE(link().remains().hasRival());
  EXPECT_EQ(driver->sceneName(), "StrategyScene");
  EXPECT_EQ(driver->game().remains().robTimes(), 0) << "no rob was counted";
}

// The remains asked again while the map and a site's detail show: the answer refreshes the one
// map, which keeps its one detail, instead of stacking a second map with a second detail.
TEST_F(ModesRoad, AnotherRemainsAnswerRefreshesTheOpenMapInsteadOfStackingOne) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_REMAINS));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsLayer>() != nullptr; }, 600));
  driver->settle();
  findBelow<app::RemainsLayer>()->tapSite(2);
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsDetailLayer>() != nullptr; }, 120));
  driver->settle();
  const auto count = [&](auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    int n = 0;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
      if (dynamic_cast<const Kind*>(&node)) ++n;
      for (const auto& child : node.children()) walk(*child);
    };
    walk(*engine::Director::instance().runningScene());
    return n;
  };
  ASSERT_EQ(count(static_cast<app::RemainsLayer*>(nullptr)), 1);
  ASSERT_EQ(count(static_cast<app::RemainsDetailLayer*>(nullptr)), 1);
  for (int again = 0; again < 2; ++again) {
    const int asked = sent(game_cmd::CExploreData);
    hub()->runCardAction(app::StrategyData::MAP_TYPE_REMAINS);
    ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CExploreData) == asked + 1; }, 120));
    wait(60);
    EXPECT_EQ(count(static_cast<app::RemainsLayer*>(nullptr)), 1) << "answer " << again + 1;
    EXPECT_EQ(count(static_cast<app::RemainsDetailLayer*>(nullptr)), 1) << "answer " << again + 1;
  }
  EXPECT_EQ(link().remains().selected_id, 2);
}

TEST_F(ModesRoad, ARemainsSiteSearchedAndTaken) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_REMAINS));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsLayer>() != nullptr; }, 600));
  wait(60);
  driver->screenshot("strategy/remains");
  auto* map = findBelow<app::RemainsLayer>();
  // Each site card shows its own picture.
  const auto sitePicture = [&](int site) {
    return app::cell::imageOf(
        app::createMap(map->uimap().find("FileNode_remains_10" + std::to_string(site))->shared_from_this()),
        "Sprite_scene");
  };
  EXPECT_NE(sitePicture(1), sitePicture(2));
  EXPECT_NE(sitePicture(1).find("1001"), std::string::npos) << sitePicture(1);
  // Each site card shows its quality as stars.
  for (int site = 1; site <= 7; ++site) {
    engine::Node* card = map->uimap().find("FileNode_remains_10" + std::to_string(site));
    ASSERT_NE(card, nullptr) << site;
    EXPECT_EQ(starsShown(app::findBelow(*card, "TX_star_middle")), app::kitRow("st_explore", 100 + site).integer("quality")) << site;
  }
  // The meteors fall as their own animation, not as the stand-in that draws nothing.
  ASSERT_TRUE(driver->runUntil([&] { return map->meteorsFalling() > 0; }, 240));
  auto* meteor = dynamic_cast<engine::ArmatureNode*>(app::findBelow(*map, "meteor"));
  ASSERT_NE(meteor, nullptr);
  EXPECT_FALSE(meteor->isStandIn());
  map->tapSite(1);
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsDetailLayer>() != nullptr; }, 120));
  driver->settle();
  // The search and what it finds are drawn, each as its own animation.
  for (const char* effect : {"TX_search", "TX_remains_danger", "TX_remains_safe", "TX_remains_warning"}) {
    engine::ArmatureNode* drawn = armatureIn(findBelow<app::RemainsDetailLayer>(), effect);
    ASSERT_NE(drawn, nullptr) << effect;
    EXPECT_FALSE(drawn->isStandIn()) << effect;
  }
  // Without a lineup no search goes out.
  const int searches = sent(game_cmd::CSearchDomain);
  ASSERT_TRUE(driver->tap("Button_safeExplore"));
  EXPECT_TRUE(toastAppears(app::kitText("remainsui", "empty_team")));
  EXPECT_EQ(sent(game_cmd::CSearchDomain), searches);
  ASSERT_TRUE(driver->tap("Button_adjust"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 5));
  driver->settle();
  EXPECT_NE(link().remains().team_data.master_id, 0);
  ASSERT_TRUE(driver->tap("Button_safeExplore"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().remains().holds(101); }, 900));
  ASSERT_TRUE(driver->runUntil([&] { return link().remains().hasTeamExplore(101) && !findBelow<app::RemainsDetailLayer>()->searching(); }, 900));
  wait(120);
  EXPECT_TRUE(link().remains().hasTeamExplore(101));
  EXPECT_EQ(link().remains().team_data.master_id, 0) << "the pending lineup now holds the site";
  // With no rival held the rival's actions are covered, each cover a picture of its action.
  auto* detail = findBelow<app::RemainsDetailLayer>();
  for (const char* cover : {"Image_cover_refresh", "Image_cover_driveAway"}) {
    auto* panel = dynamic_cast<engine::Panel*>(detail->uimap().find(cover));
    ASSERT_NE(panel, nullptr) << cover;
    EXPECT_TRUE(panel->isVisible()) << cover;
    EXPECT_FALSE(panel->backgroundImage().empty()) << cover << " draws a blank box";
  }
  driver->screenshot("strategy/remains-site");
}

// An occupied site without the protection item: the prompt offers that item's own buy dialog
// (not the whole church store), the item bought is then spent on an hour of protection, and
// the server agrees on both.
TEST_F(ModesRoad, TheProtectionItemIsBoughtFromItsPromptAndThenProtectsTheSite) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(takeSite(1));
  const auto held = [&] { return link().data().bagData().itemNum(30043, app::Define::Item_Type::ITEM); };
  ASSERT_EQ(held(), 0) << "the sample player holds no protection item";
  const auto& server = driver->game().remains();
  const int protects = sent(game_cmd::CBuyProtect);

  ASSERT_TRUE(driver->tap("Button_open"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(alertBody(), app::kitText("remainsui", "buy_protect_title"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120)) << "no prompt for the missing item";
  EXPECT_EQ(alertBody(), app::kitText("remainsui", "lack_of_prop"));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::StoreBuyLayer>() != nullptr; }, 120)) << "no buy dialog for the item";
  EXPECT_EQ(findBelow<app::StoreLayer>(), nullptr) << "the store opened instead of the item's buy dialog";
  EXPECT_EQ(findBelow<app::StoreBuyLayer>()->goods().integer("item_id"), 30043);
  wait(40);
  driver->screenshot("strategy/remains-buy-protection");
  const std::int64_t diamonds = link().data().roleData().player_info().diamond;
  ASSERT_TRUE(driver->tap(*findBelow<app::StoreBuyLayer>()->uimap().find("Button_ok")));
  ASSERT_TRUE(driver->runUntil([&] { return held() == 1; }, 300)) << driver->alertText();
  EXPECT_LT(link().data().roleData().player_info().diamond, diamonds) << "the item was paid for";
  EXPECT_EQ(sent(game_cmd::CBuyProtect), protects) << "buying the item asks for no protection yet";
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::StoreBuyLayer>() == nullptr; }, 120));

  // With the item held the same button spends it on an hour of protection.
  ASSERT_TRUE(driver->tap("Button_open"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  ASSERT_TRUE(driver->answer("Button_YES"));
  EXPECT_TRUE(toastAppears(app::kitText("remainsui", "buy_protect_success"), 300));
  EXPECT_EQ(sent(game_cmd::CBuyProtect), protects + 1);
  const app::RemainsSite& site = link().remains().explore_datas.at(101);
  EXPECT_EQ(site.protect_hour, 1);
  EXPECT_EQ(site.total_protect_min, 60);
  ASSERT_NE(server.site(101), nullptr);
  EXPECT_EQ(server.site(101)->protect_hour(), 1) << "the server protects the site too";
  EXPECT_EQ(held(), 0);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 30043), 0) << "the server took the item";
  auto* detail = findBelow<app::RemainsDetailLayer>();
  EXPECT_EQ(app::cell::textOf(detail->uimap(), "Text_income"), "200%");
  // The countdown, hidden when the site had no protection, shows the hour bought.
  EXPECT_TRUE(app::cell::isVisible(detail->uimap(), "Text_time")) << "the protection bought shows no countdown";
  EXPECT_NE(app::cell::textOf(detail->uimap(), "Text_time"), app::fillText(app::kitText("remainsui", "protect_time"), {0LL, 0LL, 0LL}));
  driver->runUntil([&] { return !textShown(app::kitText("remainsui", "buy_protect_success")); }, 600);  // the toast fades
  driver->screenshot("strategy/remains-protected");
}

// A refresh the server refuses (the day's exploring closed at 21:00 meanwhile): the refusal
// shows and the detail is the free site's again, without the refresh and drive away of a rival
// it no longer holds.
TEST_F(ModesRoad, ARefusedRefreshLeavesTheFreeSitesViewWithoutTheRivalsActions) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(meetTheHolder(3));
  driver->settle();
  const std::int64_t closing = kMondayMidnight + 21 * 3600 + 1;
  now->store(closing);
  app::global::ServerTime().setTime(closing);
  const int searches = sent(game_cmd::CSearchDomain);
  ASSERT_TRUE(driver->tap("Button_refresh"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 900)) << "the refusal is not shown";
  EXPECT_EQ(sent(game_cmd::CSearchDomain), searches + 1);
  EXPECT_FALSE(link().remains().hasRival());
  auto* detail = findBelow<app::RemainsDetailLayer>();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(app::cell::isVisible(detail->uimap(), "Button_safeExplore"));
  for (const char* action : {"Button_refresh", "Button_driveAway"})
    EXPECT_FALSE(app::cell::isVisible(detail->uimap(), action)) << action << " stays for a rival no longer held";
  for (const char* cover : {"Image_cover_refresh", "Image_cover_driveAway"})
    EXPECT_TRUE(app::cell::isVisible(detail->uimap(), cover)) << cover;
  wait(30);
  driver->screenshot("strategy/remains-refresh-refused");
}

// An occupied site's team is saved again through the server, and leaving after 1 h 5 min pays
// nine tenths of the six ten-minute yields of 10 gold: the detail closes and the map counts one
// team fewer.
TEST_F(ModesRoad, AnOccupiedSitesTeamIsSavedAndLeavingPaysNineTenthsOfItsYield) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(takeSite(1));
  const auto& server = driver->game().remains();
  ASSERT_TRUE(server.holds(101));
  const std::int64_t master = link().remains().explore_datas.at(101).team_info.master_id;

  const int changes = sent(game_cmd::CChangeDomainTeam);
  ASSERT_TRUE(driver->tap("Button_adjust"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 5));
  EXPECT_TRUE(toastAppears(app::kitText("remainsui", "success_save"), 300));
  EXPECT_EQ(sent(game_cmd::CChangeDomainTeam), changes + 1) << "an occupied site's team goes to the server";
  EXPECT_EQ(link().remains().explore_datas.at(101).team_info.master_id, master);
  EXPECT_EQ(server.site(101)->team_info().master_id(), master);
  EXPECT_EQ(link().remains().team_data.master_id, 0) << "no pending lineup is left";
  driver->settle();

  const std::int64_t later = now->load() + 3900;
  now->store(later);
  app::global::ServerTime().setTime(later);
  auto* detail = findBelow<app::RemainsDetailLayer>();
  ASSERT_TRUE(driver->runUntil([&] { return app::cell::textOf(detail->uimap(), "Text_totalEarn_N") == "x60"; }, 180))
      << app::cell::textOf(detail->uimap(), "Text_totalEarn_N");
  const std::int64_t gold = link().data().roleData().player_info().gold;
  ASSERT_TRUE(driver->tap("Button_leave"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120));
  EXPECT_EQ(alertBody(), app::fillText(app::kitText("remainsui", "leave_tip"), {54LL}));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsDetailLayer>() == nullptr; }, 300)) << "the detail stays";
  EXPECT_FALSE(server.holds(101));
  EXPECT_FALSE(link().remains().hasTeamExplore(101));
  EXPECT_EQ(link().data().roleData().player_info().gold, gold + 54);
  auto* map = findBelow<app::RemainsLayer>();
  ASSERT_NE(map, nullptr);
  ASSERT_GE(link().data().roleData().vip_info().vip_level, 3) << "the sample player sends three teams";
  EXPECT_EQ(app::cell::textOf(map->uimap(), "Text_teamNumber_N"), app::fillText(app::kitText("remainsui", "explore_team"), {0LL, 3LL}));
  EXPECT_FALSE(app::cell::isVisible(app::createMap(map->uimap().find("FileNode_remains_101")->shared_from_this()), "TX_remains_occupy"));
}

}  // namespace
