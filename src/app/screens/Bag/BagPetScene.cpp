/*
 * Runs the bag of pets, pet chips and food pets, its sell mode and the tutorial steps played on
 * it. onCreate builds the layout and slides it in; at the end playerOver makes the cells, sets
 * ready_ and opens a tab, and the bag events are ignored until then. updateDatas fills lists_,
 * updateCells redraws the grid from them and setSelectedData fills the panel. A fixed pool of
 * cells is reused while scrolling, with last_line_ as the row they were drawn for. Sell marks live
 * in those cells, so a redraw clears them.
 */
#include "app/screens/Bag/BagPetScene.h"
#include "app/records/DataCenter/ConstInteger.h"
#include "app/records/DataCenter/HeroTypes.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/screens/Bag/BagSellLayer.h"
#include "app/screens/Bag/PetSaleRequests.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include "player.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"

#include <cmath>

namespace app {

namespace {
using IT = Define::Item_Type;
// Player level from which the chip red marks may show: none at 7, possible at 8.
constexpr int kRedDotLevel = 8;

DyDataManager* model() { return kitModel(); }
engine::ScrollView* grid(UiMap& map) { return dynamic_cast<engine::ScrollView*>(map.find("ScrollView_cailiao")); }
void setBright(UiMap& map, const char* name, bool bright) {
  if (auto* w = dynamic_cast<engine::Widget*>(map.find(name))) w->setBright(bright);
}
std::string petName(const HeroData& pet) {
  std::string name = kitPetName(pet.id);
  // Breakup level 2 adds "+2" to the name; level 0 adds nothing.
  if (pet.breakup_level > 0) name += '+' + std::to_string(pet.breakup_level);
  return name;
}
bool redDots() { return kitPlayerLevel() >= kRedDotLevel; }
}  // namespace

BagPetScene::BagPetScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void BagPetScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("beibao/BagUI_View1");
  // Without the layout nothing is wired or scheduled, so playerOver never comes and ready_ stays
  // false.
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_1")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] {
        FastGoHelper::shared().clearRecordEx();
        onBackHome();
      });
  }
  // This button belongs to sell mode, and setSellMode shows it there.
  cell::setVisible(uimap_, "Buttonback", false);
  onRelease(uimap_.find("Buttonsell"), true, [this] { addChild(std::make_shared<BagSellLayer>(curState()), 20); });
  onRelease(uimap_.find("Buttonback"), true, [this] { OnBackSell(); });
  // Level-up passes no refusal text because growth answers a refused level-up in its own way; the
  // other three need one.
  onRelease(uimap_.find("Button_shengji"), true, [this] { growth(UI_ID_Pet_SJ, pet_bag::Growth::LevelUp, nullptr); });
  onRelease(uimap_.find("Button_tupo"), true, [this] { growth(UI_ID_Pet_TP, pet_bag::Growth::Other, "notbreakup"); });
  onRelease(uimap_.find("Button_xitong"), true, [this] { growth(UI_ID_Pet_XT, pet_bag::Growth::Other, "notcultivate"); });
  onRelease(uimap_.find("Button_baoju"), true, [this] { growth(UI_ID_Ball_SJ, pet_bag::Growth::Other, "notBall"); });
  onRelease(uimap_.find("Button_cailiao_use"), true, [this] {
    if (std::holds_alternative<std::monostate>(target_item_) || !model()) return;
    // Without a battle pet there is nobody to feed: the level-up screen would open on no pet.
    const std::int64_t target = pet_bag::foodTarget(*model());
    if (target == 0) return MoveMessage::show(kitText("bag", "NoPetToFeed"));
    FastGoHelper::shared().Goto(UI_ID_Pet_SJ, UI_ID_PetFood_bag, static_cast<int>(target));
  });
  onRelease(uimap_.find("Button_use"), true, [this] {
    // Chip id 0 means that no chip is selected.
    if (target_chip_id_ != 0 && uiKit().openGetWay) uiKit().openGetWay(target_chip_id_, static_cast<int>(IT::CHIP));
  });
  onRelease(uimap_.find("Button_buy"), true, [this] { compoundChip(); });
  if (auto* scroll = grid(uimap_)) scroll->innerContainer().removeAllChildren();
  for (const char* name : {"ProjectNode_2", "Node_cailiao", "Node_Button", "Node_press_jingling", "Image_hongdian"})
    cell::setVisible(uimap_, name, false);
  // Read before the next loop blanks Text_pinzhi; showSellPanel puts this layout text back.
  sellHint_ = cell::textOf(uimap_, "Text_pinzhi");
  for (const char* name : {"Text_mingzi", "Text_pinzhi", "Text_105_N"}) cell::setText(uimap_, name, "");
  updateDatas();
  std::vector<ImageCheckBox::TabPair> pairs;
  // The order counts: setSeleCheckBox takes the group's index as bag_type_, so a reordered row
  // would open the wrong list.
  const std::pair<const char*, const char*> tabs[] = {
      {"Node_checkbox_jingling", "item"}, {"Node_checkbox_suipian", "petball"}, {"Node_checkbox_cailiao", "cailiao"}};
  for (auto [node, key] : tabs)
    if (auto* n = uimap_.find(node))
      pairs.push_back(ImageCheckBox::initOneNode(*n, std::string("Image_") + key + "_normal", std::string("Image_") + key + "_press"));
  // The group plays the page sound on every tap, the open tab's included.
  tabs_ = ImageCheckBox::initGroup(std::move(pairs), [this](int index) { setSeleCheckBox(index); });
  if (auto* head = uimap_.find("ProjectNode_2")) bigHead_ = HeadUIHelper::initWithNode(head->shared_from_this());
  if (tabs_) ImageCheckBox::setSelectIndexEx(*tabs_, 1);
  // The entry slide: the frame and the panels come in one after another.
  struct Slide {
    const char* node;
    // Side the node starts from, as a factor of kSlideDistance: -1 begins at a smaller x than its
    // place, 1 at a larger one.
    float dx;
  };
  const Slide slides[] = {{"Image_6", -1}, {"Image_64", -1}, {"Node_checkbox_jingling", 1}, {"Node_checkbox_suipian", 1},
                          {"Node_checkbox_cailiao", 1}, {"Node_zuoce", -1}, {"Node_youce", 1}};
  float start = 0;
  for (const auto& slide : slides) {
    engine::Node* node = uimap_.find(slide.node);
    if (!node) continue;
    // The layout position is read before the node is moved aside, since it is where the slide has
    // to end.
    const engine::Vec2 home = node->position();
    // start is 0 only for the first node found, which gets the longer-named share of time,
    // kSlideSeconds; each later one takes kSlideNext and begins when the one before ends. With all
    // seven present the total is kSlideSeconds + 6 * kSlideNext, and a missing node takes no time.
    const float seconds = start == 0 ? kSlideSeconds : kSlideNext;
    node->setVisible(false);
    node->setPosition({home.x + slide.dx * kSlideDistance, home.y});
    node->runAction(engine::Sequence::create(engine::DelayTime::create(start), engine::Show::create(),
                                             engine::MoveTo::create(seconds, home)));
    start += seconds;
  }
  // Runs when the last slide ends; unscheduleAll in onExit cancels it if the scene is left
  // earlier.
  scheduleOnce([this](float) { playerOver(); }, start);
}

