// The servant and master screens in the running client against the local server: the list
// opened by navigation id 400, a master's star raised from its card, a servant starred, dressed
// and advanced in the information tab, broken through at player level 51 and its treasure worn
// and strengthened, a servant summoned from chips; client and server agree afterwards, and a
// refusal of the server shows its code and changes nothing.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Master/MasterLayer.h"
#include "app/screens/hero/HeroBaojuNode.h"
#include "app/screens/hero/HeroBaojuStrengthLayer.h"
#include "app/screens/hero/HeroBaojuUnequipedLayer.h"
#include "app/screens/hero/HeroBreakThroughNode.h"
#include "app/screens/hero/HeroInfoLayer.h"
#include "app/screens/hero/HeroInfoNode.h"
#include "app/screens/hero/HeroResultLayers.h"
#include "app/screens/hero/HeroScene.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

#include "ServantService.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Searches depth first, starting with the root itself, and returns the first node of the type or
// null. The pointer does not own the node, so it is good only while the node stays in the tree.
template <class T>
T* below(engine::Node& root) {
  if (auto* typed = dynamic_cast<T*>(&root)) return typed;
  for (const auto& child : root.children())
    if (T* found = below<T>(*child)) return found;
  return nullptr;
}

// Each test begins with a client already logged in. The server is reachable in the same process
// through driver->game(), so a test can compare the client's records with the server's directly.
class HeroSceneRoad : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  // The sample player as the server program starts it: with the table items (chips, pieces),
  // at the sample's level or at `level`.
  void start(int level = 0) {
    // A test may call start() again after SetUp, so the running driver is destroyed before the
    // next one is built and the two never exist side by side.
    driver.reset();
    logintest::ServerSetup setup;
    // The level is captured by value because the setup keeps this function and may run it after
    // the capture's source has changed. A level of 0 leaves the sample's own level in place.
    setup.adjust = [level](devserver::GameServer::Options& o) {
      o.tableItems = true;
      if (level != 0) o.player.info.set_level(level);
    };
    driver = std::make_unique<logintest::ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }
  app::DyDataManager& data() { return driver->client().link().data(); }
  template <class T>
  T* onScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? below<T>(*scene) : nullptr;
  }
  // Returns null when the scene or its cards do not come in time. The wait for every card matters
  // because openServant() and the summon test index heroCells() by position, and the loader adds
  // the cards one after another.
  app::HeroScene* enterList() {
    app::FastGoHelper::shared().OpenScene(400);
    if (!driver->runUntil([this] { return driver->sceneName() == "HeroScene"; })) return nullptr;
    driver->settle();
    auto* list = onScreen<app::HeroScene>();
    // Every card of the servant tab loaded.
    if (list && !driver->runUntil([list] { return list->heroCells().size() == list->ownHeroes().size() + list->noneHeroes().size(); }))
      return nullptr;
    return list;
  }
  // Takes the static id, not the record id. The result is dereferenced unchecked, so the server
  // must hold the servant.
  const pro_hero::heroProto& serverServant(std::int64_t staticId) { return *driver->game().goods().servant(staticId); }
  // The owned servants' cards come first in heroCells(), in the order of ownHeroes(), so a
  // position in one is the position in the other. Returns null when the servant is not owned, the
  // tap fails or the layer does not appear. No other HeroInfoLayer may be on screen at the call,
  // or the wait would end on that one.
  app::HeroInfoLayer* openServant(app::HeroScene& list, std::int64_t id) {
    const auto& owned = list.ownHeroes();
    const auto at = std::find(owned.begin(), owned.end(), id) - owned.begin();
    // For an id that is not owned, std::find gives the end, so the position equals the size and is
    // turned away here before it indexes the cards.
    if (at >= static_cast<long>(owned.size())) return nullptr;
    if (!driver->tap(*list.heroCells()[static_cast<std::size_t>(at)].map.find("Image_clickEffect"))) return nullptr;
    if (!driver->runUntil([this] { return onScreen<app::HeroInfoLayer>() != nullptr; })) return nullptr;
    driver->settle();
    return onScreen<app::HeroInfoLayer>();
  }

  std::unique_ptr<logintest::ClientDriver> driver;
};

