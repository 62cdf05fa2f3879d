// The lineup and growth screens in the client as it starts, against the local server: the
// lineup saved and found again after a new login, a pet fed and broken through, an equipment
// piece enhanced five times, with the server's record and the client's in agreement. Every
// screen and popup on the way is photographed.
#include "login/ClientDriver.h"
#include "support/TutorialHand.h"

#include "FirstKillRecords.h"
#include "StageBattles.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/roads/MyApp.h"
#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Home/GetWayLayer.h"
#include "app/screens/Strengthen/BallAttrTipsLayer.h"
#include "app/screens/Strengthen/BallLevelUpNodes.h"
#include "app/screens/Strengthen/BallWakeupNode.h"
#include "app/screens/Strengthen/BloodlineNodes.h"
#include "app/screens/Strengthen/EquipStepNodes.h"
#include "app/screens/Strengthen/KeyUpgradeLayer.h"
#include "app/screens/Strengthen/PetBreakupNodes.h"
#include "app/screens/Strengthen/PetLevelUpNodes.h"
#include "app/screens/Strengthen/StrengthenBJScene.h"
#include "app/screens/Strengthen/StrengthenBallScene.h"
#include "app/screens/Strengthen/StrengthenEquipScene.h"
#include "app/screens/Strengthen/StrengthenPetScene.h"
#include "app/screens/Strengthen/TreasureLevelUpNodes.h"
#include "app/screens/Strengthen/TreasureRefineNodes.h"
#include "app/screens/Team/BackupScene.h"
#include "app/screens/Team/ChangePetLayer.h"
#include "app/screens/Team/TeamScene.h"
#include "app/screens/Tollgate/TollgateMessageLayer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/event/Events.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

using logintest::ClientDriver;

class HomeStandIn : public app::SceneView {
 public:
  using SceneView::SceneView;
};

constexpr std::int64_t kEmberfox = 100001;  // pet 60 in slot 2, level 5
constexpr std::int64_t kFood1 = 100006, kFood2 = 100009;
constexpr std::int64_t kDuskowl = 100005;   // pet 64 in slot 6
constexpr std::int64_t kFrostkit = 100007;  // pet 65, idle: the one kind the lineup lacks
constexpr std::int64_t kSeed = 4101;

class LineupRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!app::ViewRegistry::shared().has("HomeScene")) app::ViewRegistry::shared().add<HomeStandIn>("HomeScene");
  }

  void SetUp() override {
    logintest::ServerSetup setup;
    setup.pets = 12;
    // The goods of the sample tables, as the local server gives them when started by hand.
    setup.adjust = [](devserver::GameServer::Options& o) {
      o.tableItems = true;
      o.enhanceCritOneIn = 0;  // the enhance steps checked here raise one level each
    };
    driver = std::make_unique<ClientDriver>(setup);
  }

  app::DyDataManager& data() { return driver->client().link().data(); }
  devserver::LineupService& server() { return driver->game().lineup(); }

  bool at(const std::string& scene) {
    return driver->runUntil([&] { return driver->sceneName() == scene; });
  }
  bool shows(const std::string& node, int frames = 600) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
  }
  // The pickers add their rows a frame apart on timers of their own: true once the named list
  // holds `rows`.
  bool listFilled(const std::string& list, std::size_t rows) {
    return driver->runUntil([&] {
      auto* view = dynamic_cast<engine::ScrollView*>(driver->find(list));
      return view != nullptr && view->innerContainer().childCount() == rows;
    }, 120);
  }
  std::string textOf(const std::string& node) {
    auto* text = dynamic_cast<engine::Text*>(driver->find(node));
    return text ? text->string() : "<none>";
  }
  // Popups open with a short effect: the picture is taken once it has played.
  void shoot(const std::string& name) {
    driver->settle();
    EXPECT_TRUE(driver->screenshot("lineup/" + name)) << name;
  }

  // Launch, update, account form, server list, home with every initial reply in.
  void logIn() {
    driver->startClient();
    ASSERT_TRUE(at("MainScene"));
    ASSERT_TRUE(shows("Button_confirm", 3000));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("LoginScene"));
    ASSERT_TRUE(shows("TextField_accountInput"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_accountInput"))->setString("lineup");
    ASSERT_TRUE(driver->tap("Button_login"));
    ASSERT_TRUE(shows("Button_enter", 3000));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
    ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  }

  // The roads into the growth scenes from the lineup, taken by name as their buttons do.
  void enter(const std::string& scene) {
    driver->client().myApp().enterScene(scene);
    ASSERT_TRUE(at(scene));
    driver->settle();
  }

  template <class T>
  T* view() {
    auto* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* typed = dynamic_cast<T*>(child.get())) return typed;
    return nullptr;
  }

  bool replied(const std::function<bool()>& done) { return driver->runUntil(done, 600); }

  // The lineup, once its play-in has ended (it holds input off until then).
  void enterLineup() {
    ASSERT_NO_FATAL_FAILURE(enter("TeamScene"));
    ASSERT_TRUE(driver->runUntil([&] { auto* team = view<app::TeamScene>(); return team && !team->playingIn(); }, 240));
  }

  // The tutorial overlay: a pointing hand waits for a touch in its box, a dialogue for a touch
  // anywhere once its text is typed.
  double& guide() { return data().roleData().player_info().guide; }
  std::int64_t savedGuide() { return driver->game().player().info.guide(); }
  static bool handUp() {
    auto* layer = app::NewGuildeLayer::current();
    auto* hand = layer ? app::findBelow(*layer, "TX_yindao") : nullptr;
    return hand && hand->isVisible() && app::NewGuildeLayer::show_all();
  }
  // The hand is up and drawn over the control it points at, as a player sees it.
  bool handShown() {
    if (!driver->runUntil(handUp, 240)) return false;
    const std::string fault = tutorialhand::handFault();
    EXPECT_EQ(fault, "") << "step " << guide();
    return fault.empty();
  }
  void touch(engine::Vec2 at) {
    auto& events = engine::Director::instance().events();
    events.dispatchTouch(engine::TouchPhase::Began, 0, at);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
  }
  bool followHand() {
    if (!handShown()) return false;
    const engine::Rect box = app::NewGuildeLayer::touchBox();
    touch({box.midX(), box.midY()});
    return true;
  }
  bool tapDialogue() {
    if (!driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr && !handUp() && app::NewGuildeLayer::show_all(); }, 600))
      return false;
    touch({512, 320});
    return true;
  }

  // A player of that level with `pets` pets (12 hold two food pets) and the sample's gold unless
  // `gold` is given.
  void logInAs(const char* account, int level, int pets, std::optional<std::int64_t> gold = std::nullopt) {
    logintest::ServerSetup setup;
    setup.pets = pets;
    setup.adjust = [level, gold](devserver::GameServer::Options& o) {
      o.tableItems = true;
      o.player.info.set_level(level);
      if (gold) o.player.info.set_gold(*gold);
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo(account));
    ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  }
  // Past the one-key level (45).
  void logInFromTheOneKeyLevel(int pets, std::optional<std::int64_t> gold = std::nullopt) {
    logInAs("onekey", 45, pets, gold);
  }
  // Requests the server has had of that command.
  int sent(std::uint32_t cmd) const {
    int n = 0;
    for (auto c : driver->game().received()) n += c == cmd;
    return n;
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(LineupRoad, ASavedLineupIsFoundAgainAfterANewLogin) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  // The home screen's lineup button.
  ASSERT_TRUE(driver->tap("Button_zhenxing"));
  ASSERT_TRUE(at("TeamScene"));
  auto* team = view<app::TeamScene>();
  ASSERT_NE(team, nullptr);
  // The lineup slides in first; a tap meanwhile reaches nothing.
  ASSERT_TRUE(team->playingIn());
  const int before = team->selected();
  ASSERT_TRUE(driver->tap(*team->head(4).find("Image_tianjia")));
  EXPECT_EQ(team->selected(), before);
  ASSERT_TRUE(driver->runUntil([&] { return !team->playingIn(); }, 120));
  ASSERT_EQ(data().teamFormationData().getData(6)->hero_unique_id, kDuskowl);
  shoot("team_scene");

  ASSERT_TRUE(driver->tap(*team->head(6).find("Image_tianjia")));
  ASSERT_EQ(team->selected(), 6);
  ASSERT_TRUE(driver->tap("Button_replce"));
  ASSERT_TRUE(shows("Button_change_1"));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* picker = dynamic_cast<app::ChangePetLayer*>(driver->find("ChangePetLayer"));
    return picker && picker->rowsBuilt() == static_cast<int>(picker->pets().size());
  }));
  auto* picker = dynamic_cast<app::ChangePetLayer*>(driver->find("ChangePetLayer"));
  ASSERT_FALSE(picker->pets().empty());
  EXPECT_EQ(picker->pets(), std::vector<std::int64_t>{kFrostkit}) << "no kind of the lineup is offered a second time";
  driver->settle();
  shoot("pet_picker");
  ASSERT_TRUE(driver->tap("Button_change_1"));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getData(6)->hero_unique_id == kFrostkit; })) << driver->alertText();
  EXPECT_EQ(data().dyHero().getHero(kFrostkit)->position, 6);
  EXPECT_EQ(data().dyHero().getHero(kDuskowl)->position, 0) << "the replaced pet is idle again";
  EXPECT_EQ(team->selected(), 6);
  EXPECT_EQ(server().slot(6)->hero_unique_id(), kFrostkit);
  EXPECT_EQ(server().hero(kDuskowl)->position(), 0);
  shoot("team_scene_filled");

  // The popups the lineup opens.
  ASSERT_TRUE(driver->tap("Button_buzhen"));
  ASSERT_TRUE(shows("Panel_jinglin_5"));
  shoot("position_editor");
  ASSERT_TRUE(driver->tap("Button_no"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Image_nature"));
  ASSERT_TRUE(shows("Text_basis_1_0_N"));
  shoot("pet_attributes");
  ASSERT_TRUE(driver->tap("Button_close"));
  team->OnClick(2);
  ASSERT_TRUE(driver->tap("Image_lumo"));
  ASSERT_TRUE(shows("Text_jiban_name"));
  shoot("pet_bonds");
  {
    // A bond asking for gear shows it in place 6 (equipment) or 7 (treasure, ball), and the
    // other pets of a pet bond lead to where they are found.
    auto& list = dynamic_cast<engine::ScrollView&>(*driver->find("ScrollView_2"));
    int gear = 0;
    engine::Node* otherPet = nullptr;
    for (const auto& row : list.innerContainer().children()) {
      for (const char* place : {"FileNode_icon_6", "FileNode_icon_7"})
        if (engine::Node* icon = app::findBelow(*row, place); icon && icon->isVisible() && app::findBelow(*icon, "Image_equip"))
          ++gear;
      if (engine::Node* icon = app::findBelow(*row, "FileNode_icon_2"); icon && icon->isVisible() && !otherPet) otherPet = icon;
    }
    EXPECT_GT(gear, 0) << "no bond row shows its equipment, treasure or ball";
    ASSERT_NE(otherPet, nullptr);
    ASSERT_TRUE(driver->tap(*otherPet));
    ASSERT_TRUE(shows("GetWayLayer")) << "the bond pet's where-to-get popup";
    driver->find("GetWayLayer")->removeFromParent();
  }
  ASSERT_TRUE(driver->tap("Button_close"));
  ASSERT_TRUE(driver->tap("Button_qianghua"));
  ASSERT_TRUE(shows("Text_process_N"));
  shoot("strengthen_master");
  ASSERT_TRUE(driver->tap("Button_close"));
  team->onTreasureTap(2);
  ASSERT_TRUE(shows("ScrollView_cailiao"));
  auto* treasures = dynamic_cast<app::ChangeBaojuLayer*>(driver->find("ChangeBaojuLayer"));
  ASSERT_NE(treasures, nullptr);
  ASSERT_TRUE(listFilled("ScrollView_cailiao", treasures->list(1).size()));
  shoot("treasure_picker");
  ASSERT_TRUE(driver->tap("Button_no"));

  // The reinforcement head leads to the reinforcements; a pet joins slot 7 through the picker.
  ASSERT_TRUE(driver->tap(*team->head(7).find("Image_tianjia")));
  ASSERT_TRUE(at("BackupScene"));
  ASSERT_TRUE(data().dyHero().isHaveCanWearPet()) << "an idle pet of a kind not standing waits";
  {
    engine::Node* mark = view<app::BackupScene>()->head(1).find("Image_shengpin");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible()) << "the empty open reinforcement head shows its red mark";
  }
  shoot("backup_lineup");
  ASSERT_TRUE(driver->tap("Button_qiehuan"));
  shoot("backup_bonds");
  ASSERT_TRUE(driver->tap("Button_qiehuan"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("FileNode_houyuan_1") != nullptr; }));
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("FileNode_houyuan_1"), "Image_tianjia")));
  ASSERT_TRUE(shows("Button_change_1"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_change_1"));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getData(7) != nullptr; })) << driver->alertText();
  EXPECT_EQ(server().slot(7)->hero_unique_id(), data().teamFormationData().getData(7)->hero_unique_id);
  EXPECT_EQ(server().slot(7)->hero_unique_id(), kDuskowl) << "the pet that left slot 6 is the one kind not standing";

  // A new login of the same account finds the slot filled by the server.
  ASSERT_NO_FATAL_FAILURE(logIn());
  const auto* slot = data().teamFormationData().getData(6);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->hero_unique_id, kFrostkit);
  EXPECT_EQ(data().dyHero().getHero(kFrostkit)->position, 6);
  EXPECT_EQ(data().dyHero().getHero(kDuskowl)->position, 7);
  EXPECT_EQ(data().teamFormationData().getData(7)->hero_unique_id, kDuskowl);
}

