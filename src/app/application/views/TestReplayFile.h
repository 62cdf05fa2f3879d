#pragma once

#include "app/records/Tollgate/CFightData.h"
#include "fight/HeroRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct StageRecords;

// A developer's battle file, read as data only: {"seed" (a number or its text), "our": side, "peer": [side, ...] (the
// enemy waves in order), "use_skills": [{"scene", "id", "camp", "count"}, ...]}. A side is
// {"master", "mode", "heros": [...]}; a fighter {"attrs" (34 numbers), "hero_id", "level", "id"
// (position 1-6), "cur_hp", "boss_hp_strip", "normal_skill", "s_skill", "f_skill" ([id, level]),
// "skills", "advance", "star"}. The fighter's start anger is the last of the 34 values, as for
// every fighter record the engine takes.
struct TestReplayFile {
  struct Side {
    std::vector<fight::HeroRecord> heros;
    int bossPos = 0;  // the position of a fighter with boss strips, 0 for none
    int bossStrips = 0;
    int mode = 1;     // the engine mode of a boss wave
  };
  using SkillUse = CFightData::SkillUse;

  std::int64_t seed = 0;
  Side our;
  std::vector<Side> peer;
  std::vector<SkillUse> use_skills;

  // Nothing, and the reason, for text that is not such a file or a side without fighters.
  static std::optional<TestReplayFile> fromText(const std::string& text, std::string* error);

  // Hands the battle over as a test battle in manual mode against stage 0: our side, the first
  // wave, the later waves queued, and the recorded releases for the engine.
  void handOver(StageRecords& stage) const;
};

}  // namespace app
