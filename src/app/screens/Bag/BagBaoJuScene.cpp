/*
 * Fills the treasure bag, a grid of owned treasures beside a panel on the selected one. build
 * wires the buttons and blanks the panel; the first list comes from onEntered, and after that bag,
 * sale and use events call refresh again. refresh stores the sorted ids in baojus_ and gives each
 * cell its index into them, which a tap hands to setSelectedData. That method sets target_item_
 * and redraws the panel, and jump works on target_item_, so a selection has to come first.
 */
#include "app/screens/Bag/BagBaoJuScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/Bag/DecPickerRules.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Bag/GearLists.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/WaitingLayer.h"

#include "engine/ui/Button.h"

namespace app {

namespace {
// Values of the type column in st_treasure. A treasure that is neither of the two is drawn with
// the hp labels.
constexpr std::int64_t kExpTreasure = 0, kAttackTreasure = 1;

std::string number(double value) { return percentText(value); }
}  // namespace

BagBaoJuScene::BagBaoJuScene(MyApp& app, std::string name) : GearListScene(app, std::move(name), "beibao/BagUI_baoju") {}

std::vector<GearListScene::Slide> BagBaoJuScene::slides() const {
  return {{"Image_6", true}, {"Image_57", true}, {"Node_9", false}, {"Node_zuoce", true}, {"Node_youce", false}};
}

void BagBaoJuScene::build() {
  if (auto* node = uimap().find("ProjectNode_2")) big_ = CellHelper::initWithNode(node->shared_from_this());
  onRelease(uimap().find("Button_46"), true, [this] { jump(FastGoIds::UI_ID_Baoju_up); });
  onRelease(uimap().find("Button_46_1"), true, [this] { jump(FastGoIds::UI_ID_Baoju_refining); });
  onRelease(uimap().find("Button_21"), true, [this] { this->app().enterScene("RobScene"); });
  // The list arrives with onEntered, so the panel and the count are blanked here instead of
  // showing the layout's own texts meanwhile.
  showNothing();
  cell::setText(uimap(), "Text_num_N", "");
}

void BagBaoJuScene::onEnter() {
  GearListScene::onEnter();
  // Each subscription leaves its stop function in stops_, and onExit runs them before the base
  // class leaves.
  for (std::string_view event : {QelEvent::updateBag, QelEvent::saleItem, QelEvent::useItem})
    stops_.push_back(kitOnEvent(event, this, [this] {
      // Before the slide has ended nothing needs rebuilding, since onEntered reads the model
      // itself. Passing no index moves the selection to the first treasure, so a sold one does not
      // stay selected.
      if (entered()) refresh(std::nullopt);
    }));
}

void BagBaoJuScene::onEnterTransitionDidFinish() {
  GearListScene::onEnterTransitionDidFinish();
  // Only a scene still sliding in gets the overlay; onEntered takes it down again.
  if (entered()) return;
  waiting_ = std::make_shared<WaitingLayer>();
  waiting_->show(WaitingLayer::TYPE_CONNECT_ING);
}

void BagBaoJuScene::onExit() {
  for (auto& stop : stops_)
    if (stop) stop();
  stops_.clear();
  // Covers leaving during the slide, when onEntered has not hidden the overlay yet.
  if (waiting_) waiting_->hide();
  GearListScene::onExit();
}

void BagBaoJuScene::onEntered() {
  auto* model = kitModel();
  std::optional<std::size_t> start;
  if (model) {
    const FastGoHelper& go = FastGoHelper::shared();
    // baojus_ is still empty here, so the index is looked up in a fresh sort. refresh sorts the
    // same model the same way, which makes the index fit the list it builds.
    start = gear_list::treasureStartIndex(gear_list::baojuSort(*model), go.isGoto(), go.nCurData);
  }
  refresh(start);
  // Hidden after refresh, so that touches stay off until the cells exist.
  if (waiting_) waiting_->hide();
}

void BagBaoJuScene::refresh(std::optional<std::size_t> select) {
  auto* model = kitModel();
  if (!model) return;
  baojus_ = gear_list::baojuSort(*model);
  std::vector<engine::NodePtr> cells;
  for (std::size_t i = 0; i < baojus_.size(); ++i) {
    UiMap cell = CellHelper::createOneCell();
    // A cell that can't be made is left out of the grid while i goes on counting, so the other
    // cells' indexes still match baojus_.
    if (!cell.root()) continue;
    CellHelper::setBaojudata(cell, baojus_[i]);
    CellHelper::showNewImg(cell, false);
    cell.root()->setName("Cell_baoju_" + std::to_string(baojus_[i]));
    // The tap keeps an index, not an id, so baojus_ and the cells must be replaced together, as
    // this method does.
    onRelease(cell.find("Image_itemIcon"), false, [this, i] { setSelectedData(i); });
    cells.push_back(cell.root());
  }
  layGrid(cells);
  cell::setText(uimap(), "Text_num_N", std::to_string(baojus_.size()) + "/" + std::to_string(gear_list::treasureCapacity(*model)));
  setSelectedData(select.value_or(0));
}

void BagBaoJuScene::showNothing() {
  // Without a target jump does nothing, which keeps the level-up and refine buttons harmless on an
  // empty panel.
  target_item_.reset();
  cell::setText(uimap(), "Text_mingzi", "");
  if (big_.root()) big_.root()->setVisible(false);
  for (const char* node : {"Image_amount", "Image_shuxingkuang", "Node_button02"}) cell::setVisible(uimap(), node, false);
}

void BagBaoJuScene::setSelectedData(std::optional<std::size_t> index) {
  auto* model = kitModel();
  const std::size_t at = index.value_or(0);
  // No index means the first treasure. An empty list, an index past the end or an id the treasure
  // data no longer knows ends in a null record and the blank panel.
  const TreasureRecord* record = model && at < baojus_.size() ? model->treasureData().getItem(baojus_[at]) : nullptr;
  if (!record) return showNothing();
  target_item_ = baojus_[at];
  const TreasureData& treasures = model->treasureData();
  const Row row = model->config().row("st_treasure", record->treasure_id);
  if (big_.root()) {
    big_.root()->setVisible(true);
    CellHelper::setBaojudata(big_, *target_item_);
  }
  for (const char* node : {"Node_button02", "Image_shuxingkuang"}) cell::setVisible(uimap(), node, true);
  std::string name = row.text("name");
  // Refine level 3 adds "+3" to the name; level 0 adds nothing.
  if (record->refine_level > 0) name += "+" + std::to_string(record->refine_level);
  cell::setText(uimap(), "Text_mingzi", name);
  cell::setTextColor(uimap(), "Text_mingzi", kitQualityColor(row.whole("quality")));
  const std::int64_t kind = row.integer("type");
  // An exp treasure shows its own node in place of the attribute block, whose texts are then left
  // unfilled because the block is hidden.
  cell::setVisible(uimap(), "Node_jingyandaoju", kind == kExpTreasure);
  cell::setVisible(uimap(), "Node_nature", kind != kExpTreasure);
  if (kind != kExpTreasure) {
    const bool attack = kind == kAttackTreasure;
    cell::setText(uimap(), "Text_0", kitText("DEC", "refine_levelJ") + std::to_string(record->refine_level));
    cell::setVisible(uimap(), "Image_61", record->refine_level > 0);
    cell::setText(uimap(), "Text_N", kitText("DEC", attack ? "attack" : "hp"));
    cell::setText(uimap(), "Text_1_N", number(treasures.getAttack(*target_item_)));
    cell::setText(uimap(), "Text_281_N", kitText("DEC", attack ? "attack_bonus" : "hp_bonus"));
    cell::setText(uimap(), "Text_2_N", number(treasures.getGrowth(*target_item_)) + "%");
    cell::setText(uimap(), "Text_282_N", kitText("DEC", attack ? "attack" : "hp"));
    cell::setText(uimap(), "Text_3_N", number(treasures.getRefineAttack(*target_item_)));
  }
  // Position 0 means nobody wears it. An empty wearer name hides the line below, though its text
  // is still filled in.
  const std::string wearer = record->position != 0 ? gear_list::wearerName(*model, record->position) : std::string();
  cell::setVisible(uimap(), "Image_amount", !wearer.empty());
  cell::setText(uimap(), "Text_currentHaveUnit_N", fillText(kitText("bag", "x_wearing"), {wearer}));
  // This only sets the look of the two buttons; jump repeats the test and answers a refused tap
  // with a toast.
  const bool growable = gear_list::isCanGoTo(*model, target_item_);
  cell::setVisible(uimap(), "Image_leveup_no", !growable);
  cell::setVisible(uimap(), "Image_jinglian_no", !growable);
  for (const char* button : {"Button_46", "Button_46_1"})
    if (auto* b = dynamic_cast<engine::Button*>(uimap().find(button))) b->setBright(growable);
}

void BagBaoJuScene::jump(int navigationId) {
  auto* model = kitModel();
  if (!target_item_ || !model) return;
  if (!gear_list::isCanGoTo(*model, target_item_)) return MoveMessage::show(kitText("longDes", "notcangoto"));
  // The treasure id travels with the navigation so the way back can select it again; it has to fit
  // an int.
  FastGoHelper::shared().Goto(navigationId, FastGoIds::UI_ID_Baoju_bag, static_cast<int>(*target_item_));
}

}  // namespace app
