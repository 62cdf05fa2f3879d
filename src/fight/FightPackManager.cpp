#include "fight/FightPackManager.h"

#include <fstream>

#include "fight/BattleEnums.h"
#include "fight/FightPackJson.h"

namespace fight {

FightPackManager::FightPackManager() { _all.reserve(1024); }

void FightPackManager::ClearAllData() { _all.clear(); }

std::string FightPackManager::Dump() { return PacksToJson(_all); }

bool FightPackManager::LogSwitch(const std::string& path, const std::string& filename) {
  _log_path = path + filename;
  std::ofstream file(_log_path, std::ios::trunc);
  _log_switch = static_cast<bool>(file);
  return _log_switch;
}

void FightPackManager::SkillReleasePack(int id, int camp, int skill_id, int release_num, bool is_first_skill,
                                        int partner_id, std::span<const FighterRef> living_targets) {
  ReleaseSkillData data;
  data.is_first_skill = is_first_skill ? 1 : 0;
  data.partner_id = partner_id > 0 ? partner_id : 0;
  data.skill_id = skill_id;
  data.release_num = release_num;
  for (const FighterRef& target : living_targets) {
    if (data.target_count == static_cast<int>(data.targets.size())) break;
    data.targets[data.target_count++] = target;
  }
  AddPack({FIGHTCMD::RELEASESKILL, id, camp, data});
}

void FightPackManager::SubHp(int id, int camp, double sub_hp, double current_hp, bool is_crit, bool is_block,
                             int hit_count, int effect_type, int skill_or_buff, int buff_id) {
  AddPack({FIGHTCMD::SUBHP, id, camp,
           SubHpData{sub_hp, is_crit, hit_count, effect_type, skill_or_buff, buff_id, current_hp, is_block}});
}

void FightPackManager::AddHp(int id, int camp, double add_hp, std::optional<int> skill_or_buff,
                             std::optional<int> buff_id, std::optional<bool> is_crit) {
  AddPack({FIGHTCMD::ADDHP, id, camp, AddHpData{add_hp, buff_id, skill_or_buff, is_crit}});
}

void FightPackManager::AddBuff(int id, int camp, int buff_id) {
  AddPack({FIGHTCMD::ADDBUFF, id, camp, BuffIdData{buff_id}});
}

void FightPackManager::RemoveBuff(int id, int camp, int buff_id) {
  AddPack({FIGHTCMD::REMOVEBUFF, id, camp, BuffIdData{buff_id}});
}

void FightPackManager::BuffChange(int id, int camp, int buff_id, int buff_time, int buff_overlay) {
  AddPack({FIGHTCMD::BUFFCHANGE, id, camp, BuffChangeData{buff_id, buff_time, buff_overlay}});
}

void FightPackManager::SubAnger(int id, int camp, double sub_anger, double after_anger) {
  AddPack({FIGHTCMD::SUBANGER, id, camp, AngerData{sub_anger, after_anger}});
}

void FightPackManager::AddAnger(int id, int camp, double add_anger, double after_anger) {
  AddPack({FIGHTCMD::ADDANGER, id, camp, AngerData{add_anger, after_anger}});
}

void FightPackManager::HeroDie(int id, int camp) { AddPack({FIGHTCMD::DEATH, id, camp, NoData{}}); }

void FightPackManager::AttackMiss(int id, int camp) { AddPack({FIGHTCMD::MISS, id, camp, NoData{}}); }

void FightPackManager::AbsorbDamage(int id, int camp, double absorb_num) {
  AddPack({FIGHTCMD::ABSORB, id, camp, AbsorbData{absorb_num}});
}

void FightPackManager::Transform(int id, int camp, bool transform) {
  AddPack({FIGHTCMD::TRANSFORM, id, camp, TransformData{transform}});
}

void FightPackManager::MorlballSkillState(int id_1, int id_2, int camp, int state) {
  AddPack({FIGHTCMD::MORLBALLSKILLSTATE, id_1, camp, BallStateData{id_2, state}});
}

void FightPackManager::Combo(int combo, double total_damage) {
  AddPack({FIGHTCMD::COMBO, 0, 0, ComboData{combo, total_damage}});
}

}  // namespace fight
