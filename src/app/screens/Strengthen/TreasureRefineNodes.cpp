/*
 * Draws the refine tab and the bond tab for the treasure now selected. In the refine tab, update()
 * reads the selected record and works out step_, the price of the next level; OnRefine checks that
 * same step_ against the player's gold and sends the request. A successful reply stores the new
 * record and calls update() again, so the labels and step_ move on together. The bond tab sends no
 * requests: its update() clears the list and builds it anew from the bond rows.
 */
#include "app/screens/Strengthen/TreasureRefineNodes.h"
#include "app/screens/Strengthen/GrowthSelection.h"
#include "app/screens/kit/GrowthUi.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/screens/Strengthen/TreasureTexts.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <algorithm>

namespace app {

namespace {
using RefineVerdict = TreasureRefineRules::Verdict;

using growth_selection::selectedTreasure;

using growth_selection::numberedName;
std::string refineText(int level) { return fillText(kitText("DEC", "refineX_j"), {static_cast<long long>(level)}); }

using growth_selection::drawTreasureBigCell;
}  // namespace

refiningBaojuNode::refiningBaojuNode() {
  setName("refiningBaojuNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/baoju/jinglian");
  if (ui_.root()) addChild(ui_.root());
  onRelease(ui_.find("Button_buy"), true, [this] { OnRefine(); });
  update();
}

void refiningBaojuNode::onEnter() {
  engine::Node::onEnter();
  // Registered on entry rather than in the constructor, so a tab that is out of the scene does not
  // answer replies. A null reply is shown as an error and leaves the model alone.
  handlers_.add(kitOnReply(game_cmd::STreasureRefine, [this](const pro_treasure::STreasureRefine* reply) {
    if (!reply) return kitShowError(error_message::FAILUE);
    applyReply(*reply);
  }));
}

void refiningBaojuNode::onExit() {
  handlers_.clear();
  engine::Node::onExit();
}

// Resets the labels to zero for an empty place. The attribute lines use the attack names here, as
// there is no treasure to give a type.
void refiningBaojuNode::drawEmpty() {
  for (const char* text : {"Text_refine_now_N", "Text_refine_next_N"}) cell::setText(ui_, text, refineText(0));
  for (const char* text : {"Text_attr_1_now_N", "Text_attr_1_next_N"}) cell::setText(ui_, text, kitText("DEC", "attack") + "0");
  for (const char* text : {"Text_attr_2_now_N", "Text_attr_2_next_N"}) cell::setText(ui_, text, kitText("DEC", "attack_bonus") + "0%");
  cell::setText(ui_, "Text_attr_up_1_N", "0");
  cell::setText(ui_, "Text_attr_up_2_N", "0%");
  cell::setText(ui_, "Text_gold_num_N", "0");
  cell::setText(ui_, "Text_des_N", "");
  for (int i = 1; i <= 2; ++i) {
    if (engine::Node* node = ui_.find(numberedName("FileNode_daoju_", i))) {
      UiMap cellMap = CellHelper::initWithNode(node->shared_from_this());
      CellHelper::setdata(cellMap, nullptr);
    }
    cell::setText(ui_, numberedName("Text_daoju_num_", i, "_N"), "0/0");
    cell::setText(ui_, numberedName("Text_daoju_name_", i, "_N"), "");
  }
}

void refiningBaojuNode::drawMaterial(int i, const TreasureRefineRules::Material& material, int kind, const std::string& name,
                                     int quality) {
  // A material with need 0 is not part of this step, so its icon, count and name are hidden
  // together; a later step that needs it shows them again.
  const bool shown = material.need > 0;
  for (const std::string& part : {numberedName("FileNode_daoju_", i), numberedName("Text_daoju_num_", i, "_N"), numberedName("Text_daoju_name_", i, "_N")})
    cell::setVisible(ui_, part, shown);
  if (!shown) return;
  if (engine::Node* node = ui_.find(numberedName("FileNode_daoju_", i))) {
    UiMap cellMap = CellHelper::initWithNode(node->shared_from_this());
    ItemData item;
    item.item_id = material.id;
    item.item_type = static_cast<Define::Item_Type>(kind);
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

void refiningBaojuNode::update() {
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  drawTreasureBigCell(ui_, treasure);
  // Cleared before the early returns, so an empty place does not keep the price of the treasure
  // shown before.
  step_ = {};
  // Capped once the next level would pass kCap, so a treasure at exactly kCap counts. No treasure
  // gives false, which keeps the preview and material nodes visible for drawEmpty.
  const bool atCap = treasure && treasure->refine_level + 1 > TreasureRefineRules::kCap;
  cell::setVisible(ui_, "Node_preview", !atCap);
  cell::setVisible(ui_, "Node_material", !atCap);
  cell::setVisible(ui_, "Text_max_N", atCap);
  cell::setVisible(ui_, "Image_max", atCap);
  if (auto* button = dynamic_cast<engine::Widget*>(ui_.find("Button_buy"))) button->setBright(!atCap);
  if (!treasure) return drawEmpty();
  const StrengthenRules texts(model->config(), kitPlayerLevel());
  cell::setText(ui_, "Text_des_N",
                texts.getstrengDes(Define::streng_type::Treasure_JL, TeamPower(*model).getCurSeleBallMinLv(Define::streng_type::Treasure_JL)));
  const TreasureRefineRules rules(*model);
  // Worked out even at the cap, before the return below, because OnRefine passes step_ to check()
  // and needs a result for this treasure there too.
  step_ = rules.nextStep(*treasure, id);
  if (atCap) return;
  const int now = treasure->refine_level;
  const long long type = kitRow("st_treasure", treasure->treasure_id).integer("type");
  cell::setText(ui_, "Text_refine_now_N", refineText(now));
  cell::setText(ui_, "Text_refine_next_N", refineText(now + 1));
  for (int i = 1; i <= 2; ++i) {
    const double current = rules.attrAt(*treasure, i, now), next = rules.attrAt(*treasure, i, now + 1);
    cell::setText(ui_, numberedName("Text_attr_", i, "_now_N"), treasureText::attrLine(type, i, current));
    cell::setText(ui_, numberedName("Text_attr_", i, "_next_N"), treasureText::attrLine(type, i, next));
    // The gain label shows only for a real rise. For the second attribute, 125 now and 150 next
    // give a gain of 25, written as +2.5%.
    cell::setVisible(ui_, numberedName("Text_attr_up_", i, "_N"), next - current > 0);
    cell::setText(ui_, numberedName("Text_attr_up_", i, "_N"), "+" + treasureText::attrValue(i, next - current));
  }
  cell::setText(ui_, "Text_gold_num_N", std::to_string(step_.gold));
  cell::setTextColor(ui_, "Text_gold_num_N", meetColor(model->roleData().player_info().gold >= step_.gold));
  const Row prop = kitRow("st_prop", step_.prop.id);
  drawMaterial(1, step_.prop, static_cast<int>(Define::Item_Type::ITEM), prop.text("name"), prop.whole("quality"));
  const Row self = kitRow("st_treasure", treasure->treasure_id);
  drawMaterial(2, step_.copies, static_cast<int>(Define::Item_Type::TREASURE), self.text("name"), self.whole("quality"));
}

void refiningBaojuNode::OnRefine() {
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  if (!treasure) return;
  // The price is the one last worked out by update(), while gold is read at the moment of the tap.
  // Only Allowed leaves the switch; the other verdicts end the method before anything is sent.
  switch (TreasureRefineRules::check(step_, model->roleData().player_info().gold)) {
    case RefineVerdict::AtCap:
    case RefineVerdict::NothingToPay: return;
    case RefineVerdict::GoldShort: return openGetWayForGold();
    case RefineVerdict::MaterialShort: return MoveMessage::show(kitText("public", "material_short"));
    case RefineVerdict::Allowed: break;
  }
  // Called before the request goes out, while the model still holds the treasure as it was;
  // applyReply changes the record later.
  TeamPower(*model).setMasterData(Define::Master::CUR_TYPE_JX_BJ);
  pro_treasure::CTreasureRefine msg;
  msg.set_treasure_unique_id(id);
  kitSend(game_cmd::CTreasureRefine, msg, true);
}

// An error leaves the record and the drawn step untouched. On success the record is stored first,
// since update() reads it back from the model; the other way round, the tab would show the old
// level and keep the old price.
void refiningBaojuNode::applyReply(const pro_treasure::STreasureRefine& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  if (DyDataManager* model = kitModel(); model && reply.has_new_treasure_info())
    model->treasureData().setData(toProtoTreasure(reply.new_treasure_info()));
  update();
  playEffectOnce(ui_.find("Node_effect"));
  kitSound("Effect_juexing");
  tipsMasterLayer::show();
  kitEvent(QelEvent::RedDot);
  kitShowPowerGain();
}

// ---------------------------------------------------------------------------------------------

jiBanBaojuNode::jiBanBaojuNode() {
  setName("jiBanBaojuNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/baoju/jiban");
  if (ui_.root()) addChild(ui_.root());
  update();
}

void jiBanBaojuNode::update() {
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  auto& list = ui_.at<engine::ScrollView>("ScrollView_1");
  // Old rows go and the count returns to 0 before the empty check, so switching to an empty place
  // leaves no rows behind.
  list.innerContainer().removeAllChildren();
  rows_ = 0;
  drawTreasureBigCell(ui_, treasure);
  if (!treasure) {
    cell::setVisible(ui_, "Text_nature", false);
    return;
  }
  const std::vector<Row> bonds = TreasureRefineRules::bondRows(model->config(), treasure->treasure_id);
  rows_ = static_cast<int>(bonds.size());
  const float width = list.contentSize().width;
  // The container is at least as tall as the view, so a short list still starts at the top. With a
  // view height of 300, five rows give 400 and two rows give 300.
  const float height = std::max(list.contentSize().height, kRowHeight * static_cast<float>(rows_));
  list.setInnerContainerSize({width, height});
  const Row self = kitRow("st_treasure", treasure->treasure_id);
  for (int i = 0; i < rows_; ++i) {
    UiMap row = UiBuilder::shared().createCellNode("buzhentu/baoju/head_jiban");
    // A row that can't be built is skipped but keeps its space and still counts in rows_.
    if (!row.root()) continue;
    // Positions count up from the bottom, so row 0 sits one row height below the top: at height
    // 400, row 0 is at 320 and row 4 at 0.
    row.root()->setPosition({0, height - kRowHeight * static_cast<float>(i + 1)});
    list.innerContainer().addChild(row.root());
    cell::setText(row, "Text_name_N", self.text("name"));
    cell::setTextColor(row, "Text_name_N", kitQualityColor(self.whole("quality")));
    cell::setText(row, "Text_desc_N", bonds[i].text("desc"));
    const std::int64_t pet = bonds[i].integer("group_id");
    if (engine::Node* head = row.find("FileNode_head")) {
      UiMap cellMap = HeadUIHelper::initWithNode(head->shared_from_this());
      HeadUIHelper::setStaticCell(cellMap, pet);
    }
    cell::setVisible(row, "Image_pick", model->teamFormationData().isHavePetInBattle(pet));
  }
  list.jumpToTop();
  // The notice is for a treasure that has no bonds; an empty place hides it above.
  cell::setVisible(ui_, "Text_nature", rows_ == 0);
}

}  // namespace app
