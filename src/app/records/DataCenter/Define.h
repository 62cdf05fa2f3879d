#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {
class ConfigData;
}

// Game-wide enumerations and constants shared by the data model and the screens.
namespace app::Define {

inline constexpr bool open_pay = true;
inline constexpr int Time_Scale = 3;
inline constexpr std::string_view DEFAULT_FONT = "SIMHEI.TTF";
inline constexpr int MAX_PLAYER_ENERGY = 150;
inline constexpr int last_guide_no = 112;
inline constexpr int Max_Name_Length = 8;
inline constexpr int AssaultBattleID = 80001;
inline constexpr int TowerBattleID = 80002;
inline constexpr int SpaceCrackBattleID = 80003;
inline constexpr int GuildBackgroundId = 10008;
inline constexpr int PVPBackgroundId = 9002;
inline constexpr int RobBackgroundId = 8083;
inline constexpr int RocketsBackgroundId = 8133;
inline constexpr int WorldBossBackgroundId = 8122;
// Chapter-tower battle backgrounds by background index 1-3; 0 for another index.
constexpr int TowerBackgroundId(int index) { return index >= 1 && index <= 3 ? 8180 + index : 0; }
inline constexpr int AddTL_ID = 10001;
inline constexpr int AddJL_ID = 10002;
inline constexpr int AddQSJ_ID = 10007;
inline constexpr int BAOJU_ID_1 = 310003;
inline constexpr int BAOJU_ID_2 = 310004;
inline constexpr double appearTime = 0.2;
inline constexpr int Max_Hero_Star = 5;
inline constexpr int Max_Master_Star = 5;
inline constexpr int Max_MP = 4;
inline constexpr int Max_Rune_Level = 120;
inline constexpr int Max_Vip_Level = 12;
inline constexpr int Max_Role_Level = 99;
inline constexpr int Max_Book_Level = 10;
inline constexpr int Max_Hero_Break_Level = 5;
inline constexpr int Max_Hero_Break_Count = 10;
inline constexpr int Special_Item_Id_Max = 100;
inline constexpr int Church_Enhance_Item_Id = 30003;
inline constexpr int NEWPLAYER_CHAPTER_ID = 20001;
inline constexpr int NEWPLAYER_FIRST_LAIR_ID = 30001;
inline constexpr int NEWPLAYER_LAIR_NUM = 3;
inline constexpr std::string_view NEWPLAYER_TOLLGATE_01_KEY = "xinshou_1";
inline constexpr std::string_view NEWPLAYER_TOLLGATE_02_KEY = "xinshou_2";
inline constexpr std::string_view NEWPLAYER_TOLLGATE_03_KEY = "xinshou_3";
inline constexpr int LING_ZHOU_ID = 30022;
inline constexpr int HIDE_LAIR_KEY = 30027;
inline constexpr int Legend_Chapter_Id = 30001;
inline constexpr int Legend_Times_Limit = 5;
inline constexpr int NormalTollgateTotalRound = 20;
inline constexpr int PKType2Round = 5;
inline constexpr int PKType3Round = 3;
inline constexpr int GoldTollgateTotalRound = 10;
inline constexpr int WorldBossTollgateTotalRound = 5;
inline constexpr int Guild_Create_Diamond = 500;
inline constexpr int Guild_Change_Name_Diamond = 100;
inline constexpr int Guild_Join_Time_Reset_Diamond = 100;
inline constexpr int Guild_Chairman_Offline_Day_Member = 6;
inline constexpr int Guild_Chairman_Offline_Day_ViceChairman = 5;
inline constexpr int Guild_Vice_Chairman_max_num = 3;
inline constexpr int Hero_baoju_Max_refine_level = 20;
inline constexpr int EACH_TIME_BUY_ENERGY = 100;
inline constexpr int EACH_TIME_BUY_MAZE = 100;
inline constexpr int HERO_BREAK_PROP_ID = 30046;
inline constexpr int Guild_War_Team_Max_Vigor = 100;
inline constexpr int FIRST_NEXT_ACTION_POINT = 2;

namespace Layer_Tag {
inline constexpr int WaitingLayer = 90000;
inline constexpr int NewGuideLayer = 10000;
inline constexpr int NewGuideMascot = 10001;
}  // namespace Layer_Tag

enum class PK_TYPE {
  ordinary = 1, Video = 2, PVP = 3, PVPVideo = 4, dailyPVE = 5, PVPRob = 6, elite = 7,
  NewGuidePK = 8, FightBack = 9, Rockets = 10, tower = 11, worldboss = 12, FriendVideo = 13,
  GuildVideo = 14,
};

enum class Master { NO = 0, CUR_TYPE_QH = 1, CUR_TYPE_SJ = 2, CUR_TYPE_JX = 3, CUR_TYPE_SJ_BJ = 4, CUR_TYPE_JX_BJ = 5 };

enum class Chip_Type { HERO = 1, MASTER = 2, EQUIP = 3, TREASURE = 4 };

enum class Career_Type { Saber = 1, Lancer = 2, Archer = 3, Rider = 4, Caster = 5, Assassin = 6, Berserker = 7 };

// Item that raises the church talent of a career (30004-30010); 0 for another career.
constexpr int Talent_Item_Id(Career_Type career) {
  int c = static_cast<int>(career);
  return c >= 1 && c <= 7 ? 30003 + c : 0;
}

// Currency item ids; each is a field of the player record.
namespace Special_Item_Id {
inline constexpr int gold = 1, diamond = 2, talent_point = 3, energy = 4, maze_point = 5, exp = 6,
                     repute = 7, protectNumber = 8, trainPoint = 9, guildPoint = 10,
                     petBallEssence = 11, PvpPoint = 12, justice = 13, gongxian = 16;
}  // namespace Special_Item_Id
// Whether an item id is one of the currency ids above.
bool isSpecialItemId(int id);

enum class TollgateType {
  Normal = 1, NewGuide = 2, Gold = 3, DailySaber = 4, DailyLancer = 5, DailyArcher = 6,
  DailyRider = 7, DailyCaster = 8, DailyAssassin = 9, DailyBerserker = 10, XJZ = 11, Legend = 12,
  GuildWeek = 13, GuildNormal = 14, GuildBoss = 15,
};

namespace Guild_Position {
inline constexpr std::string_view CHAIRMAN = "CHAIRMAN", VICE_CHAIRMAN = "VICE_CHAIRMAN", MEMBER = "MEMBER";
}  // namespace Guild_Position

namespace Function_Open_Level {
inline constexpr int BattleSpeed2 = 4, GetWay = 7, DailyTollgate = 10, MopupTen = 10, Dojo = 12,
                     CareerTollgate = 15, XJZ = 15, Strategy = 15, PVP = 18, RANK = 18,
                     LegendTollgate = 20, Church = 25, Tower = 28, BaoJuUp = 28, Guild = 30,
                     Rune = 35, MiGong = 39, CareerGift = 40, ComposeExpProp = 40, ChurchBook = 42,
                     Remains = 42, RemainsOpenAtOnce = 50, HeroBreak = 51, SpaceCrack = 51,
                     GoldFast = 60;
}  // namespace Function_Open_Level

namespace Push_Type {
inline constexpr std::string_view lunch = "lunch", super = "super", pvp = "pvp";
}  // namespace Push_Type

enum class Consume_Type { energy = 101, pvpPoint = 102, mazePoint = 103, hideTollgateTimes = 104, worldBoss = 105, guildWar = 106 };
enum class PVP_TYPE { daluandou = 1, RobMine = 2, GuildBattle = 3 };
enum class Guild_War_Day_Type { Not_Open = 1, Can_Sign = 2, War_Day = 3 };
enum class Guild_War_Team_State { Hold = 1, Move = 2, Free = 3 };
enum class Guild_War_Camp { CAMP_NONE = 0, CAMP_RED = 1, CAMP_BLUE = 2 };

// Item kinds that key the bag; the values are the kinds the server's item entries carry, and
// those of the item-kind index of the static tables where one exists.
enum class Item_Type {
  ITEM = 1, EQUIP = 2, CHIP = 3, TREASURE = 4, PET = 5, PET_CHIP = 6, PET_BALL = 7, EQUIP_UP = 8,
  ITEM_TREASURE = 11,
};

// Reward kinds of reward entries; the same value as the item kind they give, so an item cell
// takes either.
enum class Reward_Type { RW_PROP = 1, RW_EQUIP = 2, RW_CHIP = 3, RW_TREASURE = 4, RW_HERO = 5, RW_PET_BALL = 7, RW_MASTER = 9 };

// Attribute kinds. The live kinds are the fighter attribute slots 1-34 they address; the kinds of
// the earlier attribute design lie above 34 and below 100.
namespace Attr_Type {
inline constexpr int ATTACK = 1, DEFENSE = 2, HP = 3, ATTACK_BONUS = 4, DEFENSE_BONUS = 5,
                     HP_BONUS = 6, CRIT_PBY = 7, CRIT_PBY_RESISTANCE_TO = 8, HIT_PBY = 9,
                     MISS_PBY = 10, CRIT_DAMAGE = 11, HURT_ADD = 13, HURT_REDUCE = 14,
                     TREATMENT_PBY = 19, BLOCK_PBY = 21, BROKEN_BLOCK_PBY = 22,
                     PVP_DAMAGE_INCREASED = 23, PVP_DAMAGE_REDUCTION = 24, ANGER = 34;
inline constexpr int PHYSICS_ATTACK = 41, MAGIC_ATTACK = 42, PHYSICS_DEFENSE = 43,
                     MAGIC_DEFENSE = 44, CRITICAL_ADD = 45, CRITICAL_LEVEL = 46, TENACITY = 47,
                     HIT = 48, MISS = 49, BLOCK = 50, START_MP = 51, SUPER_SKILL_RATE = 52,
                     PVP_ADD = 53, PVP_REDUCE = 54, ATT21 = 55;
inline constexpr int kFighterSlots = 34;
inline constexpr int kBonusBase = 1000;
}  // namespace Attr_Type

// Strengthen kinds; the `enhance_type` of st_enhance_master.
enum class streng_type { Equip_QH = 1, Equip_SJ = 2, Equip_JX = 3, Treasure_SJ = 4, Treasure_JL = 5, Ball_SJ = 6, Ball_JX = 7, Pet_TP = 8 };

// VIP allowances; the `function_id` of st_vip_function.
enum class VIP_OpenFunctionType { MainDaily = 1, DekaronElite = 2, HideChest = 3, PassBHT = 4, Petshop = 5, BHTshop = 6, SpiritBag = 7, TreasureBag = 8, DJSshop = 9 };

// Help texts of the help popup (ids 1-5 belong to the decomposer).
enum class Help { DJS = 6, NDJ = 7, JJC = 8, HZ = 9, D_FB = 10, E_FB = 11, FJZ = 12, DB = 13, KZR = 14, BHT = 15 };

// Shop groups the shop screen treats apart (its tabs 7 and 8).
enum class ShopType { pet = 7, tower = 8 };

// The `type` of st_decompose.
enum class Decompose { DEC_EQUIP = 1, DEC_PET = 2, DEC_PET_CHIP = 3, DEC_PET_BALL = 4 };

// The `item_type` of st_prop.
enum class ITEM_PROP_type { NO = 0, NORMAL = 1, EQUIP_UP = 2 };

enum class RobTaskType { Rob_number = 1 };

enum class scale9sprite_state { NORMAL = 0, GRAY = 1 };

// Item-kind index of static rows (1-8) to item kind; any other index is a prop.
Item_Type get_Index_to_Item_Type(std::optional<int> index);
// Item kind to its index; rank-up materials are props (1); a value that is no member stays.
int get_Item_Type_to_Index(int itemType);
std::optional<Item_Type> get_Item_Type_by_rewardtype(Reward_Type type);
std::optional<Reward_Type> get_Reward_Type_by_Item_Type(Item_Type type);
// The advance cap of the earlier hero design: the constant "hero_max_advance".
int Max_Hero_Advance(const ConfigData& config);
// The constant key of the n-th newbie battle.
std::string NEWPLAYER_TOLLGATE_KEY(int n);

}  // namespace app::Define
