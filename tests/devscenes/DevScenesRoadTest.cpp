// The developer scenes in a developer build of the client against the local server: the cheat
// console from the top bar's energy icon, a cheat granted or refused by the server's mode, the
// attribute check under the waiting overlay, the other three scenes by name and a bench battle
// in the battle scene. Each scene's picture goes to screenshots/developer-scenes/.
#include "ClientDriver.h"
#include "support/BattleBench.h"

#include "app/application/Startup/GameLink.h"
#include "app/application/views/TestBattleScene.h"
#include "app/application/views/TestScene.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/roads/MyApp.h"
#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Battle/BattleScene.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UILayer.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/render_sdl/RenderTexture.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using logintest::ClientDriver;

// The home screen belongs to another part of the client; this stand-in carries its top bar.
class HomeWithTopBar : public app::SceneView {
 public:
  using SceneView::SceneView;
  // The top bar may fail to load, in which case nothing is added; logIn then ends in a failure, as
  // it waits for the bar's Image_power.
  void onCreate() override {
    if (auto top = app::PublicTopNode::create()) addChild(top->rootNode());
  }
};

// Fixture for the tests below: start picks the server's mode, logIn walks to the home screen, and
// the small helpers poll the running client. GoogleTest builds a new fixture for each test, so no
// test inherits another's client, while the view registry is shared by them all.
class DevScenesRoad : public ::testing::Test {
 protected:
  // Registered once before the first test, because entering the game from the login screen leads
  // to the scene named "HomeScene".
  static void SetUpTestSuite() { app::ViewRegistry::shared().add<HomeWithTopBar>("HomeScene"); }

  // Must come first in a test, since the other helpers use the driver it creates. It is not done
  // in SetUp because each test chooses whether the server grants cheats.
  void start(bool developerServer) {
    logintest::ServerSetup setup;
    setup.developerServer = developerServer;
    driver = std::make_unique<ClientDriver>(setup);
    driver->startClient();
    std::filesystem::create_directories(std::filesystem::path(testsupport::binaryDir()) / "screenshots/developer-scenes");
  }
  // Runs the client until the scene is reached and returns false if that takes more than the given
  // number of frames, so callers have to check the result.
  bool at(const std::string& scene, int frames = 3000) {
    return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
  }
  bool shows(const std::string& node, int frames = 3000) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
  }
  // The ASSERT macros return from this function only, not from the test that called it. Callers
  // therefore wrap it in ASSERT_NO_FATAL_FAILURE, without which a failed login would let the test
  // run on in the wrong scene.
  void logIn() {
    ASSERT_TRUE(at("MainScene"));
    ASSERT_TRUE(shows("Button_confirm"));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("LoginScene")) << driver->alertText();
    ASSERT_TRUE(shows("TextField_accountInput"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_accountInput"))->setString("devs");
    ASSERT_TRUE(driver->tap("Button_login"));
    ASSERT_TRUE(shows("Button_enter"));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
    ASSERT_TRUE(shows("Image_power"));
  }
  // Sets the text directly instead of sending key presses. A missing field records a failure, but
  // the calling test goes on.
  void type(const std::string& field, const std::string& text) {
    auto* input = dynamic_cast<engine::TextField*>(driver->find(field));
    ASSERT_NE(input, nullptr) << field;
    input->setString(text);
  }
  // Gives an empty string while the label does not exist, so a wait that searches the status for
  // some text simply goes on.
  std::string status() {
    auto* text = dynamic_cast<engine::Text*>(driver->find("Text_hero_attr_info"));
    return text ? text->string() : std::string();
  }
  // Opens the attribute check and taps the first pet of the list.
  void verifyFirstPet() {
    ASSERT_TRUE(driver->tap("Button_test_hero_attr"));
    auto* list = dynamic_cast<engine::ListView*>(driver->find("ListView_hero_attr"));
    ASSERT_NE(list, nullptr);
    // The list is not expected to be filled in the frame of the tap, so the wait comes before
    // front() is used, which needs at least one item.
    ASSERT_TRUE(driver->runUntil([&] { return !list->items().empty(); }, 60));
    // A condition that is never true makes runUntil pass the whole number of frames; the tests use
    // this wherever an animation needs time and there is nothing to wait for.
    driver->runUntil([] { return false; }, 30);  // the panel slides in
    ASSERT_TRUE(driver->tap(*list->items().front()));
  }
  // Null until start has run; the fixture owns it, so client and server go away with the test.
  std::unique_ptr<ClientDriver> driver;
};

