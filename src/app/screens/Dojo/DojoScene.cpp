/*
 * Drives the dojo: a row of training slots, each with its pet, and the exp potions fed to the
 * selected pet. onEnter subscribes to replies and events and asks for the slots; the reply fills
 * DojoData, from which the row is rebuilt, and a timer then redraws the growing exp. Taps send
 * requests, and the slots change when a successful reply arrives. Feeding runs ahead of the
 * server: potions are counted down locally while one is held, sent as a single use at the end, and
 * corrected from the bag and the pet when the result comes.
 */
#include "app/screens/Dojo/DojoScene.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/Dojo/DojoData.h"
#include "app/roads/HomeServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Dojo/DojoChooseServantLayer.h"
#include "app/screens/Dojo/DojoUpgradeLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_item.pb.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace app {

namespace {

constexpr const char* kLayout = "DojoUIall/DojoUIView";
constexpr const char* kItemLayout = "DojoUIall/DojoUIView_item";
constexpr int kSoftGuide = 2;
constexpr float kRiseSeconds = 0.5f, kFadeSeconds = 0.2f, kPageSeconds = 0.2f;

const std::string& dojoText(std::string_view key) { return kitText("dojoui", key); }

DyDataManager* model() { return ServantServices::current().data; }

void setShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// Serves plain texts and digit labels alike: a cast that does not fit, or a null node, gives null
// and changes nothing.
void setLabel(engine::Node* node, const std::string& value) {
  if (auto* text = dynamic_cast<engine::Text*>(node)) text->setString(value);
  if (auto* atlas = dynamic_cast<engine::AtlasLabel*>(node)) atlas->setString(value);
}

void setImage(engine::Node* node, const std::string& image) {
  if (auto* view = dynamic_cast<engine::ImageView*>(node)) view->setImage(image);
}

// An effect that plays one movement on `parent` and goes when it has played.
void playOnce(engine::Node& parent, const std::string& name, const std::string& movement) {
  auto effect = ModelLoader::forClient().loadUIEffect(name);
  parent.addChild(effect, 5);
  // The listener is stored within the effect itself, so a strong pointer in it would make the
  // effect hold itself alive.
  std::weak_ptr<engine::Node> weak = effect;
  effect->animation().setMovementListener([weak](engine::MovementEventType, const std::string&) {
    if (auto alive = weak.lock()) alive->removeFromParent();
  });
  effect->animation().play(movement, 0);
}

// The clock is a callable that may be unset, so it is tested before the call; without it the time
// is 0.
std::int64_t serverNow() {
  DyDataManager* data = model();
  return data && data->services().serverTime ? data->services().serverTime() : 0;
}

int playerLevel() {
  DyDataManager* data = model();
  return data ? data->roleData().player_info().level : 0;
}

}  // namespace

DojoData* DojoScene::dojo() const { return ServantServices::current().dojo; }

void DojoScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode(kLayout);
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("ProjectNode_CoinDiamondPower")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("HomeScene"); });
  }
  setShown(uimap_.find("Button_compound"), playerLevel() >= kComposeLevel);
  onRelease(uimap_.find("Button_compound"), true, [this] { compoundTouch(); });
  for (int i = 0; i < kPotions; ++i) {
    // Potion ids run on from kFirstPotion while node names count from 1: i = 2 is id kFirstPotion
    // + 2 in node ..._03. The id is set before the node is looked up, so the count works even if
    // the node is absent.
    propInfo_[static_cast<std::size_t>(i)].id = kFirstPotion + i;
    engine::Node* node = uimap_.find("ProjectNode_medicine_0" + std::to_string(i + 1));
    if (node == nullptr) continue;
    UiMap& potion = propGroup_[static_cast<std::size_t>(i)] = createMap(node->shared_from_this());
    setImage(potion.find("Image_medicineIcon"), IconPath::itemIcon(static_cast<int>(kFirstPotion + i)));
    if (auto* icon = dynamic_cast<engine::Widget*>(potion.find("Image_medicineIcon"))) {
      icon->setTouchEnabled(true);
      icon->addTouchEventListener([this, i](engine::Widget&, engine::TouchEventType type) {
        // A cancelled touch ends the press like a lifted finger, so potions already taken are
        // still sent when the finger slides off.
        if (type == engine::TouchEventType::Began) propPressed(i);
        else if (type == engine::TouchEventType::Ended || type == engine::TouchEventType::Canceled) propReleased();
      });
    }
  }
  // Needs the ids set in the loop above.
  updatePropInfo();
  // Ticks whether or not a potion is held; feedTick returns at once when none is.
  schedule([this](float dt) { feedTick(dt); }, {kFeedTick});
  // Both arrows stay hidden until the row has been filled and checkArrows can compare its width
  // with the view.
  setShown(uimap_.find("Button_left"), false);
  setShown(uimap_.find("Button_right"), false);
  onRelease(uimap_.find("Button_left"), true, [this] { turnPage(-1); });
  onRelease(uimap_.find("Button_right"), true, [this] { turnPage(1); });
  for (const char* shade : {"Image_baseMap_03", "Image_baseMap_04"})
    if (engine::Node* node = uimap_.find(shade)) node->setOpacity(0);
  if (auto* row = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"))) {
    row->setDirection(engine::ScrollDirection::Horizontal);
    row->addEventListener([this](engine::ScrollView&, engine::ScrollViewEvent event) {
      // While the row is dragged both side shades show; on release they fade out.
      for (const char* name : {"Image_baseMap_03", "Image_baseMap_04"}) {
        engine::Node* shade = uimap_.find(name);
        if (shade == nullptr) continue;
        if (event == engine::ScrollViewEvent::ScrollingBegan) {
          // A fade still running from the last drag would pull the opacity down again.
          shade->stopAllActions();
          shade->setOpacity(255);
        } else if (event == engine::ScrollViewEvent::ScrollingEnded) {
          shade->runAction(engine::FadeTo::create(kFadeSeconds, 0));
        }
      }
      checkArrows();
    });
  }
}

