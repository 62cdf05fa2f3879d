// The church in the running client against the local server: entered through the developer
// console's church button, one enhancement rolled and saved, one talent learnt, a book group
// activated and a smelt, with the client's church record and the server's the same, also after
// a fresh login (the book's levels come back with the talent push); and refusals the server
// decides.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/Church/ChurchRules.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/Church/ChurchBookLayer.h"
#include "app/screens/Church/ChurchEnhanceLayer.h"
#include "app/screens/Church/ChurchGiftDetailLayer.h"
#include "app/screens/Church/ChurchGiftLayer.h"
#include "app/screens/Church/ChurchScene.h"
#include "app/screens/Church/ChurchSmeltLayer.h"
#include "app/screens/Store/StoreCellNode.h"
#include "app/screens/Store/StoreLayer.h"
#include "app/screens/kit/KitData.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"

#include <gtest/gtest.h>

namespace {

const devserver::Send kQuiet = [](std::uint32_t, const google::protobuf::Message*) {};

class ChurchRoad : public ::testing::Test {
 protected:
  void start(int level) {
    logintest::ServerSetup setup;
    setup.adjust = [level](devserver::GameServer::Options& o) { o.player.info.set_level(level); };
    driver = std::make_unique<logintest::ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }
  // Home, the energy icon of the top bar into the developer console, its church button.
  app::ChurchScene* enterChurch() {
    if (!driver->tap("Image_power")) return nullptr;
    if (!driver->runUntil([this] { return driver->sceneName() == "CheatScene"; })) return nullptr;
    driver->settle();
    if (!driver->tap("Button_goChurch")) return nullptr;
    if (!driver->runUntil([this] { return driver->sceneName() == "ChurchScene"; })) return nullptr;
    driver->settle();
    for (const auto& child : engine::Director::instance().runningScene()->children())
      if (auto* view = dynamic_cast<app::ChurchScene*>(child.get())) return view;
    return nullptr;
  }
  void openTab(app::ChurchScene& church, const char* image) {
    driver->tap(church.switchMap().at(image));
    driver->runUntil([&church] { return church.tabType() != app::ChurchScene::TAB_TYPE_HOME; }, 120);
    driver->settle();
  }
  app::DyChurch& church() { return driver->client().link().church(); }
  app::DyDataManager& data() { return driver->client().link().data(); }
  const devserver::ChurchService& server() { return driver->game().church(); }

