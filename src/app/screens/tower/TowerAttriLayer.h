#pragma once

#include "app/screens/kit/UILayer.h"

#include "pro_tower.pb.h"

#include <functional>
#include <vector>

namespace app {

// The buff floor's offers bought with the run's buff stars. In sweep mode with automatic buffs
// it buys the third offer (the last one when fewer are offered) by itself and closes on the
// reply, whatever the reply; with nothing offered it closes at once. The callback runs just
// before the popup leaves.
class TowerAttriLayer : public UILayer {
 public:
  using Callback = std::function<void()>;

  TowerAttriLayer(std::vector<pro_tower::NeedChooseBuff> offers, Callback callback, bool sweeping = false);
  static std::shared_ptr<TowerAttriLayer> show(std::vector<pro_tower::NeedChooseBuff> offers, Callback callback);
  static std::shared_ptr<TowerAttriLayer> showEx(std::vector<pro_tower::NeedChooseBuff> offers, Callback callback);

  bool automatic() const;
  void buy(int slot);
  void closeByPlayer();
  void onEnter() override;

 private:
  void onReply(const pro_tower::SChooseTowerBuff* msg);
  void refreshStars();
  void finish();

  std::vector<pro_tower::NeedChooseBuff> offers_;
  Callback callback_;
  bool sweeping_ = false;
  bool finished_ = false;
};

}  // namespace app
