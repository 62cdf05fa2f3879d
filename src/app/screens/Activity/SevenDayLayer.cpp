/*
 * Runs the carnival window from server replies. The constructor asks for the days data and onEnter
 * registers the reply handlers; the first reply fills the mission records and per-day lists, then
 * init builds the scene and ends in setData. From then on a tab change, a mission claim or an
 * opened chest updates the members and calls setData again, which redraws the chests, the bar, the
 * panel or mission list, and the red dots. Mission records are shared pointers, so a claim marked
 * in missions_ also shows in the lists. Claim handlers receive just a result code, so what was
 * asked for is read from members.
 */
#include "app/screens/Activity/SevenDayLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Activity/SevenDayBox.h"
#include "app/screens/Activity/SevenDayLoginTaskLayer.h"
#include "app/screens/Activity/SevenDayPriceTaskLayer.h"
#include "app/screens/Activity/SevenDayRows.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"
#include "pro_seven_days_activity.pb.h"
#include "pro_shop.pb.h"
#include "pro_signin.pb.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kTaskTabs = 4, kDayTabs = 7;
// setData gives the panel root one of these names and removePanel finds it by the same name, so
// the two uses must agree.
constexpr const char* kLoginPanel = "SevenDayLoginTaskLayer";
constexpr const char* kPricePanel = "SevenDayPriceTaskLayer";

// Without a model the account counts as being on day 1, so later days are treated as not yet
// reached.
int accountDay() { return kitModel() ? kitModel()->roleData().player_info().create_days : 1; }
Row rowOf(int id) { return kitRow("st_seven_days_active", id); }
bool has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Adapts a reply type that has result() to a handler taking the plain code, and returns the
// function that undoes the registration. A null reply never reaches the handler.
template <class Reply>
std::function<void()> onResult(std::uint32_t cmd, std::function<void(int)> handle) {
  return kitOnReply(cmd, [handle = std::move(handle)](const Reply* reply) {
    if (reply) handle(reply->result());
  });
}
}  // namespace

// Integer division drops the remainder rather than rounding: 25000 gives 2 followed by the
// ten-thousand text, and 9999 is printed in full.
std::string SevenDayLayer::GetWanValue(long long value) {
  if (value >= 10000 && value <= 99999999) return std::to_string(value / 10000) + kitText("public", "TenThousand");
  if (value >= 100000000 && value <= 999999999) return std::to_string(value / 100000) + kitText("public", "Billion");
  return std::to_string(value);
}

// Edition 1 clamps to 1-7 and edition 2 to 8-14, so day 10 becomes 7 in edition 1, and day 3
// becomes 8 in edition 2. buildLists and onExit tell the edition from day_ alone and rely on this.
int SevenDayLayer::shownDayOf(std::optional<int> day, int edition) {
  const int first = edition == 2 ? 8 : 1;
  return std::clamp(day.value_or(first), first, first + 6);
}

// Takes the time used since the start of account day 1 from the edition's full length. Edition 1
// on account day 8, one hour past midnight: 691200 - (604800 + 3600) = 82800 seconds, or 23 hours.
long long SevenDayLayer::remainingSeconds(int edition, int accountDay, long long now) {
  const long long k = edition == 2 ? 15 : 8;
  // The second modulo keeps the seconds into the day within 0 to 86399 even if the sum is
  // negative.
  const long long intoDay = ((now + ServerTime::kServerZoneOffset) % 86400 + 86400) % 86400;
  return std::max(0LL, 86400 * k - (86400LL * (accountDay - 1) + intoDay));
}

// States 1, 0 and 2 are mapped to ranks 0, 1 and 2, and the id decides within a rank. Mission 5
// unfinished, 7 claimable and 3 claimed come out as 7, 5, 3.
void SevenDayLayer::sortMissions(std::vector<MissionPtr>& list) {
  const auto rank = [](int state) { return state == 1 ? 0 : state == 0 ? 1 : 2; };
  std::stable_sort(list.begin(), list.end(), [&](const MissionPtr& a, const MissionPtr& b) {
    return rank(a->is_fin) != rank(b->is_fin) ? rank(a->is_fin) < rank(b->is_fin) : a->mission_id < b->mission_id;
  });
}