TEST_F(DevScenesRoad, CheatsAreGrantedByADeveloperServer) {
  start(true);
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(driver->tap("Image_power"));
  ASSERT_TRUE(at("CheatScene"));
  type("TextField_playerlevel", "33");
  type("TextField_playerexp", "120");
  type("TextField_itemtype", "3");
  type("TextField_itemid", "20011");
  type("TextField_itemnum", "5");
  ASSERT_TRUE(driver->tap("CheckBox_change_hero_equip"));
  ASSERT_TRUE(driver->tap("CheckBox_change_hero_equip2"));
  driver->screenshot("developer-scenes/cheat_console");
  ASSERT_TRUE(driver->tap("Button_player"));
  ASSERT_TRUE(driver->tap("Button_item"));
  // Cheats get no reply, so the client has nothing to show when they are done; the service's own
  // list of grants tells when both have arrived.
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().cheats().granted().size() == 2; }, 300));
  EXPECT_EQ(driver->game().player().info.level(), 33);
  // Grants are listed in the order of the taps, player first. The text holds the kind's index, the
  // id and the number as typed above.
  EXPECT_EQ(driver->game().cheats().granted()[1], "items 3:20011x5");

  ASSERT_NO_FATAL_FAILURE(verifyFirstPet());
  // Looked at right after the tap, while the request is still under way; the reply replaces this
  // text, as the wait below relies on.
  EXPECT_NE(status().find("正在驗證hero:"), std::string::npos);
  EXPECT_NE(driver->find("Skeleton_lianjie"), nullptr) << "the check waits under the overlay";
  ASSERT_TRUE(driver->runUntil([&] { return status().find("屬性同步O(∩_∩)O~~") != std::string::npos; }, 300)) << status();
  EXPECT_TRUE(driver->runUntil([&] { return driver->find("Skeleton_lianjie") == nullptr; }, 60)) << "the reply ends the wait";
  driver->screenshot("developer-scenes/cheat_attribute_check");

  ASSERT_TRUE(driver->tap("Button_hero_attr_back"));
  ASSERT_TRUE(driver->tap("Button_home"));
  EXPECT_TRUE(at("HomeScene"));
}

TEST_F(DevScenesRoad, AnOrdinaryServerRefusesTheCheats) {
  start(false);
  ASSERT_NO_FATAL_FAILURE(logIn());
  // Remembered before the attempt, so the comparison at the end does not depend on the level the
  // sample player starts with.
  const int level = driver->game().player().info.level();
  ASSERT_TRUE(driver->tap("Image_power"));
  ASSERT_TRUE(at("CheatScene"));
  type("TextField_playerlevel", "60");
  ASSERT_TRUE(driver->tap("Button_player"));
  ASSERT_NO_FATAL_FAILURE(verifyFirstPet());
  // The refused cheat has no reply to wait for, but the attribute check sent after it has one. Its
  // verdict marks the moment at which the level and the list of grants can be read.
  ASSERT_TRUE(driver->runUntil([&] { return status().find("屬性不同步！！！！") != std::string::npos; }, 300)) << status();
  EXPECT_EQ(driver->game().player().info.level(), level);
  EXPECT_TRUE(driver->game().cheats().granted().empty());
}

