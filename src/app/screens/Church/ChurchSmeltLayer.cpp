/*
 * Turns held materials into a chosen target item, from picking to sending the request and handling
 * its reply. A target fills the bag list with its accepted materials, and a tap or the one-key
 * button places them in slots. Targets and slots count from 1, with target 0 meaning none chosen,
 * while a slot stores a 0-based index into bag_data_, whose entry carries the amount to smelt.
 * Changes to slots or amounts end in updateData, which recomputes the yield and the buttons.
 * Smelting plays a motion slot by slot before the request goes out, and the reply reloads the
 * target so counts and slots start afresh.
 */
#include "app/screens/Church/ChurchSmeltLayer.h"
#include "app/screens/Church/ChurchScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/Church/DySmelt.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"

#include <algorithm>

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;

// X positions of the left and right columns of the material list; the cell index modulo 2 picks
// one.
constexpr float kMaterialColumns[] = {78, 232};
constexpr float kMaterialRow = 110;
constexpr float kTargetRow = 110;
// Where a slot flies during the smelt motion before it is hidden and put back.
constexpr engine::Vec2 kGather{3, -3};
constexpr float kShrunk = 0.7f;

using church_screen_kit::services;
const std::string& smeltText(std::string_view key) { return kitText("smeltui", key); }

using church_screen_kit::playerLevel;

// The quality that orders materials, from the table of the material's kind; 0 without a row.
std::int64_t quality(const ChurchSmeltLayer::Material& m) {
  const char* table = nullptr;
  // Chips have no table here and get 0, so a list of chips is ordered by its counts alone.
  switch (m.item_type) {
    case Define::Item_Type::EQUIP: table = "st_equip"; break;
    case Define::Item_Type::TREASURE: table = "st_treasure"; break;
    case Define::Item_Type::ITEM: table = "st_prop"; break;
    default: return 0;
  }
  const Row row = ChurchServices::current().row(table, m.item_id);
  return row ? row.integer("quality") : 0;
}

int cellKind(Define::Item_Type type) { return static_cast<int>(type); }

// A missing node, or one that is not a button, is ignored, because dynamic_cast then gives null.
// This changes only the look; the plus and minus steps test bright_ themselves.
void brighten(engine::Node* node, bool bright) {
  if (auto* button = dynamic_cast<engine::Button*>(node)) button->setBright(bright);
}

}  // namespace

// Reads the type codes of the smelt table, for targets and needed materials alike. A code without
// its own case counts as a plain item.
Define::Item_Type ChurchSmeltLayer::itemTypeOf(std::int64_t code) {
  switch (code) {
    case 6: return Define::Item_Type::EQUIP;
    case 1: return Define::Item_Type::CHIP;
    case 7: return Define::Item_Type::TREASURE;
    default: return Define::Item_Type::ITEM;
  }
}

