#include "app/screens/Call/ThomasLayer.h"

#include "app/base/ListenTo.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Call/CallServices.h"

namespace app {

ThomasLayer::ThomasLayer(const std::vector<pro_lottery::LotteryData>& datas) : UILayer(true) {
  setName("ThomasLayer");
  for (const auto& record : datas) *state_.add_datas() = record;
  CapsuleMachinePanel::Host host;
  host.back = [this] { closeMachines(); };
  host.addPopup = [this](std::shared_ptr<engine::Node> popup, int z) { addChild(std::move(popup), z); };
  host.alertRefusals = true;
  panel_ = std::make_shared<CapsuleMachinePanel>(std::move(host), &state_);
  addChild(panel_);
  whileShown([this] {
    panel_->listen();
    return std::function<void()>([this] { panel_->stopListening(); });
  });
  whileShown([this] { return listenTo(kExitResult, [this](const engine::CustomEvent&) { closeMachines(); }); });
}

// The machines are filled on the first entry, once the draw reply's handler is in place.
void ThomasLayer::onEnter() {
  UILayer::onEnter();
  if (!filled_) {
    filled_ = true;
    panel_->init();
  }
}

void ThomasLayer::closeMachines() {
  auto keep = shared_from_this();
  close();
  engine::eventDispatcher().dispatchCustom(kExitThomas);
}

// Nothing in the game opens the popup form; it is registered by name beside the machines' screen,
// made from the lottery records the call controller holds.
void registerThomasLayer() {
  PopupRegistry::shared().add("ThomasLayer", [](std::optional<int>) -> engine::NodePtr {
    CallCtrl* call = callCtrl();
    std::vector<pro_lottery::LotteryData> datas;
    if (call && call->msg)
      for (const auto& record : call->msg->datas()) datas.push_back(record);
    return std::make_shared<ThomasLayer>(datas);
  });
}

}  // namespace app