TEST_F(DevScenesRoad, TheOtherScenesOpenByNameAndTheBenchPlaysABattle) {
  start(true);
  ASSERT_NO_FATAL_FAILURE(logIn());
  app::MyApp& app = driver->client().myApp();

  ASSERT_NE(app.enterScene("SpaceCrackTestScene"), nullptr);
  ASSERT_TRUE(shows("Text_victor"));
  driver->screenshot("developer-scenes/space_crack_tester");
  ASSERT_TRUE(driver->tap("Text_exit"));
  // Leaving through the exit text stores 1 here; confirming a victory stores 2, as the last test
  // of this fixture shows.
  EXPECT_EQ(driver->client().link().spaceCrack().fight_result, 1);

  // Cast to the concrete scene because its trials are called directly as methods. The shared
  // pointer also keeps the object alive for as long as the test uses it.
  auto scratch = std::dynamic_pointer_cast<app::TestScene>(app.enterScene("TestScene"));
  ASSERT_NE(scratch, nullptr);
  driver->runUntil([] { return false; }, 90);  // the comic layer fades in
  driver->screenshot("developer-scenes/scratch_scene");
  EXPECT_EQ(scratch->masks().size(), 4u);
  using Cues = std::vector<std::pair<std::string, float>>;
  // The delays come from the keys of the cues: key 0 gives (0 + 1) x 0.1 = 0.1 s and key 9 gives
  // (9 + 1) x 0.1 = 1.0 s.
  EXPECT_EQ(app::TestScene::voiceCues(), (Cues{{"MH/1", 0.1f}, {"MH/2", 1.0f}})) << "(key + 1) x 0.1 s after the fade";
  // Names that contain a path separator, are empty or point to the parent folder are refused
  // before any file counts, unlike the plain name below, which succeeds even though its file is
  // absent.
  for (const char* name : {"../settings.json", "res/x", "", ".."}) { EXPECT_FALSE(scratch->testZlib(name)) << name; }
  EXPECT_TRUE(scratch->testZlib("absent.txt")) << "a missing file of the test folder deflates an empty text";
  scratch->testText();
  driver->screenshot("developer-scenes/scratch_scene_texts");

  // A bench with one fighter a side, as a developer saved it.
  testsupport::writeBattleBench(driver->writable());
  ASSERT_NE(app.enterScene("TestBattleScene"), nullptr);
  ASSERT_TRUE(shows("Button_battle_test"));
  driver->screenshot("developer-scenes/battle_test_bench");
  // The number in the node's name is the key of the record that is read from the bench further
  // down. This first visit closes the editor without an edit.
  ASSERT_TRUE(driver->tap("Image_hero_11"));
  ASSERT_TRUE(shows("TextField_1"));
  driver->screenshot("developer-scenes/battle_test_bench_editor");
  ASSERT_TRUE(driver->tap("Button_close"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("TextField_1") == nullptr; }, 60));
  // An edit keeps what the editor does not show: the skill slots the bench fights with.
  ASSERT_TRUE(driver->tap("Image_hero_11"));
  ASSERT_TRUE(shows("TextField_level"));
  dynamic_cast<engine::TextField&>(*driver->find("TextField_level")).setString("25");
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("TextField_1") == nullptr; }, 60));
  // The bench is reached through a static member, so its records can be read without a scene
  // pointer. The editor has to be gone first, as the wait above ensures.
  const app::BattleBench::Record* edited = app::TestBattleScene::bench().record(11);
  ASSERT_NE(edited, nullptr);
  // Numbers are held as double in the record's variant; std::get throws if the field holds another
  // type, for example the typed text.
  EXPECT_EQ(std::get<double>(edited->at("level")), 25);
  EXPECT_EQ(std::get<double>(edited->at("normal_skill")), 1101);
  EXPECT_EQ(edited->count("fskill"), 0u) << "an empty super-skill field leaves none";

  ASSERT_TRUE(driver->tap("Button_battle_test"));
  ASSERT_TRUE(at("BattleScene"));
  EXPECT_TRUE(driver->client().link().stage().fight.test_battle);
  driver->runUntil([] { return false; }, 240);
  auto* battle = dynamic_cast<app::BattleScene*>(driver->find("BattleScene"));
  if (battle) { EXPECT_FALSE(battle->refused()); }
  // Leaving the test battle (the pause popup's quit) comes back to the bench, which still holds
  // the fighters read from its file.
  app::global::QelEventCenter().DispichEvent(app::QelEvent::BattleExit);
  // A test battle returns to the bench instead of the home screen. Record 11 must still be there,
  // since the bench has to outlast the change to the battle scene and back.
  ASSERT_TRUE(at("TestBattleScene"));
  EXPECT_NE(app::TestBattleScene::bench().record(11), nullptr);
}

// Counts the direct children that are a T or derived from it; deeper nodes are left out. The
// trials add their nodes straight to the scene, so comparing the count before and after a call
// shows how many it added.
template <typename T>
int countOf(const engine::Node& parent) {
  int count = 0;
  for (const auto& child : parent.children()) count += dynamic_cast<const T*>(child.get()) != nullptr;
  return count;
}

