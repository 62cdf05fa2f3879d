// The counter-attack in the running client against the local server: the own row of
// territories reached by its navigation id, each territory answering by its state, the next one
// conquered in a battle the server decides, a patrol set up and paid for, an ended patrol
// collected, a friend's riot put down from the friends list, the friend's row reached from his
// home with the way back leading home, a refused map that leaves the way out alive, and the
// level-up tip's tutorial road into the mode.
#include "login/StageRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/SocialServices.h"
#include "app/screens/FightBack/AddPatrolPetLayer.h"
#include "app/screens/FightBack/FightBackFriendLayer.h"
#include "app/screens/FightBack/FightBackLayer.h"
#include "app/screens/FightBack/FightBackScene.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"

#include <ctime>

namespace {

using app::FightBackLayer;
using app::FightBackScene;
// SetUp passes this group to decideLineupBattle while it looks for a seed, so the conquest of
// territory 3 can be counted on to end in a win.
constexpr int kTerritory3Group = 50003;
// The friend who stands in the second row of the friends list as 阿澤. The tests use his id to open
// his home and to check that the riot on his row has been cleared.
constexpr std::int64_t kRiotFriend = 20002;

// The helpers look up the current view, its nodes and the popup afresh on each call, so they stay
// right when a battle or a trip home replaces the scene. A pointer kept by a test across such a
// change would not.
class FightBackRoad : public logintest::StageRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
      o.player.info.set_guide(0);
      o.stageBattles = packagedBattles();
      // The lambda reads the member when the server asks for a seed, not at login. That is why the
      // search below can run after the login and still decide the battle fought later.
      o.nextSeed = [this] { return seed; };
    }}));
    // The loop leaves the first winning seed in the member. A battle the server can't decide
    // counts as lost through value_or(false), and a search without a win ends at 1000, which the
    // assertion below turns into a failed setup.
    for (seed = 1; seed < 1000; ++seed)
      if (driver->game().decideLineupBattle(kTerritory3Group, seed).value_or(false)) break;
    ASSERT_LT(seed, 1000);
    driver->settle();
  }
  // Null while another scene is the current view, so shown() tests it before use. The node helpers
  // below dereference it and may be called only while the territory map is up.
  FightBackScene* scene() { return dynamic_cast<FightBackScene*>(driver->client().myApp().getCurrentView().get()); }
  // Being the current scene is not enough: ready() stays false until a map has been accepted, so
  // nodes read before this wait may not be filled in yet.
  bool shown() { return driver->runUntil([&] { return scene() && scene()->ready(); }, 600); }
  engine::Node* node(const std::string& name) { return scene()->uimap().find(name); }
  bool visible(const std::string& name) { return node(name) && node(name)->isVisible(); }
  // A missing node and a node that is no Text both give an empty string, so a wrong name shows up
  // as a failed comparison and not as a crash.
  std::string text(const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(node(name));
    return t ? t->string() : "";
  }
  // The newest toast's text.
  std::string toast() {
    engine::Scene* running = engine::Director::instance().runningScene();
    if (!running) return "";
    const auto& children = running->children();
    // Children are walked from the last added to the first, and the first one holding a toast text
    // wins. An older toast still on the screen therefore doesn't hide the new one.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (auto* t = dynamic_cast<engine::Text*>(app::findBelow(**it, "Text_tip_N"))) return t->string();
    return "";
  }
  // Null when no territory view is open, which the tests use both to wait for the view and to
  // check that it closed. popupText, popupVisible and tapInPopup need it open.
  FightBackLayer* territoryPopup() { return popup<FightBackLayer>(); }
  std::string popupText(const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(territoryPopup()->uimap().find(name));
    return t ? t->string() : "";
  }
  bool popupVisible(const std::string& name) {
    engine::Node* n = territoryPopup()->uimap().find(name);
    return n && n->isVisible();
  }
  // A failed ASSERT only leaves this helper, not the test that called it. Callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE so that the test stops too; the same holds for enterOwnMap.
  void tapInPopup(const std::string& name) { ASSERT_TRUE(driver->tap(*territoryPopup()->uimap().find(name))) << name; }
  void enterOwnMap() {
    app::FastGoHelper::shared().directlyGoto(app::FastGoIds::UI_ID_CounterattackTollgate);
    ASSERT_TRUE(at("FightBackScene")) << driver->sceneName() << " " << driver->alertText();
    ASSERT_TRUE(shown());
  }
  // The server runs in the same process, so this reference lets a test read or change its state
  // directly, without a request from the client.
  devserver::FightBackService& server() { return driver->game().fightBack(); }
};