ChurchSmeltLayer::ChurchSmeltLayer() {
  setName("ChurchSmeltLayer");
  buildLayout("ChurchUIall/ChurchUIView_smelt");
  holding_.fill(false);
  since_repeat_ = held_ = 0;
  is_init_center_view_ = true;
  setShown(uimap_.find("UI_jineng"), false);
  DySmelt* smelt = services().smelt;
  // The record is filled from the config only while empty, so opening the layer again reuses the
  // rows already there.
  if (smelt != nullptr && smelt->empty() && services().config) smelt->init(*services().config);
  // Targets without rows are skipped, which is what lets the rest of the class call front() on
  // each target unchecked. The position in targets_ plus 1 is the target's index from here on.
  if (smelt != nullptr)
    for (const auto& [tag, rows] : smelt->target_res)
      if (!rows.empty()) targets_.push_back(rows);
  auto* targetList = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_target"));
  if (targetList != nullptr) {
    targetList->removeAllChildren();
    // The inner area is never shorter than the view, so a short list still starts at the top. In a
    // view at most 330 high, three targets need 3 * 110 = 330, and the first cell is centred at
    // 330 - 55 = 275.
    const float height = std::max(targetList->contentSize().height, kTargetRow * static_cast<float>(targets_.size()));
    targetList->setInnerContainerSize({targetList->contentSize().width, height});
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      UiMap cell = UiBuilder::shared().createCellNode("ChurchUIall/ChurchUIView_smelt_item");
      cell.root()->setPosition({targetList->contentSize().width / 2, height - kTargetRow * (static_cast<float>(i) + 0.5f)});
      targetList->addChild(cell.root());
      const Row& first = targets_[i].front();
      if (engine::Node* item = cell.find("ProjectNode_item")) {
        UiMap icon = CellHelper::initWithNode(item->shared_from_this());
        CellHelper::setCell(icon, cellKind(itemTypeOf(first.integer("target_type"))), first.integer("target_ID"), "");
        if (engine::Node* picture = icon.find("Image_itemIcon")) setGray(*picture, !targetOpen(static_cast<int>(i) + 1));
      }
      const int index = static_cast<int>(i) + 1;
      setLabel(cell.find("Text_illustrate"), targetOpen(index) ? first.text("target_illustrate") : openText(index));
      // Tapping the current target does nothing, so the materials already placed stay. Whether the
      // target is open is tested again at the tap, as the level may have risen since the cell was
      // drawn.
      onRelease(cell.find("Image_frame"), false, [this, index] {
        if (index == target_cell_index_) return;
        if (!targetOpen(index)) return MoveMessage::show(openText(index));
        selectedTarget(index);
      });
      target_cells_.push_back(std::move(cell));
    }
  }
  // Both the icon of a slot and its add button only select the slot; the material comes from the
  // next tap in the bag list. The position of a missing node is skipped, so the other slots keep
  // their numbers.
  for (int i = 1; i <= kSlots; ++i) {
    engine::Node* node = uimap_.find(padded("FileNode_selectedMaterial_", i, 2, ""));
    if (node == nullptr) continue;
    UiMap& cell = slot_cells_[static_cast<std::size_t>(i - 1)] = createMap(node->shared_from_this());
    if (engine::Node* item = cell.find("ProjectNode_item")) {
      UiMap icon = CellHelper::initWithNode(item->shared_from_this());
      onRelease(icon.find("Image_itemIcon"), true, [this, i] { selectedMaterial(i); });
    }
    onRelease(cell.find("Button_add"), true, [this, i] { selectedMaterial(i); });
  }
  // Press and hold on the four add and remove buttons.
  const std::pair<const char*, Hold> holds[] = {{"Button_targetItem_plus", kOneKeyAdd}, {"Button_targetItem_minus", kOneKeyRemove},
                                                {"Button_numberPlus", kSlotAdd}, {"Button_numberMinus", kSlotRemove}};
  for (const auto& [name, hold] : holds)
    if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find(name))) {
      // The init capture copies the value because a lambda cannot capture a structured binding by
      // name before C++20. Canceled must be handled as well as Ended, or the hold would keep
      // repeating after the finger is gone.
      button->addTouchEventListener([this, hold = hold](engine::Widget&, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Began) pressHold(hold);
        else if (type == engine::TouchEventType::Ended) releaseHold(hold, false);
        else if (type == engine::TouchEventType::Canceled) releaseHold(hold, true);
      });
    }
  if (auto* smeltButton = dynamic_cast<engine::Widget*>(uimap_.find("Button_smelt"))) {
    smeltButton->addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
      // The pressed picture follows the finger: Began and Moved show it, while Ended and Canceled
      // hide it. Only Ended smelts.
      setShown(uimap_.find("Image_press"), type == engine::TouchEventType::Began || type == engine::TouchEventType::Moved);
      if (type == engine::TouchEventType::Ended) smeltSendMessage();
    });
  }
  onRelease(uimap_.find("Button_help"), true, [this] {
    auto layer = createUILayer();
    auto tip = TipUIHelper::createTextTip(smeltText("tip_help"), "");
    layer->addChild(tip, 1);
    if (engine::Node* help = uimap_.find("Button_help")) TipUIHelper::setTipPos(*tip, *help, 1);
    // The callback belongs to the layer it removes, so a shared pointer in it would keep the layer
    // alive through itself.
    std::weak_ptr<engine::Node> weak = layer;
    onRelease(layer.get(), true, [weak] {
      if (auto alive = weak.lock()) alive->removeFromParent();
    });
    addChild(layer, 30);
  });
  onRelease(uimap_.find("Button_back"), true, [this] { closeWithEffect(); });
  scheduleUpdate([this](float dt) { tick(dt); });
  // Runs after the target and slot cells are built, since it draws on them. If the first target is
  // still locked, the layer opens with no target, even if a later one is open.
  selectedTarget(targetOpen(1) ? 1 : 0);
  openEffect();
}

void ChurchSmeltLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] { return kitOnReply(game_cmd::SMeltingItem, [this](const pro_item::SMeltingItem* m) { onReply(m); }); });
}

// Only the first row of a target decides. A row without a condition is open at every level; with
// condition 30, level 29 is refused and level 30 passes. An index outside the list, such as 0,
// counts as closed.
bool ChurchSmeltLayer::targetOpen(int index) const {
  if (index < 1 || index > static_cast<int>(targets_.size())) return false;
  const Row& first = targets_[static_cast<std::size_t>(index - 1)].front();
  return !first.has("condition") || playerLevel() >= first.integer("condition");
}

// The index must lie within the list, as it is not checked here.
std::string ChurchSmeltLayer::openText(int index) const {
  const Row& first = targets_[static_cast<std::size_t>(index - 1)].front();
  return fillText(smeltText("smelt_open_level"), {TextArg(first.integer("condition"))});
}

// The count in the bag right now, as opposed to m.number, which is the amount chosen for smelting.
// It is the upper limit for the plus steps.
std::int64_t ChurchSmeltLayer::owned(const Material& m) const {
  DyDataManager* data = services().data;
  return data ? data->bagData().itemNum(m.item_id, m.item_type) : 0;
}

// Starts the target over: the slots are emptied, the counts are read again and slot 1 is selected.
// The bag data must be rebuilt before the list and the centre, which both read it. Index 0 leaves
// everything empty with a yield of 0.
void ChurchSmeltLayer::selectedTarget(int index) {
  target_cell_index_ = index;
  for (std::size_t i = 0; i < target_cells_.size(); ++i)
    setShown(target_cells_[i].find("Image_select"), static_cast<int>(i) + 1 == index);
  is_init_center_view_ = true;
  targetItem_number_ = index > 0 ? targets_[static_cast<std::size_t>(index - 1)].front().integer("target_number") : 0;
  initBagData();
  updataBagView();
  initCenterView(true);
}

void ChurchSmeltLayer::initBagData() {
  bag_data_.clear();
  // The slots hold indexes into bag_data_, so they must be emptied whenever it is rebuilt; an old
  // index would point at another material or past the end.
  select_material_data_.fill(std::nullopt);
  if (target_cell_index_ < 1) return;
  const std::vector<Row>& rows = targets_[static_cast<std::size_t>(target_cell_index_ - 1)];
  // The first row's type sets the item kind for all materials of the target.
  const Define::Item_Type kind = itemTypeOf(rows.front().integer("needed_type"));
  for (const Row& row : rows) {
    Material m;
    m.item_id = row.integer("needed_ID");
    m.item_type = kind;
    m.needed_type = row.integer("needed_type");
    // A need below 1 is raised to 1, so that a plus or minus step always moves the amount.
    m.need_number = std::max<std::int64_t>(1, row.integer("needed_number"));
    // The amount starts at everything owned, so a newly placed material offers its full stock.
    m.number = owned(m);
    bag_data_.push_back(m);
  }
  // Higher quality comes first, then the larger count, and full ties keep the table's order.
  // Quality 4 with 3 pieces, quality 5 with 1 and quality 4 with 9 become 5/1, 4/9, 4/3. Slots,
  // list cells and first_six_ refer to positions in this order, so it must not change until the
  // next rebuild.
  std::stable_sort(bag_data_.begin(), bag_data_.end(), [](const Material& a, const Material& b) {
    const std::int64_t qa = quality(a), qb = quality(b);
    return qa != qb ? qa > qb : a.number > b.number;
  });
}

