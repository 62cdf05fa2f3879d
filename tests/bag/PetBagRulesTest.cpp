// The pet bag's rules over the packaged tables: list orders, grid geometry, the growth test,
// the food pet's target, and the batch sale's candidates, pre-ticks, filter and prices.
#include "app/PackagedTables.h"
#include "app/records/Bag/PetBagRules.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include <gtest/gtest.h>

namespace {

using IT = app::Define::Item_Type;
namespace pb = app::pet_bag;

using app::test::packagedTables;

// Static pets of the tables: 1 the own character (type 4), 60/61 quality 4, 62/64/65 quality 3,
// 63 quality 2, 90 a food pet (type 3, quality 2).
class PetBag : public ::testing::Test {
 protected:
  PetBag() : model(packagedTables()) {}
  void pet(std::int64_t uid, std::int64_t id, int position = 0, int level = 1) {
    app::ProtoHero h;
    h.id = uid;
    h.hero_id = id;
    h.position = position;
    h.hero_level = level;
    model.dyHero().addProtoHero(h);
  }
  std::vector<std::int64_t> uids(const std::vector<app::HeroData>& list) {
    std::vector<std::int64_t> out;
    for (const auto& h : list) out.push_back(h.hero_id);
    return out;
  }
  app::DyDataManager model;
};

TEST_F(PetBag, ListsSplitFoodPetsAndOrderBySlotThenQuality) {
  pet(1, 63);
  pet(2, 60);
  pet(3, 62, 2);  // battle slot 2
  pet(4, 1, 1);   // the own character in slot 1
  pet(5, 90);
  pet(6, 64);
  pet(7, 90);
  const auto lists = pb::buildLists(model);
  EXPECT_EQ(uids(lists.Pets), (std::vector<std::int64_t>{4, 3, 2, 6, 1})) << "slots first, then quality, then unique id";
  EXPECT_EQ(uids(lists.PetFoods), (std::vector<std::int64_t>{5, 7}));
}

TEST_F(PetBag, TheSellModeListsKeepIdlePetsOfQualityTwoOrLowerInTheirListsOrder) {
  pet(1, 63, 3);  // quality 2 in a battle slot: kept out
  pet(2, 62);     // quality 3: kept out
  pet(9, 63);
  pet(4, 63);
  pet(5, 90);
  pet(6, 1);      // the own character: static id 1 is never sold
  pet(7, 90, 4);  // a food pet in a slot
  pet(3, 90);
  const auto lists = pb::buildLists(model);
  EXPECT_EQ(uids(lists.PetSells), (std::vector<std::int64_t>{4, 9}));
  EXPECT_EQ(uids(lists.PetFoodSells), (std::vector<std::int64_t>{3, 5}));
}

TEST(PetBagGrid, HeightPlacesAndTheWindowRow) {
  EXPECT_EQ(pb::gridHeight(13), 417) << "340 is below the least height";
  EXPECT_EQ(pb::gridHeight(31), 670);
  EXPECT_EQ(pb::gridHeight(0), 417);
  EXPECT_EQ(pb::cellPlace(1), (std::pair<float, float>{60, 60}));
  EXPECT_EQ(pb::cellPlace(6), (std::pair<float, float>{60 + 5 * 106, 60}));
  EXPECT_EQ(pb::cellPlace(7), (std::pair<float, float>{60, 170}));
  struct Case {
    float scrolled;
    int row;
  } cases[] = {{0, 0}, {169, 0}, {170, 1}, {279, 1}, {280, 2}};
  for (const auto& c : cases) EXPECT_EQ(pb::firstRow(c.scrolled), c.row) << c.scrolled;
}

TEST_F(PetBag, GrowthScreensOpenForTheOwnCharacterAndForQualityAboveThree) {
  pet(1, 1);
  pet(2, 63);
  pet(3, 60);
  pet(4, 90);
  const auto* own = model.dyHero().getHero(1);
  const auto* low = model.dyHero().getHero(2);
  const auto* high = model.dyHero().getHero(3);
  const auto* food = model.dyHero().getHero(4);
  using G = pb::Growth;
  struct Case {
    const app::HeroData* pet;
    bool up, other;
  } cases[] = {{own, true, true}, {low, true, false}, {high, true, true}, {food, false, false}, {nullptr, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(pb::isCanGoto(model, c.pet, G::LevelUp), c.up);
    EXPECT_EQ(pb::isCanGoto(model, c.pet, G::Other), c.other);
  }
}

TEST_F(PetBag, AFoodPetFeedsTheLowestBattlePetOfTheFirstSuchSlot) {
  pet(11, 60, 1, 20);
  pet(13, 61, 3, 12);
  pet(14, 62, 4, 12);
  auto& team = model.teamFormationData();
  team.data[1].hero_unique_id = 11;
  team.data[3].hero_unique_id = 13;
  team.data[4].hero_unique_id = 14;
  EXPECT_EQ(pb::foodTarget(model), 13);
  for (auto& [slot, place] : team.data) place.hero_unique_id = 0;
  EXPECT_EQ(pb::foodTarget(model), 0) << "no battle pet, nobody to feed";
}

TEST_F(PetBag, SaleCandidatesArePreTickedByTheirSellType) {
  pet(1, 63);
  pet(2, 62);
  pet(3, 63, 2);  // in the lineup: never sold
  pet(4, 60);     // quality 4: never sold
  pet(5, 1);      // the own character: never sold
  pet(6, 90);
  const auto pets = pb::saleRows(model, 1);
  ASSERT_EQ(pets.size(), 2u);
  EXPECT_EQ(pets[0].pet->hero_id, 1) << "quality 2 first";
  EXPECT_TRUE(pets[0].isSele);
  EXPECT_FALSE(pets[1].isSele);
  const auto food = pb::saleRows(model, 5);
  ASSERT_EQ(food.size(), 1u);
  EXPECT_FALSE(food[0].isSele) << "food pets pre-tick quality 1; this one is 2";
  EXPECT_TRUE(pb::saleRows(model, 7).empty());
  // Prices: a pet's own price; the ticked rows are what the filter says.
  EXPECT_EQ(pb::rowPrice(model, pets[0]), packagedTables().row("st_hero", 63).integer("price"));
  auto rows = pets;
  pb::applyFilter(rows, {{2, false}, {3, false}});
  EXPECT_FALSE(rows[0].isSele || rows[1].isSele) << "both boxes unticked untick every row";
  pb::applyFilter(rows, {{3, true}});
  EXPECT_FALSE(rows[0].isSele) << "a quality missing from the map unticks its rows";
  EXPECT_TRUE(rows[1].isSele);
}

TEST_F(PetBag, ChipStacksSellWholeAtPriceTimesCount) {
  model.bagData().addItem({IT::PET_CHIP, 2001, 25});
  model.bagData().addItem({IT::PET_CHIP, 2004, 3});
  const auto chips = pb::saleRows(model, 3);
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0].chip->item_id, 2004) << "quality 2 before quality 3";
  EXPECT_TRUE(chips[0].isSele);
  EXPECT_EQ(pb::rowPrice(model, chips[1]), packagedTables().row("st_chip", 2001).integer("price") * 25);
  EXPECT_EQ(pb::filterBoxes(3).size(), 3u);
  EXPECT_EQ(pb::filterBoxes(5).front().second, 1);
}

}  // namespace
