/*
 * Runs a popup in which the player puts together a lineup of one master and up to six slots of
 * servants, with a link between the master and one slot. List taps, drags and a loaded record all
 * change the lineup through addHero, removeHero, selectMaster and removeMaster, which keep the
 * placed ids, the models on show and the displayed power in step. The selection marks in the lists
 * are a separate step: whoever changes the lineup calls updateCells afterwards. Losing the master
 * or the linked servant drops the link. confirm runs its checks and then hands a copy of the
 * lineup to the opener's callback.
 */
#include "app/screens/Team/TeamLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/ServantServices.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

constexpr const char* kLayout = "LineupUIall/LineupUIView";
constexpr const char* kHeadCell = "HeadUI";
constexpr const char* kTowerCell = "StrategyUIall/StrategyUIView_Tower_headUI";
constexpr const char* kNewTag = "UI/GeneralUI/icon/icon_newTag.png";
constexpr int kFloatingZ = 10;

const std::string& teamText(std::string_view key) { return kitText("teamui", key); }

// The cast drops the fraction instead of rounding, so 1234.9 is shown as 1234.
std::string fightPowerText(double power) {
  return fillText("%s：%d", {kitText("Fight_Power"), static_cast<long long>(power)});
}

// These three fetch the service on each call, so nothing here holds on to a pointer. Any of them
// may be null, and the callers test for that before use.
const ConfigData* config() { return ServantServices::current().config; }
DyDataManager* model() { return ServantServices::current().data; }
DyMaster* masters() { return ServantServices::current().masters; }

void setShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// The timeline holds one frame per star count, starting at frame 0 for one star: 3 stars stop it
// at frame 2. A count of 0 or less is clamped to frame 0 and so looks like one star.
void setStars(engine::Node* node, int stars) {
  if (node == nullptr) return;
  if (auto timeline = engine::timelineOf(*node)) timeline->gotoFrameAndPause(std::max(0, stars - 1));
}

void setImage(engine::Node* node, const std::string& image) {
  if (auto* view = dynamic_cast<engine::ImageView*>(node)) view->setImage(image);
}

// The head cells' picture takes the touches of the cell.
engine::Node* headIcon(UiMap& cell) { return cell.root() ? findBelow(*cell.root(), "Image_headIcon") : nullptr; }

void addNewTag(engine::Node& cell) {
  auto tag = engine::Sprite::create(kNewTag);
  tag->setPosition({0, TeamLayer::kNewTagAbove});
  cell.addChild(tag, 2, "Sprite_newTag");
}

// The first record of the master list of that id.
const MasterInfo* heldMaster(int id) {
  DyMaster* all = masters();
  return all ? all->master(id) : nullptr;
}

}  // namespace

// The order of the steps matters. The phase cells, link heads and slot nodes must be set up before
// setTeamData fills them; initSlots hides the stars, so running it later would hide those of
// placed servants. The tabs come before showList, which selects one of them.
TeamLayer::TeamLayer(const Team_Data& cache, Callback callback, int type, std::optional<Extra> paramas)
    : type_(type), extra_(std::move(paramas)), callback_(std::move(callback)) {
  buildLayout(kLayout);
  center_ = uimap_.find("Node_center");
  // The builder centred the node before the popup placed the layout's root at the screen's
  // middle; centre it again where the root stands now.
  if (center_ != nullptr && center_->parent() != nullptr) {
    const auto& director = engine::Director::instance();
    const engine::Vec2 middle = director.visibleOrigin() + engine::Vec2{director.visibleSize().width / 2, director.visibleSize().height / 2};
    center_->setPosition(center_->parent()->convertToNodeSpace(middle));
  }
  onRelease(uimap_.find("Button_back"), true, [this] { back(); });
  initPhase();
  if (auto* power = dynamic_cast<engine::Text*>(uimap_.find("Text_fightPower"))) power->setString(fightPowerText(0));
  initTabs();
  masterList_ = dynamic_cast<engine::PageView*>(uimap_.find("PageView"));
  // Each list's listener passes its own number, so a page event from the hidden list leaves the
  // arrows of the visible one alone.
  if (masterList_ != nullptr) masterList_->addPageEventListener([this](engine::PageView&, engine::PageViewEvent) { checkTurnBtn(1); });
  onRelease(uimap_.find("Button_left"), true, [this] {
    // heroList_ is null until the servant list is first shown, hence the test before scrolling.
    engine::PageView* list = cb_state_ == CBSTATE_MASTER ? masterList_ : heroList_.get();
    if (list != nullptr && list->currentPageIndex() > 0) list->scrollToPage(list->currentPageIndex() - 1);
    checkTurnBtn();
  });
  onRelease(uimap_.find("Button_right"), true, [this] {
    engine::PageView* list = cb_state_ == CBSTATE_MASTER ? masterList_ : heroList_.get();
    if (list != nullptr && list->currentPageIndex() + 1 < list->pages().size()) list->scrollToPage(list->currentPageIndex() + 1);
    checkTurnBtn();
  });
  initMasterGroup();
  checkTurnBtn(1);
  showList(CBSTATE_MASTER);
  initSlots();
  initDrag();
  onRelease(uimap_.find("Button_fight"), true, [this] { confirm(); });
  onRelease(uimap_.find("Button_save"), true, [this] { confirm(); });
  // Only one of the two buttons is visible, and both run confirm. The PVE and tower types show the
  // fight button, the other types the save button.
  const bool fights = type_ == Type_PVE || type_ == Type_Tower;
  setShown(uimap_.find("Button_fight"), fights);
  setShown(uimap_.find("Button_save"), !fights);
  onRelease(uimap_.find("Button_relevance"), true, [this] {
    if (!on_master_id_) return MoveMessage::show(teamText("no_master"));
    if (link_) return MoveMessage::show(teamText("has_link"));
    autoLink();
  });
  setTeamData(cache);
  // connectLink does not switch the link buttons itself, so a link restored from the record shows
  // on them only after this call.
  updateLinkBtn();
  openEffect();
}