void BagPetScene::onEnter() {
  SceneView::onEnter();
  // A bag push redraws the grid from the lists as they stand and keeps target_item_; the events
  // below that use rebuild also reload the lists.
  stops_.push_back(kitOnEvent(QelEvent::updateBag, this, [this] {
    if (ready_) updateCells();
  }));
  // The lists come first, because the grid and the selection are both taken from them. The
  // selection returns to the first entry, as the old one may be gone.
  const auto rebuild = [this] {
    if (!ready_) return;
    updateDatas();
    updateCells();
    setSelectedData();
  };
  stops_.push_back(kitOnEvent(QelEvent::saleItem, this, rebuild));
  stops_.push_back(kitOnEvent(QelEvent::updateChip, this, [this] {
    if (ready_) onChipChange();
  }));
  stops_.push_back(kitOnEvent(QelEvent::useItem, this, rebuild));
  // This reply shows the error or the rewards and leaves the lists alone.
  stops_.push_back(kitOnReply(game_cmd::SSaleHero, [](const pro_hero::SSaleHero* reply) {
    if (!reply) return;
    if (reply->ret() != error_message::SUCCESS) return ErrMessage::show(reply->ret());
    for (const auto& r : reply->rewards()) RewardTip::addToShow(r.reward_type(), r.item_id(), r.number());
  }));
  stops_.push_back(kitOnReply(game_cmd::SBatchSaleItems, [rebuild](const pro_item::SBatchSaleItems* reply) {
    if (!reply) return;
    if (reply->ret() != error_message::SUCCESS) return ErrMessage::show(reply->ret());
    // The grid is brought up to date before the reward tips. Before ready_ the rebuild does
    // nothing, but the tips are still shown.
    rebuild();
    for (const auto& r : reply->rewards()) RewardTip::addToShow(r.reward_type(), r.item_id(), r.number());
  }));
  stops_.push_back(kitOnReply(game_cmd::SComposeChip, [this](const pro_item::SComposeChip* reply) {
    if (reply) onCompose(reply->ret());
  }));
}

