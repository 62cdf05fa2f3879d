#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

// The handbook's collection rewards: one row per collection count, the lowest five unclaimed
// ones and every claimed one; a row is claimed once the collected count reaches it. The reward
// reaches the bag through the server's own messages.
class HandbookRewardLayer : public UILayer {
 public:
  static std::shared_ptr<HandbookRewardLayer> show();
  HandbookRewardLayer();
  void onEnter() override;

  const std::vector<std::int64_t>& rates() const { return rates_; }
  // Sends the claim of a row reached; false (nothing sent) below its count.
  bool claim(std::int64_t rate);

 private:
  void buildList();
  void onReply(int ret);

  std::vector<std::int64_t> rates_;
  std::int64_t pending_ = 0;
};

}  // namespace app
