#pragma once

#include <map>
#include <optional>
#include <string>

namespace gen1 {

// One row of the first-generation skill table (`st_skill` of this engine).
struct SkillRow {
  int config_id = 0;
  std::string skill_class = "Normal";  // "Normal", "AURA", "BUFF", "Last", "OnAttack" or "Start"
  int skill_type = 1;
  int effect_type = 1;
  int cool_cd = 0;
  double hurt_factor = 100;
  double addon_hurt = 0;
  int buff_id1 = 0;
  double buff_dex1 = 0;
  int buff_id2 = 0;
  double buff_dex2 = 0;
  int self_buff_id = 0;
  int stunt_id1 = 0;
  double param1 = 0;
  int stunt_id2 = 0;
  double param2 = 0;
  int upgrade_type = 0;
  double upgrade_value = 0;
  int release_num = 1;
  int is_lock = 1;
  int condition_arg = 0;
  int main_target = 1;
  int other_target = 100;
};

// One row of the first-generation buff table. `buff_time` (acts of the holder) and `param` (the
// effect's number) are this engine's own columns.
struct BuffRow {
  int config_id = 0;
  int effect = 0;
  int can_reduce = 0;
  int is_remove = 0;
  int is_clean = 0;
  int buff_time = 1;
  double param = 0;
};

// The static tables a battle reads; rows are looked up by id and a missing id answers nothing.
struct Tables {
  std::map<int, SkillRow> skills;
  std::map<int, BuffRow> buffs;

  const SkillRow* Skill(int id) const {
    auto it = skills.find(id);
    return it == skills.end() ? nullptr : &it->second;
  }
  const BuffRow* Buff(int id) const {
    auto it = buffs.find(id);
    return it == buffs.end() ? nullptr : &it->second;
  }
  // Throws fight::BattleDataError for a row no battle can run with (negative release count or
  // cooldown, a row filed under another id, a self-dispel whose buff id is NaN or outside int).
  void Validate() const;
};

}  // namespace gen1
