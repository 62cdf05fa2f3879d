#pragma once

#include "ActivityService.h"
#include "ArenaService.h"
#include "AssociationService.h"
#include "BadgeService.h"
#include "BagService.h"
#include "BallService.h"
#include "BloodlineService.h"
#include "BossGateService.h"
#include "BuyGoldService.h"
#include "CheatService.h"
#include "ChurchService.h"
#include "DailyStageService.h"
#include "DojoService.h"
#include "EarlierLineupService.h"
#include "EnergyPurchaseService.h"
#include "EquipStepService.h"
#include "FightBackService.h"
#include "FirstKillRecords.h"
#include "FramedServer.h"
#include "FriendService.h"
#include "GuildWarService.h"
#include "HandbookService.h"
#include "HelperMissions.h"
#include "HiddenStageService.h"
#include "HomeService.h"
#include "LeagueService.h"
#include "LeagueWarService.h"
#include "LineupPower.h"
#include "LineupService.h"
#include "LotteryService.h"
#include "MasterService.h"
#include "MazeService.h"
#include "MeleeService.h"
#include "MissionService.h"
#include "OlderStageService.h"
#include "PayService.h"
#include "PetAttributes.h"
#include "PlayerGoods.h"
#include "PlayerStamina.h"
#include "ProfileService.h"
#include "RaiderService.h"
#include "RankService.h"
#include "RemainsService.h"
#include "SamplePlayer.h"
#include "ServantGrowthService.h"
#include "ServantService.h"
#include "ServerRules.h"
#include "SevenDayService.h"
#include "ShopService.h"
#include "SocialService.h"
#include "SpaceCrackService.h"
#include "StageBattles.h"
#include "StrategyReportService.h"
#include "SummonService.h"
#include "TableStageBattles.h"
#include "TollgateService.h"
#include "TowerService.h"
#include "TreasureGrowthService.h"
#include "TreasureRobService.h"
#include "TrialTowerService.h"
#include "WorldBossService.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace devserver {

class GuildBattleServer;