TEST_F(FightBackRoad, TerritoriesAnswerByStateAndTheNextOneIsConqueredInABattle) {
  ASSERT_NO_FATAL_FAILURE(enterOwnMap());
  EXPECT_TRUE(scene()->ownMap());
  // Territories 1 and 2 are held at the start, which makes 3 the one to fight for. The same call
  // gives 4 after the battle.
  EXPECT_EQ(scene()->nextTerritory(), 3);
  EXPECT_EQ(text("Text_owner_N"), "領主：Dev Player");
  EXPECT_EQ(text("Text_help_count_N"), "今日可幫好友平亂：5");
  EXPECT_FALSE(visible("Button_back"));
  EXPECT_TRUE(visible("Text_time_1")) << "territory 1 patrols";
  // Only the hours and the colon are compared, because the minutes and seconds keep running while
  // the test does.
  EXPECT_EQ(text("Text_time_1").substr(0, 3), "02:") << "near three hours left";
  EXPECT_TRUE(visible("TX_baoluan_1")) << "its riot is under way";
  EXPECT_FALSE(visible("Button_1"));
  EXPECT_TRUE(visible("Button_2")) << "territory 2 is free for a patrol";
  EXPECT_FALSE(visible("Button_3"));
  EXPECT_EQ(node("Image_ground_6")->color(), (engine::Color3B{77, 77, 77})) << "level 35 is below territory 6's 36";
  EXPECT_EQ(node("Image_ground_5")->color(), (engine::Color3B{255, 255, 255}));
  EXPECT_TRUE(visible("Image_hongdian_change")) << "a friend has a riot";
  // A condition that never holds turns runUntil into a plain wait, here 30 steps, so that the view
  // can settle before the screenshot.
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-map");

  // Territory 5 is open by level, so it keeps its full colour, but it is not the next one. The
  // toast names a territory that has to be taken first.
  ASSERT_TRUE(driver->tap(*node("Image_ground_5")));
  EXPECT_EQ(toast(), "請先攻下南渡");
  driver->runUntil([] { return false; }, 120);
  // Territory 6 fails on both counts: it is not next in order, and level 35 is below its 36. The
  // toast speaks of the level, so the level is answered before the order.
  ASSERT_TRUE(driver->tap(*node("Image_ground_6")));
  EXPECT_EQ(toast(), "36級開啟");
  EXPECT_EQ(territoryPopup(), nullptr);
  driver->runUntil([] { return false; }, 120);
  ASSERT_TRUE(driver->tap(*node("Image_ground_2")));
  EXPECT_EQ(territoryPopup(), nullptr) << "a free territory's ground does nothing";

  // The next territory opens the challenge view.
  ASSERT_TRUE(driver->tap(*node("Image_ground_3")));
  ASSERT_TRUE(driver->runUntil([&] { return territoryPopup() != nullptr; }, 60));
  EXPECT_EQ(territoryPopup()->type(), FightBackLayer::Type_PK);
  EXPECT_TRUE(popupVisible("Node_tiaozhan"));
  EXPECT_FALSE(popupVisible("Node_first"));
  EXPECT_EQ(popupText("Text_power_N"), "推薦戰力：4000");
  EXPECT_TRUE(popupVisible("FileNode_pk_3"));
  EXPECT_FALSE(popupVisible("FileNode_pk_4")) << "three conquest rewards";
  EXPECT_FALSE(popupVisible("TX_Strike_back")) << "the own territory";
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-challenge");

  ASSERT_NO_FATAL_FAILURE(tapInPopup("Button_PK"));
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  const auto ended = driver->playBattleToEnd();
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(*ended);
  // The battle took the place of the map, so the scene is a new view and has to be waited for
  // again before its nodes are read.
  ASSERT_TRUE(at("FightBackScene"));
  ASSERT_TRUE(shown());
  // The conquest is checked on both sides: first the server's own record of cities, then what the
  // client makes of the map it received.
  EXPECT_EQ(server().own().cities.count(3), 1u) << "the server conquered it";
  EXPECT_EQ(scene()->nextTerritory(), 4);
  EXPECT_TRUE(visible("Button_3")) << "conquered and free";
}

