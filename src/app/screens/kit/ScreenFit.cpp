/*
 * Fits full-screen layouts to the visible screen, and fits them again after the window changes. A
 * first fit runs the full layout pass and records the root and its centre node in a shared list. A
 * later window change walks that list, relays each surviving root from its previous size, shifts
 * the popups below the running scene, and then runs the placements that hooks have registered. The
 * hooks run last because they read positions the earlier steps have settled.
 */
#include "app/screens/kit/ScreenFit.h"

#include "app/screens/kit/UILayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/HookList.h"
#include "engine/layout/LayoutRule.h"
#include "engine/layout/WideBackgrounds.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

// Never destroyed: a hook held by a static (the tutorial's) may end after them when the process ends.
engine::HookList<>& placements(ScreenFitHook::Stage stage) {
  static auto& screens = *new engine::HookList<>;
  static auto& overlays = *new engine::HookList<>;
  return stage == ScreenFitHook::Stage::Screen ? screens : overlays;
}

// Both references are weak, so the record does not keep a closed screen alive; `center` stays
// empty for a layout without one.
struct FittedLayout {
  std::weak_ptr<engine::Node> root;
  std::weak_ptr<engine::Node> center;
};

std::vector<FittedLayout>& fittedLayouts() {
  static std::vector<FittedLayout> layouts;
  return layouts;
}

// Runs before each append and each walk, so the list does not pile up entries of closed screens.
void forgetGone() {
  std::erase_if(fittedLayouts(), [](const FittedLayout& layout) { return layout.root.expired(); });
}

engine::Vec2 screenMiddle() {
  const auto& director = engine::Director::instance();
  return director.visibleOrigin() + engine::Vec2{director.visibleSize().width / 2, director.visibleSize().height / 2};
}

// The middle is a point on the screen, so it is converted into the parent's space; a node without
// a parent takes it as it is.
void placeCenter(engine::Node& center, engine::Vec2 middle) {
  engine::Node* parent = center.parent();
  center.setPosition(parent != nullptr ? parent->convertToNodeSpace(middle) : middle);
}

// The popup bases below `node`: the screen's size and origin, their layout kept in the middle.
void fitPopups(engine::Node& node) {
  const auto& director = engine::Director::instance();
  for (const auto& child : node.children()) {
    if (auto* popup = dynamic_cast<UILayer*>(child.get())) {
      const engine::Size before = popup->contentSize();
      popup->setContentSize(director.visibleSize());
      popup->setPosition(director.visibleOrigin());
      // The layout root moves by half the growth, which keeps its offset from the middle: a popup
      // going from 1000 to 1200 wide shifts it 100 to the right. A root hanging elsewhere is left
      // alone.
      if (const auto& root = popup->uimap().root(); root && root->parent() == popup) {
        const engine::Size after = popup->contentSize();
        root->setPosition(root->position() +
                          engine::Vec2{(after.width - before.width) / 2, (after.height - before.height) / 2});
      }
    }
    // Descends into every child, popup or not, so nested popups are reached too.
    fitPopups(*child);
  }
}

}  // namespace

void fitToScreen(engine::Node& root, engine::Node* center) {
  engine::spanWideBackgrounds(root);
  root.setContentSize(engine::Director::instance().visibleSize());
  engine::applyLayout(root);
  if (center) placeCenter(*center, screenMiddle());
  forgetGone();
  fittedLayouts().push_back({root.sharedPtr(), center ? center->sharedPtr() : nullptr});
}

void fitScreensToWindow() {
  forgetGone();
  const engine::Size visible = engine::Director::instance().visibleSize();
  // A copy is walked, so a fit made during relayout can append to the shared list without breaking
  // this loop.
  const auto layouts = fittedLayouts();
  for (const auto& layout : layouts) {
    auto root = layout.root.lock();
    if (!root) continue;
    // Read before the new size is written, because relayout works from the old one.
    const engine::Size before = root->contentSize();
    root->setContentSize(visible);
    engine::relayout(*root, before);
    if (auto center = layout.center.lock()) placeCenter(*center, screenMiddle());
  }
  if (engine::Scene* scene = engine::Director::instance().runningScene()) fitPopups(*scene);
  placements(ScreenFitHook::Stage::Screen).run();
  placements(ScreenFitHook::Stage::Overlay).run();
  const engine::Size frame = engine::Director::instance().screen().frameSize;
  engine::logInfo("screens laid out for a " + std::to_string(std::lround(frame.width)) + "x" +
                  std::to_string(std::lround(frame.height)) + " window");
}

ScreenFitHook::ScreenFitHook(std::function<void()> place, Stage stage)
    : id_(placements(stage).add(std::move(place))), stage_(stage) {}

ScreenFitHook::~ScreenFitHook() {
  // An id of 0 means nothing is registered, as in a default-made or moved-from hook.
  if (id_ != 0) placements(stage_).remove(id_);
}

ScreenFitHook::ScreenFitHook(ScreenFitHook&& other) noexcept
    : id_(std::exchange(other.id_, 0)), stage_(other.stage_) {}

ScreenFitHook& ScreenFitHook::operator=(ScreenFitHook&& other) noexcept {
  // Without this check a self-move would remove the hook's own registration.
  if (this != &other) {
    if (id_ != 0) placements(stage_).remove(id_);
    id_ = std::exchange(other.id_, 0);
    stage_ = other.stage_;
  }
  return *this;
}

}  // namespace app
