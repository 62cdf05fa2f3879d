#pragma once

#include "app/records/Strategy/RemainsData.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <vector>

namespace app {

// The remains' three chests, opened with their keys: once a tap below level 50, from level 50
// as often as the keys allow (at most 500 a request); the merged rewards come up one cell
// after another once the chest has opened.
class RemainsBoxLayer : public UILayer {
 public:
  RemainsBoxLayer();

  void open(int chest, bool oneKey);
  void collect(int chest);
  int lastChest() const { return lastChest_; }
  int cellsShown(int chest) const;
  // Shows the result of the confirmed opening on the chest of the last request: three reward
  // cells, the kinds past them as reward toasts.
  void openBoxCallback(const std::vector<std::vector<remains_rules::ChestReward>>& rewards);

 private:
  void refresh(int chest);

  int level_ = 0;
  int lastChest_ = 0;
  std::shared_ptr<void> lock_;
};

}  // namespace app
