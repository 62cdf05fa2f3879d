/*
 * Shows the bag as three tabs over one reused grid, with a panel whose buttons use or sell the
 * selected entry. lists_ is a snapshot that updateDatas takes from the model; updateCells draws
 * the open tab from it, and setSelectedData fills the panel and target_item_, on which the buttons
 * act. While the scene is entered, bag events drive it: updateBag only redraws, whereas a sale or
 * a use rebuilds the lists, redraws and then selects. That order matters, because both drawing and
 * the default selection read lists_.
 */
#include "app/screens/Bag/BagScene.h"
#include "app/records/DataCenter/ConstInteger.h"
#include "app/screens/Bag/choose3to1Layer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Bag/BagBatchUseLayer.h"
#include "app/screens/Bag/BagSaleLayer.h"
#include "app/screens/Bag/EntrySlide.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {

using IT = Define::Item_Type;
constexpr float kLeftX = -406, kCentreX = -330, kRightX = -257;

// Hidden would fall into the default too, but placeButtons never moves a hidden button.
float placeX(ButtonPlace place) {
  switch (place) {
    case ButtonPlace::Left: return kLeftX;
    case ButtonPlace::Right: return kRightX;
    default: return kCentreX;
  }
}

// Supplies the row for the panel's name, colour and description as well as the can_use and
// sell_type flags; a kind without a case is looked up in st_prop.
const char* configTable(IT kind) {
  switch (kind) {
    case IT::EQUIP: return "st_equip";
    case IT::CHIP: return "st_chip";
    case IT::TREASURE: return "st_treasure";
    case IT::PET_BALL: return "st_morlball";
    default: return "st_prop";
  }
}

}  // namespace

BagScene::BagScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void BagScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("beibao/BagUI_View2");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_1")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { onBackHome(); });
  }
  onRelease(uimap_.find("Button_use"), true, [this] { useOnTouch(); });
  onRelease(uimap_.find("Button_buy"), true, [this] { saleOnTouch(); });
  onRelease(uimap_.find("Button_gain"), true, [this] { this->app().enterScene("AwakenChestScene"); });
  // The lists and, below, the detail cell must exist before selectTab runs, since it draws the
  // grid and fills the panel at once.
  updateDatas();
  if (auto* node = uimap_.find("ProjectNode_2")) detail_ = CellHelper::initWithNode(node->shared_from_this());
  std::vector<ImageCheckBox::TabPair> pairs;
  const std::pair<const char*, const char*> tabs[] = {
      {"Node_checkbox_item", "item"}, {"Node_checkbox_petball", "petball"}, {"Node_checkbox_equipup", "equipup"}};
  for (auto [node, key] : tabs)
    if (auto* n = uimap_.find(node))
      pairs.push_back(ImageCheckBox::initOneNode(*n, std::string("Image_") + key + "_normal", std::string("Image_") + key + "_press"));
  // The group plays the page sound on every tap, the open tab's included.
  tabs_ = ImageCheckBox::initGroup(std::move(pairs), [this](int index) { selectTab(index); });
  // A jump that names a tab opens it at once; otherwise tab 1 slides in.
  const std::optional<int> recorded = FastGoHelper::shared().nCurData;
  // A recorded 2 opens tab 2. A recorded 7 is out of range and opens tab 1, still without the
  // slide, which depends only on whether anything was recorded.
  const int tab = recorded && *recorded >= 1 && *recorded <= 3 ? *recorded : 1;
  if (tabs_) ImageCheckBox::setSelectIndex(*tabs_, tab);
  // Called outside the check on tabs_, so the page is filled even when no tab group could be made.
  selectTab(tab);
  if (!recorded)
    playEntrySlide(uimap_, *this, {{"Image_6", true}, {"Image_64", true}, {"Node_checkbox_item", false}, {"Node_checkbox_petball", false},
                                   {"Node_checkbox_equipup", false}, {"Node_zuoce", true}, {"Node_youce", false}});
}

void BagScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  checkGuide();
}

void BagScene::checkGuide() {
  auto* model = kitModel();
  if (!model) return;
  // A reference into the model's player info, so the assignments in the callbacks advance the
  // stored guide step itself. From 134 the first callback sets 135 and calls back in here, which
  // opens the second dialogue; its callback sets 136, for which no branch exists.
  auto& step = model->roleData().player_info().guide;
  // The hook runs on enter and again when the transition ends: one dialogue per step.
  if (step == guideShown_) return;
  if (step == 134) {
    guideShown_ = step;
    NewGuildeLayer::showDialogue([this, &step] {
      NewGuildeLayer::sendCurGuideCount();
      step = 135;
      checkGuide();
    }, step);
  } else if (step == 135) {
    guideShown_ = step;
    NewGuildeLayer::showDialogue([&step] { step = 136; }, step);
  }
}