TEST_F(LineupRoad, FeedingBreakingThroughAndEnhancingAgreeWithTheServer) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  const std::int64_t gold = data().roleData().player_info().gold;
  ASSERT_EQ(gold, server().gold());
  const std::int64_t seeds = server().itemCount(kSeed);
  ASSERT_EQ(data().bagData().itemNum(kSeed, app::Define::Item_Type::ITEM), seeds);

  // Level-up with the two food pets auto-add picks.
  data().teamFormationData().nCurSelePet = 2;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenPetScene"));
  auto* pets = view<app::StrengthenPetScene>();
  ASSERT_NE(pets, nullptr);
  auto* levelUp = dynamic_cast<app::upgradePetNode*>(pets->tabNode());
  ASSERT_NE(levelUp, nullptr);
  shoot("pet_levelup");
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Image_add_1")));
  ASSERT_TRUE(shows("ScrollView_3"));
  ASSERT_TRUE(listFilled("ScrollView_3", 2)) << "a row for each of the two food pets";
  shoot("food_picker");
  ASSERT_TRUE(driver->tap("Button_no"));
  driver->settle();
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_tianjia_zd")));
  EXPECT_EQ(levelUp->slots(), (std::vector<std::int64_t>{kFood1, kFood2, 0, 0, 0}));
  shoot("pet_levelup_food");
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_leveup")));
  ASSERT_TRUE(replied([&] { return data().dyHero().getHero(kFood1) == nullptr; })) << driver->alertText();
  const app::HeroData* fed = data().dyHero().getHero(kEmberfox);
  // 34 of its own and 1000 from the food: 600 lifts it from 5 to 6, 434 are left.
  EXPECT_EQ(fed->level, 6);
  EXPECT_EQ(fed->exp, 434);
  EXPECT_EQ(server().hero(kEmberfox)->hero_level(), 6);
  EXPECT_EQ(server().hero(kEmberfox)->hero_exp(), 434);
  EXPECT_EQ(server().hero(kFood1), nullptr);
  EXPECT_EQ(server().hero(kFood2), nullptr);
  EXPECT_EQ(data().dyHero().getHero(kFood2), nullptr);
  ASSERT_TRUE(replied([&] { return data().roleData().player_info().gold == gold - 1000; }));
  EXPECT_EQ(server().gold(), gold - 1000);

  // Breakthrough of the same pet: step 1 costs 1000 gold and one seed.
  pets->selectTab(app::StrengthenPetScene::CUR_TYPE_TP);
  driver->settle();
  shoot("pet_breakthrough");
  ASSERT_TRUE(driver->tap("Button_buy"));
  ASSERT_TRUE(replied([&] { return data().dyHero().getHero(kEmberfox)->breakup_level == 1; })) << driver->alertText();
  EXPECT_EQ(server().hero(kEmberfox)->breakup_level(), 1);
  ASSERT_TRUE(replied([&] { return data().roleData().player_info().gold == gold - 2000; }));
  EXPECT_EQ(server().gold(), gold - 2000);
  EXPECT_EQ(server().itemCount(kSeed), seeds - 1);
  EXPECT_EQ(data().bagData().itemNum(kSeed, app::Define::Item_Type::ITEM), seeds - 1);
  // The result popup: the step before and after, closed by a tap once it has played.
  app::tipsTupoLayer* result = nullptr;
  ASSERT_TRUE(driver->runUntil([&] { return (result = view<app::tipsTupoLayer>()) && result->isOver(); }));
  shoot("pet_breakthrough_result");
  ASSERT_TRUE(driver->tap(*result));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::tipsTupoLayer>() == nullptr; }));
  // The tips icon lists the talent's traits, the first one now reached.
  ASSERT_TRUE(driver->tap("Image_tips"));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::ballAttrTipsLayer>() != nullptr; }));
  const auto& traits = view<app::ballAttrTipsLayer>()->shownRows();
  ASSERT_EQ(traits.size(), 2u);
  EXPECT_TRUE(traits[0].reached);
  EXPECT_FALSE(traits[1].reached);
  shoot("pet_breakthrough_tips");
  view<app::ballAttrTipsLayer>()->close();
  pets->selectTab(app::StrengthenPetScene::CUR_TYPE_TJ);
  driver->settle();
  shoot("pet_information");

  // Five enhancements of slot 2's first piece, from level 7: 800 + 900 + 1000 + 1100 + 1200.
  data().teamFormationData().nCurSeleEquip = 1;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenEquipScene"));
  shoot("equip_enhance");
  ASSERT_EQ(data().teamFormationData().getCurSeleEquip()->level, 7);
  ASSERT_TRUE(driver->tap("Button_buy5"));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleEquip()->level == 12; })) << driver->alertText();
  EXPECT_EQ(server().slot(2)->equip_info(0).level(), 12);
  ASSERT_TRUE(replied([&] { return data().roleData().player_info().gold == gold - 2000 - 5000; }));
  EXPECT_EQ(server().gold(), gold - 7000);
  shoot("equip_enhanced");
}

