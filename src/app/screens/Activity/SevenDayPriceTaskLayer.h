#pragma once

#include "app/screens/kit/UiMap.h"

#include <string>
#include <vector>

namespace app {

// The carnival's snap-up panel of one account day: the pack's rewards, its full price (twice
// the price) and its price, and the buy button, which sends the day's CBuySnapUp. The carnival
// window handles the reply and calls `setButtonState`.
class SevenDayPriceTaskLayer {
 public:
  static SevenDayPriceTaskLayer& shared();

  engine::NodePtr create(const std::string& layout, int day);
  void setData(int day);
  void setButtonState(const std::vector<int>& boughtDays, int day);
  UiMap& map() { return map_; }

 private:
  UiMap map_;
  std::string originalFormat_, nowFormat_;
};

}  // namespace app
