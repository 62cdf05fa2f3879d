#pragma once

#include "fight/HeroRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class StageRecords;

// A developer's battle file: {"seed", "our": [fighter, ...], "peer": [[fighter, ...], ...] (the
// enemy waves in order), "use_skills": [...] (recorded super-skill releases)}. Fighters are in
// the form of stored battles. The file is read as data only.
struct TestReplayFile {
  std::int64_t seed = 0;
  std::vector<fight::HeroRecord> our;
  std::vector<std::vector<fight::HeroRecord>> peer;
  std::size_t use_skills = 0;  // how many recorded releases the file carries

  // Nothing, and the reason, for text that is not such a file or a side without fighters.
  static std::optional<TestReplayFile> fromText(const std::string& text, std::string* error);

  // Hands the battle over as a test battle in manual mode against stage 0: our side, the first
  // wave, the later waves queued.
  void handOver(StageRecords& stage) const;
};

}  // namespace app