// The game server of the development and test setup: the login (the account road checked
// against the digest key, pass codes against those the login-verify server issued), the heart
// beat, the reconnect tied to the session token issued at login, the player's initial data, the
// pass-code hand-over to the guild-battle server, and an empty reply for every other request
// that has one, always in request order.
class GameServer : public FramedServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: an ephemeral port
    std::string loginDigestKey;
    // The digests of the tables and of the battle code this server decides with, sent in the
    // login reply; empty sends none.
    std::string tableDigest;
    std::string fightDigest;
    SamplePlayer player = SamplePlayer::make(12, 30);
    GuildBattleServer* guildBattle = nullptr;
    // Stage starts are decided by these battles; without them a start gets an empty reply.
    std::shared_ptr<const StageBattles> stageBattles;
    // The seeds handed out with the battles; a fresh random one each time by default
    // (seedsCountedFrom gives a run that can be played again).
    std::function<std::int64_t()> nextSeed;
    // One equipment enhance step in this many is critical (0: none; unset: the tables' rule).
    std::optional<int> enhanceCritOneIn;
    // Developer mode: the cheat console's requests are granted (refused otherwise).
    bool developer = false;
    // The packaged tables the draws and the bag requests are decided with.
    std::string tablesFolder = "res/data";
    // The server's clock (epoch seconds) and the seed of its draws; the real clock and a fresh
    // random seed by default.
    std::function<std::int64_t()> clock;
    std::optional<std::uint32_t> drawSeed;
    // Whether the player also holds the table items the bag and the machines use (tickets,
    // gift boxes, chips); off, the bag holds only the generated items.
    bool tableItems = false;
    // Hears every request but the heart beat, before it is served (for tests that watch what
    // a client asks for).
    std::function<void(std::uint32_t cmd)> heard;
    // How long the time-limited summon runs from the server's start, in seconds (three days,
    // the length the client's summoning screen keeps); 0 runs none.
    std::int64_t limitSummonSeconds = 259200;
    // The second account: logging in with this user id plays the second player (its own
    // friends, requests, gifts, mail and chat; the goods and pets stay the sample player's).
    std::string secondAccount = "partner";
    std::int64_t secondPlayerId = 880002;
    std::string secondPlayerName = "晨光旅人";
    // Whether the sample player starts as the chairman of a league (off: in none).
    bool sampleLeague = true;
    // Holds the league war in this phase (0-4) whatever the clock says; the day's schedule
    // when not set.
    std::optional<int> leagueWarPhase;
    // The day the game server opened (epoch seconds): its day numbers count from 1 on that
    // server day. By default the server has been open for a year when its clock starts, so that
    // a clock set to any date finds it open.
    std::optional<std::int64_t> openedAt;
  };

  // Battle seeds `first`, `first` + 1, ... in the order the battles are asked for: a run that
  // asks for the same battles meets the same fights.
  static std::function<std::int64_t()> seedsCountedFrom(std::int64_t first);

  explicit GameServer(Options options);
  ~GameServer() override;

  // The line the server prints at start about its developer mode, so that whoever runs it
  // sees whether the cheat console's requests will be granted.
  std::string developerModeLine() const {
    return options_.developer ? "developer mode on: the cheat console's requests are granted"
                              : "developer mode off: the cheat console's requests are refused (--developer 1 grants them)";
  }

  // Refuses to start when the growth tables, their caps or the server's rules cannot be read
  // (the reason in `error`).
  bool start(std::string* error);

  // A pass code as the login-verify server hands it out.
  void issuePassCode(const std::string& passCode) { passCodes_.insert(passCode); }
  SamplePlayer& player() { return options_.player; }
  LineupService& lineup() { return *lineup_; }
  const CheatService& cheats() const { return cheats_; }
  // The channel named by the last player creation ("" when it named none).
  const std::string& createdChannel() const { return createdChannel_; }
  PlayerGoods& goods() { return *goods_; }
  PlayerStamina& stamina() { return *stamina_; }
  const BagService& bag() const { return *bag_; }
  const SummonService& summon() const { return *summon_; }
  MissionService& missions() { return *missions_; }
  ProfileService& profile() { return *profile_; }
  FriendService& friends() { return *friends_; }
  ArenaService& arena() { return *arena_; }
  WorldBossService& worldBoss() { return *worldBoss_; }
  RaiderService& raiders() { return *raiders_; }
  FightBackService& fightBack() { return *fightBack_; }
  TreasureRobService& robbing() { return *robbing_; }
  SocialService& social() { return *social_; }
  LeagueService& leagues() { return *leagues_; }
  LeagueWarService& leagueWar() { return *leagueWar_; }
  AssociationService& associations() { return *associations_; }
  GuildWarService& guildWar() { return *guildWar_; }
  // The battles of the tables as the server fights them (its pets built by its attribute rule);
  // null when the server has no stage battles.
  const TableStageBattles* tableBattles() const { return tableBattles_.get(); }
  const pro_common::PlayerInfo& secondPlayer() const { return second_; }
  TollgateService& tollgates() { return *tollgates_; }
  const HiddenStageService& hiddenStages() const { return *hiddenStages_; }
  EnergyPurchaseService& energyPurchases() { return *energyPurchases_; }
  const OlderStageService& olderStages() const { return *olderStages_; }
  const FirstKillRecords& firstKills() const { return *firstKills_; }
  TowerService& towers() { return *towers_; }
  MasterService& masters() { return masters_; }
  const EarlierLineupService& earlierLineups() const { return *earlierLineups_; }
  MeleeService& melee() { return *melee_; }
  BossGateService& bossGate() { return *bossGate_; }
  const DojoService& dojo() const { return *dojo_; }
  const ChurchService& church() const { return *church_; }
  DailyStageService& dailyStages() { return *dailies_; }
  HandbookService& handbook() { return *handbook_; }
  BadgeService& badges() { return *badges_; }
  const StrategyReportService& strategyReports() const { return *strategyReports_; }
  TrialTowerService& trialTower() { return *trialTower_; }
  SpaceCrackService& spaceCrack() { return *spaceCrack_; }
  MazeService& maze() { return *maze_; }
  RemainsService& remains() { return *remains_; }
  // The purchases; its `submit` is the development pay endpoint, safe from the HTTP thread.
  PayService& pay() { return *pay_; }
  ActivityService& activities() { return *activities_; }
  BuyGoldService& buyGold() { return *buyGold_; }
  ShopService& shops() { return *shops_; }
  SevenDayService& sevenDays() { return *sevenDays_; }
  // A battle of the saved lineup against a monster group on a seed (tower floors, daily
  // stages): whether it wins; nothing without the battle tables.
  std::optional<bool> decideLineupBattle(int monsterGroup, std::int64_t seed) const;
  // The same battle's stars: the star conditions it met, 0 when it was lost.
  std::optional<int> lineupBattleStars(int monsterGroup, std::int64_t seed) const;

 protected:
  bool knows(std::uint32_t cmd) const override;
  void beforeReads() override;
  void handle(Client& client, std::uint32_t cmd, std::string_view body) override;
  void serve(Client& client, std::uint32_t cmd, std::string_view body);
  std::uint32_t answerOf(std::uint32_t request) const override;

 private:
  void onLogin(Client& client, std::string_view body);
  void onReconnect(Client& client, std::string_view body);
  void onBattlePasscode(Client& client);
  void onChangeName(Client& client, std::string_view body);
  void startNewAccount(const std::string& name);
  void onStartTollgate(Client& client, std::string_view body);
  // A won stage battle (and a sweep run) pays the player's level's gold and the stage's
  // experience, as the stage dialogs announce them; returns the gold.
  std::int64_t payStageWin(int stage, const Send& send);
  void acceptLogin(Client& client);
  // Keeps a won table battle as the stage's first kill when it is the stage's first clear.
  void keepFirstKill(int stage, const std::vector<fight::HeroRecord>& our, std::int64_t seed, int stars);
  TrialTowerService::FloorBattle towerBattle();
  TowerService::FloorBattle chapterTowerBattle();

  Options options_;
  bool firstNameFree_ = false;  // a player created on this server names themselves for free
  std::map<std::string, std::string> sessions_;  // user id -> session token
  std::map<std::string, int> serverIds_;         // user id -> the game server id it logged in with
  std::set<std::string> passCodes_;
  ServerRules rules_;        // the server's own numbers of play, read once from the tables
  bool rulesRead_ = true;    // false: the rules could not be read and the server does not start
  std::string rulesError_;   // why not
  CheatService cheats_{options_.developer, options_.player};
  MasterService masters_{options_.player.created};
  std::string createdChannel_;
  std::unique_ptr<PlayerGoods> goods_;
  std::unique_ptr<PlayerStamina> stamina_;
  std::unique_ptr<HomeService> home_;
  std::unique_ptr<LotteryService> lottery_;
  std::unique_ptr<SummonService> summon_;
  std::unique_ptr<BagService> bag_;
  std::unique_ptr<MissionService> missions_;
  std::unique_ptr<HelperMissions> helpers_;
  std::unique_ptr<ProfileService> profile_;
  std::unique_ptr<TollgateService> tollgates_;
  std::unique_ptr<HiddenStageService> hiddenStages_;
  std::unique_ptr<EnergyPurchaseService> energyPurchases_;
  std::unique_ptr<OlderStageService> olderStages_;
  std::unique_ptr<FirstKillRecords> firstKills_;
  std::unique_ptr<TowerService> towers_;
  std::unique_ptr<DailyStageService> dailies_;
  std::unique_ptr<LineupService> lineup_;
  std::unique_ptr<EquipStepService> equipSteps_;
  std::unique_ptr<BloodlineService> bloodlines_;
  std::unique_ptr<HandbookService> handbook_;
  std::unique_ptr<BadgeService> badges_;
  std::unique_ptr<StrategyReportService> strategyReports_;
  std::unique_ptr<BallService> balls_;
  std::unique_ptr<TreasureGrowthService> treasureGrowth_;
  std::unique_ptr<FriendService> friends_;
  std::unique_ptr<PayService> pay_;
  std::unique_ptr<ShopService> shops_;
  std::unique_ptr<BuyGoldService> buyGold_;
  std::unique_ptr<ActivityService> activities_;
  std::unique_ptr<SevenDayService> sevenDays_;
  std::unique_ptr<ArenaService> arena_;
  std::unique_ptr<RankService> ranks_;
  std::unique_ptr<WorldBossService> worldBoss_;
  std::unique_ptr<RaiderService> raiders_;
  std::unique_ptr<FightBackService> fightBack_;
  std::unique_ptr<TreasureRobService> robbing_;
  std::unique_ptr<TrialTowerService> trialTower_;
  std::unique_ptr<SpaceCrackService> spaceCrack_;
  std::unique_ptr<MazeService> maze_;
  std::unique_ptr<RemainsService> remains_;
  pro_common::PlayerInfo second_;
  std::unique_ptr<SocialService> social_;
  std::unique_ptr<LeagueService> leagues_;
  std::unique_ptr<LeagueWarService> leagueWar_;
  std::unique_ptr<AssociationService> associations_;
  std::unique_ptr<GuildWarService> guildWar_;
  // Their ids on the guild-battle server.
  int leagueWarService_ = 0;
  int guildWarService_ = 0;
  std::unique_ptr<TableStageBattles> tableBattles_;
  std::unique_ptr<LineupPower> lineupPower_;
  std::shared_ptr<const PetAttributes> petAttributes_;
  std::shared_ptr<const GrowthTables> growth_;
  std::string growthError_;  // why the growth tables could not be read
  std::unique_ptr<EarlierLineupService> earlierLineups_;
  std::unique_ptr<MeleeService> melee_;
  std::unique_ptr<BossGateService> bossGate_;
  std::unique_ptr<DojoService> dojo_;
  std::unique_ptr<ChurchService> church_;
  std::unique_ptr<ServantService> servants_;
  std::unique_ptr<ServantGrowthService> servantGrowth_;
};

}  // namespace devserver
