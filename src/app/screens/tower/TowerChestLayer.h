#pragma once

#include "app/screens/kit/UILayer.h"
#include "pro_tower.pb.h"

#include <google/protobuf/message.h>

#include <functional>
#include <vector>

namespace engine {
class ArmatureNode;
}  // namespace engine

namespace app {

// The hidden chests of a chest floor, bought for diamonds at rising prices up to the VIP limit
// (never past the price list). In sweep mode with automatic chests it opens chests by itself
// only while fewer than the chosen count (and the limit) are open, so it never spends diamonds
// the player did not choose: a count of 0 closes it at once, and so does a refusal.
class TowerChestLayer : public UILayer {
 public:
  using Callback = std::function<void()>;

  TowerChestLayer(Callback callback, bool sweeping = false);
  static std::shared_ptr<TowerChestLayer> show(Callback callback);
  static std::shared_ptr<TowerChestLayer> showEx(Callback callback);

  bool automatic() const;
  int opened() const { return opened_; }
  int limit() const { return limit_; }
  // The chest's effect, played at each opening; null when its file is missing.
  engine::ArmatureNode* chestEffect() const;
  void buyByPlayer();
  void leave();
  void onEnter() override;

 private:
  void open();
  void openNextAutomatically();
  void restChest();
  void onReply(const pro_tower::SOpenTowerHideBox* msg);
  void refresh();
  void finish();

  Callback callback_;
  bool sweeping_ = false;
  bool finished_ = false;
  bool waiting_ = false;
  int opened_ = 0;
  int limit_ = 0;
  std::vector<long long> prices_;
};

// The discounted item offered after a run: bought with its currency, or closed.
class TowerBuyRewardLayer : public UILayer {
 public:
  TowerBuyRewardLayer();
  static std::shared_ptr<TowerBuyRewardLayer> show();
  void buy();

 private:
  long long price_ = 0;
  long long currency_ = 0;
};

}  // namespace app
