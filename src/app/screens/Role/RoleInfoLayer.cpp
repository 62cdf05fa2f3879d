/*
 * Shows the player's profile: level, power, currencies, the refill countdowns and the clock, with
 * buttons to the related popups. updateContent() draws the values from the player's record at the
 * start and again on each GCEchange event. updateTime() runs every second and draws the countdowns
 * and the clock. The end times in times_ come from the server's reply to the request sent in
 * onEnter, and tick() moves them on from there. The file also registers this popup and the other
 * role popups under the names their buttons use.
 */
#include "app/screens/Role/RoleInfoLayer.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/screens/Role/HeadLayer.h"
#include "app/screens/Role/LiBaoLayer.h"
#include "app/screens/Role/RoleHeadIconLayer.h"
#include "app/screens/Role/TitleLayer.h"

#include "app/screens/Role/ChangeNameLayer.h"
#include "app/screens/Role/SystemSettingLayer.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/Home/HomeRules.h"
#include "app/roads/HomeServices.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiKit.h"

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
#include "packages/net/TypedHandler.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <ctime>

namespace app {
namespace {

// Popups opened from the profile are registered one higher, at 5, so that they lie over it.
constexpr int kPopupZ = 4;

DyDataManager* homeData() { return HomeServices::current().data; }

void setNamedText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

std::string languageText(std::string_view group, std::string_view key) { return global::Language().text(group, key); }

// One refilling value: its text node, the key of its label in the "playerInfo" texts, and the
// constants for its cap and refill interval. The table's order (energy, vigor, guard) is shared
// with refillValue, times_ and the value labels in updateContent, so all of them must change
// together.
struct Refill {
  const char* row;
  const char* label;
  const char* cap;
  const char* interval;
};
constexpr Refill kRefills[] = {
    {"Text_energy_time", "Energy_restore_time", "player_init_energy_max", "energy_recover_time"},
    {"Text_vigor_time", "Vigor_restore_time", "init_vigor_limit", "init_vigor_recover_time"},
    {"Text_guard_time", "Guard_restore_time", "init_guard_limit", "init_guard_recover_time"},
};

// Any index other than 0 and 1 reads the guard times, so i has to stay within 0 to 2.
std::int64_t refillValue(const PlayerInfo& info, int i) {
  return i == 0 ? info.energy : i == 1 ? info.vigor : info.guard_times;
}

}  // namespace

// Gives the time left until the next point, or an empty string when nothing is counting. With
// endTime 1000 and interval 360, a call at 990 shows 10 seconds; a call at 1000 shows zero and
// moves endTime to 1360, so the call at 1001 shows 359. It moves just the deadline; the value
// itself comes from the caller.
std::string RefillCountdown::tick(std::int64_t now, std::int64_t value, std::int64_t cap, std::int64_t interval) {
  // A full value drops the deadline. Should the value fall below the cap later, the result stays
  // empty until endTime is set again.
  if (value >= cap) endTime = 0;
  if (endTime == 0) return {};
  // A deadline already past is shown as zero, not as a negative time.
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
    // The route is optional, and the button does nothing while it is unset.
    if (kitRoutes().sendDailyActivityMsg) kitRoutes().sendDailyActivityMsg(22);
  });
  onRelease(map.find("Button_energy_add"), true, [] { if (auto* m = homeData()) m->bagData().AddTL(); });
  onRelease(map.find("Button_vigor_add"), true, [] { if (auto* m = homeData()) m->bagData().AddJL(); });
  onRelease(map.find("Button_guard_add"), true, [] { if (auto* m = homeData()) m->bagData().AddQSJ(); });
  onRelease(map.find("Button_title"), true, [] { PopupRegistry::shared().show("TitleLayer"); });
  onRelease(map.find("Button_headframe"), true, [] { PopupRegistry::shared().show("HeadLayer"); });
  onRelease(map.find("Button_rename"), true, [] { PopupRegistry::shared().show("ChangeNameLayer"); });
  onRelease(map.find("Button_change_account"), true, [] {
    Alert::show(languageText("roleui", "titile_change_account"), languageText("roleui", "msg_change_account"), Alert::TYPE_YES_NO,
                [](std::optional<bool> yes) {
                  // Closing the question without an answer counts as no, and the logout hook may
                  // be unset.
                  if (yes.value_or(false) && HomeServices::current().loginOut) HomeServices::current().loginOut();
                });
  });
  openEffect();
  updateContent();
  // Drawn once by hand, so the rows do not wait a second for the timer's first call.
  updateTime();
  timer_ = engine::scheduler().everySecond([this](float) { updateTime(); }, this);
}