TEST_F(LineupRoad, OneTapEnhancementSpendsTheGoldOnTheLowestPiecesAndARefusalChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  data().teamFormationData().nCurSelePet = 3;
  ASSERT_NO_FATAL_FAILURE(enter("TeamScene"));
  const std::int64_t gold = server().gold();
  auto levels = [&] {
    std::vector<int> client, kept;
    for (const auto& piece : data().teamFormationData().getData(3)->equip_info) client.push_back(piece.level);
    for (const auto& piece : server().slot(3)->equip_info()) kept.push_back(piece.level());
    return std::pair{client, kept};
  };
  const auto before = levels().first;
  ASSERT_TRUE(driver->tap("Button_qianghua_all"));
  ASSERT_TRUE(replied([&] { return levels().first != before; })) << driver->alertText();
  ASSERT_TRUE(replied([&] { return data().roleData().player_info().gold == server().gold(); }));
  EXPECT_EQ(levels().first, levels().second);
  EXPECT_LT(server().gold(), gold);
  // The gold is spent to the last step it pays for: the pieces end within one level of each other.
  const auto after = levels().first;
  EXPECT_LE(*std::max_element(after.begin(), after.end()) - *std::min_element(after.begin(), after.end()), 1);
  EXPECT_LT(server().gold(), 100 * (*std::min_element(after.begin(), after.end()) + 1));
  shoot("team_scene_enhanced");
  // The enhance-master level-up popup of the first run is tapped away as a player would.
  if (auto* master = view<app::tipsMasterLayer>()) {
    ASSERT_TRUE(driver->runUntil([&] { return master->isOver(); }));
    ASSERT_TRUE(driver->tap(*master));
    ASSERT_TRUE(driver->runUntil([&] { return view<app::tipsMasterLayer>() == nullptr; }));
    driver->settle();
  }

  // Again: no step is paid for any more; the server refuses, the gold where-to-get popup comes
  // and nothing changes on either side.
  const std::int64_t left = server().gold();
  const int asked = sent(game_cmd::CEquipmentAutoEnhance);
  ASSERT_TRUE(driver->tap("Button_qianghua_all"));
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CEquipmentAutoEnhance) == asked + 1; }, 300)) << "the tap asks again";
  ASSERT_TRUE(driver->runUntil([&] { return view<app::GetWayLayer>() != nullptr; }, 300)) << driver->alertText();
  driver->settle();
  shoot("one_tap_gold_short");
  EXPECT_EQ(server().gold(), left);
  EXPECT_EQ(levels().first, after);
  EXPECT_EQ(levels().second, after);
}

// Slot 2's claw (grade 1, awaken level 0) ranked up and awakened, and its pet's bloodline
// trained from level 1 (progress 0 of 12; each attempt adds 10 for one crystal), once stopped
// mid-run and once run until the level rises.
TEST_F(LineupRoad, RankUpAwakeningAndBloodlineAgreeWithTheServer) {
  using IT = app::Define::Item_Type;
  constexpr std::int64_t kClawStone = 4001, kWakeDust = 4201, kCrystal = 4401;
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("growth"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  const std::int64_t gold = server().gold();
  const std::int64_t stones = server().heldCount(devserver::PlayerGoods::kEquipUp, kClawStone);
  const std::int64_t dust = server().itemCount(kWakeDust);
  const std::int64_t crystals = server().itemCount(kCrystal);
  ASSERT_EQ(data().bagData().itemNum(kClawStone, IT::EQUIP_UP), stones);
  auto agree = [&](std::int64_t spent) {
    return replied([&] { return data().roleData().player_info().gold == gold - spent; }) && server().gold() == gold - spent;
  };

  data().teamFormationData().nCurSelePet = 2;
  data().teamFormationData().nCurSeleEquip = 1;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenEquipScene"));
  auto* equip = view<app::StrengthenEquipScene>();
  ASSERT_NE(equip, nullptr);
  ASSERT_TRUE(driver->tap("CheckBox_shengjie"));
  auto* rankUp = dynamic_cast<app::upgradeEquipNode*>(equip->tabNode());
  ASSERT_NE(rankUp, nullptr);
  EXPECT_EQ(rankUp->cost(), 2000);
  EXPECT_EQ(textOf("Text_daoju_num_1"), std::to_string(stones) + "/2");
  shoot("equip_rankup");
  ASSERT_TRUE(driver->tap(*rankUp->ui().find("Button_buy")));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleEquip()->grade == 2; })) << driver->alertText();
  EXPECT_EQ(server().slot(2)->equip_info(0).grade(), 2);
  EXPECT_TRUE(agree(2000));
  EXPECT_EQ(server().heldCount(devserver::PlayerGoods::kEquipUp, kClawStone), stones - 2);
  EXPECT_EQ(data().bagData().itemNum(kClawStone, IT::EQUIP_UP), stones - 2);
  ASSERT_TRUE(driver->runUntil([&] { return view<app::tipsShengJieLayer>() != nullptr; }));
  shoot("equip_rankup_result");
  view<app::tipsShengJieLayer>()->close();
  ASSERT_NE(dynamic_cast<app::upgradeEquipNode*>(equip->tabNode()), nullptr) << "the reply rebuilt the rank-up tab";

  ASSERT_TRUE(driver->tap("CheckBox_juexing"));
  auto* awaken = dynamic_cast<app::wakeupEquipNode*>(equip->tabNode());
  ASSERT_NE(awaken, nullptr);
  // The rank-up's effect plays once over the scene; the tab is read once it has gone.
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("TX_equip") == nullptr; }, 600));
  shoot("equip_awaken");
  ASSERT_TRUE(driver->tap(*awaken->ui().find("Button_buy")));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleEquip()->wakeup_level == 1; })) << driver->alertText();
  EXPECT_EQ(server().slot(2)->equip_info(0).wakeup_level(), 1);
  EXPECT_TRUE(agree(4000));
  EXPECT_EQ(server().itemCount(kWakeDust), dust - 1);
  EXPECT_EQ(data().bagData().itemNum(kWakeDust, IT::ITEM), dust - 1);
  ASSERT_TRUE(driver->runUntil([&] { return view<app::tipsJueXingLayer>() && view<app::tipsJueXingLayer>()->isOver(); }));
  EXPECT_TRUE(app::findBelow(*view<app::tipsJueXingLayer>(), "FileNode_icon_2")->isVisible());
  shoot("equip_awaken_result");
  view<app::tipsJueXingLayer>()->close();

  // Bloodline: the automatic run stopped while its first request is out ends after that reply.
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenPetScene"));
  auto* pets = view<app::StrengthenPetScene>();
  ASSERT_NE(pets, nullptr);
  pets->selectTab(app::StrengthenPetScene::CUR_TYPE_XT);
  driver->settle();
  auto* bloodline = dynamic_cast<app::cultivatePetNode*>(pets->tabNode());
  ASSERT_NE(bloodline, nullptr);
  EXPECT_EQ(textOf("Text_xuetong_num"), "血統進度：0/12");
  shoot("pet_bloodline");
  // The server holds its first reply, so the picture shows the run under way.
  driver->game().setHoldReplies(true);
  ASSERT_TRUE(driver->tap(*bloodline->ui().find("Button_peiyang_zd")));
  ASSERT_TRUE(bloodline->isAutoCultivateing());
  ASSERT_NE(bloodline->stopLayer(), nullptr);
  EXPECT_TRUE(driver->screenshotAwaitingHeldReply("lineup/pet_bloodline_auto"));
  // Tapped at once, while the first request is still out.
  ASSERT_NE(bloodline->stopLayer(), nullptr);
  ASSERT_TRUE(driver->tap(*app::findBelow(*bloodline->stopLayer(), "Button_stop")));
  EXPECT_FALSE(bloodline->isAutoCultivateing());
  driver->game().setHoldReplies(false);
  driver->game().releaseHeldReplies();
  auto progress = [&] { return data().dyHero().getHero(kEmberfox)->cultivate_info->cultivate_exp; };
  ASSERT_TRUE(replied([&] { return progress() == 10; })) << driver->alertText();
  driver->settle();
  EXPECT_EQ(server().hero(kEmberfox)->cultivate_info().cultivate_exp(), 10) << "no further attempt went out";
  EXPECT_EQ(server().itemCount(kCrystal), crystals - 1);

  // Run again: the next attempt fills the 12 and the run ends with the result popup.
  ASSERT_TRUE(driver->tap(*bloodline->ui().find("Button_peiyang_zd")));
  ASSERT_TRUE(replied([&] { return view<app::tipsXuetongLayer>() != nullptr; })) << driver->alertText();
  EXPECT_FALSE(bloodline->isAutoCultivateing());
  EXPECT_EQ(bloodline->stopLayer(), nullptr);
  const app::HeroData* trained = data().dyHero().getHero(kEmberfox);
  EXPECT_EQ(trained->cultivate_info->cultivate_level, 2);
  EXPECT_EQ(trained->cultivate_info->cultivate_exp, 8);
  EXPECT_EQ(server().hero(kEmberfox)->cultivate_info().cultivate_level(), 2);
  EXPECT_EQ(server().hero(kEmberfox)->cultivate_info().cultivate_exp(), 8);
  ASSERT_TRUE(replied([&] { return data().bagData().itemNum(kCrystal, IT::ITEM) == crystals - 2; }));
  EXPECT_EQ(server().itemCount(kCrystal), crystals - 2);
  shoot("pet_bloodline_result");
}

