/*
 * Records what happens in a battle as a list of packs for playback. Each maker calls Add, which
 * appends a blank pack of the right data kind and hands back a reference to its fields, and the
 * maker fills them at once. The order of the calls is thus the order of the events, and Dump turns
 * the list into JSON without emptying it. Only ClearAllData shortens the list, so a driver that
 * never calls it keeps every pack.
 */
#include "fight/FightPackManager.h"

#include <fstream>

#include "fight/BattleEnums.h"
#include "fight/FightPackJson.h"

namespace fight {

// Room for 1024 packs up front spares the early reallocations; a longer battle still grows the
// list.
FightPackManager::FightPackManager() { _all.reserve(1024); }

// clear() keeps the capacity, so later packs fill the same memory. The list from GetFightDatas
// stays usable, but references to single packs do not.
void FightPackManager::ClearAllData() { _all.clear(); }

std::string FightPackManager::Dump() { return PacksToJson(_all); }

bool FightPackManager::LogSwitch(const std::string& path, const std::string& filename) {
  // The two parts are joined as they are, so path must end with its own separator.
  _log_path = path + filename;
  std::ofstream file(_log_path, std::ios::trunc);
  _log_switch = static_cast<bool>(file);
  return _log_switch;
}

// Each pack starts as a copy of a blank one of its kind, kept in constant memory, and is then
// filled in its place at the end of the list, field by field. A pack made aside and copied in
// would be read back in wide loads from the narrow stores that had just made it, and a pack
// made empty in place is first cleared byte by byte.
template <class Data>
Data& FightPackManager::Add(int cmd, int id, int camp) {
  static constexpr FightPack kBlank{0, 0, 0, PackData(std::in_place_type<Data>)};
  // The reference holds only until the next pack is added, since growth may move the whole list.
  // Makers must finish one pack before they start another.
  FightPack& pack = _all.emplace_back(kBlank);
  pack.cmd = cmd;
  pack.id = id;
  pack.camp = camp;
  // Never null: kBlank was built with this very Data as its active kind.
  return *std::get_if<Data>(&pack.data);
}

void FightPackManager::SkillReleasePack(int id, int camp, int skill_id, int release_num, bool is_first_skill,
                                        int partner_id, std::span<const FighterRef> living_targets) {
  ReleaseSkillData& data = Add<ReleaseSkillData>(FIGHTCMD::RELEASESKILL, id, camp);
  data.is_first_skill = is_first_skill ? 1 : 0;
  data.partner_id = partner_id > 0 ? partner_id : 0;
  data.skill_id = skill_id;
  data.release_num = release_num;
  for (const FighterRef& target : living_targets) {
    // Extra targets are dropped: with eight given, the first six are kept in their order.
    if (data.target_count == static_cast<int>(data.targets.size())) break;
    data.targets[data.target_count++] = target;
  }
}

void FightPackManager::SubHp(int id, int camp, double sub_hp, double current_hp, bool is_crit, bool is_block,
                             int hit_count, int effect_type, int skill_or_buff, int buff_id) {
  SubHpData& data = Add<SubHpData>(FIGHTCMD::SUBHP, id, camp);
  data.sub_hp = sub_hp;
  data.is_crit = is_crit;
  data.hit_count = hit_count;
  data.effect_type = effect_type;
  data.skill_or_buff = skill_or_buff;
  // buff_id lands in the id field of the data, apart from the fighter's id in the pack head.
  data.id = buff_id;
  data.cur_hp = current_hp;
  data.is_gedang = is_block;
}

void FightPackManager::AddHp(int id, int camp, double add_hp, std::optional<int> skill_or_buff,
                             std::optional<int> buff_id, std::optional<bool> is_crit) {
  AddHpData& data = Add<AddHpData>(FIGHTCMD::ADDHP, id, camp);
  data.add_hp = add_hp;
  // Empty optionals are passed on as they are, and the JSON then leaves their keys out.
  data.id = buff_id;
  data.skill_or_buff = skill_or_buff;
  data.is_crit = is_crit;
}

void FightPackManager::AddBuff(int id, int camp, int buff_id) {
  Add<BuffIdData>(FIGHTCMD::ADDBUFF, id, camp).buff_id = buff_id;
}

void FightPackManager::RemoveBuff(int id, int camp, int buff_id) {
  Add<BuffIdData>(FIGHTCMD::REMOVEBUFF, id, camp).buff_id = buff_id;
}

void FightPackManager::BuffChange(int id, int camp, int buff_id, int buff_time, int buff_overlay) {
  BuffChangeData& data = Add<BuffChangeData>(FIGHTCMD::BUFFCHANGE, id, camp);
  data.buff_id = buff_id;
  data.buff_count = buff_time;
  data.buff_overlay = buff_overlay;
}

void FightPackManager::SubAnger(int id, int camp, double sub_anger, double after_anger) {
  AngerData& data = Add<AngerData>(FIGHTCMD::SUBANGER, id, camp);
  data.amount = sub_anger;
  data.cur_anger = after_anger;
}

void FightPackManager::AddAnger(int id, int camp, double add_anger, double after_anger) {
  AngerData& data = Add<AngerData>(FIGHTCMD::ADDANGER, id, camp);
  data.amount = add_anger;
  data.cur_anger = after_anger;
}

void FightPackManager::HeroDie(int id, int camp) { Add<NoData>(FIGHTCMD::DEATH, id, camp); }

void FightPackManager::AttackMiss(int id, int camp) { Add<NoData>(FIGHTCMD::MISS, id, camp); }

void FightPackManager::AbsorbDamage(int id, int camp, double absorb_num) {
  Add<AbsorbData>(FIGHTCMD::ABSORB, id, camp).num = absorb_num;
}

void FightPackManager::Transform(int id, int camp, bool transform) {
  Add<TransformData>(FIGHTCMD::TRANSFORM, id, camp).transform = transform;
}

void FightPackManager::MorlballSkillState(int id_1, int id_2, int camp, int state) {
  BallStateData& data = Add<BallStateData>(FIGHTCMD::MORLBALLSKILLSTATE, id_1, camp);
  data.id_2 = id_2;
  data.state = state;
}

void FightPackManager::Combo(int combo, double total_damage) {
  ComboData& data = Add<ComboData>(FIGHTCMD::COMBO, 0, 0);
  data.combo = combo;
  data.total_damage = total_damage;
}

}  // namespace fight
