/*
 * Draws one recipe at a time from the config tables and sends the request that composes it. The
 * path of opened items is a stack whose last id is the item on screen; setEquip and setBaoju push
 * onto it, so going back or redrawing first removes the id and then shows it again. Taps on
 * materials go deeper or open the ways to get them, taps on the breadcrumb go back. Replies and
 * bag changes arrive through subscriptions that live from onEnter to onExit, and the bag change is
 * what refreshes the held counters.
 */
#include "app/screens/kit/CompoundLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_treasure.pb.h"

namespace app {
namespace {

using Define::Chip_Type;
using Define::Item_Type;

// Layout group n holds n material cells, so the four groups have 1 + 2 + 3 + 4 = 10 cells. It is
// also the number of composeValue fields read for a recipe of several materials.
constexpr std::size_t kGroups = 4;

// Dereferences the model without a test, so callers check uiKit().model first.
DyDataManager& playerData() { return *uiKit().model; }
Row tableRow(std::string_view table, std::int64_t id) { return uiKit().model ? playerData().config().row(table, id) : Row(); }
std::int64_t held(std::int64_t id, Item_Type kind) { return uiKit().model ? playerData().bagData().itemNum(id, kind) : 0; }
Row chipOf(std::int64_t target, Chip_Type type) {
  return uiKit().model ? ChipData(playerData()).hasTarget(target, type) : Row();
}
// Positions count from 1, as in the column names composeValue1, composeValue2 and so on.
std::int64_t material(const Row& equip, std::size_t position) {
  return equip.integer("composeValue" + std::to_string(position));
}

// A missing node, or one that is no widget, is passed over: the cast then gives null.
void onClick(engine::Node* node, std::function<void()> action) {
  auto* widget = dynamic_cast<engine::Widget*>(node);
  if (widget == nullptr) return;
  widget->setTouchEnabled(true);
  widget->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

void openRewardGetWay(std::int64_t id, Define::Reward_Type kind) {
  if (uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(kind));
}

}  // namespace

std::shared_ptr<CompoundLayer> CompoundLayer::createWithBg() { return std::make_shared<CompoundLayer>(true); }
std::shared_ptr<CompoundLayer> CompoundLayer::createWithoutBg() { return std::make_shared<CompoundLayer>(false); }

CompoundLayer::CompoundLayer(bool withBackground) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_compound");
  if (withBackground) {
    auto layer = createUILayer();
    layer->addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
      if (type != engine::TouchEventType::Ended) return;
      kitEvent(QelEvent::HeroBaojuInfoUpdate);
      // Removal from the parent may drop the last reference; this one keeps the layer alive until
      // the handler has returned.
      auto keep = shared_from_this();
      removeFromParent();
    });
    const engine::Size size = layer->contentSize();
    uimap_.root()->setPosition({size.width / 2, size.height / 2});
    layer->addChild(uimap_.root());
    addChild(layer);
    bg_ = layer;
  } else {
    addChild(uimap_.root());
  }
  if (auto* panel = dynamic_cast<engine::Widget*>(uimap_.find("Image_01"))) {
    // The panel takes the touches that land on it, so a tap inside the popup does not reach the
    // dark layer behind and close it.
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
  }
  for (std::size_t i = 1; i <= kMaxDepth; ++i) {
    engine::Node* node = uimap_.find("ProjectNode_level0" + std::to_string(i));
    // A cell is stored even when its node is missing, so that entry i - 1 still belongs to depth
    // i.
    top_cells_.push_back(CellHelper::initWithNode(node ? node->sharedPtr() : nullptr));
    if (node) node->setVisible(false);
    onClick(top_cells_.back().find("Image_itemIcon"), [this, i] { topCellTouch(i); });
  }
  engine::Node* top = uimap_.find("ProjectNode_treeTop");
  tree_top_cell_ = CellHelper::initWithNode(top ? top->sharedPtr() : nullptr);
  std::size_t number = 1;
  // The cell numbers run on through the groups: group 1 has tree01, group 2 has tree02 and tree03,
  // group 3 has tree04 to tree06, group 4 has tree07 to tree10.
  for (std::size_t group = 1; group <= kGroups; ++group) {
    tree_nodes_.emplace_back();
    for (std::size_t j = 1; j <= group; ++j, ++number) {
      const std::string name = (number < 10 ? "ProjectNode_tree0" : "ProjectNode_tree") + std::to_string(number);
      engine::Node* node = uimap_.find(name);
      tree_nodes_.back().push_back(CellHelper::initWithNode(node ? node->sharedPtr() : nullptr));
      // The tap passes the position within the group, not the running number, because
      // treeNodeTouch uses it as the composeValue position.
      onClick(tree_nodes_.back().back().find("Image_itemIcon"), [this, j] { treeNodeTouch(j); });
    }
  }
  if (auto* button = dynamic_cast<engine::Button*>(uimap_.find("Button_compound"))) {
    button->addClickEventListener([this](engine::Widget&) { compoundTouch(); });
  }
}