// The server names an opened chest by its threshold, not by its number, and the same value can
// mean different chests: 10 is chest 1 in edition 1 but chest 2 in edition 2. setData skips a
// result of 0.
int SevenDayLayer::chestOfOpenedValue(int edition, int value) {
  static constexpr int kFirst[kChests] = {10, 30, 50, 75}, kSecond[kChests] = {5, 10, 20, 30};
  const int* values = edition == 2 ? kSecond : kFirst;
  for (int i = 0; i < kChests; ++i)
    if (values[i] == value) return i + 1;
  return 0;
}

// Any edition other than 2 is taken as 1, and it must be settled before shownDayOf uses it. The
// request leaves here, but this layer hears the answer only once onEnter has registered its
// handlers.
SevenDayLayer::SevenDayLayer(std::optional<int> day, std::optional<int> edition, std::optional<int> task, HomeFlag homeFlag)
    : UILayer(true), homeFlag_(std::move(homeFlag)) {
  edition_ = edition.value_or(1) == 2 ? 2 : 1;
  day_ = shownDayOf(day, edition_);
  task_ = task.value_or(1);
  pro_rank::CGetServerDaysInfo msg;
  msg.set_seven_days_type(edition_);
  kitSend(game_cmd::CGetServerDaysInfo, msg);
}

// Covers a layer destroyed without passing through onExit. The handlers capture `this`, so they
// must not outlive it; after a normal exit undo_ is already empty and nothing is undone twice.
SevenDayLayer::~SevenDayLayer() {
  stopBuilder();
  for (auto& undo : undo_)
    if (undo) undo();
}

void SevenDayLayer::onEnter() {
  UILayer::onEnter();
  // Entering again while handlers are still registered must not add a second set, or one reply
  // would be handled twice.
  if (!undo_.empty()) return;
  undo_.push_back(kitOnReply(game_cmd::SGetServerDaysInfo, [this](const pro_rank::SGetServerDaysInfo* days) {
    if (days) onDays(*days);
  }));
  undo_.push_back(onResult<pro_signin::SGetLoginReward>(game_cmd::SGetLoginReward, [this](int r) { onLogin(r); }));
  undo_.push_back(onResult<pro_shop::SBuySnapUp>(game_cmd::SBuySnapUp, [this](int r) { onSnapUp(r); }));
  undo_.push_back(onResult<pro_seven_days_activity::SGetSevenDayMissReward>(game_cmd::SGetSevenDayMissReward,
                                                                             [this](int r) { onMission(r); }));
  undo_.push_back(onResult<pro_seven_days_activity::SGetFiniMissNumReward>(game_cmd::SGetFiniMissNumReward,
                                                                            [this](int r) { onChest(r); }));
}

// closed_ lets the closing work run once. The home flag is written before the RedDot event goes
// out, so a listener of that event finds it already updated.
void SevenDayLayer::onExit() {
  if (!closed_) {
    closed_ = true;
    stopBuilder();
    ticker_.cancel();
    for (auto& undo : undo_)
      if (undo) undo();
    undo_.clear();
    // Nothing came to compute the flag from when the days reply never arrived.
    if (built_ && homeFlag_) homeFlag_(day_ > 7 ? 2 : 1, CheckRedPoint(day_ > 7 ? 8 : 1));
    kitEvent(QelEvent::RedDot);
  }
  UILayer::onExit();
}

// The reply replaces the stored state as a whole rather than adding to it. fin_cond is not read
// from the reply but looked up in the mission's table row.
void SevenDayLayer::onDays(const pro_rank::SGetServerDaysInfo& msg) {
  missions_.clear();
  for (const auto& record : msg.mission_data())
    missions_.push_back(std::make_shared<Mission>(Mission{record.mission_id(), record.is_fin(), static_cast<long long>(record.num()),
                                                          rowOf(record.mission_id()).whole("fin_cond")}));
  loginGet_.assign(msg.login_get().begin(), msg.login_get().end());
  hasBuyDay_.assign(msg.has_buy_day().begin(), msg.has_buy_day().end());
  finiMissNum_ = msg.fini_miss_num();
  finiMissNumGet_.assign(msg.fini_miss_num_get().begin(), msg.fini_miss_num_get().end());
  // The lists and the countdown must be ready before init, because init writes the time label and
  // ends in setData, which reads the lists.
  buildLists();
  left_ = remainingSeconds(edition_, accountDay(), global::ServerTime().getTime());
  if (!built_) init();
}

