#include "app/screens/kit/ScreenFit.h"

#include "app/screens/kit/UILayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/HookList.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/LayoutRule.h"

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

struct FittedLayout {
  std::weak_ptr<engine::Node> root;
  std::weak_ptr<engine::Node> center;
};

std::vector<FittedLayout>& fittedLayouts() {
  static std::vector<FittedLayout> layouts;
  return layouts;
}

void forgetGone() {
  std::erase_if(fittedLayouts(), [](const FittedLayout& layout) { return layout.root.expired(); });
}

engine::Vec2 screenMiddle() {
  const auto& director = engine::Director::instance();
  return director.visibleOrigin() + engine::Vec2{director.visibleSize().width / 2, director.visibleSize().height / 2};
}

void placeCenter(engine::Node& center, engine::Vec2 middle) {
  engine::Node* parent = center.parent();
  center.setPosition(parent != nullptr ? parent->convertToNodeSpace(middle) : middle);
}

// The design area a layout's full-screen pieces are drawn for.
constexpr engine::Size kDesignArea{1024, 640};

// Whether the box covers the area whose bottom-left corner is `corner` (half a point spare).
bool covers(const engine::Rect& box, engine::Vec2 corner, engine::Size area) {
  return box.minX() <= corner.x + 0.5f && box.maxX() >= corner.x + area.width - 0.5f &&
         box.minY() <= corner.y + 0.5f && box.maxY() >= corner.y + area.height - 0.5f;
}

// The rule of a node that may follow the screen's width: built from a layout, unturned, not
// scaled across, and with no rule of its own for its width or its place across.
engine::DesignedNode* widthFree(engine::Node& node) {
  if (node.rotation() != 0 || node.scaleX() != 1) return nullptr;
  auto* designed = dynamic_cast<engine::DesignedNode*>(&node);
  if (!designed) return nullptr;
  const engine::LayoutRule& rule = designed->layoutRule();
  const bool placedAcross = rule.percentWidth || rule.stretchWidth || rule.percentX || rule.horizontal != engine::EdgePin::None;
  return placedAcross ? nullptr : designed;
}

// From now on the node spans its parent's width between the margins it has now.
void stretchAcross(engine::DesignedNode& designed, const engine::Rect& box, float parentWidth) {
  engine::LayoutRule rule = designed.layoutRule();
  rule.stretchWidth = true;
  rule.marginLeft = box.minX();
  rule.marginRight = parentWidth - box.maxX();
  designed.setLayoutRule(rule);
}

// Below a node that follows the screen's width, the children covering it whole follow it too (a
// scroll view's content, a frame's picture).
void spanChildren(engine::Node& parent) {
  const engine::Size size = parent.contentSize();
  if (size.empty()) return;
  for (const auto& child : parent.children()) {
    if (child->rotation() != 0 || child->scaleX() != 1) continue;
    const engine::Rect box = child->boundingBox();
    if (!covers(box, {0, 0}, size)) continue;
    if (auto* designed = widthFree(*child)) stretchAcross(*designed, box, size.width);
    spanChildren(*child);
  }
}

// The pieces drawn over the whole design area (backgrounds, dimmers) follow the screen's width:
// across the root from its corner, or, in a layout without a size of its own that its screen
// puts at the middle, across the middle.
void spanBackgrounds(engine::Node& root) {
  const engine::Size size = root.contentSize();
  const bool sizeless = size.empty();
  for (const auto& child : root.children()) {
    auto* designed = widthFree(*child);
    if (!designed) continue;
    const engine::Rect box = child->boundingBox();
    if (covers(box, {0, 0}, sizeless ? kDesignArea : size)) {
      stretchAcross(*designed, box, sizeless ? kDesignArea.width : size.width);
    } else if (sizeless && covers(box, {-kDesignArea.width / 2, -kDesignArea.height / 2}, kDesignArea) &&
               std::abs(box.midX()) < 0.5f) {
      // Kept on the middle: as wide as the screen, as much wider than it as it was.
      engine::LayoutRule rule = designed->layoutRule();
      const float share = box.size.width / kDesignArea.width;
      rule.percentWidth = share;
      rule.percentX = (child->anchorPoint().x - 0.5f) * share;
      designed->setLayoutRule(rule);
    } else {
      continue;
    }
    spanChildren(*child);
  }
}

// The popup bases below `node`: the screen's size and origin, their layout kept in the middle.
void fitPopups(engine::Node& node) {
  const auto& director = engine::Director::instance();
  for (const auto& child : node.children()) {
    if (auto* popup = dynamic_cast<UILayer*>(child.get())) {
      const engine::Size before = popup->contentSize();
      popup->setContentSize(director.visibleSize());
      popup->setPosition(director.visibleOrigin());
      if (const auto& root = popup->uimap().root(); root && root->parent() == popup) {
        const engine::Size after = popup->contentSize();
        root->setPosition(root->position() +
                          engine::Vec2{(after.width - before.width) / 2, (after.height - before.height) / 2});
      }
    }
    fitPopups(*child);
  }
}

}  // namespace

void fitToScreen(engine::Node& root, engine::Node* center) {
  spanBackgrounds(root);
  root.setContentSize(engine::Director::instance().visibleSize());
  engine::applyLayout(root);
  if (center) placeCenter(*center, screenMiddle());
  forgetGone();
  fittedLayouts().push_back({root.sharedPtr(), center ? center->sharedPtr() : nullptr});
}

void fitScreensToWindow() {
  forgetGone();
  const engine::Size visible = engine::Director::instance().visibleSize();
  const auto layouts = fittedLayouts();
  for (const auto& layout : layouts) {
    auto root = layout.root.lock();
    if (!root) continue;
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
  if (id_ != 0) placements(stage_).remove(id_);
}

ScreenFitHook::ScreenFitHook(ScreenFitHook&& other) noexcept
    : id_(std::exchange(other.id_, 0)), stage_(other.stage_) {}

ScreenFitHook& ScreenFitHook::operator=(ScreenFitHook&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) placements(stage_).remove(id_);
    id_ = std::exchange(other.id_, 0);
    stage_ = other.stage_;
  }
  return *this;
}

}  // namespace app
