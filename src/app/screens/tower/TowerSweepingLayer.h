#pragma once

#include "app/screens/kit/UILayer.h"
#include "pro_tower.pb.h"

#include <google/protobuf/message.h>

#include <functional>
#include <vector>

namespace app {

// The sweep setup of a chapter: how far its three-star floors reach, the automatic options, the
// hidden chests per chest floor (1 to the VIP limit, which never exceeds the price list) and
// their diamond cost; its start enters the chapter, buys a try, or starts the sweep of the
// running chapter (TowerSweepingStart).
class TowerSweepingLayer : public UILayer {
 public:
  explicit TowerSweepingLayer(int chapter);
  static std::shared_ptr<TowerSweepingLayer> show(int chapter);

  int chests() const { return count_; }
  long long cost() const;
  void step(int delta);
  void setChests(int count);
  void start();

 private:
  void refresh();
  void enter();

  int chapter_ = 0;
  int count_ = 1;
  int limit_ = 0;
  std::vector<long long> prices_;
};

// The sweep under way: one CFastExcuteTower at a time from the current floor to the chapter's
// highest three-star floor, chest floors through the hidden-chest popup and buff floors through
// the buff popup in sweep mode, a log line per monster and buff floor. The chapter ends on the
// reply that carries its end; a refused step stops the sweep, after which the popup can be closed.
class TowerSweepingLayerEx : public UILayer {
 public:
  using Callback = std::function<void()>;

  explicit TowerSweepingLayerEx(Callback callback);
  static std::shared_ptr<TowerSweepingLayerEx> show(Callback callback);

  bool sweeping() const { return sweeping_; }
  int lines() const { return lines_; }
  void onEnter() override;
  void closeByPlayer();

 private:
  void send();
  void onReply(const pro_tower::SFastExcuteTower* msg);
  void next(int swept);
  void stop();
  void logMonster(int floor, int gold, int feathers, int crit);
  void logBuffs(int floor);
  engine::Node* addLine(int floor);

  Callback callback_;
  bool sweeping_ = true;
  int last_ = 0;
  int lines_ = 0;
};

}  // namespace app
