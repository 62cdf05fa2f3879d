#pragma once

#include "fight/HeroRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class StageRecords;

// A developer's battle file, read as data only: {"seed", "our": side, "peer": [side, ...] (the
// enemy waves in order), "use_skills": [{"scene", "id", "camp", "count"}, ...]}. A side is
// {"master", "mode", "heros": [...]}; a fighter {"attrs" (34 numbers), "hero_id", "level", "id"
// (position 1-6), "cur_hp", "boss_hp_strip", "normal_skill", "s_skill", "f_skill" ([id, level]),
// "skills", "advance", "star"}. The fighter's start anger has no place among the 34 values and
// starts at 0.
struct TestReplayFile {
  struct Side {
    std::vector<fight::HeroRecord> heros;
    int bossPos = 0;  // the position of a fighter with boss strips, 0 for none
  };
  struct SkillUse {
    int scene = 0;
    int id = 0;
    int camp = 0;
    int count = 0;
  };

  std::int64_t seed = 0;
  Side our;
  std::vector<Side> peer;
  std::vector<SkillUse> use_skills;

  // Nothing, and the reason, for text that is not such a file or a side without fighters.
  static std::optional<TestReplayFile> fromText(const std::string& text, std::string* error);

  // Hands the battle over as a test battle in manual mode against stage 0: our side, the first
  // wave, the later waves queued. The recorded releases stay with the file: the hand-over record
  // has no place for them.
  void handOver(StageRecords& stage) const;
};

}  // namespace app