  std::unique_ptr<logintest::ClientDriver> driver;
};

TEST_F(ChurchRoad, AnEnhancementIsRolledAndSavedAndATalentLearnt) {
  start(45);
  // The login pushes brought the saved careers and the learnt talents.
  ASSERT_TRUE(driver->runUntil([this] { return church().enhance(1) != nullptr; }));
  EXPECT_EQ(church().getTalent(1001).level, 2);
  app::ChurchScene* hub = enterChurch();
  ASSERT_NE(hub, nullptr);
  driver->screenshot("church/ChurchScene_live");

  openTab(*hub, "Image_strengthen_normal");
  app::ChurchEnhanceLayer& tab = hub->getEnhanceLayer();
  // Lancer, half way through level 1.
  ASSERT_TRUE(driver->tap(tab.uimap().at("Image_frame_02_normal")));
  ASSERT_EQ(tab.career(), 2);
  const std::int64_t stones = data().bagData().itemNum(30003, app::Define::Item_Type::ITEM);
  ASSERT_TRUE(driver->tap(tab.uimap().at("Button_strengthen_ten")));
  ASSERT_TRUE(driver->runUntil([this] { return church().tempEnhance(2) != nullptr; })) << driver->alertText();
  ASSERT_NE(server().pending(2), nullptr);
  EXPECT_EQ(church().tempEnhance(2)->hp, server().pending(2)->hp());
  EXPECT_TRUE(tab.uimap().find("Button_save")->isVisible());
  ASSERT_TRUE(driver->runUntil([&] { return data().bagData().itemNum(30003, app::Define::Item_Type::ITEM) == stones - 20; }))
      << "ten enhancements of 2 stones, pushed by the server";
  driver->screenshot("church/ChurchEnhanceLayer_live");

  const std::int64_t before = church().enhance(2)->hp, change = church().tempEnhance(2)->hp;
  ASSERT_TRUE(driver->tap(tab.uimap().at("Button_save")));
  ASSERT_TRUE(driver->runUntil([this] { return church().tempEnhance(2) == nullptr; }));
  EXPECT_EQ(church().enhance(2)->hp, before + change);
  EXPECT_EQ(server().saved(2)->hp(), church().enhance(2)->hp) << "client and server agree";
  EXPECT_EQ(server().pending(2), nullptr);
  EXPECT_FALSE(tab.uimap().find("Button_save")->isVisible());

  // A talent: back to the hub, the talent tab, talent 1002 (its prerequisite 1001 is at 2).
  hub->onBackTouch();
  driver->settle();
  openTab(*hub, "Image_gift_normal");
  app::ChurchGiftLayer& gifts = hub->getGiftLayer();
  ASSERT_TRUE(driver->tap(*gifts.talentCell(2).find("Image_gift_frame")));
  ASSERT_TRUE(driver->runUntil([&] { return gifts.isDetailShow(); }, 120));
  driver->settle();
  driver->screenshot("church/ChurchGiftDetailLayer_live");
  // Talent 1002 at level 1 grants its trait at 1 now and at 2 after the level-up.
  const auto line = [&gifts](const char* name) {
    auto* text = dynamic_cast<engine::Text*>(gifts.getDetailLayer().uimap().find(name));
    return text ? text->string() : std::string();
  };
  EXPECT_EQ(line("Text_currentLevelExplain_N"), "當前效果：閃避+15");
  EXPECT_EQ(line("Text_nextLevelExplain_N"), "下級效果：閃避+30");
  ASSERT_TRUE(driver->tap(gifts.getDetailLayer().uimap().at("Button_upgrade")));
  ASSERT_TRUE(driver->runUntil([this] { return church().getTalent(1002).level == 2; })) << driver->alertText();
  EXPECT_EQ(server().talentLevel(1002), 2);
}

// Saber starts one value short of its level's caps. Rolls are saved until a save fills it: the
// tab then shows the next level at once, its caps and its stone price, and the next roll is
// charged that price and proposed at that level by the server.
TEST_F(ChurchRoad, ASaveThatFillsACareerShowsTheLevelTheNextRollIsPricedAt) {
  start(45);
  ASSERT_TRUE(driver->runUntil([this] { return church().enhance(1) != nullptr; }));
  app::ChurchScene* hub = enterChurch();
  ASSERT_NE(hub, nullptr);
  openTab(*hub, "Image_strengthen_normal");
  app::ChurchEnhanceLayer& tab = hub->getEnhanceLayer();
  ASSERT_TRUE(driver->tap(tab.uimap().at("Image_frame_01_normal")));
  ASSERT_EQ(tab.career(), 1);
  const app::ChurchEnhanceRules rules = app::churchEnhanceRules(data().config());
  const int level = server().saved(1)->level();
  const auto caps = rules.cap(1, level);
  ASSERT_TRUE(caps.has_value());
  ASSERT_LE(rules.requiredPlayerLevel(1, level + 1), 45) << "the player's level opens the next level";
  const auto serverFull = [&] {
    const auto* e = server().saved(1);
    return e->level() == level && e->hp() == caps->hp && e->atk() == caps->atk && e->def() == caps->def &&
           e->ats() == caps->ats && e->adf() == caps->adf;
  };
  for (int roll = 0; roll < 10 && !serverFull(); ++roll) {
    ASSERT_TRUE(driver->tap(tab.uimap().at("Button_strengthen_ten")));
    ASSERT_TRUE(driver->runUntil([this] { return church().tempEnhance(1) != nullptr; })) << driver->alertText();
    ASSERT_TRUE(driver->tap(tab.uimap().at("Button_save")));
    ASSERT_TRUE(driver->runUntil([this] { return church().tempEnhance(1) == nullptr; })) << driver->alertText();
    driver->settle();
  }
  ASSERT_TRUE(serverFull()) << "no save filled Saber";
  const auto text = [&](engine::Node* node) {
    auto* t = dynamic_cast<engine::Text*>(node);
    return t ? t->string() : std::string();
  };
  EXPECT_EQ(church().enhance(1)->level, level + 1);
  EXPECT_EQ(text(tab.uimap().find("Text_level_01")), std::to_string(level + 1));
  const app::Row next = data().config().GetDoubleArray("st_career_growup", 1, level + 1);
  ASSERT_TRUE(next);
  EXPECT_EQ(text(tab.uimap().find("Text_material_number01_N")), std::to_string(next.integer("normal_item_need")));
  EXPECT_FALSE(tab.cell(1).find("Text_full")->isVisible()) << "the bars measure the next level";

  const std::int64_t stones = data().bagData().itemNum(devserver::ChurchService::kStone, app::Define::Item_Type::ITEM);
  ASSERT_TRUE(driver->tap(tab.uimap().at("Button_strengthen_one")));
  ASSERT_TRUE(driver->runUntil([this] { return church().tempEnhance(1) != nullptr; })) << driver->alertText();
  EXPECT_EQ(server().pending(1)->level(), level + 1);
  EXPECT_TRUE(driver->runUntil([&] {
    return data().bagData().itemNum(devserver::ChurchService::kStone, app::Define::Item_Type::ITEM) ==
           stones - next.integer("normal_item_need");
  })) << "the price shown is the price taken";
}

TEST_F(ChurchRoad, TheBookSurvivesAFreshLoginAndTheServerRefusesWhatIsShort) {
  start(45);
  app::ChurchScene* hub = enterChurch();
  ASSERT_NE(hub, nullptr);
  openTab(*hub, "Image_tujian_normal");
  app::ChurchBookLayer& book = hub->getBookLayer();
  // Group 3 (pets 60 and 61) is at level 1 in the sample; strengthen it to 2.
  EXPECT_EQ(church().getBookLv(3), 1) << "the talent push carries the book";
  book.setPageIndex(2);
  ASSERT_TRUE(driver->tap(book.uimap().at("Button_strengthen")));
  ASSERT_TRUE(driver->runUntil([this] { return church().getBookLv(3) == 2; })) << driver->alertText();
  EXPECT_EQ(server().bookLevel(3), 2);
  driver->screenshot("church/ChurchBookLayer_live");

  // Back at the hub, the smelter: one-key fill of target 1 and a smelt that the server grants.
  hub->onBackTouch();
  driver->settle();
  ASSERT_TRUE(driver->tap(hub->uimap().at("Button_smelt")));
  driver->settle();
  app::ChurchSmeltLayer* smelter = nullptr;
  for (const auto& child : hub->children())
    if (auto* found = dynamic_cast<app::ChurchSmeltLayer*>(child.get())) smelter = found;
  ASSERT_NE(smelter, nullptr);
  smelter->oneKeyPlusCenterView();
  const std::int64_t essence = data().bagData().itemNum(30011, app::Define::Item_Type::ITEM);
  ASSERT_TRUE(smelter->smeltEnabled());
  const std::int64_t yield = smelter->yield();
  driver->screenshot("church/ChurchSmeltLayer_live");
  ASSERT_TRUE(driver->tap(smelter->uimap().at("Button_smelt")));
  ASSERT_TRUE(driver->runUntil([&] { return data().bagData().itemNum(30011, app::Define::Item_Type::ITEM) == essence + yield; }))
      << driver->alertText();

  // A roll the server refuses: the client believes it holds stones the server says it has not.
  driver->game().goods().set(devserver::PlayerGoods::kItem, 30003, 0, kQuiet);
  app::ChurchEnhanceLayer& tab = hub->getEnhanceLayer();
  tab.updateQHCareer(3);
  tab.upgradeQHTouch(1);
  ASSERT_TRUE(driver->runUntil([this] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("道具不夠"), std::string::npos) << driver->alertText();
  EXPECT_EQ(church().tempEnhance(3), nullptr);

  // A fresh login: the book's level and the saved careers come back from the server.
  ASSERT_NO_FATAL_FAILURE(driver->startClient());
  ASSERT_TRUE(driver->logInTo("alice"));
  ASSERT_TRUE(driver->runUntil([this] { return church().getBookLv(3) == 2; }));
  EXPECT_EQ(church().enhance(3)->level, server().saved(3)->level());
}

TEST_F(ChurchRoad, TheStoreTabOpensTheChurchStoreAndItsBackReturnsToTheHub) {
  start(45);
  app::ChurchScene* hub = enterChurch();
  ASSERT_NE(hub, nullptr);
  openTab(*hub, "Image_churchStore_normal");
  EXPECT_EQ(hub->tabType(), app::ChurchScene::TAB_TYPE_SHOP);
  app::StoreLayer* store = nullptr;
  const auto findStore = [&store] {
    store = nullptr;
    for (const auto& child : engine::Director::instance().runningScene()->children())
      if (auto* found = dynamic_cast<app::StoreLayer*>(child.get())) store = found;
    return store != nullptr;
  };
  ASSERT_TRUE(driver->runUntil(findStore)) << "the store tab opened no store";
  EXPECT_EQ(store->store(), app::StoreLayer::CHURCH_STORE);
  ASSERT_TRUE(driver->runUntil([&store] { return store->cells().cellCount() > 0; })) << "the server sent the church store's goods";
  driver->screenshot("church/ChurchStore_live");

  // The store's back button closes it and brings the church back to its switch panel.
  ASSERT_TRUE(driver->tap(*app::findBelow(*store, "Button_back")));
  driver->settle();
  EXPECT_FALSE(findStore());
  EXPECT_EQ(hub->tabType(), app::ChurchScene::TAB_TYPE_HOME);
  openTab(*hub, "Image_strengthen_normal");
  EXPECT_EQ(hub->tabType(), app::ChurchScene::TAB_TYPE_ENHANCE) << "another tab opens after the store";
}

TEST_F(ChurchRoad, BelowItsLevelTheChurchStaysClosed) {
  start(20);
  ASSERT_TRUE(driver->tap("Image_power"));
  ASSERT_TRUE(driver->runUntil([this] { return driver->sceneName() == "CheatScene"; }));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_goChurch"));
  driver->settle();
  EXPECT_EQ(driver->sceneName(), "CheatScene");
}

}  // namespace
