/*
 * Fills the service tables the screens read, the shared roads and the navigation's effects with
 * small closures over one GameLink. connectHome is the entry: it adds the roads, installs the
 * tables for home, social, league, guild and rank screens, hooks up two controllers, then sets up
 * the navigation and the tutorial overlay. Red-point flags come in by the FeatureFlags road,
 * routeFeatureFlag writes them to the controller or record that keeps them, and the home getters
 * read those fields back. The closures hold the link by reference or by pointers into it, so it
 * has to outlive their use.
 */
#include "app/application/Startup/HomeWiring.h"

#include "app/screens/Bag/BagBatchUseLayer.h"
#include "app/screens/Bag/BagScene.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"


#include "app/application/Startup/ActivityWiring.h"
#include "app/application/Startup/ClientHooks.h"
#include "app/application/Startup/GameLink.h"
#include "app/base/Language.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/controllers/ActivityCtrl.h"
#include "app/controllers/FriendsCtrl.h"
#include "app/controllers/LeaguesCtrl.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/controllers/PayStoreTaskCtrl.h"
#include "app/records/Call/FreeDraw.h"
#include "app/records/DataCenter/DataServices.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/GuildServices.h"
#include "app/roads/HomeServices.h"
#include "app/roads/LeaguesServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/RankServices.h"
#include "app/roads/Roads.h"
#include "app/roads/SocialServices.h"
#include "app/screens/Home/GetWayLayer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/WaitingLayer.h"

#include "packages/net/NetEngine.h"
#include "packages/net/NetEngineHost.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend_visit.pb.h"
#include "pro_lottery.pb.h"

#include <map>
#include <memory>

