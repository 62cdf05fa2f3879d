// The decomposer in the running client against the local server: two idle pets decomposed for
// the yield the preview named, and one pet reborn.
#include "login/GameRoad.h"

#include "app/Bag/DecompositionScene.h"
#include "app/Bag/DecReward.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/DyHero.h"
#include "app/DataCenter/RoleData.h"
#include "app/Startup/GameLink.h"
#include "app/public/KitData.h"

#include "packages/proto/ErrorMessage.h"

#include <map>

namespace {

using IT = app::Define::Item_Type;

class DecomposerRoad : public logintest::GameRoad {
 protected:
  void SetUp() override {
    // Twelve pets: the last six are idle, two of them of quality 2 or 3 and not food pets.
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.player.pets = 12; }}));
    ASSERT_NO_FATAL_FAILURE(enter("DecompositionScene"));
  }
  app::DyDataManager& data() { return driver->client().link().data(); }
  app::DecompositionScene& scene() {
    return dynamic_cast<app::DecompositionScene&>(*driver->client().myApp().getCurrentView());
  }
  std::map<std::int64_t, std::int64_t> currencies() {
    const auto& p = data().roleData().player_info();
    return {{1, p.gold}, {9, p.elf_dollar}};
  }
};

TEST_F(DecomposerRoad, TwoIdlePetsGiveThePreviewedYield) {
  ASSERT_TRUE(driver->tap("Button_tianjia"));
  int filled = 0;
  for (const auto& slot : scene().slots()) filled += !slot.empty();
  ASSERT_EQ(filled, 2) << "only the idle pets of quality 2 and 3";
  driver->screenshot("bag/decomposer");

  pro_item::CDecompose request;
  for (const auto& d : app::decomposeDatas(data(), scene().slots())) *request.add_datas() = d;
  const auto yield = driver->game().bag().decomposeYield(request.datas());
  ASSERT_EQ(yield.ret, error_message::SUCCESS);
  auto before = currencies();
  const auto pets = data().dyHero().state().heroes.size();

  ASSERT_TRUE(driver->tap("Button_fenjie"));
  ASSERT_TRUE(shows("Text_confirm_N")) << "the preview opens the confirm popup";
  driver->settle();
  driver->screenshot("bag/decompose_confirm");
  auto* confirm = dynamic_cast<app::DecReward*>(driver->find("Text_confirm_N")->parent()->parent());
  ASSERT_NE(confirm, nullptr);
  driver->settle();
  ASSERT_TRUE(driver->tap(*confirm->uimap().find("Button_fenjie")));
  ASSERT_TRUE(driver->runUntil([&] { return data().dyHero().state().heroes.size() == pets - 2; }));
  driver->settle();
  auto after = currencies();
  for (const auto& r : yield.rewards) EXPECT_EQ(after[r.item_id()] - before[r.item_id()], r.number()) << r.item_id();
  for (const auto& slot : scene().slots()) EXPECT_TRUE(slot.empty()) << "a success empties the slots";
}

TEST_F(DecomposerRoad, ARaisedIdlePetIsRebornToLevelOne) {
  scene().selectTab(app::DecompositionScene::CellType_Pet_rebirth);
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_add"));
  ASSERT_TRUE(shows("ScrollView_pets"));
  driver->screenshot("bag/rebirth_picker");
  driver->settle();
  const auto candidates = app::rebirthCandidates(data());
  ASSERT_FALSE(candidates.empty());
  const std::int64_t pet = candidates.front();
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("Cell_pet_" + std::to_string(pet)), "Image_itemIcon")));
  ASSERT_TRUE(driver->runUntil([&] { return scene().rebirthChoice() == pet; }, 120));
  const auto gold = data().roleData().player_info().gold;
  ASSERT_TRUE(driver->tap("Button_fenjie"));
  ASSERT_TRUE(shows("Text_confirm_N"));
  auto* confirm = dynamic_cast<app::DecReward*>(driver->find("Text_confirm_N")->parent()->parent());
  ASSERT_NE(confirm, nullptr);
  driver->settle();
  ASSERT_TRUE(driver->tap(*confirm->uimap().find("Button_fenjie")));
  ASSERT_TRUE(driver->runUntil([&] { return data().dyHero().heroes().at(pet).level == 1; }));
  EXPECT_GT(data().roleData().player_info().gold, gold);
  EXPECT_EQ(scene().rebirthChoice(), 0);
}

}  // namespace
