#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// One row of a stage's story (st_story).
struct StoryRow {
  int story_id = 0;
  int apear_scene = 1;  // the wave it acts in
  int story_type = 0;   // 1 text, 2 enter, 3 leave, 4 forced end, 5 end on a death, 6-9 locks
  int arg1 = 0;         // the engine round; 99 = when the wave is won
  int arg2 = 0;         // side: 0 the player's, else the enemy's (texts: portrait on the left / right)
  int arg3 = 0;         // battle position (texts: portrait id)
  int arg4 = 0;         // the monster of a fighter that enters
  int guide_order = 0;  // the tutorial step the row belongs to, 0 = none
  std::string text;     // string_arg3
};

// The story rows of every stage, grouped once after login and dropped with the account: each
// battle takes its own copy of its stage's rows and consumes it.
class DyStory {
 public:
  void bind(const ConfigData& config) { config_ = &config; }

  // Groups every row by stage, each group in story_id order; does nothing until the next reset.
  void init();
  void reset();
  bool hasInit() const { return hasInit_; }

  // A copy of the stage's rows in story_id order, or nothing when the stage tells no story.
  std::optional<std::vector<StoryRow>> getCurStoryCfg(std::int64_t tollgateId);
  // The rows of one story (several rows may share it; they come in table order).
  std::vector<StoryRow> addStorys(int storyId) const;
  // The rows whose story id lies in [beginId, endId], in story_id order.
  std::vector<StoryRow> getStorys(int beginId, int endId) const;
  // The rows of one tutorial step, in story_id order.
  std::vector<StoryRow> getStorysByNewGuide(int guideNo) const;

 private:
  std::vector<StoryRow> rowsWhere(bool (*keep)(const StoryRow&, int, int), int a, int b) const;

  const ConfigData* config_ = nullptr;
  bool hasInit_ = false;
  std::map<std::int64_t, std::vector<StoryRow>> storyArray_;
};

}  // namespace app