void TeamLayer::initPhase() {
  phase_cells_.clear();
  for (int k = 1; k <= DyMaster::kCareers; ++k) {
    engine::Node* node = uimap_.find("ProjectNode_xiangxing" + std::to_string(k));
    // Each career's node gets a map of its own, because the cells contain children of the same
    // names. A missing node still adds an empty map, which keeps index k - 1 in line with career
    // k.
    UiMap cell = node ? createMap(node->shared_from_this()) : UiMap();
    setImage(cell.find("Image_xiangxing"), IconPath::churchCareerIcon(k));
    setImage(cell.find("Image_level"), IconPath::teamPhaseImg(0));
    if (auto* name = dynamic_cast<engine::Text*>(cell.find("Text_class"))) name->setString(kitItem("chinese_career_name", k));
    phase_cells_.push_back(std::move(cell));
  }
}

void TeamLayer::initTabs() {
  auto* masterTab = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_master"));
  auto* heroTab = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_servant"));
  if (masterTab == nullptr || heroTab == nullptr) return;
  // The order of the boxes must match CBSTATE_MASTER (1) and CBSTATE_HERO (2), because the
  // position reported by the group goes straight into showList.
  tabs_ = QelCheckBoxGroup::create({masterTab, heroTab}, [] { kitSound("Effect_qieye"); });
  addChild(tabs_);
  tabs_->addSubChangeCallback([this](int position) { showList(position); });
}

void TeamLayer::showList(int list) {
  auto* masterTab = uimap_.find("CheckBox_master");
  auto* heroTab = uimap_.find("CheckBox_servant");
  // The servant list is built on its first showing only. If initHeroGroup cannot build it,
  // is_init_hero_ stays false and the next showing tries again.
  if (list == CBSTATE_HERO && !is_init_hero_) initHeroGroup();
  cb_state_ = list;
  // The group is told only when it stands on another tab, since a tap on a tab also arrives here
  // through the group's callback.
  if (tabs_ && tabs_->getCurrentIndex() != list) tabs_->setSelect(list);
  // The selected tab is drawn above the other.
  if (masterTab != nullptr) masterTab->setLocalZOrder(list == CBSTATE_MASTER ? 2 : 1);
  if (heroTab != nullptr) heroTab->setLocalZOrder(list == CBSTATE_HERO ? 2 : 1);
  setShown(masterList_, list == CBSTATE_MASTER);
  setShown(heroList_.get(), list == CBSTATE_HERO);
  checkTurnBtn(list);
}

void TeamLayer::initSlots() {
  for (int k = 1; k <= kSlots; ++k) {
    // The slot's button serves as a highlight and as the anchor for the model. The touches belong
    // to the slot's panel, so the button must not take them.
    if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_servant" + std::to_string(k)))) button->setTouchEnabled(false);
    setShown(uimap_.find("Image_relevance_0" + std::to_string(k)), false);
    setShown(uimap_.find("ProjectNode_star" + std::to_string(k)), false);
    onRelease(slotPanel(k), false, [this, k] { onServentLinkTouch(k); });
  }
  onRelease(uimap_.find("Button_master"), true, [this] { onMasterBtnTouch(); });
  // disconnectLink leaves link mode and the slot marks as they are, so both are ended here too.
  onRelease(uimap_.find("Button_unrelevance"), true, [this] {
    disconnectLink();
    clearLinkImgs();
    master_isBattle_ = false;
  });
  for (auto [name, head] : {std::pair{"ProjectNode_relevanceMaster", &linkMasterHead_},
                            std::pair{"ProjectNode_revelanceServant", &linkServantHead_}}) {
    engine::Node* node = uimap_.find(name);
    if (node == nullptr) continue;
    *head = createMap(node->shared_from_this());
    setShown(head->find("Image_selected"), false);
  }
  // Without an id the heads show no master and no servant. They stay that way until selectMaster
  // and connectLink fill them.
  if (linkMasterHead_.root()) HeadUIHelper::setMaster(*linkMasterHead_.root());
  if (linkServantHead_.root()) HeadUIHelper::setHero(*linkServantHead_.root(), std::nullopt, 1, false);
}

