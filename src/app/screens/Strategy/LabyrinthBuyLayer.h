#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/scene/TimerHandle.h"

namespace app {

// The maze shop: the one offer of the walk (st_maze_shop row `store_id` of the maze), over a
// story that closes it when read through. An offer the server just made closes by itself after
// one second and a count of 3, 2, 1; one opened from the walk screen's button waits. It closes
// at most once and never while a purchase awaits its reply, and fires MazeStoreClose.
class LabyrinthBuyLayer : public UILayer {
 public:
  static constexpr int countdown_time = 3;

  // `isClick`: opened from the walk screen's button (no countdown).
  explicit LabyrinthBuyLayer(bool isClick = true);

  void updataUI(int offer);
  // Shows `seconds` left; at 0 the count stops and the shop closes.
  void countdownClose(int seconds);
  void closeLabyrinthBuy();
  void tapBuy();
  bool closed() const { return isclose_; }
  bool buying() const { return is_send_netEngine_; }

 private:
  bool isClick_;
  int left_ = 0;
  engine::TimerHandle countdown_;
  bool isclose_ = false;
  bool is_send_netEngine_ = false;
};

}  // namespace app
