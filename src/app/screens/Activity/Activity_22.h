#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace app {

// The hand of midas page: gold for diamonds. The k-th buy of the day costs `cost_dimand` of
// st_buy_gold row min(k, 30); the VIP function DJSshop gives the buys of a day. One press sends
// one buy, or min(5, buys left) for the five-buys button; the batch ends when its successes
// and refusals together equal the buys sent, with one gold toast of the successes' sum and a
// refresh. After 5, 10, 20 and 30 buys a count reward can be claimed once each (bits 0 to 3
// of `get_reward`). The diamonds are tested before the buys left, as the page always did.
class Activity_22 : public ActivityPage {
 public:
  static constexpr std::array<int, 4> kThresholds = {5, 10, 20, 30};
  static constexpr std::size_t kDetailLines = 14;

  // The price of the buy after `bought` buys today, and of the next min(5, left) buys.
  static std::int64_t priceOfOne(int bought);
  static std::int64_t priceOfFive(int bought, int left);
  // Whether the count reward of `threshold` (5, 10, 20 or 30) is claimed in the mask: bit 0 for
  // 5 buys, bit 1 for 10, bit 2 for 20, bit 3 for 30, whatever row of the screen shows it.
  static bool claimed(int mask, int threshold);
  // The screen row (from 1) that shows the list of `threshold`; 0 for none.
  int rowOfThreshold(int threshold) const;

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnExit() override;

  void buy(bool five);
  void claim(int row);
  int cap() const;
  int sent() const { return sent_; }
  int received() const { return received_; }
  const std::deque<std::string>& details() const { return details_; }
  UiMap& map() { return map_; }

 private:
  void init();
  void setFirstData();
  void endBatch();

  ActivityData* data_ = nullptr;
  int type_ = 22;
  int vip_ = 0;
  std::vector<std::pair<int, std::string>> caps_;  // by VIP level 0 to 16: buys a day, refusal text
  std::array<std::vector<RewardInfo>, 4> rewards_;
  std::array<int, 4> rowThreshold_{};
  int claiming_ = 0;
  std::int64_t diamonds_ = 0, priceOne_ = 0, priceFive_ = 0;
  int sent_ = 0, received_ = 0, refused_ = 0;
  std::int64_t batchGold_ = 0;
  std::deque<std::string> details_;
  std::string dayFormat_, goldFormat_, leastFormat_, progressFormat_;
  UiMap map_;
  std::function<void()> stopListening_;
};

}  // namespace app