void DojoScene::onEnter() {
  SceneView::onEnter();
  using namespace game_cmd;
  // The functions that end the subscriptions are collected in stop_ for onExit. Subscribing comes
  // before the CGetPractice request below, so its reply finds a handler.
  stop_.push_back(kitOnReply(SGetPractice, this, &DojoScene::onGetPractice));
  stop_.push_back(kitOnReply(SClearPractice, this, &DojoScene::onClearPractice));
  stop_.push_back(kitOnReply(SSetPractice, this, &DojoScene::onSetPractice));
  stop_.push_back(kitOnReply(SUnLockPractice, this, &DojoScene::onUnlock));
  stop_.push_back(kitOnReply(SLevelUpPractice, this, &DojoScene::onLevelUp));
  stop_.push_back(kitOnReply(SComposeExpProp, this, &DojoScene::onCompose));
  stop_.push_back(kitOnEvent(QelEvent::changePracticeHero, this, [this] {
    DojoData* data = dojo();
    // Two halves have to be present: the slot position, stored when the picker was opened, and the
    // pet, stored by the picker.
    if (data == nullptr || !data->practiceItemPos || !data->selectedHeroID) return;
    const DojoData::Slot* slot = data->slotAt(*data->practiceItemPos);
    if (slot == nullptr) return;
    pro_formation::CSetPractice request;
    // The server knows a slot by its config id, not by its position in the row.
    request.set_config_id(slot->config_id);
    request.set_hero_id(*data->selectedHeroID);
    kitSend(CSetPractice, request);
  }));
  // Success and failure end the same way: count, level and exp are read again from the data, which
  // takes back what feeding had shown in advance if the use was refused.
  for (auto event : {QelEvent::useItem, QelEvent::useItemFailed})
    stop_.push_back(kitOnEvent(event, this, [this] { updatePropAndHeroExp(); }));
  stop_.push_back(kitOnEvent(QelEvent::updateDojoInfo, this, [this] {
    DojoData* data = dojo();
    if (data == nullptr || !data->practiceItemPos) return;
    const DojoData::Slot* slot = data->slotAt(*data->practiceItemPos);
    // The picker was closed and the slot is still empty, so the selection and both halves of the
    // pending choice are dropped. A slot that holds a pet keeps them.
    if (slot == nullptr || slot->hero_id == 0) {
      setSelectedPracticeItem(std::nullopt);
      data->practiceItemPos.reset();
      data->selectedHeroID.reset();
    }
  }));
  stop_.push_back(kitOnEvent(QelEvent::updateItemInfo, this, [this] { updatePropInfo(); }));
  stop_.push_back(kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }));
  kitSend(CGetPractice, pro_formation::CGetPractice());
}

void DojoScene::onExit() {
  // The handlers capture this scene, so they are detached before it leaves.
  for (auto& stop : stop_)
    if (stop) stop();
  stop_.clear();
  unscheduleAll();
  SceneView::onExit();
}

// A position past the end gives null, which callers use as \"no such cell\".
UiMap* DojoScene::cell(std::size_t position) { return position < cells_.size() ? &cells_[position] : nullptr; }

