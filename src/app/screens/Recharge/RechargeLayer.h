#pragma once

#include "app/screens/Recharge/TeQuanLayer.h"
#include "app/screens/Recharge/VipLayer.h"
#include "app/screens/kit/PayFlow.h"
#include "app/screens/kit/UILayer.h"

#include <memory>

namespace app {

// The recharge panel: one page at a time, the tiers page (`VipLayer`) or the privileges page
// (`TeQuanLayer`), swapped by "Message_OnExitVIP". Opened on the privileges page it asks for the
// VIP shop's data and shows that page when its reply comes; a shop reply of any other shop (the
// shop scene below refreshing) leaves it as it is. While shown it relays the credited purchases
// and the card claims to the tiers page and the VIP shop's purchase replies to the privileges
// page. Closing fires `RechargeSuccess`; its registrations end however it leaves.
class RechargeLayer : public UILayer {
 public:
  static constexpr int kZOrder = 300;

  explicit RechargeLayer(bool brecharge = false, PayFlow::Services pay = PayFlow::forClient());

  VipLayer* tiers() { return tiers_.get(); }
  TeQuanLayer* privileges() { return privileges_.get(); }
  PayFlow& payFlow() { return pay_; }
  void closePanel();
  int defaultZOrder() const override { return kZOrder; }

 private:
  void showTiers();
  void askVipShop();
  void onShopData();
  void swapIn(const engine::NodePtr& root);

  PayFlow pay_;
  std::unique_ptr<VipLayer> tiers_;
  std::unique_ptr<TeQuanLayer> privileges_;
  engine::NodePtr shown_;
  bool awaitingShop_ = false;
};

void registerRechargeViews();

}  // namespace app
