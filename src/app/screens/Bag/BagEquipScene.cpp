/*
 * Shows the equipment worn in the battle slots as a grid with a panel on the selected piece. build
 * makes the whole list at once, and a tapped cell passes its index into Equips_ to
 * setSelectedData, which copies the piece into target_item_. jump writes that piece's slot and
 * type into the shared team formation data before it navigates, and build reads the same two
 * fields to choose the first selection.
 */
#include "app/screens/Bag/BagEquipScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

namespace app {

namespace {
using IT = Define::Item_Type;

// The equipment cell without its name or red mark.
void drawPiece(UiMap& cell, const EquipEntry& piece) {
  EquipUIHelper::setEquipCell(cell, &piece, true);
  cell::setVisible(cell, "Text_name", false);
}
}  // namespace

BagEquipScene::BagEquipScene(MyApp& app, std::string name) : GearListScene(app, std::move(name), "beibao/zhuangbei") {}

std::vector<GearListScene::Slide> BagEquipScene::slides() const {
  return {{"Image_6", true}, {"Image_57", true}, {"Image_115", false}, {"Node_zuoce", true}, {"Node_youce", false}};
}

void BagEquipScene::build() {
  if (auto* node = uimap().find("ProjectNode_2")) big_ = EquipUIHelper::initWithNode(node->shared_from_this());
  const std::pair<const char*, int> jumps[] = {
      {"Button_46", FastGoIds::UI_ID_Equip_QH}, {"Button_47", FastGoIds::UI_ID_Equip_SJ}, {"Button_48", FastGoIds::UI_ID_Equip_JX}};
  // id is copied into its own capture because C++17 can't capture a structured binding by name.
  for (auto [button, id] : jumps) onRelease(uimap().find(button), true, [this, id = id] { jump(id); });
  auto* model = kitModel();
  if (!model) return;
  const TeamFormationData& team = model->teamFormationData();
  Equips_ = gear_list::equipItems(team);
  std::vector<engine::NodePtr> cells;
  for (std::size_t i = 0; i < Equips_.size(); ++i) {
    UiMap cell = EquipUIHelper::createOneCell(IT::EQUIP);
    // A failed cell is skipped without shifting i, so the remaining taps still point at their own
    // pieces.
    if (!cell.root()) continue;
    drawPiece(cell, Equips_[i].data);
    // Names count from 1 while indexes count from 0: the piece at index 0 is Cell_equip_1.
    cell.root()->setName("Cell_equip_" + std::to_string(i + 1));
    onRelease(cell.find("Image_border"), false, [this, i] { setSelectedData(i); });
    cells.push_back(cell.root());
  }
  layGrid(cells);
  // On a return from a growth screen the slot and type left in the team data pick the piece again.
  setSelectedData(gear_list::equipStartIndex(Equips_.size(), FastGoHelper::shared().isGoto(), team.nCurSelePet, team.nCurSeleEquip));
}

void BagEquipScene::setSelectedData(std::optional<std::size_t> index) {
  auto* model = kitModel();
  const std::size_t at = index.value_or(0);
  // Covers an empty list and an index past the end alike. Clearing target_item_ as well as the
  // panel makes jump do nothing.
  if (!model || at >= Equips_.size()) {
    target_item_.reset();
    cell::setText(uimap(), "Text_mingzi", "");
    if (big_.root()) big_.root()->setVisible(false);
    cell::setVisible(uimap(), "Image_amount", false);
    cell::setVisible(uimap(), "Image_shuxingkuang", false);
    return;
  }
  // The selection is a copy, and piece refers into that copy, so it stays valid until the next
  // selection.
  target_item_ = Equips_[at];
  const EquipEntry& piece = target_item_->data;
  cell::setText(uimap(), "Text_mingzi", gear_list::equipName(*model, piece));
  cell::setTextColor(uimap(), "Text_mingzi", kitQualityColor(gear_list::equipQuality(*model, piece)));
  const std::string wearer = gear_list::wearerName(*model, target_item_->position);
  // A slot holding equipment but no pet names nobody: the line stays hidden.
  cell::setVisible(uimap(), "Image_amount", !wearer.empty());
  cell::setText(uimap(), "Text_currentHaveUnit_N", fillText(kitText("bag", "x_wearing"), {wearer}));
  cell::setVisible(uimap(), "Image_shuxingkuang", true);
  cell::setText(uimap(), "Text_N", gear_list::equipAttrLine(*model, piece));
  if (big_.root()) {
    big_.root()->setVisible(true);
    drawPiece(big_, piece);
  }
}

void BagEquipScene::jump(int navigationId) {
  auto* model = kitModel();
  if (!target_item_ || !model) return;
  TeamFormationData& team = model->teamFormationData();
  // Slot and equipment type together name the piece. They must be written before Goto, which gets
  // no id here, unlike the treasure bag's jump.
  team.nCurSelePet = target_item_->position;
  team.nCurSeleEquip = target_item_->data.equip_type;
  FastGoHelper::shared().Goto(navigationId, FastGoIds::UI_ID_EquipBox);
}

}  // namespace app
