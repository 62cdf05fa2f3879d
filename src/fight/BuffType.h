#pragma once

namespace fight {

// Buff kinds: the `effect` column of st_buff. These numbers are part of the contract with the
// server's copy of the tables; never renumber. RECOVER and RECOVERY share one value on purpose:
// the attach computes the heal amount under one name and the tick heals under the other, so a
// heal-over-time buff needs both meanings at once.
namespace BUFFTYPE {
inline constexpr int ATK_CHANGE = 1;
inline constexpr int DEF_CHANGE = 2;
inline constexpr int HP_CHANGE = 3;
inline constexpr int DMG_CHANGE = 4;
inline constexpr int CRIT_CHANGE = 5;
inline constexpr int DEC_CRIT_CHANGE = 6;
inline constexpr int HIT_CHANGE = 7;
inline constexpr int MISS_CHANGE = 8;
inline constexpr int CRIT_DMG_CHANGE = 9;
inline constexpr int DEC_CRIT_DMG_CHANGE = 10;
inline constexpr int BLOCK_CHANGE = 11;
inline constexpr int DIS_BLOCK_CHANGE = 12;
inline constexpr int STRONG = 13;
inline constexpr int SMARTER = 14;
inline constexpr int HEAL_CHANGE = 15;
inline constexpr int BE_HEAL_CHANGE = 16;
inline constexpr int HEAL_CHANGE_GIVE_HP = 17;
inline constexpr int POISON_DMG_CHANGE = 18;
inline constexpr int POISON_DEF_CHANGE = 19;
inline constexpr int BURNING_DMG_CHANGE = 20;
inline constexpr int BURNING_DEF_CHANGE = 21;
inline constexpr int CRIT_AND_CRIT_DAMAGE_CHANGE = 22;
inline constexpr int INC_DAMAGE_BY_ATK = 23;
inline constexpr int ANGER_CHANGE = 24;
inline constexpr int POISONING = 25;
inline constexpr int BURNING = 26;
inline constexpr int POISONING_CRIT = 27;
inline constexpr int BURNING_CRIT = 28;
inline constexpr int RECOVER = 29;
inline constexpr int RECOVERY = 29;
inline constexpr int BOOM = 30;
inline constexpr int SHIELD = 31;
inline constexpr int GOD = 32;
inline constexpr int CLEAN_DEBUFF = 33;
inline constexpr int DISPEL = 34;
inline constexpr int DIZZ = 35;
inline constexpr int PETRIFIED = 36;
inline constexpr int SILENCE = 37;
inline constexpr int SNEER = 38;
inline constexpr int IMMUNE = 39;
inline constexpr int LOCK_HEAL = 40;
inline constexpr int LOCK_ANGER_INC = 41;
inline constexpr int LOCK_ANGER_DEC = 42;
inline constexpr int GET_ANGER = 43;
inline constexpr int REFLECT = 44;
inline constexpr int DOUBLE_DMG = 45;
inline constexpr int DEATH_KILL = 46;
inline constexpr int MISS_HEAL = 47;
inline constexpr int REBORN = 48;
inline constexpr int INC_DAMAGE_BY_EFFECT = 49;
inline constexpr int EXCESSIVE_HEAL_SHIELD = 50;
}  // namespace BUFFTYPE

}  // namespace fight