UiMap& CompoundLayer::treeCell(std::size_t group, std::size_t j) { return tree_nodes_[group - 1][j - 1]; }

void CompoundLayer::onEnter() {
  Node::onEnter();
  // Each subscription returns the step that cancels it, kept for onExit. A reply without a message
  // counts as -1 and so takes the error path.
  undo_.push_back(kitOnReply(game_cmd::SComposeEquip,
                             [this](const pro_equip::SComposeEquip* msg) { onComposeReply(msg ? msg->ret() : -1); }));
  undo_.push_back(kitOnReply(game_cmd::SComposeTreasure,
                             [this](const pro_treasure::SComposeTreasure* msg) { onComposeReply(msg ? msg->ret() : -1); }));
  undo_.push_back(kitOnEvent(QelEvent::updateBag, this, [this] { onBagUpdate(); }));
}

void CompoundLayer::onExit() {
  Node::onExit();
  // The list is moved out before its steps run, so undo_ is already empty for the next onEnter.
  auto undo = std::move(undo_);
  undo_.clear();
  for (auto& step : undo) {
    if (step) step();
  }
}

// Shows one group and hides the others; 0 hides all four, which is what a recipe without materials
// gets.
void CompoundLayer::setCase(std::size_t group) {
  for (std::size_t g = 1; g <= kGroups; ++g) cell::setVisible(uimap_, "Node_compoundCase" + std::to_string(g), g == group);
}

void CompoundLayer::pushTop(std::int64_t id) {
  top_datas_.push_back(id);
  const std::size_t depth = top_datas_.size();
  // The id joins the path even beyond the fifth place; only the breadcrumb cell is left out then.
  if (depth <= kMaxDepth) {
    UiMap& cell = top_cells_[depth - 1];
    if (cell.root()) cell.root()->setVisible(true);
    if (item_type_ == Item_Type::EQUIP) CellHelper::setEquip(cell, id);
    else CellHelper::setCellData(cell, id, Item_Type::TREASURE, "");
  }
  updateTopArrow();
}

void CompoundLayer::updateTopArrow() {
  // An arrow leads to the next item, so the last one has none: with three ids in the path, arrows
  // 1 and 2 show.
  for (std::size_t i = 1; i <= top_cells_.size(); ++i) cell::setVisible(top_cells_[i - 1], "Image_arrow", i < top_datas_.size());
}

