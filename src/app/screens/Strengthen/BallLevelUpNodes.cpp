/*
 * Lets the player feed experience items to the selected pet's ball and level it up, with a popup
 * for picking the items by hand. The selection `sele_` holds 1-based positions into `units_`, with
 * 0 for an empty place, so it means something only together with that list. Every change of the
 * selection ends in `update`, which also recomputes the gold, the experience and the flag that the
 * buttons rely on. A successful reply changes the pet's record, empties the places and reads
 * `units_` again.
 */
#include "app/screens/Strengthen/BallLevelUpNodes.h"
#include "app/screens/Strengthen/GrowthSelection.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/screens/Strengthen/BallAttrTipsLayer.h"
#include "app/screens/Strengthen/FeedSlots.h"
#include "app/screens/Strengthen/KeyUpgradeLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Scheduler.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_morlball.pb.h"

#include <algorithm>

namespace app {

namespace {
// The level at which the tab shows "max" and stops sending. `BallLevelUpRules::cap` is a separate
// limit, checked when items are added.
constexpr int kAbsoluteCap = 200;
// The steps of the player's guide this tab handles, in the order `checkGuide` moves through them.
constexpr std::int64_t kBallGuideAutoAdd = 156, kBallGuideLevelUp = 157, kBallGuideHome = 158;
// Label names for attributes 1 to 3, read at index `a - 1`: the current value here, its preview
// gain in the next array.
const char* const kNow[] = {"Text_atk_N", "Text_def_N", "Text_hp_N"};
const char* const kUp[] = {"Text_atk_up_N", "Text_def_up_N", "Text_hp_up_N"};

using growth_selection::selectedSlot;
// The subject's ball; none without a pet or when its record names no ball.
const MorlballInfo* subjectBall(DyDataManager* model) {
  const MorlballInfo* ball = model && selectedSlot(model) ? model->teamFormationData().getCurSeleBall() : nullptr;
  return ball && ball->morlball_id != 0 ? ball : nullptr;
}

using growth_selection::truncated;

void drawBallPanel(UiMap& ui, const MorlballInfo* ball) {
  if (engine::Node* big = ui.find("FileNode_ball")) {
    UiMap cell = EquipUIHelper::initWithBigNode(big->shared_from_this());
    EquipUIHelper::setBallBigCell(cell, ball);
  }
}

// The count is fixed at "1", because each place holds a single item.
void drawUnit(UiMap& cell, std::int64_t itemId) { CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::ITEM), itemId, "1"); }
}  // namespace

upgradeBallNode::upgradeBallNode() {
  setName("upgradeBallNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/morlmonball/morlmonball_leveup");
  if (ui_.root()) addChild(ui_.root());
  // The items must be loaded before the `update` at the end, which looks up the selected positions
  // in them.
  if (DyDataManager* model = kitModel()) units_ = BallLevelUpRules(*model).units();
  for (int i = 1; i <= feed::kPlaces; ++i) {
    onRelease(ui_.find(feed::numbered("Button_close_", i)), true, [this, i] { removePet(i); });
    // Empty places open the picker only when `isCanAdd` agrees; that check shows its own message
    // when the level limit is the reason.
    onRelease(ui_.find(feed::numbered("Image_add_", i)), true, [this] {
      if (isCanAdd()) openAdd();
    });
  }
  onRelease(ui_.find("Button_tianjia_zd"), true, [this] { onLeftButton(); });
  onRelease(ui_.find("Button_leveup"), true, [this] { onRightButton(); });
  onRelease(ui_.find("Button_tips"), true, [] { ballAttrTipsLayer::show(Define::streng_type::Ball_SJ); });
  update();
}

void upgradeBallNode::onEnter() {
  engine::Node::onEnter();
  // Registered on enter and cleared on exit, so a tab that has left the scene does not handle
  // replies.
  handlers_.add(kitOnReply(game_cmd::SMorlballUplevel, [this](const pro_morlball::SMorlballUplevel* reply) {
    if (!reply) return kitShowError(error_message::FAILUE);
    applyReply(*reply);
  }));
  checkGuide();
}

void upgradeBallNode::onExit() {
  handlers_.clear();
  engine::Node::onExit();
}

