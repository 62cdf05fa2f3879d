#pragma once

// The battle vocabulary shared by the engine, the skill code, the screens and the server.
// The numbers are part of the contract with the server and with stored battles.

namespace fight {

namespace CAMPTYPE {
inline constexpr int OUR = 1;   // the attacking side, the first side given to the driver
inline constexpr int PEER = 2;  // the defending side and its waves
}  // namespace CAMPTYPE

namespace FIGHTRESULT {
inline constexpr int PASS = 1;
inline constexpr int WIN = 2;
inline constexpr int LOSE = 3;
inline constexpr int TIMEOUT = 4;
inline constexpr int ROUND_OVER = 5;  // only between the camp manager and the driver
}  // namespace FIGHTRESULT

namespace SKILL_OR_BUFF {
inline constexpr int SKILL = 1;
inline constexpr int BUFF = 2;
inline constexpr int SPECIAL = 3;
}  // namespace SKILL_OR_BUFF

namespace DAMAGE_EFFECT_TYPE {
inline constexpr int NORMAL = 1;
inline constexpr int HOLY = 2;
inline constexpr int POISON = 3;
inline constexpr int BURN = 4;
}  // namespace DAMAGE_EFFECT_TYPE

namespace LOCKTARGET {
inline constexpr int UNLOCK = 0;
inline constexpr int LOCK = 1;
}  // namespace LOCKTARGET

namespace ANGERTYPE {
inline constexpr int ADD_ANGER_PER_ROUND = 2;
inline constexpr int FULLANGER = 4;
inline constexpr int MAXANGER = 99;
}  // namespace ANGERTYPE

namespace SKILLTYPE {
inline constexpr int NORMAL = 1;
inline constexpr int ANGER = 2;
inline constexpr int MORLBALL = 3;
}  // namespace SKILLTYPE

namespace SKILL_INDEX {
inline constexpr int NORMAL_SKILL = 1;
inline constexpr int ANGER_SKILL = 2;
inline constexpr int MORLBALL_SKILL = 3;
inline constexpr int SKILL_BEGIN = 4;
}  // namespace SKILL_INDEX

namespace FIGHTMODE {
inline constexpr int MODE1 = 1;  // ordinary; the first camp of a round may go by power
inline constexpr int MODE2 = 2;  // won once five rounds have passed
inline constexpr int MODE3 = 3;  // shared defender HP pool; won after twenty rounds
inline constexpr int MODE4 = 4;  // shared pool; won after five rounds
inline constexpr int MODE5 = 5;  // shared pool; won after three rounds
inline constexpr int MODE6 = 6;  // won after twenty rounds
}  // namespace FIGHTMODE

inline bool IsSharedPoolMode(int mode) {
  return mode == FIGHTMODE::MODE3 || mode == FIGHTMODE::MODE4 || mode == FIGHTMODE::MODE5;
}

// The screens' battle-mode field; the engine reads only FIGHTMODE.
namespace FIGHTTYPE {
inline constexpr int MANUL = 1;
inline constexpr int AUTO = 2;
inline constexpr int VERIFY = 1;
inline constexpr int PVP = 3;
}  // namespace FIGHTTYPE

namespace CLIENTTYPE {
inline constexpr int CLIENT = 1;
inline constexpr int SERVER = 2;
}  // namespace CLIENTTYPE

namespace CAREER_TYPE {
inline constexpr int ELF = 1;
inline constexpr int FLYING = 2;
inline constexpr int BEAST = 3;
}  // namespace CAREER_TYPE

namespace ELEMENT_DAMAGE_TYPE {
inline constexpr int WATER = 1;
inline constexpr int FIRE = 2;
inline constexpr int WIND = 3;
inline constexpr int SOIL = 4;
}  // namespace ELEMENT_DAMAGE_TYPE

namespace SKILL_UPGRADE_TYPE {
inline constexpr int UPGRADE_FACTOR = 1;
inline constexpr int UPGRADE_EXTRA = 2;
inline constexpr int UPGRADE_AURA = 3;
inline constexpr int UPGRADE_BUFF = 4;
}  // namespace SKILL_UPGRADE_TYPE

// Index, from 1, of a value in a fighter's 34-value attribute array.
namespace HEROATTRTYPE {
inline constexpr int ATK = 1;
inline constexpr int DEF = 2;
inline constexpr int HP = 3;
inline constexpr int ATK_PERCENT = 4;
inline constexpr int DEF_PERCENT = 5;
inline constexpr int HP_PERCENT = 6;
inline constexpr int CRIT = 7;
inline constexpr int DEC_CRIT = 8;
inline constexpr int HIT = 9;
inline constexpr int MISS = 10;
inline constexpr int CRIT_DMG = 11;
inline constexpr int DEC_CRIT_DMG = 12;
inline constexpr int INC_DMG = 13;
inline constexpr int DEC_DMG = 14;
inline constexpr int INC_POISON = 15;
inline constexpr int DEC_POISON = 16;
inline constexpr int INC_BURN = 17;
inline constexpr int DEC_BURN = 18;
inline constexpr int HEAL = 19;
inline constexpr int BE_HEAL = 20;
inline constexpr int BLOCK = 21;
inline constexpr int DIS_BLOCK = 22;
inline constexpr int PVP_INC_DMG = 23;
inline constexpr int PVP_DEC_DMG = 24;
inline constexpr int BEAT_BACK = 25;
inline constexpr int REFLECT_RATE = 26;
inline constexpr int REFLECT_DMG = 27;
inline constexpr int HOLY_DMG = 28;
inline constexpr int HOLY_CRIT = 29;
inline constexpr int SELF_HEAL = 30;
inline constexpr int FORCE_SELF_HEAL = 31;
inline constexpr int VAMPIRISM = 32;
inline constexpr int VAMPIRISM_RESISTANCE = 33;
inline constexpr int ANGER = 34;
inline constexpr int COUNT = 34;
}  // namespace HEROATTRTYPE

// The cmd of a fight pack. Values without a maker belong to an earlier design; the battle
// screen still accepts them.
namespace FIGHTCMD {
inline constexpr int RELEASESKILL = 1;
inline constexpr int SUBHP = 2;
inline constexpr int ADDHP = 3;
inline constexpr int ADDBUFF = 4;
inline constexpr int REMOVEBUFF = 5;
inline constexpr int BUFFCHANGE = 6;
inline constexpr int PERKSSKILL = 7;
inline constexpr int SUBANGER = 8;
inline constexpr int ADDANGER = 9;
inline constexpr int DEATH = 10;
inline constexpr int ATTRCHANGE = 11;
inline constexpr int BUFFBEGIN = 12;
inline constexpr int SKILLBEGIN = 13;
inline constexpr int MISS = 14;
inline constexpr int DEBUTHERO = 15;
inline constexpr int BOSSHP = 16;
inline constexpr int EXEUNT = 17;
inline constexpr int HITCOUNTBREAK = 18;
inline constexpr int STEP = 19;
inline constexpr int FAKESUBHP = 20;
inline constexpr int GROWUP = 21;
inline constexpr int ABSORB = 22;
inline constexpr int AURASKILL = 23;
inline constexpr int CANRELEASESSKILL = 24;
inline constexpr int CAREERDAMAGE = 25;
inline constexpr int TRANSFORM = 26;
inline constexpr int MORLBALLSKILLSTATE = 27;
inline constexpr int COMBO = 28;
}  // namespace FIGHTCMD

// A skill's cast condition (condition_arg); read only by a test that the battle never runs.
namespace ConditionArg {
inline constexpr int NONE = 0;
inline constexpr int HP75 = 1;
inline constexpr int HP50 = 2;
inline constexpr int HP25 = 3;
inline constexpr int SERVANT1 = 4;
inline constexpr int ROUND3 = 5;
}  // namespace ConditionArg

// The engine's min and max: on equal operands they answer the second, resp. the first.
inline double min(double x, double y) { return x > y ? y : x; }
inline double max(double x, double y) { return x > y ? x : y; }

}  // namespace fight
