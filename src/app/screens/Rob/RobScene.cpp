/*
 * Runs the robbing hub around one selection: treasures_ holds the list, selected_ a 1-based place
 * in it, and fillPanel draws the details from both. onCreate builds the view and restores a
 * recorded selection; onEnter subscribes to replies and events, and onExit ends those
 * subscriptions. A bag change redraws only the panel, while an accepted combine or a RobSucc event
 * goes through rebuild, which reads the list anew and finds the selection again by curbaoju_id_,
 * because places can shift.
 */
#include "app/screens/Rob/RobScene.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/QELutil/OpenChecks.h"
#include "app/records/Rob/RobRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Rob/RobLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <algorithm>

namespace app {

namespace {

// Slots count from 1 in the compose_ columns and the layout's node names, but from 0 in the
// vectors, hence the slot - 1 at each lookup.
constexpr int kSlots = 5;
// Values of the player's guide step. guide() acts on 175, 177 and 178 and does nothing at 176,
// which is set when the fragment step is tapped.
constexpr int kGuideFragment = 175;
constexpr int kGuideRob = 176;
constexpr int kGuideCombine = 177;
constexpr int kGuideLineup = 178;

std::string fragmentNode(int slot) { return "FileNode_daoju_" + std::to_string(slot); }

// The fragment ids of a treasure's slots 1 to 5 (0 = no fragment in that slot).
std::vector<std::int64_t> slotsOf(std::int64_t treasure) {
  // The result has five entries even when the treasure has no config row, so callers may index it
  // by slot - 1 or call front() without a size test.
  std::vector<std::int64_t> slots;
  const Row row = kitRow("st_treasure", treasure);
  for (int slot = 1; slot <= kSlots; ++slot) slots.push_back(row ? row.integer("compose_" + std::to_string(slot)) : 0);
  return slots;
}

// Without a data model the count is 0, so the fragment is treated as missing.
std::int64_t held(std::int64_t item) {
  DyDataManager* model = kitModel();
  return model ? model->bagData().itemNum(item, Define::Item_Type::ITEM) : 0;
}

// The red dots, the combine button and the one-key tap share this one test, so they agree on what
// counts as a full set.
bool canCombine(std::int64_t treasure) {
  DyDataManager* model = kitModel();
  return model && OpenChecks(*model, PlayModeRecords{}, nullptr).isCanSynthetic(treasure);
}

// The rule weighs the player's level and VIP level against the vip_treasure constant; without a
// data model the one-key rob counts as closed.
bool oneKeyOpenForPlayer() {
  DyDataManager* model = kitModel();
  if (model == nullptr) return false;
  return rob_rules::oneKeyOpen(model->roleData().player_info().level, model->roleData().vip_info().vip_level,
                               kitConstInt("vip_treasure"));
}

int guideStep() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().guide : 0;
}

// Changes the step in the player data in memory; no request is sent from here.
void setGuideStep(int step) {
  if (DyDataManager* model = kitModel()) model->roleData().player_info().guide = step;
}

}  // namespace

RobScene::RobScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
RobScene::~RobScene() = default;

void RobScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("Duobao/duobao_main");
  if (!ui_.root()) return;
  addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_property")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] {
      if (DyDataManager* model = kitModel()) model->treasureData().resetRobTreasureData();
      this->app().enterScene("OtherPKScene");
    });
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    engine::Node* node = ui_.find(fragmentNode(slot));
    // A slot whose node is missing still gets an empty map, which keeps fragments_[slot - 1] in
    // step with the slot numbers.
    fragments_.push_back(node ? CellHelper::initWithNode(node->shared_from_this()) : UiMap{});
    onRelease(fragments_.back().find("Image_itemIcon"), true, [this, slot] { tapFragment(slot); });
  }
  onRelease(ui_.find("Image_border"), true, [this] {
    PopupRegistry::shared().show("RobBaojuInfoLayer", static_cast<int>(selectedTreasure()));
  });
  onRelease(ui_.find("Button_zuo"), true, [this] { step(-1); });
  onRelease(ui_.find("Button_you"), true, [this] { step(1); });
  onRelease(ui_.find("Button_hecheng"), true, [this] { combine(); });
  onRelease(ui_.find("Button_onekey"), true, [this] { oneKey(); });
  onRelease(ui_.find("Button_xingyuncao"), true, [] { PopupRegistry::shared().show("RobUseGrassLayer"); });
  onRelease(ui_.find("Button_reward"), true, [] { PopupRegistry::shared().show("RobRewardLayer"); });
  onRelease(ui_.find("Button_help"), true, [] { PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::DB)); });

  readList();
  DyDataManager* model = kitModel();
  // A recorded treasure of 0 means there is nothing to restore: the first place is selected and
  // the list stays at its top.
  const auto [recorded, offset] = model ? model->treasureData().getRobTreasureData() : std::pair<std::int64_t, double>{0, 0};
  selected_ = 1;
  if (recorded != 0) {
    const auto at = std::find(treasures_.begin(), treasures_.end(), recorded);
    // The index becomes a 1-based place: a treasure found at index 2 gives 3. One that has left
    // the list leaves the selection at 1.
    if (at != treasures_.end()) selected_ = static_cast<int>(at - treasures_.begin()) + 1;
  }
  buildList();
  // Has to follow buildList, which resizes the content and jumps to the top and would undo the
  // restored offset.
  if (recorded != 0)
    if (auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_baoju")))
      list->setInnerContainerPosition({list->innerContainerPosition().x, static_cast<float>(offset)});
  curbaoju_id_ = selectedTreasure();
  fillPanel();
  drawTaskDot();
  // Called once directly, so the countdown is right at once instead of after the first interval.
  tick();
  schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
}