void CompoundLayer::setEquip(std::int64_t equipId) {
  const Row equip = tableRow("st_equip", equipId);
  // Checked before pushTop, so an unknown id leaves the path and the screen unchanged.
  if (!equip) {
    engine::logError("st_equip表里面没有" + std::to_string(equipId));
    return;
  }
  item_type_ = Item_Type::EQUIP;
  pushTop(equipId);
  cell::setText(uimap_, "Text_itemName_N", equip.text("name"));
  CellHelper::setEquip(tree_top_cell_, equipId);
  switch (equip.integer("composeType")) {
    case 0:
      if (!showChip(equipId, Chip_Type::EQUIP, "该装备不能合成,st_chip表中没有可以合成此装备的碎片")) return;
      break;
    // Several copies of one piece: composeValue1 is its id and composeValue2 the number needed, so
    // the second field must not be read as an id here.
    case 1: {
      setCase(1);
      const std::int64_t part = material(equip, 1);
      CellHelper::setEquipCompound(treeCell(1, 1), part, held(part, Item_Type::EQUIP), material(equip, 2), false);
      break;
    }
    default: {
      std::size_t count = 0;
      // The highest filled position picks the group. Values 101, 102, 0, 0 give count 2 and so
      // group 2; the loop ends at the first non-zero value from the back.
      for (std::size_t p = kGroups; p >= 1 && count == 0; --p) {
        if (material(equip, p) != 0) count = p;
      }
      setCase(count);
      for (std::size_t j = 1; j <= count; ++j) {
        const std::int64_t part = material(equip, j);
        CellHelper::setEquipCompound(treeCell(count, j), part, held(part, Item_Type::EQUIP), 1, false);
        // A gap before the last material keeps its place but is hidden: 7, 0, 9, 0 uses group 3
        // with its middle cell invisible. Setting it both ways brings back a cell that an earlier
        // recipe hid.
        if (const engine::NodePtr& root = treeCell(count, j).root()) root->setVisible(part != 0);
      }
      break;
    }
  }
  cell::setText(uimap_, "Text_costNumber_N", std::to_string(equip.integer("composePrice")));
}

bool CompoundLayer::showChip(std::int64_t target, Chip_Type type, const char* missing) {
  const Row chip = chipOf(target, type);
  if (!chip) {
    engine::logError(std::to_string(target) + missing);
    return false;
  }
  // A chip recipe has one material, so it uses the single cell of group 1, with the chip's
  // use_number as the amount needed.
  setCase(1);
  const std::int64_t chipId = chip.integer("config_id");
  CellHelper::setEquipCompound(treeCell(1, 1), chipId, held(chipId, Item_Type::CHIP), chip.integer("use_number"), true);
  return true;
}

void CompoundLayer::setBaoju(std::int64_t treasureId) {
  item_type_ = Item_Type::TREASURE;
  pushTop(treasureId);
  cell::setText(uimap_, "Text_itemName_N", tableRow("st_treasure", treasureId).text("name"));
  CellHelper::setCellData(tree_top_cell_, treasureId, Item_Type::TREASURE, "");
  if (!showChip(treasureId, Chip_Type::TREASURE, "st_chip表中没有可以合成此宝具的碎片")) return;
  // No price is read for a treasure, and compoundTouch checks no gold for one.
  cell::setText(uimap_, "Text_costNumber_N", "0");
}

// The setters push the id again, so callers take it off the path first; otherwise it would stand
// there twice.
void CompoundLayer::showItem(std::int64_t id) {
  if (item_type_ == Item_Type::EQUIP) setEquip(id);
  else setBaoju(id);
}

void CompoundLayer::topCellTouch(std::size_t index) {
  // The last entry is the item already on screen, so tapping it does nothing. Refusing 0 also
  // matters for the loop below, whose unsigned depth could never fall under it.
  if (index == 0 || index >= top_datas_.size()) return;
  const std::int64_t id = top_datas_[index - 1];
  for (std::size_t depth = top_datas_.size(); depth >= index; --depth) {
    if (depth <= top_cells_.size() && top_cells_[depth - 1].root()) top_cells_[depth - 1].root()->setVisible(false);
  }
  // The tapped id is dropped too, because showItem pushes it back. With the path A, B, C, D and a
  // tap on 2, cells 4 to 2 are hidden, the path shrinks to A, and showing B makes it A, B.
  top_datas_.resize(index - 1);
  showItem(id);
}

