/*
 * Shows one treasure on two tabs that share the same name, description and list nodes. The
 * constructor looks up the treasure's fragment, fills both item cells once and binds the buttons;
 * selectTab then switches which cell is visible and rebuilds the list for the chosen tab. Both
 * tabs pass through emptyList, which drops the old rows before new ones are placed, and both build
 * their rows from the same cell template. The data comes from config tables and the bag.
 */
#include "app/screens/Rob/RobBaojuInfoLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/DropSources.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ListRows.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/UiMap.h"

#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app {

namespace {

// A missing holder gives an empty UiMap, so the caller checks root() before filling the cell.
UiMap cellOf(UiMap& ui, const char* name) {
  engine::Node* holder = ui.find(name);
  return holder ? CellHelper::initWithNode(holder->shared_from_this()) : UiMap();
}

}  // namespace

RobBaojuInfoLayer::RobBaojuInfoLayer(std::int64_t treasureId) : treasure_(treasureId) {
  setName("RobBaojuInfoLayer");
  buildLayout("buzhentu/baoju/baoju_information");
  const Row treasure = kitRow("st_treasure", treasure_);
  // Only compose_1 is read, so the second tab describes this one fragment whatever else the
  // treasure is made of.
  fragment_ = treasure.integer("compose_1");
  DyDataManager* model = kitModel();
  // The count is read once here and is not refreshed while the layer is open; without a model it
  // shows as 0.
  const std::int64_t held = model ? model->bagData().itemNum(fragment_, Define::Item_Type::ITEM) : 0;
  UiMap fragment = cellOf(uimap_, "FileNode_daoju_1");
  if (fragment.root()) CellHelper::setCell(fragment, static_cast<int>(Define::Item_Type::ITEM), fragment_, held);
  cell::setText(uimap_, "Text_have_num_N", fillText(kitText("bag", "have_num"), {static_cast<long long>(held)}));
  if (engine::Node* holder = uimap_.find("FileNode_1")) {
    UiMap cellMap = createMap(holder->shared_from_this());
    cell::setVisible(cellMap, "Node_baoju_no", false);
    EquipUIHelper::setBaojuStaticCell(cellMap, treasure_);
  }
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_select"), true, [this] {
    if (uiKit().openGetWay) uiKit().openGetWay(treasure_, static_cast<int>(Define::Item_Type::TREASURE));
  });
  // A checkbox node that the layout lacks is left out of the group.
  std::vector<ImageCheckBox::TabPair> pairs;
  for (int n = 1; n <= 2; ++n)
    if (engine::Node* node = uimap_.find("Node_Friend_checkbox_" + std::to_string(n)))
      pairs.push_back(ImageCheckBox::initOneNode(*node, "Image_checkbox_" + std::to_string(n) + "_1", "Image_checkbox_" + std::to_string(n) + "_2"));
  auto group = ImageCheckBox::initGroup(std::move(pairs), [this](int index) { selectTab(index); });
  ImageCheckBox::setSelectIndex(*group, 1);
  // The layer keeps the group as long as it lives; the group's callback captures this layer.
  tabs_ = group;
  // tab_ is still 0 if selecting the index did not call back into selectTab, and then the first
  // tab is drawn directly. If it did call back, this is skipped and the list is built only once.
  if (tab_ == 0) selectTab(1);
  openEffect();
}

std::shared_ptr<RobBaojuInfoLayer> RobBaojuInfoLayer::show(std::int64_t treasureId) {
  return UILayer::show<RobBaojuInfoLayer>(treasureId);
}

// Choosing the open tab again does nothing, which spares a rebuild of the list. tab_ starts at 0,
// so the first call always draws; any value other than 1 opens the fragment tab.
void RobBaojuInfoLayer::selectTab(int tab) {
  if (tab == tab_) return;
  tab_ = tab;
  if (tab == 1) showTreasure();
  else showFragment();
}

// Clears the stored rows and prepares the scroll view for the new number, showing Text_no when
// there are none. The result can be null, which is why both callers test the list in their loop
// condition.
engine::ScrollView* RobBaojuInfoLayer::emptyList(int rows) {
  rows_.clear();
  cell::setVisible(uimap_, "Text_no", rows == 0);
  return list_rows::prepare(uimap_, "ScrollView_in", rows, kRowHeight, 0);
}