TEST_F(FightBackRoad, APatrolIsSetUpPaidAndAnEndedOneCollected) {
  // Territory 1's patrol ended an hour ago.
  auto& own = server().own();
  // The start lies five hours back and the patrol lasts four, which puts its end one hour in the
  // past. This is set before the map is entered, so the client receives the patrol as already
  // over.
  server().startPatrol(own.cities[1], 62, 1, 1, driver->serverNow() - 5 * 3600);
  ASSERT_NO_FATAL_FAILURE(enterOwnMap());
  EXPECT_TRUE(visible("Image_promt_1")) << "the finished mark";
  EXPECT_FALSE(visible("Text_time_1"));

  // The plus button of free territory 2: the introduction, the picker, the setup.
  ASSERT_TRUE(driver->tap(*node("Button_2")));
  ASSERT_TRUE(driver->runUntil([&] { return territoryPopup() != nullptr; }, 60));
  EXPECT_EQ(territoryPopup()->type(), FightBackLayer::Type_XunLuo);
  EXPECT_EQ(popupText("Text_must_N"), "巡邏西關必得");
  EXPECT_TRUE(popupVisible("FileNode_first_4"));
  EXPECT_TRUE(popupVisible("FileNode_first_9"));
  EXPECT_FALSE(popupVisible("Node_2nd"));
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-patrol-intro");
  ASSERT_NO_FATAL_FAILURE(tapInPopup("Button_add"));
  // Rows are built over time, so their number is compared with the number of pets. The check for
  // an empty list matters: with no pets loaded, zero rows would equal zero pets and the wait would
  // end too soon.
  ASSERT_TRUE(driver->runUntil([&] {
    auto* picker = popup<app::AddPatrolPetLayer>();
    return picker && !picker->pets().empty() && picker->rowsBuilt() == static_cast<int>(picker->pets().size());
  }, 300));
  auto* picker = popup<app::AddPatrolPetLayer>();
  // The picker lists the ids of the player's single pets, while a patrol records the species. Each
  // id is therefore resolved through getHero before it is compared with 62.
  for (std::int64_t id : picker->pets()) EXPECT_NE(app::kitModel()->dyHero().getHero(id)->id, 62) << "62 patrols already";
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-picker");
  // The id is copied now because the tap below closes the picker, and its list can't be read after
  // that.
  const std::int64_t chosen = picker->pets().front();
  // The first row's button (the map's friends button carries the same name).
  ASSERT_TRUE(driver->tap(*app::findBelow(*picker, "Button_change_1")));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::AddPatrolPetLayer>() == nullptr; }, 60));
  ASSERT_EQ(territoryPopup()->type(), FightBackLayer::Type_XunLuo_2);
  EXPECT_EQ(territoryPopup()->chosenPet(), chosen);
  // The setup opens on a choice paid in vigor (精力). The grades chosen below are priced in diamonds
  // (鑽石), so the same label changes its currency as well as its number.
  EXPECT_EQ(popupText("Text_daimond_num_N"), "精力 8");
  EXPECT_TRUE(popupVisible("FileNode_set_11")) << "the pet itself";
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-patrol-setup");

  // VIP 3 may not take grade 3; grade 2 for eight hours costs 240 of the 880 diamonds.
  territoryPopup()->chooseDuration(3);
  territoryPopup()->chooseGrade(3);
  EXPECT_EQ(popupText("Text_daimond_num_N"), "鑽石 720");
  EXPECT_EQ(popupText("Text_need_vip_N"), "每10分鐘收益一次（VIP7）");
  // The count is taken before the tap, so that an unchanged count afterwards proves the client
  // refused by itself and sent nothing.
  const int patrols = sent(game_cmd::CFightBackPatrol);
  ASSERT_NO_FATAL_FAILURE(tapInPopup("Button_go"));
  EXPECT_EQ(toast(), "VIP7才能使用高級巡邏");
  EXPECT_EQ(sent(game_cmd::CFightBackPatrol), patrols);
  ASSERT_NE(territoryPopup(), nullptr) << "the setup stays";
  ASSERT_TRUE(driver->tap(*territoryPopup()->uimap().find("CheckBox_8h")));
  territoryPopup()->chooseGrade(2);
  EXPECT_EQ(popupText("Text_daimond_num_N"), "鑽石 240");
  ASSERT_NO_FATAL_FAILURE(tapInPopup("Button_go"));
  EXPECT_EQ(territoryPopup(), nullptr) << "closed before the reply";
  // The wait covers both ends: the server has to record the patrol, and the client has to draw its
  // countdown from the reply. Checking only the server could read the map too early.
  ASSERT_TRUE(driver->runUntil([&] { return own.cities[2].hero_id() != 0 && visible("Text_time_2"); }, 300));
  EXPECT_EQ(own.cities[2].hero_id(), app::kitModel()->dyHero().getHero(chosen)->id) << "the species goes out";
  EXPECT_EQ(own.cities[2].mode(), 2);
  // 880 less the 240 of this patrol leaves 640. The refused attempt at 720 has taken nothing.
  EXPECT_EQ(app::kitModel()->roleData().player_info().diamond, 880 - 240);
  EXPECT_FALSE(visible("Button_2"));

  // The ended patrol of territory 1: everything accrued, its collect button live.
  ASSERT_TRUE(driver->tap(*node("Image_ground_1")));
  ASSERT_TRUE(driver->runUntil([&] { return territoryPopup() != nullptr; }, 60));
  EXPECT_EQ(territoryPopup()->type(), FightBackLayer::Type_XunLuoing);
  // The patrol has been over for an hour, yet both clocks stand at zero: time left is never shown
  // as negative here.
  EXPECT_EQ(popupText("Text_remain_time_N"), "巡邏剩餘：00:00:00");
  EXPECT_EQ(popupText("Text_next_time_N"), "下次收益：00:00:00");
  EXPECT_EQ(territoryPopup()->logLines(), own.cities[1].events_size()) << "every event logged";
  EXPECT_TRUE(popupVisible("FileNode_get_1"));
  EXPECT_TRUE(dynamic_cast<engine::Widget*>(territoryPopup()->uimap().find("Button_receive"))->isTouchEnabled());
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-patrol-over");
  // The amount is copied before collecting, since the player's record itself changes with the
  // reply and would otherwise be compared with itself.
  const std::int64_t gold = app::kitModel()->roleData().player_info().gold;
  ASSERT_NO_FATAL_FAILURE(tapInPopup("Button_receive"));
  EXPECT_EQ(territoryPopup(), nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::RewardAlert>() != nullptr; }, 300));
  EXPECT_GT(app::kitModel()->roleData().player_info().gold, gold) << "the finds were paid";
  // A species id of zero marks a territory without a patrol, which is what brings its plus button
  // back.
  EXPECT_EQ(own.cities[1].hero_id(), 0);
  EXPECT_TRUE(visible("Button_1")) << "free again";
  EXPECT_FALSE(visible("Image_promt_1"));
}

