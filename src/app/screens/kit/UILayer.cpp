/*
 * Fills the visible screen, swallows touches and ties handler registrations to the time the popup
 * is on the scene. The root built by `buildLayout` is what both effects animate, so it has to
 * exist before `openEffect`; without it, opening does nothing and closing is immediate.
 */
#include "app/screens/kit/UILayer.h"

#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/WindowEffects.h"

#include "engine/director/Director.h"

namespace app {

namespace {
constexpr std::uint8_t kDimOpacity = 178;  // 0.7 of full, rounded down
}  // namespace

UILayer::UILayer(bool dimmed) {
  auto& director = engine::Director::instance();
  setContentSize(director.visibleSize());
  setPosition(director.visibleOrigin());
  setTouchEnabled(true);
  setSwallowTouches(true);
  if (dimmed) setBackgroundColor(engine::Color3B::black(), kDimOpacity);
}

bool UILayer::attachToRunningScene(const std::shared_ptr<engine::Node>& popup, int z) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return false;
  scene->addChild(popup, z);
  return true;
}

void UILayer::whileShown(std::function<std::function<void()>()> add) {
  registrations_.push_back(add);
  // A popup already on the scene has had its `onEnter`, so a late registration is made at once.
  if (isRunning()) undo_.push_back(add());
}

UiMap& UILayer::buildLayout(const std::string& layoutName) {
  uimap_ = UiBuilder::shared().createSceneNode(layoutName);
  auto& root = uimap_.root();
  const engine::Size size = contentSize();
  // The position is in this layer's own coordinates: on a 640 by 960 layer the root goes to (320,
  // 480).
  root->setPosition({size.width / 2, size.height / 2});
  addChild(root);
  return uimap_;
}

void UILayer::openEffect() {
  if (uimap_.root()) windowShowEff(*uimap_.root());
}

void UILayer::closeWithEffect(std::function<void()> then) {
  if (!uimap_.root()) {
    close();
    if (then) then();
    return;
  }
  windowEffCloseToRemove(*uimap_.root(), shared_from_this(), std::move(then));
}

void UILayer::close() { removeFromParent(); }

void UILayer::onEnter() {
  Panel::onEnter();
  // The registrations stay stored after an exit, so entering again makes them anew.
  for (const auto& add : registrations_) undo_.push_back(add());
}

void UILayer::onExit() {
  Panel::onExit();
  // The list is moved out first, so an undo step that changes `undo_` cannot disturb this loop.
  auto undo = std::move(undo_);
  undo_.clear();
  for (auto& step : undo) {
    // A registration may return an empty function, as `kitOnEvent` does when the services are not
    // running, and calling one would throw.
    if (step) step();
  }
}

std::shared_ptr<UILayer> createUILayer() { return std::make_shared<UILayer>(true); }
std::shared_ptr<UILayer> createUILayerEx() { return std::make_shared<UILayer>(false); }

}  // namespace app
