#pragma once

#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The difficulties of one career stage: up to four, opened by player level; the highest open
// one is chosen at first. The tries of the day are shared by the difficulties.
class TollgateDailyLevelLayer : public UILayer {
 public:
  static constexpr int kDifficulties = 4;

  TollgateDailyLevelLayer(int career, int gateType);

  void setLevelSelect(int index);
  void scrollSelectedToCenter(int index);
  void tapDifficulty(int index);
  void challenge();
  void showTollgateRewards(int stage);
  int selected() const { return selected_; }
  bool isOpen(int index) const;

 private:
  int minLevel(int index) const;
  int stageOf(int index) const;
  void buildTip();

  int career_ = 1;
  int gateType_ = 4;
  int selected_ = 0;
  std::vector<UiMap> cells_;
};

}  // namespace app