void RobBaojuInfoLayer::showTreasure() {
  cell::setVisible(uimap_, "FileNode_1", true);
  cell::setVisible(uimap_, "Button_select", true);
  cell::setVisible(uimap_, "FileNode_daoju_1", false);
  cell::setText(uimap_, "Text_jiban_or_gain", kitText("rob", "TheLumo"));
  const Row treasure = kitRow("st_treasure", treasure_);
  const engine::Color3B colour = kitQualityColor(treasure.whole("quality"));
  cell::setText(uimap_, "Text_name_1_N", treasure.text("name"));
  cell::setTextColor(uimap_, "Text_name_1_N", colour);
  cell::setText(uimap_, "Text_jieshao_N", treasure.text("desc"));
  // A bond is listed when its condition1 is this treasure and its group_id is above
  // kLowestPetBond: 6000 itself is left out, 6001 is taken. Without a model the list stays empty
  // and Text_no appears.
  std::vector<Row> bonds;
  if (DyDataManager* model = kitModel())
    for (const Row& row : model->config().list("st_hero_combinationArrayToType", kBondType))
      if (row.integer("condition1") == treasure_ && row.integer("group_id") > kLowestPetBond) bonds.push_back(row);
  engine::ScrollView* list = emptyList(static_cast<int>(bonds.size()));
  for (std::size_t i = 0; list && i < bonds.size(); ++i) {
    UiMap row = UiBuilder::shared().createCellNode("buzhentu/baoju/Node_information");
    if (!row.root()) continue;
    // The position comes from i, not from the number of rows built, so a row that could not be
    // created leaves its place empty.
    list_rows::place(*list, row, static_cast<int>(i), kRowHeight);
    // The template carries both designs: Node_in_2 is for bonds, Node_in_1 for drop places. Each
    // tab sets both, so the result does not depend on the layout's defaults.
    cell::setVisible(row, "Node_in_1", false);
    cell::setVisible(row, "Node_in_2", true);
    if (engine::Node* head = row.find("FileNode_10")) {
      UiMap headCell = HeadUIHelper::initWithNode(head->shared_from_this());
      HeadUIHelper::setStaticCell(headCell, bonds[i].integer("group_id"));
    }
    cell::setText(row, "Text_name__2_N", treasure.text("name"));
    cell::setTextColor(row, "Text_name__2_N", colour);
    cell::setText(row, "Text_jieshao_2_N", bonds[i].text("desc"));
    // This must stay the last use of the row, because the move hands its contents to rows_.
    rows_.push_back(std::move(row));
  }
}

// Lists where the fragment drops, one row for each st_drop_show entry of this item. The item cell
// was filled in the constructor, so here it only needs to be shown.
void RobBaojuInfoLayer::showFragment() {
  cell::setVisible(uimap_, "FileNode_1", false);
  cell::setVisible(uimap_, "Button_select", false);
  cell::setVisible(uimap_, "FileNode_daoju_1", true);
  cell::setText(uimap_, "Text_jiban_or_gain", kitText("rob", "AccessTo"));
  const Row fragment = kitRow("st_prop", fragment_);
  cell::setText(uimap_, "Text_name_1_N", fragment.text("name"));
  cell::setTextColor(uimap_, "Text_name_1_N", kitQualityColor(fragment.whole("quality")));
  cell::setText(uimap_, "Text_jieshao_N", fragment.text("desc"));
  DyDataManager* model = kitModel();
  const std::vector<Row> sources =
      model ? model->config().typeList("st_drop_show", static_cast<int>(Define::Item_Type::ITEM), fragment_) : std::vector<Row>{};
  engine::ScrollView* list = emptyList(static_cast<int>(sources.size()));
  for (std::size_t i = 0; list && i < sources.size(); ++i) {
    const Row& source = sources[i];
    UiMap row = UiBuilder::shared().createCellNode("buzhentu/baoju/Node_information");
    if (!row.root()) continue;
    list_rows::place(*list, row, static_cast<int>(i), kRowHeight);
    cell::setVisible(row, "Node_in_2", false);
    cell::setVisible(row, "Node_in_1", true);
    const auto type = source.whole("drop_type");
    const std::int64_t stage = source.integer("drop_arg");
    cell::setImage(row, "Image_picture", drop_sources::picture(type));
    cell::setText(row, "Text_name_1_N", kitItem("getway", "name", type));
    // The table's prop_type is an index and has to be converted to an item type before the
    // reward's name can be looked up.
    const auto kind = static_cast<int>(Define::get_Index_to_Item_Type(source.whole("prop_type")));
    const std::string item = CellHelper::frameReward(kind, source.integer("prop_id")).cfg.text("name");
    // A drop_arg of 0 means there is no stage to look up, so the description gets an empty stage
    // name.
    const std::string stageName = stage != 0 ? kitRow("st_tollgate", stage).text("name") : std::string();
    cell::setText(row, "Text_jieshao_N", drop_sources::description(type, stage, stageName, item));
    // type and stage are captured by value. source refers into a vector that is gone when this
    // method returns, while the button can be tapped long after.
    onRelease(row.find("Button_select"), true, [type, stage] { drop_sources::jump(type, stage); });
    rows_.push_back(std::move(row));
  }
}

}  // namespace app
