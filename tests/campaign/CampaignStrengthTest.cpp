// The campaign's stages against the teams that meet them: each stage of the first chapter is won
// on most seeds by the team a new player holds when the tutorial reaches it, and so is each stage of
// the second chapter (the tutorial's too), its pets and their slots' gear built from the tables as
// the local server builds them.
#include "GrowthTables.h"
#include "PetAttributes.h"
#include "SamplePlayer.h"
#include "StageBattles.h"
#include "TableStageBattles.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMainCharacter = 1;

struct Member {
  int kind;
  int level;
  int breakup = 0;
  int battlePosition = 0;  // 0: the slot's own place (slot 1 at the back, 5, and slot 5 at 1)
};

struct Team {
  std::vector<Member> members;  // slots 1, 2, ... in order
  int pieceLevel = 1;           // the enhance level of every piece of the slots
  int pieceGrade = 1;
};

class CampaignStrength : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    auto growth = devserver::GrowthTables::load(testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), &error);
    ASSERT_TRUE(growth) << error;
    auto engine = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data",
                                                testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
    ASSERT_TRUE(engine) << error;
    tables_ = devserver::TableStageBattles::load(testsupport::sourceDir() + "/res/data",
                                                 std::make_shared<const devserver::StageBattles>(std::move(*engine)), &error)
                  .release();
    ASSERT_NE(tables_, nullptr) << error;
    const auto player = devserver::SamplePlayer::fromFile(testsupport::sourceDir() + "/tools/devserver/data/player.json", 12, 10, &error);
    ASSERT_TRUE(player) << error;
    attributes_ = new devserver::PetAttributes(std::make_shared<const devserver::GrowthTables>(std::move(*growth)), player->petRates);
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete attributes_;
  }

  // Wins of the team over seeds 1 to `seeds` against the stage.
  static int wins(int stage, const Team& team, int seeds) {
    std::vector<pro_hero::heroProto> pets;
    std::vector<pro_formation::TFData> slots;
    for (std::size_t i = 0; i < team.members.size(); ++i) {
      const int position = static_cast<int>(i) + 1;
      pro_formation::TFData slot;
      slot.set_position(position);
      const int battlePosition = team.members[i].battlePosition;
      slot.set_battle_position(battlePosition != 0 ? battlePosition : position == 1 ? 5 : position == 5 ? 1 : position);
      slot.set_hero_unique_id(100 + position);
      for (int type = 1; type <= 4; ++type) {
        auto* piece = slot.add_equip_info();
        piece->set_equip_type(type);
        piece->set_level(team.pieceLevel);
        piece->set_grade(team.pieceGrade);
      }
      pro_hero::heroProto pet;
      pet.set_id(slot.hero_unique_id());
      pet.set_hero_id(team.members[i].kind);
      pet.set_hero_level(team.members[i].level);
      pet.set_breakup_level(team.members[i].breakup);
      pet.set_position(position);
      pet.mutable_morlball_info()->set_level(1);
      attributes_->apply(pet, &slot, {});
      pets.push_back(pet);
      slots.push_back(slot);
    }
    const auto our = tables_->lineupSide(
        [&](int position) -> const pro_formation::TFData* {
          return position <= static_cast<int>(slots.size()) ? &slots[static_cast<std::size_t>(position - 1)] : nullptr;
        },
        [&](std::int64_t id) -> const pro_hero::heroProto* {
          for (const auto& pet : pets)
            if (pet.id() == id) return &pet;
          return nullptr;
        });
    int won = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      const auto outcome = tables_->decide(stage, our, seed);
      EXPECT_TRUE(outcome && outcome->result >= 0) << "stage " << stage << " cannot be fought";
      if (outcome && !outcome->stars.empty()) ++won;
    }
    return won;
  }

  static devserver::TableStageBattles* tables_;
  static devserver::PetAttributes* attributes_;
};

devserver::TableStageBattles* CampaignStrength::tables_ = nullptr;
devserver::PetAttributes* CampaignStrength::attributes_ = nullptr;