void RobScene::onEnter() {
  SceneView::onEnter();
  // Each registration returns a function that ends it. undo_ collects these for onExit, so
  // handlers that hold this are not left behind when the scene goes, and a new entry does not
  // register them twice.
  undo_.push_back(kitOnReply(game_cmd::STreasureCombine, [this](const pro_treasure::STreasureCombine* reply) {
    if (reply == nullptr) return kitShowError(error_message::FAILUE);
    onCombine(*reply);
  }));
  // Redraws counts, masks and dots but does not read the treasure list again; that is left to
  // rebuild.
  undo_.push_back(kitOnEvent(QelEvent::updateBag, this, [this] { fillPanel(); }));
  undo_.push_back(kitOnEvent(QelEvent::RobSucc, this, [this] { rebuild(); }));
  undo_.push_back(kitOnEvent(QelEvent::DayChange, this, [this] { drawTaskDot(); }));
  guide();
  // A level gained in a rob battle is announced on the way back.
  tipsLeveUpLayer::show();
}

void RobScene::onExit() {
  for (auto& undo : undo_) undo();
  undo_.clear();
  SceneView::onExit();
}

// Converts the 1-based place to an id; 0 stands for no selection, as with an empty list.
std::int64_t RobScene::selectedTreasure() const {
  if (selected_ < 1 || selected_ > static_cast<int>(treasures_.size())) return 0;
  return treasures_[static_cast<std::size_t>(selected_ - 1)];
}

void RobScene::readList() {
  DyDataManager* model = kitModel();
  treasures_ = model ? OpenChecks(*model, PlayModeRecords{}, nullptr).readDateSyntheticTreasure() : std::vector<std::int64_t>{};
}

// Only the vertical position is needed; openOpponents records it and onCreate puts it back.
double RobScene::listOffset() const {
  auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_baoju"));
  return list ? list->innerContainerPosition().y : 0;
}

