/*
 * Hosts an AwakenChestPanel as a popup and ties its handlers to the time on stage. The constructor
 * only hands over functions that register those handlers; onEnter creates the panel first and then
 * lets UILayer run them, which is why they can use panel_.
 */
#include "app/screens/Call/AwakenChestLayer.h"

#include "app/base/ListenTo.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Call/CallServices.h"

namespace app {

namespace {
void announce(std::string_view name) { engine::eventDispatcher().dispatchCustom(name); }
}  // namespace

AwakenChestLayer::AwakenChestLayer(pro_lottery::LotteryData* record) : UILayer(true), record_(record) {
  whileShown([this] { return panel_ ? panel_->listenReply() : std::function<void()>(); });
  whileShown([this] {
    return listenTo(kOnVIPLevel, [this](const engine::CustomEvent&) {
      if (panel_) panel_->setVipLevel(playerVipLevel());
    });
  });
  // Closing comes first, so listeners hear kExitAwakenChest before kExitThomas.
  whileShown([this] {
    return listenTo(kExitResult, [this](const engine::CustomEvent&) {
      auto keep = shared_from_this();
      closeChest();
      announce(kExitThomas);
    });
  });
  whileShown([this] {
    // std::function needs a copyable callable, so the registration sits behind a shared pointer
    // and is undone through it.
    auto onceMore = std::make_shared<engine::ListenerRegistration>(panel_ ? panel_->listenOnceMore() : engine::ListenerRegistration());
    return std::function<void()>([onceMore] { onceMore->reset(); });
  });
}

// The screen is built on the first entry, before the handlers are registered with it.
void AwakenChestLayer::onEnter() {
  // A later entry keeps the existing panel and its state.
  if (!panel_) {
    AwakenChestPanel::Actions actions;
    actions.back = [this] { closeChest(); };
    actions.store = [] { announce(kEnterStore); };
    actions.bag = [] { announce(kEnterBag); };
    panel_ = std::make_unique<AwakenChestPanel>(*this, record_, playerVipLevel(), std::move(actions));
  }
  UILayer::onEnter();
}

void AwakenChestLayer::closeChest() {
  // close() may release the last owner, so the layer is held until the announcement is out.
  auto keep = shared_from_this();
  close();
  announce(kExitAwakenChest);
}

void registerAwakenChestLayer() {
  PopupRegistry::shared().add("AwakenChestLayer", [](std::optional<int>) -> engine::NodePtr {
    // Looked up at each opening; without a controller or a message, recordOf is given null.
    CallCtrl* call = callCtrl();
    return std::make_shared<AwakenChestLayer>(AwakenChest::recordOf(call && call->msg ? call->msg.get() : nullptr));
  });
}

}  // namespace app