// Sorts missions into list3_ and list4_, keyed by account day, for the seven days of the edition.
// Days already reached take the server's records; later days get placeholder missions from the
// table with state 0 and progress 0, so that their tabs can be previewed.
void SevenDayLayer::buildLists() {
  list3_.clear();
  list4_.clear();
  const int today = accountDay();
  const int first = day_ < 8 ? 1 : 8;
  auto* model = kitModel();
  const auto table = model ? model->config().load("st_seven_days_active") : nullptr;
  for (int d = first; d < first + 7; ++d) {
    auto& three = list3_[d];
    auto& four = list4_[d];
    if (d <= today) {
      for (const auto& m : missions_) {
        // The record carries no day of its own, so the day comes from its table row; a mission
        // whose row names another day is left for that day's pass.
        if (rowOf(m->mission_id).integer("day") != d) continue;
        // fin_cond 2 is what separates tab 3 from tab 4. Zeroing num changes the shared record
        // itself, yet a finished mission still reads as complete because setCellData shows the
        // target for any state but 0.
        if (m->fin_cond == 2) {
          // An unfinished mission of a past day shows no progress.
          if (d < today) m->num = 0;
          three.push_back(m);
        } else {
          four.push_back(m);
        }
      }
    } else if (table) {
      for (std::size_t i = 0; i < table->rowCount(); ++i) {
        const Row row = table->row(i);
        // Rows with a client_type other than 0 stay out of the preview, and below a row whose
        // fin_cond is not 2 must also have type 1 to enter the tab 4 list.
        if (row.integer("day") != d || row.integer("client_type") != 0) continue;
        const int fin = row.whole("fin_cond");
        auto made = std::make_shared<Mission>(Mission{row.whole("config_id"), 0, 0, fin});
        if (fin == 2) three.push_back(made);
        else if (row.integer("type") == 1) four.push_back(made);
      }
    }
    const auto byId = [](const MissionPtr& a, const MissionPtr& b) { return a->mission_id < b->mission_id; };
    std::stable_sort(three.begin(), three.end(), byId);
    std::stable_sort(four.begin(), four.end(), byId);
  }
}