void ChurchSmeltLayer::updataBagView() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_material"));
  material_cells_.clear();
  first_six_.clear();
  // Without the list there are no cells and no candidates, so the one-key button has nothing to
  // place.
  if (list == nullptr) return;
  list->removeAllChildren();
  // Two cells share a row, rounded up: 5 materials give (5 + 1) / 2 = 3 rows. The last one, i = 4,
  // goes to the left column of row 2, centred 110 * 2.5 = 275 below the top.
  const std::size_t rows = (bag_data_.size() + 1) / 2;
  const float height = std::max(list->contentSize().height, kMaterialRow * static_cast<float>(rows));
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
  for (std::size_t i = 0; i < bag_data_.size(); ++i) {
    UiMap cell = UiBuilder::shared().createCellNode("ChurchUIall/ChurchUIView_smelt_equip");
    cell.root()->setPosition({kMaterialColumns[i % 2], height - kMaterialRow * (static_cast<float>(i / 2) + 0.5f)});
    list->addChild(cell.root());
    const Material& m = bag_data_[i];
    if (engine::Node* item = cell.find("ProjectNode_item")) {
      UiMap icon = CellHelper::initWithNode(item->shared_from_this());
      CellHelper::setCell(icon, cellKind(m.item_type), m.item_id, m.number);
      onRelease(icon.find("Image_itemIcon"), false, [this, i] { tapMaterial(i); });
    }
    material_cells_.push_back(std::move(cell));
    // After the sort these are the best materials, at most one per slot; the one-key button picks
    // from them.
    if (first_six_.size() < kSlots) first_six_.push_back(i);
  }
}

void ChurchSmeltLayer::markMaterial(std::size_t material, bool marked) {
  if (material < material_cells_.size()) setShown(material_cells_[material].find("Image_select"), marked);
}

// A material may sit in one slot only, because its amount is stored once in bag_data_. A tap on an
// unplaced one puts it in the selected slot, a tap on the one in the selected slot takes it out,
// and one placed in another slot only brings a message.
void ChurchSmeltLayer::tapMaterial(std::size_t index) {
  if (index >= bag_data_.size()) return;
  const auto at = std::find(select_material_data_.begin(), select_material_data_.end(), std::optional(index));
  if (at == select_material_data_.end()) return selectedBag(index);
  const int slotOf = static_cast<int>(at - select_material_data_.begin()) + 1;
  if (slotOf == select_material_index_) return removeMeteriald(slotOf);
  MoveMessage::show(smeltText("selected_stated_material"));
}

void ChurchSmeltLayer::selectedBag(std::size_t material) {
  auto& slot = select_material_data_[static_cast<std::size_t>(select_material_index_ - 1)];
  // The mark of the material being replaced must go before the slot is overwritten, since its
  // index is lost afterwards.
  if (slot) markMaterial(*slot, false);
  slot = material;
  markMaterial(material, true);
  drawSlot(select_material_index_);
  // Comes before the number panel is drawn, because it may cut the amount to whole batches and the
  // panel shows that amount.
  updateData();
  initSingleMaterial();
}

void ChurchSmeltLayer::removeMeteriald(int index) {
  auto& slot = select_material_data_[static_cast<std::size_t>(index - 1)];
  if (slot) markMaterial(*slot, false);
  slot.reset();
  drawSlot(index);
  initSingleMaterial();
  updateData();
}

void ChurchSmeltLayer::drawSlot(int index) {
  UiMap& cell = slotCell(index);
  const auto& slot = select_material_data_[static_cast<std::size_t>(index - 1)];
  setShown(cell.find("Image_selected"), index == select_material_index_);
  engine::Node* item = cell.find("ProjectNode_item");
  if (item == nullptr) return;
  UiMap icon = createMap(item->shared_from_this());
  if (slot) {
    const Material& m = bag_data_[*slot];
    CellHelper::setNeedItem(icon, cellKind(m.item_type), m.item_id, m.need_number, m.number);
  } else {
    // An empty slot is drawn as a blank cell with the frame of quality 1, and its picture and
    // amount are hidden.
    CellHelper::setCell(icon, cellKind(Define::Item_Type::ITEM), 0, "");
    setShown(icon.find("Node_amount"), false);
    ServantUi::setImage(icon.find("Image_baseMap"), IconPath::cellQualityBg(1));
    ServantUi::setImage(icon.find("Image_frame"), IconPath::cellQualityIcon(1));
    setShown(icon.find("Image_itemIcon"), false);
  }
  // Brings back the picture that the empty state hid on the same node.
  if (slot) setShown(icon.find("Image_itemIcon"), true);
  setShown(cell.find("Button_add"), !slot);
}

