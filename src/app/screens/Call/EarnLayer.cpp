/*
 * Reveals the rewards in `DyCall::CallData` one after another, then leaves the player to draw
 * again, confirm or share. `onEnter` starts the chain once: `reveal` scales a cell in, `goOn`
 * waits and calls `reveal` for the next one, and `finish` ends it when the shown count is passed.
 * A pet puts its card in between, and the chain resumes from the card's callback. Progress lives
 * in the shared `DyCall::index`, counted from 1, and `lock_` holds touches back during the chain
 * except while a card is open.
 */
#include "app/screens/Call/EarnLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/Call/DyCall.h"
#include "app/records/Call/SummonRevealRules.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"

#include "packages/proto/GameCmd.h"

#include "pro_chat.pb.h"

namespace app {

namespace {
// `checkGuide` acts while the saved step equals this one and moves it on to `kGuideStepBack`.
constexpr int kGuideStepDraw = 17;
constexpr int kGuideStepBack = 18;
constexpr int kShareType = 3;

// The zero is put in front of two-digit slots as well: slot 3 gives ProjectNode_03 and slot 10
// gives ProjectNode_010. The constructor renames two layout nodes to fit this.
std::string earnSlotName(int slot) { return "ProjectNode_0" + std::to_string(slot); }

// Points into the player's data, so a write through it changes the saved step in place. Null when
// there is no model.
double* savedGuideStep() {
  auto* model = kitModel();
  return model ? &model->roleData().player_info().guide : nullptr;
}


// The pet and top equipment names the share line collects.
void collect(DyCall::ShareData& share, const RewardInfo& reward, const Row& row) {
  if (reward.reward_type == static_cast<int>(Define::Reward_Type::RW_HERO)) {
    share.heroName += fillText(kitText("shareClolr", "hero_color"), {row.text("name")}) + ",";
  } else if (reward.reward_type == static_cast<int>(Define::Reward_Type::RW_EQUIP)) {
    const std::int64_t quality = row.integer("quality");
    // Equipment below quality 5 stays out of the share line. Each name added carries a trailing
    // comma.
    if (quality >= 5) share.equipName += fillText(kitText("shareClolr", std::to_string(quality)), {row.text("name")}) + ",";
  }
}
}  // namespace

EarnLayer::EarnLayer() {
  buildLayout("CallUIall/CallUIView_earn");
  DyCall& call = DyCall::shared();
  // `collect` appends to these names during the reveal, so they have to start empty or the names
  // of an earlier draw would be shared again.
  call.shareData = {};
  const int souls = summon_reveal::soulsOf(call.callType);
  if (uimap_.has("Text_number_N")) {
    for (const char* name : {"Text_number_N", "Image_seoul", "Text_01_N"}) cell::setVisible(uimap_, name, souls != 0);
    cell::setText(uimap_, "Text_number_N", fillText(kitText("callui", "get_soul_number"), {static_cast<long long>(souls)}));
  }
  if (auto* ninth = uimap_.find("ProjectNode_19")) ninth->setName("ProjectNode_09");
  if (auto* tenth = uimap_.find("ProjectNode_10")) tenth->setName("ProjectNode_010");
  // The map is built again after the two renames so that lookups by slot name find the nodes under
  // their new names.
  uimap_ = createMap(uimap_.root());
  if (summon_reveal::isDiamondDraw(call.callType) && callTables()) {
    // `std::get` throws if the draw type holds the int instead, so this line depends on
    // `isDiamondDraw` having accepted the type first. A draw of ten takes its price from row 2, a
    // single one from row 1.
    const bool ten = std::get<std::string>(call.callType) == "DIAMOND_TEN";
    cell::setText(uimap_, "Text_diamondCost", std::to_string(summonDrawRow(*callTables(), ten ? 2 : 1).prop_number[0]));
  } else {
    cell::setVisible(uimap_, "Image_diamond", false);
    cell::setVisible(uimap_, "Text_diamondCost", false);
  }
  onRelease(uimap_.find("Button_again"), true, [this] { again(); });
  onRelease(uimap_.find("Button_confirm"), true, [this] { okTouched(); });
  if (uimap_.has("Node_button_share")) {
    // Sharing stays hidden until `finish` knows whether there is any text to share.
    cell::setVisible(uimap_, "Node_button_share", false);
    cell::setVisible(uimap_, "Button_share", false);
    onRelease(uimap_.find("Button_share"), true, [this] { sharePress(); });
  }
  for (int slot = 1; slot <= summon_reveal::kSlots; ++slot) {
    if (auto* node = uimap_.find(earnSlotName(slot))) {
      // Slots start hidden and without a frame; `reveal` adds a new one under the same name for
      // pets and shows the slot.
      node->removeChildByName("ARM");
      node->setVisible(false);
    }
  }
  whileShown([this] { return kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }); });
}