void SevenDayLayer::init() {
  // Set first because setData, called at the end, returns at once while built_ is false.
  built_ = true;
  map_ = UiBuilder::shared().createSceneNode("Activity/Happy_of_seven/Happy_of_seven");
  if (map_.root()) {
    map_.root()->setPosition(contentSize().width / 2, contentSize().height / 2);
    addChild(map_.root());
  }
  if (auto* bar = map_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->sharedPtr());
    // Removing the layer may release its last owner while this callback is still running; the
    // local shared pointer keeps it alive until the callback ends.
    if (top_) top_->onBackTouch([this] {
        auto keep = shared_from_this();
        removeFromParent();
      });
  }
  if (auto* time = dynamic_cast<engine::Text*>(map_.find("Text_reward_time_num_N"))) time->setString(ServerTime::secondToHHMMSS(left_));
  // Zero is tested before the decrement, so the countdown never goes negative, and the timer
  // cancels itself on the first tick that finds it used up.
  ticker_ = engine::ScopedTimer(engine::scheduler().everySecond([this](float) {
    if (left_ <= 0) return ticker_.cancel();
    --left_;
    if (auto* time = dynamic_cast<engine::Text*>(map_.find("Text_reward_time_num_N"))) time->setString(ServerTime::secondToHHMMSS(left_));
  }, this));
  for (int i = 1; i <= kChests; ++i) {
    if (auto* button = map_.find("Button_chest_" + std::to_string(i))) {
      button->setTag(chestRow(edition_, i));
      onRelease(button, true, [this, i] { tapChest(i); });
    }
    if (auto* label = dynamic_cast<engine::Text*>(map_.find("Text_chest0" + std::to_string(i) + "_num")))
      label->setString(std::to_string(threshold(i)));
  }
  for (int t = 1; t <= kTaskTabs; ++t)
    if (auto* tab = map_.find("Node_checkbox_task_" + std::to_string(t))) {
      tab->setTag(t);
      // The tap handler sits on the normal face, tag 1, which press hides on the chosen tab and
      // shows on the others.
      onRelease(tab->childByTag(1), true, [this, t] {
        kitSound("touch_name");
        kitSound("Effect_qieye");
        selectTask(t);
      });
    }
  for (int p = 1; p <= kDayTabs; ++p)
    if (auto* tab = map_.find("Node_checkbox_day_" + std::to_string(p))) {
      tab->setTag(p);
      // Each face carries both editions' day labels (tag 1 reads days 8 to 14, tag 2 days 1 to
      // 7); the edition's own tag is the one hidden.
      for (int face : {1, 2})
        if (auto* state = tab->childByTag(face))
          for (int edition : {1, 2})
            if (auto* label = state->childByTag(edition)) label->setVisible(edition != edition_);
      onRelease(tab->childByTag(1), true, [this, p] {
        kitSound("touch_name");
        kitSound("Effect_qieye");
        selectDay(p);
      });
    }
  if (auto* one = map_.find("Image_text")) one->setVisible(edition_ == 1);
  if (auto* two = map_.find("Image_text_2")) two->setVisible(edition_ == 2);
  // Marks the opening tabs without going through selectTask and selectDay, which would each run
  // setData; the single call below then draws the content once.
  press("Node_checkbox_task_", kTaskTabs, task_);
  press("Node_checkbox_day_", kDayTabs, GetDayIndex(day_));
  setData();
}

int SevenDayLayer::threshold(int chest) const { return rowOf(chestRow(edition_, chest)).whole("param1"); }

// Each tab holds two faces, tag 1 normal and tag 2 chosen, and exactly one is shown. A tab absent
// from the layout is skipped.
void SevenDayLayer::press(const std::string& prefix, int count, int selected) {
  for (int k = 1; k <= count; ++k) {
    auto* tab = map_.find(prefix + std::to_string(k));
    if (!tab) continue;
    if (auto* normal = tab->childByTag(1)) normal->setVisible(k != selected);
    if (auto* chosen = tab->childByTag(2)) chosen->setVisible(k == selected);
  }
}

void SevenDayLayer::selectTask(int tab) {
  if (!built_ || tab < 1 || tab > kTaskTabs) return;
  task_ = tab;
  press("Node_checkbox_task_", kTaskTabs, task_);
  setData();
}

// The position is relative to the edition: position 3 is day 3 in edition 1 and day 10 in edition
// 2. Days not yet reached can be chosen too, since buildLists prepared their lists.
void SevenDayLayer::selectDay(int position) {
  if (!built_ || position < 1 || position > kDayTabs) return;
  day_ = position + 7 * (edition_ - 1);
  press("Node_checkbox_day_", kDayTabs, GetDayIndex(day_));
  setData();
}

// Looks for both panel names because task_ has already changed by the time setData calls this, so
// it no longer tells which panel is up.
void SevenDayLayer::removePanel() {
  if (auto* holder = map_.find("Node_checkbox_day_num"))
    for (const char* name : {kLoginPanel, kPricePanel})
      if (auto* panel = holder->childByName(name)) panel->removeFromParent();
}