void RobScene::buildList() {
  rows_.clear();
  auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_baoju"));
  if (list == nullptr) return;
  list->removeAllChildren();
  // The content grows with the rows but never falls below the view. Five treasures need 600: in a
  // view 500 high the content becomes 600 and the row centres stand at 540, 420 and so on down to
  // 60.
  const float height = std::max(list->contentSize().height, kRowHeight * static_cast<float>(treasures_.size()));
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
  for (std::size_t i = 0; i < treasures_.size(); ++i) {
    UiMap row = CellHelper::createOneCell();
    if (!row.root()) continue;
    CellHelper::setBaojuStaticCell(row, treasures_[i]);
    row.root()->setScale(kCellScale);
    row.root()->setPosition(list->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
    list->addChild(row.root());
    // The handler keeps the place, not the id, so it fits the list it was built from; a changed
    // list needs new rows, which rebuild provides.
    const int position = static_cast<int>(i) + 1;
    onRelease(row.find("Image_itemIcon"), false, [this, position] { select(position); });
    rows_.push_back(std::move(row));
  }
}

// The range test also covers an empty list, where no place is valid, and whatever place step()
// passes in.
void RobScene::select(int position) {
  if (position == selected_ || position < 1 || position > static_cast<int>(treasures_.size())) return;
  selected_ = position;
  // Kept in step with selected_, since rebuild looks for this id and would otherwise jump back to
  // an earlier treasure.
  curbaoju_id_ = selectedTreasure();
  fillPanel();
}

void RobScene::step(int delta) { select(rob_rules::stepSelection(selected_, static_cast<int>(treasures_.size()), delta)); }

// Draws what depends on the selection or the bag without touching the rows' number or order, so a
// bag event can call it without losing the scroll position.
void RobScene::fillPanel() {
  for (std::size_t i = 0; i < rows_.size() && i < treasures_.size(); ++i) {
    CellHelper::setSeleSell(rows_[i], static_cast<int>(i) + 1 == selected_);
    CellHelper::setRedDot(rows_[i], canCombine(treasures_[i]));
  }
  if (auto* button = dynamic_cast<engine::Widget*>(ui_.find("Button_onekey"))) button->setBright(oneKeyOpenForPlayer());
  const std::int64_t treasure = selectedTreasure();
  cell::setVisible(ui_, "Image_hongdian_2", canCombine(treasure));
  const Row row = kitRow("st_treasure", treasure);
  const int type = row ? row.whole("type") : 0;
  // Type 1 is attack and 2 defence; other values, and a treasure without a config row, take the
  // exp text.
  const char* kind = type == 1 ? "attack_baoju" : type == 2 ? "def_baoju" : "exp_baoju";
  const engine::Color3B colour = kitQualityColor(row ? row.whole("quality") : 1);
  cell::setText(ui_, "Text_atk_or_def", kitText("rob", kind));
  cell::setTextColor(ui_, "Text_atk_or_def", colour);
  cell::setText(ui_, "Text_equip_name", row ? row.text("name") : std::string());
  cell::setTextColor(ui_, "Text_equip_name", colour);
  cell::setImage(ui_, "Image_baoju", IconPath::baojuIcon(row ? row.whole("icon_id") : 0));

  // The non-zero slots take the places of a centred row, in slot order.
  const std::vector<std::int64_t> slots = slotsOf(treasure);
  // With fragments in slots 1, 2 and 4, shown is 3 and these slots take places 0, 1 and 2; slots 3
  // and 5 are hidden and leave no gap.
  const int shown = static_cast<int>(std::count_if(slots.begin(), slots.end(), [](std::int64_t id) { return id != 0; }));
  const std::vector<float> places = rob_rules::fragmentPlaces(shown);
  const engine::Node* centre = ui_.find("Node_fragments");
  // The places are offsets from Node_fragments, or from x 0 when the layout has no such node.
  const float centreX = centre ? centre->position().x : 0;
  int place = 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    engine::Node* node = ui_.find(fragmentNode(slot));
    if (node == nullptr) continue;
    const std::int64_t fragment = slots[static_cast<std::size_t>(slot - 1)];
    node->setVisible(fragment != 0);
    if (fragment == 0) continue;
    // place moves on only for a slot that has a fragment, so it stays below shown and within
    // places.
    node->setPositionX(centreX + places[static_cast<std::size_t>(place++)]);
    UiMap& cell = fragments_[static_cast<std::size_t>(slot - 1)];
    const std::int64_t count = held(fragment);
    CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::ITEM), fragment, count);
    // The mask marks a fragment the player has none of, the same condition under which a tap opens
    // the opponent list.
    CellHelper::setMask(cell, count == 0);
  }
}

void RobScene::tapFragment(int slot) {
  const std::vector<std::int64_t> slots = slotsOf(selectedTreasure());
  if (slot < 1 || slot > kSlots) return;
  const std::int64_t fragment = slots[static_cast<std::size_t>(slot - 1)];
  if (fragment == 0) return;
  // A fragment already held leads to the ways of getting it; only a missing one goes on to the
  // opponents.
  if (held(fragment) > 0) {
    if (uiKit().openGetWay) uiKit().openGetWay(fragment, static_cast<int>(Define::Item_Type::ITEM));
    return;
  }
  openOpponents(fragment);
}

void RobScene::openOpponents(std::int64_t fragment) {
  // Recorded before the popup opens, because a rob started there leads to the battle screen; a hub
  // created afterwards reads both values back in onCreate.
  if (DyDataManager* model = kitModel()) model->treasureData().setRobTreasureData(selectedTreasure(), listOffset());
  RobLayer::show(fragment);
}

void RobScene::combine() {
  const std::int64_t treasure = selectedTreasure();
  // Tested here so that an incomplete set gets a message without a request; the server's reply
  // still decides.
  if (!canCombine(treasure)) return MoveMessage::show(kitText("rob", "not_enough_equip"));
  curbaoju_id_ = treasure;
  pro_treasure::CTreasureCombine request;
  request.set_treasure_id(static_cast<std::int32_t>(treasure));
  kitSend(game_cmd::CTreasureCombine, request);
}

