/*
 * Shows servants and masters as two horizontal card strips in one scroll view: owned entries, a
 * divider line, then those still to be summoned. initData builds the id lists, and a timer creates
 * the cards one step at a time, so card i of a tab stands for entry i of that tab's combined list.
 * Record events rebuild the lists and refill the existing cards in place. A tap opens a detail
 * layer or sends a chip compose request, whose reply refreshes the cards and shows what was
 * earned. The guide points at some of these same cards, so it is tied to the loader's progress.
 */
#include "app/screens/hero/HeroScene.h"
#include "app/screens/hero/ServantReads.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/DyMaster.h"
#include "app/records/hero/ServantRedPoints.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/ServantRoads.h"
#include "app/roads/ServantServices.h"
#include "app/screens/hero/HeroInfoLayer.h"
#include "app/screens/hero/HeroPreviewLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_item.pb.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using ServantUi::configRow;
using ServantUi::setImage;
using ServantUi::setLabel;
using ServantUi::setShown;
using ServantUi::withNumber;

constexpr const char* kLayout = "HeroUIall/HeroUIView";
constexpr const char* kCardLayout = "HeroUIall/HeroUIView_heroFrame";
constexpr float kSlideSeconds = 0.1f;
constexpr float kInputLock = 1.1f;
constexpr float kMusicFade = 2;
constexpr float kCardY = 270;
constexpr float kListCardWidth = 165, kListCardHeight = 430;

using ServantReads::model;

void changeMusic(const char* path) {
  if (QelInit::isRunning()) global::QelSound().delayChangeMusic(path, kMusicFade);
}

// A name read top to bottom: every character on a line of its own.
std::string verticalName(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    // The lead byte of a UTF-8 character gives its length: 0x41 is below 0x80 and takes one byte,
    // 0xE8 is below 0xF0 and takes three. Splitting at fixed bytes would tear such characters
    // apart. substr stops at the end of the string, so a cut-off last character does not read past
    // it.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out += name.substr(i, length);
    out += '\n';
    i += length;
  }
  return out;
}


// The red point pulses while it shows.
void showRedPoint(engine::Node* dot, bool shown) {
  if (dot == nullptr) return;
  // Stopping and resetting first keeps a repeated call from stacking a second pulse, and keeps a
  // dot hidden in mid-pulse from coming back at an odd size.
  dot->stopAllActions();
  dot->setScale(1);
  dot->setVisible(shown);
  if (shown)
    dot->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.4f, 1.0f))));
}

std::int64_t masterChipsHeld(const DyDataManager& data, std::int64_t chipId) {
  return data.bagData().itemNum(chipId, Define::Item_Type::CHIP);
}

}  // namespace

// Gives the centre x of a card. Unowned cards are pushed right by the line's width: with 3 owned,
// card 2 sits at 2.5 * kCellWidth and card 3 at 3.5 * kCellWidth + kLineWidth, which leaves the
// gap the divider stands in.
float HeroScene::cellX(std::size_t index, bool owned) {
  return kCellWidth * static_cast<float>(index) + kCellWidth / 2 + (owned ? 0 : kLineWidth);
}

void HeroScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode(kLayout);
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("ProjectNode_coinDiamondPower")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { onBackHome(); });
  }
  changeMusic("sound/UI/UI_yingling.mp3");
  const float screenWidth = engine::Director::instance().visibleSize().width;
  if (auto* strip = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"))) {
    strip->setDirection(engine::ScrollDirection::Horizontal);
    // The strip spans the screen, so clipping it only cuts the cards at the screen's own edge.
    strip->setClippingEnabled(true);
    // The shared pointer keeps the divider alive while the strip is emptied and the line is taken
    // from its old parent; a raw pointer could dangle before it is added back.
    std::shared_ptr<engine::Node> line;
    if (engine::Node* found = uimap_.find("Node_line")) line = found->shared_from_this();
    strip->removeAllChildren();
    // Each tab has a group of its own, so switching tabs only shows one and hides the other and
    // the cards already made are kept. Both must exist before changeTab below, which sets their
    // visibility.
    heroGroup_ = std::make_shared<engine::Node>();
    masterGroup_ = std::make_shared<engine::Node>();
    strip->addChild(heroGroup_);
    strip->addChild(masterGroup_);
    if (line) {
      line->removeFromParent();
      // The line waits hidden beyond the right edge until loadOneCell reaches it and slides it in.
      // Its z order of 10 puts it above both card groups.
      line->setPosition({screenWidth + kLineWidth / 2, kCardY});
      line->setVisible(false);
      strip->addChild(line, 10);
    }
  }
  initData();
  const std::pair<const char*, int> boxes[] = {{"CheckBox_servant", HERO_TAB_HERO}, {"CheckBox_master", HERO_TAB_MASTER}};
  for (const auto& [name, tabNumber] : boxes) {
    auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(name));
    if (box == nullptr) continue;
    // The kind of checkbox event is ignored. changeTab sets both boxes from the tab number, so
    // tapping the box of the current tab leaves it ticked instead of clearing it.
    box->addEventListener([this, tabNumber = tabNumber](engine::CheckBox&, engine::CheckBoxEvent) { changeTab(tabNumber); });
    auto dot = std::make_shared<engine::ImageView>();
    dot->setImage(IconPath::redPointIcon());
    dot->setContentSize({22, 22});
    dot->setPosition({box->contentSize().width - 6, box->contentSize().height - 6});
    dot->setVisible(false);
    box->addChild(dot, 3);
    (tabNumber == HERO_TAB_HERO ? heroRedPoint_ : masterRedPoint_) = dot;
  }
  changeTab(HERO_TAB_HERO);
  hero_load_index = master_load_index = 0;
  scheduleUpdate([this](float dt) {
    if (dt <= 0) return;
    loadTimer_ += dt;
    // The small tolerance keeps frame times that add up to just under kLoadStep from costing a
    // whole extra frame. The timer restarts from zero, so a long frame makes one card and does not
    // catch up with several at once.
    if (loadTimer_ + 1e-4f < kLoadStep) return;
    loadTimer_ = 0;
    loadOneCell();
  });
  holdInput(kInputLock);
  checkRedPoint();
}

void HeroScene::onEnter() {
  SceneView::onEnter();
  // The stop functions returned by these subscriptions are collected in stop_, and onExit runs
  // them, so no callback that captures this stays registered after the scene is left.
  stop_.push_back(kitOnReply(game_cmd::SComposeChip, [this](const pro_item::SComposeChip* m) { onCompose(m); }));
  for (auto event : {QelEvent::HeroUpdate, QelEvent::HeroBaojuInfoUpdate})
    stop_.push_back(kitOnEvent(event, this, [this] { updateHeroCells(); }));
  stop_.push_back(kitOnEvent(QelEvent::MasterUpdate, this, [this] { updateMasterCells(); }));
  stop_.push_back(kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }));
  scheduleOnce([this](float) { checkGuide(); }, 0);
}

void HeroScene::onExit() {
  for (auto& stop : stop_)
    if (stop) stop();
  stop_.clear();
  // A lock whose time has not run out goes with the scene, or home would stay untouchable.
  locks_.clear();
  SceneView::onExit();
}