// Redraws the whole window from the members, so a handler that changes state updates them first
// and then calls this.
void SevenDayLayer::setData() {
  if (!built_) return;
  removePanel();
  // The chest flags are derived anew from finiMissNumGet_ on each redraw; a flag set in opened_
  // alone would be lost here.
  for (auto& flag : opened_) flag = false;
  for (int value : finiMissNumGet_)
    if (const int chest = chestOfOpenedValue(edition_, value)) opened_[chest - 1] = true;
  for (int i = 1; i <= kChests; ++i) {
    const bool open = opened_[i - 1];
    if (auto* button = dynamic_cast<engine::Widget*>(map_.find("Button_chest_" + std::to_string(i)))) {
      // onChest hides the button while the opening plays, so it has to be shown again here, now
      // dimmed and untouchable if the chest is open.
      button->setVisible(true);
      button->setBright(!open);
      button->setTouchEnabled(!open);
    }
    if (auto* glow = dynamic_cast<engine::ArmatureNode*>(map_.find("ArmatureNode_chest_" + std::to_string(i)))) {
      const bool ready = finiMissNum_ >= threshold(i) && !open;
      glow->setVisible(ready);
      if (ready) glow->animation().play("light", 1);
    }
  }
  // The last chest's threshold is the full length of the bar: with 75 there, 30 missions give 40
  // percent. A threshold of 0 leaves the bar empty instead of dividing by it.
  const int full = threshold(kChests);
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(map_.find("LoadingBar_happy")))
    bar->setPercent(full > 0 ? static_cast<float>(finiMissNum_) / static_cast<float>(full) * 100.0f : 0.0f);
  if (auto* label = dynamic_cast<engine::Text*>(map_.find("Text_reward_jindu_N")))
    label->setString(std::to_string(finiMissNum_) + "/" + std::to_string(full));
  auto* list = map_.find("ScrollView_Happy_of_seven");
  auto* holder = map_.find("Node_checkbox_day_num");
  if (task_ == 1 || task_ == 2) {
    // A list still being filled must stop here, or the builder would go on adding rows to the
    // hidden scroll view.
    stopBuilder();
    if (list) list->setVisible(false);
    auto root = task_ == 1 ? SevenDayLoginTaskLayer::shared().create("Activity/Happy_of_seven/Node_Login", day_)
                           : SevenDayPriceTaskLayer::shared().create("Activity/Happy_of_seven/Node_Price", day_);
    if (root && holder) {
      root->setName(task_ == 1 ? kLoginPanel : kPricePanel);
      holder->addChild(root);
    }
    // Filling comes after the panel has been created and attached. The button state is passed
    // apart from the data because onLogin and onSnapUp refresh it alone after a claim.
    if (task_ == 1) {
      SevenDayLoginTaskLayer::shared().setData(day_);
      SevenDayLoginTaskLayer::shared().setButtonState(loginGet_, day_);
    } else {
      SevenDayPriceTaskLayer::shared().setData(day_);
      SevenDayPriceTaskLayer::shared().setButtonState(hasBuyDay_, day_);
    }
  } else {
    if (list) list->setVisible(true);
    UpDataScroll(day_, task_);
  }
  UpDataRedPoint(day_);
}

// A handle alone is not enough: the scheduler may have dropped the timer, so both are asked.
bool SevenDayLayer::building() const { return builder_ && engine::scheduler().isScheduled(builder_); }

// Clearing the handle makes a repeated call harmless, which matters because this runs on redraw,
// on exit, in the destructor and inside the builder itself.
void SevenDayLayer::stopBuilder() {
  if (builder_) engine::scheduler().cancel(builder_);
  builder_ = {};
}