TEST_F(HeroSceneRoad, AMastersStarRisesFromItsCardAndARefusalShowsItsCode) {
  app::HeroScene* list = enterList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(driver->tap(*list->uimap().find("CheckBox_master")));
  // The cards come a frame apart, the masters not called yet after the called ones.
  ASSERT_TRUE(driver->runUntil([list] { return list->masterCells().size() == list->ownMasters().size() + list->noneMasters().size(); }));
  driver->settle();
  driver->screenshot("servants/HeroScene_live");
  // Master 2 (2 stars) holds the 40 chips star 3 needs.
  const auto& owned = list->ownMasters();
  const auto at = std::find(owned.begin(), owned.end(), 2) - owned.begin();
  ASSERT_LT(at, static_cast<long>(owned.size()));
  // As with servants, the owned masters lead their strip, so the position found in ownMasters()
  // picks the right card.
  ASSERT_TRUE(driver->tap(*list->masterCells()[static_cast<std::size_t>(at)].map.find("Image_clickEffect")));
  ASSERT_TRUE(driver->runUntil([this] { return onScreen<app::MasterLayer>() != nullptr; }));
  driver->settle();
  app::MasterLayer* screen = onScreen<app::MasterLayer>();
  ASSERT_EQ(screen->masterId(), 2);
  ASSERT_TRUE(driver->tap(*app::findBelow(*screen->uimap().find("ProjectNode_xiangxing"), "Button_upgradeStar")));
  app::DyMaster& masters = driver->client().link().masters();
  // The reply takes some frames to arrive, so the test waits for the client's record to change and
  // only then reads the server's. On a timeout the alert text tells what the server refused.
  ASSERT_TRUE(driver->runUntil([&] { return masters.master(2)->master_star == 3; })) << driver->alertText();
  EXPECT_EQ(driver->game().masters().master(2)->master_star(), 3) << "client and server agree";
  // Reaching star 3 brings the third curse skill, index 2, to level 1.
  EXPECT_EQ(masters.master(2)->curse_skill_levels[2], 1);

  // The client thinks the gold is there; the server knows better.
  screen->seletct(app::MasterLayer::TAB_INDEX_LZ);
  // Item 1 is the gold. The send function given here does nothing, so the client is not told of
  // the change and keeps its own, now wrong, amount.
  driver->game().goods().set(devserver::PlayerGoods::kItem, 1, 0, [](std::uint32_t, const google::protobuf::Message*) {});
  // With a million on the client's side, the client has no shortage of its own to report, and the
  // refusal has to come from the server.
  data().roleData().player_info().gold = 1000000;
  const int levelBefore = masters.master(2)->curse_skill_levels[0];
  screen->strengthenTouch();
  ASSERT_TRUE(driver->runUntil([this] { return driver->alertShown(); }));
  // The alert has to name gold, which shows that the refusal was for the price and not for some
  // other reason.
  EXPECT_NE(driver->alertText().find("金幣"), std::string::npos) << driver->alertText();
  EXPECT_EQ(masters.master(2)->curse_skill_levels[0], levelBefore);
  EXPECT_EQ(driver->game().masters().master(2)->curse_skill_levels(0), levelBefore);
}