// Rebuilds the four id lists from the current records, and from their sizes the strip widths and
// divider positions. It runs again on each refresh, which is how a newly summoned entry moves from
// the unowned list to the owned one. The lists are cleared first, so a missing model leaves the
// servant lists empty.
void HeroScene::initData() {
  ownHeroes_.clear();
  noneHeroes_.clear();
  ownMasters_.clear();
  noneMasters_.clear();
  DyDataManager* data = model();
  const DyMaster* masters = ServantServices::current().masters;
  if (data != nullptr) {
    for (const auto& entry : ServantIndex::sortedServants(*data)) ownHeroes_.push_back(entry.id);
    std::vector<std::pair<bool, std::int64_t>> unowned;
    if (const auto table = data->config().load("st_hero")) {
      for (std::size_t i = 0; i < table->rowCount(); ++i) {
        const std::int64_t id = table->row(i).integer("config_id");
        // Servant rows are dropped if their id is kLastServantId or higher, if the servant is
        // owned, or if it has no chip. Masters are treated differently below: one without a chip
        // row is still listed, as not ready.
        if (id >= kLastServantId || ServantIndex::servant(*data, id) != nullptr) continue;
        const auto chip = ServantRedPoints::servantChip(*data, id);
        if (chip.chipId == 0) continue;
        // Readiness is worked out once here and stored with the id, so the sort compares plain
        // values and does not count chips again for each comparison.
        unowned.push_back({ServantRedPoints::chipsHeld(*data, chip.chipId) >= chip.need, id});
      }
    }
    // Ready entries first, then by id.
    std::sort(unowned.begin(), unowned.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first : a.second < b.second;
    });
    for (const auto& [ready, id] : unowned) noneHeroes_.push_back(id);
  }
  if (masters != nullptr)
    for (const auto& m : masters->getSortMaster()) ownMasters_.push_back(m.master_id);
  if (data != nullptr) {
    std::vector<std::pair<bool, std::int64_t>> unowned;
    if (const auto table = data->config().load("st_master")) {
      for (std::size_t i = 0; i < table->rowCount(); ++i) {
        const std::int64_t id = table->row(i).integer("config_id");
        if (masters != nullptr && masters->master(static_cast<int>(id)) != nullptr) continue;
        const Row chip = ChipData(*data).hasTarget(id, Define::Chip_Type::MASTER);
        const bool ready = chip && masterChipsHeld(*data, chip.integer("config_id")) >= chip.integer("use_number");
        unowned.push_back({ready, id});
      }
    }
    // Same order as for servants: with id 7 not ready and ids 12 and 30 ready, the list becomes
    // 12, 30, 7.
    std::sort(unowned.begin(), unowned.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first : a.second < b.second;
    });
    for (const auto& [ready, id] : unowned) noneMasters_.push_back(id);
  }
  // The divider's width is counted even when nothing is left to summon. With 5 owned and 3 unowned
  // servants the strip is 8 * kCellWidth + kLineWidth wide, and the divider's centre is at 5 *
  // kCellWidth + kLineWidth / 2, the middle of the gap that cellX leaves.
  herogroupsize = kCellWidth * static_cast<float>(ownHeroes_.size() + noneHeroes_.size()) + kLineWidth;
  mastergroupsize = kCellWidth * static_cast<float>(ownMasters_.size() + noneMasters_.size()) + kLineWidth;
  hero_line_pos = kCellWidth * static_cast<float>(ownHeroes_.size()) + kLineWidth / 2;
  master_line_pos = kCellWidth * static_cast<float>(ownMasters_.size()) + kLineWidth / 2;
}

// Turns a strip index into an entry, owned ones first. With 5 owned and 3 unowned, index 6 is the
// second unowned entry, and index 8 is past the end and gives a default Entry.
HeroScene::Entry HeroScene::entryAt(int tab, std::size_t index) const {
  const auto& own = tab == HERO_TAB_HERO ? ownHeroes_ : ownMasters_;
  const auto& none = tab == HERO_TAB_HERO ? noneHeroes_ : noneMasters_;
  if (index < own.size()) return {own[index], true};
  if (index < own.size() + none.size()) return {none[index - own.size()], false};
  return {};
}

void HeroScene::changeTab(int tab) {
  const std::pair<const char*, int> boxes[] = {{"CheckBox_servant", HERO_TAB_HERO}, {"CheckBox_master", HERO_TAB_MASTER}};
  for (const auto& [name, tabNumber] : boxes)
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(name))) box->setSelected(tabNumber == tab);
  auto* strip = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  // Before the first switch tab_type is empty and so differs from either tab, which makes the call
  // in onCreate run the whole switch. Tapping the current tab skips this block and only scrolls
  // back to the left.
  if (tab_type != tab) {
    // Set before the refresh, because refreshCells moves the divider and resizes the strip only
    // for the tab that tab_type names.
    tab_type = tab;
    const bool heroes = tab == HERO_TAB_HERO;
    if (heroes) updateHeroCells();
    else updateMasterCells();
    if (strip) strip->setInnerContainerSize({heroes ? herogroupsize : mastergroupsize, kStripHeight});
    setShown(heroGroup_.get(), heroes);
    setShown(masterGroup_.get(), !heroes);
    setLabel(uimap_.find("Text_weizhaohuanziyang"), kitText("heroui", heroes ? "uncall_hero" : "uncall_master"));
  }
  if (strip) strip->jumpToLeft();
}

// Puts a node at x, either at once or with a slide from beyond the right edge. Running actions are
// stopped first, or an earlier move would drag the node away from its new place.
void HeroScene::place(engine::Node& node, std::size_t index, float x, bool slide) {
  const float screenWidth = engine::Director::instance().visibleSize().width;
  node.stopAllActions();
  // Only as many nodes slide as whole cells fit on the screen. On a screen 1000 wide with cells of
  // 180, floor(5.55) is 5, so indices 0 to 4 slide and later ones, which start out of view, are
  // placed directly.
  if (slide && static_cast<float>(index) < std::floor(screenWidth / kCellWidth)) {
    node.setPosition({screenWidth + kCellWidth / 2, kCardY});
    node.runAction(engine::MoveTo::create(kSlideSeconds, {x, kCardY}));
  } else {
    node.setPosition({x, kCardY});
  }
}

