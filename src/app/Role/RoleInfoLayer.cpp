/*
 * Runs three popups, the profile card, the rename dialog and the settings page, and registers them
 * by name. Constructors build the layouts and wire the buttons; the first two popups attach
 * network handlers in onEnter and detach them in onExit. On the profile card updateContent redraws
 * the player's figures, while updateTime runs once a second for the clock and for countdowns that
 * start from end times sent by the server. A rename passes from the alert through confirmed and
 * changeName to the server, and onReply applies it locally. The settings switches write through to
 * the sound object, device storage and push hook.
 */
#include "app/Role/RoleInfoLayer.h"

#include "app/DataCenter/BagData.h"
#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/DataCenter/TeamFormationData.h"
#include "app/DataCenter/TeamPower.h"
#include "app/Home/HomeRules.h"
#include "app/Home/HomeServices.h"
#include "app/IconPath.h"
#include "app/Language.h"
#include "app/PopupRegistry.h"
#include "app/QelCheckBoxGroup.h"
#include "app/QelEventCenter/QelEvent.h"
#include "app/QelEventCenter/QelEventCenter.h"
#include "app/QelInit.h"
#include "app/QelSound.h"
#include "app/ServerTime.h"
#include "app/TextFormat.h"
#include "app/public/Alert.h"
#include "app/public/ErrMessage.h"
#include "app/public/HeadUIHelper.h"
#include "app/public/KitData.h"
#include "app/public/KitRoutes.h"
#include "app/public/MoveMessage.h"
#include "app/public/UiKit.h"

#include "engine/action/Tweens.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <ctime>

