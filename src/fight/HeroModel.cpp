/*
 * Builds a fighter's model from its record, where a missing hero_id throws and the other identity
 * fields, when absent, are logged and become zero.
 */
#include "fight/HeroModel.h"

#include "fight/BattleDataError.h"
#include "fight/FightLog.h"

namespace fight {

namespace {

// An empty field is what triggers the log; a stored 0 comes back silently.
template <typename T>
T Take(const std::optional<T>& value, const char* key, int hero_id) {
  if (value) return *value;
  FIGHT_DEBUG("key:%s not in data, hero hero_id:%d", key, hero_id);
  return T{};
}

}  // namespace

// _hero_id is declared first in the class and so is initialised first, which lets the later Take
// calls name the fighter in their log lines.
HeroModel::HeroModel(const HeroRecord& record, HeroController& owner)
    : _hero_id(record.hero_id ? *record.hero_id
                              : throw BattleDataError("invalid data no hero_id on init hero model data")),
      _id(Take(record.id, "id", _hero_id)),
      _level(Take(record.level, "level", _hero_id)),
      _career(Take(record.career, "career", _hero_id)),
      _partner_id(Take(record.partner_id, "partner_id", _hero_id)),
      _morlball_skill(Take(record.morlball_skill, "morlball_skill", _hero_id)),
      _anger_skill(Take(record.anger_skill, "anger_skill", _hero_id)),
      _normal_skill(Take(record.normal_skill, "normal_skill", _hero_id)),
      _attrs(owner, record.attr, record.cur_hp, record.cur_anger, record.level.value_or(0)) {
  if (!record.special) FIGHT_DEBUG("key:%s not in data, hero hero_id:%d", "special", _hero_id);
}

}  // namespace fight
