#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <string>

namespace app {

class LeaguesLayer;

// Tab 3: the day's donation and the four chests.
class LeaguesDonate {
 public:
  engine::NodePtr create(LeaguesLayer& window);
  void draw();
  void GetDonateMsg(bool shown);
  void GetDonateReward(bool shown);
  int chosen() const { return kind_; }
  UiMap& map() { return map_; }

 private:
  void choose(int kind);
  void tapChest(int chest);
  UiMap map_;
  LeaguesLayer* window_ = nullptr;
  int kind_ = 0;        // the highlighted donation kind, 0 for none
  int sentKind_ = 0;    // the kind of the donation request last sent
  int chest_ = 0;       // the chest tapped last
  std::string loadingFormat_, peopleFormat_;
};

}  // namespace app