// From level 40 the level-up button opens the one-key popup: it proposes the idle food pets,
// and the server's answer is applied to the tab (level, experience, the eaten pets, the gold).
// A rank-up material's cell opens its where-to-get popup; the stage it leads to offers the way
// back, which reopens the rank-up tab of the same equipment.
TEST_F(LineupRoad, AMaterialsStageLeadsBackToTheRankUpTab) {
  driver->game().tollgates().recordWin(40003, 3);  // the stage that drops the claw stone
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("growth"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  data().teamFormationData().nCurSelePet = 2;
  data().teamFormationData().nCurSeleEquip = 1;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenEquipScene"));
  ASSERT_TRUE(driver->tap("CheckBox_shengjie"));
  driver->settle();
  auto* rankUp = dynamic_cast<app::upgradeEquipNode*>(view<app::StrengthenEquipScene>()->tabNode());
  ASSERT_NE(rankUp, nullptr);
  engine::Node* material = rankUp->ui().find("FileNode_daoju_1");
  ASSERT_NE(material, nullptr);
  ASSERT_TRUE(driver->tap(*app::findBelow(*material, "Image_itemIcon")));
  ASSERT_TRUE(shows("GetWayLayer")) << "the material's where-to-get popup";
  driver->settle();
  auto* popup = dynamic_cast<app::GetWayLayer*>(driver->find("GetWayLayer"));
  ASSERT_NE(popup, nullptr);
  const auto& sources = popup->sources();
  const auto stage = std::find_if(sources.begin(), sources.end(), [&](const app::DropSource& s) {
    return s.kind == app::DropSource::Stage && s.arg == 40003;
  });
  ASSERT_NE(stage, sources.end()) << "the claw stone's stage";
  popup->goTo(*stage);
  ASSERT_TRUE(at("TollgateScene"));
  // The stage dialog's own back button (the map's bar has one of that name too).
  const auto dialogBack = [&]() -> engine::Node* {
    for (engine::Node* n = driver->find("Button_challenge"); n != nullptr; n = n->parent())
      if (dynamic_cast<app::TollgateMessageLayer*>(n)) return app::findBelow(*n, "Button_back");
    return nullptr;
  };
  ASSERT_TRUE(driver->runUntil([&] { return dialogBack() && dialogBack()->isVisible(); }, 1200))
      << "the stage dialog offers the way back";
  // The dialog opens at once, while the chapter's title intro still brings the name in: the
  // picture shows the map once the name rests in its plate.
  ASSERT_TRUE(driver->runUntil([&] {
    const engine::Node* name = driver->find("Text_fubendi");
    return name && name->scale() == 1.0f && name->opacity() == 255;
  }, 300));
  driver->settle();
  driver->screenshot("lineup/stage_dialog_way_back");
  driver->runUntil([] { return false; }, 90);  // the chapter's title intro holds input meanwhile
  ASSERT_TRUE(driver->tap(*dialogBack()));
  ASSERT_TRUE(at("StrengthenEquipScene"));
  driver->settle();
  EXPECT_NE(dynamic_cast<app::upgradeEquipNode*>(view<app::StrengthenEquipScene>()->tabNode()), nullptr)
      << "back on the rank-up tab";
}

TEST_F(LineupRoad, OneKeyLevelUpIsAppliedFromTheServersAnswer) {
  ASSERT_NO_FATAL_FAILURE(logInFromTheOneKeyLevel(12));
  const std::int64_t gold = server().gold();
  data().teamFormationData().nCurSelePet = 2;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenPetScene"));
  auto* pets = view<app::StrengthenPetScene>();
  auto* levelUp = dynamic_cast<app::upgradePetNode*>(pets->tabNode());
  ASSERT_NE(levelUp, nullptr);
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_leveup")));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::KeyUpgradeLayer>() != nullptr; }));
  auto* popup = view<app::KeyUpgradeLayer>();
  EXPECT_EQ(popup->count(), popup->plan().maxCount());
  ASSERT_EQ(popup->plan().maxCount(), 2) << "the two idle food pets, nothing else";
  const std::int64_t cost = popup->plan().goldOf(2);
  shoot("pet_onekey");
  ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_ok")));
  ASSERT_TRUE(replied([&] { return data().dyHero().getHero(kFood1) == nullptr && data().dyHero().getHero(kFood2) == nullptr; }))
      << driver->alertText();
  ASSERT_TRUE(replied([&] { return data().roleData().player_info().gold == gold - cost; }));
  EXPECT_EQ(server().gold(), gold - cost);
  const app::HeroData* fed = data().dyHero().getHero(kEmberfox);
  EXPECT_EQ(fed->level, server().hero(kEmberfox)->hero_level());
  EXPECT_EQ(fed->exp, server().hero(kEmberfox)->hero_exp());
  EXPECT_GT(fed->level, 5);
  EXPECT_EQ(server().hero(kFood1), nullptr);
  shoot("pet_onekey_done");
}

// The ball cell of the lineup opens the ball growth scene: auto-add fills the five slots with the
// smallest units, the level-up and the awakening are applied from the server's answers, and
// server and client agree on the ball, the gold, the units, the dust and the spare balls.
TEST_F(LineupRoad, BallLevelUpAndAwakeningAgreeWithTheServer) {
  using IT = app::Define::Item_Type;
  constexpr std::int64_t kSmallUnit = 10003, kDust = 4301, kSpareBall = 501;
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("balls"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  const std::int64_t gold = server().gold();
  const std::int64_t units = server().itemCount(kSmallUnit);
  ASSERT_TRUE(replied([&] { return data().bagData().itemNum(kSmallUnit, IT::ITEM) == units; }));
  auto agree = [&](std::int64_t spent) {
    return replied([&] { return data().roleData().player_info().gold == gold - spent; }) && server().gold() == gold - spent;
  };

  ASSERT_NO_FATAL_FAILURE(enter("TeamScene"));
  view<app::TeamScene>()->OnClick(2);
  ASSERT_TRUE(driver->tap("FileNode_morlomon_ball"));
  ASSERT_TRUE(at("StrengthenBallScene"));
  driver->settle();
  auto* scene = view<app::StrengthenBallScene>();
  ASSERT_NE(scene, nullptr);
  auto* levelUp = dynamic_cast<app::upgradeBallNode*>(scene->tabNode());
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(textOf("Text_level_N"), "等級 1");
  shoot("ball_levelup");
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_tianjia_zd")));
  EXPECT_EQ(levelUp->selection(), (app::upgradeBallNode::Selection{1, 2, 3, 4, 5}));
  EXPECT_EQ(levelUp->needGold(), 1500) << "five units of 100 at three gold each";
  EXPECT_EQ(textOf("Text_gain_N"), "+2");
  shoot("ball_levelup_filled");
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_leveup")));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleBall()->level == 3; })) << driver->alertText();
  EXPECT_EQ(data().teamFormationData().getCurSeleBall()->exp, 100);
  EXPECT_EQ(server().hero(kEmberfox)->morlball_info().level(), 3);
  EXPECT_EQ(server().hero(kEmberfox)->morlball_info().exp(), 100);
  EXPECT_TRUE(agree(1500));
  EXPECT_EQ(server().itemCount(kSmallUnit), units - 5);
  EXPECT_EQ(data().bagData().itemNum(kSmallUnit, IT::ITEM), units - 5);
  EXPECT_EQ(levelUp->selection(), app::upgradeBallNode::Selection{}) << "the slots are emptied";
  EXPECT_EQ(levelUp->units().size(), static_cast<std::size_t>(data().bagData().getAllupgradeBallID().size()));

  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Image_add_1")));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::addupgradeItemLayer>() != nullptr; }));
  auto* picker = view<app::addupgradeItemLayer>();
  driver->runUntil([&] { return false; }, 30);
  EXPECT_TRUE(picker->toggle(1, true));
  shoot("ball_picker");
  for (int position = 2; position <= 5; ++position) { EXPECT_TRUE(picker->toggle(position, true)) << position; }
  EXPECT_FALSE(picker->toggle(6, true)) << "five slots at most";
  EXPECT_TRUE(picker->toggle(2, false));
  EXPECT_TRUE(picker->toggle(6, true)) << "the freed slot takes the next tick";
  EXPECT_EQ(picker->selection(), (app::addupgradeItemLayer::Selection{1, 6, 3, 4, 5}));
  picker->confirm();
  driver->settle();
  EXPECT_EQ(levelUp->selection()[0], 1);
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_tips")));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::ballAttrTipsLayer>() != nullptr; }));
  shoot("ball_tips");
  view<app::ballAttrTipsLayer>()->close();

  // The arrows go to the nearest battle slots whose pet carries a ball (slots 2 and 3), wrapping;
  // the chosen units stay.
  ASSERT_TRUE(driver->tap("Button_right"));
  EXPECT_EQ(data().teamFormationData().nCurSelePet, 3);
  EXPECT_EQ(data().teamFormationData().getCurSeleBall()->morlball_id, 502);
  EXPECT_EQ(levelUp->selection()[0], 1);
  ASSERT_TRUE(driver->tap("Button_right"));
  EXPECT_EQ(data().teamFormationData().nCurSelePet, 2);
  ASSERT_TRUE(driver->tap("Button_left"));
  EXPECT_EQ(data().teamFormationData().nCurSelePet, 3);
  ASSERT_TRUE(driver->tap("Button_left"));
  EXPECT_EQ(data().teamFormationData().nCurSelePet, 2);

  const std::int64_t dust = server().itemCount(kDust);
  const std::int64_t spares = server().heldCount(devserver::PlayerGoods::kBall, kSpareBall);
  ASSERT_TRUE(driver->tap("CheckBox_juexing"));
  auto* awaken = dynamic_cast<app::wakeupBallNode*>(scene->tabNode());
  ASSERT_NE(awaken, nullptr);
  EXPECT_EQ(awaken->needGold(), 3000);
  EXPECT_TRUE(awaken->isMeetItem());
  shoot("ball_awaken");
  ASSERT_TRUE(driver->tap(*awaken->ui().find("Button_buy")));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleBall()->wakeup_level == 1; })) << driver->alertText();
  EXPECT_EQ(server().hero(kEmberfox)->morlball_info().wakeup_level(), 1);
  EXPECT_TRUE(agree(1500 + 3000));
  EXPECT_EQ(server().itemCount(kDust), dust - 1);
  EXPECT_EQ(data().bagData().itemNum(kDust, IT::ITEM), dust - 1);
  EXPECT_EQ(server().heldCount(devserver::PlayerGoods::kBall, kSpareBall), spares - 1);
  EXPECT_TRUE(replied([&] { return data().bagData().itemNum(kSpareBall, IT::PET_BALL) == spares - 1; }));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::tipsJueXingLayer>() != nullptr; }));
  driver->runUntil([] { return false; }, 120);  // the popup's lines come in one after another
  for (const char* equipmentCell : {"FileNode_icon_1", "FileNode_icon_2"})
    EXPECT_FALSE(app::findBelow(*view<app::tipsJueXingLayer>(), equipmentCell)->isVisible()) << equipmentCell;
  shoot("ball_awaken_result");
}