bool upgradeBallNode::isCanAdd() const {
  DyDataManager* model = kitModel();
  const MorlballInfo* ball = subjectBall(model);
  if (!ball) return false;
  // This limit comes from the rules and is not the absolute one: a ball that has reached it takes
  // no more items for now, even when it is below 200.
  if (ball->level >= BallLevelUpRules(*model).cap()) {
    MoveMessage::show(kitText("longDes", "No_more_than_leading_level_Ball"));
    return false;
  }
  return true;
}

// True below the level set in `level_yijian`. It decides what the right button does: a plain
// upgrade below that level, the key upgrade popup from it on.
bool upgradeBallNode::isUpgrade() const { return kitPlayerLevel() < kitConstInt("level_yijian"); }

// Decides whether the left button adds items or upgrades. Experience that already covers the next
// level always makes it an upgrade. Otherwise it adds items below the key upgrade level, and from
// that level on only while all places are empty, since the right button no longer offers the plain
// upgrade there.
bool upgradeBallNode::isAutoAdd() const {
  if (isMoreThanExp_) return false;
  if (isUpgrade()) return true;
  return std::all_of(sele_.begin(), sele_.end(), [](int position) { return position == 0; });
}

void upgradeBallNode::openAdd() { UILayer::show<addupgradeItemLayer>(*this, needExp_); }

void upgradeBallNode::CallBackSeleItem(const Selection& selection) {
  sele_ = selection;
  update();
}

void upgradeBallNode::removePet(int slot) {
  if (slot < 1 || slot > feed::kPlaces) return;
  // The place is emptied without moving the others up, so the remaining items keep their places.
  sele_[slot - 1] = 0;
  update();
}

void upgradeBallNode::autoAdd() {
  DyDataManager* model = kitModel();
  const MorlballInfo* ball = subjectBall(model);
  // With no ball or no empty place there is nothing to fill, and the tap ends without a message.
  if (!ball || std::find(sele_.begin(), sele_.end(), 0) == sele_.end()) return;
  // A false result means that nothing could be added, so the selection needs no redraw.
  if (!BallLevelUpRules(*model).autoAdd(*ball, units_, sele_)) {
    MoveMessage::show(kitText("longDes", "No_material_can_be_automatically_added"));
    return;
  }
  update();
}

void upgradeBallNode::onLeftButton() {
  if (!isAutoAdd()) return onUpLeve();
  if (isCanAdd()) autoAdd();
}

void upgradeBallNode::onRightButton() {
  if (isUpgrade()) return onUpLeve();
  KeyUpgradeLayer::show(KeyUpgradeLayer::Variant::Ball, [this] {
    sele_.fill(0);
    update();
  });
}

// Checks the request against the values of the last `update` before sending it, so those must
// match the current selection.
void upgradeBallNode::onUpLeve() {
  DyDataManager* model = kitModel();
  const TFData* slot = selectedSlot(model);
  const MorlballInfo* ball = subjectBall(model);
  if (!slot || !ball || ball->level >= kAbsoluteCap) return;
  if (model->roleData().player_info().gold < needGold_) return openGetWayForGold();
  // A gold cost of 0 is taken to mean that no items are chosen. That is accepted only when the
  // ball already holds enough experience for its next level, and the request then goes out without
  // materials.
  if (!isMoreThanExp_ && needGold_ == 0) return MoveMessage::show(kitText("teamui", "PleaseAddMaterial"));
  pro_morlball::CMorlballUplevel msg;
  msg.set_hero_unique_id(slot->hero_unique_id);
  // The chosen positions are gathered into items with counts, so two places with the same item
  // become one entry with count 2.
  for (const auto& [item, count] : BallLevelUpRules::counts(units_, sele_)) {
    auto* material = msg.add_material();
    material->set_item_id(item);
    material->set_count(count);
  }
  kitSend(game_cmd::CMorlballUplevel, msg, true);
}

void upgradeBallNode::applyReply(const pro_morlball::SMorlballUplevel& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  DyDataManager* model = kitModel();
  if (const TFData* slot = selectedSlot(model))
    model->dyHero().PetBallUpLevel(slot->hero_unique_id, reply.exp(), reply.level(),
                                   reply.has_new_hero() ? toProtoHero(reply.new_hero()) : ProtoHero{});
  // The filled places are noted before the selection is cleared, because the light effect has to
  // play on those that were just used up.
  std::array<bool, feed::kPlaces> filled{};
  for (int i = 0; i < feed::kPlaces; ++i) filled[i] = sele_[i] != 0;
  feed::lightPlaces(ui_, filled);
  sele_.fill(0);
  // Read again because the upgrade consumed items and the old positions no longer fit; the
  // selection was emptied just above for the same reason.
  if (model) units_ = BallLevelUpRules(*model).units();
  update();
  kitSound("Effect_shengji");
  kitEvent(QelEvent::RedDot);
  kitShowPowerGain();
  checkGuide();
}

