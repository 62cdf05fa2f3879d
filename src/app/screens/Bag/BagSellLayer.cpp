/*
 * Shows the sellable rows of one sell type, keeps a tick per row and sends the ticked ones off in
 * one request. The rows are read when the layer is first entered; from then on rows_ is the record
 * of what is ticked, and the count, the total and the check boxes are redrawn from it. Ticks
 * change through a row's box or through the quality popup. After the question, sell() turns the
 * ticked rows into pet ids or chip stacks and closes the layer.
 */
#include "app/screens/Bag/BagSellLayer.h"

#include "app/screens/Bag/PetSaleRequests.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"

#include "pro_hero.pb.h"
#include "pro_item.pb.h"

namespace app {

namespace {
using IT = Define::Item_Type;
constexpr std::int64_t kGold = 1, kPetCoin = 9;
constexpr float kSellSlide = 100, kSellSlideSeconds = 0.1f;

const char* headerText(int sellType) {
  return sellType == 3 ? "selectedGreenChip" : sellType == 5 ? "selectedwhite" : "selectedGreenPet";
}
const char* titleImage(int sellType) {
  return sellType == 3 ? "UI/fanyi/beibaoUI/sell_suipian.png"
         : sellType == 5 ? "UI/fanyi/beibaoUI/sell_biandang.png"
                         : "UI/fanyi/beibaoUI/sell_morlmon.png";
}
engine::CheckBox* box(engine::Node* node) { return dynamic_cast<engine::CheckBox*>(node); }
}  // namespace

BagSellLayer::BagSellLayer(int sellType) : sellType_(sellType) {
  buildLayout("beibao/BagUIView_sell");
  // Chips alone swap the currency picture, to the pet coin; the other sell types keep the one in
  // the layout.
  if (sellType_ == 3) cell::setImage(uimap_, "Image_currency", IconPath::itemIcon(static_cast<int>(kPetCoin)));
  cell::setText(uimap_, "Text_xuanze_num_N", kitText("bag", headerText(sellType_)));
  cell::setImage(uimap_, "Image_txt", titleImage(sellType_));
  onRelease(uimap_.find("Button_pinzhi"), true, [this] {
    addChild(std::make_shared<SeleQualityLayer>(sellType_, [this](const std::map<int, bool>& q) { applyQualities(q); }), 10);
  });
  onRelease(uimap_.find("Button_yes"), true, [this] {
    Alert::show(kitText("bag", "sell"), kitText("bag", "isSell"), Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
      if (yes.value_or(false)) sell();
    });
  });
  onRelease(uimap_.find("Button_no"), true, [this] {
    // Holds the layer alive until the handler returns, in case close() drops the last other
    // reference.
    auto keep = shared_from_this();
    close();
  });
}

void BagSellLayer::onEnter() {
  UILayer::onEnter();
  // A second enter must not build again: it would reset the ticks and lay a second set of rows
  // into the list.
  if (built_) return;
  built_ = true;
  if (auto* model = kitModel()) rows_ = pet_bag::saleRows(*model, sellType_);
  showTotals();
  layRows();
}

void BagSellLayer::layRows() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_3"));
  if (!list) return;
  // Leaves 60 above the first row and 60 below the last: 5 rows need 100 * 4 + 120 = 520, while 4
  // rows give 420 and are raised to 430. The empty test keeps size() - 1 from wrapping around.
  const float height = std::max(kRowHeight * static_cast<float>(rows_.empty() ? 0 : rows_.size() - 1) + 120, kMinHeight);
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
  // Sized before the rows are scheduled, so a filter applied in the meantime finds null for a box
  // still to come and does not run off the end.
  boxes_.assign(rows_.size(), nullptr);
  // One row a frame, each sliding in from the left.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    scheduleOnce([this, i](float) { addRow(i); }, static_cast<float>(i + 1) / 60.0f);
}