void BagScene::onEnter() {
  SceneView::onEnter();
  stopEvents_.push_back(kitOnEvent(QelEvent::updateBag, this, [this] { updateCells(); }));
  stopEvents_.push_back(kitOnEvent(QelEvent::saleItem, this, [this] { onSaleItem(); }));
  stopEvents_.push_back(kitOnEvent(QelEvent::useItem, this, [this] { onUseSuccess(); }));
  checkGuide();
}

void BagScene::onExit() {
  // The handlers capture this, so they are unsubscribed on leaving; clearing the list lets the
  // next onEnter subscribe afresh without doubles.
  for (auto& stop : stopEvents_)
    if (stop) stop();
  stopEvents_.clear();
  FastGoHelper::shared().clearRecordEx();
  SceneView::onExit();
}

void BagScene::updateDatas() {
  if (auto* model = kitModel()) lists_ = BagLists::build(*model);
}

// The tab's default buttons are placed before the selection, because setSelectedData may replace
// them with the placement for the selected prop. In the reverse order the tab's default would win.
void BagScene::selectTab(int bagType) {
  bag_type_ = (bagType >= 1 && bagType <= 3) ? bagType : 1;
  updateCells();
  placeButtons(buttonsOfTab(bag_type_));
  setSelectedData(std::nullopt);
}

void BagScene::placeButtons(ActionButtons buttons) {
  auto place = [&](const char* name, ButtonPlace where) {
    auto* button = uimap_.find(name);
    if (!button) return;
    button->setVisible(where != ButtonPlace::Hidden);
    if (where != ButtonPlace::Hidden) button->setPosition({placeX(where), button->position().y});
  };
  place("Button_use", buttons.use);
  place("Button_buy", buttons.sell);
  if (auto* go = uimap_.find("Button_go")) go->setVisible(false);
}

void BagScene::updateCells() {
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_cailiao"));
  const auto& entries = lists_.tab(bag_type_);
  // The cells are made once for the longest list and reused by every tab and redraw.
  const std::size_t needed = std::max({lists_.props.size(), lists_.pet_balls.size(), lists_.equip_ups.size()});
  // Cells are only added, never removed; surplus ones are hidden below. One that came without a
  // root still counts, so the loop ends.
  while (view && cells_.size() < needed) {
    cells_.push_back(CellHelper::createOneCell());
    if (cells_.back().root()) view->addChild(cells_.back().root());
  }
  const std::size_t n = entries.size();
  // Each further row adds 110 to the first row's 120, with 417 as the minimum: three rows need 340
  // and get 417, four get 450. The check for n == 0 is needed because n is unsigned and n - 1
  // would wrap.
  const float height = std::max(110.0f * static_cast<float>(n == 0 ? 0 : (n - 1) / kColumns) + 120.0f, 417.0f);
  if (view) view->setInnerContainerSize({view->contentSize().width, height});
  auto* model = kitModel();
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    UiMap& cell = cells_[i];
    if (!cell.root()) continue;
    const bool shown = i < n;
    cell.root()->setVisible(shown);
    if (!shown) continue;
    // An entry still held shows its count now; one used up shows as it was until the lists are rebuilt.
    ItemData entry = entries[i];
    if (model)
      if (const ItemData* live = model->bagData().getItem(entry.item_type, entry.item_id)) entry = *live;
    // Rows are counted down from the top edge: in a container 417 high, the second cell of the
    // second row lands at x 166, y 247.
    cell.root()->setPosition({60.0f + 106.0f * static_cast<float>(i % kColumns),
                              height - 60.0f - 110.0f * static_cast<float>(i / kColumns)});
    CellHelper::setdata(cell, &entry);
    CellHelper::showNewImg(cell, model && model->bagData().isNewItem(entry.item_type, entry.item_id));
    // Set again on every redraw, as a reused cell may now show another entry. The entry is
    // captured by value, so a tap does not depend on lists_ staying unchanged.
    onRelease(cell.find("Image_itemIcon"), true, [this, entry] { setSelectedData(entry); });
  }
  // Only an empty tab 2 swaps the usual panels for Node_huoqu; the other tabs keep theirs when
  // empty.
  const bool emptyBalls = bag_type_ == 2 && n == 0;
  if (auto* node = uimap_.find("Node_huoqu")) node->setVisible(emptyBalls);
  if (auto* node = uimap_.find("Node_zuoce")) node->setVisible(!emptyBalls);
  if (auto* node = uimap_.find("Image_huikuang")) node->setVisible(!emptyBalls);
}