namespace app {
namespace {

constexpr int kPopupZ = 4;

// Can be null, so callers test the result before they use it.
DyDataManager* model() { return HomeServices::current().data; }

// A name that is missing from the layout, or that belongs to a node other than a Text, is skipped
// silently, because the cast then gives null.
void setText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

std::string text(std::string_view group, std::string_view key) { return global::Language().text(group, key); }

// The names behind one refilling resource: row is the text node that shows the countdown, label
// the text key put before it, cap and interval the config constants with the upper limit and the
// seconds per point.
struct Refill {
  const char* row;
  const char* label;
  const char* cap;
  const char* interval;
};
// The order energy, vigor, guard is shared by index with refillValue, with times_ and with the
// values list in updateContent, so a reordering has to be made in all of them.
constexpr Refill kRefills[] = {
    {"Text_energy_time", "Energy_restore_time", "player_init_energy_max", "energy_recover_time"},
    {"Text_vigor_time", "Vigor_restore_time", "init_vigor_limit", "init_vigor_recover_time"},
    {"Text_guard_time", "Guard_restore_time", "init_guard_limit", "init_guard_recover_time"},
};

// Index 0 is energy and 1 is vigor; any other index gives the guard count.
std::int64_t refillValue(const PlayerInfo& info, int i) {
  return i == 0 ? info.energy : i == 1 ? info.vigor : info.guard_times;
}

}  // namespace

// One call moves the end time on by at most one interval. With endTime 1000, interval 300 and now
// 1000 it returns the text for zero seconds and leaves 1300 behind; at now 1010 the next call
// shows 290 seconds. After a long pause, say now 2000, four calls in a row show zero while endTime
// climbs through 1300, 1600 and 1900 to 2200. The value itself is not raised here.
std::string RefillCountdown::tick(std::int64_t now, std::int64_t value, std::int64_t cap, std::int64_t interval) {
  // Reaching the cap drops the end time. Nothing in this function turns 0 into a new end time, so
  // the countdown stays off until a server reply stores one.
  if (value >= cap) endTime = 0;
  if (endTime == 0) return {};
  const std::int64_t left = std::max<std::int64_t>(0, endTime - now);
  const std::string shown = ServerTime::secondToHHMMSS(left);
  // Rolls over to the next point once this one is due; a zero interval never loops.
  if (left == 0) endTime = interval > 0 ? endTime + interval : 0;
  return shown;
}

RoleInfoLayer::RoleInfoLayer() : UILayer(true) {
  setName("RoleInfoLayer");
  auto& map = buildLayout("playermessage/player_message");
  if (auto* head = map.find("FileNode_head")) {
    UiMap cell = HeadUIHelper::initWithNode(head->sharedPtr());
    HeadUIHelper::setMainHead(cell);
  }
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(map.find("Button_diamond"), true, [] { PopupRegistry::shared().show("RechargeLayer"); });
  onRelease(map.find("Button_gold"), true, [] {
    if (kitRoutes().sendDailyActivityMsg) kitRoutes().sendDailyActivityMsg(22);
  });
  onRelease(map.find("Button_energy_add"), true, [] { if (auto* m = model()) m->bagData().AddTL(); });
  onRelease(map.find("Button_vigor_add"), true, [] { if (auto* m = model()) m->bagData().AddJL(); });
  onRelease(map.find("Button_guard_add"), true, [] { if (auto* m = model()) m->bagData().AddQSJ(); });
  onRelease(map.find("Button_title"), true, [] { PopupRegistry::shared().show("TitleLayer"); });
  onRelease(map.find("Button_headframe"), true, [] { PopupRegistry::shared().show("HeadLayer"); });
  onRelease(map.find("Button_rename"), true, [] { PopupRegistry::shared().show("ChangeNameLayer"); });
  onRelease(map.find("Button_change_account"), true, [] {
    Alert::show(text("roleui", "titile_change_account"), text("roleui", "msg_change_account"), Alert::TYPE_YES_NO,
                [](std::optional<bool> yes) {
                  // A dialog that ends without an answer counts as a no. The logout hook is looked
                  // up when the answer comes, and it may be unset.
                  if (yes.value_or(false) && HomeServices::current().loginOut) HomeServices::current().loginOut();
                });
  });
  openEffect();
  // times_ is still all zeros at this point, so the three countdown rows start with the "all" text
  // and change once the server's reply has arrived.
  updateContent();
  updateTime();
  timer_ = engine::scheduler().every(1.0f, [this](float) { updateTime(); }, this);
}

RoleInfoLayer::~RoleInfoLayer() = default;

void RoleInfoLayer::onEnter() {
  UILayer::onEnter();
  auto* net = HomeServices::current().net;
  if (net) {
    // The handler is registered before the request is sent, so a quick reply already finds it. The
    // slots follow the order of kRefills, and strike_recover_time fills the guard slot.
    net->registerCallback(game_cmd::SGetRefreshTimes, [this](const google::protobuf::Message* msg) {
      const auto* reply = dynamic_cast<const pro_player::SGetRefreshTimes*>(msg);
      // A message of another type is ignored and the running countdowns stay as they are.
      if (!reply) return;
      times_[0].endTime = reply->energy_recover_time();
      times_[1].endTime = reply->vigor_recover_time();
      times_[2].endTime = reply->strike_recover_time();
      updateTime();
    });
    net->sendMessage(game_cmd::CGetRefreshTimes, nullptr);
  }
  global::QelEventCenter().RegisterEvent(QelEvent::GCEchange, this, [this] { updateContent(); });
}

void RoleInfoLayer::onExit() {
  // The reply handler and the event handler both capture this layer, so they must be gone once it
  // has left the stage; onEnter sets them up again.
  if (auto* net = HomeServices::current().net) net->unregisterCallback(game_cmd::SGetRefreshTimes);
  global::QelEventCenter().RemoveEvent(QelEvent::GCEchange, this);
  UILayer::onExit();
}

// Called from the constructor and again on each GCEchange event, so it has to be repeatable: it
// only overwrites what the nodes show. Without a model the layout stays untouched.
void RoleInfoLayer::updateContent() {
  auto* m = model();
  if (!m) return;
  auto& map = uimap_;
  const auto& role = m->roleData();
  const auto& info = role.player_info();
  auto* name = dynamic_cast<engine::Text*>(map.find("Text_name"));
  if (name) {
    name->setString(info.name);
    // The name is tinted by the quality of the st_hero row that formation entry 1 points to. With
    // no such entry it keeps its present colour.
    if (const TFData* first = m->teamFormationData().getData(1)) {
      const auto rgb = IconPath::getQualityColor(
          static_cast<int>(m->config().row("st_hero", m->teamFormationData().petStaticId(*first)).integer("quality")));
      name->setTextColor({rgb.r, rgb.g, rgb.b});
    }
  }
  setText(map, "Text_level", fillText(text("playerInfo", "LV"), {static_cast<long long>(info.level)}));
  const int maxLevel = static_cast<int>(m->config().constNumber("player_max_level"));
  // The experience needed is stored in the row of the next level. The min keeps the lookup inside
  // the table at the top: with a maximum of 100, level 99 and level 100 both read row 100, and at
  // level 100 the text shows MAX/MAX instead of the number.
  const auto needed = m->config().row("st_player_level_config", std::min(info.level + 1, maxLevel)).integer("exp");
  const bool atMax = info.level >= maxLevel;
  setText(map, "Text_exp", atMax ? "MAX/MAX" : std::to_string(info.exp) + "/" + std::to_string(needed));
  map.at<engine::LoadingBar>("LoadingBar_exp").setPercent(home::expPercent(info.exp, info.level, maxLevel, needed));
  map.at("Image_vip").setVisible(role.vip_info().vip_level > 0);
  map.at<engine::AtlasLabel>("AtlasLabel_vip").setString(std::to_string(role.vip_info().vip_level));
  setText(map, "Text_power", std::to_string(static_cast<long long>(TeamPower(*m).getTeamPower())));
  const std::pair<const char*, std::int64_t> currencies[] = {
      {"Text_diamond", info.diamond},         {"Text_gold", info.gold},
      {"Text_athletics", info.athletics_dollar}, {"Text_prestige", info.prestige},
      {"Text_morlball", info.morlball_piece}, {"Text_feather", info.color_feather},
      {"Text_justice", info.justice_point},   {"Text_elf", info.elf_dollar}};
  for (const auto& [node, value] : currencies) setText(map, node, std::to_string(value));
  // Same order as kRefills, since the loop below uses one index for the node, the value and the
  // cap.
  const char* values[] = {"Text_energy", "Text_vigor", "Text_guard"};
  for (int i = 0; i < 3; ++i)
    setText(map, values[i],
            std::to_string(refillValue(info, i)) + "/" +
                std::to_string(static_cast<long long>(m->config().constNumber(kRefills[i].cap))));
  setText(map, "Text_server",
          text("playerInfo", "Server") + role.state().server_name + "(" + std::to_string(role.state().server_id) + ")");
  setText(map, "Text_id", "ID:" + std::to_string(info.player_id));
  map.at("Image_hongdian_title").setVisible(role.titles().isTitleRed());
  map.at("Image_hongdian_headframe").setVisible(role.HeadFrame().ishaveNewHeadFrame());
}

// Runs from the constructor, from the one-second timer and when the refresh times arrive. Since
// tick may advance an end time, a call is more than a redraw.
void RoleInfoLayer::updateTime() {
  auto* m = model();
  if (!m) return;
  // One reading of the server time serves the three countdowns and the clock, so they agree within
  // a redraw.
  const std::int64_t now = global::ServerTime().getTime();
  const auto& info = m->roleData().player_info();
  for (int i = 0; i < 3; ++i) {
    const auto cap = static_cast<std::int64_t>(m->config().constNumber(kRefills[i].cap));
    const auto interval = static_cast<std::int64_t>(m->config().constNumber(kRefills[i].interval));
    const std::string left = times_[i].tick(now, refillValue(info, i), cap, interval);
    // An empty string from tick means that no countdown runs, and the "all" text takes its place.
    setText(uimap_, kRefills[i].row, text("playerInfo", kRefills[i].label) + (left.empty() ? text("playerInfo", "all") : left));
  }
  // The server's clock in the device's time zone.
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm local{};
  // localtime_r fills the caller's own struct instead of a shared static one. It counts years from
  // 1900 and months from 0, hence the additions below: tm_year 125 with tm_mon 0 is shown as 2025
  // and 1.
  localtime_r(&t, &local);
  setText(uimap_, "Text_date",
          fillText(text("playerInfo", "yearmonthday"),
                   {static_cast<long long>(local.tm_year + 1900), static_cast<long long>(local.tm_mon + 1),
                    static_cast<long long>(local.tm_mday)}));
  // The text takes eight characters and a terminator, so 16 bytes leave room, and snprintf is
  // bounded by the array's size.
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  setText(uimap_, "Text_clock", clock);
}

ChangeNameLayer::ChangeNameLayer() : UILayer(true) {
  setName("ChangeNameLayer");
  auto& map = buildLayout("RoleUIall/RoleUIView_changeName");
  setText(map, "Text_price", std::to_string(kPrice));
  map.at("Node_huafei").setVisible(false);
  auto& field = map.at<engine::TextField>("TextField_name");
  field.setMaxLength(kMaxNameLength);
  field.setString("");
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(map.find("Button_confirm"), true, [this] {
    // The field is read when the player says yes, not when the button is pressed. A no, or a
    // dialog closed without an answer, sends nothing.
    Alert::show("", text("public", "isChangeName"), Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
      if (yes.value_or(false)) confirmed(uimap_.at<engine::TextField>("TextField_name").string());
    });
  });
  openEffect();
}

