/*
 * Draws and runs the two equipment growth tabs, rank-up and awakening, for the piece currently
 * selected in the lineup. A redraw fetches that piece, asks EquipStepRules for its next step,
 * keeps the result in step_ and fills the attributes, materials and gold from it. A tap on the buy
 * button weighs the kept step against the player's present gold, then either refuses or sends the
 * request. A redraw therefore has to come before a tap, and both constructors do the first one
 * themselves.
 */
#include "app/screens/Strengthen/EquipStepNodes.h"
#include "app/screens/Strengthen/GrowthSelection.h"

#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/NumberText.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"

#include <algorithm>
#include <string>

namespace app {

namespace {
using StepVerdict = EquipStepRules::Verdict;
using Track = EquipStepRules::Track;

using growth_selection::selectedEquip;

using growth_selection::numberedName;
// An attribute id of 0 falls back to the label of attribute 1, so the line still has a name; the
// fraction of the value is dropped.
std::string flat(const TeamGrowthCaps::Preview& p) { return attrLabel(p.attrId == 0 ? 1 : p.attrId) + std::to_string(static_cast<long long>(p.value)); }
// Takes tenths of a percent: 125 is divided to 12.5 before the sign is added.
std::string percentText(double perMille) { return numberText(perMille / 10) + "%"; }
std::string attrName(int id) { return kitText("Attr_Name", std::to_string(id)); }

// Called even when no piece is selected, so setEquipBigCell also receives a null entry.
void drawBigCell(UiMap& ui, const EquipEntry* entry, bool twoIcons) {
  if (engine::Node* big = ui.find("FileNode_equip")) {
    UiMap cell = EquipUIHelper::initWithBigNode(big->shared_from_this());
    EquipUIHelper::setEquipBigCell(cell, entry, twoIcons);
  }
}

void setBuyBright(UiMap& ui, bool bright) {
  if (auto* button = dynamic_cast<engine::Widget*>(ui.find("Button_buy"))) button->setBright(bright);
}

// Switches the page between its two looks. The button is only dimmed here; the tap handlers test
// the cap again and answer with the cap message.
void showCapView(UiMap& ui, bool atCap) {
  cell::setVisible(ui, "Node_next", !atCap);
  cell::setVisible(ui, "Image_max", atCap);
  cell::setVisible(ui, "Text_max_N", atCap);
  setBuyBright(ui, !atCap);
}

void drawFlatLines(UiMap& ui, const TeamGrowthCaps::Preview& now, const TeamGrowthCaps::Preview& next) {
  cell::setText(ui, "Text_attr_now_N", flat(now));
  cell::setText(ui, "Text_attr_next_N", flat(next));
  cell::setText(ui, "Text_attr_up_N", "+" + std::to_string(static_cast<long long>(next.value - now.value)));
}

// Overwrites what an earlier piece left on the page with zeros and hides its material cells;
// materialCells is the number of places in the layout, 4 for rank-up and 2 for awakening.
void drawEmpty(UiMap& ui, int materialCells) {
  cell::setText(ui, "Text_attr_now_N", attrLabel(1) + "0");
  cell::setText(ui, "Text_attr_next_N", attrLabel(1) + "0");
  cell::setText(ui, "Text_attr_up_N", "0");
  cell::setText(ui, "Text_gold_num_N", "0");
  cell::setText(ui, "Text_des_N", "");
  for (int i = 1; i <= materialCells; ++i) cell::setVisible(ui, numberedName("FileNode_daoju_", i), false);
}

void drawCost(UiMap& ui, std::int64_t gold) {
  DyDataManager* model = kitModel();
  cell::setText(ui, "Text_gold_num_N", std::to_string(gold));
  // Having exactly the price counts as enough, and without a model the price is coloured as not
  // met.
  cell::setTextColor(ui, "Text_gold_num_N", meetColor(model && model->roleData().player_info().gold >= gold));
}

// Material cells by place: a place without a material hides its cell; a tap on a shown one
// opens where to get it. Awakening cells also name their item in its quality colour.
void drawMaterials(UiMap& ui, const EquipStepRules::Step& step, Track track, int places) {
  const bool rankUp = track == Track::RankUp;
  for (int place = 1; place <= places; ++place) {
    // Every place is hidden first because step.materials lists only the places in use; the loop
    // below shows those again, so no cell of the previous piece stays.
    cell::setVisible(ui, numberedName("FileNode_daoju_", place), false);
    if (!rankUp) cell::setVisible(ui, numberedName("Text_daoju_name_", place, "_N"), false);  // rank-up cells name nothing
  }
  for (const EquipStepRules::Material& m : step.materials) {
    cell::setVisible(ui, numberedName("FileNode_daoju_", m.place), true);
    if (engine::Node* cellNode = ui.find(numberedName("FileNode_daoju_", m.place))) {
      UiMap cellMap = CellHelper::initWithNode(cellNode->shared_from_this());
      ItemData item;
      item.item_id = m.itemId;
      // The two tracks take their materials from different item kinds, and the cell needs the
      // right one to look the id up.
      item.item_type = rankUp ? Define::Item_Type::EQUIP_UP : Define::Item_Type::ITEM;
      item.number = m.need;
      // A rank-up material's stage leads back to this tab.
      CellHelper::setdata(cellMap, &item, true, false, rankUp ? std::optional<int>(FastGoIds::UI_ID_Equip_SJ) : std::nullopt);
      cell::setVisible(cellMap, "AtlasLabel_amount", false);  // the tab writes held / needed beside it
    }
    // The two layouts name the count label differently: place 2 is "Text_daoju_num_2" on rank-up
    // and "Text_daoju_num_2_N" on awakening.
    const std::string count = numberedName("Text_daoju_num_", m.place, rankUp ? "" : "_N");
    cell::setText(ui, count, std::to_string(m.held) + "/" + std::to_string(m.need));
    // Holding exactly the needed number is enough: 5/5 gets the met colour, 4/5 the other.
    cell::setTextColor(ui, count, meetColor(m.held >= m.need));
    if (rankUp) continue;
    const std::string name = numberedName("Text_daoju_name_", m.place, "_N");
    const Row prop = kitRow("st_prop", m.itemId);
    cell::setVisible(ui, name, true);
    cell::setText(ui, name, prop.text("name"));
    cell::setTextColor(ui, name, kitQualityColor(prop.whole("quality")));
  }
}

// The refusals both tabs share; true when the request may go out.
bool passes(StepVerdict verdict) {
  // The order in which refusals win is decided by EquipStepRules::check; this only turns the one
  // verdict it gets into a message, a way to get gold, or silence.
  switch (verdict) {
    case StepVerdict::AtCap: MoveMessage::show(kitText("longDes", "Level_cap")); return false;
    // Refused without a message, unlike the other verdicts.
    case StepVerdict::NothingToPay: return false;
    case StepVerdict::GoldShort: openGetWayForGold(); return false;
    case StepVerdict::MaterialShort: MoveMessage::show(kitText("public", "material_short")); return false;
    case StepVerdict::Allowed: return true;
  }
  // Reached only by a value outside the listed verdicts, which is refused.
  return false;
}

// Shared by both requests, which carry the same two fields. The piece is named by lineup slot and
// equipment type, read from the selection at the moment of sending, not by an id kept from the
// last redraw. The model is used unchecked, so callers must have tested it.
template <class Request>
void sendStep(std::uint32_t cmd, Define::Master masterType) {
  DyDataManager* model = kitModel();
  // Runs before the request leaves, so it works on the data as it stands ahead of the server's
  // reply.
  TeamPower(*model).setMasterData(masterType);
  Request msg;
  msg.set_formation_slot(model->teamFormationData().nCurSelePet);
  msg.set_equip_type(model->teamFormationData().nCurSeleEquip);
  kitSend(cmd, msg, true);
}
}  // namespace

upgradeEquipNode::upgradeEquipNode() {
  setName("upgradeEquipNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/equip/shengjie");
  if (ui_.root()) addChild(ui_.root());
  onRelease(ui_.find("Button_buy"), true, [this] { OnUpgrade(); });
  // Inside a constructor this runs the class's own update, so the tab is filled before the scene
  // first shows it.
  update();
}

// The tutorial check waits for the entering transition to finish and for the base class to handle
// that first.
void upgradeEquipNode::onEnterTransitionDidFinish() {
  EquipTabNode::onEnterTransitionDidFinish();
  checkGuide();
}

// Does nothing unless the player's stored tutorial step is exactly 99.
void upgradeEquipNode::checkGuide() {
  constexpr std::int64_t kGuideRankUp = 99, kGuideRankUpSent = 100;
  DyDataManager* model = kitModel();
  if (!model || model->roleData().player_info().guide != kGuideRankUp) return;
  // The tap comes later than this call, so the callback fetches the model again. The guide count
  // is sent while the stored step is still 99; moving it to 100 then keeps later calls of
  // checkGuide from showing the hand again.
  NewGuildeLayer::show(ui_.find("Button_buy"), [this] {
    NewGuildeLayer::sendCurGuideCount();
    if (DyDataManager* data = kitModel()) data->roleData().player_info().guide = kGuideRankUpSent;
    OnUpgrade();
  });
}

// Rebuilds the tab from the current selection. A piece at the cap still gets its present attribute
// and material cells, but the method returns before the next-grade lines and the price.
void upgradeEquipNode::update() {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = selectedEquip();
  drawBigCell(ui_, entry, false);
  // Cleared before the early exit, so cost() and materialsHeld() do not keep reporting the step of
  // a piece that is no longer selected.
  step_ = {};
  if (!entry || !model) return drawEmpty(ui_, 4);
  const StrengthenRules texts(model->config(), kitPlayerLevel());
  cell::setText(ui_, "Text_des_N",
                texts.getstrengDes(Define::streng_type::Equip_SJ, TeamPower(*model).getCurSeleEquipMinLv(Define::streng_type::Equip_SJ)));
  const TeamGrowthCaps caps(*model);
  const EquipStepRules rules(*model, Track::RankUp);
  step_ = rules.nextStep(*entry);
  showCapView(ui_, step_.atCap);
  // Written ahead of the cap exit because drawFlatLines, which writes the same label, is not
  // reached for a capped piece.
  cell::setText(ui_, "Text_attr_now_N", flat(caps.getCurEquipGradeAttr()));
  drawMaterials(ui_, step_, Track::RankUp, 4);
  if (step_.atCap) return;
  drawFlatLines(ui_, caps.getCurEquipGradeAttr(), caps.getNextEquipGradeAttr());
  drawCost(ui_, step_.gold);
}

// The cap and the gold are read fresh, while the price and materials come from step_. update()
// must therefore have run since the selection or the holdings changed, or the check would judge
// old numbers.
void upgradeEquipNode::OnUpgrade() {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = selectedEquip();
  if (!entry || !model) return;
  const bool atCap = entry->grade >= EquipStepRules::kGradeCap;
  if (!passes(EquipStepRules::check(atCap, step_, model->roleData().player_info().gold))) return;
  sendStep<pro_equip::CEquipmentUpgrade>(game_cmd::CEquipmentUpgrade, Define::Master::CUR_TYPE_SJ);
}

// ---------------------------------------------------------------------------------------------

wakeupEquipNode::wakeupEquipNode() {
  setName("wakeupEquipNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/equip/juexing");
  if (ui_.root()) addChild(ui_.root());
  onRelease(ui_.find("Button_buy"), true, [this] { OnWakeup(); });
  update();
}

// Fills the percentage labels that update() has just blanked, and leaves them blank when the rules
// return no line. It uses the model unchecked, so it may be called only after update() has tested
// it.
void wakeupEquipNode::drawPercent(const EquipEntry& entry) {
  const EquipStepRules rules(*kitModel(), Track::Awaken);
  const int level = entry.wakeup_level;
  // No next level exists at the cap, so only the present percentage is written and the next and
  // increase labels stay empty.
  if (level + 1 > EquipStepRules::kWakeupCap) {
    const EquipStepRules::Percent now = rules.awakenPercentAt(entry, level);
    cell::setText(ui_, "Text_percent_now_N", attrName(now.attrId) + ":" + percentText(now.now));
  } else if (const auto line = rules.awakenPercent(entry)) {
    cell::setText(ui_, "Text_percent_now_N", attrName(line->attrId) + ":" + percentText(line->now));
    cell::setText(ui_, "Text_percent_next_N", attrName(line->attrId) + ":" + percentText(line->next));
    // The difference is taken in tenths of a percent and converted afterwards: 50 to 80 gives 30,
    // which is 3 percent.
    cell::setText(ui_, "Text_percent_up_N", "+" + percentText(line->next - line->now));
    cell::setVisible(ui_, "Image_percent_up", true);
  }
  if (entry.equip_type == 1) {
    // Shows the talent value of the level being worked towards, held at the cap: level 2 reads row
    // 3, while a piece at the cap reads the cap's own row.
    const int row = std::min(level + 1, EquipStepRules::kWakeupCap);
    cell::setText(ui_, "Text_des_N", kitText("unlock", "talentDamage") + percentText(rules.talentDamage(1, row)));
  }
}

void wakeupEquipNode::update() {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = selectedEquip();
  drawBigCell(ui_, entry, true);
  step_ = {};
  // drawPercent writes only the labels that apply to the piece, so all are blanked first;
  // otherwise text from the previous piece would remain.
  for (const char* text : {"Text_des_N", "Text_percent_now_N", "Text_percent_next_N", "Text_percent_up_N"}) cell::setText(ui_, text, "");
  cell::setVisible(ui_, "Image_percent_up", false);
  if (!entry || !model) return drawEmpty(ui_, 2);
  const TeamGrowthCaps caps(*model);
  step_ = EquipStepRules(*model, Track::Awaken).nextStep(*entry);
  showCapView(ui_, step_.atCap);
  // Comes before the cap exit because drawPercent handles a capped piece itself.
  drawPercent(*entry);
  cell::setText(ui_, "Text_attr_now_N", flat(caps.getCurEquipWakeupAttr()));
  drawMaterials(ui_, step_, Track::Awaken, 2);
  if (step_.atCap) return;
  drawFlatLines(ui_, caps.getCurEquipWakeupAttr(), caps.getNextEquipWakeupAttr());
  drawCost(ui_, step_.gold);
}

// Follows the same path as OnUpgrade, with the awakening level deciding the cap and step_ from the
// last update() supplying the price and materials.
void wakeupEquipNode::OnWakeup() {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = selectedEquip();
  if (!entry || !model) return;
  const bool atCap = entry->wakeup_level >= EquipStepRules::kWakeupCap;
  if (!passes(EquipStepRules::check(atCap, step_, model->roleData().player_info().gold))) return;
  sendStep<pro_equip::CEquipmentWakeup>(game_cmd::CEquipmentWakeup, Define::Master::CUR_TYPE_JX);
}

}  // namespace app