void BagPetScene::onExit() {
  for (auto& stop : stops_)
    if (stop) stop();
  stops_.clear();
  // Drops a playerOver still waiting for the slide, so it can't run on a scene that was left.
  unscheduleAll();
  SceneView::onExit();
}

void BagPetScene::playerOver() {
  // The cells must exist before a tab is opened, since setCellData draws into them.
  reCreateScrollView();
  ready_ = true;
  auto& jump = FastGoHelper::shared();
  // A return from feeding opens the food tab. Any other return opens the pets with the recorded
  // pet selected, and a plain visit opens the pets at the first entry.
  if (jump.isGoto() && jump.nCurGotoType == UI_ID_PetFood_bag) {
    if (tabs_) ImageCheckBox::setSelectIndexEx(*tabs_, CellType_petFood);
    setSeleCheckBox(CellType_petFood);
  } else if (jump.isGoto()) {
    setSeleCheckBox(CellType_Pet);
    const auto wanted = jump.nCurData;
    const auto it = std::find_if(lists_.Pets.begin(), lists_.Pets.end(), [&](const HeroData& p) { return wanted && p.hero_id == *wanted; });
    // With no recorded id, or a pet no longer held, the first pet chosen by setSeleCheckBox stays
    // selected.
    if (it != lists_.Pets.end()) setSelectedData(Entry(*it));
  } else {
    setSeleCheckBox(CellType_Pet);
  }
  checkGuide();
}

void BagPetScene::reCreateScrollView() {
  updateDatas();
  auto* scroll = grid(uimap_);
  if (!scroll) return;
  scroll->innerContainer().removeAllChildren();
  // The old cells go out of the container and the pool together, so that no tap or mark refers to
  // a removed cell.
  cells_.clear();
  for (int i = 0; i < pet_bag::kCachedCells; ++i) {
    UiMap cell = HeadUIHelper::createOneCell();
    // A cell that can't be made is skipped, so the pool may hold fewer than kCachedCells; loops go
    // by cells_.size() for that reason.
    if (!cell.root()) continue;
    cell.root()->setVisible(false);
    scroll->innerContainer().addChild(cell.root());
    cells_.push_back(cell);
  }
  // -1 means that no row has been drawn. The next setCellData then draws even if unforced, and
  // markedEntries returns nothing until it has.
  last_line_ = -1;
  scroll->addEventListener([this](engine::ScrollView&, engine::ScrollViewEvent) { setCellData(false); });
}

void BagPetScene::updateDatas() {
  if (auto* m = model()) lists_ = pet_bag::buildLists(*m);
}

// Chooses the list by tab and sell mode. entryAt makes the same choice and must stay in step, or
// its bounds check would test the wrong list.
std::size_t BagPetScene::entryCount() const {
  if (bag_type_ == CellType_pet_chip) return lists_.PetChips.size();
  if (bag_type_ == CellType_Pet) return (sell_ ? lists_.PetSells : lists_.Pets).size();
  return (sell_ ? lists_.PetFoodSells : lists_.PetFoods).size();
}

BagPetScene::Entry BagPetScene::entryAt(std::size_t i) const {
  // Past the end the entry is std::monostate, which callers take as "nothing here".
  if (i >= entryCount()) return {};
  if (bag_type_ == CellType_pet_chip) return lists_.PetChips[i];
  if (bag_type_ == CellType_Pet) return (sell_ ? lists_.PetSells : lists_.Pets)[i];
  return (sell_ ? lists_.PetFoodSells : lists_.PetFoods)[i];
}

// A chip count that reaches the screen after the sale's reply must not leave a sold stack
// listed: the chip list is taken afresh, keeping the selected chip while it is still held.
void BagPetScene::onChipChange() {
  const std::int64_t selected = target_chip_id_;
  updateDatas();
  // On the other tabs fresh lists are enough, as their grid shows no chips.
  if (bag_type_ != CellType_pet_chip) return;
  updateCells();
  const auto it = std::find_if(lists_.PetChips.begin(), lists_.PetChips.end(),
                               [&](const ItemData& chip) { return chip.item_id == selected; });
  if (it != lists_.PetChips.end()) setSelectedData(Entry(*it));
  else setSelectedData();
}