namespace app {
namespace {

// Walks the link's controller list and returns the first entry whose dynamic type is Ctrl or
// derives from it. The pointer is borrowed from the list, and it is null when no entry matches, so
// callers have to allow for that.
template <class Ctrl>
Ctrl* controller(GameLink& link) {
  for (const auto& model : link.models().models())
    if (auto* typed = dynamic_cast<Ctrl*>(model.get())) return typed;
  return nullptr;
}

// Flags of features whose records keep no field for them yet.
struct LooseFlags {
  std::map<FeatureFlag, bool> on;
  // A flag that was not written yet reads as false. The lookup uses find because operator[] would
  // insert an entry and cannot be called on a const map.
  bool get(FeatureFlag f) const {
    auto it = on.find(f);
    return it != on.end() && it->second;
  }
};

// Reads the stored switches anew at each call; without a stored configuration the answer is false.
bool isIos() {
  auto switches = OpenConfig::stored(global::QelFileUtils());
  return switches && switches->is_ios;
}

// Writes one flag to the place its reader looks at. When a case's controller is not in the list
// the flag is dropped: the case still returns, so it does not end up in the loose flags, which
// take just the values without a case of their own.
void routeFeatureFlag(GameLink& link, LooseFlags& loose, FeatureFlag flag, bool on) {
  switch (flag) {
    case FeatureFlag::Mission:
      if (auto* task = controller<TaskCtrl>(link)) task->have_red_point = on;
      return;
    case FeatureFlag::Mail:
      if (auto* mail = controller<MailCtrl>(link)) mail->has_reward = on;
      return;
    case FeatureFlag::Lottery:
      if (auto* call = controller<CallCtrl>(link)) call->_bhavefreenum = on ? 1 : 0;
      return;
    case FeatureFlag::WakeUpBox:
      if (auto* call = controller<CallCtrl>(link)) call->_bhavefourfreenum = on ? 1 : 0;
      return;
    case FeatureFlag::SevenDayFirst:
      if (auto* seven = controller<SevenDayCtrl>(link)) seven->have_red_point_1 = on;
      return;
    case FeatureFlag::SevenDaySecond:
      if (auto* seven = controller<SevenDayCtrl>(link)) seven->have_red_point_2 = on;
      return;
    case FeatureFlag::Guild:
      link.leagues().isHaveRedPoint = on;
      return;
    // The activity window writes the same three dots when it closes.
    case FeatureFlag::PermanentActive:
      link.activity()._have_red_point_1 = on;
      return;
    case FeatureFlag::SuperSignIn:
      link.activity()._have_red_point_2 = on;
      return;
    case FeatureFlag::LimitedTimeActive:
      link.activity()._have_red_point_3 = on;
      return;
    case FeatureFlag::GuildFightCanReg:
      link.leagueFight().SetIsCanBaoMing(on);
      return;
    case FeatureFlag::GuildFightCanReward:
      link.leagueFight().SetIsCanReceive(on);
      return;
    default:
      loose.on[flag] = on;
  }
}

// The roads of the data model and the kit that lead to the navigation, the tutorial overlay and
// the red-point flags.
void addRoads(GameLink& link, const std::shared_ptr<LooseFlags>& loose) {
  auto& roads = Roads::shared();
  roads.add(std::string(road::FeatureFlags), [&link, loose](const std::any& args) -> std::any {
    // The pointer form of any_cast gives null on another type instead of throwing, and it wants
    // the exact type. An argument that is not a pair of FeatureFlag and bool is therefore ignored;
    // the other roads that take an argument check it the same way.
    if (const auto* change = std::any_cast<std::pair<FeatureFlag, bool>>(&args))
      routeFeatureFlag(link, *loose, change->first, change->second);
    return {};
  });
  roads.add(std::string(road::VisitedPlayer), [](const std::any&) -> std::any {
    auto& home = HomeServices::current();
    // The hook is empty until a HomeServices with one is installed. The fallback 0 is the same
    // value the SetWin road below takes as nobody being visited.
    return home.visitedFriend ? home.visitedFriend() : std::int64_t{0};
  });
  // The sparring battle's result, kept for the friend's home while a friend is visited.
  roads.add("FriendInteraction.SetWin", [&link](const std::any& args) -> std::any {
    if (const int* win = std::any_cast<int>(&args); win && link.visiting().GetFriendId() != 0) link.visiting().SetWin(*win);
    return {};
  });
  roads.add(std::string(road::CurrentJump), [](const std::any&) -> std::any {
    auto& nav = FastGoHelper::shared();
    NavigationJump jump;
    jump.isGoto = nav.isGoto();
    // The navigation may have no current entry; jump.data then keeps its default and isGoto alone
    // is filled in.
    if (nav.nCurData) jump.data = *nav.nCurData;
    return jump;
  });
  roads.add(std::string(road::PendingGoods), [](const std::any& args) -> std::any {
    if (const int* goods = std::any_cast<int>(&args)) FastGoHelper::shared().nShopid = *goods;
    return {};
  });
  roads.add(std::string(road::GetWayLayer), [&link](const std::any& args) -> std::any {
    if (const auto* way = std::any_cast<GetWay>(&args))
      UILayer::show<GetWayLayer>(&link.data(), &link.stage().tollgate, way->itemId, way->kind, way->returnId);
    return {};
  });
  // The use-several popup of a prop held more than once (the stamina and vigor "+" and the
  // shortage prompts), over whatever screen asked.
  roads.add(std::string(road::BatchUse), [](const std::any& args) -> std::any {
    if (const int* item = std::any_cast<int>(&args)) UILayer::show<BagBatchUseLayer>(*item);
    return {};
  });
  // The new-player gift's get button: the bag it entered uses the gift.
  roads.add(std::string(road::UseNewDan), [](const std::any&) -> std::any {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // The bag is looked for by name among the running scene's children and then checked by type.
    // With no scene running, or no bag in it, the road does nothing.
    if (auto* bag = scene ? dynamic_cast<BagScene*>(scene->childByName("BagScene")) : nullptr) bag->useNewDan();
    return {};
  });
  roads.add(std::string(road::DirectlyGoto), [](const std::any& args) -> std::any {
    if (const int* id = std::any_cast<int>(&args)) FastGoHelper::shared().directlyGoto(*id);
    return {};
  });
  roads.add(std::string(road::GuidePointer), [](const std::any& args) -> std::any {
    if (const auto* pointer = std::any_cast<GuidePointer>(&args)) NewGuildeLayer::show(pointer->target, pointer->onTouch);
    return {};
  });
}

// The capsule machines' free draw (first machine by its own rule, the second from level 9) and
// the awaken chest's, each overridden by the server's flag once that arrived.
std::pair<bool, bool> freeDraws(GameLink& link) {
  auto* call = controller<CallCtrl>(link);
  bool free = false, chest = false;
  // Until the machine list has arrived there is nothing to work out, and both results keep their
  // starting value of false.
  if (call && call->msg) {
    const int level = link.data().roleData().player_info().level;
    const auto& machines = call->msg->datas();
    if (machines.size() > 0) free = isFreeDrawReady(machines.Get(0), global::ServerTime());
    // The second machine is asked when the first gave no free draw. With its next_free_time at 0,
    // a level 8 player still gets false and a level 9 player gets true.
    if (machines.size() > 1 && !free) free = machines.Get(1).next_free_time() == 0 && level >= 9;
    // The chest is the fourth entry, index 3, so a list of three machines leaves it false.
    if (machines.size() > 3) chest = machines.Get(3).next_free_time() == 0;
  }
  if (call && call->_bhavefreenum == -1) free = true;
  if (call && call->_bhavefourfreenum == -1) chest = true;
  return {free, chest};
}

// Turns a navigation request id into the controller call or message that fetches its data. An id
// without a case, or one whose controller is absent, sends nothing. The optional data matters to
// request 157 alone.
void sendRequest(GameLink& link, int id, std::optional<int> data) {
  auto* activity = controller<ActivityCtrl>(link);
  switch (id) {
    case 115: case 152:
      if (auto* friends = controller<FriendsCtrl>(link)) friends->SendMsg(id);
      return;
    case 117: if (activity) activity->SendDailyActivityMsg(22); return;
    case 159: if (activity) activity->SendDailyActivityMsg(); return;
    case 163: if (activity) activity->SendDailyActivityMsg(5); return;
    case 160: if (activity) activity->SendDeluxeSignMsg(); return;
    case 161: if (activity) activity->SendLimitMsg(); return;
    case 138:
      if (auto* leagues = controller<LeaguesCtrl>(link)) leagues->SendMsg();
      return;
    case 167:
      if (auto* leagues = controller<LeaguesCtrl>(link)) leagues->SendMsg(6);
      return;
    case 157: {
      pro_friend_visit::CFriendFight msg;
      // An id given by the caller wins over the visited friend: data 42 sends 42, no data while
      // visiting friend 7 sends 7, and with neither the message carries 0. value_or takes a ready
      // value, so the visited friend is looked up even when data is set.
      msg.set_friend_id(data.value_or(static_cast<int>(HomeServices::current().visitedFriend
                                                           ? HomeServices::current().visitedFriend() : 0)));
      link.net().sendMessage(game_cmd::CFriendFight, &msg);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void connectHome(GameLink& link, std::function<MyApp&()> app) {
  // Shared with the FeatureFlags road's closure, which goes on using the flags after this function
  // has returned.
  auto loose = std::make_shared<LooseFlags>();
  addRoads(link, loose);

  HomeServices home;
  // A copy, because the navigation's enterScene effect below needs the function too. The
  // application object is asked for at the moment of use, not here.
  home.app = app;
  home.data = &link.data();
  home.net = &link.net();
  home.isIos = isIos;
  // The controller is looked up at each call rather than captured, and a missing one reads as no
  // red point. The other controller-backed getters of this table work alike.
  home.taskRed = [&link] { auto* c = controller<TaskCtrl>(link); return c && c->have_red_point; };
  home.setTaskRed = [&link](bool on) {
    if (auto* c = controller<TaskCtrl>(link)) c->have_red_point = on;
  };
  home.mailReward = [&link] { auto* c = controller<MailCtrl>(link); return c && c->has_reward; };
  home.friendsRed = [&link] {
    const auto& f = link.friends();
    // Waiting applications or vigor entries settle the answer without a walk through the friends.
    // With both lists empty, one friend with any of the three flags set is enough.
    if (!f.GetApplicationList().empty() || !f.GetVigorList().empty()) return true;
    for (const auto& one : f.GetFriendList())
      if (one.friend_can_cult || one.friend_can_visit || one.is_city_riot) return true;
    return false;
  };
  home.friends = &link.friends();
  home.visiting = &link.visiting();
  home.visitedFriend = [&link] { return link.visiting().GetFriendId(); };
  home.leagueRed = [&link] { return link.leagues().isHaveRedPoint; };
  home.sevenDayFirst = [&link] { auto* c = controller<SevenDayCtrl>(link); return c && c->have_red_point_1; };
  home.sevenDaySecond = [&link] { auto* c = controller<SevenDayCtrl>(link); return c && c->have_red_point_2; };
  home.leagueWarRed = [&link] { return link.leagueFight().UpDataRedPoint(); };
  home.activityRed = [&link] { return link.activity()._have_red_point_1; };
  home.signRed = [&link] { return link.activity()._have_red_point_2; };
  home.limitRed = [&link] { return link.activity()._have_red_point_3; };
  // This hook and freeChest each run the whole check and keep one half, so the answer follows the
  // player's level and the server time at the moment of asking.
  home.freeDraw = [&link] { return freeDraws(link).first; };
  home.freeChest = [&link] { return freeDraws(link).second; };
  // Both conditions are needed: a league id of 0 reads as closed even while GetIsOpen is true.
  home.leagueWarOpen = [&link] { return link.leagues().GetIsOpen() && link.leagues().Getid() > 0; };
  home.hasActivityOfType = [&link](const std::vector<int>& types) {
    // One matching type is enough; an empty list of types gives false.
    for (int type : types)
      if (link.activity().GetActivityToType(type)) return true;
    return false;
  };
  home.limitActivityKinds = [&link] {
    std::vector<int> kinds;
    // An activity without a type is listed as 0 instead of being left out, so the result keeps one
    // entry per activity in the same order: types 3, none, 5 give 3, 0, 5.
    for (const auto& info : link.activity().GetLimitActivity()) kinds.push_back(info->GetActiveType().value_or(0));
    return kinds;
  };
  // The table is moved away here, so a field set on home after this line would not reach the
  // screens. The roads added above read the installed table when they are taken, which is why they
  // could be added first.
  HomeServices::install(std::move(home));
  // Unlike the getters above, this hands over the controllers found now, and either pointer may be
  // null.
  connectActivities(link, controller<ActivityCtrl>(link), controller<SevenDayCtrl>(link));
  // The social screens' friend lists, the mail dot they keep and the server clock.
  SocialServices social;
  social.friends = &link.friends();
  social.visiting = &link.visiting();
  social.leagues = &link.leagues();
  social.setMailFlag = [&link](bool on) {
    if (auto* mail = controller<MailCtrl>(link)) mail->has_reward = on;
  };
  social.serverNow = [] { return global::ServerTime().getTime(); };
  SocialServices::install(std::move(social));
  // The league screens' records, tables and clock; the league controller opens them.
  LeaguesServices leagues;
  leagues.leagues = &link.leagues();
  leagues.fight = &link.leagueFight();
  leagues.tables = &link.leagueTables();
  leagues.serverNow = [] { return global::ServerTime().getTime(); };
  LeaguesServices::install(std::move(leagues));
  // The association's state, war and tables, its clocks and its neighbours.
  GuildServices guild;
  guild.guild = &link.guild();
  guild.war = &link.guildWar();
  guild.tables = &link.guildTables();
  guild.serverNow = [] { return global::ServerTime().getTime(); };
  guild.serverWeekday = [] { return global::ServerTime().dayOfToday(); };
  guild.serverHour = [] { return global::ServerTime().hourOfNow(); };
  // The device clock the game link keeps for the link's host (the one a test pins).
  const packages::net::NetEngineHost& host = link;
  // deviceSeconds is private in GameLink, so the call goes through the base class, where it is
  // accessible; being virtual, it still runs the link's own version. The captured reference stands
  // for the link itself, not for the local name, and stays valid after this function returns.
  guild.deviceNow = [&host] { return host.deviceSeconds(); };
  guild.battleNow = [] { return global::ServerTime().getGuildBattleTime(); };
  guild.playerDiamonds = [&link] { return static_cast<int>(link.data().roleData().player_info().diamond); };
  guild.warSwitch = [] {
    // Without a stored configuration the war switch reads as off.
    auto switches = OpenConfig::stored(global::QelFileUtils());
    return switches && switches->gvg;
  };
  // The hub's mode and melee state go with the association home; the attackers stay.
  guild.clearStrategy = [&link] { link.strategy().clear(); };
  guild.chat = &link.chat();
  guild.playerId = [&link] { return link.data().roleData().player_info().player_id; };
  GuildServices::install(std::move(guild));
  // The strategy rank window's own association.
  RankServices::install(RankServices{&link.guild()});
  if (auto* ctrl = controller<LeaguesCtrl>(link)) {
    ctrl->openLeaguesLayer = [](int tab) { PopupRegistry::shared().show("LeaguesLayer", tab); };
    ctrl->openLeaguesAppLayer = [] { PopupRegistry::shared().show("LeaguesAppLayer"); };
  }
  // The friends window answers the friend red points that its navigation ids ask for.
  if (auto* friends = controller<FriendsCtrl>(link))
    friends->openFriendLayer = [](int tab, int vigorMode) {
      // Tab and mode travel as one pair of ints, so the road's handler has to unpack that exact
      // type.
      Roads::shared().take(friend_road::FriendLayer, std::make_pair(tab, vigorMode));
    };

  FastGoHelper::Effects effects;
  // The navigation learns just whether a scene was entered: a null result from the application
  // becomes false.
  effects.enterScene = [app](std::string_view scene) { return app().enterScene(std::string(scene)) != nullptr; };
  effects.showPopup = [](std::string_view popup, std::optional<int> arg) { return PopupRegistry::shared().show(popup, arg); };
  effects.request = [&link](int id, std::optional<int> data) { sendRequest(link, id, data); };
  effects.openShop = [&link](int group) { link.data().dyStore().OpenShop(group); };
  effects.toast = [](const std::string& text) { MoveMessage::show(text); };
  effects.lockedText = [](int level) { return fillText(global::Language().text("public", "x_lv_openEX"), {level}); };
  effects.text = [](std::string_view group, std::string_view key) { return global::Language().text(group, key); };
  // This id comes from the association's record; leagueWarOpen above tests the id in the league
  // record, which is kept separately.
  effects.guildId = [&link] { return link.guild().guild_info.guild_id; };
  // The navigation is a shared instance and, like the tutorial overlay on the next line, is given
  // plain pointers to the link's data, which the link keeps alive.
  FastGoHelper::shared().install(&link.data(), std::move(effects));
  NewGuildeLayer::install(&link.data(), &link.net());
}

}  // namespace app
