#pragma once

// Board numbers of the strategy hub's rank window (`RankLayer`), which its mode windows open
// with their starting board: `PopupRegistry::shared().show("RankLayer", RankTypes::TYPE_TOWER)`
// adds the window to the running scene.
// The live ranking screens number their boards otherwise.
namespace app::RankTypes {

inline constexpr int TYPE_ROLE_LEVEL = 101;
inline constexpr int TYPE_POWER = 102;
inline constexpr int TYPE_PVP_DAY = 103;
inline constexpr int TYPE_TOWER = 104;
inline constexpr int TYPE_ASSAULT_SIGLE_HARM = 105;
inline constexpr int TYPE_ASSAULT_TOTAL_HARM = 106;
inline constexpr int TYPE_HERO_FIGHTING = 107;
inline constexpr int TYPE_GUIDE = 109;
inline constexpr int TYPE_WORLDBOSS_SIGLE_HARM = 110;
inline constexpr int TYPE_WORLDBOSS_TOTAL_HARM = 111;
inline constexpr int TYPE_SPACE_CRACK_SCORE = 112;
inline constexpr int TYPE_PVP_WEEK = 201;

}  // namespace app::RankTypes