// Does one loader step for the tab now showing: the divider or a single card. Each tab has its own
// index and line flag, so a switch pauses one strip and resumes the other where it stopped.
void HeroScene::loadOneCell() {
  if (!tab_type) return;
  const int tab = *tab_type;
  const bool heroes = tab == HERO_TAB_HERO;
  std::size_t& index = heroes ? hero_load_index : master_load_index;
  bool& lineDone = heroes ? load_line_hero : load_line_master;
  const std::size_t owned = (heroes ? ownHeroes_ : ownMasters_).size();
  const std::size_t total = owned + (heroes ? noneHeroes_ : noneMasters_).size();
  // The divider takes a step of its own once the owned cards are out: with 2 owned the steps are
  // card 0, card 1, line, card 2. With none owned the line comes first. The flag is set before the
  // node is looked up, so a layout without the line does not hold the loader here.
  if (index >= owned && !lineDone) {
    lineDone = true;
    if (engine::Node* line = uimap_.find("Node_line")) {
      line->setVisible(true);
      place(*line, owned, linePosition(tab), true);
    }
    return;
  }
  if (index >= total) return;
  UiMap cell = UiBuilder::shared().createCellNode(kCardLayout);
  // Returning before the index moves means the same card is tried again on the next step.
  if (!cell.root()) return;
  // The cell's root widget takes the card's size, so the card centres on its place.
  cell.root()->setContentSize({kListCardWidth, kListCardHeight});
  cell.root()->setAnchorPoint({0.5f, 0.5f});
  (heroes ? heroGroup_ : masterGroup_)->addChild(cell.root());
  if (auto* highlight = dynamic_cast<engine::Widget*>(cell.find("Image_clickEffect"))) highlight->setSwallowTouches(false);
  if (engine::Node* dot = cell.root()->childByTag(kRedPointTag)) showRedPoint(dot, false);
  auto& cells = heroes ? hero_cells : master_cells;
  // The card must be in the list before fillCard runs, since that looks it up by index. One push
  // for each index step keeps list position and strip position equal.
  cells.push_back({cell, entryAt(tab, index).id});
  fillCard(tab, index);
  place(*cell.root(), index, cellX(index, index < owned), true);
  bool guideTarget = false;
  // The guide uses fixed places: the first servant card if owned, the third servant card if
  // unowned, and the second master card if unowned. The pointers are raw; the group that received
  // the card keeps it alive. The id is stored beside the pointer because a later refresh can give
  // the same card to another entry.
  if (heroes && index == 0 && owned > 0) {
    first_cell = cell.root().get();
    first_hero_id = cells.back().id;
    guideTarget = true;
  }
  if (heroes && index == 2 && index >= owned) {
    first_none_hero_cell = cell.root().get();
    first_none_hero_id = cells.back().id;
    guideTarget = true;
  }
  if (!heroes && index == 1 && index >= owned) {
    first_master_cell = cell.root().get();
    first_master_id = cells.back().id;
    guideTarget = true;
  }
  ++index;
  // The guide's first look may come before the loader has made the card its step points at
  // (the first unowned servant is the third card, 0.3 s in): look again once it exists, unless
  // this step's pointer is already up.
  DyDataManager* data = model();
  if (guideTarget && data && pointedStep_ != data->roleData().player_info().guide) checkGuide();
}

// Fills a card that already exists, both when it is new and on a refresh. The id is written again
// each time, because after a summon the same position can stand for a different entry.
void HeroScene::fillCard(int tab, std::size_t index) {
  auto& cells = tab == HERO_TAB_HERO ? hero_cells : master_cells;
  if (index >= cells.size()) return;
  const Entry entry = entryAt(tab, index);
  Card& card = cells[index];
  card.id = entry.id;
  DyDataManager* data = model();
  if (tab == HERO_TAB_HERO) {
    const HeroData* record = entry.owned && data ? ServantIndex::servant(*data, entry.id) : nullptr;
    // An owned servant without a record falls back to star 1 and advance 1. Star 0 is passed only
    // for unowned ones and hides their star row.
    if (entry.owned) setCell(card.map, entry.id, record ? record->star : 1, record ? record->advance : 1, true);
    else setCell(card.map, entry.id, 0, 1, false);
  } else {
    const DyMaster* masters = ServantServices::current().masters;
    const MasterInfo* record = entry.owned && masters ? masters->master(static_cast<int>(entry.id)) : nullptr;
    setMasterCell(card.map, entry.id, record ? record->master_star : 0, entry.owned);
  }
}