// The attack treasure cell of the lineup opens the treasure growth scene: auto-add, the level-up,
// a refine and a take-off go through the server, which agrees with the client on the treasure,
// the gold, the eaten fodder, the used copy and the refine stone.
TEST_F(LineupRoad, TreasureLevelUpRefineAndTakeOffAgreeWithTheServer) {
  using IT = app::Define::Item_Type;
  constexpr std::int64_t kBlade = 300000, kUntouchedBlade = 300104, kStone = 5001;
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("treasures"));
  ASSERT_TRUE(driver->runUntil([&] { return data().treasureData().getItem(kBlade) != nullptr; }));
  const std::int64_t gold = server().gold();
  auto agree = [&](std::int64_t spent) {
    return replied([&] { return data().roleData().player_info().gold == gold - spent; }) && server().gold() == gold - spent;
  };
  auto treasure = [&](std::int64_t id) { return data().treasureData().getItem(id); };

  ASSERT_NO_FATAL_FAILURE(enter("TeamScene"));
  view<app::TeamScene>()->OnClick(1);
  ASSERT_TRUE(driver->tap("FileNode_baoju_attack"));
  ASSERT_TRUE(at("StrengthenBJScene"));
  driver->settle();
  auto* scene = view<app::StrengthenBJScene>();
  ASSERT_NE(scene, nullptr);
  auto* levelUp = dynamic_cast<app::upgradeBaojuNode*>(scene->tabNode());
  ASSERT_NE(levelUp, nullptr);
  shoot("treasure_levelup");
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_tianjia_zd")));
  const app::upgradeBaojuNode::Places fodder = levelUp->places();
  ASSERT_TRUE(std::none_of(fodder.begin(), fodder.end(), [](std::int64_t id) { return id == 0; }));
  for (std::int64_t id : fodder) {
    EXPECT_EQ(treasure(id)->position, 0) << id;
    EXPECT_NE(id, kUntouchedBlade) << "a quality-4 blade waits for the purple level";
  }
  const double cost = levelUp->cost();
  EXPECT_GT(cost, 0);
  shoot("treasure_levelup_filled");
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_leveup")));
  ASSERT_TRUE(replied([&] { return treasure(fodder[0]) == nullptr && treasure(kBlade)->level > 1; })) << driver->alertText();
  EXPECT_EQ(treasure(kBlade)->level, server().treasure(kBlade)->level());
  EXPECT_EQ(treasure(kBlade)->exp, server().treasure(kBlade)->exp());
  EXPECT_TRUE(agree(static_cast<std::int64_t>(cost)));
  for (std::int64_t id : fodder) {
    EXPECT_EQ(treasure(id), nullptr) << id;
    EXPECT_EQ(server().treasure(id), nullptr) << id;
  }
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Image_add_1")));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::addupgradeBJLayer>() != nullptr; }));
  driver->runUntil([&] { return false; }, 30);
  shoot("treasure_food_picker");  // the feeding picker, not the lineup's treasure picker
  view<app::addupgradeBJLayer>()->close();

  const std::int64_t stones = server().itemCount(kStone);
  ASSERT_TRUE(driver->tap("CheckBox_jinglian"));
  auto* refine = dynamic_cast<app::refiningBaojuNode*>(scene->tabNode());
  ASSERT_NE(refine, nullptr);
  EXPECT_EQ(refine->needGold(), 500);
  EXPECT_TRUE(refine->isMeetItem());
  shoot("treasure_refine");
  ASSERT_TRUE(driver->tap(*refine->ui().find("Button_buy")));
  ASSERT_TRUE(replied([&] { return treasure(kBlade)->refine_level == 1; })) << driver->alertText();
  EXPECT_EQ(server().treasure(kBlade)->refine_level(), 1);
  EXPECT_TRUE(agree(static_cast<std::int64_t>(cost) + 500));
  EXPECT_EQ(server().itemCount(kStone), stones - 1);
  EXPECT_EQ(data().bagData().itemNum(kStone, IT::ITEM), stones - 1);
  EXPECT_EQ(server().treasure(kUntouchedBlade), nullptr);
  EXPECT_TRUE(replied([&] { return treasure(kUntouchedBlade) == nullptr; }));
  shoot("treasure_refine_done");

  // Slot 1 wears no defence treasure: the arrow shows the empty place, and back.
  ASSERT_TRUE(driver->tap("Button_you"));
  EXPECT_EQ(data().teamFormationData().getCurSeleTreasure().first, nullptr);
  EXPECT_EQ(textOf("Text_refine_now_N"), "精煉0級");
  EXPECT_EQ(refine->needGold(), 0);
  ASSERT_TRUE(driver->tap("Button_zuo"));
  EXPECT_EQ(data().teamFormationData().getCurSeleTreasure().second, kBlade);

  ASSERT_TRUE(driver->tap("CheckBox_jiban"));
  auto* bonds = dynamic_cast<app::jiBanBaojuNode*>(scene->tabNode());
  ASSERT_NE(bonds, nullptr);
  EXPECT_EQ(bonds->rows(), 2) << "the two pets whose bond asks for the blade";
  shoot("treasure_bonds");

  ASSERT_TRUE(driver->tap("Button_xiexia"));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getData(1)->atk_treasure_unique_id == 0; })) << driver->alertText();
  EXPECT_EQ(server().slot(1)->atk_treasure_unique_id(), 0);
  EXPECT_EQ(treasure(kBlade)->position, 0);
  EXPECT_EQ(server().treasure(kBlade)->position(), 0);
  EXPECT_EQ(data().teamFormationData().getCurSeleTreasure().first, nullptr) << "the scene shows the empty place";
  ASSERT_TRUE(driver->tap("CheckBox_leveup"));
  EXPECT_EQ(textOf("Text_exp_N"), "經驗 0/0");
  shoot("treasure_empty");
}

// From level 40 the treasure tab's right button opens the one-key popup over the exp treasures;
// the server's answer is applied to the tab like a manual level-up.
TEST_F(LineupRoad, OneKeyTreasureLevelUpIsAppliedFromTheServersAnswer) {
  constexpr std::int64_t kBlade = 300000;
  ASSERT_NO_FATAL_FAILURE(logInAs("onekeytreasure", 45, 12));
  ASSERT_TRUE(driver->runUntil([&] { return data().treasureData().getItem(kBlade) != nullptr; }));
  const std::int64_t gold = server().gold();
  data().teamFormationData().nCurSelePet = 1;
  data().teamFormationData().nCurSeleTreasure = 1;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenBJScene"));
  auto* levelUp = dynamic_cast<app::upgradeBaojuNode*>(view<app::StrengthenBJScene>()->tabNode());
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(textOf("Text_leveup"), "一鍵升級");
  ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_leveup")));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::KeyUpgradeLayer>() != nullptr; }));
  auto* popup = view<app::KeyUpgradeLayer>();
  ASSERT_EQ(popup->plan().maxCount(), 4) << "the four idle exp treasures, nothing else";
  const std::int64_t cost = popup->plan().goldOf(4);
  shoot("treasure_onekey");
  ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_ok")));
  ASSERT_TRUE(replied([&] { return data().treasureData().getItem(kBlade)->level > 1; })) << driver->alertText();
  ASSERT_TRUE(replied([&] { return data().roleData().player_info().gold == gold - cost; }));
  EXPECT_EQ(server().gold(), gold - cost);
  EXPECT_EQ(data().treasureData().getItem(kBlade)->level, server().treasure(kBlade)->level());
  EXPECT_EQ(data().treasureData().getItem(kBlade)->exp, server().treasure(kBlade)->exp());
  for (std::int64_t fed : {300100, 300101, 300102, 300103}) {
    EXPECT_EQ(server().treasure(fed), nullptr) << fed;
    EXPECT_TRUE(replied([&] { return data().treasureData().getItem(fed) == nullptr; })) << fed;
  }
}

