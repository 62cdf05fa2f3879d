#pragma once

#include "fight/HeroRecord.h"

#include <vector>

namespace app {

class ConfigData;

// The career stages' rule: in a battle of a career stage every fighter of the player's side whose
// pet is of another career carries the restriction skill (the constant "limit_skill") at level 1.
// The local server and the client build the player's side by this one rule, so the server's
// battle and the client's replay of its seed stay the same battle.
class CareerRestriction {
 public:
  static constexpr int kFirstCareerGate = 4;  // gate types 4 to 10 are careers 1 to 7
  static constexpr int kLastCareerGate = 10;
  static constexpr int kSkillLevel = 1;

  // The career whose stage `stage` is (a difficulty of a career row of st_limit_gate), 0 for
  // any other stage.
  static int careerOfStage(const ConfigData& config, int stage);
  // The restriction skill of the tables, 0 when they name none.
  static int skillOf(const ConfigData& config);
  // Gives the skill to every fighter whose career is not `career`, keeping each fighter's
  // carried skills in ascending id; a fighter already carrying it keeps one copy. The order of
  // the fighters does not change; career 0 or skill 0 changes nothing.
  static void restrictSide(std::vector<fight::HeroRecord>& side, int career, int skillId);
};

}  // namespace app