// Adds pages until the one for the entry exists. Index 13 belongs to page 13 / 8 = 1, so a list
// with one page gets a second, and one with two is left as it is.
engine::Widget* TeamLayer::pageFor(engine::PageView& list, int index) {
  const auto page = static_cast<std::size_t>(index / MAX_NUM_ONE_PAGE);
  while (list.pages().size() <= page) {
    auto layout = engine::Panel::create();
    layout->setContentSize(list.contentSize());
    layout->setTouchEnabled(true);
    list.addPage(layout);
  }
  return list.page(page);
}

// Fills a page in two rows of four, left to right and then down. Index 13 has place 13 % 8 = 5,
// which is column 1 of row 1: x = 97 + 60 = 157 and y = 154 - 100 = 54.
void TeamLayer::placeCell(engine::PageView& list, engine::Node& cell, int index) {
  const int p = index % MAX_NUM_ONE_PAGE;
  cell.setPosition({static_cast<float>(p % 4) * CELL_WIDTH + LEFT_POS, TOP_POS - static_cast<float>(p / 4) * CELL_HEIGHT});
  pageFor(list, index)->addChild(cell.shared_from_this());
}

void TeamLayer::initMasterGroup() {
  if (masterList_ == nullptr) return;
  std::vector<MasterInfo> entries;
  // The mine type lists the masters the opener allows, in the opener's order, and leaves out those
  // not held. Without extra_ its list is empty. The other types list all held masters as
  // getSortMaster orders them.
  if (type_ == Type_Mine) {
    if (extra_)
      for (int id : extra_->ext_masters)
        if (const MasterInfo* held = heldMaster(id)) entries.push_back(*held);
  } else if (DyMaster* all = masters()) {
    entries = all->getSortMaster();
  }
  int index = 0;
  for (const MasterInfo& entry : entries) {
    UiMap cell = UiBuilder::shared().createCellNode(kHeadCell);
    if (!cell.root()) continue;
    setShown(cell.find("Image_selected"), false);
    if (masters() && masters()->isNewMaster(entry.master_id)) addNewTag(*cell.root());
    HeadUIHelper::setMaster(*cell.root(), entry.master_id, true);
    setShown(cell.find("Image_selected"), false);
    // The handler keeps the id and not the entry, which is a local copy that is gone when the tap
    // comes. onMasterCellTouch looks the master up again.
    const int id = entry.master_id;
    onRelease(headIcon(cell), true, [this, id] { onMasterCellTouch(id); });
    // index advances only for cells that are really placed, so an entry whose cell cannot be
    // created leaves no gap on the page.
    placeCell(*masterList_, *cell.root(), index++);
    master_cells_[id] = std::move(cell);
  }
  master_pages_ = static_cast<int>(masterList_->pages().size());
  updateCells();
}

// A tap on the chosen master changes nothing; it does not take the master out. Another master
// replaces the current one, and since selectMaster drops the link and ends link mode, the slot
// marks of that mode are cleared here.
void TeamLayer::onMasterCellTouch(int masterId) {
  if (on_master_id_ == masterId) return;
  const MasterInfo* master = heldMaster(masterId);
  if (master == nullptr) return;
  selectMaster(*master);
  clearLinkImgs();
  updateCells();
}

