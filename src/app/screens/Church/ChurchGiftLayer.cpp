/*
 * Shows one career's talents as a grid of clipped icons and turns taps on them into the detail
 * popup. The constructor prepares the cells once; updateCareer then redraws them for the chosen
 * career, and updateUI also refreshes the career red dots. Touches go through the layer's own
 * listener, which lives from onEnter to onExit, and a recognised tap passes through onSelectOne to
 * the popup. Talent levels are read from the shared DyChurch record at each drawing, so a changed
 * record shows only after a redraw.
 */
#include "app/screens/Church/ChurchGiftLayer.h"
#include "app/screens/Church/ChurchScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/Church/ChurchRules.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/Church/ChurchCareerTabs.h"
#include "app/screens/Church/ChurchGiftDetailLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setShown;

using church_screen_kit::kRedDot;
// Alpha limit for the stencil: the icon shows only where the mask is more opaque than this, which
// cuts off the mask's soft edge.
constexpr float kMaskThreshold = 0.9f;
constexpr float kRedDotOffset = 30;

using church_screen_kit::services;

// False while the services are not ready, so the dots stay hidden instead of being judged on
// absent data.
bool raisable(int talentId) {
  const ChurchServices& s = services();
  return s.ready() && ChurchRules::canUpgradeTF(*s.church, *s.data, talentId);
}

}  // namespace

// All three nodes are checked before anything moves, so a cell lacking one keeps its designed
// layout.
void ChurchGiftLayer::clipIcon(UiMap& cell) {
  engine::Node* icon = cell.find("Image_giftIcon");
  engine::Node* mask = cell.find("Sprite_black");
  engine::Node* root = cell.root().get();
  if (icon == nullptr || mask == nullptr || root == nullptr) return;
  // Held by a shared pointer first, since removing the mask from its parent may drop the last
  // other reference to it.
  auto stencil = mask->shared_from_this();
  mask->removeFromParent();
  auto clip = engine::ClippingNode::create(stencil);
  clip->setAlphaThreshold(kMaskThreshold);
  // The clipping node takes over the icon's place, and icon and stencil go to its origin. An icon
  // at (40, 30) gives a clip at (40, 30) with both at (0, 0) inside it, so the picture does not
  // shift.
  clip->setPosition(icon->position());
  root->addChild(clip, 1);
  auto kept = icon->shared_from_this();
  app::changeParent(kept, *clip);
  kept->setPosition({0, 0});
  stencil->setPosition({0, 0});
  // The clip sits at depth 1, so the frame stays behind the icon while the selection mark and the
  // level texts stay in front.
  const std::pair<const char*, int> order[] = {{"Image_gift_frame", 0}, {"Image_select", 2}, {"Text_level", 3}, {"Text_levelNumber", 3}};
  for (const auto& [name, z] : order)
    if (engine::Node* node = cell.find(name)) node->setLocalZOrder(z);
}

// Shared by the tab and the detail popup; the popup passes false because no dot is added to its
// cell. Without a church record the level counts as 0, which draws a grey icon.
void ChurchGiftLayer::drawCell(UiMap& cell, int talentId, bool withRedDot) {
  const DyChurch* church = services().church;
  const int level = church ? church->getTalent(talentId).level : 0;
  const Row row = ChurchServices::current().row("st_natural_tree", talentId);
  if (engine::Node* icon = cell.find("Image_giftIcon")) {
    ServantUi::setImage(icon, IconPath::churchTFIcon(row.whole("icon_id")));
    setGray(*icon, level == 0);
  }
  ServantUi::setLabel(cell.find("Text_levelNumber"), std::to_string(level));
  if (withRedDot && cell.root())
    if (engine::Node* dot = cell.root()->childByName(kRedDot)) dot->setVisible(raisable(talentId));
}

ChurchGiftLayer::ChurchGiftLayer() {
  uimap_ = UiBuilder::shared().createCellNode("ChurchUIall/ChurchUIView_tianfu");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  tf_career_ = 1;
  tabs_ = makeChurchCareerTabs(uimap_, [this](int career) { updateCareer(career); });
  for (int i = 1; i <= kTalents; ++i) {
    engine::Node* node = uimap_.find(padded("ProjectNode_", i, 2, ""));
    if (node == nullptr) continue;
    // A reference into tf_cells_, so the clipping and all later drawing work on the same stored
    // map.
    UiMap& cell = tf_cells_[static_cast<std::size_t>(i - 1)] = createMap(node->shared_from_this());
    clipIcon(cell);
    auto dot = engine::Sprite::create(IconPath::redPointIcon());
    dot->setName(kRedDot);
    dot->setPosition({kRedDotOffset, kRedDotOffset});
    dot->setVisible(false);
    node->addChild(dot, 10);
  }
  if (auto* area = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_tianfuceng"))) {
    area->setInnerContainerSize({890, 260});
    area->setClippingEnabled(true);
  }
  // The tabs' callback is updateCareer, which draws through tf_cells_, so the first tab is chosen
  // only once the cells are in place.
  if (tabs_) tabs_->setSelected(1);
}