void upgradeBallNode::checkGuide() {
  DyDataManager* model = kitModel();
  if (!model) return;
  // A reference into the player's record, so the assignments below change the stored guide step
  // itself.
  auto& step = model->roleData().player_info().guide;
  if (step == kBallGuideAutoAdd) {
    NewGuildeLayer::show(ui_.find("Button_tianjia_zd"), [this, &step] {
      // The step moves on before the items are added, so the `checkGuide` that follows points at
      // the level-up button.
      step = kBallGuideLevelUp;
      autoAdd();
      checkGuide();
    });
  } else if (step == kBallGuideLevelUp) {
    NewGuildeLayer::show(ui_.find("Button_leveup"), [this, &step] {
      // After this tap the home step waits for the next `checkGuide`, which comes with a
      // successful reply or when the tab is entered again.
      step = kBallGuideHome;
      onUpLeve();
    });
  } else if (step == kBallGuideHome) {
    kitEnterScene("HomeScene");
  }
}

void upgradeBallNode::drawEmpty() {
  cell::setText(ui_, "Text_level_N", kitText("public", "lv") + "0");
  cell::setText(ui_, "Text_exp_N", kitText("public", "exp") + "0/0");
  ui_.at<engine::LoadingBar>("LoadingBar_exp").setPercent(0);
  cell::setText(ui_, "Text_gold_num_N", "0");
  cell::setTextColor(ui_, "Text_gold_num_N", meetColor(true));
  for (int a = 1; a <= 3; ++a) cell::setText(ui_, kNow[a - 1], attrLabel(a) + "0");
  cell::setVisible(ui_, "Node_preview", false);
  cell::setText(ui_, "Text_des_N", "");
  // Cleared so that no cost or requirement of an earlier ball stays behind for the buttons.
  needGold_ = needExp_ = 0;
  isMoreThanExp_ = false;
}

// Redraws the whole tab from the ball and the selection. It is also where `needGold_`, `needExp_`
// and `isMoreThanExp_` are set, so it must run after every change to either.
void upgradeBallNode::update() {
  DyDataManager* model = kitModel();
  const MorlballInfo* ball = subjectBall(model);
  drawBallPanel(ui_, ball);
  const bool atTop = ball && ball->level >= kAbsoluteCap;
  for (const char* mark : {"Text_max_N", "Image_max_1", "Image_max_2"}) cell::setVisible(ui_, mark, atTop);
  feed::setBright(ui_, "Button_tianjia_zd", !atTop);
  feed::setBright(ui_, "Button_leveup", !atTop);
  if (!ball) {
    drawEmpty();
  } else {
    const BallLevelUpRules rules(*model);
    const TeamPower power(*model);
    const double addExp = rules.selectionExp(units_, sele_);
    // The number of levels the chosen items would add to the preview; at the absolute cap it is
    // held at 0, so no attribute shows an increase.
    const int gain = atTop ? 0 : rules.shownGain(*ball, addExp);
    for (int a = 1; a <= 3; ++a) {
      const double now = power.getBallAttr(ball->morlball_id, ball->level, a);
      // The gain is the difference between two full values: 100 now and 130 at the previewed level
      // show as +30.
      const double increase = power.getBallAttr(ball->morlball_id, ball->level + gain, a) - now;
      cell::setText(ui_, kNow[a - 1], attrLabel(a) + std::to_string(truncated(now)));
      cell::setVisible(ui_, kUp[a - 1], increase > 0);
      cell::setText(ui_, kUp[a - 1], "+" + std::to_string(truncated(increase)));
    }
    cell::setText(ui_, "Text_level_N", kitText("public", "lv") + std::to_string(ball->level));
    const StrengthenRules texts(model->config(), kitPlayerLevel());
    cell::setText(ui_, "Text_des_N", texts.getstrengDesNext(Define::streng_type::Ball_SJ, ball->level));
    cell::setVisible(ui_, "Node_preview", !atTop);
    if (atTop) {
      cell::setText(ui_, "Text_exp_N", kitText("public", "exp") + "max/max");
      ui_.at<engine::LoadingBar>("LoadingBar_exp").setPercent(100);
      needGold_ = needExp_ = 0;
      isMoreThanExp_ = false;
    } else {
      const double need = rules.requirementAfter(*ball, ball->level);
      cell::setVisible(ui_, "Text_gain_N", gain > 0);
      cell::setText(ui_, "Text_gain_N", "+" + std::to_string(gain));
      cell::setText(ui_, "Text_exp_N", kitText("public", "exp") + std::to_string(ball->exp) + "/" + std::to_string(truncated(need)));
      // The bar shows only the experience already held, not the selection: 50 of 200 gives 25
      // percent. A requirement of 0 leaves it empty and avoids the division.
      ui_.at<engine::LoadingBar>("LoadingBar_exp").setPercent(need > 0 ? static_cast<float>(ball->exp * 100.0 / need) : 0);
      needGold_ = rules.cost(units_, sele_);
      // What the ball still lacks without the selection. The picker receives this number and
      // subtracts the chosen experience itself.
      needExp_ = need - static_cast<double>(ball->exp);
      isMoreThanExp_ = static_cast<double>(ball->exp) >= need;
      cell::setText(ui_, "Text_gold_num_N", std::to_string(truncated(needGold_)));
      cell::setTextColor(ui_, "Text_gold_num_N", meetColor(model->roleData().player_info().gold >= needGold_));
    }
  }
  cell::setText(ui_, "Text_leveup", kitText("Formation", isUpgrade() ? "Upgrade" : "KeyUpgrade"));
  // Both captions come after the branches above, because `isAutoAdd` reads the `isMoreThanExp_`
  // set there.
  cell::setText(ui_, "Text_tianjia_zd", kitText("Formation", isAutoAdd() ? "AutoAdd" : "Upgrade"));
  drawSlots();
}

