// The handbooks, the pet details popup and the badges in the client as it starts, against the
// local server: a collection reward claimed reaches the bag and the server's record, a badge
// level bought with its chips is held by both sides. Every screen and popup is photographed.
#include "login/ClientDriver.h"
#include "support/FeatureHelp.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Badge/BadgeScene.h"
#include "app/screens/Handbook/HandbookLayer.h"
#include "app/screens/Handbook/HandbookLayerNew.h"
#include "app/screens/Handbook/HandbookRewardLayer.h"
#include "app/screens/Handbook/PetDetailsLayer.h"
#include "app/screens/Strong/StrongLayer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"


#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;
using devserver::PlayerGoods;

constexpr std::int64_t kDiamond = 2;
constexpr std::int64_t kBadgeChip = 7001;
const devserver::Send kQuiet = [](std::uint32_t, const google::protobuf::Message*) {};

class HandbookRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<ClientDriver>();
    driver->game().player().info.set_guide(0);
    driver->game().goods().set(PlayerGoods::kItem, kBadgeChip, 3, kQuiet);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    prepare();
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("collector")) << driver->alertText();
    ASSERT_TRUE(driver->runUntil([&] { return data().dyHero().nhandBook_number() > 0; }, 600));
  }

  // Changes to the server's player before the client logs in.
  virtual void prepare() {}

  app::DyDataManager& data() { return driver->client().link().data(); }
  template <class T>
  T* popup(const std::string& name) {
    return dynamic_cast<T*>(driver->find(name));
  }
  engine::Node* in(const std::string& popupName, const std::string& node) {
    engine::Node* root = driver->find(popupName);
    return root ? app::findBelow(*root, node) : nullptr;
  }
  std::string text(const std::string& popupName, const std::string& node) {
    auto* label = dynamic_cast<engine::Text*>(in(popupName, node));
    return label ? label->string() : "<none>";
  }
  bool visible(const std::string& popupName, const std::string& node) {
    engine::Node* n = in(popupName, node);
    return n && n->isVisible();
  }
  // The badge scene, entered and settled; null when it did not come.
  app::BadgeScene* openBadges() {
    driver->client().myApp().enterScene("BadgeScene");
    if (!driver->runUntil([&] { return driver->sceneName() == "BadgeScene"; })) return nullptr;
    driver->settle();
    return dynamic_cast<app::BadgeScene*>(driver->client().myApp().getCurrentView().get());
  }
  void shoot(const std::string& name) {
    driver->settle();
    EXPECT_TRUE(driver->screenshot("handbook/" + name)) << name;
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(HandbookRoad, ACollectionRewardClaimedReachesTheBagAndTheServersRecord) {
  EXPECT_EQ(data().dyHero().nhandBook_number(), 12);
  EXPECT_TRUE(data().dyHero().isHaveHandBookReward());
  // The navigation id of the handbook opens it over the home screen.
  app::FastGoHelper::shared().OpenScene(app::FastGoIds::UI_ID_TuJian);
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::HandbookLayerNew>("handbookLayerNew") != nullptr; }, 120));
  auto* book = popup<app::HandbookLayerNew>("handbookLayerNew");
  EXPECT_EQ(book->typeBox(), 2);
  EXPECT_EQ(book->shownPets().size(), 12u);
  ASSERT_TRUE(book->selectedPet().has_value());
  EXPECT_EQ(*book->selectedPet(), 62);  // catalogue number 1
  EXPECT_EQ(text("handbookLayerNew", "Text_handbook_num"), "12/20");
  EXPECT_TRUE(visible("handbookLayerNew", "Image_hongdian_9"));
  shoot("handbook_list");

  // A pet not met yet: silhouette, "???" and its habitat, the go-get button.
  ASSERT_TRUE(driver->tap(*in("handbookLayerNew", "CheckBox_xi_1")));
  EXPECT_EQ(book->shownPets().size(), 20u);  // the catalogue, the two treasure-bond pets included
  book->selectPet(73);
  EXPECT_EQ(text("handbookLayerNew", "Text_shuxing_1_2_N"), "???");
  EXPECT_EQ(text("handbookLayerNew", "Text_shuxing_4_1_N"), "常見地點：");
  EXPECT_TRUE(visible("handbookLayerNew", "Button_quhuoqu"));
  EXPECT_FALSE(visible("handbookLayerNew", "Button_74"));
  shoot("handbook_not_collected");

  // The details page of a collected pet with partner, talent, ball and bonds.
  book->selectPet(60);
  ASSERT_TRUE(driver->tap(*in("handbookLayerNew", "Button_74")));
  EXPECT_TRUE(book->onDetailsPage());
  EXPECT_TRUE(visible("handbookLayerNew", "Node_jiban_yincang"));
  EXPECT_EQ(text("handbookLayerNew", "Text_miaoshu_N"), "同時上場可啟動能量球大招，【燼火狐】滿怒可釋放");
  shoot("handbook_details_skills");
  ASSERT_TRUE(book->openDetails(4));
  shoot("handbook_details_bonds");
  // A pet without talent keeps that tab dim and says so.
  book->back();
  book->selectPet(62);
  ASSERT_TRUE(book->openDetails(1));
  EXPECT_FALSE(book->openDetails(2));
  EXPECT_EQ(book->detailsTab(), 1);
  book->back();

  ASSERT_TRUE(driver->tap(*in("handbookLayerNew", "Button_reward")));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::HandbookRewardLayer>("handbookRewardLayer") != nullptr; }, 120));
  auto* rewards = popup<app::HandbookRewardLayer>("handbookRewardLayer");
  // Every row asks for no more kinds than can be collected.
  EXPECT_EQ(rewards->rates(), (std::vector<std::int64_t>{10, 16, 18, 20}));
  shoot("handbook_rewards");
  EXPECT_FALSE(rewards->claim(16)) << "sixteen kinds are not collected yet";

  const std::int64_t clientBefore = data().roleData().player_info().diamond;
  const std::int64_t serverBefore = driver->game().goods().count(PlayerGoods::kItem, kDiamond);
  ASSERT_TRUE(rewards->claim(10));
  ASSERT_TRUE(driver->runUntil([&] { return data().dyHero().isHandBookReward(10); }, 600));
  EXPECT_EQ(driver->game().handbook().claimed(), (std::set<std::int64_t>{10}));
  EXPECT_EQ(driver->game().goods().count(PlayerGoods::kItem, kDiamond), serverBefore + 100);
  EXPECT_TRUE(driver->runUntil([&] { return data().roleData().player_info().diamond == clientBefore + 100; }, 300));
  EXPECT_EQ(rewards->rates(), (std::vector<std::int64_t>{16, 18, 20, 10}));
  EXPECT_FALSE(data().dyHero().isHaveHandBookReward());
  EXPECT_FALSE(visible("handbookLayerNew", "Image_hongdian_9"));
  shoot("handbook_reward_toast");
  int frames = 120;  // the reward toast rises, stays and leaves
  driver->runUntil([&] { return --frames < 0; });
  shoot("handbook_rewards_claimed");
  // A second claim of the same row is refused by the server and changes nothing.
  ASSERT_TRUE(rewards->claim(10));
  driver->settle();
  EXPECT_EQ(driver->game().goods().count(PlayerGoods::kItem, kDiamond), serverBefore + 100);
}