// The scratch scene's trials on the running client: what each puts on the screen, the looping
// timelines and the one a tap stops, and a battle file of the test-data folder played as a test
// battle.
TEST_F(DevScenesRoad, ScratchTrialsShowTheirContentAndPlayABattleFile) {
  start(true);
  ASSERT_NO_FATAL_FAILURE(logIn());
  app::MyApp& app = driver->client().myApp();
  auto scratch = std::dynamic_pointer_cast<app::TestScene>(app.enterScene("TestScene"));
  ASSERT_NE(scratch, nullptr);
  driver->runUntil([] { return false; }, 90);
  // The trials stand in the whole window, without the comic page over them.
  for (const auto& child : scratch->children()) {
    if (dynamic_cast<app::UILayer*>(child.get())) child->setVisible(false);
  }

  scratch->testClipNode();
  auto* clipped = driver->find("Image_card");
  ASSERT_NE(clipped, nullptr);
  auto* clip = dynamic_cast<engine::ClippingNode*>(clipped->parent());
  ASSERT_NE(clip, nullptr) << "the card goes under the clipping node";
  EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.1f);
  EXPECT_FALSE(clip->isInverted());
  EXPECT_EQ(clip->localZOrder(), -1);
  EXPECT_EQ(driver->find("Image_black"), nullptr) << "the frame only lends its picture";
  // Each trial's container gets a place of its own before the picture that shows them together.
  // The taps go by node, so moving them does not disturb the test.
  clip->parent()->setPosition({40, 330});

  scratch->stopAnimation();
  auto* light = driver->find("Image_box_light");
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->isVisible());
  // Kept for later: after the tap on the box the same timeline is asked whether it has stopped.
  auto cellTimeline = engine::timelineOf(*light->parent());
  ASSERT_NE(cellTimeline, nullptr);
  EXPECT_TRUE(cellTimeline->isPlaying() && cellTimeline->isLooping());
  light->parent()->setPosition({770, 390});

  scratch->testActionTimeLine();
  auto* glow = driver->find("ProjectNode_TX_01");
  ASSERT_NE(glow, nullptr);
  auto glowTimeline = engine::timelineOf(*glow);
  ASSERT_NE(glowTimeline, nullptr);
  EXPECT_TRUE(glowTimeline->isPlaying() && glowTimeline->isLooping());
  glow->parent()->setPosition({724, 90});

  // Taken just before the trial, so that whatever render textures the scene already has do not
  // matter.
  const int sprites = countOf<engine::RenderTexture>(*scratch);
  scratch->testFilter();
  EXPECT_EQ(countOf<engine::RenderTexture>(*scratch), sprites + 1);
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("developer-scenes/scratch_scene_trials");

  // The tap must affect the cell's timeline alone: its light goes out and it returns to frame 0,
  // while the glow's loop, started by a separate trial, keeps playing.
  ASSERT_TRUE(driver->tap("Button_box"));
  EXPECT_FALSE(light->isVisible());
  EXPECT_FALSE(cellTimeline->isPlaying());
  EXPECT_EQ(cellTimeline->currentFrame(), 0) << "stopped on its first frame";
  EXPECT_TRUE(glowTimeline->isPlaying()) << "the other timeline goes on";


  const int models = countOf<engine::ArmatureNode>(*scratch);
  scratch->testTotalMaster();
  EXPECT_EQ(countOf<engine::ArmatureNode>(*scratch), models + app::TestScene::kTotalModels);
  // Models and effects by name; missing art shows a stand-in or nothing, never a fault.
  scratch->testModle(6001, "run");
  scratch->testTxArm("UITX_manhua1", "huo");
  // One armature from testModle and one from testTxArm, on top of those testTotalMaster added.
  // Even missing art has to leave a node, or the count would fall short.
  EXPECT_EQ(countOf<engine::ArmatureNode>(*scratch), models + app::TestScene::kTotalModels + 2);
  // This effect goes on a layer of the running scene, not on the scratch scene, so the director's
  // list of children is the one to compare.
  const std::size_t layers = engine::Director::instance().runningScene()->children().size();
  scratch->testTx("TX_xinshouyindao");
  EXPECT_EQ(engine::Director::instance().runningScene()->children().size(), layers + 1) << "a new popup layer";
  scratch->testSkinChange();
  driver->runUntil([] { return false; }, 5);

  scratch->testScrollView();
  auto* right = dynamic_cast<engine::ScrollView*>(driver->find("ScrollView_right"));
  ASSERT_NE(right, nullptr);
  // These three are put in by the trial, whereas the left view's five come with the layout file.
  EXPECT_EQ(right->innerContainer().children().size(), 3u);
  auto* left = dynamic_cast<engine::ScrollView*>(driver->find("ScrollView_left"));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->innerContainer().children().size(), 5u) << "filled in the layout";
  driver->runUntil([] { return false; }, 10);
  driver->screenshot("developer-scenes/scratch_scene_scroll_views");
  left->parent()->setVisible(false);

  // The carousel takes every touch from now on.
  scratch->testCardMoveEffect();
  driver->runUntil([] { return false; }, 5);
  driver->screenshot("developer-scenes/scratch_scene_carousel");

  // Battle files come only from the test-data folder, and play as test battles.
  for (const char* name : {"../data/herodatamap", "", ".."}) { EXPECT_FALSE(scratch->testReplay(name)) << name; }
  // Cleared first, so that finding it true later proves that the replay set it and not an earlier
  // battle.
  driver->client().link().stage().fight.test_battle = false;
  ASSERT_TRUE(scratch->testReplay("replay_sample.json"));
  // The call returns before the change of scene, which follows after a delay; the next wait allows
  // 120 frames for it.
  EXPECT_EQ(driver->sceneName(), "TestScene") << "one second later";
  ASSERT_TRUE(at("BattleScene", 120));
  const auto& fight = driver->client().link().stage().fight;
  EXPECT_TRUE(fight.test_battle);
  EXPECT_EQ(fight.seed, 4242);
  EXPECT_EQ(fight.our_heroes.size(), 2u);
  // The first wave is already on the field list; what remains in this list is the one still to
  // come.
  EXPECT_EQ(fight.peer_heroes_voide.size(), 1u) << "the second wave waits";
  driver->runUntil([] { return false; }, 120);
  auto battle = std::dynamic_pointer_cast<app::BattleScene>(app.getCurrentView());
  ASSERT_NE(battle, nullptr) << driver->sceneName();
  EXPECT_FALSE(battle->refused());
  driver->screenshot("developer-scenes/scratch_scene_replay_battle");
}