// Entering the scene again must not replay the rewards, hence `started_`. The reveal cannot start
// in the constructor, because it uses `shared_from_this`, which needs an owning shared pointer.
void EarnLayer::onEnter() {
  UILayer::onEnter();
  if (started_) return;
  started_ = true;
  DyCall::shared().index = 1;
  reveal();
}

void EarnLayer::onExit() {
  // Leaving in the middle of the reveal would otherwise keep touches held for whatever is shown
  // next.
  lock_.reset();
  UILayer::onExit();
}

void EarnLayer::reveal() {
  DyCall& call = DyCall::shared();
  const int i = call.index;
  // This also covers a draw with nothing to show: the first call finishes at once, before a lock
  // is taken.
  if (i > summon_reveal::shownCount(call.CallData.size(), call.markNum)) return finish();
  // Taken with the first reward and kept in the member, so it outlasts this call and spans the
  // waits between rewards.
  if (i == 1) lock_ = TouchLock::shared().hold();
  kitSound("Effect_zhaohuanhuode");
  const RewardInfo reward = call.CallData[static_cast<std::size_t>(i - 1)];
  const int slot = summon_reveal::slotOf(i, call.markNum);
  engine::Node* node = uimap_.find(earnSlotName(slot));
  // A slot missing from the layout is passed over so the chain does not stall. Its reward is
  // neither shown nor added to the share line.
  if (!node) return goOn();
  UiMap cell = CellHelper::initWithNode(node->shared_from_this());
  cell::setVisible(cell, "Node_amount", false);
  cell::setVisible(cell, "Image_itemIcon", true);
  cell::setVisible(cell, "AtlasLabel_amount", true);
  if (auto* icon = cell.find("Image_itemIcon")) TipUIHelper::registTip(reward.reward_type, reward.item_id, *icon);
  const auto record = CellHelper::setCell(cell, reward.reward_type, reward.item_id, std::to_string(reward.number));
  reward_cells_[slot] = cell;
  const bool pet = reward.reward_type == static_cast<int>(Define::Reward_Type::RW_HERO);
  if (pet) {
    if (auto frame = callModels().loadCard("TX_icon", "TX_icon")) {
      frame->setName("ARM");
      frame->setScale(SCALE);
      frame->animation().play("TX", -1);
      node->addChild(frame, 1);
      frame->runAction(engine::ScaleTo::create(TIME, 1.0f));
    }
  }
  collect(call.shareData, reward, record.cfg);
  node->setScale(SCALE);
  node->setVisible(true);
  // The actions hold the layer weakly. The layer owns the node and the node its action, so a
  // shared pointer here would close a cycle and keep the layer alive.
  std::weak_ptr<EarnLayer> weak = std::static_pointer_cast<EarnLayer>(shared_from_this());
  const std::int64_t heroId = reward.item_id;
  node->runAction(engine::Sequence::create(engine::ScaleTo::create(TIME, 1.0f), engine::CallFunc::create([weak, pet, heroId] {
    auto self = weak.lock();
    if (!self) return;
    if (!pet) return self->goOn();
    // The card must be tappable: the reveal's lock steps aside while it is open.
    self->lock_.reset();
    // The chain pauses until the card is tapped. The callback takes the lock again before going
    // on, so the next reveals are covered as the earlier ones were.
    self->addChild(std::make_shared<EarnCardLayer>(heroId, [weak] {
      auto again = weak.lock();
      if (!again) return;
      again->lock_ = TouchLock::shared().hold();
      again->goOn();
    }), 10);
  })));
}