void HeroScene::setChipCounter(UiMap& cell, std::int64_t chipId, std::int64_t held, std::int64_t need, bool ready) {
  setLabel(cell.find("Text_fenzi"), std::to_string(held));
  setLabel(cell.find("Text_fenmu"), std::to_string(need));
  setShown(cell.find("Button_word_clickCall"), ready);
  if (auto* call = dynamic_cast<engine::Widget*>(cell.find("Button_word_clickCall"))) {
    call->setSwallowTouches(false);
    // The handler holds its own copy of the chip id, so a tap does not depend on where the card
    // stands in the lists by then.
    onRelease(call, false, [this, chipId] { compoundChip(chipId); });
  }
}

void HeroScene::setCell(UiMap& cell, std::int64_t heroId, int star, int advance, bool isget) {
  const Row hero = configRow("st_hero", heroId);
  setImage(cell.find("Image_hero"), IconPath::heroBodyIcon(hero.whole("icon_id")));
  setLabel(cell.find("Text_name"), verticalName(hero.text("name")));
  if (engine::Node* stars = cell.find("ProjectNode_star")) {
    // Star 0 means there is nothing to show: the row turns fully transparent, and setStars is
    // given 1 in place of 0.
    stars->setOpacity(star == 0 ? 0 : 255);
    ServantUi::setStars(stars, star == 0 ? 1 : star);
  }
  DyDataManager* data = model();
  // A record can be found only when the model exists, so the check for a record below also covers
  // the use of *data.
  const HeroData* record = isget && data ? ServantIndex::servant(*data, heroId) : nullptr;
  showRedPoint(cell.root()->childByTag(kRedPointTag),
               record != nullptr && ServantRedPoints::checkOneHeroRedPoint(*data, *record));
  setImage(cell.find("Image_frame"), IconPath::HeroListAdvanceIcon(advance));
  setShown(cell.find("Image_class"), true);
  setImage(cell.find("Image_class"), IconPath::careerIcon(hero.whole("career")));
  setShown(cell.find("Node_unclock"), !isget);
  if (engine::Node* highlight = cell.find("Image_clickEffect")) highlight->setOpacity(0);
  auto* picture = dynamic_cast<engine::Widget*>(cell.find("Image_hero"));
  auto* highlight = dynamic_cast<engine::Widget*>(cell.find("Image_clickEffect"));
  if (!isget) {
    const auto chip = data ? ServantRedPoints::servantChip(*data, heroId) : ServantRedPoints::ChipNeed{};
    const std::int64_t held = data && chip.chipId ? ServantRedPoints::chipsHeld(*data, chip.chipId) : 0;
    // Without a chip both counts can be 0, and 0 >= 0 would pass as ready, so the chip id is
    // tested as well.
    const bool ready = chip.chipId != 0 && held >= chip.need;
    setChipCounter(cell, chip.chipId, held, chip.need, ready);
    if (picture) {
      // While chips are short, a tap on the picture opens the preview. Once there are enough, the
      // picture stops taking touches and the call button is shown for the summon. Touches are not
      // swallowed, so the scroll view can still react to a drag that starts on a card.
      picture->setTouchEnabled(!ready);
      picture->setSwallowTouches(false);
      onRelease(picture, false, [this, heroId] {
        UILayer::show<HeroPreviewLayer>(heroId, [this](std::int64_t chipId) { compoundChip(chipId); });
      });
    }
    if (highlight) highlight->setTouchEnabled(false);
    return;
  }
  // A card first filled as unowned comes through here after the summon, so the preview tap has to
  // be switched off and the highlight switched on.
  if (picture) picture->setTouchEnabled(false);
  if (highlight) {
    highlight->setTouchEnabled(true);
    highlight->setSwallowTouches(false);
    // The widget holds this listener, so a shared pointer to itself inside it would form a cycle
    // and keep the widget alive for good. The weak one is locked for each touch.
    std::weak_ptr<engine::Node> weak = highlight->shared_from_this();
    highlight->addTouchEventListener([this, heroId, weak](engine::Widget&, engine::TouchEventType type) {
      auto node = weak.lock();
      if (!node) return;
      if (type == engine::TouchEventType::Began) node->setOpacity(255);
      if (type == engine::TouchEventType::Ended || type == engine::TouchEventType::Canceled) node->setOpacity(0);
      if (type == engine::TouchEventType::Ended) {
        // The position is searched at tap time, because the lists may have been rebuilt and sorted
        // anew since the listener was set, and a stored index could open a neighbour. An id that
        // is no longer owned opens nothing.
        const auto it = std::find(ownHeroes_.begin(), ownHeroes_.end(), heroId);
        if (it != ownHeroes_.end()) openCard(HERO_TAB_HERO, static_cast<std::size_t>(it - ownHeroes_.begin()));
      }
    });
  }
}