void BagPetScene::setSeleCheckBox(int tab) {
  // Numbers outside 1 to 3, such as 0 or 4, open the pets.
  bag_type_ = tab >= 1 && tab <= 3 ? tab : CellType_Pet;
  updateCells();
  setSelectedData();
}

void BagPetScene::updateCells() {
  auto* m = model();
  cell::setVisible(uimap_, "Image_hongdian", m && m->bagData().ishaveCompoundChip() && redDots());
  if (auto* scroll = grid(uimap_)) {
    // The inner height follows the entry count, and the jump puts the grid back on its first row,
    // so a shorter list can't leave the view past its end.
    scroll->setInnerContainerSize({scroll->contentSize().width, pet_bag::gridHeight(entryCount())});
    scroll->jumpToTop();
  }
  // Forced, because the first row may equal last_line_ although the entries behind it have
  // changed.
  setCellData(true);
}

void BagPetScene::setCellData(bool forced) {
  showCapacity();
  auto* scroll = grid(uimap_);
  if (!scroll) return;
  const float height = scroll->innerContainerSize().height;
  // The inner container moves down from -(height - view height) at the top to 0 at the bottom.
  const float scrolled = height - scroll->contentSize().height + scroll->innerContainerPosition().y;
  // With an inner height of 1000, a view of 400 and the container at y = -450, scrolled is 1000 -
  // 400 - 450 = 150.
  const int row = pet_bag::firstRow(scrolled);
  // Within the same first row the cells already show the right entries. Leaving them alone also
  // keeps their sell marks.
  if (row == last_line_ && !forced) return;
  last_line_ = row;
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    UiMap& cell = cells_[k];
    // The cell is about to stand for another entry, so the old one's mark must not stay on it.
    HeadUIHelper::setSele(cell, false);
    // Cell k shows entry row * kPerLine + k; in row 2 the first cell shows entry 2 * kPerLine.
    const std::size_t index = static_cast<std::size_t>(row) * pet_bag::kPerLine + k;
    if (index >= entryCount()) {
      // Spare cells are hidden, and the code that reads or sets marks passes over hidden cells.
      cell.root()->setVisible(false);
      continue;
    }
    // cellPlace counts entries from 1, so index 0 is asked for as 1.
    const auto [x, below] = pet_bag::cellPlace(static_cast<int>(index + 1));
    cell.root()->setVisible(true);
    // y grows upward from the bottom of the inner container, so the distance from the top is taken
    // off its height.
    cell.root()->setPosition({x, height - below});
    const Entry entry = entryAt(index);
    if (const auto* pet = std::get_if<HeroData>(&entry)) HeadUIHelper::setCell(cell, pet->hero_id);
    else if (const auto* chip = std::get_if<ItemData>(&entry)) HeadUIHelper::setChipCell(cell, chip->item_id);
    HeadUIHelper::setNewIcon(cell, false);
    // The tap keeps its own copy of the entry and is bound again at each redraw, so it matches
    // what the cell shows.
    onRelease(cell.find("Image_tianjia"), false, [this, entry, k] {
      // In sell mode the mark is changed first, because setSelectedData then adds up the marked
      // cells.
      if (sell_ && k < cells_.size()) HeadUIHelper::setClick(cells_[k]);
      setSelectedData(entry);
    });
  }
  // The redraw took every mark off: the sell panel's totals follow.
  if (sell_) showSellPanel();
}

void BagPetScene::showCapacity() {
  auto* m = model();
  // Chips have no capacity line.
  cell::setVisible(uimap_, "Text_105_N", bag_type_ != CellType_pet_chip);
  if (!m || bag_type_ == CellType_pet_chip) return;
  std::int64_t count = 0, max = 0;
  if (bag_type_ == CellType_Pet) {
    // Counts the full pet list even in sell mode, where the grid shows PetSells instead.
    count = static_cast<std::int64_t>(lists_.Pets.size());
    max = m->roleData().getCurVipCfgfunction(Define::VIP_OpenFunctionType::SpiritBag).integer("function_value");
  } else {
    count = static_cast<std::int64_t>(lists_.PetFoods.size());
    // A constant missing from the config shows as a limit of 0.
    max = constInteger(m->config(), "biandang_max").value_or(0);
  }
  cell::setText(uimap_, "Text_105_N", std::to_string(count) + "/" + std::to_string(max));
}

