/*
 * Plugs the running client into the callback slots of the controllers, the data services and the
 * UI kit. A slot is answered directly where the answering part is known here, and otherwise by a
 * road taken by name, whose arguments travel in a std::any. Slots that go through the link ask it
 * when they are called, so they give the state of that moment and not of the wiring. The lambdas
 * hold the link and the SDK by reference, so both must outlive the slots.
 */
#include "app/application/Startup/ClientHooks.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/RemoteLog.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DataServices.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/SDKCenter.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/GuildBattleLink.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsItemsLayer.h"
#include "pro_strike.pb.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"

#include "packages/net/RequestByName.h"

namespace app {
namespace {

// std::any converts no numbers: an int put in here cannot be read back as std::int64_t, so the
// argument must have the exact type that the road's taker expects. The road's answer is dropped.
void take(std::string_view name, const std::any& args = {}) { Roads::shared().take(name, args); }

void connectControllerHooks(GameLink& link, SDKCenter& sdk, const std::function<void(std::string_view)>& enterScene) {
  ControllerHooks& hooks = link.controllers().hooks;
  hooks.sdkSetUserInfo = [&sdk](const std::string& name, int level, int type) { sdk.setUserInfo(name, level, type); };
  // The boss gate's intro-panel flag depends on the server's weekday: it is read once the
  // login set the server clock.
  hooks.worldBossInit = [&link] { link.worldBoss().init(engine::KeyValueStore::shared(), global::ServerTime().getTime()); };
  hooks.preloadSounds = [] { global::QelSound().preloadinit(); };
  hooks.toast = [](const std::string& text) { MoveMessage::show(text); };
  // The power gain is the fallback for when the bond tip's show returns false, so one call does
  // not start both.
  hooks.bondTipOrPowerGain = [](std::int64_t petId) {
    if (!tipsJiBanLayer::show(petId)) kitShowPowerGain();
  };
  hooks.dispatchCustom = [](std::string_view name, std::any payload) {
    engine::eventDispatcher().dispatchCustom(name, std::move(payload));
  };
  hooks.setStrikeConfigId = [&link](std::int64_t id) { link.stage().tollgate.strike_config_id = id; };
  hooks.strikeArrived = [&link](const pro_strike::StrikeData& s) {
    // The values fill the strike by position, so their order must follow the order of its fields.
    link.strategy().addStrike(link.config(), {s.strike_id(), s.config_id(), s.play_times(), s.is_shared(), s.create_time(), s.pos(),
                                              static_cast<double>(s.cur_hp()), s.cur_hp_strip()});
  };
  hooks.saveFightTeams = [] { take(road::SaveFightTeams); };
  hooks.enterScene = enterScene;
  hooks.showPopup = [](std::string_view popup) { PopupRegistry::shared().show(popup); };
  hooks.remoteLog = [](const std::string& text) { global::RemoteLog().send_log(text, RemoteLog::Error); };
}

void connectDataServices(GameLink& link, const std::function<void(std::string_view)>& enterScene) {
  DataServices services;
  services.fireEvent = [](std::string_view event) { global::QelEventCenter().DispichEvent(event); };
  // The request is resolved by name when it is sent; a failure is written to the log and the
  // caller learns nothing of it.
  services.sendMessage = [&link](const OutgoingRequest& request) {
    std::string error;
    if (!packages::net::sendRequestByName(link.net(), link.registry(), request.name, request.fields, request.waiting,
                                          &error))
      engine::logError("request " + request.name + ": " + error);
  };
  services.serverTime = [] { return global::ServerTime().getTime(); };
  services.countdownText = [](std::int64_t seconds) { return global::ServerTime().secondToDDHHMMSS(seconds); };
  services.text = [](std::string_view group, std::string_view key, const std::vector<std::string>& args) {
    // With an empty group the text is looked up by its key alone.
    const std::string& text = group.empty() ? global::Language().text(key) : global::Language().text(group, key);
    std::vector<TextArg> values(args.begin(), args.end());
    return fillText(text, values);
  };
  services.toast = [](std::string_view text) { MoveMessage::show(std::string(text)); };
  services.enterScene = enterScene;
  services.openBatchUse = [](int itemId) { take(road::BatchUse, itemId); };
  services.setPendingGoods = [](int goodsId) { take(road::PendingGoods, goodsId); };
  services.setFeatureFlag = [](FeatureFlag flag, bool on) { take(road::FeatureFlags, std::make_pair(flag, on)); };
  // This slot and the next two need an answer from their road; the last argument is the fallback:
  // a default jump, 0 and false.
  services.navigationJump = [] { return Roads::shared().takeOr(road::CurrentJump, {}, NavigationJump{}); };
  // The type is spelled out because the bare 0 is an int, while this road answers std::int64_t.
  services.visitedPlayerId = [] { return Roads::shared().takeOr<std::int64_t>(road::VisitedPlayer, {}, 0); };
  services.ownsMaster = [](std::int64_t masterId) { return Roads::shared().takeOr(road::OwnsMaster, masterId, false); };
  services.warn = [](std::string_view message) { engine::logWarning(message); };
  // Handed over by move once the last slot is filled; a slot set on `services` after this line
  // would not reach the data model.
  link.data().setServices(std::move(services));
}

void connectKit(GameLink& link) {
  UiKitServices& kit = uiKit();
  kit.openGetWay = [](std::int64_t itemId, int kind) { take(road::GetWayLayer, GetWay{itemId, kind}); };
  // Differs from the slot above in setting the return page, which stays unset there.
  kit.openGetWayBackTo = [](std::int64_t itemId, int kind, int returnId) {
    take(road::GetWayLayer, GetWay{itemId, kind, returnId});
  };
  // The target travels as a raw pointer, so the node has to live for as long as the road's taker
  // uses it.
  kit.showGuide = [](engine::Node& target, int guideNo, std::function<void()> onTouch) {
    take(road::GuidePointer, GuidePointer{&target, guideNo, std::move(onTouch)});
  };
  // Short of diamonds: the diamond picture confirm, whose yes leads to the recharge popup.
  kit.payShowCheck = [] { ImageAlert::askDiamonds(); };
  // The capsule machines' and the awaken chest's "recharge now?" yes: the recharge panel.
  kit.payCheckToShow = [] { PopupRegistry::shared().show("RechargeLayer"); };
  kit.hiddenTriesBought = [&link] { return link.stage().tollgate.buy_hiden_times; };
  kit.hiddenTriesPurchased = [&link](std::int64_t stage) {
    link.stage().tollgate.buyHideTollgateCallback(static_cast<int>(stage));
  };
  kit.guildActionPointsBought = [&link] { return link.guild().buy_action_times; };
  kit.towerAllRewards = [&link]() -> std::optional<TowerChapterResult> {
    // Nothing kept gives nullopt and not a result full of zeros, so the caller can tell the two
    // apart.
    const auto& kept = link.stage().tower.allRewards();
    if (!kept) return std::nullopt;
    // The reward list starts empty and is filled below, each entry converted from its message
    // form.
    TowerChapterResult result{kept->tower_num(), kept->star(), kept->color_feather(), kept->gold(), {}};
    for (const auto& reward : kept->rewards()) result.rewards.push_back(RewardInfo::fromProto(reward));
    return result;
  };
  kit.resetTowerAllRewards = [&link] { link.stage().tower.resetAllRewards(); };
  // Each call builds a new link, which belongs to the caller.
  kit.openGuildBattleLink = [&link](GuildBattleLinkOptions options) {
    return std::make_unique<GuildBattleLink>(
        GuildBattleLink::Wiring{&link.net(), link.sharedRegistry(), link.sockets(), {}}, std::move(options));
  };
  kit.towerFloorCount = [&link] { return static_cast<std::int64_t>(link.stage().tower.curTowerNumber()); };
  // The player's own figure (story portrait 1, the result screens' figure) follows the gender.
  global::IconPath().context().isBoy = [&link] { return link.data().roleData().player_info().isBoy; };
  global::IconPath().context().curMaxBadgeLv = [&link] { return link.data().roleData().getCurMaxBadgeLv(); };
  // The icon id comes from the chapter's config row, looked up at each call.
  global::IconPath().context().chapterIconId = [](int chapter) {
    return kitRow("st_chapter", chapter).whole("icon_id");
  };

  KitRoutes& routes = kitRoutes();
  routes.directlyGoto = [](int id) { take(road::DirectlyGoto, id); };
  routes.showProfile = [] { take(road::PlayerInfoLayer); };
  // The int reaches the handler that connectActivities adds under this road, which unpacks it with
  // any_cast<int>: type 3 is requested as type 3.
  routes.sendDailyActivityMsg = [](int type) { take(road::DailyActivity, type); };
  // The top bar's buy-diamonds button: a new recharge panel on its tiers page.
  routes.showRecharge = [] { PopupRegistry::shared().show("RechargeLayer"); };
  routes.useNewDan = [] { take(road::UseNewDan); };
  routes.showItemInfo = [](std::int64_t itemId, int kind) { tipsItemsLayer::showToRunningScene(itemId, kind); };
}

}  // namespace

// The scene callback goes to both the controllers and the data services, and each keeps its own
// copy.
void connectClientHooks(GameLink& link, SDKCenter& sdk, std::function<void(std::string_view scene)> enterScene) {
  connectControllerHooks(link, sdk, enterScene);
  connectDataServices(link, enterScene);
  connectKit(link);
}

}  // namespace app