// The tutorial's ball steps: the ball cell at step 155 opens the scene at 156, the pointer leads
// through auto-add (157) and the level-up (158), and the answer returns to the home screen.
TEST_F(LineupRoad, TheTutorialLeadsThroughTheBallLevelUp) {
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("ballguide"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  auto& step = data().roleData().player_info().guide;
  data().teamFormationData().nCurSelePet = 2;
  step = 155;
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  ASSERT_TRUE(handShown()) << "the lineup points at the ball cell";
  shoot("tutorial_ball_cell");
  ASSERT_TRUE(followHand());
  ASSERT_TRUE(at("StrengthenBallScene"));
  EXPECT_EQ(step, 156);
  auto pointer = [&] { return driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120); };
  ASSERT_TRUE(pointer());
  driver->settle();
  shoot("ball_tutorial");
  ASSERT_TRUE(driver->tap("Button_tianjia_zd"));
  EXPECT_EQ(step, 157);
  auto* levelUp = dynamic_cast<app::upgradeBallNode*>(view<app::StrengthenBallScene>()->tabNode());
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->selection(), (app::upgradeBallNode::Selection{1, 2, 3, 4, 5})) << "the pointer's tap ran auto-add";
  ASSERT_TRUE(pointer());
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_leveup"));
  EXPECT_EQ(step, 158);
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  EXPECT_EQ(server().hero(kEmberfox)->morlball_info().level(), 3);
}

}  // namespace

namespace {

// The tutorial's equipment steps: at 98 the hand on the rank-up tab opens it at 99, the hand on
// its button saves the step and ranks up (100), and closing the result moves the step to 101.
TEST_F(LineupRoad, TheTutorialLeadsThroughTheEquipmentRankUp) {
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("equipguide"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  auto& step = data().roleData().player_info().guide;
  auto savedStep = [&] { return driver->game().player().info.guide(); };
  auto pointer = [&] { return driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120); };
  data().teamFormationData().nCurSelePet = 2;
  data().teamFormationData().nCurSeleEquip = 1;
  step = 98;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenEquipScene"));
  auto* equip = view<app::StrengthenEquipScene>();
  ASSERT_NE(equip, nullptr);
  ASSERT_TRUE(pointer());
  driver->settle();
  shoot("equip_tutorial_tab");
  ASSERT_TRUE(driver->tap("CheckBox_shengjie"));
  EXPECT_EQ(step, 99);
  EXPECT_EQ(equip->currentTab(), app::StrengthenEquipScene::CUR_TYPE_SJ);
  auto* rankUp = dynamic_cast<app::upgradeEquipNode*>(equip->tabNode());
  ASSERT_NE(rankUp, nullptr) << "the pointer's tap rebuilt the rank-up tab";
  for (const char* box : {"CheckBox_qianghua", "CheckBox_shengjie", "CheckBox_juexing"})
    EXPECT_EQ(dynamic_cast<engine::CheckBox*>(driver->find(box))->isSelected(), std::string(box) == "CheckBox_shengjie") << box;

  ASSERT_TRUE(pointer());
  driver->settle();
  shoot("equip_tutorial_rankup");
  ASSERT_TRUE(driver->tap(*rankUp->ui().find("Button_buy")));
  EXPECT_EQ(step, 100);
  ASSERT_TRUE(driver->runUntil([&] { return savedStep() == 99; }, 600)) << "the tap saved the tutorial's progress";
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleEquip()->grade == 2; })) << driver->alertText();
  EXPECT_EQ(server().slot(2)->equip_info(0).grade(), 2);

  app::tipsShengJieLayer* result = nullptr;
  ASSERT_TRUE(driver->runUntil([&] { return (result = view<app::tipsShengJieLayer>()) && result->isOver(); }));
  EXPECT_EQ(step, 100) << "the step waits for the result to close";
  ASSERT_TRUE(driver->tap(*result));
  ASSERT_TRUE(driver->runUntil([&] { return view<app::tipsShengJieLayer>() == nullptr; }));
  EXPECT_EQ(step, 101);
  ASSERT_TRUE(pointer()) << "the scene goes on with the step's dialogue";

  // The dialogues after the rank-up, one after the other, then home at step 103.
  for (const std::int64_t next : {102, 131, 132, 133}) {
    ASSERT_TRUE(tapDialogue()) << next;
    EXPECT_EQ(step, next);
  }
  ASSERT_TRUE(tapDialogue());
  EXPECT_EQ(step, 103);
  EXPECT_TRUE(at("HomeScene"));
}

}  // namespace

namespace {

// From the lineup (step 80) to the first equipment piece and two five-times enhancements, each
// tap saving the step it was shown at, then the two dialogues and home.
TEST_F(LineupRoad, TheTutorialLeadsFromTheLineupThroughTwoFiveTimesEnhancements) {
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("enhanceguide"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  data().teamFormationData().nCurSelePet = 1;
  data().teamFormationData().nCurSeleEquip = 3;
  guide() = 80;
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  ASSERT_TRUE(followHand()) << "a hand on head 2";
  EXPECT_EQ(guide(), 81);
  EXPECT_EQ(view<app::TeamScene>()->selected(), 2);
  ASSERT_TRUE(handShown()) << "a hand on the first equipment cell";
  shoot("tutorial_equip_cell");
  ASSERT_TRUE(followHand());
  ASSERT_TRUE(at("StrengthenEquipScene"));
  EXPECT_EQ(guide(), 82);
  EXPECT_EQ(data().teamFormationData().nCurSeleEquip, 1);
  const int level = data().teamFormationData().getCurSeleEquip()->level;

  ASSERT_TRUE(handShown()) << "a hand on five times";
  shoot("tutorial_enhance_five");
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 83);
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleEquip()->level == level + 5; })) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 82; }, 300));
  ASSERT_TRUE(followHand()) << "the rebuilt tab points at five times again";
  EXPECT_EQ(guide(), 84);
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getCurSeleEquip()->level == level + 10; })) << driver->alertText();
  EXPECT_EQ(server().slot(2)->equip_info(0).level(), level + 10);
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 83; }, 300));
  ASSERT_TRUE(replied([&] { return data().roleData().player_info().gold == server().gold(); }));

  ASSERT_TRUE(tapDialogue());
  EXPECT_EQ(guide(), 85);
  ASSERT_TRUE(tapDialogue());
  EXPECT_EQ(guide(), 86);
  EXPECT_TRUE(at("HomeScene"));
}

// A replacing pet chosen through the hand (step 213 saves first), the dialogue the lineup shows
// when the change arrives, the one-tap enhancement under the hand, and the last dialogue, which
// ends the tutorial on both sides.
TEST_F(LineupRoad, TheTutorialsLastStepsReplaceAPetEnhanceAllAndEndTheTutorial) {
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("lastguide"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  data().teamFormationData().nCurSelePet = 6;
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  guide() = 213;
  ASSERT_TRUE(driver->tap("Button_replce"));
  ASSERT_TRUE(handShown()) << "a hand on the first row";
  shoot("tutorial_pet_picker");
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 215);
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 213; }, 300));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getData(6)->hero_unique_id == kFrostkit; })) << driver->alertText();
  EXPECT_EQ(server().slot(6)->hero_unique_id(), kFrostkit);

  ASSERT_TRUE(tapDialogue()) << "the lineup goes on with step 215 when the change arrives";
  EXPECT_EQ(guide(), 216);
  ASSERT_TRUE(handShown()) << "a hand on the one-tap enhancement";
  shoot("tutorial_one_tap");
  const std::int64_t gold = server().gold();
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 223);
  ASSERT_TRUE(replied([&] { return server().gold() < gold && data().roleData().player_info().gold == server().gold(); }))
      << driver->alertText();
  for (int kind = 0; kind < 4; ++kind)
    EXPECT_EQ(data().teamFormationData().getData(6)->equip_info[kind].level, server().slot(6)->equip_info(kind).level());
  ASSERT_TRUE(tapDialogue()) << "the success reply checks again";
  EXPECT_EQ(guide(), 0);
  EXPECT_TRUE(driver->runUntil([&] { return savedGuide() == 0; }, 300));
}

// Step 135 chooses before it saves; the lineup then points at its back button. Step 180 opens
// the treasure picker, whose first row ends the tutorial on the client without a save.
TEST_F(LineupRoad, TheTutorialChoosesAPetAndATreasureThroughThePickers) {
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("pickerguide"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  data().teamFormationData().nCurSelePet = 6;
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  guide() = 135;
  ASSERT_TRUE(driver->tap("Button_replce"));
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 136);
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 135; }, 300));
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getData(6)->hero_unique_id == kFrostkit; })) << driver->alertText();
  ASSERT_TRUE(handShown()) << "a hand on the back button";
  shoot("tutorial_back");
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 137);
  ASSERT_TRUE(at("HomeScene"));

  guide() = 179;
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  ASSERT_TRUE(followHand()) << "a hand on head 1";
  EXPECT_EQ(guide(), 180);
  ASSERT_TRUE(followHand()) << "a hand on the attack treasure";
  EXPECT_EQ(guide(), 181);
  auto* picker = dynamic_cast<app::ChangeBaojuLayer*>(driver->find("ChangeBaojuLayer"));
  ASSERT_NE(picker, nullptr);
  ASSERT_FALSE(picker->list(1).empty());
  const std::int64_t first = picker->list(1).front();
  ASSERT_TRUE(handShown()) << "a hand on the first treasure";
  shoot("tutorial_treasure_picker");
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 0);
  ASSERT_TRUE(replied([&] { return data().teamFormationData().getData(1)->atk_treasure_unique_id == first; })) << driver->alertText();
  EXPECT_EQ(server().slot(1)->atk_treasure_unique_id(), first);
  EXPECT_EQ(savedGuide(), 135) << "neither the back button nor the treasure step saves";
}

