#include "fight/FightPackJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "fight/BattleEnums.h"

namespace fight {

namespace {

void AppendInt(std::string& out, long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void Key(std::string& out, const char* key) {
  out += ",\"";
  out += key;
  out += "\":";
}

void FirstKey(std::string& out, const char* key) {
  out += '"';
  out += key;
  out += "\":";
}

struct DataWriter {
  std::string& out;

  void operator()(const NoData&) const {}
  void operator()(const ReleaseSkillData& d) const {
    Key(out, "is_first_skill");
    AppendInt(out, d.is_first_skill);
    if (d.partner_id > 0) {
      Key(out, "partner_id");
      AppendInt(out, d.partner_id);
    }
    Key(out, "ReleaseSkill");
    out += '{';
    FirstKey(out, "skill_id");
    AppendInt(out, d.skill_id);
    Key(out, "release_num");
    AppendInt(out, d.release_num);
    Key(out, "Target");
    out += '[';
    for (int i = 0; i < d.target_count; ++i) {
      if (i) out += ',';
      out += "{\"id\":";
      AppendInt(out, d.targets[i].id);
      out += ",\"camp\":";
      AppendInt(out, d.targets[i].camp);
      out += '}';
    }
    out += "]}";
  }
  void operator()(const SubHpData& d) const {
    Key(out, "SubHp");
    out += '{';
    FirstKey(out, "sub_hp");
    AppendNumberJson(out, d.sub_hp);
    Key(out, "is_crit");
    AppendBool(out, d.is_crit);
    Key(out, "hit_count");
    AppendInt(out, d.hit_count);
    Key(out, "effect_type");
    AppendInt(out, d.effect_type);
    Key(out, "skill_or_buff");
    AppendInt(out, d.skill_or_buff);
    Key(out, "id");
    AppendInt(out, d.id);
    Key(out, "cur_hp");
    AppendNumberJson(out, d.cur_hp);
    Key(out, "is_gedang");
    AppendBool(out, d.is_gedang);
    out += '}';
  }
  void operator()(const AddHpData& d) const {
    Key(out, "AddHp");
    out += '{';
    FirstKey(out, "add_hp");
    AppendNumberJson(out, d.add_hp);
    if (d.id) {
      Key(out, "id");
      AppendInt(out, *d.id);
    }
    if (d.skill_or_buff) {
      Key(out, "skill_or_buff");
      AppendInt(out, *d.skill_or_buff);
    }
    if (d.is_crit) {
      Key(out, "is_crit");
      AppendBool(out, *d.is_crit);
    }
    out += '}';
  }
  void operator()(const BuffIdData&) const {}  // written by the caller, which knows the sub-record name
  void operator()(const BuffChangeData& d) const {
    Key(out, "BuffChange");
    out += '{';
    FirstKey(out, "buff_id");
    AppendInt(out, d.buff_id);
    Key(out, "buff_count");
    AppendInt(out, d.buff_count);
    Key(out, "buff_overlay");
    AppendInt(out, d.buff_overlay);
    out += '}';
  }
  void operator()(const AngerData&) const {}  // written by the caller (SubAnger or AddAnger)
  void operator()(const AbsorbData& d) const {
    Key(out, "Absorb");
    out += '{';
    FirstKey(out, "num");
    AppendNumberJson(out, d.num);
    out += '}';
  }
  void operator()(const TransformData& d) const {
    Key(out, "transform");
    AppendBool(out, d.transform);
  }
  void operator()(const BallStateData& d) const {
    Key(out, "id_2");
    AppendInt(out, d.id_2);
    Key(out, "state");
    AppendInt(out, d.state);
  }
  void operator()(const ComboData& d) const {
    Key(out, "combo");
    AppendInt(out, d.combo);
    Key(out, "total_damage");
    AppendNumberJson(out, d.total_damage);
  }
};

void AppendBuffId(std::string& out, const char* name, const FightPack& pack) {
  const auto* d = std::get_if<BuffIdData>(&pack.data);
  Key(out, name);
  out += "{\"buff_id\":";
  AppendInt(out, d ? d->buff_id : 0);
  out += '}';
}

void AppendAnger(std::string& out, const char* name, const char* amount_key, const FightPack& pack) {
  const auto* d = std::get_if<AngerData>(&pack.data);
  Key(out, name);
  out += '{';
  FirstKey(out, amount_key);
  AppendNumberJson(out, d ? d->amount : 0);
  Key(out, "cur_anger");
  AppendNumberJson(out, d ? d->cur_anger : 0);
  out += '}';
}

}  // namespace

void AppendNumberJson(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == std::floor(value) && std::fabs(value) < 9.0e15) {
    AppendInt(out, static_cast<long long>(value));
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendPackJson(std::string& out, const FightPack& pack) {
  out += "{\"cmd\":";
  AppendInt(out, pack.cmd);
  if (pack.cmd != FIGHTCMD::COMBO) {
    out += ",\"id\":";
    AppendInt(out, pack.id);
    out += ",\"camp\":";
    AppendInt(out, pack.camp);
  }
  switch (pack.cmd) {
    case FIGHTCMD::ADDBUFF:
      AppendBuffId(out, "AddBuff", pack);
      break;
    case FIGHTCMD::REMOVEBUFF:
      AppendBuffId(out, "RemoveBuff", pack);
      break;
    case FIGHTCMD::SUBANGER:
      AppendAnger(out, "SubAnger", "sub_anger", pack);
      break;
    case FIGHTCMD::ADDANGER:
      AppendAnger(out, "AddAnger", "add_anger", pack);
      break;
    default:
      std::visit(DataWriter{out}, pack.data);
  }
  out += '}';
}

std::string PacksToJson(std::span<const FightPack> packs) {
  std::string out;
  out.reserve(packs.size() * 96 + 2);
  out += '[';
  for (size_t i = 0; i < packs.size(); ++i) {
    if (i) out += ',';
    AppendPackJson(out, packs[i]);
  }
  out += ']';
  return out;
}

}  // namespace fight