void DojoScene::updatePropInfo() {
  DyDataManager* data = model();
  for (int i = 0; i < kPotions; ++i) {
    Potion& potion = propInfo_[static_cast<std::size_t>(i)];
    // Takes the count from the bag, replacing what feeding had subtracted locally.
    potion.num = data ? static_cast<int>(data->bagData().itemNum(potion.id, Define::Item_Type::ITEM)) : 0;
    setLabel(propGroup_[static_cast<std::size_t>(i)].find("AtlasLabel_amount"), std::to_string(potion.num));
  }
}

// --- the slot row

void DojoScene::onGetPractice(const pro_formation::SGetPractice* reply) {
  DojoData* data = dojo();
  if (reply == nullptr || data == nullptr) return;
  std::vector<DojoData::PracticeEntry> entries;
  for (const auto& e : reply->practice_data())
    entries.push_back({e.config_id(), e.hero_id(), e.level(), e.stat_time()});
  // The order matters: the row is rebuilt from the fresh data, and the guide needs the new cells
  // to point at.
  data->initDojoData(entries);
  updateDojoItemInfo();
  checkGuide();
}

void DojoScene::updateDojoItemInfo() {
  DojoData* data = dojo();
  auto* row = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (data == nullptr || row == nullptr) return;
  // The old cells go together with everything derived from them: refresh group, remembered levels
  // and selection. The player has to select a slot again after a rebuild.
  row->removeAllChildren();
  cells_.clear();
  practiceGroup_.clear();
  shownLevel_.clear();
  selected_.reset();
  const float width = row->contentSize().width / kPerPage;
  const float height = row->contentSize().height;
  for (std::size_t i = 0; i < data->practiceItemInfo.size(); ++i) {
    UiMap item = UiBuilder::shared().createCellNode(kItemLayout);
    if (!item.root()) continue;
    // Slots are centred in equal shares of the view: with cells 300 wide, slot 0 stands at 150 and
    // slot 2 at 2 x 300 + 150 = 750.
    item.root()->setPosition({width * static_cast<float>(i) + width / 2, height / 2});
    // addHeroExp finds a pet's cell by this tag.
    item.root()->setTag(data->practiceItemInfo[i].config_id);
    row->addChild(item.root());
    // Stored before fillSlot, which looks the cell up by position.
    cells_.push_back(std::move(item));
    fillSlot(i);
  }
  // Not narrower than the view, even with few slots.
  row->setInnerContainerSize({std::max(row->contentSize().width, width * static_cast<float>(cells_.size())), height});
  setShown(uimap_.find("Button_right"), true);
  checkArrows();
  // The row is rebuilt on each slot reply, so the earlier timer is ended first; otherwise the
  // timers would add up.
  if (refresh_) unschedule(refresh_);
  // The refresh clock starts here, so the first timed refresh measures from the build.
  lastRefresh_ = serverNow();
  updateHeroExp(true);
  refresh_ = schedule([this](float) { updateHeroExp(false); }, {.interval = kRefreshSeconds, .realTime = true});
  // Sent after the exp has been drawn from the present start times; the reply then moves those
  // times in onClearPractice.
  kitSend(game_cmd::CClearPractice, pro_formation::CClearPractice());
}

// Redraws one slot from its record and binds its buttons again. The rebuild, an unlock and a
// level-up all come through here, so it has to set both the locked and the unlocked look in full.
void DojoScene::fillSlot(std::size_t position) {
  DojoData* data = dojo();
  UiMap* item = cell(position);
  const DojoData::Slot* slot = data ? data->slotAt(position) : nullptr;
  if (item == nullptr || slot == nullptr) return;
  setShown(item->find("Image_baseMap_select"), false);
  // Despite its name, TYPE_HASLOCK is the state in which the slot is usable; the other types show
  // the lock, the unlock button and the price hint.
  const bool unlocked = slot->type == DojoData::TYPE_HASLOCK;
  setShown(item->find("Image_lock"), !unlocked);
  setShown(item->find("Button_unlock"), !unlocked);
  setShown(item->find("Text_tip"), !unlocked);
  setShown(item->find("Text_illustrate"), unlocked);
  setShown(item->find("Image_frame"), unlocked);
  setShown(item->find("Button_change"), unlocked);
  setShown(item->find("Button_upgrade"), unlocked && slot->level < DojoData::kTopLevel);
  if (unlocked) {
    setImage(item->find("Image_fazhen"), DojoData::getArmNodeImagePath(slot->level));
    setImage(item->find("Image_frame"), DojoData::getFrameImagePath(slot->level));
    setLabel(item->find("Text_illustrate"), data->getPracticePerhourString(slot->level));
    // Membership here is what makes updateHeroExp refresh the slot; locked slots stay out until an
    // unlock brings them through this branch.
    practiceGroup_[position] = slot->config_id;
  } else {
    setLabel(item->find("Text_tip"), data->getPriceInfo(slot->config_id).hint);
  }
  showPet(position);
  // The handlers keep the position and look the slot up at the tap, so they see its current state
  // rather than the one drawn.
  onRelease(item->find("Image_frame"), true, [this, position] { setSelectedPracticeItem(position); });
  onRelease(item->find("Button_change"), true, [this, position] { cellChangeHeroBtnTouch(position); });
  onRelease(item->find("Button_upgrade"), true, [this, position] { levelUpTouch(position); });
  onRelease(item->find("Button_unlock"), true, [this, position] { unlockTouch(position); });
}

