#pragma once

#include "fight/RoleList.h"

namespace fight {

class HeroController;
class RoleManager;
class SkillCommand;

// Runs casts. Keeps no state between casts.
class SkillController {
 public:
  // One cast: anger cost, target choice, the releases, the cast finish, the cooldown and the
  // anger given back. Always true.
  static bool DoSkillCommand(SkillCommand& skill_cmd, RoleManager& role_manager, bool ignore_anger,
                             bool is_first_skill = false);

  // The fighter's cast of its chosen skill with every follow-up cast its traits grant and the
  // heal from the damage of them all. Gives back the main cast's result (true).
  static bool CastSkill(HeroController& caster, int skill_id);

  // The RELEASESKILL pack of one release, naming the targets alive now, in list order.
  static void ReleasePack(HeroController& caster, int skill_id, int release, bool first, int partner_id,
                          const RoleList& targets);
};

}  // namespace fight