// Recycles the rows on show, sorts the day's missions, sizes the scroll area and starts a
// per-frame builder that adds the new rows from the top down.
void SevenDayLayer::UpDataScroll(int day, int tab) {
  auto& lists = tab == 3 ? list3_ : list4_;
  auto found = lists.find(day);
  if (found == lists.end()) return;  // a day outside the built ones: the rows stay
  auto* list = dynamic_cast<engine::ScrollView*>(map_.find("ScrollView_Happy_of_seven"));
  if (!list) return;
  // The old builder has to stop before rows_ is emptied, because it uses the size of rows_ as its
  // next index and would start over with the previous missions.
  stopBuilder();
  // Rows taken off the list wait for the next fill: every row is the same layout, and building
  // one from its file is most of what a list costs.
  for (auto& row : rows_) {
    if (row.root()) row.root()->removeFromParent();
    spare_.push_back(std::move(row));
  }
  list->removeAllChildren();
  rows_.clear();
  auto& records = found->second;
  sortMissions(records);
  // The inner area is never lower than the view, so a short list still hangs from the top. Rows
  // are placed from the upper edge down: with five rows in a 770 high area, the first is centred
  // at 693 and the last at 77.
  const float inner = std::max(kRowHeight * static_cast<float>(records.size()), list->contentSize().height);
  list->setInnerContainerSize({list->contentSize().width, inner});
  list->jumpToTop();
  if (records.empty()) return;
  // The builder works on its own copy, so a rebuild or new sort of the lists cannot shift its
  // indexes midway. The copy holds pointers, so a claim made meanwhile still shows in rows not yet
  // drawn.
  auto shown = std::make_shared<std::vector<MissionPtr>>(records);
  builder_ = engine::scheduler().everyFrame(
      [this, shown, inner](float) {
        const std::size_t k = rows_.size();
        auto* view = dynamic_cast<engine::ScrollView*>(map_.find("ScrollView_Happy_of_seven"));
        if (!view || k >= shown->size()) return stopBuilder();
        UiMap row = takeRow();
        if (row.root()) {
          row.root()->setPosition(view->contentSize().width / 2, inner - kRowHeight * static_cast<float>(k + 1) + kRowHeight / 2);
          view->addChild(row.root());
          setCellData(row, *(*shown)[k]);
        }
        // Counted even when the layout gave no root; otherwise the index would not move on and the
        // builder would try the same mission on each frame.
        rows_.push_back(std::move(row));
        if (rows_.size() >= shown->size()) stopBuilder();
      },
      this);
}

// A row from spare_ still carries the texts, visibility and handler of its former mission, so
// setCellData has to overwrite them.
UiMap SevenDayLayer::takeRow() {
  if (!spare_.empty()) {
    UiMap row = std::move(spare_.back());
    spare_.pop_back();
    return row;
  }
  UiMap row = UiBuilder::shared().createCellNode("Activity/Happy_of_seven/Node_happy_reward");
  // The layout's own texts are the formats of the row's two labels; a reused row holds filled ones.
  if (!formatsRead_) {
    formatsRead_ = true;
    if (auto* text = dynamic_cast<engine::Text*>(row.find("Text_task_N"))) taskFormat_ = text->string();
    if (auto* progress = dynamic_cast<engine::Text*>(row.find("Text_task_num_N"))) progressFormat_ = progress->string();
  }
  return row;
}

// Writes visibility both ways, shown or hidden, since the row may have served a mission with other
// rewards or another state.
void SevenDayLayer::setCellData(UiMap& row, const Mission& mission) {
  const Row cfg = rowOf(mission.mission_id);
  for (int k = 1; k <= seven_day::kSlots; ++k) {
    auto* cell = row.find("FileNode_happy_reward_" + std::to_string(k));
    if (!cell) continue;
    const auto reward = seven_day::slot(cfg, k);
    cell->setVisible(reward.type != 0);
    if (reward.type != 0) seven_day::drawSlot(cell, reward);
  }
  if (auto* text = dynamic_cast<engine::Text*>(row.find("Text_task_N"))) text->setString(fillText(taskFormat_, {cfg.text("desc")}));
  if (auto* progress = dynamic_cast<engine::Text*>(row.find("Text_task_num_N"))) {
    // A target of 0 means there is no progress to show and hides the label. An unfinished mission
    // shows its count, any other state the target on both sides, so a finished mission with target
    // 5 reads 5 and 5.
    const long long target = cfg.integer("param1");
    progress->setVisible(target != 0);
    const long long done = mission.is_fin == 0 ? mission.num : target;
    if (target != 0) progress->setString(fillText(progressFormat_, {GetWanValue(done), GetWanValue(target)}));
  }
  auto* button = dynamic_cast<engine::Widget*>(row.find("Button_receive"));
  if (auto* mark = row.find("Image_receive")) mark->setVisible(mission.is_fin == 2);
  if (!button) return;
  const int id = mission.mission_id;
  // The handler keeps the id rather than the mission reference, which may not outlive this call.
  // The id is stored on tapping because onMission is given just the result code.
  onRelease(button, true, [this, id] {
    missionTapped_ = id;
    pro_seven_days_activity::CGetSevenDayMissReward msg;
    msg.set_mission_id(id);
    kitSend(game_cmd::CGetSevenDayMissReward, msg);
  });
  // After the handler, which turns touches on: only a finished, unclaimed mission takes a tap.
  button->setVisible(mission.is_fin != 2);
  button->setBright(mission.is_fin == 1);
  button->setTouchEnabled(mission.is_fin == 1);
}