void DojoScene::showPet(std::size_t position) {
  DojoData* data = dojo();
  UiMap* item = cell(position);
  const DojoData::Slot* slot = data ? data->slotAt(position) : nullptr;
  if (item == nullptr || slot == nullptr) return;
  engine::Node* holder = item->find("Node_servant");
  // Emptied first, so that a changed pet does not stand over the earlier one and a stopped pet
  // disappears.
  if (holder != nullptr) holder->removeAllChildren();
  // Pet 0 means an empty slot: name, level and bar are hidden, and nothing more is drawn.
  const bool training = slot->type == DojoData::TYPE_HASLOCK && slot->hero_id != 0;
  for (const char* name : {"Text_name", "AtlasLabel_level", "LoadingBar", "Image_baseMap_01", "Image_baseMap_02"})
    setShown(item->find(name), training);
  if (!training) return;
  const DojoData::HeroInfo info = data->getPracticeHeroInfo(slot->hero_id);
  if (holder != nullptr) {
    const ModelLoader loader = ModelLoader::forClient();
    if (auto model = loader.heroInfoSamll(info.icon_id)) {
      loader.checkAction(*model, "stand", std::to_string(info.icon_id));
      holder->addChild(model);
    }
  }
  setLabel(item->find("Text_name"), info.name);
  setLabel(item->find("AtlasLabel_level"), std::to_string(info.level));
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(item->find("LoadingBar"))) bar->setPercent(static_cast<float>(info.exp_percent));
  // The level on show is the baseline by which addHeroExp notices a level-up.
  shownLevel_[slot->config_id] = info.level;
}

// Selects the slot whose pet the potions feed, or clears the selection when given no position.
void DojoScene::setSelectedPracticeItem(std::optional<std::size_t> position) {
  DojoData* data = dojo();
  if (position) {
    const DojoData::Slot* slot = data ? data->slotAt(*position) : nullptr;
    // An empty slot cannot be selected, and a refused tap leaves the earlier selection standing.
    if (slot == nullptr || slot->hero_id == 0 || selected_ == position) return;
  }
  selected_ = position;
  // An empty optional equals no index, so clearing the selection hides all the frames in the same
  // loop.
  for (std::size_t i = 0; i < cells_.size(); ++i) setShown(cells_[i].find("Image_baseMap_select"), position == i);
}

// 0 stands for \"nothing to feed\": no selection, or a selected slot without a pet.
std::int64_t DojoScene::selectedHero() const {
  DojoData* data = dojo();
  const DojoData::Slot* slot = data && selected_ ? data->slotAt(*selected_) : nullptr;
  return slot ? slot->hero_id : 0;
}

void DojoScene::cellChangeHeroBtnTouch(std::size_t position) {
  DojoData* data = dojo();
  if (data == nullptr) return;
  // Changing another slot drops the selection; changing the selected one keeps it, and potions
  // then go to its new pet.
  if (selected_ != position) setSelectedPracticeItem(std::nullopt);
  // Stored before the picker opens, since both events that the picker fires read it.
  data->practiceItemPos = position;
  addChild(std::make_shared<DojoChooseServantLayer>(), 10);
}

void DojoScene::onSetPractice(const pro_formation::SSetPractice* reply) {
  DojoData* data = dojo();
  if (reply == nullptr || data == nullptr) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The record is updated before showPet, which draws from it.
  data->updatePracticeItemInfo(reply->config_id(), reply->hero_id(), reply->stat_time());
  for (std::size_t i = 0; i < data->practiceItemInfo.size(); ++i)
    if (data->practiceItemInfo[i].config_id == reply->config_id()) showPet(i);
  // Pet 0 in the reply means the slot was emptied; an open picker then clears the training mark.
  if (reply->hero_id() == 0) kitEvent(QelEvent::stopHeroTraining);
}

