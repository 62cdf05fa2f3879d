/*
 * Numbers the trait kinds and gives each a printable name. The numbers do more than tell kinds
 * apart: SpecialManager uses them as indexes into its row ranges and as bit positions, and the
 * trigger walk takes its order from them. Kinds that act at trigger points come first; the rest
 * are looked up by the query, reaction and cast methods of SpecialManager. The constants and the
 * name table must stay in step, since a name is found by position alone.
 */
#pragma once

namespace fight {

// Trait kinds: the `special_type` column of st_hero_special. They belong to the contract with the
// server's tables; never renumber. Values 1 to 3 are the kinds the client reads outside battle
// (attribute, added skill, replaced skill), which the battle engine leaves alone; its own kinds
// start at FIRST. The trigger walk visits kinds in ascending value, so the seventeen kinds that
// act at trigger points come first, in this order.
namespace SPECIALTYPE {
// Lower bound for GetSpecialData, which reports anything below it as absent. It shares its value
// with the first battle kind.
inline constexpr int FIRST = 4;
inline constexpr int REPLACE_SKILL_ALL = 4;
inline constexpr int ADD_TARGET_BUFF_BEGIN = 5;
inline constexpr int ADD_ATTR_DURINGFIGHT = 6;
inline constexpr int ADD_BUFF_AFTERACT = 7;
inline constexpr int ADD_ATTR_AFTERACT = 8;
inline constexpr int RECOVER_DAMAGE_HP_ROUNDOVER = 9;
inline constexpr int ADD_DMG_DECDMG_ROUNDOVER = 10;
inline constexpr int RECOVER_HP_BY_ATK_ROUNDOVER = 11;
inline constexpr int ADD_BUFF_ROUNDOVER = 12;
inline constexpr int CLEAN_DEBUFF_ROUNDOVER = 13;
inline constexpr int ADD_ANGER_AFTERKILL = 14;
inline constexpr int ADD_BUFF_AFTERKILL = 15;
inline constexpr int IMMUNE_BUFF_DURINGFIGHT = 16;
inline constexpr int TARGET_COPY_BUFF = 17;
inline constexpr int RECOVER_ONE_ANGER_DURINGFIGHT = 18;
inline constexpr int ADD_BUFF_AFTERBLOCK = 19;
// Last of the kinds that act at trigger points (4 to 20). The kinds from here on are in
// alphabetical order and are each read by a method that asks for them by name.
inline constexpr int TARGET_ADD_BUFF_BEKILLED = 20;
// param1 is the chance in thousandths, param2 the anger gained; see CheckAttrAfterHurt.
inline constexpr int ADD_ANGER_UNDER_ATTACK = 21;
// Read twice: TriggerArua gives the buff in param2 to the targets of type param1, and
// CleanAruaOnDie takes it away by the same two values.
inline constexpr int ADD_ARUA_BUFF_ALIVE = 22;
inline constexpr int ADD_ATTR_AFTERRELEASEANGERSKILL = 23;
inline constexpr int ADD_ATTR_AFTERUNDERATTACK = 24;
// The one kind that feeds both the damage and the damage reduction add-on: param1 is the HP step,
// param2 and param3 the gain per step for each.
inline constexpr int ADD_ATTR_UNDERBLEEDING = 25;
// param1 is an attribute id. The header keeps these ids as bits of one 64-bit word, hence its
// limit of 63.
inline constexpr int ADD_ATTR_UNDERDEBUFF = 26;
inline constexpr int ADD_BUFF_AFTERRELEASEANGERSKILL = 27;
inline constexpr int ADD_CRIT_OUR_ALIVE_ATTACKING = 28;
inline constexpr int ADD_DECDMG_SELFANGERMORE = 29;
inline constexpr int ADD_DECDMG_SELFHPLESS = 30;
inline constexpr int ADD_DECDMG_SELFHPMORE = 31;
inline constexpr int ADD_DMG_FIRSTATTACK = 32;
inline constexpr int ADD_DMG_SELFANGERLESS = 33;
inline constexpr int ADD_DMG_SELFANGERMORE = 34;
inline constexpr int ADD_DMG_SELFHPLESS = 35;
inline constexpr int ADD_DMG_SELFHPMORE = 36;
inline constexpr int ADD_HIT_FIRSTATTACK = 37;
inline constexpr int BEAT_BACK_AFTERUNDERATTACK = 38;
inline constexpr int DEC_DAMAGE_HP_LIMIT_UNDERATTACKING = 39;
// param1 is the skill id; only the fighter's first row of this kind is read.
inline constexpr int DOUBLE_SKILL_AFTERRELEASEANGERSKILL = 40;
inline constexpr int EXCESSIVE_HEAL_ADDSHIELD = 41;
// param1 is the chance and param2 the target type. Only the first row is registered, so further
// rows have no effect.
inline constexpr int EXTRA_NORMAL_SKILL_AFTERPARTNERACT = 42;
inline constexpr int IMMUNE_LOSE_ANGER = 43;
// For this kind and the next two, param1 is the skill type and only the row with the greatest id
// for that type applies. The other kinds in CheckSkillSpecial's class mostly add up instead.
inline constexpr int MODIFY_SKILL_BUFF_ALL = 44;
inline constexpr int MODIFY_SKILL_EFFECT_ALL = 45;
inline constexpr int MODIFY_SKILL_STUNT_ALL = 46;
inline constexpr int PROBABLY_DOUBLE_HIT_AFTERNORMALSKILL = 47;
inline constexpr int PROBABLY_DOUBLE_HIT_ATTACKING = 48;
inline constexpr int REFLECTING_DMG_AFTERUNDERATTACK = 49;
inline constexpr int TARGET_ANGER_LESS_ADD_DMG_ATTACKING = 50;
inline constexpr int TARGET_ANGER_MORE_ADD_DMG_ATTACKING = 51;
inline constexpr int TARGET_ANGER_MORE_DEC_DMG_BEFOREUNDERATTACK = 52;
inline constexpr int TARGET_FRONT_ROW_ADDHEAL = 53;
inline constexpr int TARGET_HAS_BUFF_ADD_DMG_DURINGFIGHT = 54;
inline constexpr int TARGET_HAS_BUFF_DEC_DMG_BEFOREUNDERATTACK = 55;
inline constexpr int TARGET_HAS_BUFF_VAMPIRISM_AFTERACT = 56;
inline constexpr int TARGET_HP_LESS_ADD_DMG_ATTACKING = 57;
inline constexpr int TARGET_HP_LESS_DEC_DMG_BEFOREUNDERATTACK = 58;
inline constexpr int TARGET_HP_LOSE_ADDHEAL = 59;
inline constexpr int TARGET_HP_MORE_ADD_CRIT_ATTACKING = 60;
inline constexpr int TARGET_HP_MORE_ADD_DMG_ATTACKING = 61;
inline constexpr int TARGET_HP_MORE_DEC_DMG_BEFOREUNDERATTACK = 62;
// One row holds two outcomes: param1 is the share returned when the attacker has at least the
// defender's HP, param2 the damage bonus otherwise.
inline constexpr int TARGET_HP_MORE_VAMPIRISM_LESS_ADDDMG_ATTACKING = 63;
inline constexpr int TARGET_LOSE_ANGER_ADD_DMG_AFTERRELEASEANGERSKILL = 64;
inline constexpr int TARGET_NOT_ACT_ADD_DMG_ATTACKING = 65;
inline constexpr int TARGET_REDUCE_ATTR_AFTERUNDERATTACK = 66;
inline constexpr int TARGET_SKILL_EFFECT_ADD_ATTR_AFTERUNDERATTACK = 67;
inline constexpr int TARGET_SKILL_EFFECT_DEC_DMG_BEFOREUNDERATTACK = 68;
inline constexpr int VAMPIRISM_AFTERACT = 69;
inline constexpr int VAMPIRISM_AFTERRELEASEANGERSKILL = 70;
// SpecialManager sizes its arrays from this: 72 range starts, so that kind 70 still has an end at
// index 71, and two 64-bit words of kind bits. A new highest kind must raise it and add a name at
// the end of kNames.
inline constexpr int COUNT = 70;  // highest value in use

// Kind names for the debug lines, indexed by value.
inline constexpr const char* kNames[] = {
    "",
    "ATTRIBUTE",
    "ADD_SKILL",
    "REPLACE_SKILL",
    "REPLACE_SKILL_ALL",
    "ADD_TARGET_BUFF_BEGIN",
    "ADD_ATTR_DURINGFIGHT",
    "ADD_BUFF_AFTERACT",
    "ADD_ATTR_AFTERACT",
    "RECOVER_DAMAGE_HP_ROUNDOVER",
    "ADD_DMG_DECDMG_ROUNDOVER",
    "RECOVER_HP_BY_ATK_ROUNDOVER",
    "ADD_BUFF_ROUNDOVER",
    "CLEAN_DEBUFF_ROUNDOVER",
    "ADD_ANGER_AFTERKILL",
    "ADD_BUFF_AFTERKILL",
    "IMMUNE_BUFF_DURINGFIGHT",
    "TARGET_COPY_BUFF",
    "RECOVER_ONE_ANGER_DURINGFIGHT",
    "ADD_BUFF_AFTERBLOCK",
    "TARGET_ADD_BUFF_BEKILLED",
    "ADD_ANGER_UNDER_ATTACK",
    "ADD_ARUA_BUFF_ALIVE",
    "ADD_ATTR_AFTERRELEASEANGERSKILL",
    "ADD_ATTR_AFTERUNDERATTACK",
    "ADD_ATTR_UNDERBLEEDING",
    "ADD_ATTR_UNDERDEBUFF",
    "ADD_BUFF_AFTERRELEASEANGERSKILL",
    "ADD_CRIT_OUR_ALIVE_ATTACKING",
    "ADD_DECDMG_SELFANGERMORE",
    "ADD_DECDMG_SELFHPLESS",
    "ADD_DECDMG_SELFHPMORE",
    "ADD_DMG_FIRSTATTACK",
    "ADD_DMG_SELFANGERLESS",
    "ADD_DMG_SELFANGERMORE",
    "ADD_DMG_SELFHPLESS",
    "ADD_DMG_SELFHPMORE",
    "ADD_HIT_FIRSTATTACK",
    "BEAT_BACK_AFTERUNDERATTACK",
    "DEC_DAMAGE_HP_LIMIT_UNDERATTACKING",
    "DOUBLE_SKILL_AFTERRELEASEANGERSKILL",
    "EXCESSIVE_HEAL_ADDSHIELD",
    "EXTRA_NORMAL_SKILL_AFTERPARTNERACT",
    "IMMUNE_LOSE_ANGER",
    "MODIFY_SKILL_BUFF_ALL",
    "MODIFY_SKILL_EFFECT_ALL",
    "MODIFY_SKILL_STUNT_ALL",
    "PROBABLY_DOUBLE_HIT_AFTERNORMALSKILL",
    "PROBABLY_DOUBLE_HIT_ATTACKING",
    "REFLECTING_DMG_AFTERUNDERATTACK",
    "TARGET_ANGER_LESS_ADD_DMG_ATTACKING",
    "TARGET_ANGER_MORE_ADD_DMG_ATTACKING",
    "TARGET_ANGER_MORE_DEC_DMG_BEFOREUNDERATTACK",
    "TARGET_FRONT_ROW_ADDHEAL",
    "TARGET_HAS_BUFF_ADD_DMG_DURINGFIGHT",
    "TARGET_HAS_BUFF_DEC_DMG_BEFOREUNDERATTACK",
    "TARGET_HAS_BUFF_VAMPIRISM_AFTERACT",
    "TARGET_HP_LESS_ADD_DMG_ATTACKING",
    "TARGET_HP_LESS_DEC_DMG_BEFOREUNDERATTACK",
    "TARGET_HP_LOSE_ADDHEAL",
    "TARGET_HP_MORE_ADD_CRIT_ATTACKING",
    "TARGET_HP_MORE_ADD_DMG_ATTACKING",
    "TARGET_HP_MORE_DEC_DMG_BEFOREUNDERATTACK",
    "TARGET_HP_MORE_VAMPIRISM_LESS_ADDDMG_ATTACKING",
    "TARGET_LOSE_ANGER_ADD_DMG_AFTERRELEASEANGERSKILL",
    "TARGET_NOT_ACT_ADD_DMG_ATTACKING",
    "TARGET_REDUCE_ATTR_AFTERUNDERATTACK",
    "TARGET_SKILL_EFFECT_ADD_ATTR_AFTERUNDERATTACK",
    "TARGET_SKILL_EFFECT_DEC_DMG_BEFOREUNDERATTACK",
    "VAMPIRISM_AFTERACT",
    "VAMPIRISM_AFTERRELEASEANGERSKILL",
};
// The name of a kind for a debug line; kinds from bad data get a name too.
inline const char* nameOf(int kind) {
  // Taken from the array itself, so the bound follows the table when names are added.
  constexpr int named = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  // Both ends are tested before the table is read: 70 yields the last name, 71 or a negative value
  // yields "UNKNOWN".
  return kind >= 0 && kind < named ? kNames[kind] : "UNKNOWN";
}
}  // namespace SPECIALTYPE

}  // namespace fight