TEST_F(DevScenesRoad, TheSpaceCrackTesterCoversItselfWithTheDefeatScreen) {
  start(true);
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_NE(driver->client().myApp().enterScene("SpaceCrackTestScene"), nullptr);
  ASSERT_TRUE(shows("Text_faile"));
  ASSERT_TRUE(driver->tap("Text_faile"));
  driver->runUntil([] { return false; }, 30);
  // The tester writes this stage id itself when the defeat text is tapped; the client has played
  // no battle here.
  EXPECT_EQ(driver->client().link().stage().tollgate.current_tollgate_id, 80003);
  driver->screenshot("developer-scenes/space_crack_tester_defeat");
  // The defeat screen is laid over the tester, so the scene's name stays the same.
  EXPECT_EQ(driver->sceneName(), "SpaceCrackTestScene");
}

// "victor" moves the position on first, so the battle presentation's result popup reads the
// next stage's chosen lineup, not the made-up outcome; its confirm marks the victory and leaves.
TEST_F(DevScenesRoad, TheSpaceCrackVictoryShowsTheResultPopupOfTheNextStage) {
  start(true);
  ASSERT_NO_FATAL_FAILURE(logIn());
  app::SpaceCrackData& crack = driver->client().link().spaceCrack();
  // Every stage starts empty, so the values set below are the only ones the popup can find.
  crack.tollgate_info.assign(app::SpaceCrackData::kStages, {});
  crack.tollgate_info[0].stars = 1;
  crack.tollgate_info[1].stars = 2;
  // Positions and the selected index count from 1 but the arrays from 0: after the move from
  // position 3 to 4, the popup reads tollgate_info[3], and selected index 1 means teams[0]. That
  // is where the 36 has to be.
  crack.tollgate_info[3].teams[0].rewardCount = 36;
  crack.cur_pos = 3;
  crack.selected_index = 1;
  // Starts at 0, so the 2 expected at the end can come only from the confirm button.
  crack.fight_result = 0;
  ASSERT_NE(driver->client().myApp().enterScene("SpaceCrackTestScene"), nullptr);
  ASSERT_TRUE(shows("Text_victor"));
  ASSERT_TRUE(driver->tap("Text_victor"));
  EXPECT_EQ(crack.cur_pos, 4);
  ASSERT_TRUE(shows("BattleSpaceCrackResultLayer", 60));
  driver->runUntil([] { return false; }, 30);  // the pop-in
  auto* count = dynamic_cast<engine::Text*>(driver->find("Text_damage_N"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->string(), "36") << "the state at position 4, not the 18 of the made-up outcome";
  driver->screenshot("developer-scenes/space_crack_tester_result");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  EXPECT_EQ(crack.fight_result, 2);
  // The expected scene depends on what this build has registered: without a "StrategyScene" the
  // client has nowhere to go and stays in the tester.
  const bool hub = app::ViewRegistry::shared().has("StrategyScene");
  driver->runUntil([] { return false; }, 10);
  EXPECT_EQ(driver->sceneName(), hub ? "StrategyScene" : "SpaceCrackTestScene") << "the hub, once it exists";
}

}  // namespace

