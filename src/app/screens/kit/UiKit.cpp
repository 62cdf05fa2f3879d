/*
 * Gives popups and cells one shared set of hooks, and short functions that cope with a missing
 * service or hook. Sounds and events first ask whether the client runs, while replies, requests
 * and errors go through the hooks in `uiKit()`. Registrations return the function that undoes
 * them, empty when nothing was registered.
 */
#include "app/screens/kit/UiKit.h"

#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/WaitingLayer.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace app {

UiKitServices& uiKit() {
  static UiKitServices services;
  return services;
}

void kitSound(const std::string& key) {
  if (QelInit::isRunning()) global::QelSound().playSound(QelSound::soundPath(key));
}

void kitUISound(const std::string& name) {
  if (QelInit::isRunning()) global::QelSound().playUISound(name);
}

void kitEvent(std::string_view event) {
  if (QelInit::isRunning()) global::QelEventCenter().DispichEvent(event);
}

bool addToRunningScene(const std::shared_ptr<engine::Node>& node, int z) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return false;
  scene->addChild(node, z);
  return true;
}

// Takes the highest z among the children below `WaitingLayer::kZOrder`, and at least 0. Children
// at -1, 5 and 20 give 20; one at `kZOrder` or above is passed over.
int toastZOrder(const engine::Node& scene) {
  int z = 0;
  for (const auto& child : scene.children()) {
    const int own = child->localZOrder();
    if (own < WaitingLayer::kZOrder) z = std::max(z, own);
  }
  return z;
}

std::function<void()> kitOnEvent(std::string_view event, const void* target, std::function<void()> handler) {
  if (!QelInit::isRunning()) return {};
  QelEventCenter& center = global::QelEventCenter();
  center.RegisterEvent(event, target, std::move(handler));
  // The name is copied because the view's text may be gone by the time of the removal. The address
  // comparison keeps the function from touching a center that has since been replaced.
  return [&center, name = std::string(event), target] {
    if (QelInit::isRunning() && &global::QelEventCenter() == &center) center.RemoveEvent(name, target);
  };
}

std::function<void()> kitOnReply(std::uint32_t cmd, UiKitServices::ReplyHandler handler) {
  return uiKit().listen ? uiKit().listen(cmd, std::move(handler)) : std::function<void()>();
}

void kitShowError(int ret) {
  // Without a hook the error is still shown, through `ErrMessage` directly.
  if (uiKit().showError) uiKit().showError(ret);
  else ErrMessage::show(ret);
}

void kitSend(std::uint32_t cmd, const google::protobuf::Message& msg, bool waiting) {
  if (uiKit().send) uiKit().send(cmd, msg, waiting);
}

}  // namespace app