// Pass true to move the selection back to slot 1, false to keep it, as after a one-key fill.
// Without a target its picture and number are hidden.
void ChurchSmeltLayer::initCenterView(bool resetSelection) {
  if (resetSelection) select_material_index_ = 1;
  const bool any = target_cell_index_ > 0;
  setShown(uimap_.find("Image_targetItem"), any);
  setShown(uimap_.find("Text_targetItemNumber_N"), any);
  if (any) {
    const Row& first = targets_[static_cast<std::size_t>(target_cell_index_ - 1)].front();
    const FrameRecord frame = CellHelper::frameReward(cellKind(itemTypeOf(first.integer("target_type"))), first.integer("target_ID"));
    ServantUi::setImage(uimap_.find("Image_targetItem"), frame.type_icon);
  }
  updateCenterView();
}

void ChurchSmeltLayer::updateCenterView() {
  for (int i = 1; i <= kSlots; ++i) drawSlot(i);
  initSingleMaterial();
  updateData();
}

// The selected slot is the one that the next bag tap fills and that the single plus and minus
// buttons change. An empty slot may be selected too.
void ChurchSmeltLayer::selectedMaterial(int index) {
  select_material_index_ = index;
  for (int i = 1; i <= kSlots; ++i) setShown(slotCell(i).find("Image_selected"), i == index);
  drawSlot(index);
  initSingleMaterial();
  updateData();
}

void ChurchSmeltLayer::updateData() {
  for (int i = 1; i <= kSlots; ++i) {
    const auto& slot = select_material_data_[static_cast<std::size_t>(i - 1)];
    if (!slot) continue;
    Material& m = bag_data_[*slot];
    const std::int64_t batches = batchesOf(m);
    // Cuts the amount to whole batches: with a need of 5, three batches leave 15. With no full
    // batch the amount stays as it is, so the slot can show the shortage, such as 3 held of 5.
    if (batches != 0) m.number = batches * m.need_number;
    if (engine::Node* item = slotCell(i).find("ProjectNode_item")) {
      UiMap icon = createMap(item->shared_from_this());
      CellHelper::setNeedItem(icon, cellKind(m.item_type), m.item_id, m.need_number, m.number);
    }
  }
  setLabel(uimap_.find("Text_targetItemNumber_N"), std::to_string(yield()));
  smeltButtonState();
}

// Batches of all filled slots count together: a target number of 2 with slots of 3 and 1 batches
// yields 2 * 4 = 8.
std::int64_t ChurchSmeltLayer::yield() const {
  std::int64_t batches = 0;
  for (const auto& slot : select_material_data_)
    if (slot) batches += batchesOf(bag_data_[*slot]);
  return targetItem_number_ * batches;
}

void ChurchSmeltLayer::initSingleMaterial() {
  const auto& slot = select_material_data_[static_cast<std::size_t>(select_material_index_ - 1)];
  engine::Node* panel = uimap_.find("FileNode_numberChange");
  setShown(panel, slot.has_value());
  setShown(uimap_.find("Text_materialNumber"), slot.has_value());
  if (!slot) {
    brighten(uimap_.find("Button_numberPlus"), false);
    brighten(uimap_.find("Button_numberMinus"), false);
    return;
  }
  const Material& m = bag_data_[*slot];
  if (panel != nullptr) {
    UiMap icon = CellHelper::initWithNode(panel->shared_from_this());
    // The cell shows the whole stock, while the label below shows the chosen amount over the need,
    // such as 15/5.
    CellHelper::setCell(icon, cellKind(m.item_type), m.item_id, owned(m));
  }
  setLabel(uimap_.find("Text_materialNumber"), std::to_string(m.number) + "/" + std::to_string(m.need_number));
}

