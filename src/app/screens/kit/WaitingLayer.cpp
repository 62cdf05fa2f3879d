/*
 * Puts a connection overlay on the running scene and changes it in place while it is up.
 * WaitingLayer holds it only by a weak pointer and the scene keeps it alive, so an overlay that
 * went away with its scene is simply built anew by the next show. The overlay's buttons call back
 * into WaitingLayer by reference, which is why the destructor takes the overlay down first.
 */
#include "app/screens/kit/WaitingLayer.h"

#include "app/screens/kit/UiBuilder.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"

namespace app {
namespace {

constexpr const char* kSpinnerFile = "anim/UITX_lianjie.json";

const char* movementOf(int type) {
  switch (type) {
    case WaitingLayer::TYPE_CONNECT_ING: return "Action_01";
    case WaitingLayer::TYPE_RELOGIN: return "Action_02";
    default: return "Action_03";
  }
}

}  // namespace

WaitingLayerUI::WaitingLayerUI(int type, WaitingLayer& loader, std::function<void()> callback)
    : UILayer(false), loader_(loader) {
  buildLayout("Connect");
  uimap_.root()->setPosition({0, 0});
  auto spinner = engine::SkeletonNode::create(kSpinnerFile);
  // setType finds the spinner by this name, so the two strings must match.
  spinner->setName("Skeleton_lianjie");
  uimap_.at("UITX_lianjie").addChild(spinner);
  uimap_.at<engine::Button>("Button_reconnect").addClickEventListener([this](engine::Widget&) { loader_.backToLogin(); });
  uimap_.at<engine::Button>("Button_relogin").addClickEventListener([this](engine::Widget&) {
    // hide() can destroy this overlay together with callback_ and the running lambda, so only the
    // local copy may be used after it.
    auto kept = callback_;
    loader_.hide();  // first, so the callback may show the overlay again as another type
    if (kept) kept();
  });
  // Comes last because it starts the animation on the spinner added above; earlier, the lookup
  // would find none.
  setType(type, std::move(callback));
}

void WaitingLayerUI::setType(int type, std::function<void()> callback) {
  type_ = type;
  callback_ = std::move(callback);
  auto& back = uimap_.at("Button_reconnect");
  auto& reconnect = uimap_.at("Button_relogin");
  auto& ground = uimap_.at("Image_ground");
  if (auto* spinner = dynamic_cast<engine::SkeletonNode*>(uimap_.find("Skeleton_lianjie"))) {
    spinner->setAnimation(0, movementOf(type), true);
  }
  if (type == WaitingLayer::TYPE_CONNECT_ING) {
    back.setVisible(false);
    reconnect.setVisible(false);
    ground.setVisible(false);
  } else if (type == WaitingLayer::TYPE_RELOGIN) {
    back.setVisible(true);
    back.setPosition({0, -66});
    reconnect.setVisible(false);
    ground.setVisible(true);
  } else {
    back.setVisible(true);
    reconnect.setVisible(true);
    ground.setVisible(true);
  }
}

WaitingLayer::~WaitingLayer() { hide(); }

void WaitingLayer::show(int type, std::function<void()> callback) {
  // A second show never stacks overlays: the one on screen takes the new type and callback.
  if (auto shown = layer_.lock()) {
    shown->setType(type, std::move(callback));
    return;
  }
  engine::Scene* scene = engine::Director::instance().runningScene();
  // With no running scene nothing is shown and the callback is dropped.
  if (scene == nullptr) return;
  auto overlay = std::make_shared<WaitingLayerUI>(type, *this, std::move(callback));
  scene->addChild(overlay, kZOrder);
  layer_ = overlay;
}

void WaitingLayer::show(packages::net::OverlayType type, std::function<void()> reconnect) {
  // Maps by name, so the numbers of the two enums need not agree.
  switch (type) {
    case packages::net::OverlayType::TYPE_CONNECT_ING: show(TYPE_CONNECT_ING, std::move(reconnect)); break;
    case packages::net::OverlayType::TYPE_RELOGIN: show(TYPE_RELOGIN, std::move(reconnect)); break;
    case packages::net::OverlayType::TYPE_RECONNECT_RELOGIN: show(TYPE_RECONNECT_RELOGIN, std::move(reconnect)); break;
  }
}

void WaitingLayer::hide() {
  if (auto shown = layer_.lock()) shown->removeFromParent();
  layer_.reset();
}

void WaitingLayer::backToLogin() const {
  if (restart_) restart_();
}

}  // namespace app