// The level-up tab's steps 40-45 through the food picker, the breakthrough tab's step 60 with
// its result popup, then from the lineup's model (step 220) to the breakthrough tab and its
// button (221, 222).
TEST_F(LineupRoad, TheTutorialFeedsAPetAndBreaksItThrough) {
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("petguide"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  data().teamFormationData().nCurSelePet = 2;
  guide() = 40;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenPetScene"));
  ASSERT_TRUE(followHand()) << "a hand on the first add sign";
  EXPECT_EQ(guide(), 41);
  ASSERT_TRUE(handShown()) << "a hand on the first row of the food picker";
  shoot("tutorial_food_picker");
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 42);
  auto* picker = view<app::addupgradePetLayer>();
  ASSERT_NE(picker, nullptr);
  const std::int64_t food = picker->pets().front();
  EXPECT_EQ(picker->selection().front(), food);
  ASSERT_TRUE(followHand()) << "a hand on the confirm button";
  EXPECT_EQ(guide(), 43);
  auto* levelUp = dynamic_cast<app::upgradePetNode*>(view<app::StrengthenPetScene>()->tabNode());
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->slots().front(), food);
  ASSERT_TRUE(followHand()) << "a hand on the level-up button";
  EXPECT_EQ(guide(), 44);
  ASSERT_TRUE(replied([&] { return data().dyHero().getHero(food) == nullptr && server().hero(food) == nullptr; })) << driver->alertText();
  EXPECT_EQ(data().dyHero().getHero(kEmberfox)->exp, server().hero(kEmberfox)->hero_exp());
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 43; }, 300));
  ASSERT_TRUE(tapDialogue());
  EXPECT_EQ(guide(), 45);
  ASSERT_TRUE(tapDialogue());
  EXPECT_EQ(guide(), 46);
  ASSERT_TRUE(at("HomeScene"));

  // Step 60 on slot 3's pet: the tap breaks through and saves step 61, whose result popup,
  // closed, leads home at 62.
  constexpr std::int64_t kTidecat = 100002;
  data().teamFormationData().nCurSelePet = 3;
  guide() = 60;
  ASSERT_NO_FATAL_FAILURE(enter("StrengthenPetScene"));
  view<app::StrengthenPetScene>()->selectTab(app::StrengthenPetScene::CUR_TYPE_TP);
  ASSERT_TRUE(followHand()) << "a hand on the breakthrough button";
  EXPECT_EQ(guide(), 61);
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 61; }, 300));
  ASSERT_TRUE(replied([&] { return data().dyHero().getHero(kTidecat)->breakup_level == 1; })) << driver->alertText();
  EXPECT_EQ(server().hero(kTidecat)->breakup_level(), 1);
  app::tipsTupoLayer* result = nullptr;
  ASSERT_TRUE(driver->runUntil([&] { return (result = view<app::tipsTupoLayer>()) && result->isOver(); }));
  ASSERT_TRUE(driver->tap(*result));
  EXPECT_EQ(guide(), 62);
  ASSERT_TRUE(at("HomeScene"));

  data().teamFormationData().nCurSelePet = 2;
  guide() = 220;
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  ASSERT_TRUE(followHand()) << "a hand on the pet's model";
  ASSERT_TRUE(at("StrengthenPetScene"));
  EXPECT_EQ(guide(), 221);
  ASSERT_TRUE(followHand()) << "a hand on the breakthrough tab";
  EXPECT_EQ(guide(), 222);
  EXPECT_EQ(view<app::StrengthenPetScene>()->currentTab(), app::StrengthenPetScene::CUR_TYPE_TP);
  ASSERT_TRUE(handShown()) << "a hand on the breakthrough button";
  shoot("tutorial_breakthrough");
  ASSERT_TRUE(followHand());
  EXPECT_EQ(guide(), 0);
  ASSERT_TRUE(replied([&] { return data().dyHero().getHero(kEmberfox)->breakup_level == 1; })) << driver->alertText();
  EXPECT_EQ(server().hero(kEmberfox)->breakup_level(), 1);
}

}  // namespace

namespace {

// The lineup's remaining tutorial steps, each started on a freshly entered lineup: the kind of
// overlay, the step it moves to, and the screen and selected head it leaves behind.
TEST_F(LineupRoad, EachLineupTutorialStepMovesOnAndLeadsWhereItSays) {
  struct Case {
    std::int64_t step;
    bool dialogue;
    std::int64_t next;
    const char* scene;
    int selected;  // 0: not looked at
  };
  const Case cases[] = {
      {21, false, 22, "TeamScene", 3},  {24, true, 25, "TeamScene", 0},         {25, true, 27, "HomeScene", 0},
      {96, false, 97, "TeamScene", 2},  {97, false, 98, "StrengthenEquipScene", 0}, {134, false, 135, "TeamScene", 4},
      {143, false, 213, "TeamScene", 4}, {154, false, 155, "TeamScene", 1},      {178, true, 179, "TeamScene", 0},
      {183, false, 220, "TeamScene", 1}, {206, false, 207, "StrengthenPetScene", 0},
  };
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("stepguide"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));
  for (const Case& c : cases) {
    data().teamFormationData().nCurSelePet = 6;
    guide() = c.step;
    ASSERT_NO_FATAL_FAILURE(enterLineup()) << c.step;
    ASSERT_TRUE(c.dialogue ? tapDialogue() : followHand()) << c.step;
    EXPECT_EQ(guide(), c.next) << c.step;
    ASSERT_TRUE(at(c.scene)) << c.step;
    if (c.selected != 0) { EXPECT_EQ(view<app::TeamScene>()->selected(), c.selected) << c.step; }
  }
}