void TeamLayer::initHeroGroup() {
  if (is_init_hero_ || masterList_ == nullptr || center_ == nullptr) return;
  heroList_ = engine::PageView::create();
  // The servant list takes its size, place and drawing order from the master list, so the two
  // cover the same area and showList only has to switch their visibility.
  heroList_->setContentSize(masterList_->contentSize());
  heroList_->setPosition(masterList_->position());
  center_->addChild(heroList_, masterList_->localZOrder(), "PageView_servant");
  heroList_->addPageEventListener([this](engine::PageView&, engine::PageViewEvent) { checkTurnBtn(2); });
  std::vector<std::int64_t> entries;
  if (type_ == Type_Mine) {
    if (extra_) entries = extra_->ext_heroes;
  } else if (const DyDataManager* data = model()) {
    for (const auto& entry : ServantIndex::sortedServants(*data)) entries.push_back(entry.id);
  }
  int index = 0;
  for (std::int64_t servant : entries) {
    const HeroData* record = servantRecord(servant);
    if (record == nullptr) continue;
    HeroCell cell;
    cell.servant = servant;
    UiMap head;
    if (type_ == Type_Tower) {
      cell.map = UiBuilder::shared().createCellNode(kTowerCell);
      // The tower cell wraps the ordinary head in a nested node. head is therefore a map of that
      // inner node, while cell.map stays the whole cell, which is what gets placed on the page.
      engine::Node* holder = cell.map.find("ProjectNode_HeadUI");
      head = holder ? createMap(holder->shared_from_this()) : UiMap();
      const auto& hook = ServantServices::current().towerHpAnger;
      const ServantServices::HpAnger state = hook ? hook(servant) : ServantServices::HpAnger{};
      // hp stays at its default of 100 outside the tower type, so the check in onHeroCellTouch can
      // refuse a servant only there.
      cell.hp = state.hp;
      if (auto* life = dynamic_cast<engine::LoadingBar*>(cell.map.find("LoadingBar_life_ProgressBar"))) life->setPercent(static_cast<float>(state.hp));
      // The bar wants a percentage, so anger is scaled by Define::Max_MP: half of that maximum
      // fills the bar to 50.
      if (auto* anger = dynamic_cast<engine::LoadingBar*>(cell.map.find("LoadingBar_skill_ProgressBar")))
        anger->setPercent(static_cast<float>(state.anger * 100 / Define::Max_MP));
    } else {
      cell.map = UiBuilder::shared().createCellNode(kHeadCell);
      head = cell.map;
    }
    // updateCells dereferences the root of every stored cell, so a cell without one must not get
    // into hero_cells_.
    if (!cell.map.root() || !head.root()) continue;
    if (model() && model()->dyHero().isNewHero(record->hero_id)) addNewTag(*cell.map.root());
    HeadUIHelper::setHero(*head.root(), servant, record->advance, false);
    onRelease(headIcon(head), true, [this, servant] { onHeroCellTouch(servant); });
    placeCell(*heroList_, *cell.map.root(), index++);
    hero_cells_[servant] = std::move(cell);
  }
  hero_pages_ = static_cast<int>(heroList_->pages().size());
  is_init_hero_ = true;
  // The lineup may have been filled before this list existed, so the cells of servants already
  // placed get their marks now.
  updateCells();
}

void TeamLayer::onHeroCellTouch(std::int64_t servant) {
  auto cell = hero_cells_.find(servant);
  if (cell == hero_cells_.end()) return;
  // This test comes before the one for hp, so a placed servant can be taken out even when its hp
  // is 0.
  if (checkHeroExist(servant)) {
    removeHero(servant, 0);
    updateCells();
    return;
  }
  if (cell->second.hp <= 0) return;
  // hero_index_ is the number of placed servants plus one. With four placed it is 5 and a fifth
  // may join; with five placed it is 6, which exceeds kMaxPicked. The limit applies to picking
  // only: a record given to setTeamData may fill all six slots.
  if (hero_index_ > kMaxPicked) return MoveMessage::show(teamText("hero_max_num"));
  addHero(servant, findSpace());
  updateCells();
}

const HeroData* TeamLayer::servantRecord(std::int64_t servant) const {
  const DyDataManager* data = model();
  return data ? ServantIndex::servant(*data, servant) : nullptr;
}

// Loads the model and starts it in its "stand" action. The result may be null, and callers then go
// on without a model. Icon paths come from the global set while QelInit is running, otherwise from
// a default one kept for the whole run.
std::shared_ptr<engine::Node> TeamLayer::modelOf(int modelId) const {
  static const IconPath fallbackIcons;
  const IconPath& icons = QelInit::isRunning() ? global::IconPath() : fallbackIcons;
  ModelLoader loader(icons, {[](const std::string& path) { return engine::FileUtils::shared().exists(path); }, {}});
  auto armature = loader.loadHeroModle(modelId);
  if (armature) loader.checkAction(*armature, "stand", std::to_string(modelId));
  return armature;
}

// Slot 0 stands for the master. The button's own position is used unchanged for models added to
// center_, so both must share the same coordinates. kArmOffsetY lowers the model: a button at y
// 200 gives 175.
engine::Vec2 TeamLayer::slotPlace(int slot) const {
  engine::Node* button = uimap_.find(slot == 0 ? std::string("Button_master") : "Button_servant" + std::to_string(slot));
  if (button == nullptr) return {};
  return {button->position().x, button->position().y + kArmOffsetY};
}

engine::Node* TeamLayer::slotPanel(int slot) const { return uimap_.find("Panel_select0" + std::to_string(slot)); }

