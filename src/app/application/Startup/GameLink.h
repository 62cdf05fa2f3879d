#pragma once

#include "app/application/Startup/ServerDayRefresh.h"
#include "app/base/ServerDayTimer.h"
#include "app/controllers/ModelsManager.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/Church/DySmelt.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/DyGuildWar.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/records/Dojo/DojoData.h"
#include "app/records/Friends/DyChat.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesListData.h"
#include "app/records/Leagues/LeaguesTables.h"
#include "app/records/Strategy/DyMaze.h"
#include "app/records/Strategy/RemainsData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/TrialTowerData.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/records/hero/AdvanceData.h"
#include "app/records/hero/DyMaster.h"

#include "packages/net/NetEngine.h"
#include "packages/net/NetEngineHost.h"
#include "packages/proto/ProtoRegistry.h"

#include <functional>
#include <memory>

namespace app {

class ActivityCtrl;
class MyApp;
class StrategyHubCtrl;
class WaitingLayer;

// The data side of a login: static tables, data singletons, the game connection and the
// controllers over it. Built with every run of the client's services, because the controllers
// hold the event centre, the texts and the clock of that run.
class GameLink : public packages::net::NetEngineHost {
 public:
  struct Hooks {
    std::function<void()> restart;
    std::string downloadRoot;
    // The protocol's descriptors, shared with the links built before.
    std::shared_ptr<const packages::proto::ProtoRegistry> protocol;
    // The device clock in whole seconds (the time away in the background); the system clock
    // when not set.
    std::function<std::int64_t()> deviceClock{};
    // Monotonic seconds the links' sockets time their reads and connection attempts by: the
    // clock the client's frames are measured on. The steady clock when not set.
    std::function<double()> socketClock{};
  };

  explicit GameLink(Hooks hooks);
  ~GameLink() override;

  // Drops the controllers' handlers and registrations and resets the connection, once. A
  // reload calls it before the services they registered with are replaced.
  void retire();

  bool loadTables();
  ConfigData& config() { return *config_; }
  DyDataManager& data() { return *data_; }
  packages::net::NetEngine& net() { return *net_; }
  ModelsManager& models() { return *models_; }
  StageRecords& stage() { return stage_; }
  SpaceCrackData& spaceCrack() { return spaceCrack_; }
  WorldBossData& worldBoss() { return worldBoss_; }
  StrategyData& strategy() { return strategy_; }
  RemainsData& remains() { return remains_; }
  TrialTowerData& trialTower() { return trialTower_; }
  DyMaze& maze() { return maze_; }
  FriendsData& friends() { return friends_; }
  // The lines and switches of the first-generation chat window and the war chat panel.
  DyChat& chat() { return chat_; }
  FriendInteractionData& visiting() { return visiting_; }
  LeaguesData& leagues() { return leagues_; }
  LeaguesFightData& leagueFight() { return leagueFight_; }
  LeaguesListData& leagueList() { return leagueList_; }
  const LeaguesTables& leagueTables() const { return leagueTables_; }
  ActivityData& activity() { return activity_; }
  // The association (older guild front-end), its war and their tables.
  DyGuild& guild() { return guild_; }
  DyGuildWar& guildWar() { return guildWar_; }
  const GuildTables& guildTables() const { return guildTables_; }
  // The earlier hero design's masters and advance ranks, and the church.
  DyMaster& masters() { return masters_; }
  AdvanceData& advance() { return advance_; }
  DyChurch& church() { return church_; }
  DySmelt& smelt() { return smelt_; }
  DojoData& dojo() { return *dojo_; }
  // The records whose reset the data model's registry does not list: a restart clears them.
  void resetFeatureRecords();
  ControllerContext& controllers() { return *context_; }
  const ServerDayTimer& dayTimer() const { return *dayTimer_; }
  ServerDayTimer& dayTimer() { return *dayTimer_; }
  const packages::proto::ProtoRegistry& registry() const { return *registry_; }
  std::shared_ptr<const packages::proto::ProtoRegistry> sharedRegistry() const { return registry_; }
  // Sockets for the client's links (the game, the guild-battle and the login-verify servers).
  packages::net::SocketFactory sockets() const;
  // A connection to the login-verify server, with its own overlay.
  std::unique_ptr<packages::net::NetImpl> loginConnection(std::shared_ptr<WaitingLayer> overlay) const;

 private:
  packages::net::LoginAccount account() const override;
  void setPlatform(int platform) override;
  bool hasLogin() const override;
  bool allowHeartBeat() override;
  void restart() override;
  std::int64_t deviceSeconds() const override;
  // The client's counters of a server day start again at 0 and the day's records it keeps
  // from the server are asked for again; `DayChange` tells the screens once they are in.
  void newServerDay();
  std::vector<ServerDayRefresh::Ask> dayRecordRequests();

  Hooks hooks_;
  // The tables, the data model, the controller list and the overlay are the places of the
  // services' run this link was built in (its own copies when that run has none); the link
  // keeps them while it lives, also after a reload replaced them.
  std::shared_ptr<ConfigData> config_;
  std::shared_ptr<const packages::proto::ProtoRegistry> registry_;
  std::shared_ptr<DyDataManager> data_;
  // Records of the features whose controllers the link runs; they outlive the controllers.
  StageRecords stage_;
  ActivityData activity_;
  FriendsData friends_;
  DyChat chat_;
  FriendInteractionData visiting_;
  LeaguesData leagues_;
  LeaguesFightData leagueFight_;
  LeaguesListData leagueList_;
  LeaguesTables leagueTables_;
  DyGuild guild_;
  DyGuildWar guildWar_;
  GuildTables guildTables_;
  SpaceCrackData spaceCrack_;
  RemainsData remains_;
  TrialTowerData trialTower_;
  DyMaze maze_;
  WorldBossData worldBoss_;
  StrategyData strategy_;
  DyMaster masters_;
  AdvanceData advance_;
  DyChurch church_;
  DySmelt smelt_;
  std::unique_ptr<DojoData> dojo_;
  std::unique_ptr<packages::net::NetEngine> net_;
  std::unique_ptr<ControllerContext> context_;
  std::shared_ptr<ModelsManager> models_;
  std::unique_ptr<ServerDayTimer> dayTimer_;
  std::unique_ptr<ServerDayRefresh> dayRefresh_;
  // Controllers the day's requests go through (owned by the controller list).
  ActivityCtrl* activityCtrl_ = nullptr;
  StrategyHubCtrl* strategyHubCtrl_ = nullptr;
  std::string deviceId_;
  bool retired_ = false;
};

}  // namespace app