TEST_F(HandbookRoad, PetDetailsAndTheOlderHandbookOpenByName) {
  ASSERT_TRUE(app::PopupRegistry::shared().show("PetDetailsLayer", 60));
  auto* details = popup<app::PetDetailsLayer>("PetDetailsLayer");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(text("PetDetailsLayer", "Text_morlomon_name_N"), "燼火狐");
  EXPECT_EQ(details->bondCells(), 3);
  shoot("pet_details_pet");
  for (int tab = 2; tab <= 4; ++tab) {
    details->selectTab(tab);
    shoot("pet_details_tab" + std::to_string(tab));
  }
  ASSERT_TRUE(driver->tap(*in("PetDetailsLayer", "Button_close")));
  EXPECT_TRUE(driver->runUntil([&] { return driver->find("PetDetailsLayer") == nullptr; }, 60));

  // A pet without partner, talent or ball: every tab stays usable.
  ASSERT_TRUE(app::PopupRegistry::shared().show("PetDetailsLayer", 62));
  details = popup<app::PetDetailsLayer>("PetDetailsLayer");
  ASSERT_NE(details, nullptr);
  details->selectTab(3);
  EXPECT_EQ(details->tab(), 3);
  EXPECT_TRUE(visible("PetDetailsLayer", "Node_morlmonball_no"));
  details->selectTab(2);
  EXPECT_EQ(text("PetDetailsLayer", "Text_morlmon_tupo_N"), "這隻寵物沒有突破天賦");
  shoot("pet_details_no_talent");
  details->close();

  app::FastGoHelper::shared().OpenScene(148);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("handbookLayer") != nullptr; }, 120));
  auto* recommend = popup<app::HandbookLayer>("handbookLayer");
  EXPECT_EQ(recommend->career(), 3);
  EXPECT_EQ(recommend->blocks(), 1);
  shoot("recommend_lineups");
  recommend->close();
  ASSERT_TRUE(app::PopupRegistry::shared().show("handbookLayer"));
  auto* older = popup<app::HandbookLayer>("handbookLayer");
  ASSERT_NE(older, nullptr);
  older->selectCareer(2);
  EXPECT_EQ(older->blocks(), 4);  // qualities 5, 4, 3 and 2 of the lava pets
  shoot("older_handbook");
}

