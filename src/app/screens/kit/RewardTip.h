#pragma once

#include "app/base/CallerPlace.h"
#include "app/records/DataCenter/RewardInfo.h"

#include <optional>

namespace app {

// Reward toasts, one a second in the order they were asked for: each rises from below the
// screen to its centre in 0.3 s, stays 1 s and leaves upwards in 0.3 s, so consecutive toasts
// overlap. The queue lives for the whole run and survives scene changes.
class RewardTip {
 public:
  static constexpr float kSpacing = 1.0f;
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kStaySeconds = 1.0f;
  static constexpr float kHeight = 253;

  // A call with a missing field shows nothing and is reported to the log server with the
  // place it came from.
  static void addToShow(std::optional<int> rewardType, std::optional<std::int64_t> itemId,
                        std::optional<std::int64_t> number,
                        CallerPlace caller = CallerPlace::current());
  static void addToShow(const RewardInfo& reward, CallerPlace caller = CallerPlace::current()) {
    addToShow(reward.reward_type, reward.item_id, reward.number, caller);
  }
  static bool is_show();
  static std::size_t pending();
  static void reset();
};

}  // namespace app