// The price is checked before the name, so a player with 99 diamonds and an empty field hears
// about the diamonds. Exactly 100 is enough. A missing model is refused in the same way.
void ChangeNameLayer::confirmed(const std::string& name) {
  auto* m = model();
  if (!m || m->roleData().player_info().diamond < kPrice) return MoveMessage::show(text("roleui", "change_name_failed"));
  changeName(name);
}

// Tests only for an empty name; the price check sits in confirmed, so a direct call goes past it.
void ChangeNameLayer::changeName(const std::string& name) {
  if (name.empty()) return MoveMessage::show(text("roleui", "please_input_name"));
  // Kept because onReply receives nothing but a result code and still has to know which name was
  // accepted.
  sentName_ = name;
  pro_player::CChangeName msg;
  msg.set_name(name);
  // The && binds tighter than the conditional, so a missing model gives 2, the same as a player
  // whose isBoy is false.
  msg.set_gender(model() && model()->roleData().player_info().isBoy ? 1 : 2);
  if (auto* net = HomeServices::current().net) net->sendMessage(game_cmd::CChangeName, &msg);
}

void ChangeNameLayer::onEnter() {
  UILayer::onEnter();
  if (auto* net = HomeServices::current().net)
    net->registerCallback(game_cmd::SChangeName, [this](const google::protobuf::Message* msg) {
      const auto* reply = dynamic_cast<const pro_player::SChangeName*>(msg);
      // A reply of an unexpected type is treated as result 1, which onReply reports as an error.
      onReply(reply ? reply->ret() : 1);
    });
}