void RobScene::onCombine(const pro_treasure::STreasureCombine& reply) {
  // A refusal only shows its code: no reward popup, no task progress and no rebuild.
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  // Counted towards the rob tasks only now that the server accepted it.
  if (DyDataManager* model = kitModel()) model->treasureData().OnTreasureCombine(curbaoju_id_);
  RewardAlert::show({RewardInfo{static_cast<int>(Define::Item_Type::TREASURE), curbaoju_id_, 1}});
  rebuild();
  kitSound("Effect_baojuhecheng");
  // A combine started from the guide has already set step 178, so this call goes on to TeamScene.
  guide();
}

void RobScene::rebuild() {
  readList();
  // The id is looked up in the new list before curbaoju_id_ is overwritten below. If it is now at
  // index 3, place 4 is selected; if it is gone, the first place is, and curbaoju_id_ follows it.
  const auto at = std::find(treasures_.begin(), treasures_.end(), curbaoju_id_);
  selected_ = at != treasures_.end() ? static_cast<int>(at - treasures_.begin()) + 1 : 1;
  buildList();
  curbaoju_id_ = selectedTreasure();
  fillPanel();
  drawTaskDot();
}

void RobScene::oneKey() {
  DyDataManager* model = kitModel();
  const DyTollgate* tollgate = BattleServices::current().tollgate;
  // Vigor counts as enough when getCanPVPNumber5() gives at least 1; without a tollgate service it
  // counts as short.
  const bool vigor = tollgate && tollgate->getCanPVPNumber5() > 0;
  // The rule gets the three facts together and picks one outcome, so the order in which the
  // obstacles are reported is settled there and not here.
  switch (rob_rules::onOneKey(oneKeyOpenForPlayer(), canCombine(selectedTreasure()), vigor)) {
    case rob_rules::OneKeyTap::NotOpen: return MoveMessage::show(kitText("rob", "notcanonekey"));
    case rob_rules::OneKeyTap::AlreadyComplete: return MoveMessage::show(kitText("rob", "notcancollected"));
    case rob_rules::OneKeyTap::NoVigor:
      // The use-several popup of the vigor items when some are held, the vigor toast otherwise.
      if (model) model->bagData().AddJLEx();
      return;
    case rob_rules::OneKeyTap::Prompt:
      curbaoju_id_ = selectedTreasure();
      PopupRegistry::shared().show("RobPromptLayer", static_cast<int>(curbaoju_id_));
      return;
  }
}

void RobScene::tick() {
  DyDataManager* model = kitModel();
  const ProtectionState truce = model ? model->treasureData().getCaoTime() : ProtectionState{};
  cell::setVisible(ui_, "Text_xingyuncao_time", truce.protectedNow);
  if (truce.protectedNow) cell::setText(ui_, "Text_xingyuncao_time", kitText("rob", "FreeTimeRemaining") + truce.text);
  // Refreshed with the countdown as well, so a change in the tasks that came without an event
  // shows at the next tick.
  drawTaskDot();
}

void RobScene::drawTaskDot() {
  DyDataManager* model = kitModel();
  cell::setVisible(ui_, "Image_hongdian", model && model->treasureData().isCanGetTreasureReward());
}

void RobScene::guide() {
  const int step = guideStep();
  // Without the showGuide hook nothing of the guide runs, not even the move to TeamScene.
  if (!uiKit().showGuide) return;
  if (step == kGuideFragment) {
    engine::Node* first = ui_.find(fragmentNode(1));
    if (first == nullptr) return;
    uiKit().showGuide(*first, kGuideFragment, [this] {
      // Moved on before the list opens, so entering this scene again does not show the fragment
      // step a second time.
      setGuideStep(kGuideRob);
      const std::vector<std::int64_t> slots = slotsOf(selectedTreasure());
      // Opens the opponents directly, without the held test of tapFragment; an empty first slot
      // opens nothing.
      if (slots.front() != 0) openOpponents(slots.front());
    });
  } else if (step == kGuideCombine) {
    engine::Node* button = ui_.find("Button_hecheng");
    if (button == nullptr) return;
    uiKit().showGuide(*button, kGuideCombine, [this] {
      // Set before combine(), because onCombine calls guide() after a success and must find the
      // new step.
      setGuideStep(kGuideLineup);
      combine();
    });
  } else if (step == kGuideLineup) {
    app().enterScene("TeamScene");
  }
}

}  // namespace app
