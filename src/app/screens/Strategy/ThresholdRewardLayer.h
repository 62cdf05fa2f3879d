#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Widget;
}

namespace app {

// The hub's threshold rewards (the attackers' honour rewards, the boss gate's score rewards):
// the rows the player's level lists, by threshold, each with its first reward; a row is
// claimed once the day's total reaches it, by the row's threshold, and the claim sets its bit.
// The owner says what is counted and how a claim is asked, and applies the claimed bit.
class ThresholdRewardLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 66;

  struct Row {
    int need_level = 0;
    std::int64_t threshold = 0;
    std::int64_t mark = 0;
    std::int64_t reward_id = 0;
  };
  struct Setup {
    std::string name;  // the popup's node name
    std::vector<Row> rows;
    std::int64_t total = 0;
    std::int64_t claimed = 0;
    // Registers the handler of the claim's reply, which reads its code (kitOnReplyCode);
    // returns its removal.
    std::function<std::function<void()>(std::function<void(int ret)> onCode)> listenToClaim;
    // Sends the claim of a threshold.
    std::function<void(std::int64_t threshold)> claim;
    // A claim succeeded: the owner ORs the bit into its record and tells its listeners.
    std::function<void(std::int64_t mark)> claimedBit;
  };

  explicit ThresholdRewardLayer(Setup setup);

  // The rows of a reward table with its threshold in `thresholdColumn`.
  static std::vector<Row> tableRows(std::string_view table, std::string_view thresholdColumn);

  // The listed rows in list order (level allowed, by threshold).
  const std::vector<Row>& listed() const { return listed_; }
  void tapClaim(std::size_t index);
  bool claimedRow(std::size_t index) const;
  // A listed row's claim button (dim while its threshold is not reached), or null.
  const engine::Widget* claimButton(std::size_t index) const;

 private:
  void drawRow(std::size_t index);
  void onClaimed();

  Setup setup_;
  std::vector<Row> listed_;
  std::vector<UiMap> cells_;
  std::optional<std::size_t> selected_;
};

// The first entry of a reward list of st_reward, nothing when the list is empty.
struct RewardInfo;
std::optional<RewardInfo> firstReward(std::int64_t rewardId);

}  // namespace app
