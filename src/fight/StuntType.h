#pragma once

namespace fight {

// Extra effects a skill row may name in its two stunt slots.
namespace STUNTTYPE {
inline constexpr int SKILLING = 0;
inline constexpr int ADDHIT = 1;
inline constexpr int VAMPIRISM = 2;
inline constexpr int REDUCE = 3;
inline constexpr int HPLOWHURT = 4;
inline constexpr int BACKANGER = 5;
inline constexpr int LOSSANGER = 6;
inline constexpr int SUBSTRRIPHPRATE = 7;
inline constexpr int SELFDISPEL = 14;
inline constexpr int OURHPLOWHURT = 16;
inline constexpr int LASTHIT = 18;
inline constexpr int ADDHITCRIT = 19;
inline constexpr int LOSSANGER_ONE = 20;
inline constexpr int LOSSANGER_TWO = 21;
inline constexpr int CLEAR_ANGER = 22;
inline constexpr int ADDCRIT = 23;
inline constexpr int KILLALL = 24;
}  // namespace STUNTTYPE

}  // namespace fight
