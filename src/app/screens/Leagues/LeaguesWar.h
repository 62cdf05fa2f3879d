#pragma once

#include "app/screens/Leagues/LeagueBaoMing.h"
#include "app/screens/Leagues/LeaguesEnterNot.h"
#include "app/screens/Leagues/LeaguesWaitSign.h"

#include "engine/event/EventDispatcher.h"

#include "battle_guild_fight.pb.h"
#include "battle_record.pb.h"
#include "pro_guild_fight.pb.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace app {

class GuildBattleLink;
class LeaguesLayer;
class UILayer;

// The league window's war tab while it is entered: the link to the guild-battle server (a new
// pass code and connection on every visit), the replies of both servers, the window's six
// named-event listeners, the war's panels (status, sign-up, match-up) and the popups it opened
// (registration, records, rank rewards). OnExitFight() ends all of it in whatever state the
// connection is; it is safe to call when nothing is open, also from inside a reply of the link.
class LeaguesWar {
 public:
  explicit LeaguesWar(LeaguesLayer& window);
  ~LeaguesWar();
  LeaguesWar(const LeaguesWar&) = delete;
  LeaguesWar& operator=(const LeaguesWar&) = delete;

  // Opens the war connection: pass code, connect, login, then the registration question.
  void EnterIndexSix();
  void SendGetRegPlayerList();
  void OnExitFight();

  // The exit step of the war panel named `shown` (none for other names).
  void exitPanel(std::string_view shown);
  // The status and sign-up panels' own red points, when one of them is shown.
  void refreshPanelDots(std::string_view shown);

  LeagueBaoMing& baoMing() { return baoMing_; }
  LeaguesWaitSign& waitSign() { return waitSign_; }
  LeaguesEnterNot& enterNot() { return enterNot_; }
  GuildBattleLink* link() { return link_.get(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  std::size_t gameHandlerCount() const { return gameHandlers_.size(); }

 private:
  void LinkServerSuccess();
  void DisconnectServer() {}
  void listen(std::string_view event, std::function<void(const engine::CustomEvent&)> handler);
  void openPopup(const std::shared_ptr<UILayer>& popup);
  void onIsGuildReg(const battle_guild_fight::SIsGuildReg* msg);
  void onRegistered(bool registered);
  void onRegPlayerList(const battle_guild_fight::SGetRegPlayerList* msg);
  void onFightAgainst(const battle_guild_fight::SGetFightAgainstGuildInfo* msg);
  void onChangeList(const battle_guild_fight::SChangeRegPlayerList* msg);
  void onRecords(const battle_guild_fight::SGuildFightBattleRecord* msg);
  void onReplay(const battle_record::SGetRecordReplay* msg);
  void onRankData(const pro_guild_fight::SGetGuildRankRewardData* msg);
  void onPlayerReg(const pro_guild_fight::SGuildPlayerReg* msg);
  void onUpdateTeam(const pro_guild_fight::SUpdateRegPlayerTeam* msg);

  LeaguesLayer& window_;
  std::unique_ptr<GuildBattleLink> link_;
  std::vector<engine::ListenerRegistration> listeners_;
  std::vector<std::function<void()>> gameHandlers_;
  std::vector<std::weak_ptr<UILayer>> popups_;
  LeagueBaoMing baoMing_;
  LeaguesWaitSign waitSign_;
  LeaguesEnterNot enterNot_;
};

}  // namespace app