void EarnLayer::goOn() {
  DyCall& call = DyCall::shared();
  ++call.index;
  // Checked before the wait, so the last reward is not followed by an empty delay: with three
  // shown, the index becomes 4 after the third and `finish` runs at once.
  if (call.index > summon_reveal::shownCount(call.CallData.size(), call.markNum)) return finish();
  std::weak_ptr<EarnLayer> weak = std::static_pointer_cast<EarnLayer>(shared_from_this());
  runAction(engine::Sequence::create(engine::DelayTime::create(SCHE_TIME), engine::CallFunc::create([weak] {
    if (auto self = weak.lock()) self->reveal();
  })));
}

void EarnLayer::finish() {
  // Set before `checkGuide` runs below, which does nothing while the reveal is incomplete.
  complete_ = true;
  lock_.reset();
  share_press_str_ = summon_reveal::shareText(DyCall::shared().shareData, kitText("str_equip"), kitText("chatui", "call_share_hero"));
  if (!share_press_str_.empty() && uimap_.has("Node_button_share")) {
    cell::setVisible(uimap_, "Node_button_share", true);
    cell::setVisible(uimap_, "Button_share", true);
    cell::setVisible(uimap_, "Image_share_press", false);
  }
  checkGuide();
}

// The draw type decides the path: a string is a diamond draw or a material draw, an int is the
// limited draw with that configuration id. Each path checks the cost against what the player holds
// and sends nothing on a shortage, showing a toast instead.
void EarnLayer::again() {
  DyCall& call = DyCall::shared();
  call.index = 1;
  call.callType = summon_reveal::repeatOf(call.callType);
  const auto fail = [](const std::string& toast) {
    kitSound("Effect_tips");
    MoveMessage::show(toast);
  };
  if (const std::string* type = std::get_if<std::string>(&call.callType)) {
    if (*type == "DIAMOND_ONCE" || *type == "DIAMOND_TEN") {
      const int n = *type == "DIAMOND_TEN" ? 10 : 1;
      // Without the tables the price is unknown, so the draw is refused with the same toast as a
      // shortage.
      if (!callTables() || !DyCall::isDiamondEnough(n, playerDiamonds(), *callTables())) return fail(kitText("not_enough_diamond"));
      return sendSummon(*type);
    }
    // The materials needed depend on the day of the week; day 1 stands in when there is no server
    // time.
    const int weekday = callServerTime() ? callServerTime()->dayOfToday() : 1;
    const SummonDrawRow row = callTables() ? summonDrawRow(*callTables(), DyCall::materialRowOf(weekday)) : SummonDrawRow{};
    if (type->empty() || !DyCall::isMaterialEnough(row.prop_number, heldItem)) return fail(kitText("not_enough_metarial"));
    return sendSummon(*type);
  }
  const int configId = std::get<int>(call.callType);
  // The empty test has to come first, since `front()` on an empty list is undefined. No chosen row
  // is told to the player as a material shortage.
  if (call.chooseData.empty() || !DyCall::isMaterialEnough(call.chooseData.front().prop_number, heldItem))
    return fail(kitText("not_enough_metarial"));
  sendLimitSummon(configId);
}

void EarnLayer::okTouched() {
  // The event's listeners or `close` may drop the last owner, so this reference keeps the layer
  // alive until the method returns.
  auto keep = shared_from_this();
  if (gotItems_) kitEvent(QelEvent::GetItem);
  close();
}

void EarnLayer::sharePress() {
  auto* model = kitModel();
  // Without a model nothing is sent, but the layer still closes. The text sent is the one `finish`
  // built.
  if (model) {
    const auto& info = model->roleData().player_info();
    pro_chat::CSendToWorld msg;
    auto* line = msg.mutable_chat_message();
    line->set_type(kShareType);
    line->set_player_id(info.player_id);
    line->set_icon(static_cast<std::int32_t>(info.icon_id));
    line->set_level(info.level);
    line->set_talk(share_press_str_);
    kitSend(game_cmd::CSendToWorld, msg, false);
  }
  auto keep = shared_from_this();
  close();
}

// Turns the layer into a plain result with a confirm button alone, moved to the x of the third
// slot at its own height. From here on, `okTouched` also fires `GetItem`.
void EarnLayer::mazeSotreBuySuccess() {
  gotItems_ = true;
  for (const char* name : {"Button_again", "Image_diamond", "Text_diamondCost"}) cell::setVisible(uimap_, name, false);
  auto* confirm = uimap_.find("Button_confirm");
  auto* third = uimap_.find("ProjectNode_03");
  if (confirm && third) confirm->setPosition({third->position().x, confirm->position().y});
}