// True while another material could still be placed. The limit is the smaller of slot count and
// materials, so with only two materials, two filled slots count as full. It also sets the flag
// that makes the next release of the one-key button fill the slots; only oneKeyPlusCenterView
// clears it.
bool ChurchSmeltLayer::isCheckVacancy() {
  const auto placed = std::count_if(select_material_data_.begin(), select_material_data_.end(), [](const auto& s) { return s.has_value(); });
  const bool vacant = placed < std::min<std::ptrdiff_t>(kSlots, static_cast<std::ptrdiff_t>(bag_data_.size()));
  if (vacant) is_init_center_view_ = true;
  return vacant;
}

void ChurchSmeltLayer::smeltButtonState() {
  std::int64_t batches = 0;
  for (const auto& slot : select_material_data_)
    if (slot) batches += batchesOf(bag_data_[*slot]);
  smelt_enabled_ = batches > 0;
  brighten(uimap_.find("Button_smelt"), smelt_enabled_);
  const auto& selected = select_material_data_[static_cast<std::size_t>(select_material_index_ - 1)];
  // Removing must leave at least one batch: with a need of 5, an amount of 10 may drop to 5, but 5
  // may not drop further.
  const auto twoBatches = [](const Material& m) { return m.number - m.need_number >= m.need_number; };
  // Adding must stay within the stock: with 17 owned and a need of 5, 10 may rise to 15, but 15
  // may not rise to 20.
  const auto oneMore = [this](const Material& m) { return m.number + m.need_number <= owned(m); };
  bright_[kSlotRemove] = selected && twoBatches(bag_data_[*selected]);
  bright_[kSlotAdd] = selected && oneMore(bag_data_[*selected]);
  bright_[kOneKeyRemove] = false;
  bright_[kOneKeyAdd] = false;
  // The one-key buttons are bright as soon as a single filled slot can take the step.
  for (const auto& slot : select_material_data_) {
    if (!slot) continue;
    bright_[kOneKeyRemove] = bright_[kOneKeyRemove] || twoBatches(bag_data_[*slot]);
    bright_[kOneKeyAdd] = bright_[kOneKeyAdd] || oneMore(bag_data_[*slot]);
  }
  // The vacancy check stands first so that it always runs and sets its flag; behind the || it
  // would be skipped whenever a slot can still rise.
  bright_[kOneKeyAdd] = isCheckVacancy() || bright_[kOneKeyAdd];
  brighten(uimap_.find("Button_numberMinus"), bright_[kSlotRemove]);
  brighten(uimap_.find("Button_numberPlus"), bright_[kSlotAdd]);
  brighten(uimap_.find("Button_targetItem_minus"), bright_[kOneKeyRemove]);
  brighten(uimap_.find("Button_targetItem_plus"), bright_[kOneKeyAdd]);
}

// Reports the state last computed by smeltButtonState, not the look of the node. A name not listed
// gives false.
bool ChurchSmeltLayer::buttonBright(const char* name) const {
  const std::string n(name);
  if (n == "Button_numberMinus") return bright_[kSlotRemove];
  if (n == "Button_numberPlus") return bright_[kSlotAdd];
  if (n == "Button_targetItem_minus") return bright_[kOneKeyRemove];
  if (n == "Button_targetItem_plus") return bright_[kOneKeyAdd];
  return n == "Button_smelt" && smelt_enabled_;
}

// Fills each empty slot with the first candidate not yet placed and leaves filled slots alone.
// With candidates 0, 1, 2 and candidate 1 already placed, the next empty slots get 0 and 2.
void ChurchSmeltLayer::oneKeyPlusCenterView() {
  std::vector<std::size_t> taken;
  for (auto& slot : select_material_data_) {
    if (slot) continue;
    for (std::size_t material : first_six_) {
      const bool placed = std::find(select_material_data_.begin(), select_material_data_.end(), std::optional(material)) !=
                          select_material_data_.end();
      if (placed || std::find(taken.begin(), taken.end(), material) != taken.end()) continue;
      slot = material;
      taken.push_back(material);
      markMaterial(material, true);
      break;
    }
  }
  // Cleared before the redraw, because the redraw checks for a vacancy again and may set it.
  is_init_center_view_ = false;
  initCenterView(false);
}

