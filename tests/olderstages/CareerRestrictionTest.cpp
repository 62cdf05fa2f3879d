/*
 * Checks the career restriction in two halves: the rule that edits a side in place, run on
 * hand-made fighters, and the lookups that read the skill and a stage's career from the game's own
 * tables. They meet in two values: the skill id 3 used in the first half is the one the tables
 * must yield, and career 0, returned for a stage without a restriction, is the input that leaves a
 * side unchanged.
 */
#include "app/records/Tollgate/CareerRestriction.h"

#include "app/records/DataCenter/ConfigData.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using app::CareerRestriction;
using fight::SkillRef;

constexpr int kLimit = 3;

// Leaving out `carried` gives nullopt, a fighter with no skill list at all, which is what an
// untouched fighter must still have afterwards.
fight::HeroRecord fighter(int position, int career, std::optional<std::vector<SkillRef>> carried = std::nullopt) {
  fight::HeroRecord record;
  record.id = position;
  record.hero_id = 100 + position;
  record.career = career;
  record.extra_skills = std::move(carried);
  return record;
}

TEST(CareerRestriction, GivesTheSkillToEveryFighterOfAnotherCareer) {
  using Carried = std::optional<std::vector<SkillRef>>;
  struct Case {
    const char* name;
    int career;      // of the stage
    int skill;       // the restriction skill
    std::vector<fight::HeroRecord> side;
    std::vector<Carried> expected;  // per fighter, in the side's order
  } cases[] = {
      {"own career untouched, others carry the skill", 1, kLimit,
       {fighter(5, 1), fighter(1, 2), fighter(2, 1), fighter(3, 4)},
       {std::nullopt, Carried{{{kLimit, 1}}}, std::nullopt, Carried{{{kLimit, 1}}}}},
      {"the skill joins carried skills in ascending id", 2, kLimit,
       {fighter(1, 3, Carried{{{1, 2}, {9, 1}}}), fighter(2, 4, Carried{{{12, 1}}})},
       {Carried{{{1, 2}, {kLimit, 1}, {9, 1}}}, Carried{{{kLimit, 1}, {12, 1}}}}},
      {"an unordered list comes out in ascending id", 2, kLimit,
       {fighter(1, 3, Carried{{{9, 1}, {1, 1}}})},
       {Carried{{{1, 1}, {kLimit, 1}, {9, 1}}}}},
      {"a fighter already carrying it keeps one copy at its level", 2, kLimit,
       {fighter(1, 3, Carried{{{kLimit, 2}}})},
       {Carried{{{kLimit, 2}}}}},
      {"a fighter without a career is of another career", 1, kLimit,
       {fighter(1, 0)},
       {Carried{{{kLimit, 1}}}}},
      {"no career: nothing changes", 0, kLimit, {fighter(1, 2)}, {std::nullopt}},
      {"no skill in the tables: nothing changes", 1, 0, {fighter(1, 2)}, {std::nullopt}},
  };
  // Not const, because restrictSide changes the side itself; the positions are therefore noted
  // before the call.
  for (Case& c : cases) {
    std::vector<int> positions;
    for (const auto& f : c.side) positions.push_back(*f.id);
    CareerRestriction::restrictSide(c.side, c.career, c.skill);
    // Fatal, since the loop below indexes both lists by the side's size.
    ASSERT_EQ(c.side.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.side.size(); ++i) {
      EXPECT_EQ(*c.side[i].id, positions[i]) << c.name << ": the fighters keep their order";
      EXPECT_EQ(c.side[i].extra_skills, c.expected[i]) << c.name << ", fighter " << i;
    }
  }
}

TEST(CareerRestriction, CareerStagesAreTheDifficultiesOfTheCareerRows) {
  app::ConfigData config;
  // Paths arrive relative to the data folder, and a file that cannot be opened is reported as
  // nullopt, not as empty text.
  const auto loaded = config.init([](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(testsupport::sourceDir() + "/res/data/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  });
  ASSERT_TRUE(loaded.ok) << loaded.error;
  EXPECT_EQ(CareerRestriction::skillOf(config), kLimit);
  const struct {
    int stage;
    int career;
  } cases[] = {{49011, 1}, {49014, 1}, {49033, 3}, {49074, 7}, {48001, 0} /* the gold stage */, {40001, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CareerRestriction::careerOfStage(config, c.stage), c.career) << c.stage;
}

}  // namespace
