#include "app/screens/kit/ScreenFit.h"

#include "app/screens/kit/UILayer.h"

#include "engine/director/Director.h"
#include "engine/director/HookList.h"
#include "engine/layout/LayoutRule.h"

#include <utility>
#include <vector>

namespace app {
namespace {

engine::HookList<>& placements() {
  static engine::HookList<> hooks;
  return hooks;
}

std::vector<std::weak_ptr<engine::Node>>& screenLayouts() {
  static std::vector<std::weak_ptr<engine::Node>> roots;
  return roots;
}

void forgetGone() {
  std::erase_if(screenLayouts(), [](const std::weak_ptr<engine::Node>& root) { return root.expired(); });
}

// The popup bases below `node`: the screen's size and origin, their layout in the middle.
void fitPopups(engine::Node& node) {
  auto& director = engine::Director::instance();
  for (const auto& child : node.children()) {
    if (auto* popup = dynamic_cast<UILayer*>(child.get())) {
      popup->setContentSize(director.visibleSize());
      popup->setPosition(director.visibleOrigin());
      if (const auto& root = popup->uimap().root(); root && root->parent() == popup)
        root->setPosition({popup->contentSize().width / 2, popup->contentSize().height / 2});
    }
    fitPopups(*child);
  }
}

}  // namespace

void fitToScreen(engine::Node& root, engine::Node* center) {
  auto& director = engine::Director::instance();
  root.setContentSize(director.visibleSize());
  engine::applyLayout(root);
  if (!center) return;
  const engine::Vec2 middle = director.visibleOrigin() + engine::Vec2{director.visibleSize().width / 2,
                                                                       director.visibleSize().height / 2};
  engine::Node* parent = center->parent();
  center->setPosition(parent != nullptr ? parent->convertToNodeSpace(middle) : middle);
}

void rememberScreenLayout(const std::shared_ptr<engine::Node>& root) {
  forgetGone();
  screenLayouts().push_back(root);
}

void fitScreensToWindow() {
  forgetGone();
  const auto roots = screenLayouts();
  for (const auto& weak : roots) {
    auto root = weak.lock();
    if (root && root->isRunning()) fitToScreen(*root, root->findByName("Node_center"));
  }
  if (engine::Scene* scene = engine::Director::instance().runningScene()) fitPopups(*scene);
  placements().run();
}

ScreenFitHook::ScreenFitHook(std::function<void()> place) : id_(placements().add(std::move(place))) {}

ScreenFitHook::~ScreenFitHook() {
  if (id_ != 0) placements().remove(id_);
}

ScreenFitHook::ScreenFitHook(ScreenFitHook&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ScreenFitHook& ScreenFitHook::operator=(ScreenFitHook&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) placements().remove(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace app
