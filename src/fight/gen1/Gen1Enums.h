#pragma once

// Numbers of the first-generation battle engine. Values that the live engine already fixes are
// repeated with the same numbers; the members the first generation adds are chosen here once and
// must match its skill and buff tables (res/data/gen1/).
namespace gen1 {

namespace FIGHTRESULT {
inline constexpr int PASS = 1, WIN = 2, LOSE = 3, TIMEOUT = 4, ROUND_OVER = 5;
}
namespace FIGHTMODE {
inline constexpr int MODE1 = 1, MODE2 = 2, MODE3 = 3, MODE4 = 4, MODE5 = 5, MODE6 = 6;
}
namespace FIGHTTYPE {
inline constexpr int MANUL = 1, AUTO = 2, VERIFY = 1, PVP = 3;
}
namespace CAMPTYPE {
inline constexpr int OUR = 1, PEER = 2;
}
inline int OtherCamp(int camp) { return camp == CAMPTYPE::OUR ? CAMPTYPE::PEER : CAMPTYPE::OUR; }

namespace ANGERTYPE {
inline constexpr int ADD_ANGER_PER_ROUND = 2, FULLANGER = 4, MAXANGER = 99;
}
namespace LOCKTARGET {
inline constexpr int UNLOCK = 0, LOCK = 1;
}
namespace SKILL_OR_BUFF {
inline constexpr int SKILL = 1, BUFF = 2, SPECIAL = 3;
}
namespace SKILL_UPGRADE_TYPE {
inline constexpr int UPGRADE_FACTOR = 1, UPGRADE_EXTRA = 2, UPGRADE_AURA = 3, UPGRADE_BUFF = 4;
}
namespace SKILLTYPE {
inline constexpr int NORMAL = 1, ANGER = 2, MORLBALL = 3;
inline constexpr int MIDHIGHTER = 4, MIDLOWER = 5, BIG = 6, SUPERBIG = 7, LINGZHOU = 8;
}
namespace EFFECTTYPE {
inline constexpr int PHYTYPE = 1, MAGICTYPE = 2, MIXTYPE = 3;
}
namespace STUNTTYPE {
inline constexpr int ADDHIT = 1, REDUCE = 3, BACKANGER = 5, LOSSANGER = 6, SUBSTRRIPHPRATE = 7;
inline constexpr int CHANGEATKATS = 8, GIVEANGER = 9, SUBGOALS = 10, DISPEL = 11, REFINE = 12, SUBHP = 13;
inline constexpr int SELFDISPEL = 14, CAREER = 15, OURHPLOWHURT = 16, CRITICAL = 17;
// The live engine uses 18 to 24; lifesteal takes the next free number.
inline constexpr int BLOOD = 25;
}  // namespace STUNTTYPE
namespace ConditionArg {
inline constexpr int NONE = 0, HP75 = 1, HP50 = 2, HP25 = 3, SERVANT1 = 4, ROUND3 = 5;
}
// The main goal of a skill; the band of the value decides between hurt and cure.
namespace MAINGOALTYPE {
inline constexpr int FRONTROWHURT = 1, BACKROWHURT = 2, HPLOWHURT = 3, HPHIGHTHURT = 4, RANDOMHURT = 5,
                     RANDOMONEHURT = 6, PEERMASTER = 7, SPEEDFAST = 8, ATSHIGHT = 9;
inline constexpr int HURTBEGIN = 1, HURTEND = 9;
inline constexpr int FRONTROWCURE = 11, BACKROWCURE = 12, HPLOWCURE = 13, HPHIGHTCURE = 14, SELFCURE = 15,
                     OUTSELFCURE = 16;
inline constexpr int CUREBEGIN = 11, CUREEND = 16;
}  // namespace MAINGOALTYPE
inline bool InHurtBand(int main_goal) {
  return main_goal >= MAINGOALTYPE::HURTBEGIN && main_goal <= MAINGOALTYPE::HURTEND;
}
inline bool InCureBand(int main_goal) {
  return main_goal >= MAINGOALTYPE::CUREBEGIN && main_goal <= MAINGOALTYPE::CUREEND;
}
namespace ORDERGOALTYPE {
inline constexpr int NONE = 100, GUNROW = 101, GUNCOL = 102, RANDOMONE = 103, RANDOMTWO = 104, RANDOMTHREE = 105,
                     RANDOMFORE = 106, RANDOMFIVE = 107, SPOTTER = 108, HPLOW = 109, MAXHPHIGHT = 110;
}
// The answer of a super-skill query; the numbers are those the battle screen reads.
enum class CanRelease { CAN = 0, FORBIDDEN = 1, DISSATISFY = 2 };

// Buff effects of the first-generation buff table (column `effect`).
namespace BUFFTYPE {
inline constexpr int DIZZ = 1, SILENCE = 2, SHIELD = 3, BOUTSHIELD = 4, GOD = 5, LOCKANGER = 6, CHUNGE = 7;
inline constexpr int WEAKEN = 8, SUBHURT = 9, POISON = 10, RELEASESSKILLSUBHP = 11, SURVIVELIFE = 12;
inline constexpr int THIREDHURT = 13;
// A gift of anger: its parameter is added to the holder's anger at the start of each of its acts.
inline constexpr int CASTERGIFT = 14;
}  // namespace BUFFTYPE

namespace FIGHTCMD {
inline constexpr int RELEASESKILL = 1, SUBHP = 2, ADDHP = 3, ADDBUFF = 4, REMOVEBUFF = 5, PERKSSKILL = 7,
                     SUBANGER = 8, ADDANGER = 9, DEATH = 10, ATTRCHANGE = 11, BUFFBEGIN = 12, SKILLBEGIN = 13,
                     MISS = 14, DEBUTHERO = 15, BOSSHP = 16, EXEUNT = 17, HITCOUNTBREAK = 18, STEP = 19,
                     FAKESUBHP = 20, GROWUP = 21, ABSORB = 22, AURASKILL = 23, CANRELEASESSKILL = 24,
                     CAREERDAMAGE = 25;
}

// Attribute kinds; kind + AMEND is the percentage form of a kind.
namespace ATTRTYPE {
inline constexpr int HP = 1, WULI_ATTACK = 2, MOFA_ATTACK = 3, WULI_DEFEND = 4, MOFA_DEFEND = 5, SPEED = 6,
                     BAOJI_LEVEL = 7, BAOJIHURT_ADDON_RATE = 8, MINGZHONG_LEVEL = 9, SHANGBI_LEVEL = 10,
                     GEDANG_LEVEL = 11, RANGXING_RATE = 12, HURT_ADDON_RATE = 13, HURT_REDUCE_RATE = 14,
                     SECOND_ACTION = 15, RECOVERY = 16, ANGER = 17, PVP_HURTADDON = 18, PVP_HURTREDUCE = 19,
                     SUPERSKILL_RATE = 20, VIOLEVEL = 21, CUREUP = 22;
inline constexpr int FIRST = 1;
inline constexpr int LAST = 22;
inline constexpr int AMEND = 100;
}  // namespace ATTRTYPE

}  // namespace gen1