void DojoScene::unlockTouch(std::size_t position) {
  DojoData* data = dojo();
  const DojoData::Slot* slot = data ? data->slotAt(position) : nullptr;
  // One unlock at a time: the reply is matched to its slot through unlocking_, not through a field
  // of its own.
  if (slot == nullptr || unlocking_) return;
  if (slot->type != DojoData::TYPE_CANLOCK) return MoveMessage::show(dojoText("not_reack_unlock_level"));
  // Price and id are copied because the answer comes later, when the slot list may have been
  // rebuilt and the pointer be stale.
  const int price = data->getPriceInfo(slot->config_id).price;
  const int configId = slot->config_id;
  Alert::show(dojoText("unlock_practice_post"), fillText(dojoText("unlock_practice_post_string"), {static_cast<long long>(price)}),
              Alert::TYPE_YES_NO, [this, position, price, configId](std::optional<bool> yes) {
                // A dialog that closes without an answer counts as a no.
                if (!yes.value_or(false)) return;
                DyDataManager* data = model();
                // The diamonds are compared when the player confirms, so what was spent or gained
                // while the dialog stood open counts.
                if (data == nullptr || data->roleData().player_info().diamond < price)
                  return MoveMessage::show(kitText("energyui", "notenough_buy_diamond"));
                // Set just before sending, so a declined dialog or a lack of diamonds leaves the
                // way free for another try.
                unlocking_ = position;
                unlockCost_ = price;
                pro_formation::CUnLockPractice request;
                request.set_config_id(configId);
                kitSend(game_cmd::CUnLockPractice, request);
              });
}

void DojoScene::onUnlock(const pro_formation::SUnLockPractice* reply) {
  // Taken and cleared ahead of the checks, so a refusal does not block the next unlock.
  const auto position = unlocking_;
  unlocking_.reset();
  DojoData* data = dojo();
  if (reply == nullptr || !position || data == nullptr) return;
  // A refused unlock leaves the slot as it was: locked, outside the refresh group.
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  const DojoData::Slot* slot = data->slotAt(*position);
  if (slot == nullptr) return;
  // Marked first, so that fillSlot draws the open look and adds the slot to the refresh group.
  data->markUnlocked(slot->config_id);
  fillSlot(*position);
  if (auto& purchase = HomeServices::current().onPurchase) purchase("UnlockDojoSpace", 1, unlockCost_);
}

void DojoScene::levelUpTouch(std::size_t position) {
  DojoData* data = dojo();
  const DojoData::Slot* slot = data ? data->slotAt(position) : nullptr;
  if (slot == nullptr || slot->level >= DojoData::kTopLevel) return;
  // The price list starts with the step from level 1: a slot at level 3 reads entry 2. Past the
  // end of the list the price is 0.
  const auto index = static_cast<std::size_t>(slot->level - 1);
  const int price = index < data->trainposPrice.size() ? data->trainposPrice[index] : 0;
  const int configId = slot->config_id;
  addChild(std::make_shared<DojoUpgradeLayer>(slot->level, price, [this, price, configId](bool yes) {
             if (!yes) return;
             DyDataManager* data = model();
             if (data == nullptr || data->roleData().player_info().diamond < price) {
               // Here a lack of diamonds leads to the payment check, where the unlock shows a
               // toast.
               if (uiKit().payShowCheck) uiKit().payShowCheck();
               return;
             }
             levelUpCost_ = price;
             pro_formation::CLevelUpPractice request;
             request.set_config_id(configId);
             kitSend(game_cmd::CLevelUpPractice, request);
           }),
           10);
}

void DojoScene::onLevelUp(const pro_formation::SLevelUpPractice* reply) {
  DojoData* data = dojo();
  if (reply == nullptr || data == nullptr) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The new level has to be in the record before fillSlot picks the frame, the hourly text and the
  // upgrade button by it.
  data->levelUpCallback(reply->config_id(), reply->level());
  for (std::size_t i = 0; i < data->practiceItemInfo.size(); ++i)
    if (data->practiceItemInfo[i].config_id == reply->config_id()) fillSlot(i);
  // The level-up settled the slot on the server and moved its start, which the reply does not
  // carry: the slots are asked for again so that the exp shown does not count paid time twice.
  kitSend(game_cmd::CGetPractice, pro_formation::CGetPractice());
  if (auto& purchase = HomeServices::current().onPurchase) purchase("LevelUpDojoSpace", 1, levelUpCost_);
}

// --- training exp

