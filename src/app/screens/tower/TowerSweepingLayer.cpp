/*
 * Runs the two popups of a chapter sweep: a setup popup that collects the options and acts on what
 * decideSweepStart returns, and a progress popup that sweeps floor by floor. They share the
 * TowerData record: start() writes the options into it, and onReply() later reads isAutoGetReward
 * from there. The progress popup is a loop of request and reply: onEnter() sends the first
 * request, onReply() applies the answer and then, at once or after a popup has called back, goes
 * on to next() or stop(). The player can close it only after stop() has cleared sweeping_.
 */
#include "app/screens/tower/TowerSweepingLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/records/tower/TowerRules.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/tower/TowerAttriLayer.h"
#include "app/screens/tower/TowerChestLayer.h"
#include "app/screens/tower/TowerUi.h"

#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

namespace app {

namespace {
constexpr float kLineHeight = 185;
constexpr int kLogBuffLines = 5;
constexpr int kSweepHideChestFunction = static_cast<int>(Define::VIP_OpenFunctionType::HideChest);

// A box that is absent from the layout, or a node that is not a check box, counts as unticked.
bool ticked(UiMap& map, std::string_view name) {
  auto* box = dynamic_cast<engine::CheckBox*>(map.find(name));
  return box != nullptr && box->isSelected();
}
}  // namespace

TowerSweepingLayer::TowerSweepingLayer(int chapter) : chapter_(chapter) {
  buildLayout("Brimhold/Node_saodang");
  const TowerUi ui = TowerUi::current();
  if (ui.config) prices_ = strToArray(ui.config->constText("price_yincangbaoxiang"));
  // The limit depends on the length of prices_, so the price list must be filled first; without
  // the tables it is computed for a list of length 0.
  limit_ = hiddenChestLimit(ui.vipFunction(kSweepHideChestFunction), prices_.size());
  // Both options start unticked on each opening; the values still held in TowerData are not shown
  // here.
  for (const char* box : {"CheckBox_1", "CheckBox_2"})
    if (auto* check = dynamic_cast<engine::CheckBox*>(uimap_.find(box))) check->setSelected(false);
  onRelease(uimap_.find("Button_plus"), true, [this] { step(1); });
  onRelease(uimap_.find("Button_minus"), true, [this] { step(-1); });
  onRelease(uimap_.find("Button_plus_10"), true, [this] { setChests(limit_); });
  onRelease(uimap_.find("Button_minus_10"), true, [this] { setChests(1); });
  onRelease(uimap_.find("Button_recive"), true, [this] { start(); });
  onRelease(uimap_.find("Button_no"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_quxiao"), true, [this] { closeWithEffect(); });
  // The first refresh has to follow the filling of prices_, because the cost it displays is
  // computed from that list.
  refresh();
  openEffect();
}

std::shared_ptr<TowerSweepingLayer> TowerSweepingLayer::show(int chapter) { return UILayer::show<TowerSweepingLayer>(chapter); }

// Computed anew on each call from the current count, so the price on display and the one start()
// passes to the rules come from the same formula. Without a tower record it is 0.
long long TowerSweepingLayer::cost() const {
  const TowerUi ui = TowerUi::current();
  return ui.tower ? sweepDiamondCost(*ui.tower, chapter_, count_, prices_) : 0;
}

void TowerSweepingLayer::step(int delta) {
  int count = count_ + delta;
  // Only upward steps are held to the limit, and the floor of 1 is applied last, so it wins. With
  // limit_ 3, a step of 1 from 3 gives 4, then 3; with limit_ 0, a step of 1 from 1 gives 2, then
  // 0, then 1.
  if (delta > 0) count = std::min(count, limit_);
  if (count <= 0) count = 1;
  setChests(count);
}

// Stores the count as given, without a range check; step() does its own clamping before it calls
// this. The refresh keeps the shown count and cost in line with count_.
void TowerSweepingLayer::setChests(int count) {
  count_ = count;
  refresh();
}

void TowerSweepingLayer::refresh() {
  const TowerUi ui = TowerUi::current();
  const int best = ui.tower ? ui.tower->getCanSweepingMaxTollgate(chapter_) : 0;
  const long long floor = ui.tower ? ui.tower->floorNumber(best) : 0;
  setText(uimap_, "Text_saodang_1_N", fillText(towerText("currentCanAuto"), {floor}));
  setText(uimap_, "Text_baoxiang_num_N", std::to_string(count_));
  setText(uimap_, "Text_huafei_n_N", std::to_string(cost()));
}

// Stores the options in the tower record, lets decideSweepStart choose a case from them, the cost
// and the diamonds held, and carries that case out. The cases that only show a message or ask to
// buy a try leave this popup open, so the player can change the options and press again.
void TowerSweepingLayer::start() {
  const TowerUi ui = TowerUi::current();
  if (!ui.tower) return;
  TowerData& tower = *ui.tower;
  // The options hold whatever the rules decide below.
  tower.isAutoGetReward = ticked(uimap_, "CheckBox_1");
  tower.isAutoGetAttr = ticked(uimap_, "CheckBox_2");
  tower.nAutoGetReward = count_;
  switch (decideSweepStart(tower, chapter_, tower.isAutoGetReward, cost(), ui.diamonds())) {
    case SweepStart::NoSweeping: return MoveMessage::show(towerText("NoSweeping"));
    case SweepStart::NotEnoughDiamond: return MoveMessage::show(kitText("not_enough_diamond"));
    case SweepStart::StartRunning: {
      // Keeps the popup alive until this case returns, whatever references close() gives up.
      auto keep = shared_from_this();
      close();
      kitEvent(QelEvent::TowerSweepingStart);
      return;
    }
    case SweepStart::NeedPassFront: return MoveMessage::show(towerText("needPassFrontChapter"));
    case SweepStart::AskOfferFirst: {
      // The question is answered later, so the callback owns a reference to the popup and can
      // still call enter() on it. An empty answer counts as no and leads to the offer.
      auto self = std::static_pointer_cast<TowerSweepingLayer>(shared_from_this());
      Alert::show("", towerText("isGoing"), Alert::TYPE_YES_NO, [self](std::optional<bool> yes) {
        if (yes.value_or(false)) return self->enter();
        TowerBuyRewardLayer::show();
      });
      return;
    }
    case SweepStart::Enter: return enter();
    case SweepStart::AskBuy: {
      // The dereference relies on the rules choosing this case only when a next try has a price;
      // NoPrice is the case for having none.
      const long long price = *tower.nextTryPrice();
      Alert::show("", fillText(towerText("buyTimes"), {price}), Alert::TYPE_YES_NO, [price](std::optional<bool> yes) {
        if (!yes.value_or(false)) return;
        // The balance is read again when the answer arrives, since it may have changed while the
        // question was open. The price is the one the player was shown, captured by value.
        if (TowerUi::current().diamonds() < price) return MoveMessage::show(kitText("not_enough_diamond"));
        kitSend(game_cmd::CBuyTowerCount, pro_tower::CBuyTowerCount());
      });
      return;
    }
    case SweepStart::NoPrice:
    case SweepStart::NoChallengeNum: return MoveMessage::show(towerText("NoChallengeNum"));
  }
}

// Reached directly from start() or from its question, so the tower record is fetched and the
// chapter checked again here. The popup closes as soon as the request is sent, without waiting for
// the reply.
void TowerSweepingLayer::enter() {
  const TowerUi ui = TowerUi::current();
  if (!ui.tower) return;
  if (!ui.tower->isOpenChapter()) return MoveMessage::show(towerText("PleaseCompleteTheCurrentChallenge"));
  pro_tower::CEnterTowerChapter request;
  request.set_tower_chapter_id(chapter_);
  kitSend(game_cmd::CEnterTowerChapter, request);
  auto keep = shared_from_this();
  close();
}

TowerSweepingLayerEx::TowerSweepingLayerEx(Callback callback) : callback_(std::move(callback)) {
  buildLayout("Brimhold/Node_saodang_2");
  const TowerUi ui = TowerUi::current();
  // The last floor to sweep is fixed here, when the popup is built; next() compares against this
  // id and does not recompute it. The text shows the floor number derived from it, not the id.
  last_ = ui.tower ? ui.tower->getCurCanSweepingMaxTollgate() : 0;
  const long long floor = ui.tower ? ui.tower->floorNumber(last_) : 0;
  setText(uimap_, "Text_jilu_N", fillText(towerText("sweepingDes"), {floor, floor}));
  setShown(uimap_, "Text_zidong_N", true);
  setShown(uimap_, "Button_50", false);
  // The log must start empty: addLine() places a new line by lines_, which starts at 0 and has to
  // match the number of children.
  if (auto* log = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_lxsd"))) log->innerContainer().removeAllChildren();
  onRelease(uimap_.find("Button_close_lxsd"), true, [this] { closeByPlayer(); });
  onRelease(uimap_.find("Button_50"), true, [this] { closeByPlayer(); });
  whileShown([this] { return kitOnReply(game_cmd::SFastExcuteTower, [this](const pro_tower::SFastExcuteTower* m) { onReply(m); }); });
}

std::shared_ptr<TowerSweepingLayerEx> TowerSweepingLayerEx::show(Callback callback) {
  return UILayer::show<TowerSweepingLayerEx>(std::move(callback));
}

// sweeping_ starts out true, so the first entry sends the first request when the tower can be
// swept. In the other cases stop() makes the close button available, so the player is not left
// with a popup that cannot be closed.
void TowerSweepingLayerEx::onEnter() {
  UILayer::onEnter();
  const TowerUi ui = TowerUi::current();
  if (sweeping_ && ui.tower && ui.tower->isCanSweeping()) return send();
  stop();
}

void TowerSweepingLayerEx::send() { kitSend(game_cmd::CFastExcuteTower, pro_tower::CFastExcuteTower()); }

void TowerSweepingLayerEx::onReply(const pro_tower::SFastExcuteTower* reply) {
  // A missing reply is given an error code, so it ends in the branch below and the pointer is not
  // read further down.
  const int ret = reply ? reply->ret() : error_message::ERROR_REQ_ID;
  const TowerUi ui = TowerUi::current();
  if (ret != error_message::SUCCESS || !ui.tower) {
    kitShowError(ret);
    return stop();
  }
  TowerData& tower = *ui.tower;
  const int swept = reply->current_tower_id();
  // The chapter ends on the reply that says so; the summary is kept before the new record
  // replaces the run, and nothing advances afterwards.
  const bool ends = reply->has_result() || reply->has_tower();
  // The step that follows a floor, kept as a callable because chest and buff floors must wait for
  // their popups first. It carries the end flag and the floor id by value and needs nothing from
  // the reply message.
  const auto settle = [this, ends, swept] {
    if (ends) return stop();
    next(swept);
  };
  if (reply->type() == TowerData::kMonster) {
    tower.addStar(reply->star());
    logMonster(swept, reply->gold(), reply->color_feather(), reply->feather_crit());
  }
  if (ends) {
    tower.setAllRewards(reply->result());
    tower.setTowerData(reply->tower());
  } else if (swept == tower.getChapterLastTollgateId(tower.getCurChapter())) {
    // This branch only logs. The sweep still settles below, where next() stops if this floor has
    // reached last_.
    engine::logWarning("tower sweep: the chapter's last floor was swept but the server did not end the run");
  }
  auto self = std::static_pointer_cast<TowerSweepingLayerEx>(shared_from_this());
  if (reply->type() == TowerData::kChest) {
    const auto rewards = toRewards(reply->rewards());
    // The order is rewards first, then the hidden chests, then settle. The ticked option only
    // selects the reward popup; the continuation is the same for both.
    auto openChests = [settle] { TowerChestLayer::showEx(settle); };
    if (tower.isAutoGetReward) RewardAlert::showCallbackAutoOut(rewards, openChests);
    else RewardAlert::showCallback(rewards, openChests);
  } else if (reply->type() == TowerData::kBuff) {
    // The log line is written after the buff popup calls back, so it reads the tower's buff list
    // as it stands then, and before settle() can request another floor. The callback owns a
    // reference to this popup for the duration of the wait.
    TowerAttriLayer::showEx({reply->need_choose_buffs().begin(), reply->need_choose_buffs().end()}, [self, swept, settle] {
      self->logBuffs(swept);
      settle();
    });
  } else {
    settle();
  }
}

// Moves the tower record on before testing for the end, so this also happens for the last floor
// swept. With last_ 12, a reply for floor id 11 sends another request and one for 12 stops.
void TowerSweepingLayerEx::next(int swept) {
  const TowerUi ui = TowerUi::current();
  if (!ui.tower) return stop();
  ui.tower->setNextTollgateId();
  if (swept >= last_) return stop();
  send();
}

// May be called repeatedly: it only sets the flag and swaps the running text for the close button.
void TowerSweepingLayerEx::stop() {
  sweeping_ = false;
  setShown(uimap_, "Text_zidong_N", false);
  setShown(uimap_, "Button_50", true);
}

// Ignored while the sweep is running. The callback runs before close(), and the local reference
// keeps the popup alive through both.
void TowerSweepingLayerEx::closeByPlayer() {
  if (sweeping_) return;
  auto keep = shared_from_this();
  if (callback_) callback_();
  close();
}

// Adds one empty log line for a floor id and returns its node, or null when the scroll view or the
// line layout is unavailable; the caller then skips the entry.
engine::Node* TowerSweepingLayerEx::addLine(int floor) {
  auto* log = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_lxsd"));
  if (!log) return nullptr;
  UiMap line = UiBuilder::shared().createCellNode("Brimhold/Node_saodang_reward");
  if (!line.root()) return nullptr;
  const TowerUi ui = TowerUi::current();
  const Row row = ui.config ? ui.config->row("st_tower", floor) : Row();
  setText(line, "Text_name_1_N", fillText(towerText("tollgate"), {row.integer("tower_id")}));
  setText(line, "Text_name_2_N", row.text("monster_name"));
  ++lines_;
  // The lines stack from the top; the newest stays in sight.
  const float height = std::max(log->contentSize().height, kLineHeight * static_cast<float>(lines_));
  log->setInnerContainerSize({log->contentSize().width, height});
  int index = 0;
  // Heights count up from the bottom, so growth would shift the older lines and each must be
  // placed again. At height 740 the first line goes to 555, the second to 370 and the third to
  // 185; the new one, not yet a child, is set to 0 after the loop.
  for (const auto& child : log->innerContainer().children())
    child->setPosition({0, height - kLineHeight * static_cast<float>(++index)});
  line.root()->setPosition({0, height - kLineHeight * static_cast<float>(lines_)});
  log->addChild(line.root());
  log->jumpToBottom();
  return line.root().get();
}

void TowerSweepingLayerEx::logMonster(int floor, int gold, int feathers, int crit) {
  engine::Node* line = addLine(floor);
  if (!line) return;
  // The map addLine() used is gone by now, so a new one is built from the node to find the texts
  // by name.
  UiMap map = createMap(line->shared_from_this());
  setText(map, "Text_reward_all", towerText("LevelRewards"));
  setShown(map, "Node_shuxing", false);
  setShown(map, "Node_jiangli", true);
  setText(map, "Text_gold_num_N", std::to_string(gold));
  setText(map, "Text_yumao_num_N", std::to_string(feathers));
  auto& bonus = map.at<engine::Text>("Text_gold_num_baoji_N");
  // A crit of 0 means no bonus, and the text is cleared so that the layout's own content does not
  // show. Otherwise the bonus is worked out from the feathers, not from the gold.
  if (crit == 0) {
    bonus.setString("");
  } else {
    bonus.setString("+" + std::to_string(getCritNumber(feathers, crit)) + kitItem("CRIT", crit));
    bonus.setColor(getCritColor(crit));
  }
}

void TowerSweepingLayerEx::logBuffs(int floor) {
  engine::Node* line = addLine(floor);
  if (!line) return;
  UiMap map = createMap(line->shared_from_this());
  setText(map, "Text_reward_all", towerText("bonuses"));
  setShown(map, "Node_jiangli", false);
  setShown(map, "Node_shuxing", true);
  const TowerUi ui = TowerUi::current();
  const auto* buffs = ui.tower ? &ui.tower->getTowerBuf() : nullptr;
  for (int i = 1; i <= kLogBuffLines; ++i) {
    const std::string name = "Text_shuxing_select_" + std::to_string(i) + "_N";
    // Text slots count from 1 and the list from 0. Three buffs fill slots 1 to 3 and hide 4 and 5;
    // buffs beyond the fifth are not listed, and without a tower record all slots are hidden.
    const bool shown = buffs && i <= buffs->size();
    setShown(map, name, shown);
    if (shown) setText(map, name, buffLine((*buffs)[i - 1].attr_id(), (*buffs)[i - 1].attr_value(), true));
  }
}

}  // namespace app