constexpr int kSeeds = 40;

// The tutorial's road: the player's own character and the emberfox of slot 2 from the start, the
// tidecat of the first draw from the second stage on, set in the front place (1) by the lineup
// step, the emberfox fed to level 3 before the third stage and broken through once before the
// boss; nothing else grows on the way.
TEST_F(CampaignStrength, EachFirstChapterStageIsWonByTheTeamTheTutorialHoldsThere) {
  struct Case {
    int stage;
    Team team;
  };
  const Case cases[] = {
      {40003, {{{kMainCharacter, 1}, {60, 1}}}},
      {40004, {{{kMainCharacter, 1}, {60, 1}, {61, 1, 0, 1}}}},
      {40005, {{{kMainCharacter, 1}, {60, 3}, {61, 1, 0, 1}}}},
      {40006, {{{kMainCharacter, 1}, {60, 3}, {61, 1, 0, 1}}}},
      {40007, {{{kMainCharacter, 1}, {60, 3, 1}, {61, 1, 0, 1}}}},
  };
  for (const Case& c : cases) EXPECT_GE(wins(c.stage, c.team, kSeeds), kSeeds * 3 / 4) << "stage " << c.stage;
}

// The second chapter is the tutorial's: its road meets each stage with the boss's team, the player's
// own character at the player's level there (5 after chapter 1, levelling up in the battles of
// stages 1, 3 and 5). The gear the road enhances and ranks up on the way (steps 82, 83 and 99) is
// left out, so the stages are won without it.
TEST_F(CampaignStrength, EachSecondChapterStageIsWonByTheTeamTheTutorialHoldsThere) {
  const int playerLevels[] = {5, 6, 6, 7, 7, 8};
  for (int i = 0; i < 6; ++i) {
    const int stage = 40008 + i;
    const Team team{{{kMainCharacter, playerLevels[i]}, {60, 3, 1}, {61, 1, 0, 1}}};
    EXPECT_GE(wins(stage, team, kSeeds), kSeeds * 3 / 4) << "stage " << stage;
  }
}

// The chapters after the tutorial's (tools/campaigntables/curve.json): a full lineup of six at a
// level, their slots' pieces enhanced to it, wins each chapter's first stage at the chapter's
// opening level and its boss at the next chapter's (the last one six levels on).
TEST_F(CampaignStrength, EachLaterChapterIsWonByAFullTeamAsItsLevelsGoBy) {
  struct Chapter {
    int firstStage;
    int stages;
    int enterLevel;
  };
  const Chapter chapters[] = {{40014, 6, 10},  {40020, 8, 14},  {40028, 10, 18}, {40038, 10, 22}, {40048, 10, 26},
                              {40058, 10, 30}, {40068, 10, 35}, {40078, 10, 40}, {40088, 10, 45}, {40098, 10, 50}};
  const auto teamAt = [](int level) {
    return Team{{{kMainCharacter, level}, {60, level}, {61, level}, {62, level}, {64, level}, {65, level}}, level, 1};
  };
  for (std::size_t c = 0; c < std::size(chapters); ++c) {
    const Chapter& chapter = chapters[c];
    const int bossLevel = c + 1 < std::size(chapters) ? chapters[c + 1].enterLevel : chapter.enterLevel + 6;
    EXPECT_GE(wins(chapter.firstStage, teamAt(chapter.enterLevel), kSeeds), kSeeds * 3 / 4) << "stage " << chapter.firstStage;
    const int boss = chapter.firstStage + chapter.stages - 1;
    EXPECT_GE(wins(boss, teamAt(bossLevel), kSeeds), kSeeds * 3 / 4) << "boss " << boss;
  }
}

// The boss of the first chapter is no walk-over: the team that meets it at its first level, before
// the tutorial's growth, loses it on most seeds.
TEST_F(CampaignStrength, TheFirstChaptersBossNeedsTheTutorialsGrowth) {
  EXPECT_LT(wins(40007, {{{kMainCharacter, 1}, {60, 1}}}, kSeeds), kSeeds / 2);
}

}  // namespace