void EarnLayer::checkGuide() {
  double* guide = savedGuideStep();
  DyCall& call = DyCall::shared();
  // Called both by `finish` and by the guide event, so whichever comes last, with all the
  // conditions met, shows the pointer.
  if (!guide || *guide != kGuideStepDraw || !call.guideDrawMade || !complete_ || !uiKit().showGuide) return;
  engine::Node* confirm = uimap_.find("Button_confirm");
  if (!confirm) return;
  std::weak_ptr<EarnLayer> weak = std::static_pointer_cast<EarnLayer>(shared_from_this());
  uiKit().showGuide(*confirm, kGuideStepDraw, [weak] {
    // The flag and the step change before the event goes out, because this layer listens to that
    // event too and would otherwise show the pointer again. Both are updated even if the layer is
    // already gone.
    DyCall::shared().guideDrawMade = false;
    if (double* step = savedGuideStep()) *step = kGuideStepBack;
    if (auto self = weak.lock()) self->close();
    kitEvent(QelEvent::updateGuide);
  });
}

// --- the pet card ---------------------------------------------------------------------------

EarnCardLayer::EarnCardLayer(std::int64_t heroId, std::function<void()> callback, int /*type*/)
    : callback_(std::move(callback)) {
  buildLayout("TollgateUIall/Boss");
  const Row hero = kitRow("st_hero", heroId);
  // The skill shown is the one the hero row names in `super_skill`.
  const Row skill = kitRow("st_skill", hero.integer("super_skill"));
  cell::setText(uimap_, "Text_name", "boss:" + hero.text("name"));
  cell::setText(uimap_, "Text_zizhi", kitText("DEC", "aptitude") + std::to_string(hero.integer("aptitude")));
  cell::setText(uimap_, "Text_dingwei", kitText("DEC", "positioning") + hero.text("definition"));
  cell::setText(uimap_, "Text_skill", kitText("DEC", "Big_skill") + skill.text("skill_name"));
  cell::setText(uimap_, "Text_skill_jieshao", skill.text("desc"));
  if (auto* panel = uimap_.find("Panel_boss")) {
    // If the model cannot be loaded the panel stays empty and the texts still show.
    if (auto model = callModels().loadPetModleSp(hero.whole("icon_id"))) {
      model->setPosition({panel->contentSize().width / 2, 40});
      model->animation().play("stand", 1);
      panel->addChild(model);
    }
  }
  onRelease(this, true, [this] {
    // The whole layer is the button. A second tap must not run the callback again, because that
    // would advance the reveal twice and skip a reward.
    if (closed_) return;
    closed_ = true;
    // The callback is moved out and the layer kept alive before `close`, which may release it.
    // Running the callback last means the card is closed before the reveal goes on.
    auto callback = std::move(callback_);
    auto keep = shared_from_this();
    close();
    if (callback) callback();
  });
}

void EarnCardLayer::cardData(int rewardType, std::int64_t itemId) {
  // Other reward types keep the hero content built by the constructor.
  if (rewardType != static_cast<int>(Define::Reward_Type::RW_MASTER)) return;
  const Row master = kitRow("st_master", itemId);
  cell::setText(uimap_, "Text_name", master.text("name"));
  for (const char* unused : {"Text_zizhi", "Text_dingwei", "Text_skill", "Text_skill_jieshao"}) cell::setText(uimap_, unused, "");
  if (auto* panel = uimap_.find("Panel_boss")) {
    // The pet model placed by the constructor has to go before the portrait takes its place.
    panel->removeAllChildren();
    auto portrait = std::make_shared<engine::ImageView>();
    portrait->setImage(IconPath::masterBigIcon(master.whole("icon_id")));
    // In a panel of 200 by 300 the portrait is 160 by 270, placed at 100, 150.
    portrait->setContentSize({panel->contentSize().width * 0.8f, panel->contentSize().height * 0.9f});
    portrait->setPosition({panel->contentSize().width / 2, panel->contentSize().height / 2});
    panel->addChild(portrait);
  }
}

}  // namespace app