RoleInfoLayer::~RoleInfoLayer() = default;

void RoleInfoLayer::onEnter() {
  UILayer::onEnter();
  auto* net = HomeServices::current().net;
  if (net) {
    // The handler is registered before the request goes out, so the reply finds it in place. Until
    // then the end times are 0 unless set before, and tick() gives an empty string for them.
    net->registerCallback(game_cmd::SGetRefreshTimes, packages::net::typed<pro_player::SGetRefreshTimes>([this](const pro_player::SGetRefreshTimes* reply) {
      if (!reply) return;
      times_[0].endTime = reply->energy_recover_time();
      times_[1].endTime = reply->vigor_recover_time();
      // The guard row takes its time from the field named strike_recover_time.
      times_[2].endTime = reply->strike_recover_time();
      // Shows the new times at once instead of at the next second.
      updateTime();
    }));
    net->sendMessage(game_cmd::CGetRefreshTimes, nullptr);
  }
  global::QelEventCenter().RegisterEvent(QelEvent::GCEchange, this, [this] { updateContent(); });
}

// Both callbacks capture this layer, so they are removed here; left in place, a later reply or
// event would call into a layer that has gone. The pair matches onEnter, so the layer can be
// entered again.
void RoleInfoLayer::onExit() {
  if (auto* net = HomeServices::current().net) net->unregisterCallback(game_cmd::SGetRefreshTimes);
  global::QelEventCenter().RemoveEvent(QelEvent::GCEchange, this);
  UILayer::onExit();
}

// Redraws every value from the player's record and keeps nothing of its own, so it can run at any
// time after the layout is built. Without player data the layout's texts stay as they are.
void RoleInfoLayer::updateContent() {
  auto* m = homeData();
  if (!m) return;
  auto& map = uimap_;
  const auto& role = m->roleData();
  const auto& info = role.player_info();
  auto* name = dynamic_cast<engine::Text*>(map.find("Text_name"));
  if (name) {
    name->setString(info.name);
    // The name takes the quality colour of the pet in formation entry 1; with no such entry the
    // colour is left alone.
    if (const TFData* first = m->teamFormationData().getData(1)) {
      const auto rgb = IconPath::getQualityColor(
          m->config().row("st_hero", m->teamFormationData().petStaticId(*first)).whole("quality"));
      name->setTextColor({rgb.r, rgb.g, rgb.b});
    }
  }
  setNamedText(map, "Text_level", fillText(languageText("playerInfo", "LV"), {static_cast<long long>(info.level)}));
  // A missing constant reads as 0, and then any level from 0 up counts as the highest.
  const int maxLevel = constInteger(m->config(), "player_max_level").value_or(0);
  // The experience needed stands in the row of the next level: with a maximum of 60, level 9 reads
  // row 10. At the maximum, row 60 is read again, as there is no next level to ask for.
  const auto needed = m->config().row("st_player_level_config", info.level < maxLevel ? info.level + 1 : maxLevel).integer("exp");
  const bool atMax = info.level >= maxLevel;
  setNamedText(map, "Text_exp", atMax ? "MAX/MAX" : std::to_string(info.exp) + "/" + std::to_string(needed));
  map.at<engine::LoadingBar>("LoadingBar_exp").setPercent(home::expPercent(info.exp, info.level, maxLevel, needed));
  map.at("Image_vip").setVisible(role.vip_info().vip_level > 0);
  map.at<engine::AtlasLabel>("AtlasLabel_vip").setString(std::to_string(role.vip_info().vip_level));
  setNamedText(map, "Text_power", std::to_string(static_cast<long long>(TeamPower(*m).getTeamPower())));
  const std::pair<const char*, std::int64_t> currencies[] = {
      {"Text_diamond", info.diamond},         {"Text_gold", info.gold},
      {"Text_athletics", info.athletics_dollar}, {"Text_prestige", info.prestige},
      {"Text_morlball", info.morlball_piece}, {"Text_feather", info.color_feather},
      {"Text_justice", info.justice_point},   {"Text_elf", info.elf_dollar}};
  for (const auto& [node, value] : currencies) setNamedText(map, node, std::to_string(value));
  const char* values[] = {"Text_energy", "Text_vigor", "Text_guard"};
  // Drawn as value/cap. The value is not cut at the cap, so one above it is shown in full.
  for (int i = 0; i < 3; ++i)
    setNamedText(map, values[i],
            std::to_string(refillValue(info, i)) + "/" +
                std::to_string(static_cast<long long>(constInteger(m->config(), kRefills[i].cap).value_or(0))));
  setNamedText(map, "Text_server",
          languageText("playerInfo", "Server") + role.state().server_name + "(" + std::to_string(role.state().server_id) + ")");
  setNamedText(map, "Text_id", "ID:" + std::to_string(info.player_id));
  // Both red points are read from the record here, so they follow the popups' changes when
  // GCEchange arrives.
  map.at("Image_hongdian_title").setVisible(role.titles().isTitleRed());
  map.at("Image_hongdian_headframe").setVisible(role.HeadFrame().ishaveNewHeadFrame());
}