void BagPetScene::setSelectedData(std::optional<Entry> entry) {
  Entry chosen = entry ? *entry : entryAt(0);
  // An entry that was passed in but is empty falls back to the first one too. With an empty list
  // chosen stays empty and the panel is cleared.
  if (std::holds_alternative<std::monostate>(chosen) && entry) chosen = entryAt(0);
  target_item_ = chosen;
  // Sell mode has one panel for the totals of the marked cells, so the single entry is not
  // described.
  if (sell_) return showSellPanel();
  for (const char* name : {"Node_CheckBox_jingling02", "Node_CheckBox_suipian02", "Text_currentHave01_N", "Text_currentHave02_N"})
    cell::setVisible(uimap_, name, false);
  cell::setVisible(uimap_, "Image_hongdian_2", false);
  cell::setVisible(uimap_, "Text_pinzhi", false);
  cell::setVisible(uimap_, "Node_press_jingling", bag_type_ == CellType_Pet);
  cell::setVisible(uimap_, "Node_Button", bag_type_ == CellType_pet_chip);
  cell::setVisible(uimap_, "Node_cailiao", bag_type_ == CellType_petFood);
  const bool empty = std::holds_alternative<std::monostate>(chosen);
  cell::setVisible(uimap_, "ProjectNode_2", !empty);
  // The pointer goes into target_item_, not the local copy; it is null when nothing is selected,
  // which showChip and showPet both handle.
  if (bag_type_ == CellType_pet_chip) return showChip(std::get_if<ItemData>(&target_item_));
  showPet(std::get_if<HeroData>(&target_item_), bag_type_ == CellType_petFood);
}

void BagPetScene::showPet(const HeroData* pet, bool food) {
  auto* m = model();
  if (!pet || !m) {
    cell::setText(uimap_, "Text_mingzi", "");
    if (food) cell::setText(uimap_, "Text_cl_jieshao_N", "");
    return;
  }
  HeadUIHelper::setCell(bigHead_, pet->hero_id);
  const Row row = m->config().row("st_hero", pet->id);
  cell::setText(uimap_, "Text_mingzi", petName(*pet));
  cell::setTextColor(uimap_, "Text_mingzi", kitQualityColor(row.whole("quality")));
  const std::string& lv = kitText("playerInfo", "LV");
  cell::setText(uimap_, "Text_morlmon_N", fillText(lv, {static_cast<long long>(pet->level)}));
  // A pet without this info, or without cultivate_info on the next line, is shown at level 0.
  cell::setText(uimap_, "Text_morlmonball_N", fillText(lv, {static_cast<long long>(pet->morlball_info ? pet->morlball_info->level : 0)}));
  cell::setText(uimap_, "Text_xuetong_N", fillText(lv, {static_cast<long long>(pet->cultivate_info ? pet->cultivate_info->cultivate_level : 0)}));
  // Food pets end here with their description, as the growth buttons belong to the pet tab.
  if (food) return cell::setText(uimap_, "Text_cl_jieshao_N", row.text("desc"));
  const bool up = pet_bag::isCanGoto(*m, pet, pet_bag::Growth::LevelUp);
  // Breakthrough, cultivation and ball share this one test; level-up has its own.
  const bool other = pet_bag::isCanGoto(*m, pet, pet_bag::Growth::Other);
  setBright(uimap_, "Button_shengji", up);
  cell::setVisible(uimap_, "Image_leveup_no", !up);
  for (const char* name : {"Button_tupo", "Button_xitong", "Button_baoju"}) setBright(uimap_, name, other);
  for (const char* name : {"Image_tupo_no", "Image_xuetong_no", "Image_jlq_no"}) cell::setVisible(uimap_, name, !other);
}