// A reached day is pending while its login reward or its pack is missing from the taken lists, or
// one of its missions is in state 1. A day not yet reached is never pending.
bool SevenDayLayer::dayPending(int day) const {
  if (day > accountDay()) return false;
  if (!has(loginGet_, day) || !has(hasBuyDay_, day)) return true;
  return std::any_of(missions_.begin(), missions_.end(),
                     [day](const MissionPtr& m) { return m->is_fin == 1 && rowOf(m->mission_id).integer("day") == day; });
}

// The four task dots describe the given day alone, while the day dots are worked out for the
// edition's seven days.
void SevenDayLayer::UpDataRedPoint(int day) {
  const bool reached = day <= accountDay();
  // Splits the claimable missions by fin_cond just as buildLists does, so a dot on tab 3 or 4
  // matches a mission listed there.
  const auto finishedIn = [&](bool tabThree) {
    return std::any_of(missions_.begin(), missions_.end(), [&](const MissionPtr& m) {
      return m->is_fin == 1 && (m->fin_cond == 2) == tabThree && rowOf(m->mission_id).integer("day") == day;
    });
  };
  const bool dots[kTaskTabs] = {reached && !has(loginGet_, day), reached && !has(hasBuyDay_, day), reached && finishedIn(true),
                                reached && finishedIn(false)};
  for (int t = 1; t <= kTaskTabs; ++t)
    if (auto* dot = map_.find("Image_hongdian_task_" + std::to_string(t))) dot->setVisible(dots[t - 1]);
  for (int p = 1; p <= kDayTabs; ++p)
    if (auto* dot = map_.find("Image_happy_hongdian_" + std::to_string(p))) dot->setVisible(dayPending(p + 7 * (edition_ - 1)));
}

// Adds to the seven days the chests that are reached but not opened. opened_ is filled by setData,
// so onExit asks for this only once the window has been built.
bool SevenDayLayer::CheckRedPoint(int firstDay) const {
  for (int d = firstDay; d < firstDay + 7; ++d)
    if (dayPending(d)) return true;
  for (int i = 1; i <= kChests; ++i)
    if (!opened_[i - 1] && finiMissNum_ >= threshold(i)) return true;
  return false;
}

// An opened chest ignores the tap. A reached one sends a claim, any other opens the preview.
// chestTapped_ holds the table row id, not the chest number: chest 2 of edition 2 is row 220.
void SevenDayLayer::tapChest(int chest) {
  if (!built_ || chest < 1 || chest > kChests || opened_[chest - 1]) return;
  chestTapped_ = chestRow(edition_, chest);
  if (finiMissNum_ >= threshold(chest)) {
    pro_seven_days_activity::CGetFiniMissNumReward msg;
    msg.set_mission_id(chestTapped_);
    kitSend(game_cmd::CGetFiniMissNumReward, msg);
    return;
  }
  addChild(std::make_shared<SevenDayBox>(chestTapped_, chest, finiMissNum_), 10);
}

// The code names no day, so the day on show is taken as the claimed one, and the reply is used
// only while the login tab is open. The list check avoids a duplicate entry.
void SevenDayLayer::onLogin(int result) {
  if (result != error_message::SUCCESS || task_ != 1) return;
  if (!has(loginGet_, day_)) loginGet_.push_back(day_);
  SevenDayLoginTaskLayer::shared().setButtonState(loginGet_, day_);
  UpDataRedPoint(day_);
  for (const Row& row : seven_day::rowsOf(day_, 1)) seven_day::toastRow(row);
}

