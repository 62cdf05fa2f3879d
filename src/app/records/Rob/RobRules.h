#pragma once

#include <cstdint>
#include <vector>

namespace app {

// The robbing hub's and the opponent list's rules, applied before asking the server.
namespace rob_rules {

// One-key robbing opens at this level, or at the VIP level of "vip_treasure".
inline constexpr int kOneKeyLevel = 60;
// A rob costs this much vigor.
inline constexpr int kRobVigor = 2;
// Fragment cells stand this far apart.
inline constexpr float kFragmentGap = 90;

// The position `delta` steps from `position` (1-based) among `count`, wrapping at both ends;
// position 1 when there is nothing to step through.
int stepSelection(int position, int count, int delta);

// The horizontal offsets, from the row's centre, of `shown` fragment cells in a centred row.
std::vector<float> fragmentPlaces(int shown);

bool oneKeyOpen(int level, int vipLevel, int vipTreasure);

// What the one-key button does, tested in this order.
enum class OneKeyTap { NotOpen, AlreadyComplete, NoVigor, Prompt };
OneKeyTap onOneKey(bool open, bool canCombine, bool vigorAllows);

// Whether an opponent row offers rob-once and rob-five-times (robots only, with the level of
// "level_5times" or the VIP level of "vip_treasure_5times"); otherwise one rob button.
bool offersFiveTimes(bool robot, int level, int vipLevel, int level5Times, int vip5Times);

}  // namespace rob_rules

}  // namespace app