void BagPetScene::showChip(const ItemData* chip) {
  auto* m = model();
  if (!chip || !m) {
    cell::setText(uimap_, "Text_mingzi", "");
    cell::setText(uimap_, "Text_currentHaveNumber_N", "0/0");
    // Id 0 keeps the Button_use handler from opening a way to get a chip that isn't selected.
    target_chip_id_ = 0;
    return;
  }
  HeadUIHelper::setChipCell(bigHead_, chip->item_id);
  const Row row = m->config().row("st_chip", chip->item_id);
  cell::setText(uimap_, "Text_mingzi", row.text("name"));
  cell::setTextColor(uimap_, "Text_mingzi", kitQualityColor(row.whole("quality")));
  // Held against needed: 12 chips of a kind that takes 30 show as "12/30".
  cell::setText(uimap_, "Text_currentHaveNumber_N", std::to_string(chip->number) + "/" + std::to_string(row.integer("use_number")));
  target_chip_id_ = chip->item_id;
  cell::setVisible(uimap_, "Image_hongdian_2", m->bagData().isCanCompoundChip(chip->item_id) && redDots());
}

void BagPetScene::growth(int type, pet_bag::Growth test, const char* refusal) {
  auto* m = model();
  const auto* pet = std::get_if<HeroData>(&target_item_);
  if (!m) return;
  const bool food = pet && m->config().row("st_hero", pet->id).integer("type") == kFoodPetHeroType;
  // pet is dereferenced once this test passes, so isCanGoto has to refuse a null pet.
  if (!pet_bag::isCanGoto(*m, pet, test)) {
    // The level-up test toasts for itself; the other screens name their own refusal.
    if (test == pet_bag::Growth::LevelUp) {
      // The one level-up refusal worded here is for food pets.
      if (food) MoveMessage::show(kitText("longDes", "notcangoto"));
    } else {
      MoveMessage::show(kitText("longDes", refusal));
    }
    return;
  }
  // The hero id goes along so that playerOver can find the pet again on return; it has to fit an
  // int.
  FastGoHelper::shared().Goto(type, UI_ID_Pet_bag, static_cast<int>(pet->hero_id));
}

void BagPetScene::compoundChip(bool checkPetCount) {
  auto* m = model();
  if (!m) return;
  // The tutorial passes false to skip this limit, so a full bag can't hold up its compose step.
  if (checkPetCount && static_cast<double>(lists_.Pets.size()) >= m->config().constNumber("init_hero_package_limit")) {
    MoveMessage::show(kitText("bag", "PetIsFull"));
    return;
  }
  const auto* chip = std::get_if<ItemData>(&target_item_);
  // Too few chips, or no chip selected, ends without a message.
  if (!chip || chip->number < m->config().row("st_chip", chip->item_id).integer("use_number")) return;
  pro_item::CComposeChip msg;
  // showChip sets target_chip_id_ together with the panel of the same chip, so the id sent is the
  // one whose count was just checked.
  msg.set_chip_id(static_cast<std::int32_t>(target_chip_id_));
  kitSend(game_cmd::CComposeChip, msg, true);
}

void BagPetScene::onCompose(int ret) {
  auto* m = model();
  if (ret != error_message::SUCCESS) return ErrMessage::show(ret);
  if (!m) return;
  // Looked up before the lists are rebuilt below, because setSelectedData may put another chip, or
  // 0, into target_chip_id_.
  const std::int64_t pet = m->config().row("st_chip", target_chip_id_).integer("target_id");
  PetPresentation reveal;
  reveal.heroId = pet;
  reveal.fresh = true;
  reveal.closed = [this] {
    // The callback runs when the reveal closes, so the model is fetched again instead of keeping
    // the pointer from now.
    auto* data = model();
    if (!data) return;
    auto& guide = data->roleData().player_info().guide;
    // Steps 136 and 138 send the compose request and move on to 137 and 139, so these two mean
    // that the pet has just been composed. Closing the reveal turns them into 138 and 140 and goes
    // home.
    if (guide == 139 || guide == 137) {
      // The pet composed at step 137 ends the tutorial's first part (the home's helper takes
      // the player on from 138): the server holds it finished from here, so that a login
      // after it shows no tutorial, while this session goes on with the steps to 212.
      if (guide == 137) NewGuildeLayer::sendGuideCountOverEx();
      guide += 1;
      this->app().enterScene("HomeScene");
    }
  };
  Roads::shared().take(battle_road::PetAppear, reveal);
  // Reloads the lists and makes new cells, which stay hidden until updateCells draws them.
  reCreateScrollView();
  updateCells();
  setSelectedData();
  if (m->roleData().player_info().guide != 0) checkGuide();
}