void CompoundLayer::treeNodeTouch(std::size_t index) {
  if (top_datas_.empty()) return;
  const std::int64_t current = top_datas_.back();
  if (item_type_ == Item_Type::TREASURE) {
    // A treasure's one material is a chip, which cannot be opened a level deeper, so the tap leads
    // to the ways to get it.
    return openRewardGetWay(chipOf(current, Chip_Type::TREASURE).integer("config_id"), Define::Reward_Type::RW_CHIP);
  }
  const Row equip = tableRow("st_equip", current);
  if (equip.integer("composeType") == 0) {
    return openRewardGetWay(chipOf(current, Chip_Type::EQUIP).integer("config_id"), Define::Reward_Type::RW_CHIP);
  }
  const std::int64_t part = material(equip, index);
  // composeType 0 alone does not make a part composable: it stands for the chip recipe, which
  // needs a matching chip row as well.
  const bool composable = tableRow("st_equip", part).integer("composeType") != 0 || chipOf(part, Chip_Type::EQUIP);
  // The breadcrumb has five places: a recipe one level deeper than that is found the other way.
  if (composable && top_datas_.size() < kMaxDepth) return setEquip(part);
  openRewardGetWay(part, Define::Reward_Type::RW_EQUIP);
}

void CompoundLayer::compoundTouch() {
  // The checks below answer a shortage with a message at once and send nothing; the screen changes
  // only when the reply or the bag event arrives.
  if (top_datas_.empty() || uiKit().model == nullptr) return;
  const std::int64_t current = top_datas_.back();
  if (item_type_ == Item_Type::TREASURE) {
    const Row chip = chipOf(current, Chip_Type::TREASURE);
    if (!chip || held(chip.integer("config_id"), Item_Type::CHIP) < chip.integer("use_number")) {
      return MoveMessage::show(kitText("not_enough_chip"));
    }
    pro_treasure::CComposeTreasure request;
    request.set_target_id(static_cast<std::int32_t>(current));
    return kitSend(game_cmd::CComposeTreasure, request, true);
  }
  const Row equip = tableRow("st_equip", current);
  switch (equip.integer("composeType")) {
    case 0: {
      const Row chip = chipOf(current, Chip_Type::EQUIP);
      if (!chip) {
        engine::logError("装备" + std::to_string(current) + "不可合成");
        return;
      }
      if (held(chip.integer("config_id"), Item_Type::CHIP) < chip.integer("use_number")) {
        return MoveMessage::show(kitText("not_enough_chip"));
      }
      break;
    }
    case 1:
      if (held(material(equip, 1), Item_Type::EQUIP) < material(equip, 2)) {
        return MoveMessage::show(kitText("compound", "not_enough_equip"));
      }
      break;
    default:
      // One of each material is enough here, and empty positions are skipped.
      for (std::size_t p = 1; p <= kGroups; ++p) {
        const std::int64_t part = material(equip, p);
        if (part != 0 && held(part, Item_Type::EQUIP) == 0) return MoveMessage::show(kitText("compound", "not_enough_equip"));
      }
      break;
  }
  // Reached by the three kinds of equipment recipe once their materials are there, so missing
  // materials are reported before missing gold.
  if (playerData().roleData().player_info().gold < equip.integer("composePrice")) {
    return MoveMessage::show(kitText("not_enough_gold"));
  }
  pro_equip::CComposeEquip request;
  request.set_target_id(static_cast<std::int32_t>(current));
  kitSend(game_cmd::CComposeEquip, request, true);
}

void CompoundLayer::onComposeReply(int ret) {
  if (ret != 0) return kitShowError(ret);
  compoundOne();
}

void CompoundLayer::compoundOne() {
  const std::size_t depth = top_datas_.size();
  if (bg_) return topCellTouch(depth);
  // The embedded form goes back to the item that needed the composed one: the path A, B returns to
  // A. At depth 1 nothing is left to go back to and the form closes.
  if (depth > 1) return topCellTouch(depth - 1);
  auto keep = shared_from_this();
  removeFromParent();
  // Sent after the removal, so its listeners find the layer already off its parent; keep holds it
  // until then.
  kitEvent(QelEvent::CompoundClose);
}

void CompoundLayer::onBagUpdate() {
  if (top_datas_.empty()) return;
  const std::int64_t id = top_datas_.back();
  if (top_datas_.size() <= top_cells_.size() && top_cells_[top_datas_.size() - 1].root()) {
    top_cells_[top_datas_.size() - 1].root()->setVisible(false);
  }
  // Popped and shown again to redraw the counters with the new bag: the path A, B becomes A and
  // then A, B, its length unchanged.
  top_datas_.pop_back();
  showItem(id);
}

}  // namespace app
