// The pet bag in the running client against the local server: a pet composed from its chips
// with the reveal, and idle pets sold through the batch sale popup and its quality filter.
#include "login/GameRoad.h"

#include "app/Bag/BagPetScene.h"
#include "app/Bag/BagSellLayer.h"
#include "app/DataCenter/BagData.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/DyHero.h"
#include "app/DataCenter/RoleData.h"
#include "app/Startup/GameLink.h"

#include "packages/proto/GameCmd.h"

namespace {

using IT = app::Define::Item_Type;
constexpr std::int64_t kMossChip = 2001;  // ten of them make a Mossling (62)

class PetBagRoad : public logintest::GameRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
      o.tableItems = true;
      o.player.pets = 12;
    }}));
    ASSERT_NO_FATAL_FAILURE(enter("BagPetScene"));
    ASSERT_TRUE(driver->runUntil([&] { return bag().ready(); }, 120));
    driver->settle();
  }
  app::DyDataManager& data() { return driver->client().link().data(); }
  app::BagPetScene& bag() { return dynamic_cast<app::BagPetScene&>(*driver->client().myApp().getCurrentView()); }
  std::size_t pets() { return data().dyHero().heroes().size(); }
  std::size_t serverPets() { return static_cast<std::size_t>(driver->game().goods().heroReply()->hero_size()); }
};

TEST_F(PetBagRoad, TenChipsComposeTheirPetAndTheRevealShowsIt) {
  driver->screenshot("bag/pet_bag");
  ASSERT_FALSE(bag().lists().Pets.empty());
  ASSERT_TRUE(driver->tap("Node_checkbox_suipian"));
  driver->settle();
  ASSERT_EQ(bag().tab(), app::BagPetScene::CellType_pet_chip);
  ASSERT_EQ(bag().targetChipId(), kMossChip);
  driver->screenshot("bag/pet_bag_chips");
  const auto before = pets();
  ASSERT_TRUE(driver->tap("Button_buy"));
  ASSERT_TRUE(shows("pet_dianjiziti01")) << "the reveal of the composed pet";
  driver->screenshot("bag/pet_composed");
  EXPECT_EQ(sent(game_cmd::CComposeChip), 1);
  EXPECT_EQ(pets(), before + 1);
  EXPECT_EQ(pets(), serverPets());
  EXPECT_EQ(data().bagData().itemNum(kMossChip, IT::PET_CHIP), 15);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kPetChip, kMossChip), 15);
  EXPECT_EQ(bag().lists().PetChips.front().number, 15) << "the lists were rebuilt";
}

TEST_F(PetBagRoad, TheBatchSaleSellsTheTickedIdlePetsForTheirPrice) {
  ASSERT_TRUE(driver->tap("Buttonsell"));
  driver->settle();
  app::BagSellLayer* sale = nullptr;
  for (const auto& child : bag().children())
    if (auto* layer = dynamic_cast<app::BagSellLayer*>(child.get())) sale = layer;
  ASSERT_NE(sale, nullptr);
  std::string seen;
  for (const auto& [uid, pet] : data().dyHero().heroes()) seen += std::to_string(pet.id) + "@" + std::to_string(pet.position) + " ";
  ASSERT_FALSE(sale->rows().empty()) << "the sample player has idle pets of low quality: " << seen;
  // The filter: blue (quality 3) instead of the pre-ticked green.
  ASSERT_TRUE(driver->tap(*sale->uimap().find("Button_pinzhi")));
  driver->settle();
  ASSERT_TRUE(shows("CheckBox_jingling2"));
  driver->screenshot("bag/sale_quality_filter");
  ASSERT_TRUE(driver->tap("CheckBox_jingling1"));
  ASSERT_TRUE(driver->tap("CheckBox_jingling2"));
  app::SeleQualityLayer* filter = nullptr;
  for (const auto& child : sale->children())
    if (auto* layer = dynamic_cast<app::SeleQualityLayer*>(child.get())) filter = layer;
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(driver->tap(*filter->uimap().find("Button_yes")));
  driver->settle();
  int blue = 0;
  for (const auto& row : sale->rows()) {
    EXPECT_EQ(row.isSele, row.quality == 3);
    blue += row.quality == 3;
  }
  driver->screenshot("bag/batch_sale");
  if (blue == 0) GTEST_SKIP() << "no quality-3 idle pet in the sample";
  const auto gold = data().roleData().player_info().gold;
  const auto total = sale->total();
  const auto before = pets();
  ASSERT_TRUE(driver->tap(*sale->uimap().find("Button_yes")));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return pets() == before - static_cast<std::size_t>(blue); }));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CSaleHero), 1);
  EXPECT_EQ(pets(), serverPets());
  EXPECT_EQ(data().roleData().player_info().gold, gold + total);
  EXPECT_EQ(driver->game().player().info.gold(), gold + total);
  // No idle blue pet is left, on either side.
  for (const auto& pet : bag().lists().Pets)
    EXPECT_FALSE(pet.position == 0 && pet.id > 2 && data().config().row("st_hero", pet.id).integer("quality") == 3) << pet.hero_id;
}

}  // namespace