// Points the guide at the control for the current step. The callbacks raise the step, and those
// whose next control is also in this bag call this method again. Steps without a case, 0 included,
// show nothing.
void BagPetScene::checkGuide() {
  auto* m = model();
  if (!m || !uiKit().showGuide) return;
  auto& guide = m->roleData().player_info().guide;
  // Cell 1 stands for entry 1 only while the first row is drawn, as it is after updateCells has
  // jumped to the top.
  const auto second = [this]() -> engine::Node* { return cells_.size() > 1 ? cells_[1].find("Image_tianjia") : nullptr; };
  // No step of this bag is a sub-step between two rows.
  if (guide != std::floor(guide)) return;
  switch (static_cast<std::int64_t>(guide)) {
    case 38:
    case 58:
      if (auto* target = second())
        uiKit().showGuide(*target, static_cast<int>(guide), [this] {
          // Selecting comes before the step is raised, because step 39 or 59 then works on
          // target_item_.
          setSelectedData(entryAt(1));
          if (auto* data = model()) data->roleData().player_info().guide += 1;
          checkGuide();
        });
      break;
    case 39:
    case 59:
      if (auto* button = uimap_.find(guide == 39 ? "Button_shengji" : "Button_tupo"))
        uiKit().showGuide(*button, static_cast<int>(guide), [this] {
          auto* data = model();
          const auto* pet = std::get_if<HeroData>(&target_item_);
          if (!data || !pet) return;
          // Read before the increment below, which would turn 39 into 40 and send the player to
          // the breakthrough screen.
          const bool levelUp = data->roleData().player_info().guide == 39;
          data->roleData().player_info().guide += 1;
          data->teamFormationData().nCurSelePet = 2;
          FastGoHelper::shared().Goto(levelUp ? UI_ID_Pet_SJ : UI_ID_Pet_TP, UI_ID_Pet_bag, static_cast<int>(pet->hero_id));
        });
      break;
    // A login from the save of the pet's level-up (43) or breakthrough (61) comes to this bag
    // (the rows' screen) with that growth done: the tutorial goes on where the growth screen
    // would have taken it, at home.
    case 43:
    case 61:
      // Step 43 becomes 46 and step 61 becomes 62.
      guide = guide == 43 ? 46 : 62;
      app().enterScene("HomeScene");
      break;
    case 119:
    case 135:
      if (auto* chips = uimap_.find("Node_checkbox_suipian"))
        uiKit().showGuide(*chips, static_cast<int>(guide), [this] {
          if (tabs_) ImageCheckBox::setSelectIndexEx(*tabs_, CellType_pet_chip);
          // Opens the chip list and selects its first chip, the one that step 120 or 136 then
          // composes.
          setSeleCheckBox(CellType_pet_chip);
          if (auto* data = model()) data->roleData().player_info().guide += 1;
          checkGuide();
        });
      break;
    case 120:
    case 136:
    case 138:
      if (auto* button = uimap_.find("Button_buy"))
        uiKit().showGuide(*button, static_cast<int>(guide), [this] {
          auto* data = model();
          if (!data) return;
          // Steps 120 and 136 save the step's checkpoint; 138 ends the tutorial's first part on
          // the server (the local step goes on).
          auto& step = data->roleData().player_info().guide;
          if (step == 138) NewGuildeLayer::sendGuideCountOverEx();
          else NewGuildeLayer::sendCurGuideCount();
          // Raised before the request goes out, so the reply finds 121, 137 or 139; the closing
          // reveal acts on the last two.
          step += 1;
          compoundChip(false);
        });
      break;
    default: break;
  }
}

void BagPetScene::OnSell() { setSellMode(true); }

void BagPetScene::OnBackSell() { setSellMode(false); }

void BagPetScene::setSellMode(bool on) {
  // Before playerOver there are no cells to redraw, so the switch is ignored.
  if (!ready_) return;
  // Set first, since entryCount and entryAt choose between the full and the sale lists by it.
  sell_ = on;
  updateCells();
  setSelectedData();
  cell::setVisible(uimap_, "Buttonback", on);
  cell::setVisible(uimap_, "Buttonsell", !on);
}

// Reads the marks back from the visible cells of the pool, so an entry scrolled out of the pool
// doesn't count. The index comes from last_line_, which must therefore be the row the cells were
// drawn for.
std::vector<BagPetScene::Entry> BagPetScene::markedEntries() const {
  std::vector<Entry> marked;
  if (last_line_ < 0) return marked;
  for (std::size_t k = 0; k < cells_.size(); ++k)
    if (cells_[k].root() && cells_[k].root()->isVisible() && HeadUIHelper::getSele(cells_[k]))
      marked.push_back(entryAt(static_cast<std::size_t>(last_line_) * pet_bag::kPerLine + k));
  return marked;
}