// Master counterpart of setCell. Masters have no class icon and no advance level, so the icon is
// hidden and the frame is fixed at level 1.
void HeroScene::setMasterCell(UiMap& cell, std::int64_t masterId, int star, bool isget) {
  const Row master = configRow("st_master", masterId);
  setImage(cell.find("Image_hero"), IconPath::masterBodyIcon(master.whole("icon_id")));
  setLabel(cell.find("Text_name"), verticalName(master.text("name")));
  if (engine::Node* stars = cell.find("ProjectNode_star")) {
    stars->setOpacity(star == 0 ? 0 : 255);
    ServantUi::setStars(stars, star == 0 ? 1 : star);
  }
  DyDataManager* data = model();
  const DyMaster* masters = ServantServices::current().masters;
  showRedPoint(cell.root()->childByTag(kRedPointTag),
               isget && masters && data && masters->checkOneMasterStarRedPoint(*data, static_cast<int>(masterId)));
  setImage(cell.find("Image_frame"), IconPath::HeroListAdvanceIcon(1));
  setShown(cell.find("Image_class"), false);
  setShown(cell.find("Node_unclock"), !isget);
  if (engine::Node* highlight = cell.find("Image_clickEffect")) highlight->setOpacity(0);
  auto* picture = dynamic_cast<engine::Widget*>(cell.find("Image_hero"));
  auto* highlight = dynamic_cast<engine::Widget*>(cell.find("Image_clickEffect"));
  // No preview is opened for masters, so the picture takes no touches whether the master is owned
  // or not.
  if (picture) picture->setTouchEnabled(false);
  if (!isget) {
    // A master without a chip row shows 0/0 and cannot be summoned.
    const Row chip = data ? ChipData(*data).hasTarget(masterId, Define::Chip_Type::MASTER) : Row();
    const std::int64_t chipId = chip ? chip.integer("config_id") : 0;
    // A chip row can be present only if the model was, so *data is used only under that condition.
    const std::int64_t held = chip ? masterChipsHeld(*data, chipId) : 0;
    const std::int64_t need = chip ? chip.integer("use_number") : 0;
    setChipCounter(cell, chipId, held, need, chip && held >= need);
    if (highlight) highlight->setTouchEnabled(false);
    return;
  }
  if (highlight) {
    highlight->setTouchEnabled(true);
    highlight->setSwallowTouches(false);
    std::weak_ptr<engine::Node> weak = highlight->shared_from_this();
    highlight->addTouchEventListener([this, masterId, weak](engine::Widget&, engine::TouchEventType type) {
      auto node = weak.lock();
      if (!node) return;
      if (type == engine::TouchEventType::Began) node->setOpacity(255);
      if (type == engine::TouchEventType::Ended || type == engine::TouchEventType::Canceled) node->setOpacity(0);
      if (type == engine::TouchEventType::Ended) {
        const auto it = std::find(ownMasters_.begin(), ownMasters_.end(), masterId);
        if (it != ownMasters_.end()) openCard(HERO_TAB_MASTER, static_cast<std::size_t>(it - ownMasters_.begin()));
      }
    });
  }
}

// Opens the detail layer of an owned entry. The index counts within the owned list, which matches
// the strip index because owned cards come first. An index past the end does nothing, which covers
// the guide asking for card 0 when no servant is owned.
void HeroScene::openCard(int tab, std::size_t index) {
  if (tab == HERO_TAB_MASTER) {
    if (index >= ownMasters_.size()) return;
    if (auto layer = PopupRegistry::shared().create("MasterLayer", static_cast<int>(ownMasters_[index]))) addChild(layer, 5);
    return;
  }
  if (index >= ownHeroes_.size()) return;
  DyDataManager* data = model();
  const HeroData* record = data ? ServantIndex::servant(*data, ownHeroes_[index]) : nullptr;
  // A card whose record went away opens nothing.
  if (record == nullptr) return MoveMessage::show(kitText("heroui", "record_missing"));
  addChild(std::make_shared<HeroInfoLayer>(record->id), 5);
}

