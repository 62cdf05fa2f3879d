// The campaign's generated rows: the committed tables are what tools/campaigntables writes from
// its declared curve, and the level curve carries the tutorial's road through chapter 2.
#include "CampaignWriter.h"

#include "GrowthTables.h"
#include "app/records/Tollgate/CFightData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kTables = PET_SOURCE_DIR "/res/data";
const std::string kBattles = PET_SOURCE_DIR "/tools/devserver/data/stage_battles.json";
const std::string kCurve = PET_SOURCE_DIR "/tools/campaigntables/curve.json";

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
};

std::vector<Chapter> mainChapters() {
  std::vector<Chapter> chapters;
  const auto rows = campaign::readRows(kTables + "/st_chapter.json");
  if (!rows) return chapters;
  for (const auto& row : *rows) {
    const int id = row.at("config_id").get<int>();
    if (id >= 10001 && id < 20000) chapters.push_back({id, row.value("enter_level", 0)});
  }
  return chapters;
}

// The road's player from its first level: chapter 1's five stages won once each, then chapter 2's
// six (steps 75, 88, 91, 105, 108, 111), then its first three again (steps 141, 209, 211), each win
// paying what the local server pays (level x 10 exp).
TEST(CampaignTables, TheLevelCurveLevelsTheTutorialsPlayerInTheBattlesOfItsStepsAndNowhereElse) {
  std::string error;
  const auto growth = devserver::GrowthTables::load(kTables, &error);
  ASSERT_TRUE(growth) << error;
  int level = 1;
  std::int64_t exp = 0;
  const auto win = [&] {
    const int before = level;
    exp += app::CFightData::getPkExp(level);
    for (std::int64_t need; level < growth->playerMaxLevel() && (need = growth->levelExp(level, 0, true)) > 0 && exp >= need;
         ++level)
      exp -= need;
    return level > before;
  };
  for (int stage = 0; stage < 5; ++stage) win();
  const auto chapters = mainChapters();
  ASSERT_GE(chapters.size(), 2u);
  EXPECT_LE(chapters[1].enterLevel, level) << "chapter 2 is current once the road has won chapter 1 (level " << level << ")";
  const bool levelsUp[] = {true, false, true, false, true, false};
  for (int stage = 0; stage < 6; ++stage) EXPECT_EQ(win(), levelsUp[stage]) << "chapter 2's stage " << stage + 1;
  const int atStep139 = level;
  if (chapters.size() > 2) {
    EXPECT_GT(chapters[2].enterLevel, atStep139) << "steps 141, 209 and 211 fight chapter 2 again, chapter 3 still shut";
  }
  for (int again = 0; again < 3; ++again) EXPECT_FALSE(win()) << "chapter 2's stage " << again + 1 << " fought again";
}

}  // namespace
