/*
 * Draws the next awakening step of the selected ball and sends the request for it. update() works
 * out step_ from the player's records and paints it, and OnWakeup() later judges that stored step
 * instead of working it out again. The reply comes back through the handler that onEnter()
 * registers; applyReply() writes the changed hero into the records first and then calls update(),
 * so the picture and step_ move on together.
 */
#include "app/screens/Strengthen/BallWakeupNode.h"
#include "app/screens/Strengthen/GrowthSelection.h"
#include "app/screens/kit/GrowthUi.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/Strengthen/BallAttrTipsLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_morlball.pb.h"

#include <string>

namespace app {

namespace {
using WakeupVerdict = BallWakeupRules::Verdict;

using growth_selection::selectedSlot;
// Null when no slot is selected, when the slot has no ball, or when the ball's morlball_id is 0,
// so callers have one pointer to test for all three.
const MorlballInfo* wakeupBall(DyDataManager* model) {
  const MorlballInfo* ball = selectedSlot(model) ? model->teamFormationData().getCurSeleBall() : nullptr;
  return ball && ball->morlball_id != 0 ? ball : nullptr;
}
using growth_selection::numberedName;
// The level is part of the column name: level 3 reads wakeup_desc_3 from the ball's row.
std::string wakeDesc(const MorlballInfo& ball, int level) {
  return kitRow("st_morlball", ball.morlball_id).text("wakeup_desc_" + std::to_string(level));
}
}  // namespace

wakeupBallNode::wakeupBallNode() {
  setName("wakeupBallNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/morlmonball/morlmonball_juexing");
  if (ui_.root()) addChild(ui_.root());
  onRelease(ui_.find("Button_buy"), true, [this] { OnWakeup(); });
  onRelease(ui_.find("Button_tips"), true, [] { ballAttrTipsLayer::show(Define::streng_type::Ball_JX); });
  update();
}

// The handler captures this, so it must not outlive the tab's stay in the scene; onExit() clears
// it. A null reply shows the general failure and leaves the drawn step as it was.
void wakeupBallNode::onEnter() {
  engine::Node::onEnter();
  handlers_.add(kitOnReply(game_cmd::SMorlballWakeup, [this](const pro_morlball::SMorlballWakeup* reply) {
    if (!reply) return kitShowError(error_message::FAILUE);
    applyReply(*reply);
  }));
}

void wakeupBallNode::onExit() {
  handlers_.clear();
  engine::Node::onExit();
}

// i is the 1-based number inside the widget names. With 3 held of 5 needed the count reads 3/5,
// and met() picks its colour.
void wakeupBallNode::drawMaterial(int i, const BallWakeupRules::Material& material, const std::string& name, int quality) {
  cell::setVisible(ui_, numberedName("FileNode_daoju_", i), true);
  if (engine::Node* node = ui_.find(numberedName("FileNode_daoju_", i))) {
    UiMap cellMap = CellHelper::initWithNode(node->shared_from_this());
    ItemData item;
    item.item_id = material.id;
    item.item_type = material.type;
    item.number = material.need;
    CellHelper::setdata(cellMap, &item, true);
    cell::setVisible(cellMap, "AtlasLabel_amount", false);  // the tab writes held / needed beside it
  }
  const std::string count = numberedName("Text_daoju_num_", i, "_N");
  cell::setText(ui_, count, std::to_string(material.held) + "/" + std::to_string(material.need));
  cell::setTextColor(ui_, count, meetColor(material.met()));
  const std::string label = numberedName("Text_daoju_name_", i, "_N");
  cell::setText(ui_, label, name);
  cell::setTextColor(ui_, label, kitQualityColor(quality));
}

void wakeupBallNode::update() {
  DyDataManager* model = kitModel();
  const MorlballInfo* ball = wakeupBall(model);
  if (engine::Node* big = ui_.find("FileNode_ball")) {
    UiMap cell = EquipUIHelper::initWithBigNode(big->shared_from_this());
    EquipUIHelper::setBallBigCell(cell, ball);
  }
  // Cleared before the early return, so needGold() can't keep the cost of a ball that is no longer
  // selected.
  step_ = {};
  if (!ball) {
    for (int i = 1; i <= 2; ++i) cell::setVisible(ui_, numberedName("FileNode_daoju_", i), false);
    cell::setText(ui_, "Text_gold_num_N", "0");
    cell::setText(ui_, "Text_des_N", "");
    step_.item.need = 1;  // without a ball nothing is met
    return;
  }
  step_ = BallWakeupRules(*model).nextStep(*ball);
  cell::setVisible(ui_, "Node_cost", !step_.atCap);
  cell::setVisible(ui_, "Text_max_N", step_.atCap);
  cell::setVisible(ui_, "Image_max", step_.atCap);
  if (auto* button = dynamic_cast<engine::Widget*>(ui_.find("Button_buy"))) button->setBright(!step_.atCap);
  // The cap leaves early because wakeup_level + 1 further down would ask for a description beyond
  // the last level.
  if (step_.atCap) {
    cell::setText(ui_, "Text_des_N", wakeDesc(*ball, BallWakeupRules::kCap));
    return;
  }
  cell::setText(ui_, "Text_des_N", wakeDesc(*ball, ball->wakeup_level + 1));
  cell::setText(ui_, "Text_gold_num_N", std::to_string(step_.gold));
  // Equal counts as enough: 500 gold meets a cost of 500.
  cell::setTextColor(ui_, "Text_gold_num_N", meetColor(model->roleData().player_info().gold >= step_.gold));
  const Row prop = kitRow("st_prop", step_.item.id);
  drawMaterial(1, step_.item, prop.text("name"), prop.whole("quality"));
  // The second material is itself a ball, so its name and quality come from st_morlball, not
  // st_prop.
  const Row spare = kitRow("st_morlball", step_.balls.id);
  drawMaterial(2, step_.balls, spare.text("name"), spare.whole("quality"));
}

// Materials are judged as update() last counted them, while gold is read afresh at the press, so
// update() has to run after the selected ball changes. Each refusal returns with its own message
// or window; Allowed alone falls through to the send.
void wakeupBallNode::OnWakeup() {
  DyDataManager* model = kitModel();
  const TFData* slot = selectedSlot(model);
  const MorlballInfo* ball = wakeupBall(model);
  if (!slot || !ball) return;
  switch (BallWakeupRules::check(step_, model->roleData().player_info().gold)) {
    case WakeupVerdict::AtCap: return MoveMessage::show(kitText("longDes", "Level_cap"));
    case WakeupVerdict::GoldShort: return openGetWayForGold();
    case WakeupVerdict::MaterialShort: return MoveMessage::show(kitText("public", "material_short"));
    case WakeupVerdict::Allowed: break;
  }
  pro_morlball::CMorlballWakeup msg;
  msg.set_hero_unique_id(slot->hero_unique_id);
  kitSend(game_cmd::CMorlballWakeup, msg, true);
}

// An error reply changes nothing but the message. On success the hero record has to be replaced
// before update(), which reads the ball from the records; a reply without new_hero skips the
// write, yet still redraws and plays the effects.
void wakeupBallNode::applyReply(const pro_morlball::SMorlballWakeup& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  DyDataManager* model = kitModel();
  if (const TFData* slot = selectedSlot(model); slot && reply.has_new_hero())
    model->dyHero().changeHero(slot->hero_unique_id, toProtoHero(reply.new_hero()));
  update();
  playEffectOnce(ui_.find("Node_effect"));
  tipsJueXingLayer::show(Define::streng_type::Ball_JX);
  kitSound("Effect_juexing");
  kitEvent(QelEvent::RedDot);
}

}  // namespace app