// Swaps the single entry's panel for the count and total price of the marked cells. Two marked
// pets priced 100 and 250 give a count of 2 and 350 gold; with nothing marked both are 0.
void BagPetScene::showSellPanel() {
  for (const char* name : {"ProjectNode_2", "Node_press_jingling", "Node_Button", "Node_cailiao", "Image_hongdian_2"})
    cell::setVisible(uimap_, name, false);
  cell::setVisible(uimap_, "Text_pinzhi", true);
  cell::setText(uimap_, "Text_pinzhi", sellHint_);
  cell::setText(uimap_, "Text_mingzi", "");
  const bool chips = bag_type_ == CellType_pet_chip;
  cell::setVisible(uimap_, "Node_CheckBox_jingling02", !chips);
  cell::setVisible(uimap_, "Node_CheckBox_suipian02", chips);
  const auto marked = markedEntries();
  std::int64_t gold = 0;
  if (auto* m = model())
    for (const Entry& entry : marked) {
      if (const auto* pet = std::get_if<HeroData>(&entry)) gold += pet_bag::salePrice(*m, *pet);
      else if (const auto* chip = std::get_if<ItemData>(&entry)) gold += pet_bag::salePrice(*m, *chip);
    }
  for (const char* name : {"Text_currentHave01_N", "Text_currentHave02_N"}) cell::setVisible(uimap_, name, true);
  cell::setText(uimap_, "Text_currentHave01_N", fillText(kitText("bag", "sell_sele"), {static_cast<long long>(marked.size())}));
  cell::setText(uimap_, "Text_currentHave02_N",
                fillText(kitText("bag", chips ? "sell_obtainPet" : "sell_obtain"), {static_cast<long long>(gold)}));
}

void BagPetScene::OnSellPet() {
  // The ids are gathered before asking, because a redraw while the question is open would clear
  // the marks.
  std::vector<std::int64_t> ids;
  for (const Entry& entry : markedEntries())
    if (const auto* pet = std::get_if<HeroData>(&entry)) ids.push_back(pet->hero_id);
  Alert::show(kitText("bag", "sell"), kitText("bag", "sell_pet"), Alert::TYPE_YES_NO, [ids](std::optional<bool> yes) {
    // An alert closed without an answer counts as no.
    if (yes.value_or(false)) pet_sale::sellPets(ids);
  });
}

void BagPetScene::OnSellPetChip() {
  // Whole stacks are copied, so the sale uses the numbers held when the question was put.
  std::vector<ItemData> stacks;
  for (const Entry& entry : markedEntries())
    if (const auto* chip = std::get_if<ItemData>(&entry)) stacks.push_back(*chip);
  Alert::show(kitText("bag", "sell"), kitText("bag", "sell_pet_chip"), Alert::TYPE_YES_NO, [stacks](std::optional<bool> yes) {
    if (yes.value_or(false)) pet_sale::sellChipStacks(stacks);
  });
}

void BagPetScene::chooseAllPet(int quality, bool on) { markQuality(quality, on, false); }

void BagPetScene::chooseAllPetChip(int quality, bool on) { markQuality(quality, on, true); }

// Sets or clears the marks of the drawn cells of one quality and leaves the other cells as they
// are. Outside sell mode, or before a row is drawn, it does nothing.
void BagPetScene::markQuality(int quality, bool on, bool chips) {
  auto* m = model();
  if (!m || !sell_ || last_line_ < 0) return;
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    if (!cells_[k].root() || !cells_[k].root()->isVisible()) continue;
    const Entry entry = entryAt(static_cast<std::size_t>(last_line_) * pet_bag::kPerLine + k);
    // Stays -1 for an entry of the other kind, so a real quality doesn't match it.
    std::int64_t q = -1;
    if (const auto* pet = std::get_if<HeroData>(&entry); pet && !chips) q = m->config().row("st_hero", pet->id).integer("quality");
    if (const auto* chip = std::get_if<ItemData>(&entry); chip && chips) q = m->config().row("st_chip", chip->item_id).integer("quality");
    if (q == quality) HeadUIHelper::setSele(cells_[k], on);
  }
  // The totals depend on the marks, so they are taken after the loop.
  showSellPanel();
}

void BagPetScene::onBackHome() {
  if (auto* m = model()) m->bagData().clearNewData();
  app().enterScene("HomeScene");
}

}  // namespace app
