// The campaign's generated rows: the committed tables are what tools/campaigntables writes from
// its declared curve, and the level curve carries the tutorial's road through chapter 2.
#include "CampaignWriter.h"

#include "GrowthTables.h"
#include "app/records/Tollgate/CFightData.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kTables = testsupport::sourceDir() + "/res/data";
const std::string kBattles = testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json";
const std::string kCurve = testsupport::sourceDir() + "/tools/campaigntables/curve.json";

nlohmann::json readCurve() {
  std::ifstream in(kCurve);
  return nlohmann::json::parse(in, nullptr, false);
}

// Rows compared as parsed values: the order of the rows counts, that of a row's columns does not.
nlohmann::json parsed(const campaign::Rows& rows) { return nlohmann::json::parse(rows.dump()); }

TEST(CampaignTables, TheCommittedRowsAreWhatTheScriptWritesFromTheCurve) {
  const auto curve = readCurve();
  ASSERT_FALSE(curve.is_discarded()) << kCurve;
  std::string error;
  const auto written = campaign::writeCampaign(kTables, kBattles, curve, &error);
  ASSERT_TRUE(written) << error;
  for (const auto& [name, rows] : *written) {
    const auto committed = campaign::readRows(kTables + "/" + name + ".json");
    ASSERT_TRUE(committed) << name;
    const auto ours = parsed(*committed), theirs = parsed(rows);
    ASSERT_EQ(ours.size(), theirs.size()) << name << ": rows committed and written (run tools/campaigntables' script)";
    for (std::size_t i = 0; i < ours.size(); ++i)
      EXPECT_EQ(ours[i], theirs[i]) << name << " row " << i << ": committed " << ours[i].dump() << "\n written " << theirs[i].dump();
  }
}

struct Chapter {
  int id;
  int enterLevel;
  int stages;
};

std::vector<Chapter> mainChapters() {
  std::vector<Chapter> chapters;
  const auto rows = campaign::readRows(kTables + "/st_chapter.json");
  if (!rows) return chapters;
  for (const auto& row : *rows) {
    const int id = row.at("config_id").get<int>();
    if (id >= 10001 && id < 20000) chapters.push_back({id, row.value("enter_level", 0), row.value("tollgate_num", 0)});
  }
  return chapters;
}

// The road's player from its first level, each win paying what the local server pays (level x
// 10 exp).
class RoadPlayer {
 public:
  explicit RoadPlayer(const devserver::GrowthTables& growth) : growth_(growth) {}
  // One more win; true when it levels the player up.
  bool win() {
    const int before = level;
    exp_ += app::CFightData::getPkExp(level);
    for (std::int64_t need; level < growth_.playerMaxLevel() && (need = growth_.levelExp(level, 0, true)) > 0 && exp_ >= need;
         ++level)
      exp_ -= need;
    return level > before;
  }
  int level = 1;

 private:
  const devserver::GrowthTables& growth_;
  std::int64_t exp_ = 0;
};

// The road's player from its first level: chapter 1's five stages won once each, then chapter 2's
// six (steps 75, 88, 91, 105, 108, 111), then its first three again (steps 141, 209, 211).
TEST(CampaignTables, TheLevelCurveLevelsTheTutorialsPlayerInTheBattlesOfItsStepsAndNowhereElse) {
  std::string error;
  const auto growth = devserver::GrowthTables::load(kTables, devserver::ServerRules::of(kTables), &error);
  ASSERT_TRUE(growth) << error;
  RoadPlayer player(*growth);
  for (int stage = 0; stage < 5; ++stage) player.win();
  const auto chapters = mainChapters();
  ASSERT_GE(chapters.size(), 2u);
  EXPECT_LE(chapters[1].enterLevel, player.level) << "chapter 2 is current once the road has won chapter 1 (level " << player.level << ")";
  const bool levelsUp[] = {true, false, true, false, true, false};
  for (int stage = 0; stage < 6; ++stage) EXPECT_EQ(player.win(), levelsUp[stage]) << "chapter 2's stage " << stage + 1;
  const int atStep139 = player.level;
  if (chapters.size() > 2) {
    EXPECT_GT(chapters[2].enterLevel, atStep139) << "steps 141, 209 and 211 fight chapter 2 again, chapter 3 still shut";
  }
  for (int again = 0; again < 3; ++again) EXPECT_FALSE(player.win()) << "chapter 2's stage " << again + 1 << " fought again";
}

// The tutorial's hands on the map's stage buttons, in the road's order: the step, the chapter
// (1 for the first) and button it points at, the step its stage's battle is fought at, and
// whether the level-up popup after that battle moves the step on (the popup of a battle that
// levels nobody up never shows, and the road would stop there).
struct StageHand {
  int step;
  int chapter;
  int button;
  double fought;
  bool levelUpMoves;
};
constexpr StageHand kStageHands[] = {
    {10, 1, 1, 12, true},     {28, 1, 2, 31, true},    {47, 1, 3, 49, true},     {65, 1, 4, 66.6, true},
    {67, 1, 5, 72, false},    {74, 2, 1, 76, true},    {87, 2, 2, 90, false},    {90, 2, 3, 92, true},
    {104, 2, 4, 107, false},  {107, 2, 5, 109, true},  {110, 2, 6, 114, false},  {141, 2, 1, 209, false},
    {209, 2, 2, 211, false},  {211, 2, 3, 0, false},
};

// Each forced step that points at a map stage finds its chapter current at the level the road
// has reached there (open, and the next one not open while this one is won), the button among
// the stages the player may fight; each step the level-up popup moves follows a battle that
// levels the road's player up.
TEST(CampaignTables, EveryStageHandOfTheTutorialFindsItsChapterCurrentAndEveryLevelUpStepALevelUp) {
  std::string error;
  const auto growth = devserver::GrowthTables::load(kTables, devserver::ServerRules::of(kTables), &error);
  ASSERT_TRUE(growth) << error;
  const auto guide = campaign::readRows(kTables + "/st_guide.json");
  ASSERT_TRUE(guide);
  const auto chapters = mainChapters();
  ASSERT_GE(chapters.size(), 2u);
  RoadPlayer player(*growth);
  std::vector<int> won(chapters.size(), 0);
  for (const StageHand& hand : kStageHands) {
    SCOPED_TRACE("step " + std::to_string(hand.step) + " at level " + std::to_string(player.level));
    const auto row = std::find_if(guide->begin(), guide->end(), [&](const auto& r) { return r.value("config_id", 0) == hand.step; });
    ASSERT_NE(row, guide->end()) << "no st_guide row";
    EXPECT_EQ(row->value("force", 0), 1) << "a forced step";
    const auto c = static_cast<std::size_t>(hand.chapter - 1);
    EXPECT_LE(chapters[c].enterLevel, player.level) << "chapter " << hand.chapter << " is open";
    for (std::size_t before = 0; before < c; ++before) EXPECT_EQ(won[before], chapters[before].stages) << "an earlier chapter is left unwon";
    if (won[c] == chapters[c].stages && c + 1 < chapters.size()) {
      EXPECT_GT(chapters[c + 1].enterLevel, player.level) << "chapter " << hand.chapter << " is won: the next one must still be shut";
    }
    EXPECT_LE(hand.button, std::min(won[c] + 1, chapters[c].stages)) << "a stage the player may fight";
    won[c] = std::max(won[c], hand.button);
    const bool levelledUp = player.win();
    if (hand.levelUpMoves) {
      EXPECT_TRUE(levelledUp) << "the level-up popup moves step " << hand.fought << " on after this battle";
    }
  }
}

}  // namespace
