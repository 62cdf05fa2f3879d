#pragma once

namespace fight {

// Trait kinds: the `special_type` column of st_hero_special. Part of the contract with the
// server's tables; never renumber. The trigger walk visits kinds in ascending value, so the
// seventeen kinds that act at trigger points come first, in this order.
namespace SPECIALTYPE {
inline constexpr int REPLACE_SKILL_ALL = 1;
inline constexpr int ADD_TARGET_BUFF_BEGIN = 2;
inline constexpr int ADD_ATTR_DURINGFIGHT = 3;
inline constexpr int ADD_BUFF_AFTERACT = 4;
inline constexpr int ADD_ATTR_AFTERACT = 5;
inline constexpr int RECOVER_DAMAGE_HP_ROUNDOVER = 6;
inline constexpr int ADD_DMG_DECDMG_ROUNDOVER = 7;
inline constexpr int RECOVER_HP_BY_ATK_ROUNDOVER = 8;
inline constexpr int ADD_BUFF_ROUNDOVER = 9;
inline constexpr int CLEAN_DEBUFF_ROUNDOVER = 10;
inline constexpr int ADD_ANGER_AFTERKILL = 11;
inline constexpr int ADD_BUFF_AFTERKILL = 12;
inline constexpr int IMMUNE_BUFF_DURINGFIGHT = 13;
inline constexpr int TARGET_COPY_BUFF = 14;
inline constexpr int RECOVER_ONE_ANGER_DURINGFIGHT = 15;
inline constexpr int ADD_BUFF_AFTERBLOCK = 16;
inline constexpr int TARGET_ADD_BUFF_BEKILLED = 17;
inline constexpr int ADD_ANGER_UNDER_ATTACK = 18;
inline constexpr int ADD_ARUA_BUFF_ALIVE = 19;
inline constexpr int ADD_ATTR_AFTERRELEASEANGERSKILL = 20;
inline constexpr int ADD_ATTR_AFTERUNDERATTACK = 21;
inline constexpr int ADD_ATTR_UNDERBLEEDING = 22;
inline constexpr int ADD_ATTR_UNDERDEBUFF = 23;
inline constexpr int ADD_BUFF_AFTERRELEASEANGERSKILL = 24;
inline constexpr int ADD_CRIT_OUR_ALIVE_ATTACKING = 25;
inline constexpr int ADD_DECDMG_SELFANGERMORE = 26;
inline constexpr int ADD_DECDMG_SELFHPLESS = 27;
inline constexpr int ADD_DECDMG_SELFHPMORE = 28;
inline constexpr int ADD_DMG_FIRSTATTACK = 29;
inline constexpr int ADD_DMG_SELFANGERLESS = 30;
inline constexpr int ADD_DMG_SELFANGERMORE = 31;
inline constexpr int ADD_DMG_SELFHPLESS = 32;
inline constexpr int ADD_DMG_SELFHPMORE = 33;
inline constexpr int ADD_HIT_FIRSTATTACK = 34;
inline constexpr int BEAT_BACK_AFTERUNDERATTACK = 35;
inline constexpr int DEC_DAMAGE_HP_LIMIT_UNDERATTACKING = 36;
inline constexpr int DOUBLE_SKILL_AFTERRELEASEANGERSKILL = 37;
inline constexpr int EXCESSIVE_HEAL_ADDSHIELD = 38;
inline constexpr int EXTRA_NORMAL_SKILL_AFTERPARTNERACT = 39;
inline constexpr int IMMUNE_LOSE_ANGER = 40;
inline constexpr int MODIFY_SKILL_BUFF_ALL = 41;
inline constexpr int MODIFY_SKILL_EFFECT_ALL = 42;
inline constexpr int MODIFY_SKILL_STUNT_ALL = 43;
inline constexpr int PROBABLY_DOUBLE_HIT_AFTERNORMALSKILL = 44;
inline constexpr int PROBABLY_DOUBLE_HIT_ATTACKING = 45;
inline constexpr int REFLECTING_DMG_AFTERUNDERATTACK = 46;
inline constexpr int TARGET_ANGER_LESS_ADD_DMG_ATTACKING = 47;
inline constexpr int TARGET_ANGER_MORE_ADD_DMG_ATTACKING = 48;
inline constexpr int TARGET_ANGER_MORE_DEC_DMG_BEFOREUNDERATTACK = 49;
inline constexpr int TARGET_FRONT_ROW_ADDHEAL = 50;
inline constexpr int TARGET_HAS_BUFF_ADD_DMG_DURINGFIGHT = 51;
inline constexpr int TARGET_HAS_BUFF_DEC_DMG_BEFOREUNDERATTACK = 52;
inline constexpr int TARGET_HAS_BUFF_VAMPIRISM_AFTERACT = 53;
inline constexpr int TARGET_HP_LESS_ADD_DMG_ATTACKING = 54;
inline constexpr int TARGET_HP_LESS_DEC_DMG_BEFOREUNDERATTACK = 55;
inline constexpr int TARGET_HP_LOSE_ADDHEAL = 56;
inline constexpr int TARGET_HP_MORE_ADD_CRIT_ATTACKING = 57;
inline constexpr int TARGET_HP_MORE_ADD_DMG_ATTACKING = 58;
inline constexpr int TARGET_HP_MORE_DEC_DMG_BEFOREUNDERATTACK = 59;
inline constexpr int TARGET_HP_MORE_VAMPIRISM_LESS_ADDDMG_ATTACKING = 60;
inline constexpr int TARGET_LOSE_ANGER_ADD_DMG_AFTERRELEASEANGERSKILL = 61;
inline constexpr int TARGET_NOT_ACT_ADD_DMG_ATTACKING = 62;
inline constexpr int TARGET_REDUCE_ATTR_AFTERUNDERATTACK = 63;
inline constexpr int TARGET_SKILL_EFFECT_ADD_ATTR_AFTERUNDERATTACK = 64;
inline constexpr int TARGET_SKILL_EFFECT_DEC_DMG_BEFOREUNDERATTACK = 65;
inline constexpr int VAMPIRISM_AFTERACT = 66;
inline constexpr int VAMPIRISM_AFTERRELEASEANGERSKILL = 67;
inline constexpr int COUNT = 67;  // highest value in use
}  // namespace SPECIALTYPE

}  // namespace fight