engine::Node* TeamLayer::slotModel(int slot) const {
  auto it = on_armatures_.find(slot);
  return it == on_armatures_.end() ? nullptr : it->second.get();
}

void TeamLayer::setServantBright(int slot, bool bright) {
  if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_servant" + std::to_string(slot)))) button->setHighlighted(bright);
}

// --- the lineup

void TeamLayer::setTeamData(const Team_Data& record) {
  // addHero expects free slots, so the old lineup goes first. Servants are placed next, then the
  // master, and the link last: selectMaster would drop a link made earlier, and connectLink
  // ignores a slot that is still empty.
  clearTeam();
  bool failed = false;
  for (int slot = 1; slot <= kSlots && !failed; ++slot) {
    auto named = record.heroes.find(slot);
    if (named == record.heroes.end()) continue;
    if (servantRecord(named->second) == nullptr) failed = true;
    else addHero(named->second, slot);
  }
  if (!failed) {
    const MasterInfo* master = record.master ? heldMaster(*record.master) : nullptr;
    if (master == nullptr) failed = true;
    else selectMaster(*master);
  }
  if (!failed && record.link) connectLink(*record.link);
  // One id that is not held also undoes the servants placed before it. If slots 1 and 2 are filled
  // and slot 3 names an unknown servant, all end up empty.
  if (failed) clearTeam();
  updateCells();
}

Team_Data TeamLayer::getTeamData() const {
  Team_Data team;
  team.heroes = selected_heroes_;
  team.master = on_master_id_;
  team.link = link_;
  return team;
}

void TeamLayer::clearTeam() {
  for (int slot = 1; slot <= kSlots; ++slot)
    if (selected_heroes_.count(slot) > 0) removeHero(selected_heroes_[slot], slot);
  // This also runs when no master is placed, which resets the link head, the phase grades and the
  // power display.
  removeMaster();
}

void TeamLayer::selectMaster(const MasterInfo& master) {
  // The old master is removed completely first, and the link goes with it. A caller that wants a
  // link has to make it after this call.
  removeMaster();
  const ConfigData* tables = config();
  const int icon = tables ? tables->row("st_master", master.master_id).whole("icon_id") : 0;
  if (engine::Node* button = uimap_.find("Button_master")) button->removeAllChildren();
  if (center_ != nullptr) {
    // The master counts as chosen even if no model can be loaded; on_master_ is then null while
    // on_master_id_ is set. Test on_master_id_ to learn whether there is a master.
    on_master_ = modelOf(icon);
    if (on_master_) {
      on_master_->setPosition(slotPlace(0));
      center_->addChild(on_master_, 2);
    }
  }
  on_master_id_ = master.master_id;
  if (linkMasterHead_.root()) HeadUIHelper::setMaster(*linkMasterHead_.root(), master.master_id);
  updatePhase(&master);
  // The master's phase bonus enters the power of each placed servant, so the total changes with
  // the master.
  updatePower();
}

void TeamLayer::removeMaster() {
  if (on_master_id_) {
    if (on_master_) on_master_->removeFromParent();
    on_master_.reset();
    on_master_id_.reset();
    if (link_) disconnectLink();
  }
  if (linkMasterHead_.root()) HeadUIHelper::setMaster(*linkMasterHead_.root());
  if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_master"))) button->setHighlighted(false);
  master_isBattle_ = false;
  updatePhase(nullptr);
  updatePower();
}

// The slot must be empty. Nothing here clears an earlier occupant, whose model would stay in
// center_ while hero_index_ counted the slot twice. The callers pass a slot they have emptied or
// found free.
void TeamLayer::addHero(std::int64_t servant, int slot) {
  if (slot < 1 || slot > kSlots || checkHeroExist(servant)) return;
  const HeroData* record = servantRecord(servant);
  if (record == nullptr) return;
  const ConfigData* tables = config();
  const int icon = tables ? tables->row("st_hero", servant).whole("icon_id") : 0;
  // on_armatures_ gets an entry only when a model was loaded, so it may lack slots that
  // selected_heroes_ has. slotModel returns null for those.
  if (center_ != nullptr) {
    if (auto armature = modelOf(icon)) {
      armature->setPosition(slotPlace(slot));
      center_->addChild(armature, 2);
      on_armatures_[slot] = armature;
    }
  }
  selected_heroes_[slot] = servant;
  setHeroInfo(slot);
  ++hero_index_;
  updatePower();
}