// Adds one batch to the selected slot or, with all set, to every filled slot. The limit is tested
// again per slot, since one slot with room brightens the button for all; those without room stay
// unchanged.
void ChurchSmeltLayer::plusUpdateCenterView(bool all) {
  if (!bright_[all ? kOneKeyAdd : kSlotAdd]) return;
  for (int i = 1; i <= kSlots; ++i) {
    if (!all && i != select_material_index_) continue;
    const auto& slot = select_material_data_[static_cast<std::size_t>(i - 1)];
    if (!slot) continue;
    Material& m = bag_data_[*slot];
    if (m.number + m.need_number <= owned(m)) m.number += m.need_number;
  }
  initSingleMaterial();
  updateData();
}

// The counterpart of the plus step: slots down to their last batch are left alone, so a material
// leaves its slot only by a tap.
void ChurchSmeltLayer::minusUpdateCenterView(bool all) {
  if (!bright_[all ? kOneKeyRemove : kSlotRemove]) return;
  for (int i = 1; i <= kSlots; ++i) {
    if (!all && i != select_material_index_) continue;
    const auto& slot = select_material_data_[static_cast<std::size_t>(i - 1)];
    if (!slot) continue;
    Material& m = bag_data_[*slot];
    if (m.number - m.need_number >= m.need_number) m.number -= m.need_number;
  }
  initSingleMaterial();
  updateData();
}

namespace {
// Shared by the first press and the repeats of a hold, so both obey the same limits.
void step(ChurchSmeltLayer& layer, ChurchSmeltLayer::Hold hold) {
  switch (hold) {
    case ChurchSmeltLayer::kOneKeyAdd: layer.plusUpdateCenterView(true); break;
    case ChurchSmeltLayer::kOneKeyRemove: layer.minusUpdateCenterView(true); break;
    case ChurchSmeltLayer::kSlotAdd: layer.plusUpdateCenterView(false); break;
    case ChurchSmeltLayer::kSlotRemove: layer.minusUpdateCenterView(false); break;
    default: break;
  }
}
}  // namespace

// A press steps at once, before any repeat. While a slot can still be filled, the one-key add
// neither steps nor starts a hold; filling waits for the release, so sliding off the button
// cancels it.
void ChurchSmeltLayer::pressHold(Hold hold) {
  const bool slotFilled = select_material_data_[static_cast<std::size_t>(select_material_index_ - 1)].has_value();
  if ((hold == kSlotAdd || hold == kSlotRemove) && !slotFilled) return;
  if (hold == kOneKeyAdd && isCheckVacancy()) {
    is_init_center_view_ = true;
    return;
  }
  step(*this, hold);
  holding_[static_cast<std::size_t>(hold)] = true;
  // Both timers restart, so each hold has to last the long-press time anew.
  since_repeat_ = held_ = 0;
}

void ChurchSmeltLayer::releaseHold(Hold hold, bool cancelled) {
  const bool slotFilled = select_material_data_[static_cast<std::size_t>(select_material_index_ - 1)].has_value();
  // Cleared before any return below, so the repeat ends even when the slot is empty.
  holding_[static_cast<std::size_t>(hold)] = false;
  if ((hold == kSlotAdd || hold == kSlotRemove) && !slotFilled) return MoveMessage::show(smeltText("not_selected_material"));
  if (hold == kOneKeyAdd && !cancelled && is_init_center_view_) oneKeyPlusCenterView();
}

// Repeats start once the hold is longer than Long_Press_Time and then come at intervals of more
// than Each_Time. held_ stops growing past the threshold, as only passing it matters. If several
// buttons are held, only the first in Hold order repeats.
void ChurchSmeltLayer::tick(float dt) {
  if (std::none_of(holding_.begin(), holding_.end(), [](bool h) { return h; })) return;
  since_repeat_ += dt;
  if (held_ <= Long_Press_Time) held_ += dt;
  if (held_ <= Long_Press_Time || since_repeat_ <= Each_Time) return;
  since_repeat_ = 0;
  for (int hold = 0; hold < kHolds; ++hold)
    if (holding_[static_cast<std::size_t>(hold)]) return step(*this, static_cast<Hold>(hold));
}