void upgradeBallNode::drawSlots() {
  for (int i = 1; i <= feed::kPlaces; ++i) {
    const int position = sele_[i - 1];
    // A position outside the current list is drawn as an empty place, so `units_` is never read
    // out of range.
    const bool filled = position >= 1 && position <= static_cast<int>(units_.size());
    feed::drawPlace(ui_, i, filled, [&](UiMap& cell) { drawUnit(cell, units_[position - 1]); });
  }
}

// ---------------------------------------------------------------------------------------------

addupgradeItemLayer::addupgradeItemLayer(upgradeBallNode& tab, double needExp)
    : tab_(tab.shared_from_this()), tabNode_(&tab), needExp_(needExp), sele_(tab.selection()) {
  // The picker starts from the tab's selection and edits its own `sele_`; only `confirm` hands the
  // result back, so the "no" button drops the changes.
  setName("addupgradeItemLayer");
  buildLayout("buzhentu/morlmon_leve/tianjia");
  cell::setText(uimap_, "Text_empty", kitText("gearGrowth", "noBallUnits"));
  onRelease(uimap_.find("Button_yes"), true, [this] { confirm(); });
  onRelease(uimap_.find("Button_no"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_gain"), true, [] { FastGoHelper::shared().OpenScene(FastGoIds::UI_ID_AwakenChestScene); });
}

void addupgradeItemLayer::onEnter() {
  UILayer::onEnter();
  openEffect();
  open_ = true;
  DyDataManager* model = kitModel();
  // Positions ticked here are later read by the tab against its own `units_`, so both lists must
  // come from the same rules in the same order.
  units_ = model ? BallLevelUpRules(*model).units() : std::vector<std::int64_t>{};
  feed::sizeList(uimap_.at<engine::ScrollView>("ScrollView_3"), static_cast<int>(units_.size()));
  rows_.clear();
  // The node for an empty list is shown only when there are no items.
  cell::setVisible(uimap_, "Node_yincang", units_.empty());
  curIndex_ = 0;
  // The scheduler can call back after the popup is gone. The weak pointer is tested first, so
  // `this` is used only while the popup still exists.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
  updateOther();
}

void addupgradeItemLayer::onExit() {
  // Ends the chain of `addCell` calls even if the popup object outlives its time on screen.
  open_ = false;
  UILayer::onExit();
}

// Builds one row and schedules the next call, so a long list is spread over many scheduler runs
// instead of stalling the opening. The chain ends when the list is done or the popup has left.
void addupgradeItemLayer::addCell() {
  if (!open_ || curIndex_ >= static_cast<int>(units_.size())) return;
  DyDataManager* model = kitModel();
  // Selection positions count from 1, since 0 marks an empty place: the row at index 0 is position
  // 1.
  const int position = curIndex_ + 1;
  const std::int64_t item = units_[curIndex_];
  UiMap row = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/Node_cailiao");
  if (row.root() && model) {
    feed::placeRow(uimap_.at<engine::ScrollView>("ScrollView_3"), row, curIndex_);
    cell::setVisible(row, "FileNode_head", false);
    cell::setVisible(row, "FileNode_item", true);
    if (engine::Node* icon = row.find("FileNode_item")) {
      UiMap cell = CellHelper::initWithNode(icon->shared_from_this());
      CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::ITEM), item, "1", true);
    }
    const Row prop = kitRow("st_prop", item);
    cell::setText(row, "Text_name_1_N", prop.text("name"));
    cell::setTextColor(row, "Text_name_1_N", kitQualityColor(prop.whole("quality")));
    cell::setText(row, "Text_desc_N", prop.text("desc"));
    cell::setText(row, "Text_level_1_N", "");
    cell::setText(row, "Text_num_N", kitText("public", "exp") + std::to_string(truncated(model->bagData().getupgradeBallExp(item))));
    auto& box = row.at<engine::CheckBox>("CheckBox_1");
    // Rows already chosen in the tab, by hand or by auto add, appear ticked.
    box.setSelected(std::find(sele_.begin(), sele_.end(), position) != sele_.end());
    box.addEventListener([this, position](engine::CheckBox& sender, engine::CheckBoxEvent) {
      // A tick refused by `toggle` is taken back, so the box matches the selection.
      if (!toggle(position, sender.isSelected())) sender.setSelected(false);
    });
    rows_.push_back(row);
  }
  // Advances even when the row could not be built; otherwise the chain would try the same item
  // without end.
  ++curIndex_;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
}