void BagSellLayer::addRow(std::size_t index) {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_3"));
  auto* model = kitModel();
  if (!list || !model || index >= rows_.size()) return;
  UiMap row = UiBuilder::shared().createCellNode("beibao/Node_BagUIView_sell_1");
  if (!row.root()) return;
  const pet_bag::SaleRow& data = rows_[index];
  const float top = list->innerContainerSize().height;
  // Measured down from the top of the container: at height 520 row 0 stands at y 460 and row 4 at
  // 60.
  const engine::Vec2 place{250, top - 60 - kRowHeight * static_cast<float>(index)};
  row.root()->setPosition({place.x - kSellSlide, place.y});
  list->innerContainer().addChild(row.root());
  row.root()->runAction(engine::MoveTo::create(kSellSlideSeconds, place));
  if (auto* head = row.find("FileNode_1")) {
    UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
    if (data.pet) HeadUIHelper::setCell(cell, data.pet->hero_id);
    else if (data.chip) HeadUIHelper::setChipCell(cell, data.chip->item_id);
  }
  Row config = data.pet ? model->config().row("st_hero", data.pet->id) : model->config().row("st_chip", data.chip->item_id);
  if (data.pet) {
    cell::setText(row, "Text_level_1_N", "1");
  } else {
    // Reads like 12/30: the chips held over the chip's use_number.
    const auto held = model->bagData().itemNum(data.chip->item_id, IT::PET_CHIP);
    cell::setText(row, "Text_level_1_N", std::to_string(held) + "/" + std::to_string(config.integer("use_number")));
  }
  cell::setText(row, "Text_name_1_N", config.text("name"));
  cell::setTextColor(row, "Text_name_1_N", kitQualityColor(data.quality));
  // Pets are priced in gold; a chip names its currency in sell_type, where 0 falls back to gold.
  const std::int64_t currency = data.pet ? kGold : (config.integer("sell_type") != 0 ? config.integer("sell_type") : kGold);
  cell::setText(row, "Text_glod_num_N", kitRow("st_prop", currency).text("name") + ":" + std::to_string(pet_bag::rowPrice(*model, data)));
  if (auto* check = box(row.find("CheckBox_1"))) {
    // The filter may have changed the tick before this row was built, so the box starts from the
    // row's data.
    check->setSelected(data.isSele);
    check->setTouchEnabled(true);
    check->addEventListener([this, index](engine::CheckBox&, engine::CheckBoxEvent event) {
      setTicked(index, event == engine::CheckBoxEvent::Selected);
    });
    boxes_[index] = check;
  }
}

void BagSellLayer::setTicked(std::size_t row, bool ticked) {
  if (row >= rows_.size()) return;
  rows_[row].isSele = ticked;
  // Null until addRow has made the box; the tick is kept in rows_ either way.
  if (auto* check = box(boxes_[row])) check->setSelected(ticked);
  showTotals();
}

void BagSellLayer::applyQualities(const std::map<int, bool>& qualities) {
  pet_bag::applyFilter(rows_, qualities);
  showTotals();
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (auto* check = box(boxes_[i])) check->setSelected(rows_[i].isSele);
}

int BagSellLayer::tickedCount() const {
  int n = 0;
  for (const auto& row : rows_) n += row.isSele;
  return n;
}

std::int64_t BagSellLayer::total() const {
  auto* model = kitModel();
  std::int64_t sum = 0;
  for (const auto& row : rows_)
    if (row.isSele && model) sum += pet_bag::rowPrice(*model, row);
  return sum;
}

void BagSellLayer::showTotals() {
  cell::setText(uimap_, "Text_select_num_N", fillText(kitText("bag", "SelectedNumber"), {static_cast<long long>(tickedCount())}));
  cell::setText(uimap_, "Text_currency_num_N", std::to_string(total()));
}

bool BagSellLayer::sell() {
  // The question is asked even when nothing is ticked, so the empty case is stopped here and the
  // layer stays open.
  if (tickedCount() == 0) return false;
  // Chips are sold by stack and pets by hero_id, so the two need separate requests; sell types 1
  // and 5 share the pet one.
  if (sellType_ == 3) {
    std::vector<ItemData> stacks;
    for (const auto& row : rows_)
      if (row.isSele && row.chip) stacks.push_back(*row.chip);
    pet_sale::sellChipStacks(stacks);
  } else {
    std::vector<std::int64_t> ids;
    for (const auto& row : rows_)
      if (row.isSele && row.pet) ids.push_back(row.pet->hero_id);
    pet_sale::sellPets(ids);
  }
  auto keep = shared_from_this();
  close();
  return true;
}

SeleQualityLayer::SeleQualityLayer(int sellType, std::function<void(const std::map<int, bool>&)> done) {
  buildLayout(sellType == 1 ? "beibao/Node_BagUIView_sell_2" : "beibao/Node_BagUIView_sell_3");
  if (sellType == 3) {
    cell::setVisible(uimap_, "Node_CheckBox_biandang", false);
    cell::setVisible(uimap_, "Node_CheckBox_suipian", true);
  } else if (sellType == 5) {
    cell::setVisible(uimap_, "Node_CheckBox_suipian", false);
    cell::setVisible(uimap_, "Node_CheckBox_biandang", true);
  }
  bool first = true;
  for (auto [name, quality] : pet_bag::filterBoxes(sellType)) {
    auto* check = box(uimap_.find(name));
    // A box the layout lacks is skipped without using up first, so the opening tick goes to the
    // first box really found.
    if (!check) continue;
    check->setSelected(first);
    check->setTouchEnabled(true);
    first = false;
    boxes_.emplace_back(check, quality);
  }
  onRelease(uimap_.find("Button_yes"), true, [this, done = std::move(done)] {
    std::map<int, bool> qualities;
    for (auto [node, quality] : boxes_) qualities[quality] = box(node)->isSelected();
    auto keep = shared_from_this();
    close();
    // done belongs to this handler, so keep must hold the layer until it has run.
    if (done) done(qualities);
  });
  onRelease(uimap_.find("Button_no"), true, [this] {
    auto keep = shared_from_this();
    close();
  });
}

}  // namespace app