void ChurchSmeltLayer::smeltSendMessage() {
  setShown(uimap_.find("Image_press"), false);
  if (!smelt_enabled_) return MoveMessage::show(smeltText("not_enough_smelt"));
  // Keeps the slots from being changed while the motion plays; playKP unlocks the touch again.
  TouchLock::shared().disableTouch();
  std::vector<int> slots;
  for (int i = 1; i <= kSlots; ++i) {
    const auto& slot = select_material_data_[static_cast<std::size_t>(i - 1)];
    // Slots without a full batch are left out, so they neither fly nor enter the request.
    if (slot && batchesOf(bag_data_[*slot]) > 0) slots.push_back(i);
  }
  playKP(std::move(slots), 0);
}

// Handles one slot per call and calls itself with the next index when that slot's motion ends.
// Past the last slot it unlocks the touch and sends the request, so nothing is sent before the
// motion is over.
void ChurchSmeltLayer::playKP(std::vector<int> slots, std::size_t next) {
  engine::Node* fill = uimap_.find("UI_jineng");
  if (next >= slots.size()) {
    TouchLock::shared().enableTouch();
    setShown(fill, false);
    pro_item::CMeltingItem request;
    for (int i : slots) {
      // The listed slots must still be filled at this point, as the optional is read without a
      // test.
      const Material& m = bag_data_[*select_material_data_[static_cast<std::size_t>(i - 1)]];
      auto* entry = request.add_item_datas();
      // The server gets the number of pieces, not of batches: three batches of 5 go out as 15.
      entry->set_number(m.number);
      entry->set_item_id(static_cast<std::int32_t>(m.item_id));
      entry->set_item_type(static_cast<std::int32_t>(m.item_type));
    }
    kitSend(game_cmd::CMeltingItem, request);
    return;
  }
  engine::Node* node = uimap_.find(padded("FileNode_selectedMaterial_", slots[next], 2, ""));
  // A slot without a node skips its motion, but its material is still sent.
  if (node == nullptr) return playKP(std::move(slots), next + 1);
  const engine::Vec2 home = node->position();
  const float scale = node->scaleX();
  std::weak_ptr<engine::Node> self = shared_from_this();
  // The fill rises by one slot's share each time, measured against all slots: after two it stands
  // at 2 / kSlots, so fewer materials leave it lower.
  const float share = static_cast<float>(next + 1) / kSlots;
  node->runAction(engine::Sequence::create(
      engine::MoveTo::create(kSlotMove, kGather), engine::ScaleTo::create(kSlotShrink, kShrunk),
      engine::CallFunc::create([self, node, home, scale, fill, share, slots, next] {
        if (fill != nullptr) {
          fill->setVisible(true);
          fill->setScaleY(share);
        }
        // The slot is hidden first and then put back to its old place and scale, so the jump home
        // is not seen and the node is ready when onReply shows it again.
        node->setVisible(false);
        node->setPosition(home);
        node->setScale(scale);
        // The layer may be gone when the motion ends; then no request is sent, but the touch lock
        // must still be released.
        if (auto alive = std::static_pointer_cast<ChurchSmeltLayer>(self.lock())) alive->playKP(slots, next + 1);
        else TouchLock::shared().enableTouch();
      })));
}

void ChurchSmeltLayer::onReply(const pro_item::SMeltingItem* reply) {
  // A missing message counts as a failure.
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret == error_message::SUCCESS) MoveMessage::show(smeltText("success_smelt"));
  else kitShowError(ret);
  // Done for failures too, because the motion has hidden the slots that took part.
  for (int i = 1; i <= kSlots; ++i) setShown(uimap_.find(padded("FileNode_selectedMaterial_", i, 2, "")), true);
  // Reads the stock again and empties the slots, whatever the result; the target stays chosen.
  selectedTarget(target_cell_index_);
}

}  // namespace app