void ChurchGiftLayer::onEnter() {
  Node::onEnter();
  listen();
  stop_.push_back(kitOnEvent(QelEvent::GCEchange, this, [this] { updateUI(); }));
}

// The listener and the event handler both capture this, so they are released before the layer
// leaves the scene; onEnter registers them afresh.
void ChurchGiftLayer::onExit() {
  for (auto& stop : stop_)
    if (stop) stop();
  stop_.clear();
  lis_.reset();
  Node::onExit();
}

void ChurchGiftLayer::listen() {
  engine::TouchHandlers handlers;
  handlers.swallow = true;
  handlers.began = [this](const engine::Touch& touch, engine::EventControl&) {
    touched_ = 0;
    engine::Node* area = uimap_.find("ScrollView_tianfuceng");
    // A parked tab is hidden but still listens, hence the visibility test. The area test keeps a
    // cell that has scrolled out of view from being hit.
    if (!isVisible() || isDetailShow() || area == nullptr || !checkBtnHit(touch.location, *area)) return false;
    for (int i = 1; i <= kTalents; ++i) {
      engine::Node* frame = talentCell(i).find("Image_gift_frame");
      if (frame != nullptr && checkBtnHit(touch.location, *frame)) {
        touched_ = i;
        return true;
      }
    }
    return false;
  };
  handlers.ended = [this](const engine::Touch& touch, engine::EventControl&) {
    // The cell is taken and cleared first, so no early return leaves it set for the next touch.
    // The frame is tested again because scrolling may have moved it from under the finger.
    const int index = touched_;
    touched_ = 0;
    engine::Node* area = uimap_.find("ScrollView_tianfuceng");
    engine::Node* frame = index > 0 ? talentCell(index).find("Image_gift_frame") : nullptr;
    if (area == nullptr || frame == nullptr || !checkBtnHit(touch.location, *area) || !checkBtnHit(touch.location, *frame)) return;
    const engine::Vec2 d{touch.location.x - touch.startLocation.x, touch.location.y - touch.startLocation.y};
    // Compares squares, so no root is needed: a move of (3, 3) gives 18 and is a tap, while (3, 4)
    // gives exactly 25 and is not.
    if (d.x * d.x + d.y * d.y < kTapSlack) onSelectOne(index);
  };
  handlers.cancelled = [this](const engine::Touch&, engine::EventControl&) { touched_ = 0; };
  lis_ = engine::eventDispatcher().addTouch(-1, std::move(handlers));
}

void ChurchGiftLayer::updateUI() {
  updateCareer(tf_career_);
  const ChurchServices& s = services();
  for (int i = 1; i <= DyChurch::kCareers; ++i)
    setShown(uimap_.find(padded("Image_redPoint_", i, 2, "")),
             s.ready() && ChurchRules::checkCareerTFRedPoint(*s.church, *s.data, i));
}

bool ChurchGiftLayer::careerRedDotShown(int career) {
  engine::Node* dot = uimap_.find(padded("Image_redPoint_", career, 2, ""));
  return dot != nullptr && dot->isVisible();
}

bool ChurchGiftLayer::redDotShown(int index) const {
  const UiMap& cell = tf_cells_[static_cast<std::size_t>(index - 1)];
  engine::Node* dot = cell.root() ? cell.root()->childByName(kRedDot) : nullptr;
  return dot != nullptr && dot->isVisible();
}

// Ends by clearing the selection, since the mark belonged to a talent drawn before this call.
void ChurchGiftLayer::updateCareer(int career) {
  tf_career_ = career;
  for (int i = 1; i <= kTalents; ++i) drawCell(talentCell(i), DyChurch::getTFid(career, i), true);
  setSelect(0);
}

// Cells count from 1, so 0 matches none and clears the mark.
void ChurchGiftLayer::setSelect(int index) {
  selected_ = index;
  for (int i = 1; i <= kTalents; ++i) setShown(talentCell(i).find("Image_select"), i == index);
}

// An index outside 1 to kTalents still clears the mark, but opens no popup.
void ChurchGiftLayer::onSelectOne(int index) {
  setSelect(index);
  if (index < 1 || index > kTalents) return;
  getDetailLayer().showWithEffect(tf_career_, index);
}

// Made at first use and then kept. The parent is looked up only at that moment: with no parent
// yet, the popup becomes a child of the tab and stays there.
ChurchGiftDetailLayer& ChurchGiftLayer::getDetailLayer() {
  if (!detailLayer_) {
    // It covers the screen: it stands beside the tab, on the scene, wherever the tab slides.
    detailLayer_ = std::make_shared<ChurchGiftDetailLayer>();
    (parent() != nullptr ? *parent() : static_cast<engine::Node&>(*this)).addChild(detailLayer_, 20);
  }
  return *detailLayer_;
}

// Tests the pointer directly instead of calling getDetailLayer, so asking does not create the
// popup.
bool ChurchGiftLayer::isDetailShow() const { return detailLayer_ && detailLayer_->isVisible(); }

}  // namespace app