void DojoScene::updateHeroExp(bool atBuild) {
  DojoData* data = dojo();
  if (data == nullptr) return;
  const std::int64_t now = serverNow();
  // The time since the last refresh, or since the build at the first timed one; the clock moves on
  // here, so no span is counted twice.
  const double elapsed = static_cast<double>(now - lastRefresh_);
  lastRefresh_ = now;
  for (const auto& [position, configId] : practiceGroup_) {
    const DojoData::Slot* slot = data->slotAt(position);
    if (slot == nullptr || slot->hero_id == 0) continue;
    // Two figures for two uses: the whole gain since the slot's start sets level and bar, the
    // growth since the last refresh is what rises. With 120 gained so far and 10 of it new, the
    // bar counts 120 and the text says +10. At the build the whole gain rises instead.
    const double gain = data->getExpByConfigID(configId, now);
    // Rounded down, so that a growth below 1 becomes 0 and shows no figure.
    const double shown = atBuild ? gain : std::floor(data->getAddExpByConfigID(configId, elapsed));
    addHeroExp(slot->hero_id, gain, false, shown);
  }
}

void DojoScene::onClearPractice(const pro_formation::SClearPractice* reply) {
  DojoData* data = dojo();
  if (reply == nullptr || data == nullptr) return;
  // Moves the start time of each settled slot, so later gains count from there. A pet no longer in
  // a slot is skipped.
  for (const auto& entry : reply->clear_practice_data())
    if (auto slot = data->getConfigIDByHeroID(entry.hero_id())) data->updatePracticeStartTime(*slot, entry.time());
}

