#pragma once

#include <span>
#include <string>
#include <vector>

#include "fight/FightPack.h"

namespace fight {

// Collects the packs of a battle in event order, all packs since the last clear. One per battle
// driver (several battles may run in one process).
class FightPackManager {
 public:
  FightPackManager();

  // A step begins. Packs go straight to the accumulated list, in the order they are made, so a
  // step's packs need no moving at its end.
  void NewQueue() {}
  // The accumulated list itself.
  const std::vector<FightPack>& GetFightDatas() const { return _all; }
  void ClearAllData();
  // The JSON array of the accumulated packs.
  std::string Dump();
  // Creates or empties the log file; nothing is written to it. False when it cannot be opened.
  bool LogSwitch(const std::string& path, const std::string& filename);
  bool LogEnabled() const { return _log_switch; }

  // Pack makers.
  void SkillReleasePack(int id, int camp, int skill_id, int release_num, bool is_first_skill, int partner_id,
                        std::span<const FighterRef> living_targets);
  void SubHp(int id, int camp, double sub_hp, double current_hp, bool is_crit, bool is_block, int hit_count,
             int effect_type, int skill_or_buff, int buff_id);
  void AddHp(int id, int camp, double add_hp, std::optional<int> skill_or_buff, std::optional<int> buff_id,
             std::optional<bool> is_crit);
  void AddBuff(int id, int camp, int buff_id);
  void RemoveBuff(int id, int camp, int buff_id);
  void BuffChange(int id, int camp, int buff_id, int buff_time, int buff_overlay);
  void SubAnger(int id, int camp, double sub_anger, double after_anger);
  void AddAnger(int id, int camp, double add_anger, double after_anger);
  void HeroDie(int id, int camp);
  void AttackMiss(int id, int camp);
  void AbsorbDamage(int id, int camp, double absorb_num);
  void Transform(int id, int camp, bool transform);
  void MorlballSkillState(int id_1, int id_2, int camp, int state);
  void Combo(int combo, double total_damage);

 private:
  // A new pack at the end of the list, of the given kind, its fields at their defaults.
  template <class Data>
  Data& Add(int cmd, int id, int camp);

  std::vector<FightPack> _all;
  bool _log_switch = false;
  std::string _log_path;
};

}  // namespace fight
