/*
 * Shows a treasure that is not worn and offers to equip it or compose it, depending on the copies
 * held. Equipping is left to the callback given by the opener. Composing slides the panel aside
 * and places a compose panel next to it; when the CompoundClose event arrives, the copies are
 * counted again and the panel slides back. Both slides start from or return to centre_, which is
 * recorded once during construction.
 */
#include "app/screens/hero/HeroBaojuUnequipedLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/Define.h"
#include "app/screens/hero/HeroWindow.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CompoundLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"

namespace app {

namespace {

using ServantUi::setLabel;
using ServantUi::setShown;

constexpr float kSlide = 0.3f;
constexpr float kPanelAside = -250;
constexpr float kCompoundAside = 153;

}  // namespace

HeroBaojuUnequipedLayer::HeroBaojuUnequipedLayer(std::int64_t baojuId, std::function<void()> equip)
    : baojuId_(baojuId), equip_(std::move(equip)) {
  buildLayout("HeroUIall/HeroUIView_baoju_unEquip");
  HeroWindow::place(*this);
  // The panel stands on the screen's middle; the compose slides move it from there and back.
  if (engine::Node* center = uimap_.find("Node_center")) centre_ = center->position();
  addClickEventListener([this](engine::Widget&) { close(); });
  if (engine::Node* cell = uimap_.find("FileNode_baoju")) cell_ = CellHelper::initWithNode(cell->shared_from_this());
  onRelease(uimap_.find("Button_equip"), true, [this] { equipTouch(); });
  onRelease(uimap_.find("Button_compound"), true, [this] { compoundTouch(); });
  updateDetail(baojuId);
  HeroWindow::popIn(*this);
}

void HeroBaojuUnequipedLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] { return kitOnEvent(QelEvent::CompoundClose, this, [this] { onCompoundClose(); }); });
}

void HeroBaojuUnequipedLayer::updateDetail(std::int64_t baojuId) {
  baojuId_ = baojuId;
  const Row treasure = ServantUi::configRow("st_treasure", baojuId);
  // An id without a row leaves the cell, the texts and the buttons as they were.
  if (!treasure) return;
  CellHelper::setCell(cell_, static_cast<int>(Define::Reward_Type::RW_TREASURE), baojuId, "");
  setLabel(uimap_.find("Text_name_N"), treasure.text("name"));
  setLabel(uimap_.find("Text_illustrate_N"), treasure.text("desc"));
  const std::int64_t copies = ServantReads::held(Define::Item_Type::TREASURE, baojuId);
  // The two buttons share one place in the flow: one copy or more offers equipping, none offers
  // composing. Composing a first copy therefore swaps them at the next call.
  setShown(uimap_.find("Button_equip"), copies > 0);
  setShown(uimap_.find("Button_compound"), copies == 0);
}

void HeroBaojuUnequipedLayer::equipTouch() {
  // The callback runs before close, while the popup and the stored function are still in use.
  if (equip_) equip_();
  close();
}

void HeroBaojuUnequipedLayer::compoundTouch() {
  if (ServantReads::playerLevel() < Define::Function_Open_Level::GetWay) return MoveMessage::show(kitText("get_way_open_level"));
  engine::Node* center = uimap_.find("Node_center");
  if (center == nullptr) return;
  // The panel moves to an absolute place and the compose panel by an offset from the middle. With
  // the middle at x = 480, they end at 230 and 633 after the same 0.3 seconds.
  center->runAction(engine::MoveTo::create(kSlide, {centre_.x + kPanelAside, centre_.y}));
  compound_ = CompoundLayer::createWithoutBg();
  compound_->setBaoju(baojuId_);
  compound_->setPosition(centre_);
  addChild(compound_, 5);
  compound_->runAction(engine::MoveBy::create(kSlide, {kCompoundAside, 0}));
  // Hidden while the compose panel is open, so a second tap cannot add another one; updateDetail
  // brings it back if there is still no copy.
  setShown(uimap_.find("Button_compound"), false);
}

void HeroBaojuUnequipedLayer::onCompoundClose() {
  updateDetail(baojuId_);
  compound_.reset();
  // The target is the recorded middle, not an offset, so the panel returns exactly there even if
  // it was still sliding out.
  if (engine::Node* center = uimap_.find("Node_center")) center->runAction(engine::MoveTo::create(kSlide, centre_));
}

}  // namespace app
