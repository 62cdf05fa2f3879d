#pragma once

#include "app/records/Strategy/StrategyData.h"
#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The player's latest melee fights (at most six rows): the opponent's head, level and name,
// attacked or defended, won or lost, and the change the fight brought to the player; a row's
// replay button asks for the stored battle and shows it again. The share button stays hidden.
class PVPReplayInfoLayer : public UILayer {
 public:
  static constexpr int kRows = 6;

  explicit PVPReplayInfoLayer(std::vector<PvpReplayServerRecord> records);

  void replay(int row);
  void sendPVPResultCallback();

 private:
  std::vector<PvpReplayServerRecord> records_;
};

}  // namespace app