// From the one-key level on, the pet level-up button's popup refuses as the player sees it:
// short of gold its confirm opens the gold where-to-get popup, with nothing to feed it only
// closes; either way nothing goes to the server and the fodder stays.
TEST_F(LineupRoad, OneKeyLevelUpShortOfGoldOrFodderSendsNothing) {
  struct Case {
    const char* why;
    int pets;  // 12 holds two food pets, 6 none
    std::int64_t gold;
    bool goldWay;
  } cases[] = {{"short of gold", 12, 10, true}, {"no fodder", 6, 1000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_NO_FATAL_FAILURE(logInFromTheOneKeyLevel(c.pets, c.gold));
    data().teamFormationData().nCurSelePet = 2;
    ASSERT_NO_FATAL_FAILURE(enter("StrengthenPetScene"));
    auto* levelUp = dynamic_cast<app::upgradePetNode*>(view<app::StrengthenPetScene>()->tabNode());
    ASSERT_NE(levelUp, nullptr);
    const std::int64_t level = data().dyHero().getHero(kEmberfox)->level;
    ASSERT_TRUE(driver->tap(*levelUp->ui().find("Button_leveup")));
    ASSERT_TRUE(driver->runUntil([&] { return view<app::KeyUpgradeLayer>() != nullptr; }));
    auto* popup = view<app::KeyUpgradeLayer>();
    EXPECT_EQ(popup->plan().maxCount(), c.pets == 12 ? 2 : 0);
    driver->settle();
    ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_ok")));
    ASSERT_TRUE(driver->runUntil([&] { return view<app::KeyUpgradeLayer>() == nullptr; }, 120)) << "confirm closes the popup";
    driver->settle();
    auto* way = view<app::GetWayLayer>();
    EXPECT_EQ(way != nullptr, c.goldWay) << "the gold where-to-get popup";
    if (way) shoot("pet_onekey_gold_short");
    driver->runUntil([] { return false; }, 30);
    EXPECT_EQ(sent(game_cmd::CHeroAutoUplevel), 0);
    EXPECT_EQ(data().dyHero().getHero(kEmberfox)->level, level);
    EXPECT_EQ(server().hero(kEmberfox)->hero_level(), level);
    if (c.pets == 12) {
      EXPECT_NE(data().dyHero().getHero(kFood1), nullptr) << "the fodder stays";
      EXPECT_NE(server().hero(kFood1), nullptr);
    }
  }
}

// Taps on what is empty or shut, at player level 17 with four pets: an empty open head opens
// the pet picker for its slot and keeps the shown pet, a shut head does nothing, the ball cell of
// a pet without a ball leads nowhere, the shut reinforcement head only toasts its opening level;
// none of them sends anything.
TEST_F(LineupRoad, TapsOnEmptyOrShutPlacesSendNothing) {
  ASSERT_NO_FATAL_FAILURE(logInAs("lineup", 17, 4));
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  auto* team = view<app::TeamScene>();
  ASSERT_NE(team, nullptr);
  const std::size_t requests = driver->game().received().size();
  const auto toast = [&] {
    auto* text = dynamic_cast<engine::Text*>(driver->find("Text_tip_N"));
    return text ? text->string() : std::string();
  };

  // Slot 1's main pet carries no ball.
  ASSERT_TRUE(driver->tap(*team->head(1).find("Image_tianjia")));
  ASSERT_EQ(team->selected(), 1);
  ASSERT_TRUE(driver->tap("FileNode_morlomon_ball"));
  driver->runUntil([] { return false; }, 60);
  EXPECT_EQ(driver->sceneName(), "TeamScene") << "no ball, no ball growth";

  // Slot 6 opens at level 20: its head takes no tap.
  ASSERT_TRUE(driver->tap(*team->head(6).find("Image_tianjia")));
  driver->settle();
  EXPECT_EQ(driver->find("ChangePetLayer"), nullptr);
  EXPECT_EQ(team->selected(), 1);

  // The reinforcements open at level 25: a toast with that level, no screen change.
  ASSERT_TRUE(driver->tap(*team->head(7).find("Image_tianjia")));
  EXPECT_EQ(toast(), "主角25級開啟援軍位");
  driver->runUntil([] { return false; }, 60);
  EXPECT_EQ(driver->sceneName(), "TeamScene");

  // Slot 5 is open and empty: the picker for it, the shown pet stays slot 1's.
  ASSERT_TRUE(driver->tap(*team->head(5).find("Image_tianjia")));
  ASSERT_TRUE(shows("ChangePetLayer"));
  EXPECT_EQ(team->selected(), 1);
  EXPECT_EQ(driver->requestsSince(requests), std::vector<std::uint32_t>{}) << "none of these taps asks the server";
}

// A head's lock as a player sees it: its mask shown, and the level text it shows ("" if none).
struct Lock {
  bool masked;
  std::string text;
  bool operator==(const Lock&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Lock& lock) { return out << (lock.masked ? "masked" : "open") << " '" << lock.text << "'"; }

Lock lockOf(app::UiMap& head, const char* mask, const char* text) {
  engine::Node* cover = head.find(mask);
  auto* words = dynamic_cast<engine::Text*>(head.find(text));
  const bool shown = words && words->isVisible();
  return {cover && cover->isVisible(), shown ? words->string() : ""};
}

// Level 8 with three pets, below slot 4 (level 9), 5 (15) and 6 (20): the lineup and the pet growth heads 4 to 6
// all wear the lock mask, and only head 4 names its level.
TEST_F(LineupRoad, EveryLockedSlotWearsItsMaskAndOnlyTheFirstNamesItsLevel) {
  ASSERT_NO_FATAL_FAILURE(logInAs("locked", 8, 3));
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  auto* team = view<app::TeamScene>();
  ASSERT_NE(team, nullptr);
  const std::vector<Lock> expected{{false, ""}, {false, ""}, {false, ""}, {true, "開啟等級：9"}, {true, ""}, {true, ""}};
  std::vector<Lock> lineup, growth;
  for (int i = 1; i <= 6; ++i) lineup.push_back(lockOf(team->head(i), "Image_nohave", "Text_kaiqi_N"));
  EXPECT_EQ(lineup, expected);
  shoot("team_scene_locked");

  ASSERT_NO_FATAL_FAILURE(enter("StrengthenPetScene"));
  auto* pets = view<app::StrengthenPetScene>();
  ASSERT_NE(pets, nullptr);
  for (int i = 1; i <= 6; ++i) growth.push_back(lockOf(pets->head(i), "Image_nohave", "Text_kaiqi_N"));
  EXPECT_EQ(growth, expected);
}

// Level 25: reinforcement place 7 is open, place 8 (level 30) names its level, places 9 to 14 are
// grey without text, and a tap on a grey base says the level is too low.
TEST_F(LineupRoad, LockedReinforcementsAreGreyAndTheirBaseToastsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(logInAs("reinforce", 25, 4));
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  auto* team = view<app::TeamScene>();
  ASSERT_NE(team, nullptr);
  ASSERT_TRUE(driver->tap(*team->head(7).find("Image_tianjia")));
  ASSERT_TRUE(at("BackupScene"));
  auto* backup = view<app::BackupScene>();
  ASSERT_NE(backup, nullptr);
  std::vector<Lock> heads;
  for (int i = 1; i <= 8; ++i) heads.push_back(lockOf(backup->head(i), "Image_huidi", "Text_3"));
  EXPECT_EQ(heads, (std::vector<Lock>{{false, ""}, {true, "開啟等級：30"}, {true, ""}, {true, ""}, {true, ""}, {true, ""},
                                      {true, ""}, {true, ""}}));
  shoot("backup_lineup_locked");

  const std::size_t requests = driver->game().received().size();
  ASSERT_TRUE(driver->tap(*backup->head(5).find("Image_huidi")));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* text = dynamic_cast<engine::Text*>(driver->find("Text_tip_N"));
    return text && text->string() == "等級不足，尚未開啟";
  })) << "the grey base of head 5 toasts";
  EXPECT_EQ(driver->find("ChangePetLayer"), nullptr);
  EXPECT_EQ(driver->requestsSince(requests), std::vector<std::uint32_t>{});
}

}  // namespace

namespace {

// The lineup the player saves is the one the server's next stage battle fights with: the pet
// put into slot 6 through the picker stands in the stage's first-kill record, the one it
// replaced does not.
TEST_F(LineupRoad, TheNextStageBattleIsFoughtByTheSavedLineup) {
  constexpr int kStage = 40003, kStageGroup = 50003;
  constexpr int kFrostkitKind = 65, kDuskowlKind = 64;
  static const auto battles = [] {
    std::string error;
    auto loaded = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data", testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
    EXPECT_TRUE(loaded) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*loaded));
  }();
  auto seed = std::make_shared<std::int64_t>(1);
  logintest::ServerSetup setup;
  setup.pets = 12;
  setup.adjust = [seed](devserver::GameServer::Options& o) {
    o.tableItems = true;
    o.stageBattles = battles;
    o.nextSeed = [seed] { return *seed; };
  };
  driver = std::make_unique<ClientDriver>(setup);
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("fighter"));
  ASSERT_TRUE(driver->runUntil([&] { return !data().dyHero().heroes().empty(); }));

  data().teamFormationData().nCurSelePet = 6;
  ASSERT_NO_FATAL_FAILURE(enterLineup());
  ASSERT_TRUE(driver->tap("Button_replce"));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* picker = dynamic_cast<app::ChangePetLayer*>(driver->find("ChangePetLayer"));
    return picker && picker->rowsBuilt() == static_cast<int>(picker->pets().size()) && !picker->pets().empty();
  }));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_change_1"));
  ASSERT_TRUE(replied([&] { return server().slot(6)->hero_unique_id() == kFrostkit; })) << driver->alertText();

  for (*seed = 1; *seed < 1000; ++*seed)
    if (driver->game().decideLineupBattle(kStageGroup, *seed).value_or(false)) break;
  ASSERT_LT(*seed, 1000) << "no seed on which the saved lineup wins the stage";
  pro_tollgate::CStartTollgate start;
  start.set_tollgate_id(kStage);
  app::kitSend(game_cmd::CStartTollgate, start, true);
  const devserver::FirstKillRecords::Record* kept = nullptr;
  ASSERT_TRUE(replied([&] { return (kept = driver->game().firstKills().ofStage(kStage)) != nullptr; })) << driver->alertText();
  std::vector<int> kinds;
  for (const auto& fighter : kept->battle.our) kinds.push_back(fighter.hero_id.value_or(0));
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), kFrostkitKind), kinds.end());
  EXPECT_EQ(std::find(kinds.begin(), kinds.end(), kDuskowlKind), kinds.end());
  EXPECT_EQ(kinds.size(), 6u);
}

}  // namespace

namespace {

// Direct jumps name the tab and the equipment kind; a direct jump records no way back, so the
// pet scene's back button leads to the lineup.
TEST_F(LineupRoad, NavigationJumpsOpenTheGrowthScenesOnTheTabTheyName) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  auto& go = app::FastGoHelper::shared();
  data().teamFormationData().nCurSelePet = 2;
  go.directlyGoto(app::FastGoIds::UI_ID_Equip_SJ, 3);
  ASSERT_TRUE(at("StrengthenEquipScene"));
  auto* equip = view<app::StrengthenEquipScene>();
  EXPECT_EQ(equip->currentTab(), app::StrengthenEquipScene::CUR_TYPE_SJ);
  EXPECT_NE(dynamic_cast<app::upgradeEquipNode*>(equip->tabNode()), nullptr);
  EXPECT_EQ(data().teamFormationData().nCurSeleEquip, 3);
  EXPECT_TRUE(dynamic_cast<engine::CheckBox*>(driver->find("CheckBox_shengjie"))->isSelected());

  go.directlyGoto(app::FastGoIds::UI_ID_Pet_TP);
  ASSERT_TRUE(at("StrengthenPetScene"));
  auto* pets = view<app::StrengthenPetScene>();
  EXPECT_EQ(pets->currentTab(), app::StrengthenPetScene::CUR_TYPE_TP);
  EXPECT_NE(dynamic_cast<app::breakupPetNode*>(pets->tabNode()), nullptr);
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_back"));
  EXPECT_TRUE(at("TeamScene"));
}

}  // namespace
