/*
 * Shows the strikes open to the player, their own or the association's shared ones, and starts
 * battles, rolls and sharing from them. The hub's `StrategyData` is the shared state:
 * `strike_data` holds the list of the selected tab, and `strike_own_data_copy` keeps the own list
 * while the shared tab is open. Buttons send requests or open dialogs, and the replies and events
 * subscribed to in the constructor change that state and draw again. `initScrollVeiwInfo` rebuilds
 * all cells, while `updateContent` redraws honour and crystals. Each of the two has its own
 * one-second timer, stopped before it is started anew.
 */
#include "app/screens/Strategy/AssaultLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Strategy/AssaultRules.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/StrategyModes.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/roads/LeaguesServices.h"
#include "app/roads/Roads.h"
#include "app/screens/Strategy/AssaultRewardLayer.h"
#include "app/screens/Strategy/StandingModel.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_strike.pb.h"

#include <algorithm>

namespace app {

namespace {

namespace assault = assault_rules;
using CellButtons = assault::CellButtons;

// Gives 0 while the game isn't initialised, so the countdowns can be worked out without asking for
// the server's time.
std::int64_t now() { return QelInit::isRunning() ? global::ServerTime().getTime() : 0; }

void setNodeText(engine::Node* node, const std::string& text) {
  if (auto* t = dynamic_cast<engine::Text*>(node)) t->setString(text);
}

using strategy_screen_kit::setShown;

// An association id of 0 means the player has none; missing league data counts the same.
bool inAssociation() {
  const LeaguesData* leagues = LeaguesServices::current().leagues;
  return leagues && leagues->Getid() != 0;
}

// The values are matched to the record's fields by position, so their order here must follow the
// struct's.
StrikeServerRecord serverRecord(const pro_strike::StrikeData& s) {
  return {s.strike_id(), s.config_id(), s.play_times(), s.is_shared(), s.create_time(), s.pos(),
          static_cast<double>(s.cur_hp()), s.cur_hp_strip()};
}

}  // namespace

StrategyData* AssaultLayer::hub() const { return BattleServices::current().strategy; }

AssaultLayer::AssaultLayer() {
  setName("AssaultLayer");
  buildLayout("StrategyUIall/StrategyUIView_Assault");
  if (DyTollgate* tollgate = BattleServices::current().tollgate) tollgate->current_tollgate_id = Define::AssaultBattleID;
  StrategyData* data = hub();
  if (data) data->map_type = StrategyData::MAP_TYPE_ASSAULT;

  onRelease(uimap_.find("Button_back"), true, [this] {
    if (StrategyData* d = hub()) {
      // On the shared tab `strike_data` holds the association's strikes, so the own list is put
      // back before leaving; otherwise the next user of the hub would take the shared ones for the
      // player's.
      if (d->strike_checkbox_id == 2) {
        d->strike_checkbox_id = 1;
        d->strike_data = d->strike_own_data_copy;
      }
      d->map_type = StrategyData::MAP_TYPE_NONE;
    }
    closeWithEffect();
  });
  onRelease(uimap_.find("Button_add"), true, [this] { addCrystal(false); });
  onRelease(uimap_.find("Button_left"), true, [this] { pageLeft(); });
  onRelease(uimap_.find("Button_right"), true, [this] { pageRight(); });
  onRelease(uimap_.find("Button_refresh"), true, [] { kitSend(game_cmd::CSharedStrikeData, pro_strike::CSharedStrikeData()); });
  onRelease(uimap_.find("Button_store"), true, [] { Roads::shared().take("StoreLayer", kAssaultStore); });
  onRelease(uimap_.find("Button_reward"), true, [this] { addChild(std::make_shared<AssaultRewardLayer>()); });
  if (auto* own = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_myAttacker"))) {
    own->addEventListener([this](engine::CheckBox& box, engine::CheckBoxEvent event) {
      // Tapping the ticked box unticks it. It is ticked again at once, so the two boxes work as
      // tabs and one stays selected.
      if (event == engine::CheckBoxEvent::Unselected) return box.setSelected(true);
      selectTab(1);
    });
  }
  if (auto* shared = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_publishAttacker"))) {
    shared->addEventListener([this](engine::CheckBox& box, engine::CheckBoxEvent event) {
      if (event == engine::CheckBoxEvent::Unselected) return box.setSelected(true);
      if (!inAssociation()) {
        // The tap has already ticked the box; it is taken back because the own tab stays the
        // current one.
        box.setSelected(false);
        return gotoGameUnionTip();
      }
      selectTab(2);
    });
  }
  // The tab is kept in the hub, so the boxes follow it when the layer is built; without a hub the
  // own tab is marked.
  const int tab = data ? data->strike_checkbox_id : 1;
  if (auto* own = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_myAttacker"))) own->setSelected(tab == 1);
  if (auto* shared = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_publishAttacker"))) shared->setSelected(tab == 2);
  if (engine::Node* reward = uimap_.find("Button_reward")) older_stage_kit::redPoint(*reward);

  whileShown([this] {
    return kitOnReply(game_cmd::SShareStrike, [this](const pro_strike::SShareStrike* reply) {
      // A missing reply is treated as a plain failure, so the success path below has a reply to
      // work from.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      if (StrategyData* d = hub()) d->shareStrikeCallback();
      sharedStrikeCallback();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SSharedStrikeData, [this](const pro_strike::SSharedStrikeData* reply) {
      StrategyData* d = hub();
      const ConfigData* config = BattleServices::current().config;
      if (!reply || !d || !config) return;
      if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
      // A late reply after the player went back to the own tab would replace the own list.
      if (d->strike_checkbox_id != 2) return;
      std::vector<StrikeServerRecord> list;
      for (const auto& s : reply->shared_strikes()) list.push_back(serverRecord(s));
      // The filter works on finished strike records, so the server's list is first turned into
      // those in a throwaway `StrategyData`. What it keeps is turned back into server records and
      // handed to the real hub, which therefore never holds the strikes that were filtered out.
      StrategyData scratch;
      scratch.setStrikeDataInfo(*config, list);
      const auto kept = assault::checkShareStrikeData(scratch.strike_data, now());
      std::vector<StrikeServerRecord> keptServer;
      for (const auto& r : kept)
        keptServer.push_back({r.strike_id, r.config_id, r.play_times, r.is_shared, r.create_time, r.pos, r.cur_hp, r.cur_hp_strip});
      d->setStrikeDataInfo(*config, keptServer);
      initScrollVeiwInfo();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SFinishStrike, [this](const pro_strike::SFinishStrike* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // The honour in the reply is optional; when it is absent the roll still counts as done, with
      // no gain to report.
      rollStrikeCallback(reply->has_honor() ? std::optional<std::int64_t>(reply->honor()) : std::nullopt);
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::removeStrike, this, [this] { initScrollVeiwInfo(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::crystalChange, this, [this] { updateContent(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::StrikeRewardCallback, this, [this] { checkRewardRedPoint(); }); });
  // Nothing is subscribed here; the returned function is what matters, as it stops both timers
  // along with the other subscriptions.
  whileShown([this] { return [this] { stopTimers(); }; });

  checkRewardRedPoint();
  updateContent();
  initScrollVeiwInfo();
  // The own list and the day's totals come from the server on every opening.
  kitEvent(QelEvent::ClaimStrikeReplies);
  kitSend(game_cmd::CStrikeData, pro_strike::CStrikeData());
  openEffect();
}

// `std::exchange` empties each handle as it is read, so a second call finds nothing to unschedule.
// `challenge` and the end of showing can therefore both call this.
void AssaultLayer::stopTimers() {
  if (timeHandler1_) unschedule(std::exchange(timeHandler1_, {}));
  if (timeHandler2_) unschedule(std::exchange(timeHandler2_, {}));
}

void AssaultLayer::checkRewardRedPoint() {
  engine::Node* reward = uimap_.find("Button_reward");
  const StrategyData* d = hub();
  const ConfigData* config = BattleServices::current().config;
  if (!reward || !d || !config) return;
  // The dot depends on the player's level as well as on the reward rows, and is hidden again when
  // nothing is left to point at.
  older_stage_kit::redPoint(*reward)->setVisible(d->checkStrickRewardRedPoint(StrategyData::strikeRewardRows(*config), kitPlayerLevel()));
}

// Runs on opening, on each crystal change and after a roll, so the old recovery timer is stopped
// first; otherwise every call would add another one.
void AssaultLayer::updateContent() {
  if (timeHandler1_) unschedule(std::exchange(timeHandler1_, {}));
  const StrategyData* d = hub();
  if (!d) return;
  setNodeText(uimap_.find("Text_honor_N"), fillText(kitText("strategyui", "current_score"), {static_cast<long long>(d->strike_top_data.honor)}));
  // This copy is what `challenge` and `roll` check before they go on, so a crystal change must
  // pass through here to count for them.
  crystal_count_ = d->strike_top_data.crystal;
  setNodeText(uimap_.find("Text_crystal_N"), std::to_string(crystal_count_) + "/" + std::to_string(assault::kCrystalCap));
  // The pictures are numbered from 1: with 2 crystals, 01 and 02 show and the higher ones are
  // hidden.
  for (int i = 1; i <= assault::kCrystalCap; ++i) setShown(uimap_.find("Image_baseMap_diamond_0" + std::to_string(i)), i <= crystal_count_);
  engine::Node* recover = uimap_.find("Text_nextRecover");
  // At the cap nothing recovers, so the text is hidden and no timer is started.
  if (crystal_count_ >= assault::kCrystalCap) return setShown(recover, false);
  setShown(recover, true);
  // Called once directly, as the timer's first tick comes a second later and the text would show
  // its old value until then.
  tickRecovery();
  timeHandler1_ = schedule([this](float) { tickRecovery(); }, {.interval = 1, .realTime = true});
}

void AssaultLayer::tickRecovery() {
  const StrategyData* d = hub();
  if (!d) return;
  // Time left is the period less the seconds since the stored `time`: 100 seconds after it, the
  // clock shows the period minus 100.
  setNodeText(uimap_.find("Text_nextRecover"),
          kitText("strategyui", "next_recover_string") + assault::clock(assault::kCrystalPeriod - (now() - d->strike_top_data.time)));
}

// Writes through node pointers kept from the cells, so `monster_update_time_` must be emptied
// whenever the cells are removed.
void AssaultLayer::tickRemaining() {
  for (const Countdown& c : monster_update_time_)
    setNodeText(c.text, kitText("strategyui", "remain_time") + assault::clock(assault::kLifetime - (now() - c.create_time)));
}

bool AssaultLayer::showRollState(int quality) const { return assault::showRollState(kitPlayerLevel(), quality); }

// Rebuilds the list from `strike_data`. The timer is stopped and the stored cells and text
// pointers are dropped before the children are removed, because a tick in between would write to
// texts that are gone. The list also goes back to its left end, so callers that want to keep the
// scroll position must change cells in place.
void AssaultLayer::initScrollVeiwInfo() {
  if (timeHandler2_) unschedule(std::exchange(timeHandler2_, {}));
  strikeMap_.clear();
  monster_update_time_.clear();
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  const StrategyData* d = hub();
  if (!list || !d) return;
  list->removeAllChildren();
  const auto& strikes = d->strike_data;
  // Three cells fill the visible width, so the arrows are of use from the fourth strike on; the
  // left one is hidden because the list starts at its left end.
  const bool paging = strikes.size() > 3;
  setShown(uimap_.find("Button_left"), false);
  setShown(uimap_.find("Button_right"), paging);
  setShown(uimap_.find("Button_refresh"), d->strike_checkbox_id == 2);
  engine::Node* empty = uimap_.find("Text_noAssault");
  setShown(empty, strikes.empty());
  if (strikes.empty()) setNodeText(empty, kitText("strategyui", d->strike_checkbox_id == 1 ? "no_own_assault" : "no_guilde_assault"));
  const float cellWidth = list->contentSize().width / 3;
  const float height = list->contentSize().height;
  // The inner width is never less than the visible one. With a width of 900 a cell takes 300: five
  // strikes give 1500, two still give 900.
  list->setInnerContainerSize({std::max(list->contentSize().width, cellWidth * static_cast<float>(strikes.size())), height});
  list->setInnerContainerPosition({0, 0});
  for (std::size_t i = 0; i < strikes.size(); ++i) {
    const StrikeRecord& record = strikes[i];
    UiMap cell = UiBuilder::shared().createCellNode("StrategyUIall/StrategyUIView_Assault_item");
    if (!cell.root()) continue;
    // Half a cell is added to centre it in its slot: at a cell width of 300 the first two stand at
    // 150 and 450.
    cell.root()->setPosition((static_cast<float>(i) + 0.5f) * cellWidth, height / 2);
    // The tag is the strike id cut to an int; `sharedStrikeCallback` finds the cell by the same
    // cast, so the two must stay alike.
    cell.root()->setTag(static_cast<int>(record.strike_id));
    list->addChild(cell.root());
    const Row row = kitRow("st_monster_strike", record.config_id);
    std::string name = row ? row.text("name") : std::string();
    // The mark is for the own tab; on the other tab every strike comes from the shared list, so it
    // would tell nothing.
    if (record.is_shared && d->strike_checkbox_id == 1) name += kitText("strategyui", "has_published");
    if (engine::Node* text = cell.find("Text_name_N")) {
      setNodeText(text, name);
      if (const auto colour = assault::qualityColour(row.whole("quality"))) text->setColor(*colour);
    }
    const Row pet = kitRow("st_hero", row.integer("monster_id"));
    showStandingModel(cell.find("Node_model"), pet.whole("icon_id"));
    setNodeText(cell.find("Text_level_N"), "Lv" + std::to_string(row.integer("level_min")));
    const double hpShare = assault::remainingShare(record);
    // The text drops the fraction while the bar keeps it: a share of 0.456 reads 45 and fills the
    // bar to 45.6.
    setNodeText(cell.find("Text_hp_N"), fillText(kitText("strategyui", "remain_hp"), {static_cast<long long>(hpShare * 100)}));
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(cell.find("LoadingBar_hp"))) bar->setPercent(static_cast<float>(hpShare * 100));
    monster_update_time_.push_back({cell.find("Text_remainTime_N"), record.create_time});
    strikeMap_.push_back(std::move(cell));
    // The handlers capture an index and not a reference to the cell, since `strikeMap_` may move
    // its elements as it grows.
    const std::size_t index = strikeMap_.size() - 1;
    drawCellButtons(index);
    UiMap& placed = strikeMap_.back();
    onRelease(placed.find("Button_challenge"), true, [this, index] { challenge(index, false); });
    onRelease(placed.find("Button_pursue"), true, [this, index] { challenge(index, true); });
    onRelease(placed.find("Button_case_01_pursue"), true, [this, index] { challenge(index, true); });
    onRelease(placed.find("Button_case_01_publish"), true, [this, index] { share(index); });
    if (auto* rollButton = dynamic_cast<engine::Widget*>(placed.find("Button_roll"))) {
      engine::Node* pressed = placed.find("Image_press");
      setShown(pressed, false);
      // The pressed picture shows while the touch begins or moves and is hidden by any other touch
      // event, so a cancelled touch clears it too.
      rollButton->addTouchEventListener([pressed](engine::Widget&, engine::TouchEventType type) {
        setShown(pressed, type == engine::TouchEventType::Began || type == engine::TouchEventType::Moved);
      });
      onRelease(rollButton, true, [this, index] { roll(index); });
    }
  }
  if (!monster_update_time_.empty()) {
    tickRemaining();
    timeHandler2_ = schedule([this](float) { tickRemaining(); }, {.interval = 1, .realTime = true});
  }
}

// Exactly one choice comes back from the rules, and each button or group shows only for its own
// value, so at most one of the four is visible.
void AssaultLayer::drawCellButtons(std::size_t index) {
  const StrategyData* d = hub();
  if (!d || index >= d->strike_data.size() || index >= strikeMap_.size()) return;
  const StrikeRecord& record = d->strike_data[index];
  UiMap& cell = strikeMap_[index];
  const Row row = kitRow("st_monster_strike", record.config_id);
  const auto buttons = assault::cellButtons(record, showRollState(row.whole("quality")));
  setShown(cell.find("Button_pursue"), buttons == CellButtons::PursueOnly);
  setShown(cell.find("Button_roll"), buttons == CellButtons::Roll);
  setShown(cell.find("Button_challenge"), buttons == CellButtons::Challenge);
  setShown(cell.find("Node_case_01"), buttons == CellButtons::PursueAndShare);
}

// Tab 1 is the own list, tab 2 the shared one. Going to 2 saves the own list and asks the server,
// and the cells stay as they are until the reply; going back to 1 needs no request, as the saved
// list is put back and drawn at once. Choosing the current tab again does nothing, which also
// keeps a shared list from being saved over the own one.
void AssaultLayer::selectTab(int tab) {
  StrategyData* d = hub();
  if (!d || d->strike_checkbox_id == tab) return;
  d->strike_checkbox_id = tab;
  if (tab == 1) {
    d->strike_data = d->strike_own_data_copy;
    if (auto* shared = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_publishAttacker"))) shared->setSelected(false);
    initScrollVeiwInfo();
  } else {
    d->strike_own_data_copy = d->strike_data;
    if (auto* own = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_myAttacker"))) own->setSelected(false);
    kitSend(game_cmd::CSharedStrikeData, pro_strike::CSharedStrikeData());
  }
}

void AssaultLayer::pageRight() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (!list) return;
  // The inner container moves to negative x. With 900 visible and 1500 inside, the end is -600; a
  // full page from 0 would be -900, so the larger value, -600, is taken and no empty space shows.
  const float end = list->contentSize().width - list->innerContainerSize().width;
  const float to = std::max(end, list->innerContainerPosition().x - list->contentSize().width);
  // The arrows change places in the callback, once the slide is over.
  list->innerContainer().runAction(engine::Sequence::create(engine::MoveTo::create(kPageSeconds, {to, 0}), engine::CallFunc::create([this] {
    setShown(uimap_.find("Button_left"), true);
    setShown(uimap_.find("Button_right"), false);
  })));
}

void AssaultLayer::pageLeft() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (!list) return;
  // Stops at the left end: from -600 with a page of 900 the sum is 300, which is cut to 0.
  const float to = std::min(0.f, list->innerContainerPosition().x + list->contentSize().width);
  list->innerContainer().runAction(engine::Sequence::create(engine::MoveTo::create(kPageSeconds, {to, 0}), engine::CallFunc::create([this] {
    setShown(uimap_.find("Button_left"), false);
    setShown(uimap_.find("Button_right"), true);
  })));
}

void AssaultLayer::challenge(std::size_t index, bool pursue) {
  StrategyData* d = hub();
  if (!d || index >= d->strike_data.size()) return;
  // Without a crystal the player is offered one instead, and the challenge has to be tapped again
  // afterwards.
  if (crystal_count_ < 1) return addCrystal(true);
  const int kind = pursue ? 2 : 1;
  // The id and monster group are read before the dialog opens, because the list can be rebuilt or
  // replaced while it waits and the index might then mean another strike.
  const std::int64_t strikeId = d->strike_data[index].strike_id;
  const auto group = kitRow("st_monster_strike", d->strike_data[index].config_id).integer("monster_group");
  Alert::show(kitItem("strategyui", "challenge_type", kind), kitItem("strategyui", "challenge_type_string", kind), Alert::TYPE_YES_NO,
              [this, strikeId, group](std::optional<bool> yes) {
                // A dialog closed without an answer gives an empty value and counts as no.
                if (!yes.value_or(false)) return;
                older_stage_kit::throughLineupEditor(*this, [this, strikeId, group] {
                  stopTimers();
                  if (StrategyData* data = hub()) {
                    // Both are stored before the event is raised, so that its handlers find the
                    // chosen strike in the hub.
                    data->strike_id = strikeId;
                    data->monster_group = group;
                  }
                  kitEvent(QelEvent::AssaultBattleStart);
                });
              });
}

// Finishes a strike by request, without the lineup editor or a battle. As in `challenge`, the id
// is taken before the dialog and not looked up by index afterwards.
void AssaultLayer::roll(std::size_t index) {
  StrategyData* d = hub();
  if (!d || index >= d->strike_data.size()) return;
  if (crystal_count_ < 1) return addCrystal(true);
  const std::int64_t strikeId = d->strike_data[index].strike_id;
  Alert::show(kitItem("strategyui", "challenge_type", 3), kitItem("strategyui", "challenge_type_string", 3), Alert::TYPE_YES_NO,
              [this, strikeId](std::optional<bool> yes) {
                if (!yes.value_or(false)) return;
                // `rollStrikeCallback` gets just the honour, so it relies on this id to know which
                // strike to remove.
                if (StrategyData* data = hub()) data->strike_id = strikeId;
                pro_strike::CFinishStrike request;
                request.set_strike_id(strikeId);
                kitSend(game_cmd::CFinishStrike, request);
              });
}

void AssaultLayer::rollStrikeCallback(std::optional<std::int64_t> honor) {
  StrategyData* d = hub();
  if (!d) return;
  std::int64_t gain = 0;
  if (honor) {
    // The reply carries the new total, so the gain must be worked out before the stored one is
    // overwritten: 1200 against a stored 1000 announces 200. Without an honour value the total
    // stays and 0 is announced.
    gain = *honor - d->strike_top_data.honor;
    d->strike_top_data.honor = *honor;
  }
  // Removed before the redraw below, so the list is rebuilt without the finished strike.
  if (d->strike_id) d->removeStrike(*d->strike_id);
  MoveMessage::show(fillText(kitText("strategyui", "roll_succuss"), {static_cast<long long>(gain)}));
  checkRewardRedPoint();
  updateContent();
  initScrollVeiwInfo();
}

void AssaultLayer::share(std::size_t index) {
  StrategyData* d = hub();
  if (!d || index >= d->strike_data.size()) return;
  if (!inAssociation()) return gotoGameUnionTip();
  // Kept for the reply handler, which finds the shared cell through it.
  d->strike_id = d->strike_data[index].strike_id;
  pro_strike::CShareStrike request;
  request.set_strike_id(*d->strike_id);
  kitSend(game_cmd::CShareStrike, request);
}

// Changes the one shared cell in place and leaves the others alone, since a full rebuild would
// scroll the list back to its start. The result matches what `drawCellButtons` shows for a strike
// that can only be pursued.
void AssaultLayer::sharedStrikeCallback() {
  const StrategyData* d = hub();
  if (!d || !d->strike_id) return;
  for (std::size_t i = 0; i < strikeMap_.size(); ++i) {
    UiMap& cell = strikeMap_[i];
    if (!cell.root() || cell.root()->tag() != static_cast<int>(*d->strike_id)) continue;
    setShown(cell.find("Button_pursue"), true);
    setShown(cell.find("Button_challenge"), false);
    setShown(cell.find("Node_case_01"), false);
    if (auto* name = dynamic_cast<engine::Text*>(cell.find("Text_name_N")))
      name->setString(name->string() + kitText("strategyui", "has_published"));
  }
  MoveMessage::show(kitText("strategyui", "publish_success"));
}

// With `askToBattle` the text opens by saying that crystals are lacking, for a player who came
// from a challenge or roll; the add button leaves that part out. Yes uses one crystal item from
// the bag, and if there is none a second question offers to buy it. The new count isn't drawn here
// but when `crystalChange` is raised.
void AssaultLayer::addCrystal(bool askToBattle) {
  const std::string text = (askToBattle ? kitText("strategyui", "lack_of_crystal") : std::string()) + kitText("strategyui", "buy_assatule_prop");
  Alert::show(kitText("strategyui", "string_buy"), text, Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
    if (!yes.value_or(false)) return;
    DyDataManager* model = kitModel();
    if (model && model->bagData().itemNum(assault::kCrystalItem, Define::Item_Type::ITEM) >= 1) {
      model->bagData().useProp(assault::kCrystalItem, 1, BagData::TYPE_NORMAL);
      return;
    }
    Alert::show("", kitText("strategyui", "lack_of_assault_prop"), Alert::TYPE_YES_NO, [](std::optional<bool> buy) {
      // The crystal item's buy dialog: its goods row is the church store's.
      if (buy.value_or(false)) Roads::shared().take("StoreLayer.buyItem", std::make_pair(assault::kCrystalItem, int{kChurchStore}));
    });
  });
}

void AssaultLayer::gotoGameUnionTip() {
  Alert::show("", kitText("strategyui", "ask_goto_union"), Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
    if (!yes.value_or(false)) return;
    // The level is checked after the player agrees; below the guild's opening level a message
    // takes the place of the join layer.
    if (kitPlayerLevel() < Define::Function_Open_Level::Guild) return MoveMessage::show(kitText("homeui", "guild_open_level"));
    Roads::shared().take("GuildeJoinLayer", static_cast<engine::Node*>(this));
  });
}

}  // namespace app

namespace app::strategy_modes {

// Adding the layer is enough, as its constructor sets the hub's mode, subscribes, draws and
// requests the data.
void openAssault(engine::Node& hub) { hub.addChild(std::make_shared<AssaultLayer>()); }

}  // namespace app::strategy_modes