// Redraws a pet's level and bar and, for a gain, lets a figure rise. `gain` is laid over the exp
// the pet's record holds, while `shownGain` is just the number displayed; with `fromReply` the
// record already includes the gain and is shown as it stands.
void DojoScene::addHeroExp(std::int64_t hero, double gain, bool fromReply, double shownGain) {
  DojoData* data = dojo();
  const auto slotId = data ? data->getConfigIDByHeroID(hero) : std::nullopt;
  if (!slotId) return;
  // If no tag matches, the search ends at the size of the list, for which cell() gives null.
  std::size_t position = 0;
  while (position < cells_.size() && cells_[position].root()->tag() != *slotId) ++position;
  UiMap* item = cell(position);
  if (item == nullptr) return;
  int level = 1;
  double exp = 0;
  if (fromReply) {
    const DyDataManager* m = model();
    if (const HeroData* pet = m ? ServantIndex::servant(*m, hero) : nullptr) {
      level = pet->level;
      exp = static_cast<double>(pet->exp);
    }
  } else {
    std::tie(level, exp) = data->heroExpUp(hero, gain);
  }
  const double bar = data->bar(hero, level);
  setLabel(item->find("AtlasLabel_level"), std::to_string(level));
  // 30 exp of 120 fills 30 / 120 x 100 = 25 percent. More than a full bar is cut at 100, and a bar
  // length of 0 shows as full instead of dividing by it.
  if (auto* progress = dynamic_cast<engine::LoadingBar*>(item->find("LoadingBar")))
    progress->setPercent(static_cast<float>(bar > 0 ? std::min(100.0, exp / bar * 100) : 100));
  // With no remembered level the present one stands in, so a first drawing does not pass for a
  // level-up.
  const int before = shownLevel_.count(*slotId) ? shownLevel_[*slotId] : level;
  // Stored before the early return, so that a redraw from a reply also moves the baseline.
  shownLevel_[*slotId] = level;
  // A gain that fills the pet shows no rising figure.
  if (fromReply || data->isHeroExpFull(hero, gain) || shownGain <= 0) return;
  if (engine::Node* bar = item->find("LoadingBar")) {
    auto rise = engine::Text::create("+" + std::to_string(static_cast<long long>(shownGain)), {}, 22);
    rise->setName("Text_rise");
    rise->setColor({120, 255, 120});
    // The figure is placed beside the bar, in the bar's own parent, so the bar's position can be
    // used as it is. It removes itself once it has risen and faded.
    rise->setPosition(bar->position());
    bar->parent()->addChild(rise, 6);
    rise->runAction(engine::Sequence::create(engine::MoveBy::create(kRiseSeconds, {0, kRiseHeight}),
                                             engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
  }
  // Since the baseline has moved, the effect plays when a level is first passed and not at later
  // redraws of the same level.
  if (level != before && item->root()) playOnce(*item->root(), kLevelUpEffect, "Animation1");
}

// --- feeding

void DojoScene::propPressed(int index) {
  DojoData* data = dojo();
  // While one potion is held, a press on another is ignored, so the count belongs to a single
  // kind.
  if (data == nullptr || pressed_) return;
  if (!selected_) return MoveMessage::show(dojoText("please_choose_hero"));
  const Potion& potion = propInfo_[static_cast<std::size_t>(index)];
  if (potion.num < 1) {
    Roads::shared().take("StoreLayer", 4);  // the church store; its close fires updateItemInfo
    return;
  }
  const std::int64_t hero = selectedHero();
  if (hero == 0) return;
  // Asked without a gain: this is about the exp the pet already has.
  if (data->isHeroExpFull(hero)) return MoveMessage::show(dojoText("hero_exp_full"));
  // The state is complete before feedOne, which reads feeding_. The first potion goes at once, so
  // a short tap feeds exactly one.
  feeding_ = index;
  pressed_ = true;
  held_ = 0;
  feedOne();
}

// Takes one potion on screen alone: the local count falls, the press count grows, and nothing is
// sent until sendFeeding.
void DojoScene::feedOne() {
  Potion& potion = propInfo_[static_cast<std::size_t>(feeding_)];
  --potion.num;
  ++pressCount_;
  showPotion(feeding_, true);
  const DyDataManager* data = model();
  const double perPotion = data ? data->config().row("st_prop", potion.id).num("param1") : 0;
  // The pet's record does not change during the press, so the whole press is laid over it each
  // time. For a third potion worth 50 the level and bar count 150, while the figure says +50.
  addHeroExp(selectedHero(), perPotion * pressCount_, false, perPotion);
}

void DojoScene::showPotion(int index, bool consumed) {
  UiMap& node = propGroup_[static_cast<std::size_t>(index)];
  setLabel(node.find("AtlasLabel_amount"), std::to_string(propInfo_[static_cast<std::size_t>(index)].num));
  // The effect tells a spent potion from a made one; feeding passes true, and composing passes
  // whichever way the count went.
  if (node.root()) playOnce(*node.root(), consumed ? kPotionSpent : kPotionMade, "TX");
}

void DojoScene::feedTick(float dt) {
  if (!pressed_) return;
  held_ += dt;
  if (!feedingStarted_) {
    // The small allowance absorbs rounding in the summed tick times, which could otherwise delay
    // the start by a tick.
    if (held_ + 1e-4f < kHoldSeconds) return;
    // The tick that passes the threshold just starts the repeat; feeding goes on from the next
    // one.
    feedingStarted_ = true;
    return;
  }
  DojoData* data = dojo();
  const DyDataManager* m = model();
  const Potion& potion = propInfo_[static_cast<std::size_t>(feeding_)];
  const double perPotion = m ? m->config().row("st_prop", potion.id).num("param1") : 0;
  const std::int64_t hero = selectedHero();
  const bool none = potion.num < 1;
  // The potions already taken in this press count towards a full pet, though its record does not
  // hold them yet. Without data the pet counts as full, which ends the repeat.
  const bool full = data == nullptr || data->isHeroExpFull(hero, perPotion * pressCount_);
  if (none || full) {
    MoveMessage::show(dojoText(none ? "lack_of_prop" : "hero_exp_full"));
    // Ends the press while the finger is still down. The release that follows finds no press and a
    // count of 0, so nothing is sent twice.
    pressed_ = feedingStarted_ = false;
    sendFeeding();
    return;
  }
  feedOne();
}

void DojoScene::propReleased() {
  // Also covers a press that was refused, for a full pet or no selection, where there is nothing
  // to settle.
  if (!pressed_ && pressCount_ == 0) return;
  pressed_ = feedingStarted_ = false;
  held_ = 0;
  sendFeeding();
}

// Settles the press as one use of pressCount_ potions: a hold that took 12 sends a single request
// for 12.
void DojoScene::sendFeeding() {
  if (pressCount_ == 0 || feeding_ < 0) return;
  DyDataManager* data = model();
  const std::int64_t hero = selectedHero();
  if (data != nullptr && hero != 0)
    data->bagData().useProp(propInfo_[static_cast<std::size_t>(feeding_)].id, pressCount_, BagData::TYPE_HEROUSE, hero);
  // Back to 0, so the next press starts its own sum. feeding_ is kept, because
  // updatePropAndHeroExp needs to know which potion to read again.
  pressCount_ = 0;
}

void DojoScene::updatePropAndHeroExp() {
  // Below 0 no potion has been fed yet, so there is no count to correct.
  if (feeding_ < 0) return;
  DyDataManager* data = model();
  Potion& potion = propInfo_[static_cast<std::size_t>(feeding_)];
  potion.num = data ? static_cast<int>(data->bagData().itemNum(potion.id, Define::Item_Type::ITEM)) : 0;
  setLabel(propGroup_[static_cast<std::size_t>(feeding_)].find("AtlasLabel_amount"), std::to_string(potion.num));
  // Gain 0 with fromReply set: level and bar are drawn from the pet's record, and no figure rises.
  if (const std::int64_t hero = selectedHero()) addHeroExp(hero, 0, true, 0);
}

// --- compose and paging

void DojoScene::compoundTouch() {
  Alert::show("", dojoText("confirm_to_compound"), Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
    if (!yes.value_or(false)) return;
    // One kind with kComposeCount potions is enough. The last kind is left out of the test, so a
    // stack of it alone does not count.
    const bool possible = std::any_of(propInfo_.begin(), propInfo_.end() - 1, [](const Potion& p) { return p.num >= kComposeCount; });
    if (!possible) return MoveMessage::show(dojoText("no_prop_to_compound"));
    kitSend(game_cmd::CComposeExpProp, pro_item::CComposeExpProp());
  });
}

void DojoScene::onCompose(const pro_item::SComposeExpProp* reply) {
  if (reply == nullptr) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The counts on show are kept before updatePropInfo overwrites them; the difference tells which
  // effect to play. A kind going from 5 to 0 plays the spent effect, one going from 2 to 3 the
  // made one.
  std::array<int, kPotions> before{};
  for (int i = 0; i < kPotions; ++i) before[static_cast<std::size_t>(i)] = propInfo_[static_cast<std::size_t>(i)].num;
  updatePropInfo();
  for (int i = 0; i < kPotions; ++i) {
    const int now = propInfo_[static_cast<std::size_t>(i)].num, was = before[static_cast<std::size_t>(i)];
    if (now != was) showPotion(i, now < was);
  }
}

void DojoScene::turnPage(int direction) {
  auto* row = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (row == nullptr) return;
  const float view = row->contentSize().width;
  const float inner = row->innerContainerSize().width;
  // With nothing to scroll the division below would have 0 as its divisor.
  if (inner <= view) return;
  // The content's x runs from 0 at the left end to view - inner at the right. With a view of 900
  // and 2100 of content, a step right from 0 goes to -900, which is 900 / 1200 = 75 percent; the
  // next is held at -1200, or 100 percent.
  const float x = std::clamp(row->innerContainerPosition().x - static_cast<float>(direction) * view, view - inner, 0.f);
  row->scrollToPercentHorizontal(-x / (inner - view) * 100, kPageSeconds, false);
  // The arrows depend on the final position, so they are checked shortly after the scroll has
  // ended.
  scheduleOnce([this](float) { checkArrows(); }, kPageSeconds + 0.05f);
}

void DojoScene::checkArrows() {
  auto* row = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (row == nullptr) return;
  const float view = row->contentSize().width, inner = row->innerContainerSize().width;
  const float x = row->innerContainerPosition().x;
  // Half a unit of tolerance keeps rounding from showing an arrow at an end of the row: at x =
  // -0.3 the left one stays hidden.
  const bool fits = inner <= view + 0.5f;
  setShown(uimap_.find("Button_left"), !fits && x < -0.5f);
  setShown(uimap_.find("Button_right"), !fits && x > view - inner + 0.5f);
}

// --- the soft guide

void DojoScene::checkGuide() {
  DyDataManager* data = model();
  // The hints point into the first cell, so an empty row has to stop here, before front() is
  // called.
  if (data == nullptr || cells_.empty() || !data->roleData().hasSoftGuide(kSoftGuide)) return;
  // A reference into the role state: the picker advances the same number. The scene serves steps
  // 1, 3 and 4; step 2 belongs to the open picker, which sets 3.
  int& step = data->roleData().state().soft_step;
  NewGuildeLayer::Params params;
  params.soft_guide_no = kSoftGuide;
  UiMap& first = cells_.front();
  if (step == 1) {
    params.step = 2;
    NewGuildeLayer::show(first.find("Button_change"), [this, &step] {
      // Set before the picker opens, because the picker shows its own hint at step 2 alone.
      step = 2;
      cellChangeHeroBtnTouch(0);
    }, params);
  } else if (step == 3) {
    params.step = 4;
    NewGuildeLayer::show(first.find("Image_frame"), [this, &step] {
      // Advanced and the slot selected before updateGuide fires, since that event runs checkGuide
      // again and the next hint feeds the selected pet.
      step = 4;
      setSelectedPracticeItem(0);
      kitEvent(QelEvent::updateGuide);
    }, params);
  } else if (step == 4) {
    params.step = 5;
    NewGuildeLayer::show(propGroup_[0].find("Image_medicineIcon"), [this, &step] {
      // Back to 0, which matches no branch above, so the guide ends even if no slot is selected
      // any more.
      step = 0;
      if (!selected_) return;
      // This use skips the press counter, so feeding_ is set by hand for updatePropAndHeroExp to
      // refresh the right potion.
      feeding_ = 0;
      if (DyDataManager* m = model()) m->bagData().useProp(kFirstPotion, 1, BagData::TYPE_HEROUSE, selectedHero());
    }, params);
  }
}

}  // namespace app