void TeamLayer::removeHero(std::int64_t servant, int slot) {
  // findHeroIndex also answers 0 for a servant that is not placed, and the next line then ends the
  // call. With a slot given, the slot alone decides and the servant's id is not compared.
  if (slot == 0) slot = findHeroIndex(servant);
  if (slot == 0 || selected_heroes_.count(slot) == 0) return;
  if (auto model = on_armatures_.find(slot); model != on_armatures_.end()) {
    model->second->removeFromParent();
    on_armatures_.erase(model);
  }
  --hero_index_;
  selected_heroes_.erase(slot);
  setShown(uimap_.find("ProjectNode_star" + std::to_string(slot)), false);
  if (auto* level = dynamic_cast<engine::Text*>(uimap_.find("Text_levelNumber" + std::to_string(slot)))) level->setString("");
  // The link names a slot, not a servant, so it must end when its slot is emptied. Otherwise it
  // would pass to whoever is placed there next.
  if (link_ == slot) {
    disconnectLink();
    master_isBattle_ = false;
  }
  updatePower();
}

void TeamLayer::changeHeroPos(int a, int b) {
  auto first = selected_heroes_.find(a);
  auto second = selected_heroes_.find(b);
  if (first == selected_heroes_.end() || second == selected_heroes_.end()) return;
  const std::int64_t heroA = first->second, heroB = second->second;
  // Both servants are taken out before either is put back, because addHero refuses a servant that
  // is still placed. Emptying a linked slot drops the link, so swapping slots 2 and 5 with the
  // link on 2 leaves the lineup unlinked.
  removeHero(heroA, a);
  removeHero(heroB, b);
  addHero(heroA, b);
  addHero(heroB, a);
}

void TeamLayer::addHeroPos(int a, int b) {
  auto moving = selected_heroes_.find(a);
  if (moving == selected_heroes_.end() || selected_heroes_.count(b) > 0) return;
  const std::int64_t hero = moving->second;
  // The old slot is emptied first for the same reason as in changeHeroPos, and a link on it is
  // lost in the same way.
  removeHero(hero, a);
  addHero(hero, b);
}

void TeamLayer::setHeroInfo(int slot) {
  auto placed = selected_heroes_.find(slot);
  const HeroData* record = placed == selected_heroes_.end() ? nullptr : servantRecord(placed->second);
  if (record == nullptr) return;
  if (auto* level = dynamic_cast<engine::Text*>(uimap_.find("Text_levelNumber" + std::to_string(slot))))
    level->setString("Lv." + std::to_string(record->level));
  engine::Node* stars = uimap_.find("ProjectNode_star" + std::to_string(slot));
  setShown(stars, true);
  setStars(stars, record->star);
}

void TeamLayer::setHeroVisible(int slot, bool visible) {
  setShown(slotModel(slot), visible);
  setShown(uimap_.find("ProjectNode_star" + std::to_string(slot)), visible);
}

// Slots start at 1, so 0 is free to mean that the servant is not placed. checkHeroExist and
// removeHero rely on this.
int TeamLayer::findHeroIndex(std::int64_t servant) const {
  for (const auto& [slot, placed] : selected_heroes_)
    if (placed == servant) return slot;
  return 0;
}

int TeamLayer::findSpace() const {
  for (int slot = 1; slot <= kSlots; ++slot)
    if (selected_heroes_.count(slot) == 0) return slot;
  return 0;
}

// --- the link

void TeamLayer::connectLink(int slot) {
  auto placed = selected_heroes_.find(slot);
  if (placed == selected_heroes_.end()) return;
  const HeroData* record = servantRecord(placed->second);
  if (linkServantHead_.root()) HeadUIHelper::setHero(*linkServantHead_.root(), placed->second, record ? record->advance : 1, false);
  link_ = slot;
  for (int k = 1; k <= kSlots; ++k) setServantBright(k, k == slot);
  connectMaster();
}

void TeamLayer::connectMaster() {
  if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_master"))) button->setHighlighted(true);
}

void TeamLayer::disconnectLink() {
  link_.reset();
  if (linkServantHead_.root()) HeadUIHelper::setHero(*linkServantHead_.root(), std::nullopt, 1, false);
  if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_master"))) button->setHighlighted(false);
  for (int k = 1; k <= kSlots; ++k) setServantBright(k, false);
  updateLinkBtn();
}

void TeamLayer::autoLink() {
  int chosen = 0;
  double best = 0;
  // The map runs through the slots in ascending order and only a strictly greater power wins. With
  // 500 in slot 1 and 800 in slots 3 and 5, slot 3 is chosen. If no power is above 0, chosen stays
  // 0 and no link is made.
  for (const auto& [slot, servant] : selected_heroes_) {
    const double power = heroPower(servant);
    if (power > best) {
      best = power;
      chosen = slot;
    }
  }
  if (chosen != 0) {
    connectLink(chosen);
    clearLinkImgs();
    master_isBattle_ = false;
  }
  updateLinkBtn();
}

void TeamLayer::updateLinkBtn() {
  setShown(uimap_.find("Button_relevance"), !link_);
  setShown(uimap_.find("Button_unrelevance"), link_.has_value());
}

