/*
 * Turns recorded fight packs into JSON text. WritePack opens an object, writes the command and the
 * fighter, and lets std::visit pick the DataWriter overload for the data the pack holds.
 * AppendPackJson gives one object with a writer of its own, while PacksToJson runs one writer over
 * the whole list so that the commas come out between objects. Keys follow the order of the calls,
 * so moving a line here changes the output bytes.
 */
#include "fight/FightPackJson.h"

#include "fight/BattleEnums.h"
#include "fight/JsonWriter.h"

namespace fight {

namespace {

// Writes the fields of a pack kind after cmd, id and camp.
struct DataWriter {
  JsonWriter& w;
  // Needed because BuffIdData and AngerData each serve two commands, so the type alone does not
  // settle the key names.
  int cmd;

  void operator()(const NoData&) const {}
  void operator()(const ReleaseSkillData& d) const {
    w.Int("is_first_skill", d.is_first_skill);
    // is_first_skill and partner_id stand beside the ReleaseSkill object, not inside it, and 0
    // leaves the partner key out.
    if (d.partner_id > 0) w.Int("partner_id", d.partner_id);
    w.OpenObject("ReleaseSkill").Int("skill_id", d.skill_id).Int("release_num", d.release_num).OpenList("Target");
    // target_count must not exceed the six places of the array; the places past it are unused
    // defaults.
    for (int i = 0; i < d.target_count; ++i) w.Item().Int("id", d.targets[i].id).Int("camp", d.targets[i].camp).Close();
    w.CloseList().Close();
  }
  void operator()(const SubHpData& d) const {
    w.OpenObject("SubHp")
        .Number("sub_hp", d.sub_hp)
        .Bool("is_crit", d.is_crit)
        .Int("hit_count", d.hit_count)
        .Int("effect_type", d.effect_type)
        .Int("skill_or_buff", d.skill_or_buff)
        .Int("id", d.id)
        .Number("cur_hp", d.cur_hp)
        .Bool("is_gedang", d.is_gedang)
        .Close();
  }
  void operator()(const AddHpData& d) const {
    w.OpenObject("AddHp").Number("add_hp", d.add_hp);
    if (d.id) w.Int("id", *d.id);
    if (d.skill_or_buff) w.Int("skill_or_buff", *d.skill_or_buff);
    if (d.is_crit) w.Bool("is_crit", *d.is_crit);
    w.Close();
  }
  void operator()(const BuffIdData& d) const {
    w.OpenObject(cmd == FIGHTCMD::ADDBUFF ? "AddBuff" : "RemoveBuff").Int("buff_id", d.buff_id).Close();
  }
  void operator()(const BuffChangeData& d) const {
    w.OpenObject("BuffChange")
        .Int("buff_id", d.buff_id)
        .Int("buff_count", d.buff_count)
        .Int("buff_overlay", d.buff_overlay)
        .Close();
  }
  void operator()(const AngerData& d) const {
    const bool sub = cmd == FIGHTCMD::SUBANGER;
    w.OpenObject(sub ? "SubAnger" : "AddAnger")
        .Number(sub ? "sub_anger" : "add_anger", d.amount)
        .Number("cur_anger", d.cur_anger)
        .Close();
  }
  void operator()(const AbsorbData& d) const { w.OpenObject("Absorb").Number("num", d.num).Close(); }
  void operator()(const TransformData& d) const { w.Bool("transform", d.transform); }
  void operator()(const BallStateData& d) const { w.Int("id_2", d.id_2).Int("state", d.state); }
  void operator()(const ComboData& d) const { w.Int("combo", d.combo).Number("total_damage", d.total_damage); }
  void operator()(const AttrChangeData& d) const {
    w.OpenObject("AttrChange")
        .Int("attr_type", d.attr_type)
        .Number("attr_num", d.attr_num)
        .Number("cur_num", d.cur_num)
        .Close();
  }
  void operator()(const BossHpData& d) const {
    w.OpenObject("BossHp").Number("cur_hp", d.cur_hp).Number("base_hp", d.base_hp).Close();
  }
  void operator()(const StepData& d) const { w.OpenObject("Step").Int("num", d.num).Close(); }
  void operator()(const AuraData& d) const { w.OpenObject("Aura").Int("aura_id", d.aura_id).Close(); }
};

// One pack as an object; a comma first unless it is the first item of the writer's list.
void WritePack(JsonWriter& w, const FightPack& pack) {
  w.Item().Int("cmd", pack.cmd);
  if (pack.cmd != FIGHTCMD::COMBO) w.Int("id", pack.id).Int("camp", pack.camp);
  // A new data kind in PackData needs an overload in DataWriter, or this line does not compile.
  std::visit(DataWriter{w, pack.cmd}, pack.data);
  w.Close();
}

}  // namespace

void AppendNumberJson(std::string& out, double value) { JsonWriter::AppendNumber(out, value); }

void AppendPackJson(std::string& out, const FightPack& pack) {
  // A fresh writer sees its first item, so no comma is written: a caller joining several objects
  // adds the separators.
  JsonWriter w(out);
  WritePack(w, pack);
}

std::string PacksToJson(std::span<const FightPack> packs) {
  std::string out;
  // Room for 96 bytes a pack plus the two brackets: 100 packs reserve 9602 bytes. Longer text only
  // makes the string grow.
  out.reserve(packs.size() * 96 + 2);
  out += '[';
  {
    JsonWriter w(out);
    for (const FightPack& pack : packs) WritePack(w, pack);
  }
  out += ']';
  return out;
}

}  // namespace fight