void SevenDayLayer::onSnapUp(int result) {
  // Tested before the general check, which would drop this code silently like other failures.
  // Closing the dialog without an answer counts as no.
  if (result == error_message::SD_SNAPUP_SHOP_DIAMOND_NO_ENOUGH) {
    Alert::show("", kitText("thomas", "DiamondIsNotAndRecharge"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
      if (yes.value_or(false)) PopupRegistry::shared().show("RechargeLayer");
    });
    return;
  }
  if (result != error_message::SUCCESS || task_ != 2) return;
  if (!has(hasBuyDay_, day_)) hasBuyDay_.push_back(day_);
  SevenDayPriceTaskLayer::shared().setButtonState(hasBuyDay_, day_);
  UpDataRedPoint(day_);
  for (const Row& row : seven_day::rowsOf(day_, 2)) seven_day::toastRow(row);
}

// Marks the tapped mission as claimed in the shared record, so the redraw sorts it to the end and
// hides its button.
void SevenDayLayer::onMission(int result) {
  if (result != error_message::SUCCESS) return ErrMessage::show(result);
  for (const auto& m : missions_) {
    if (m->mission_id != missionTapped_) continue;
    m->is_fin = 2;
    const Row row = rowOf(m->mission_id);
    // The chest count is kept up locally without asking the server again; a fin_cond 2 mission or
    // one of another type does not raise it.
    if (m->fin_cond != 2 && row.integer("type") == 1) ++finiMissNum_;
    seven_day::toastRow(row);
    break;
  }
  setData();
}

void SevenDayLayer::onChest(int result) {
  if (result != error_message::SUCCESS) return ErrMessage::show(result);
  // Reverses chestRow: row 220 in edition 2 gives chest 2. With no chest tapped the result is
  // below 1 and the reply is ignored.
  const int chest = chestTapped_ - (edition_ == 2 ? 218 : 145);
  if (chest < 1 || chest > kChests) return;
  const Row row = rowOf(chestTapped_);
  opened_[chest - 1] = true;
  // Stores the threshold, as the server's own list does, so that setData finds this chest open
  // when it rebuilds the flags through chestOfOpenedValue.
  finiMissNumGet_.push_back(row.whole("param1"));
  if (auto* button = map_.find("Button_chest_" + std::to_string(chest))) button->setVisible(false);
  auto* armature = dynamic_cast<engine::ArmatureNode*>(map_.find("ArmatureNode_chest_" + std::to_string(chest)));
  const std::string opening = chest <= 2 ? "chest_3" : chest == 3 ? "chest_2" : "chest_4";
  // The reward toast and the redraw wait for the opening movement. The row is captured by value
  // because this function returns before the movement is over.
  const auto finish = [this, row] {
    seven_day::toastRow(row);
    setData();
  };
  if (!armature || !armature->animation().hasMovement(opening)) return finish();  // no movement to wait for
  armature->setVisible(true);
  // The same armature also plays the ready glow, whose events must not count as the opening. The
  // listener is set before play so that it is in place when the movement starts.
  armature->animation().setMovementListener([finish](engine::MovementEventType, const std::string& movement) {
    if (movement != "light") finish();
  });
  armature->animation().play(opening, 0);
}

void registerSevenDayLayer(SevenDayLayer::HomeFlag homeFlag) {
  // Navigation 137 (arg 1): edition 1 at the account day; 162 (arg 2): edition 2 at the account
  // day; 164 (arg 4): edition 1, day 1, the mission tab 4.
  PopupRegistry::shared().add(
      "SevenDayLayer",
      [homeFlag](std::optional<int> arg) -> engine::NodePtr {
        // A missing argument counts as 1. The account day is passed unclamped, as the constructor
        // brings it into the edition's range: account day 3 with argument 2 opens on day 8.
        const int which = arg.value_or(1);
        if (which == 4) return std::make_shared<SevenDayLayer>(1, 1, 4, homeFlag);
        return std::make_shared<SevenDayLayer>(accountDay(), which == 2 ? 2 : 1, std::nullopt, homeFlag);
      },
      300);
}

}  // namespace app