// Returns whether the change was accepted; removing a tick always is. Removing leaves a gap that
// the next tick fills first: from 3, 5 and empty places, dropping 3 gives 0, 5, and a new 7 makes
// it 7, 5.
bool addupgradeItemLayer::toggle(int position, bool tick) {
  if (!tick) {
    for (int& slot : sele_)
      if (slot == position) slot = 0;
    updateOther();
    return true;
  }
  DyDataManager* model = kitModel();
  const MorlballInfo* ball = subjectBall(model);
  if (!ball) return false;
  const BallLevelUpRules rules(*model);
  // Tests the items chosen so far, without the new one. A tick that itself reaches the cap is
  // therefore accepted, and only the one after it is refused.
  if (ball->level + rules.gain(*ball, rules.selectionExp(units_, sele_)) >= rules.cap()) {
    MoveMessage::show(kitText("DEC", "ExpLimit"));
    return false;
  }
  auto free = std::find(sele_.begin(), sele_.end(), 0);
  if (free == sele_.end()) {
    MoveMessage::show(kitText("DEC", "SeleAll"));
    return false;
  }
  *free = position;
  updateOther();
  return true;
}

void addupgradeItemLayer::updateOther() {
  DyDataManager* model = kitModel();
  const int chosen = static_cast<int>(std::count_if(sele_.begin(), sele_.end(), [](int p) { return p != 0; }));
  const double exp = model ? BallLevelUpRules(*model).selectionExp(units_, sele_) : 0;
  cell::setText(uimap_, "Text_xuanze_num_N", kitText("Formation", "HasChosen") + std::to_string(chosen) + "/" + std::to_string(feed::kPlaces));
  cell::setText(uimap_, "Text_huode_N", kitText("Formation", "GainExperience") + std::to_string(truncated(exp)));
  // Never shown below zero: with 120 needed and 200 chosen the remainder reads 0.
  cell::setText(uimap_, "Text_sj_xuyao_N", kitText("Formation", "ToUpgrade") + std::to_string(truncated(std::max(needExp_ - exp, 0.0))));
}

void addupgradeItemLayer::confirm() {
  // `tabNode_` is a plain pointer, used only after `tab_` has shown that the tab still exists. If
  // it is gone the choice is dropped and the popup just closes.
  if (tab_.lock()) tabNode_->CallBackSeleItem(sele_);
  closeWithEffect();
}

}  // namespace app
