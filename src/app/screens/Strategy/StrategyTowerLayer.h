#pragma once

#include "app/records/DataCenter/Team_Data.h"
#include "app/records/Strategy/TrialTowerData.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <optional>
#include <vector>

namespace app {

class PublicTopNode;
class TowerData;
class TouchLock;

// The trial tower over the strategy hub: one floor of twelve places at a time, the next place
// to fight selected, the sweep, the store, the ranking and the boxes. It asks the server for
// the tower's state when it opens and draws once the state is in; back from a tower battle it
// plays the step to the next place (or slides the next floor in) before taking input again.
class TowerLayer : public UILayer {
 public:
  TowerLayer();
  ~TowerLayer() override;
  void onEnter() override;

  // The floor shown and the rewards the sweeps of this screen brought.
  int curPage() const { return curPage_; }
  const std::vector<TowerReward>& rewardData() const { return rewardData_; }
  bool drawn() const { return drawn_; }
  // The step after a battle is under way (input locked).
  bool stepping() const { return stepping_; }

  void updateTowerInfo();
  void editTeamData();
  void mopUpCallback(const std::vector<TowerReward>& list);
  void mopUpComplete();
  bool canEnterBattle() const;
  // A tap on place 1..12 of the floor shown.
  void tapPlace(int place);
  void tapSweep();
  void tapBoxes();

 private:
  void onState();
  void drawFloor(engine::Node& art, int page, int passed, bool marks);
  void afterBattle();
  TrialTowerData* trial() const;
  TowerData* tower() const;

  std::shared_ptr<PublicTopNode> top_;
  int curPage_ = 1;
  int sweepFloors_ = 0;
  bool drawn_ = false;
  bool stepping_ = false;
  std::vector<TowerReward> rewardData_;
  std::optional<Team_Data> team_data_;
  std::shared_ptr<void> lock_;
};

}  // namespace app
