/*
 * Small stateless rules for selection, layout and the rob buttons; levels, thresholds and flags
 * are all passed in by the caller.
 */
#include "app/records/Rob/RobRules.h"

namespace app::rob_rules {

int stepSelection(int position, int count, int delta) {
  if (count <= 0) return 1;
  // % keeps the sign of its left side, hence the added count: position 1 of 5 with delta -1 gives
  // -1, then 4, so position 5.
  const int zeroBased = ((position - 1 + delta) % count + count) % count;
  return zeroBased + 1;
}

std::vector<float> fragmentPlaces(int shown) {
  std::vector<float> places;
  // Halving in float centres even rows too: three cells stand at -90, 0 and 90, two at -45 and 45.
  for (int i = 0; i < shown; ++i) places.push_back((static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * kFragmentGap);
  return places;
}

bool oneKeyOpen(int level, int vipLevel, int vipTreasure) { return level >= kOneKeyLevel || vipLevel >= vipTreasure; }

OneKeyTap onOneKey(bool open, bool canCombine, bool vigorAllows) {
  if (!open) return OneKeyTap::NotOpen;
  if (canCombine) return OneKeyTap::AlreadyComplete;
  if (!vigorAllows) return OneKeyTap::NoVigor;
  return OneKeyTap::Prompt;
}

bool offersFiveTimes(bool robot, int level, int vipLevel, int level5Times, int vip5Times) {
  return robot && (level >= level5Times || vipLevel >= vip5Times);
}

}  // namespace app::rob_rules