TEST_F(HeroSceneRoad, AServantIsStarredDressedAndAdvancedInItsInformationTab) {
  app::HeroScene* list = enterList();
  ASSERT_NE(list, nullptr);
  // The player's own pet (static id 1) is at the player's level, past the first rank's 10;
  // servant 62 holds the chips of a star.
  auto open = [&](std::int64_t id) { return openServant(*list, id); };
  app::HeroInfoLayer* detail = open(62);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(driver->tap(*detail->infoNode()->uimap().find("Button_upgradeStar")));
  // Servant 62 goes from star 1 to star 2. The client's record is looked up anew on each pass
  // instead of being held by pointer across the update.
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantIndex::servant(data(), 62)->star == 2; })) << driver->alertText();
  EXPECT_EQ(serverServant(62).star(), 2);
  driver->settle();
  driver->screenshot("servants/HeroStarUpSuccessLayer_live");
  auto* result = onScreen<app::HeroStarUpSuccessLayer>();
  ASSERT_NE(result, nullptr) << "the star result shows";
  // The result is confirmed and gone before the detail layer under it is used again.
  ASSERT_TRUE(driver->tap(*result->uimap().find("Button_confirm")));
  ASSERT_TRUE(driver->runUntil([this] { return onScreen<app::HeroStarUpSuccessLayer>() == nullptr; }));
  driver->screenshot("servants/HeroInfoLayer_live");
  ASSERT_TRUE(driver->tap(*detail->uimap().find("Button_X")));
  // The old layer must have left the scene before open() runs for the next servant. Otherwise its
  // wait would be satisfied at once by servant 62's layer and the following taps would go to the
  // wrong one.
  ASSERT_TRUE(driver->runUntil([this] { return onScreen<app::HeroInfoLayer>() == nullptr; }));

  constexpr std::int64_t kOwn = 1;
  // States the precondition of the advance: below level 10 the client refuses it and the wait
  // further down would only time out.
  ASSERT_GE(app::ServantIndex::servant(data(), kOwn)->level, 10);
  detail = open(kOwn);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(driver->tap(*detail->infoNode()->uimap().find("Button_oneKey")));
  // Places 1 to 6 each have the bit of their own number and bit 0 is unused, so all six worn give
  // 2 + 4 + 8 + 16 + 32 + 64 = 126.
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantIndex::servant(data(), kOwn)->equips == 126; })) << driver->alertText();
  EXPECT_EQ(serverServant(kOwn).equips(), devserver::ServantService::kAllWorn);
  // Read before the tap, since the price is checked as a drop from this amount.
  const std::int64_t goldBefore = data().roleData().player_info().gold;
  ASSERT_TRUE(driver->tap(*detail->infoNode()->uimap().find("Button_upgradeClass")));
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantIndex::servant(data(), kOwn)->advance == 2; })) << driver->alertText();
  EXPECT_EQ(serverServant(kOwn).advance(), 2);
  EXPECT_EQ(app::ServantIndex::servant(data(), kOwn)->equips, 0);
  // The new rank and the new gold can reach the client in different frames, so the gold gets a
  // wait of its own before the two sides are compared.
  ASSERT_TRUE(driver->runUntil([&] { return data().roleData().player_info().gold < goldBefore; })) << "the server takes the price";
  EXPECT_EQ(data().roleData().player_info().gold, driver->game().goods().count(devserver::PlayerGoods::kItem, 1));
}

TEST_F(HeroSceneRoad, AtLevel51AServantBreaksThroughWithItsChipsAndStone) {
  // SetUp has already started a client at the sample's level. This call replaces it and its server
  // with a pair whose player is at level 51.
  start(51);
  app::HeroScene* list = enterList();
  ASSERT_NE(list, nullptr);
  app::HeroInfoLayer* detail = openServant(*list, 62);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->breakRedPointShown()) << "step (0, 1) asks 2 chips and a stone, both held";
  ASSERT_TRUE(driver->tap(*detail->uimap().find("CheckBox_break")));
  driver->settle();
  ASSERT_EQ(detail->rightTab(), app::HeroInfoLayer::RIGHT_BREAK);
  // Item 2001 is the chip of servant 62. The count is taken from the server before the tap, so the
  // step's price of 2 can be checked against it on both sides.
  const std::int64_t chips = driver->game().goods().count(devserver::PlayerGoods::kPetChip, 2001);
  ASSERT_TRUE(driver->tap(*detail->breakNode()->uimap().find("Button_breakOrUpgrade")));
  // One step of the breakthrough moves the count from 0 to 1.
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantIndex::servant(data(), 62)->hero_breach_time == 1; })) << driver->alertText();
  EXPECT_EQ(serverServant(62).hero_breach_time(), 1) << "client and server agree";
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kPetChip, 2001), chips - 2);
  // The bag is changed by another message than the servant's record, so it may still show the old
  // count when the first wait ends.
  ASSERT_TRUE(driver->runUntil([&] { return data().bagData().itemNum(2001, app::Define::Item_Type::PET_CHIP) == chips - 2; }))
      << "the bag follows the server's push";
  driver->screenshot("servants/HeroInfoLayer_breakthrough_live");
}

