/*
 * Checks how DyStory groups story rows by stage, hands them out in story order, and finds them by
 * story, range and tutorial step. The tests share one ConfigData, built on first use from the rows
 * below together with the sample tables. Each test binds a DyStory of its own to it, so grouping
 * state does not pass from one test to the next. The groups are built either by init() or by the
 * first stage lookup.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/DyStory.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

// Two stages whose rows come out of story order in the file, and one story split over two rows.
constexpr const char* kStories = R"([
  {"config_id": 1, "story_id": 12, "tollgate_id": 40001, "apear_scene": 2, "story_type": 1, "arg1": 1, "arg2": 0, "arg3": 1, "arg4": 0, "string_arg3": "second", "guide_order": 3},
  {"config_id": 2, "story_id": 11, "tollgate_id": 40001, "apear_scene": 1, "story_type": 1, "arg1": 1, "arg2": 1, "arg3": 1, "arg4": 0, "string_arg3": "first", "guide_order": 3},
  {"config_id": 3, "story_id": 20, "tollgate_id": 40002, "apear_scene": 1, "story_type": 4, "arg1": 3, "arg2": 0, "arg3": 0, "arg4": 0, "string_arg3": "", "guide_order": 0},
  {"config_id": 4, "story_id": 20, "tollgate_id": 40002, "apear_scene": 1, "story_type": 1, "arg1": 99, "arg2": 0, "arg3": 0, "arg4": 0, "string_arg3": "end", "guide_order": 0}
])";

// The ConfigData is allocated once and not deleted, so the reference stays valid for whichever
// test binds it. The story source answers nullopt for other paths, leaving those to the sample
// source.
const ConfigData& storyConfig() {
  static const ConfigData* config = [] {
    auto* c = new ConfigData;
    TableSource stories = [](const std::string& path) -> std::optional<std::string> {
      if (path.find("st_story") != std::string::npos) return std::string(kStories);
      return std::nullopt;
    };
    LoadResult result = c->init(layeredSource({stories, sampleSource()}));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

std::vector<int> ids(const std::vector<StoryRow>& rows) {
  std::vector<int> out;
  for (const StoryRow& row : rows) out.push_back(row.story_id);
  return out;
}

TEST(DyStory, EachBattleGetsItsOwnCopyOfTheStageRowsInStoryOrder) {
  DyStory stories;
  stories.bind(storyConfig());
  auto first = stories.getCurStoryCfg(40001);
  ASSERT_TRUE(first);
  EXPECT_EQ(ids(*first), (std::vector<int>{11, 12}));
  EXPECT_EQ(first->front().text, "first");
  first->clear();  // a battle consumes its rows; the next start of the stage still has them
  EXPECT_EQ(ids(*stories.getCurStoryCfg(40001)), (std::vector<int>{11, 12}));
  EXPECT_FALSE(stories.getCurStoryCfg(40003)) << "a stage without rows tells no story";
}

TEST(DyStory, ResetDropsTheGroupsUntilTheNextUse) {
  DyStory stories;
  stories.bind(storyConfig());
  stories.init();
  EXPECT_TRUE(stories.hasInit());
  stories.reset();
  EXPECT_FALSE(stories.hasInit());
  // No init() comes before this lookup: getCurStoryCfg builds the groups again itself, and
  // hasInit() turns true as a result.
  EXPECT_EQ(ids(*stories.getCurStoryCfg(40002)), (std::vector<int>{20, 20}));
  EXPECT_TRUE(stories.hasInit());
}

TEST(DyStory, LooksUpRowsByStoryRangeAndTutorialStep) {
  DyStory stories;
  stories.bind(storyConfig());
  EXPECT_EQ(stories.addStorys(20).size(), 2u);
  EXPECT_TRUE(stories.addStorys(13).empty());
  // Story 20 lies past the upper bound, so two rows remain, sorted although the file lists 12
  // before 11.
  EXPECT_EQ(ids(stories.getStorys(11, 19)), (std::vector<int>{11, 12}));
  EXPECT_EQ(ids(stories.getStorysByNewGuide(3)), (std::vector<int>{11, 12}));
}

}  // namespace
}  // namespace app::test