void BagScene::setSelectedData(std::optional<ItemData> entry) {
  const auto& entries = lists_.tab(bag_type_);
  // No entry given means the first of the open tab. If that tab is empty, the panel is blanked and
  // target_item_ reset, which turns the use and sell buttons into no-ops.
  if (!entry && !entries.empty()) entry = entries.front();
  auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_mingzi"));
  auto* desc = dynamic_cast<engine::Text*>(uimap_.find("Text_N"));
  auto* have = dynamic_cast<engine::Text*>(uimap_.find("Text_currentHave_N"));
  if (!entry) {
    if (name) name->setString("");
    if (desc) desc->setString("");
    if (have) have->setString(fillText(kitText("bag", "have"), {0LL}));
    if (detail_.root()) detail_.root()->setVisible(false);
    target_item_.reset();
    return;
  }
  const Row row = kitRow(configTable(entry->item_type), entry->item_id);
  if (name) {
    name->setString(row.text("name"));
    name->setTextColor(kitQualityColor(row.whole("quality")));
  }
  if (desc) desc->setString(row.text("desc"));
  if (have) have->setString(fillText(kitText("bag", "have"), {static_cast<long long>(entry->number)}));
  if (detail_.root()) {
    detail_.root()->setVisible(true);
    CellHelper::setdata(detail_, &*entry);
  }
  target_item_ = entry;
  // On tab 1 these two kinds take their buttons from their own row, overriding what selectTab
  // placed.
  if (bag_type_ == 1 && (entry->item_type == IT::ITEM || entry->item_type == IT::EQUIP_UP))
    placeButtons(buttonsOfProp(row.integer("can_use") == 1, row.integer("sell_type") == 1));
}

void BagScene::useNewDan() {
  auto* model = kitModel();
  if (model == nullptr) return;
  const std::int64_t gift = constInteger(model->config(), "new_reward_id").value_or(0);
  const ItemData* entry = model->bagData().getItem(Define::Item_Type::ITEM, gift);
  if (entry == nullptr) return;
  // Selecting first makes the gift the target that useOnTouch reads. useOnTouch still goes by the
  // open tab, so the use rules are reached only from tab 1.
  setSelectedData(*entry);
  useOnTouch();
}

void BagScene::useOnTouch() {
  auto* model = kitModel();
  if (!target_item_ || !model) return;
  if (bag_type_ == 2) return MoveMessage::show("跳轉morlball");
  if (bag_type_ == 3) return MoveMessage::show("跳轉" + std::to_string(kitRow("st_prop", target_item_->item_id).integer("skip")));
  const UseVerdict verdict = useVerdict(*model, *target_item_);
  switch (verdict.kind) {
    case UseVerdict::Toast: MoveMessage::show(verdict.toast); break;
    case UseVerdict::ChooseOne:
      // Remembered in each branch that can lead to a use, so that onUseSuccess can select the same
      // prop again.
      using_prop_id_ = target_item_->item_id;
      addChild(std::make_shared<choose3to1Layer>(target_item_->item_id), 10);
      break;
    case UseVerdict::UseNow:
      using_prop_id_ = target_item_->item_id;
      model->bagData().useProp(target_item_->item_id, 1, BagData::TYPE_NORMAL);
      break;
    case UseVerdict::UseSeveral:
      using_prop_id_ = target_item_->item_id;
      addChild(std::make_shared<BagBatchUseLayer>(target_item_->item_id), 10);
      break;
  }
}

void BagScene::saleOnTouch() {
  if (!target_item_ || target_item_->item_type == IT::TREASURE) return;
  // The popup gets its own copy, so selecting something else does not change what it sells.
  addChild(std::make_shared<BagSaleLayer>(*target_item_), 10);
}

void BagScene::onUseSuccess() {
  updateDatas();
  updateCells();
  auto* model = kitModel();
  // With 3 held and 1 used, the prop stays selected with its new count; when the last one is gone,
  // keep stays empty and the first entry of the tab is selected.
  std::optional<ItemData> keep;
  if (model && using_prop_id_)
    if (const ItemData* held = model->bagData().getItem(IT::ITEM, *using_prop_id_)) keep = *held;
  setSelectedData(keep);
}

void BagScene::onSaleItem() {
  updateDatas();
  updateCells();
  // Selects the tab's first entry even if part of the sold stack remains.
  setSelectedData(std::nullopt);
}

void BagScene::onBackHome() {
  // Only the back button clears the new-item marks; they survive leaving through Button_gain.
  if (auto* model = kitModel()) model->bagData().clearNewData();
  auto& go = FastGoHelper::shared();
  // A bag opened by a jump returns through the jump record, which is then cleared; otherwise the
  // way back is the home scene.
  if (go.isGoto()) {
    go.goBackTo();
    go.clearRecord();
    return;
  }
  app().enterScene("HomeScene");
}

}  // namespace app
