#pragma once

#include "app/screens/kit/UiMap.h"

#include <string>
#include <vector>

namespace app {

// The carnival's login-reward panel of one account day: its rewards (a single reward in the
// large cell with its glow, else up to four small cells) and the claim button, which sends the
// day's CGetLoginReward. The carnival window handles the reply and calls `setButtonState`.
class SevenDayLoginTaskLayer {
 public:
  // The panel made last; building another replaces it.
  static SevenDayLoginTaskLayer& shared();

  engine::NodePtr create(const std::string& layout, int day);
  void setData(int day);
  void setButtonState(const std::vector<int>& claimedDays, int day);
  UiMap& map() { return map_; }

 private:
  UiMap map_;
};

}  // namespace app