// Runs once a second and after the refill reply. It also advances the countdowns, since tick()
// moves a deadline that has come due, so it is more than a redraw.
void RoleInfoLayer::updateTime() {
  auto* m = homeData();
  if (!m) return;
  const std::int64_t now = global::ServerTime().getTime();
  const auto& info = m->roleData().player_info();
  for (int i = 0; i < 3; ++i) {
    // The cap is read on every call along with the value, so a refill that becomes full stops
    // counting at the next second. A missing cap reads as 0, which counts as full.
    const std::int64_t cap = constInteger(m->config(), kRefills[i].cap).value_or(0);
    const std::int64_t interval = constInteger(m->config(), kRefills[i].interval).value_or(0);
    const std::string left = times_[i].tick(now, refillValue(info, i), cap, interval);
    // An empty countdown is replaced by the "all" text.
    setNamedText(uimap_, kRefills[i].row, languageText("playerInfo", kRefills[i].label) + (left.empty() ? languageText("playerInfo", "all") : left));
  }
  // The server's clock in the device's time zone.
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The tm fields count years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
  setNamedText(uimap_, "Text_date",
          fillText(languageText("playerInfo", "yearmonthday"),
                   {static_cast<long long>(local.tm_year + 1900), static_cast<long long>(local.tm_mon + 1),
                    static_cast<long long>(local.tm_mday)}));
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  setNamedText(uimap_, "Text_clock", clock);
}

// The names must match those given to show(), such as the ones behind the buttons above. Each
// factory calls homeData() when it runs, not at registration, so a popup gets the player data
// current at that moment, and registration can come before any data exists.
void registerRoleViews() {
  auto& popups = PopupRegistry::shared();
  popups.add("RoleInfoLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<RoleInfoLayer>(); }, kPopupZ);
  popups.add("ChangeNameLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<ChangeNameLayer>(); },
             kPopupZ + 1);
  popups.add("HeadLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<HeadLayer>(homeData()); }, kPopupZ + 1);
  popups.add("TitleLayer", [](std::optional<int>) -> engine::NodePtr {
    // The title popup gets the server clock as a function, so it can ask for the time again
    // whenever it needs it.
    return std::make_shared<TitleLayer>(homeData(), [] { return global::ServerTime().getTime(); });
  }, kPopupZ + 1);
  // The earlier head choice: no screen opens it, and the client keeps no masters to offer.
  popups.add("RoleHeadIconLayer", [](std::optional<int>) -> engine::NodePtr {
    // With null masters, headIconList leaves out the master icons and offers those of the owned
    // pets.
    return std::make_shared<RoleHeadIconLayer>(homeData(), nullptr);
  }, kPopupZ + 1);
  // The gift-code entry: no screen opens it.
  popups.add("LiBaoLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<LiBaoLayer>(); }, kPopupZ + 1);
  popups.add("SystemSettingLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<SystemSettingLayer>(); },
             kPopupZ);
}

}  // namespace app