TEST_F(HandbookRoad, ABadgeLevelBoughtWithItsChipsIsHeldByBothSides) {
  EXPECT_EQ(data().roleData().player_info().badge_lv, 0);
  auto* scene = openBadges();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->selectedBadge(), 1);
  EXPECT_EQ(scene->upState(), app::badge::UpState::CanUp);
  shoot("badge_details");

  ASSERT_TRUE(driver->tap("Button_up"));
  ASSERT_TRUE(driver->runUntil([&] { return data().roleData().player_info().badge_lv == 1; }, 600));
  EXPECT_EQ(driver->game().badges().level(), 1);
  EXPECT_EQ(driver->game().goods().count(PlayerGoods::kItem, kBadgeChip), 2);
  EXPECT_TRUE(driver->runUntil([&] { return data().bagData().itemNum(kBadgeChip, app::Define::Item_Type::ITEM) == 2; }, 300));
  driver->settle();
  driver->settle();
  // Level 2 asks for two chips: the page now reads them and can level up again.
  EXPECT_EQ(scene->upState(), app::badge::UpState::CanUp);
  shoot("badge_levelled");

  ASSERT_TRUE(driver->tap("Button_jiacheng"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("BadgeDetailsLayer") != nullptr; }, 60));
  EXPECT_EQ(text("BadgeDetailsLayer", "Text_attr_1"), "全體寵物攻擊:+30");
  EXPECT_EQ(text("BadgeDetailsLayer", "Text_attr_4"), "全體寵物防禦加成:+0%");
  shoot("badge_bonus_summary");
  ASSERT_TRUE(driver->tap(*in("BadgeDetailsLayer", "Button_close")));

  scene->togglePage();
  EXPECT_EQ(scene->page(), app::BadgeScene::Page::Overview);
  shoot("badge_overview");
  // The server refuses a level its chips do not pay for; the client keeps its level.
  driver->game().goods().set(PlayerGoods::kItem, kBadgeChip, 0, kQuiet);
  scene->selectBadge(1);
  scene->onLevelUpReply(35);
  EXPECT_EQ(data().roleData().player_info().badge_lv, 1);
}

// A player who holds four levels of the first badge and the five chips of the fifth.
class BadgeCompletion : public HandbookRoad {
 protected:
  void prepare() override {
    driver->game().player().info.set_badge_level(4);
    driver->game().goods().set(PlayerGoods::kItem, kBadgeChip, 5, kQuiet);
  }
};

TEST_F(BadgeCompletion, TheFifthLevelCompletesTheBadgeAndTheDetailsMoveToTheNextOne) {
  ASSERT_EQ(data().roleData().player_info().badge_lv, 4);
  auto* scene = openBadges();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->selectedBadge(), 1);
  ASSERT_EQ(scene->upState(), app::badge::UpState::CanUp);
  ASSERT_TRUE(driver->tap("Button_up"));
  ASSERT_TRUE(driver->runUntil([&] { return data().roleData().player_info().badge_lv == 5; }, 600));
  EXPECT_EQ(driver->game().badges().level(), 5);
  engine::Node* larger = scene->ui().find("TX_effect2");
  ASSERT_NE(larger, nullptr);
  EXPECT_TRUE(larger->isVisible()) << "a completed badge plays the larger effect too";
  shoot("badge_completed");
  ASSERT_TRUE(driver->runUntil([&] { return scene->selectedBadge() == 2; }, 120));
  EXPECT_FALSE(larger->isVisible());
  EXPECT_NE(driver->find("RewardAlert"), nullptr) << "badge 1 ends with a reward list";
  shoot("badge_next_after_completion");
}

TEST_F(HandbookRoad, TheGetStrongerGuideMeasuresABattlePetAndJumpsToItsGrowthScreen) {
  app::FastGoHelper::shared().OpenScene(150);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("StrongLayer") != nullptr; }, 120));
  auto* guide = popup<app::StrongLayer>("StrongLayer");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->selected(), 1);
  // Position 1 holds the player's own character: every kind but the pet level-up.
  EXPECT_EQ(std::count(guide->kinds().begin(), guide->kinds().end(), 6), 0);
  EXPECT_EQ(guide->kinds().size(), 9u);
  shoot("strong_main");
  guide->OnClick(2);
  EXPECT_EQ(guide->selected(), 2);
  shoot("strong_second_pet");
  const auto kinds = guide->kinds();
  ASSERT_NE(std::find(kinds.begin(), kinds.end(), 6), kinds.end());
  guide->goTo(6);
  EXPECT_TRUE(driver->runUntil([&] { return driver->sceneName() == "StrengthenPetScene"; }, 300)) << driver->sceneName();
  EXPECT_EQ(data().teamFormationData().nCurSelePet, 2);
}


// The badge scene's help button opens the feature help on the badge's text.
TEST_F(HandbookRoad, TheBadgeHelpButtonOpensTheFeatureHelpOnTheBadgesText) {
  ASSERT_NE(openBadges(), nullptr);
  ASSERT_TRUE(driver->tap("Button_help"));
  EXPECT_NE(featurehelp::expectShown(*driver, static_cast<int>(app::Define::Help::HZ)), nullptr);
}

}  // namespace