// Brings the existing cards of one tab up to date after its records changed. It creates none and
// leaves the loader's index alone, so cards not made yet still come from loadOneCell and are then
// filled from the new lists.
void HeroScene::refreshCells(int tab) {
  checkRedPoint();
  initData();
  const bool heroes = tab == HERO_TAB_HERO;
  // Both tabs share the one divider node, so only the showing tab may move it. If that tab's
  // loader has not reached the line yet, it is parked off screen and hidden again, even if the
  // other tab had it in view.
  if (engine::Node* line = uimap_.find("Node_line"); line && tab_type == tab) {
    line->stopAllActions();
    const bool placed = heroes ? load_line_hero : load_line_master;
    const float screenWidth = engine::Director::instance().visibleSize().width;
    line->setPosition({placed ? linePosition(tab) : screenWidth + kLineWidth / 2, kCardY});
    line->setVisible(placed);
  }
  auto& cells = heroes ? hero_cells : master_cells;
  const std::size_t owned = (heroes ? ownHeroes_ : ownMasters_).size();
  const std::size_t total = owned + (heroes ? noneHeroes_ : noneMasters_).size();
  // Both limits matter: there are fewer cards than entries while the loader is running, and there
  // could be fewer entries than cards if a list became shorter.
  for (std::size_t i = 0; i < cells.size() && i < total; ++i) {
    fillCard(tab, i);
    cells[i].map.root()->stopAllActions();
    // A change in the owned count moves cards even when their index stays. When owned goes from 3
    // to 4, card 3 loses the divider's offset and goes from 3.5 * kCellWidth + kLineWidth to 3.5 *
    // kCellWidth. Stopping its slide first keeps an old target from winning.
    cells[i].map.root()->setPosition({cellX(i, i < owned), kCardY});
  }
  if (auto* strip = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView")); strip && tab_type == tab)
    strip->setInnerContainerSize({heroes ? herogroupsize : mastergroupsize, kStripHeight});
}

void HeroScene::updateHeroCells() { refreshCells(HERO_TAB_HERO); }
void HeroScene::updateMasterCells() { refreshCells(HERO_TAB_MASTER); }

void HeroScene::compoundChip(std::int64_t chipId) {
  // The chip is remembered here because onCompose reads the summoned kind and target from this id,
  // not from the reply.
  target_chip_id = chipId;
  pro_item::CComposeChip request;
  request.set_chip_id(static_cast<std::int32_t>(chipId));
  kitSend(game_cmd::CComposeChip, request);
}

void HeroScene::onCompose(const pro_item::SComposeChip* reply) {
  if (reply == nullptr) return;
  // A refused request shows its error and leaves the cards as they are.
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The summoned kind is the chip's own, whichever tab shows now.
  const Row chip = configRow("st_chip", target_chip_id);
  const bool master = chip.integer("chip_type") == static_cast<int>(Define::Chip_Type::MASTER);
  if (master) updateMasterCells();
  else updateHeroCells();
  EarnCard card;
  // The chip's target is the id of the servant or master it summons; the reward type says which of
  // the two the id belongs to.
  card.item_id = chip.integer("target_id");
  card.reward_type = static_cast<int>(master ? Define::Reward_Type::RW_MASTER : Define::Reward_Type::RW_HERO);
  Roads::shared().take(servant_road::EarnCardOnly, card);
}

// Sets the dots on the two tab boxes. Without a model, or for masters without their record, the
// dot is hidden.
void HeroScene::checkRedPoint() {
  DyDataManager* data = model();
  const DyMaster* masters = ServantServices::current().masters;
  if (heroRedPoint_) heroRedPoint_->setVisible(data && ServantRedPoints::checkHeroRedPoint(*data));
  if (masterRedPoint_) masterRedPoint_->setVisible(data && masters && masters->checkRedPoint(*data));
}

void HeroScene::onBackHome() {
  app().enterScene("HomeScene");
  changeMusic("sound/UI/UI_main.mp3");
}

// Blocks touches for a time by keeping a guard in locks_. The timer holds only a weak pointer, so
// clearing locks_ in onExit frees the guard at once and not when the timer would have run out.
// Overlapping calls each have a guard of their own, and a timer removes only the one it was made
// for.
void HeroScene::holdInput(float seconds) {
  auto lock = std::make_shared<TouchLock::Guard>(TouchLock::shared());
  locks_.push_back(lock);
  std::weak_ptr<TouchLock::Guard> weak = lock;
  scheduleOnce([this, weak](float) {
    auto held = weak.lock();
    locks_.erase(std::remove(locks_.begin(), locks_.end(), held), locks_.end());
  }, seconds);
}

// Points the guide at a node and, when it is tapped, sets the guide step to next before running
// then, so whatever that action triggers already sees the new step.
void HeroScene::guideTap(engine::Node* target, float wait, std::int64_t next, std::function<void()> then) {
  // A card that is not made yet arrives here as null. Leaving before pointedStep_ is set lets
  // loadOneCell see that this step has no pointer and call checkGuide again once the card exists.
  if (target == nullptr) return;
  if (DyDataManager* data = model()) pointedStep_ = data->roleData().player_info().guide;
  auto show = [target, next, then = std::move(then)] {
    NewGuildeLayer::show(target, [next, then] {
      if (DyDataManager* data = model()) data->roleData().player_info().guide = next;
      if (then) then();
    });
  };
  if (wait <= 0) return show();
  // Input is held for as long as the pointer is delayed, so the player cannot tap elsewhere before
  // it appears.
  holdInput(wait);
  scheduleOnce([show](float) { show(); }, wait);
}

// Looks at the current guide step and raises the pointer that belongs to it on this scene. Steps
// not handled here do nothing, so it can be called on each guide event.
void HeroScene::checkGuide() {
  DyDataManager* data = model();
  if (data == nullptr) return;
  const double at = data->roleData().player_info().guide;
  // The top bar's helper node sits inside the bar; the back button is one of the bar's names.
  engine::Node* back = top_ && top_->rootNode() ? top_->uimap().find("Button_back") : nullptr;
  auto sendGuide = [](std::int64_t guide) {
    pro_player::CGuideCount request;
    request.set_guide(static_cast<std::int32_t>(guide));
    kitSend(game_cmd::CGuideCount, request, false);
  };
  auto openFirst = [this] { openCard(HERO_TAB_HERO, 0); };
  auto home = [this] { onBackHome(); };
  // The half steps (33.5, 49.5, ...) after a detail layer closed: the back button leads home.
  for (const double half : {33.5, 49.5, 68.5, 81.5, 105.5})
    if (at == half) return guideTap(back, 0, static_cast<std::int64_t>(half + 0.5), home);
  // Halves are exact in a double, so the comparison above is reliable, and 33.5 leads on to step
  // 34. Other fractions stop here; rounding down would turn 30.5 into 30 and point at the first
  // card again.
  if (at != std::floor(at)) return;
  const auto step = static_cast<std::int64_t>(at);
  switch (step) {
    case 30: return guideTap(first_cell, 1, 31, openFirst);
    case 65: return guideTap(first_cell, 1, 66, openFirst);
    case 77: return guideTap(first_cell, 1, 78, openFirst);
    case 101: return guideTap(first_cell, 1, 102, openFirst);
    case 35:
      return guideTap(first_master_cell, 1, 36, [this, sendGuide] {
        // The guide step has already moved to 36 when this runs, so the finished step is sent as a
        // literal 35. The chip is looked up at the tap from the id saved with the card.
        sendGuide(35);
        const Row chip = model() ? ChipData(*model()).hasTarget(first_master_id, Define::Chip_Type::MASTER) : Row();
        if (chip) compoundChip(chip.integer("config_id"));
      });
    case 36: return guideTap(back, 0, 38, home);
    case 47:
      return guideTap(first_none_hero_cell, 1, 48, [this, sendGuide] {
        sendGuide(47);
        const auto chip = model() ? ServantRedPoints::servantChip(*model(), first_none_hero_id) : ServantRedPoints::ChipNeed{};
        if (chip.chipId) compoundChip(chip.chipId);
      });
    case 48:
      return guideTap(first_none_hero_cell, 0.3f, 49, [this] {
        // Opens the servant summoned in step 47 by its saved id, not by card position, because the
        // refresh after the summon may have given the third card to another entry. If the record
        // has not arrived, no layer opens.
        DyDataManager* m = model();
        if (m && ServantIndex::servant(*m, first_none_hero_id)) addChild(std::make_shared<HeroInfoLayer>(first_none_hero_id), 5);
      });
    default: break;
  }
}

}  // namespace app