void ChangeNameLayer::onExit() {
  if (auto* net = HomeServices::current().net) net->unregisterCallback(game_cmd::SChangeName);
  UILayer::onExit();
}

// Any code but 0 shows its message and leaves the popup open with the typed name, so the player
// can try again. On success the local name is changed before the ChangeName event goes out, so
// that listeners reading the model find the new one. The diamonds are not deducted here.
void ChangeNameLayer::onReply(int ret) {
  if (ret != 0) return ErrMessage::show(ret);
  auto& services = HomeServices::current();
  if (auto* m = model()) m->roleData().player_info().name = sentName_;
  // Both hooks are optional and are skipped when unset.
  if (services.setAccountName) services.setAccountName(sentName_);
  if (services.onPurchase) services.onPurchase("ChangeName", 1, static_cast<double>(kPrice));
  MoveMessage::show(text("roleui", "change_name_success"));
  global::QelEventCenter().DispichEvent(QelEvent::ChangeName);
  close();
}

namespace {

// A switch row: its name and one button, highlighted while on.
void initCell(engine::Node* row, const std::string& name, bool on, std::function<void(bool)> action) {
  // A missing row is skipped as a whole, a missing label costs only the name, and a missing button
  // leaves the row without a switch.
  if (!row) return;
  if (auto* label = dynamic_cast<engine::Text*>(findBelow(*row, "Text_name"))) label->setString(name);
  auto* button = dynamic_cast<engine::Button*>(findBelow(*row, "Button_switch"));
  if (!button) return;
  // The state lives on the heap because draw and the release handler hold copies of the pointer
  // and must see the same value after this function has returned.
  auto state = std::make_shared<bool>(on);
  auto draw = [button, state] {
    button->setHighlighted(*state);
    button->setTitleText(global::Language().text("setui", *state ? "on" : "off"));
  };
  // Draws the starting state without calling action, so opening the popup writes no setting.
  draw();
  onRelease(button, true, [state, draw, action = std::move(action)] {
    *state = !*state;
    draw();
    action(*state);
  });
}

}  // namespace

