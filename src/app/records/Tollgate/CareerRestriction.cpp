/*
 * Finds which career a stage belongs to by searching st_limit_gate, and adds the restriction skill
 * to a side's fighters of other careers.
 */
#include "app/records/Tollgate/CareerRestriction.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/ConfigData.h"

#include <algorithm>
#include <string>

namespace app {

int CareerRestriction::careerOfStage(const ConfigData& config, int stage) {
  if (stage == 0) return 0;
  // The career is the gate counted from the first one, so a match in gate 6 gives 6 - 4 + 1 = 3.
  for (int gate = kFirstCareerGate; gate <= kLastCareerGate; ++gate) {
    const Row row = config.row("st_limit_gate", gate);
    if (!row) continue;
    for (int difficulty = 1; difficulty <= 4; ++difficulty)
      if (row.integer("tollgate_id" + std::to_string(difficulty)) == stage) return gate - kFirstCareerGate + 1;
  }
  return 0;
}

int CareerRestriction::skillOf(const ConfigData& config) { return constInteger(config, "limit_skill").value_or(0); }

void CareerRestriction::restrictSide(std::vector<fight::HeroRecord>& side, int career, int skillId) {
  if (career == 0 || skillId <= 0) return;
  for (fight::HeroRecord& fighter : side) {
    // A fighter with no career set counts as 0 and therefore gets the skill.
    if (fighter.career.value_or(0) == career) continue;
    std::vector<fight::SkillRef>& skills = fighter.extra_skills ? *fighter.extra_skills : fighter.extra_skills.emplace();
    const bool carried = std::any_of(skills.begin(), skills.end(), [skillId](const fight::SkillRef& s) { return s.skill_id == skillId; });
    if (!carried) skills.push_back({skillId, kSkillLevel});
    // Skills 5 and 20 with 12 added end up as 5, 12, 20.
    std::stable_sort(skills.begin(), skills.end(), [](const fight::SkillRef& a, const fight::SkillRef& b) { return a.skill_id < b.skill_id; });
  }
}

}  // namespace app