TEST_F(HeroSceneRoad, AServantWearsAndStrengthensItsTreasure) {
  app::HeroScene* list = enterList();
  ASSERT_NE(list, nullptr);
  // Servant 60's treasure 3001: the sample holds an idle unlevelled copy.
  app::HeroInfoLayer* detail = openServant(*list, 60);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(driver->tap(*detail->infoNode()->uimap().find("Button_baojuDetail")));
  driver->settle();
  app::HeroBaojuNode* tab = detail->baojuNode();
  ASSERT_NE(tab, nullptr);
  // While no treasure is worn, the icon opens the layer that offers the idle copy. Wearing comes
  // first because the strengthening below works on the worn treasure.
  ASSERT_TRUE(driver->tap(*tab->uimap().find("Image_BJicon")));
  ASSERT_TRUE(driver->runUntil([this] { return onScreen<app::HeroBaojuUnequipedLayer>() != nullptr; }));
  driver->settle();
  ASSERT_TRUE(driver->tap(*onScreen<app::HeroBaojuUnequipedLayer>()->uimap().find("Button_equip")));
  // The record holds the static id of the worn treasure, which is what the client and the server
  // are compared by.
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantIndex::servant(data(), 60)->treasure_id == 3001; })) << driver->alertText();
  EXPECT_EQ(serverServant(60).treasure_id(), 3001);
  driver->settle();
  ASSERT_TRUE(driver->tap(*tab->uimap().find("Button_BJstrengthen")));
  ASSERT_TRUE(driver->runUntil([this] { return onScreen<app::HeroBaojuStrengthLayer>() != nullptr; }));
  driver->settle();
  ASSERT_TRUE(driver->tap(*onScreen<app::HeroBaojuStrengthLayer>()->uimap().find("Button_strengthen")));
  // The copy is unlevelled, so a single strengthening must give exactly level 1.
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantIndex::servant(data(), 60)->treasure_enhance_level == 1; }))
      << driver->alertText();
  EXPECT_EQ(serverServant(60).treasure_enhance_level(), 1);
  driver->settle();
  driver->screenshot("servants/HeroBaojuStrengthLayer_live");
}

TEST_F(HeroSceneRoad, AServantIsSummonedFromItsChips) {
  app::HeroScene* list = enterList();
  ASSERT_NE(list, nullptr);
  // The sample holds 25 chips of servant 66, which needs 20.
  const auto& none = list->noneHeroes();
  ASSERT_FALSE(none.empty());
  ASSERT_EQ(none.front(), 66) << "the ready one first";
  // The unowned cards follow the owned ones in heroCells(), so the number of owned servants is the
  // index of the first card that can be summoned, here servant 66's.
  const std::size_t at = list->ownHeroes().size();
  // The card beyond the screen's edge comes into view, as the player's drag would bring it.
  list->uimap().at<engine::ScrollView>("ScrollView").setInnerContainerPosition({500 - list->heroCells()[at].map.root()->position().x, 0});
  driver->settle();
  // The tap goes to the card's own summon button, not to the card's click area that openServant()
  // uses.
  ASSERT_TRUE(driver->tap(*list->heroCells()[at].map.find("Button_word_clickCall")));
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantIndex::servant(data(), 66) != nullptr; })) << driver->alertText();
  EXPECT_NE(driver->game().goods().servant(66), nullptr);
  // The record appears first and the strip regroups its lists afterwards, so the list is waited
  // for separately.
  ASSERT_TRUE(driver->runUntil([&] {
    return std::find(list->ownHeroes().begin(), list->ownHeroes().end(), 66) != list->ownHeroes().end();
  })) << "the list shows it among the owned";
}

}  // namespace