SystemSettingLayer::SystemSettingLayer() : UILayer(true) {
  setName("SystemSettingLayer");
  auto& map = buildLayout("GeneralUIall/GeneralUIView_set");
  auto& storage = engine::KeyValueStore::shared();
  auto& sound = global::QelSound();
  auto itemName = [](const char* key) { return global::Language().text("setui", key); };
  initCell(map.find("ProjectNode_backgroundMusic"), itemName("music"), sound.getMusicWork(),
           [](bool on) { global::QelSound().setMusicWork(on); });
  initCell(map.find("ProjectNode_effectMusic"), itemName("sound"), sound.getSoundWork(),
           [](bool on) { global::QelSound().setSoundWork(on); });
  // The third switch has a push type of its own, so the phone side never gets an empty type.
  const std::tuple<const char*, const char*, const char*> pushes[] = {
      {"ProjectNode_push_01", "push_lunch", "lunch"},
      {"ProjectNode_push_02", "push_super", "super"},
      {"ProjectNode_push_03", "push_super_1", "super_1"}};
  for (const auto& [node, key, type] : pushes) {
    // A switch that was never stored counts as on. The handler takes its own string copies of key
    // and type, and it stores the choice before it tells the push hook, which may be unset.
    initCell(map.find(node), itemName(key), storage.getBool(key, true), [key = std::string(key), type = std::string(type)](bool on) {
      engine::KeyValueStore::shared().setBool(key, on);
      if (HomeServices::current().setPushState) HomeServices::current().setPushState(type, on);
    });
  }
  std::vector<engine::CheckBox*> tabs;
  for (const char* name : {"CheckBox_sound", "CheckBox_push", "CheckBox_generalSet"})
    if (auto* box = dynamic_cast<engine::CheckBox*>(map.find(name))) tabs.push_back(box);
  // The group is built only when the three boxes were all found; with fewer, the popup works
  // without tab switching.
  if (tabs.size() == 3) {
    auto group = QelCheckBoxGroup::create(tabs);
    group->addSubChangeCallback([this](int position) { changeTab(position); });
    group->setSelect(1);
    tabs_ = group;
  }
  // Called directly as well, so the first page is right even when no group was made.
  changeTab(1);
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  openEffect();
}

// Shows the page for index 1 or 2 and hides the other. Index 3 hides both.
void SystemSettingLayer::changeTab(int index) {
  uimap_.at("Node_sound").setVisible(index == 1);
  uimap_.at("Node_push").setVisible(index == 2);
}

void registerRoleViews() {
  auto& popups = PopupRegistry::shared();
  popups.add("RoleInfoLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<RoleInfoLayer>(); }, kPopupZ);
  // Registered with 5, one more than the profile's 4, since the rename popup is opened from the
  // profile card.
  popups.add("ChangeNameLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<ChangeNameLayer>(); },
             kPopupZ + 1);
  popups.add("SystemSettingLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<SystemSettingLayer>(); },
             kPopupZ);
}

}  // namespace app
