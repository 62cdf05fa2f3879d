/*
 * Gives names to the numbers by which a feature is addressed, so that code and table rows can be
 * matched. The number is what counts: a constant may be renamed freely together with its uses, but
 * a changed value no longer meets the rows that carry the old one. The values are distinct but
 * have gaps, so they suit comparison and lookup, not indexing or counting.
 */
#pragma once

// Navigation ids of the features, as the open-level table and the shared rules name them.
namespace app::FastGoIds {

inline constexpr int UI_ID_Baoju_up = 10;
inline constexpr int UI_ID_Baoju_refining = 11;
inline constexpr int UI_ID_Baoju_bag = 12;
inline constexpr int UI_ID_Pet_TP = 15;
inline constexpr int UI_ID_Equip_QH = 18;
inline constexpr int UI_ID_Equip_SJ = 19;
inline constexpr int UI_ID_Equip_JX = 20;
inline constexpr int UI_ID_KZRLayer = 101;
inline constexpr int UI_ID_BadgeLayer = 103;
// The list is not sorted by value: 107 stands before 104 here, and 503 before 137 below. Look
// through the whole list before giving out a new number.
inline constexpr int UI_ID_MorlmonStore = 107;
inline constexpr int UI_ID_BaoJuLayer = 104;
inline constexpr int UI_ID_RobLayer = 108;
inline constexpr int UI_ID_EquipBox = 109;
inline constexpr int UI_ID_TollgateScene = 111;
inline constexpr int UI_ID_EliteTollgate = 112;
inline constexpr int UI_ID_DailyTollgate = 113;
inline constexpr int UI_ID_BHTTollgate = 114;
inline constexpr int UI_ID_LeagueLayer = 119;
inline constexpr int UI_ID_AwakenChestScene = 120;
inline constexpr int UI_ID_CounterattackTollgate = 121;
inline constexpr int UI_ID_HomeScene = 122;
inline constexpr int UI_ID_FJQ_pet = 124;
inline constexpr int UI_ID_FJQ_Material = 125;
inline constexpr int UI_ID_FJQ_Ball = 126;
inline constexpr int UI_ID_RankingList = 131;
inline constexpr int UI_ID_TowerLayer = 503;
inline constexpr int UI_ID_Server = 137;
inline constexpr int UI_ID_League = 138;
inline constexpr int UI_ID_Task = 141;
inline constexpr int UI_ID_TuJian = 147;
inline constexpr int UI_ID_FirstCharge = 151;
inline constexpr int UI_ID_WorldBOSS = 154;
inline constexpr int UI_ID_Counterattack_Layer = 158;  // a friend's counter-attack row, by his id
inline constexpr int UI_ID_Activity = 159;
inline constexpr int UI_ID_DeluxeSign = 160;
inline constexpr int UI_ID_LimitActivity = 161;
inline constexpr int UI_ID_Server_Two = 162;
inline constexpr int UI_ID_Gif_bag = 165;
inline constexpr int UI_ID_PVPLayer = 501;
inline constexpr int UI_ID_RemainsLayer = 505;
inline constexpr int UI_ID_GuildBattle = 904;

}  // namespace app::FastGoIds
