// The handbook's filters, list geometry and reward list, the older handbook's blocks and the
// bond groups and talent texts both description popups build.
#include "app/DataFixture.h"

#include "app/records/Handbook/HandbookRules.h"
#include "app/screens/Handbook/PetBookTexts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

using namespace app::handbook;
using Ids = std::vector<std::int64_t>;

// id, quality, career, catalogue number, collected
const std::vector<BookPet> kPets = {
    {60, 4, 1, 3, true}, {61, 4, 2, 5, true}, {62, 3, 3, 1, true}, {63, 2, 4, 2, false},
    {64, 3, 2, 4, false}, {66, 5, 3, 7, false}, {70, 6, 4, 11, true},
};

TEST(HandbookFilters, TypeBoxesAndQualityButtonsKeepTheirPetsInCatalogueOrder) {
  struct Case {
    int box, color;
    Ids shown;
  };
  const Case cases[] = {
      {2, 1, {62, 60, 61, 70}},               // opening: collected pets only
      {1, 1, {62, 63, 60, 64, 61, 66, 70}},   // every pet
      {3, 1, {62, 66}},                       // box 3: career 3
      {4, 1, {60}},                           // box 4: career 1
      {5, 1, {64, 61}},                       // box 5: career 2
      {6, 1, {63, 70}},                       // box 6: career 4
      {1, 2, {70}},                           // button 2: quality 6
      {1, 4, {60, 61}},                       // button 4: quality 4
      {1, 6, {63}},                           // button 6: quality 2
      {3, 2, {}},                             // nothing of both
  };
  for (const Case& c : cases) EXPECT_EQ(filterPets(kPets, c.box, c.color), c.shown) << c.box << "/" << c.color;
}

TEST(HandbookList, CellsSitFourToARowAndTheFirstRowDrawnFollowsTheScroll) {
  EXPECT_EQ(cellPlace(1).x, 52);
  EXPECT_EQ(cellPlace(1).below, 52);
  EXPECT_EQ(cellPlace(4).x, 52 + 3 * 104);
  EXPECT_EQ(cellPlace(5).x, 52);
  EXPECT_EQ(cellPlace(5).below, 52 + 104);
  const std::pair<int, float> heights[] = {{0, 357}, {1, 357}, {12, 357}, {13, 416}, {24, 624}};
  for (auto [pets, height] : heights) EXPECT_EQ(contentHeight(pets), height) << pets;
  const std::pair<float, int> rows[] = {{0, 0}, {163, 0}, {164, 1}, {300, 2}};
  for (auto [scrolled, row] : rows) EXPECT_EQ(firstRow(scrolled), row) << scrolled;
  EXPECT_EQ(percentOf(3, 0), 0);  // no pets in the table: an empty bar, not a division by zero
  EXPECT_EQ(percentOf(3, 12), 25);
}

TEST(HandbookRewards, FiveLowestUnclaimedThenTheClaimedOnes) {
  const Ids rates = {50, 10, 16, 18, 20, 25, 30, 40};
  std::set<std::int64_t> claimed;
  auto isClaimed = [&](std::int64_t r) { return claimed.count(r) != 0; };
  EXPECT_EQ(rewardRows(rates, isClaimed), (Ids{10, 16, 18, 20, 25}));
  claimed = {10};  // claiming the lowest brings the sixth in
  EXPECT_EQ(rewardRows(rates, isClaimed), (Ids{16, 18, 20, 25, 30, 10}));
  claimed = {10, 16, 18, 20, 25, 30, 40, 50};
  EXPECT_EQ(rewardRows(rates, isClaimed), (Ids{10, 16, 18, 20, 25, 30, 40, 50}));
}

TEST(OlderHandbook, QualityBlocksCountTheWholeGroupAndShowItsFirstTen) {
  std::vector<BookPet> career;
  for (int i = 0; i < 12; ++i) career.push_back({100 + i, 3, 1, i, i % 2 == 0 || i >= 10});  // 7 collected
  career.push_back({200, 5, 1, 50, false});
  career.push_back({300, 1, 1, 60, true});  // quality 1 is never shown
  const auto blocks = qualityBlocks(career);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].quality, 5);
  EXPECT_FALSE(blocks[0].large);
  EXPECT_EQ(blocks[0].height(), 155);
  EXPECT_EQ(blocks[1].quality, 3);
  EXPECT_TRUE(blocks[1].large);
  EXPECT_EQ(blocks[1].shown.size(), 10u);
  EXPECT_EQ(blocks[1].collected, 7);  // two of them stand beyond the ten shown
  EXPECT_EQ(blocks[1].size, 12);
}

TEST(OlderHandbook, TheMainPetAlwaysCountsInARecommendedLineup) {
  const Ids others = {60, 61, 62, 63, 64};
  EXPECT_EQ(recommendedOwned(others, [](std::int64_t) { return false; }), 1);
  EXPECT_EQ(recommendedOwned(others, [](std::int64_t) { return true; }), 6);
  EXPECT_EQ(recommendedOwned(others, [](std::int64_t id) { return id == 61; }), 2);
}

TEST(PetBookTexts, BondRowsOfOneTypeAndIconMakeOneEntryWithTheirCount) {
  const auto& config = app::test::sampleConfig();
  auto entries = app::groupBonds(config.list("st_hero_combinationArray", 1));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].type, 1);
  EXPECT_EQ(entries[0].icon, 61);
  EXPECT_EQ(entries[0].number, 1);
  auto twice = config.list("st_hero_combinationArray", 1);
  twice.push_back(twice.front());
  entries = app::groupBonds(twice);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].number, 2);
  EXPECT_TRUE(app::groupBonds(config.list("st_hero_combinationArray", 0)).empty());
}

TEST(PetBookTexts, TalentAndBallLinesSkipEmptyPlaces) {
  const auto& config = app::test::sampleConfig();
  // Talent 1001 sets places 1 and 3; the details popup names them from the talent row.
  const std::string talent = app::talentLines(config, 1001, app::TalentNames::Talent);
  EXPECT_EQ(std::count(talent.begin(), talent.end(), '\n'), 1) << talent;
  EXPECT_EQ(talent.rfind("覺醒:", 0), 0u) << talent;
  EXPECT_NE(talent.find("\n崛起:"), std::string::npos) << talent;
  EXPECT_TRUE(app::talentLines(config, 0, app::TalentNames::Special).empty());
  // Ball 501 has no special on its second awakening level.
  const std::string ball = app::ballLines(config, 501);
  EXPECT_EQ(std::count(ball.begin(), ball.end(), '\n'), 3) << ball;
  EXPECT_EQ(ball.find("覺醒2"), std::string::npos) << ball;
}

// The packaged reward rows: a row asking for more kinds than the tables let a player collect
// could never be claimed.
TEST(HandbookRewardRows, NoneAsksForMoreKindsThanCanBeCollected) {
  const auto table = [](const std::string& name) {
    std::ifstream in(testsupport::sourceDir() + "/res/data/" + name + ".json");
    return nlohmann::json::parse(in);
  };
  std::int64_t collectable = 0;
  for (const auto& pet : table("st_hero")) collectable += pet.value("is_pet", 0) == 1 ? 1 : 0;
  ASSERT_GT(collectable, 0);
  for (const auto& row : table("st_handbook_reward"))
    EXPECT_LE(row.at("rate").get<std::int64_t>(), collectable) << "reward " << row.at("reward_id");
}

}  // namespace