// Starts link mode, in which the next tap on a filled slot makes the link. The marks show which
// slots can be tapped. While the mode is on, dragBegan refuses touches so that the tap is not
// taken for a drag.
void TeamLayer::onMasterBtnTouch() {
  if (!on_master_id_) return;
  master_isBattle_ = true;
  connectMaster();
  for (int k = 1; k <= kSlots; ++k) setShown(uimap_.find("Image_relevance_0" + std::to_string(k)), selected_heroes_.count(k) > 0);
}

void TeamLayer::onServentLinkTouch(int slot) {
  if (!master_isBattle_ || selected_heroes_.count(slot) == 0) return;
  connectLink(slot);
  clearLinkImgs();
  master_isBattle_ = false;
  updateLinkBtn();
}

void TeamLayer::clearLinkImgs() {
  for (int k = 1; k <= kSlots; ++k) setShown(uimap_.find("Image_relevance_0" + std::to_string(k)), false);
}

// --- what the lineup shows

void TeamLayer::updatePhase(const MasterInfo* master) {
  const ConfigData* tables = config();
  const DyMaster::CareerValues grades =
      master && tables ? DyMaster::getMasterPhase(*tables, master->master_id, master->master_star) : DyMaster::CareerValues{};
  for (std::size_t k = 0; k < phase_cells_.size() && k < grades.size(); ++k)
    setImage(phase_cells_[k].find("Image_level"), IconPath::teamPhaseImg(grades[k]));
}

double TeamLayer::heroPower(std::int64_t servant) const {
  const HeroData* record = servantRecord(servant);
  const ConfigData* tables = config();
  if (record == nullptr || tables == nullptr) return 0;
  // The attributes are computed on a copy, so the held record keeps its own state.
  HeroData copy = *record;
  std::vector<double> attributes = copy.getOurAttr(*tables).getFinalAttr();
  // The bonus depends on the servant's career, so changing the master can alter which servant is
  // strongest, and with it the choice of autoLink.
  if (const MasterInfo* master = on_master_id_ ? heldMaster(*on_master_id_) : nullptr) {
    const int career = tables->row("st_hero", servant).whole("career");
    DyMaster::addPhaseAttr(attributes, DyMaster::phaseBonus(*tables, master->master_id, master->master_star, career));
  }
  return HeroChecks::getHeroFightPower(attributes, copy.level);
}

void TeamLayer::updatePower() {
  double power = 0;
  // Fractions are added up before the text drops them: two servants of 100.6 give 201.2 and show
  // 201, not 200.
  for (const auto& [slot, servant] : selected_heroes_) power += heroPower(servant);
  if (auto* text = dynamic_cast<engine::Text*>(uimap_.find("Text_fightPower"))) text->setString(fightPowerText(power));
}

void TeamLayer::checkTurnBtn(std::optional<int> list) {
  const int which = list.value_or(cb_state_);
  // A list that is not on show has no say over the arrows, which both lists share.
  if (which != cb_state_) return;
  engine::PageView* view = which == CBSTATE_MASTER ? masterList_ : heroList_.get();
  const std::size_t pages = view ? view->pages().size() : 0;
  const std::size_t current = view ? view->currentPageIndex() : 0;
  setShown(uimap_.find("Button_left"), pages > 0 && current > 0);
  // Adding 1 to the unsigned index avoids pages - 1, which would wrap around for an empty list.
  // With 3 pages, page 0 shows only the right arrow, page 1 both and page 2 only the left.
  setShown(uimap_.find("Button_right"), pages > 0 && current + 1 < pages);
}

void TeamLayer::updateCells() {
  for (auto& [id, cell] : master_cells_) setShown(cell.find("Image_selected"), on_master_id_ == id);
  // The mark is searched for below the cell's root because in a tower cell it belongs to the
  // nested head.
  for (auto& [servant, cell] : hero_cells_) setShown(findBelow(*cell.map.root(), "Image_selected"), checkHeroExist(servant));
}

UiMap* TeamLayer::masterCell(int masterId) {
  auto it = master_cells_.find(masterId);
  return it == master_cells_.end() ? nullptr : &it->second;
}

UiMap* TeamLayer::heroCell(std::int64_t servant) {
  auto it = hero_cells_.find(servant);
  return it == hero_cells_.end() ? nullptr : &it->second.map;
}

// --- confirm and back

