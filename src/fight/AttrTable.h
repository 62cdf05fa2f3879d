#pragma once

namespace fight {

// A snapshot of a fighter's effective attributes, made afresh on every request. Callers may
// change their copy (traits add to it before a formula runs); the fighter never sees that.
struct AttrTable {
  double ATK = 0;
  double DEF = 0;
  double HP = 0;  // current HP
  double MAX_HP = 0;
  double ATK_PERCENT = 0;
  double DEF_PERCENT = 0;
  double HP_PERCENT = 0;
  double CRIT = 0;
  double DEC_CRIT = 0;
  double HIT = 0;
  double MISS = 0;
  double CRIT_DMG = 0;
  double DEC_CRIT_DMG = 0;
  double INC_DMG = 0;
  double DEC_DMG = 0;
  double INC_POISON = 0;
  double DEC_POISON = 0;
  double INC_BURN = 0;
  double DEC_BURN = 0;
  double HEAL = 0;
  double BE_HEAL = 0;
  double BLOCK = 0;
  double DIS_BLOCK = 0;
  double PVP_INC_DMG = 0;
  double PVP_DEC_DMG = 0;
  // Stored-only attributes always read 0 here.
  double BEAT_BACK = 0;
  double REFLECT_RATE = 0;
  double REFLECT_DMG = 0;
  double HOLY_DMG = 0;
  double HOLY_CRIT = 0;
  double SELF_HEAL = 0;
  double FORCE_SELF_HEAL = 0;
  double VAMPIRISM = 0;
  double VAMPIRISM_RESISTANCE = 0;
  double ANGER = 0;  // current anger
  double LEVEL = 0;

  bool operator==(const AttrTable&) const = default;
};

using attr_table = AttrTable;

}  // namespace fight