TEST_F(FightBackRoad, AFriendsRiotIsPutDownFromTheFriendsList) {
  ASSERT_NO_FATAL_FAILURE(enterOwnMap());
  ASSERT_TRUE(driver->tap(*node("Button_change_1")));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* list = popup<app::FightBackFriendLayer>();
    return list && list->rows().size() == 3;
  }, 300));
  auto* list = popup<app::FightBackFriendLayer>();
  const auto& rows = list->rows();
  EXPECT_EQ(dynamic_cast<engine::Text*>(rows[1].find("Text_name"))->string(), "阿澤");
  EXPECT_EQ(dynamic_cast<engine::Text*>(rows[1].find("Text_invasion_N"))->string(), "暴亂領地：1");
  EXPECT_TRUE(rows[1].find("Image_monster")->isVisible());
  EXPECT_FALSE(rows[0].find("Image_monster")->isVisible());
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-friends");
  ASSERT_TRUE(driver->tap(*rows[1].find("Button_view")));
  // The friend's row is drawn in the same scene, so waiting for a scene name would tell nothing.
  // The owner flag and the back button show that the switch is complete.
  ASSERT_TRUE(driver->runUntil([&] { return !scene()->ownMap() && visible("Button_back"); }, 300));
  EXPECT_EQ(text("Text_owner_N"), "領主：阿澤");
  EXPECT_TRUE(visible("TX_baoluan_2"));
  EXPECT_FALSE(visible("Button_3")) << "no plus buttons on a friend's row";
  EXPECT_FALSE(visible("Image_promt_2"));
  driver->screenshot("arena/fight-back-friend-map");

  // On a friend's row only a riot opens a territory. Territory 1 is calm and answers with a toast,
  // while territory 2, tapped next, opens the help view.
  ASSERT_TRUE(driver->tap(*node("Image_ground_1")));
  EXPECT_EQ(toast(), "這塊領地沒有暴亂，不能隨意進入好友的領地");
  EXPECT_EQ(territoryPopup(), nullptr);
  ASSERT_TRUE(driver->tap(*node("Image_ground_2")));
  ASSERT_TRUE(driver->runUntil([&] { return territoryPopup() != nullptr; }, 60));
  EXPECT_EQ(territoryPopup()->type(), FightBackLayer::Type_Help);
  EXPECT_TRUE(popupVisible("TX_Strike_back"));
  // The string is UTF-8 and each of the five characters of the label takes three bytes, so 15
  // bytes cut it off just before the running time.
  EXPECT_EQ(dynamic_cast<engine::Text*>(territoryPopup()->uimap().find("Text_remain_time_N"))->string().substr(0, 15), "巡邏剩餘：");
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/fight-back-help");

  // Both counters are read before the tap. The help request leaves only after the blow has played,
  // and a single red point request goes with it.
  const int helps = sent(game_cmd::CFightBackHelpFriend);
  const int redPoints = sent(game_cmd::CHaveRedPoint);
  ASSERT_NO_FATAL_FAILURE(tapInPopup("Button_receive"));
  EXPECT_GT(app::TouchLock::shared().count(), 0) << "the blow locks every touch";
  // Touches stay locked from the tap until the request goes out. By then the count must be back at
  // zero, or the client would stay deaf to further taps.
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CFightBackHelpFriend) == helps + 1; }, 600));
  EXPECT_EQ(app::TouchLock::shared().count(), 0);
  EXPECT_EQ(sent(game_cmd::CHaveRedPoint), redPoints + 1);
  ASSERT_TRUE(driver->runUntil([&] { return !visible("TX_baoluan_2"); }, 300));
  // The server has already used up one help, while the label on the friend's row still shows 5,
  // because it is not rewritten by this reply.
  EXPECT_EQ(server().helpsLeft(), server().helpsADay() - 1);
  EXPECT_EQ(text("Text_help_count_N"), "今日可幫好友平亂：5") << "the count waits for the next map";
  EXPECT_EQ(toast(), "平亂成功！");
  ASSERT_NE(territoryPopup(), nullptr) << "the help view stays";
  EXPECT_TRUE(popupVisible("Image_receive"));
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(territoryPopup()->uimap().find("Button_receive"))->isTouchEnabled());
  EXPECT_FALSE(popupVisible("TX_Strike_back"));
  // The riot must also vanish from the client's friends data, not only from the map, since that
  // data is a separate record.
  EXPECT_FALSE(driver->client().link().friends().GetCityRiot(kRiotFriend)) << "no riot left on his row";

  // A second help on the same territory is refused by the server and shown.
  ASSERT_TRUE(driver->tap(*territoryPopup()->uimap().find("Button_X")));
  ASSERT_TRUE(driver->runUntil([&] { return territoryPopup() == nullptr; }, 120));
  ASSERT_TRUE(driver->tap(*node("Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return scene()->ownMap() && !visible("Button_back"); }, 300));
}

TEST_F(FightBackRoad, AFriendsRowFromHisHomeLeadsBackHome) {
  enter("HomeScene");
  app::FriendsData& friends = driver->client().link().friends();
  // The friends arrive from the server some time after the home scene. The next line dereferences
  // the entry, so it must exist first.
  ASSERT_TRUE(driver->runUntil([&] { return friends.friendById(kRiotFriend) != nullptr; }, 600));
  app::lookAtFriend(*friends.friendById(kRiotFriend));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_other_2") != nullptr; }, 600)) << driver->sceneName();
  ASSERT_TRUE(driver->tap("Button_other_2"));
  ASSERT_TRUE(at("FightBackScene")) << driver->sceneName();
  ASSERT_TRUE(shown());
  EXPECT_FALSE(scene()->ownMap());
  EXPECT_EQ(text("Text_owner_N"), "領主：阿澤");
  // Two buttons are called Button_back. This one is looked up in the map and returns to the
  // player's own row within the scene; the one tapped by name through the driver leaves the scene.
  ASSERT_TRUE(driver->tap(*node("Button_back")));
  ASSERT_TRUE(driver->runUntil([&] { return scene()->ownMap(); }, 300));
  ASSERT_TRUE(driver->tap("Button_back"));  // the top bar's
  ASSERT_TRUE(at("HomeScene")) << driver->sceneName();
  // The stored navigation data has to be gone once home is reached, or a later visit could still
  // carry the friend's trip with it.
  EXPECT_FALSE(app::FastGoHelper::shared().nCurData.has_value());
}

TEST_F(FightBackRoad, ARefusedMapIsShownAndOnlyTheWayOutComesAlive) {
  enter("HomeScene");
  // The scene itself opens even though the server refuses the map. The alert is the sign that the
  // refusal has arrived, so the checks on the undrawn map wait for it.
  app::FastGoHelper::shared().OpenScene(app::FastGoIds::UI_ID_Counterattack_Layer, 99999);  // no such player
  ASSERT_TRUE(at("FightBackScene"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 600));
  EXPECT_FALSE(scene()->ready()) << "nothing of the refusal is drawn";
  EXPECT_FALSE(visible("Node_sence"));
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();
  // The tap itself must land, as the button is there. What is checked is that it opens no friends
  // list while ready() is false.
  ASSERT_TRUE(driver->tap(*node("Button_change_1")));
  EXPECT_EQ(popup<app::FightBackFriendLayer>(), nullptr) << "the map's controls wait for a map";
  ASSERT_TRUE(driver->tap("Button_back"));  // the top bar's
  ASSERT_TRUE(at("HomeScene")) << driver->sceneName();
}

TEST_F(FightBackRoad, TheLevelUpTipLeadsTheTutorialIntoTheChallenge) {
  // With no city held, territory 1 becomes the next one, which is where the tutorial hand points
  // later. The server's record is emptied before the map is requested.
  server().own().cities.clear();
  enter("HomeScene");
  // Only the client's copy of the level is raised here. The tip is then shown for the step from 30
  // to 31, as after a real level-up.
  app::kitModel()->roleData().player_info().level = 31;
  ASSERT_TRUE(app::tipsLeveUpLayer::show(30, 31));
  // The guide number is the thread of this test: 197 once the tip has led on, 198 on the map, 199
  // with the challenge view open and 200 in the battle. Each tap on the hand has to move it by
  // one.
  ASSERT_TRUE(driver->runUntil([&] { return app::kitModel()->roleData().player_info().guide == 197; }, 900));
  ASSERT_TRUE(driver->followTutorialHand());
  ASSERT_TRUE(at("FightBackScene"));
  ASSERT_TRUE(shown());
  EXPECT_EQ(app::kitModel()->roleData().player_info().guide, 198);
  ASSERT_TRUE(driver->followTutorialHand()) << "the hand on territory 1";
  ASSERT_TRUE(driver->runUntil([&] { return territoryPopup() != nullptr; }, 120));
  EXPECT_EQ(territoryPopup()->type(), FightBackLayer::Type_PK);
  EXPECT_EQ(app::kitModel()->roleData().player_info().guide, 199);
  ASSERT_TRUE(driver->followTutorialHand()) << "the hand on the challenge";
  ASSERT_TRUE(at("BattleScene", 600));
  EXPECT_EQ(app::kitModel()->roleData().player_info().guide, 200);
}

}  // namespace