void TeamLayer::confirm() {
  auto done = [] { kitUISound("UI_zhandou"); };
  if (!on_master_id_) {
    MoveMessage::show(teamText("no_master"));
    return done();
  }
  if (!hasSelectedHero()) {
    MoveMessage::show(teamText("no_hero"));
    return done();
  }
  // The mine type wants exactly five servants, so both four and six are turned down here.
  if (type_ == Type_Mine && selectNum() != kMaxPicked) {
    MoveMessage::show(teamText("hero_num_must"));
    return done();
  }
  if (!link_) {
    // The answer arrives later, when the popup may be gone, so the handler tests the weak pointer
    // before it uses this. Closing the question without an answer counts as no. A yes makes the
    // link and runs all the checks again.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    Alert::show(teamText("title_no_link"), teamText("msg_no_link"), Alert::TYPE_YES_NO, [this, alive](std::optional<bool> yes) {
      if (!yes.value_or(false) || alive.expired()) return;
      autoLink();
      confirm();
    });
    return done();
  }
  // The lineup is copied into a local first, so the callback's argument does not depend on the
  // popup staying alive.
  const Team_Data team = getTeamData();
  // The callback may close the opener and this popup with it.
  std::weak_ptr<engine::Node> alive = shared_from_this();
  if (callback_) callback_(team);
  // From here to the expiry test no member is used, because the popup may have been destroyed in
  // the callback. type_ and close come only after that test has passed.
  if (DyDataManager* data = model()) data->dyHero().clearNewHero();
  if (DyMaster* all = masters()) all->clearNewMasters();
  done();
  if (!alive.expired() && type_ != Type_PVE) close();
}

void TeamLayer::back() {
  if (DyDataManager* data = model()) data->dyHero().clearNewHero();
  if (DyMaster* all = masters()) all->clearNewMasters();
  close();
}

// --- dragging

void TeamLayer::initDrag() {
  engine::TouchHandlers handlers;
  handlers.began = [this](const engine::Touch& touch, engine::EventControl&) { return dragBegan(touch.location); };
  handlers.moved = [this](const engine::Touch& touch, engine::EventControl&) { dragMoved(touch.location); };
  handlers.ended = [this](const engine::Touch& touch, engine::EventControl&) { dragEnded(touch.location); };
  handlers.cancelled = [this](const engine::Touch&, engine::EventControl&) { dragEnded(std::nullopt); };
  // The touch is not swallowed, so the slot panels still receive the tap that chooses a servant in
  // link mode.
  handlers.swallow = false;
  drag_ = engine::eventDispatcher().addTouch(-1, std::move(handlers));
}

bool TeamLayer::dragBegan(engine::Vec2 at) {
  // A model already being carried blocks a second touch, since floating_ and arm_index_ can
  // describe only one drag.
  if (master_isBattle_ || floating_) return false;
  for (int k = 1; k <= kSlots; ++k) {
    engine::Node* panel = slotPanel(k);
    if (panel == nullptr || !checkBtnHit(at, *panel) || selected_heroes_.count(k) == 0) continue;
    const ConfigData* tables = config();
    const int icon = tables ? tables->row("st_hero", selected_heroes_[k]).whole("icon_id") : 0;
    floating_ = modelOf(icon);
    // Nothing has been changed up to this point, so a model that fails to load leaves the slot as
    // it was and the touch unclaimed.
    if (!floating_) return false;
    // The carried model is a child of the popup itself and not of center_, so the touch point is
    // converted to the popup's coordinates. Its z order places it above the lineup.
    floating_->setPosition(convertToNodeSpace(at));
    addChild(floating_, kFloatingZ);
    arm_index_ = k;
    // The placed model is only hidden. The servant stays in selected_heroes_ for the whole drag,
    // so a cancelled one has nothing to restore but the visibility.
    setHeroVisible(k, false);
    return true;
  }
  return false;
}

void TeamLayer::dragMoved(engine::Vec2 at) {
  if (floating_) floating_->setPosition(convertToNodeSpace(at));
}

void TeamLayer::dragEnded(std::optional<engine::Vec2> at) {
  if (!floating_) return;
  // The slot is shown again before the drop is judged, which covers each ending without a move: a
  // cancelled touch, a drop outside the slots, or a release on the starting slot, as with a plain
  // tap.
  setHeroVisible(arm_index_, true);
  floating_->removeFromParent();
  floating_.reset();
  if (!at) return;
  for (int k = 1; k <= kSlots; ++k) {
    engine::Node* panel = slotPanel(k);
    if (k == arm_index_ || panel == nullptr || !checkBtnHit(*at, *panel)) continue;
    // An empty target takes the servant, while a filled one swaps with it. Only the first other
    // slot hit counts, as the loop returns after the move.
    if (selected_heroes_.count(k) == 0) addHeroPos(arm_index_, k);
    else changeHeroPos(arm_index_, k);
    updateCells();
    return;
  }
}

void TeamLayer::onExit() {
  // The drag handlers hold a bare this, so the listener is given up when the popup leaves the
  // scene. Only the constructor sets it up.
  drag_.reset();
  UILayer::onExit();
}

}  // namespace app
