/*
 * Builds the services of the local game server around one sample player and routes each client
 * request to the one that answers it. The constructor wires them with callbacks, some of which
 * reach services created further down, so those may run only once construction is complete.
 * serve() answers heartbeats, logins and reconnects itself, closes other links that have not
 * logged in, then offers the command to the services in a fixed order until one takes it. They
 * share the player's data, the goods, the rules and the clock. Stage fights are decided here and
 * their results passed on to the services concerned.
 */
#include "GameServer.h"
#include "ItemIds.h"
#include "ServerRules.h"
#include "TowerTables.h"

#include "pro_red_point.pb.h"

#include "app/records/Tollgate/CFightData.h"

#include "CommandReplies.h"
#include "GuildBattleServer.h"
#include "login.pb.h"
#include "packages/net/LoginDigest.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_guild_fight.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "pro_red_point.pb.h"
#include "pro_tollgate.pb.h"

#include <ctime>
#include <random>

namespace devserver {

namespace {
const packages::proto::CommandTable& commands() { return packages::proto::gameCommands(); }
std::int64_t serverClock() { return static_cast<std::int64_t>(std::time(nullptr)); }

constexpr std::int64_t kYearOpenBeforeTheClock = 365 * 86400;

// Seeds stay within what the battle engine's draws take as an exact number.
std::function<std::int64_t()> randomSeeds() {
  // The engine sits behind a shared pointer because the seed function is copied into many
  // services. All copies then draw from one sequence; an engine held by value would be duplicated
  // and give each service the same seeds.
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  return [engine] { return std::uniform_int_distribution<std::int64_t>(1, 2147483646)(*engine); };
}
}  // namespace

// The counter lives inside the function object: from 100 it gives 100, 101, 102. A copy carries
// its own counter and counts on from where it was copied.
std::function<std::int64_t()> GameServer::seedsCountedFrom(std::int64_t first) {
  return [next = first]() mutable { return next++; };
}

GameServer::GameServer(Options options) : options_(std::move(options)) {
  // The defaults are filled in before any service is built, because the services take the seed
  // source and the clock from options_ in the lines below.
  if (!options_.nextSeed) options_.nextSeed = randomSeeds();
  if (!options_.clock) options_.clock = serverClock;
  // Needs the clock set just above. The melee service later dereferences this value without a
  // check, so it must hold one from here on.
  if (!options_.openedAt) options_.openedAt = options_.clock() - kYearOpenBeforeTheClock;
  // The rules are read once, here, and handed to every service; a folder whose rules cannot be
  // read leaves them all 0 and keeps the server from starting.
  if (auto loaded = ServerRules::load(options_.tablesFolder, &rulesError_)) rules_ = std::move(*loaded);
  else rulesRead_ = false;
  // The starting goods are the replies the sample data would send. The casts below are to
  // references, so a reply of another type throws std::bad_cast and ends the construction.
  const auto items = options_.player.dataReply(game_cmd::CItemData);
  const auto heroes = options_.player.dataReply(game_cmd::CHerosData);
  goods_ = std::make_unique<PlayerGoods>(options_.player.info, dynamic_cast<const pro_item::SItemData&>(*items),
                                         dynamic_cast<const pro_hero::SHerosData&>(*heroes), options_.tableItems);
  stamina_ = std::make_unique<PlayerStamina>(*goods_, options_.tablesFolder, options_.clock);
  // Runs on changes of an item's amount. The stamina service exists by now, but the seven-day
  // service is created much later, hence the null test. Diamonds going from 500 to 400 count as
  // 100 spent; a gain counts nothing.
  goods_->setOnItemChange([this](std::int64_t id, std::int64_t before, std::int64_t after) {
    stamina_->changed(id, before, after);
    if (id == kDiamondItem && after < before && sevenDays_)
      sevenDays_->counted(SevenDayService::Kind::DiamondsSpent, before - after);
  });
  home_ = std::make_unique<HomeService>(options_.player, *stamina_);
  std::string error;
  auto tables = DrawTables::load(options_.tablesFolder, rules_, &error);
  // A fixed drawSeed makes the draws repeatable. The same value is also handed to the summons and
  // the stage draws below.
  lottery_ = std::make_unique<LotteryService>(std::move(tables), *goods_, options_.player.vip, options_.clock,
                                              options_.drawSeed.value_or(std::random_device{}()));
  bag_ = std::make_unique<BagService>(options_.tablesFolder, *goods_);
  summon_ = std::make_unique<SummonService>(options_.tablesFolder, *goods_, options_.clock,
                                            options_.drawSeed.value_or(std::random_device{}()), options_.limitSummonSeconds);
  // The window belongs to the summon service, created after the lottery, so the lottery gets a
  // function that asks for its end instead of a copied time.
  lottery_->setLimitSummonEnd([this] { return summon_->limitWindowEnd(); });
  missions_ = std::make_unique<MissionService>(*goods_, options_.tablesFolder, rules_, options_.player.vip, options_.clock);
  helpers_ = std::make_unique<HelperMissions>(*goods_, options_.tablesFolder);
  tollgates_ = std::make_unique<TollgateService>(*goods_, options_.tablesFolder, rules_);
  profile_ = std::make_unique<ProfileService>(*goods_, options_.tablesFolder, rules_, options_.clock);
  // Passed as a function, not a number, because the VIP level changes while the server runs; a new
  // account sets it back to 0.
  tollgates_->setVipLevel([this] { return options_.player.vip.vip_level(); });
  tollgates_->setClock(options_.clock);
  tollgates_->setDrawSeed(options_.drawSeed.value_or(std::random_device{}()));
  // payStageWin() uses the seven-day service and the growth tables, both set further down, so this
  // may be called only while serving requests.
  tollgates_->setWinPay([this](int stage, const Send& send) { return payStageWin(stage, send); });
  hiddenStages_ = std::make_unique<HiddenStageService>(options_.tablesFolder, *goods_, *tollgates_,
                                                       [this] { return options_.player.vip.vip_level(); }, options_.clock);
  energyPurchases_ = std::make_unique<EnergyPurchaseService>(options_.tablesFolder, rules_, *goods_,
                                                             [this] { return options_.player.vip.vip_level(); }, options_.clock,
                                                             options_.player.vip.buy_energy_times());
  olderStages_ = std::make_unique<OlderStageService>(options_.tablesFolder, rules_, *goods_, *tollgates_, options_.clock);
  firstKills_ = std::make_unique<FirstKillRecords>(options_.clock);
  // Fills the replay of a stage entry from the first-kill records.
  tollgates_->setFirstKills([this](int stage, pro_tollgate::TollgateData& entry) { firstKills_->describe(stage, *entry.mutable_replay()); });
  // The battle function captures only this server and looks up the tables and the lineup when it
  // is called, so the towers can be built before either exists.
  towers_ = std::make_unique<TowerService>(*goods_, options_.player.vip, options_.tablesFolder, rules_, chapterTowerBattle(), options_.nextSeed);
  dailies_ = std::make_unique<DailyStageService>(
      *goods_, options_.tablesFolder, [this] { return options_.player.info.level(); }, towerBattle(), options_.nextSeed);
  towers_->setClock(options_.clock);
  dailies_->setClock(options_.clock);
  // The stage data reply gathers progress from three services besides the tollgates: the daily
  // stages, the older stages and the hidden stages.
  tollgates_->addToStageData([this](pro_tollgate::STollgateData& data) {
    dailies_->addProgressTo(data);
    olderStages_->addGoldDayTo(data);
    data.set_buy_hiden_times(hiddenStages_->boughtToday());
  });
  // Stays null when the tables cannot be loaded. The services are still built with the null
  // pointer, but start() then refuses to listen and reports growthError_.
  std::shared_ptr<const GrowthTables> growth;
  if (auto loaded = GrowthTables::load(options_.tablesFolder, rules_, &growthError_)) growth = std::make_shared<const GrowthTables>(std::move(*loaded));
  growth_ = growth;
  lineup_ = std::make_unique<LineupService>(options_.player, *goods_, growth, options_.enhanceCritOneIn);
  // One level-up reaches two services: the stamina first, then the lineup, each with the send
  // function of the request that caused it.
  goods_->setOnLevelUp([this](int reached, const Send& send) {
    stamina_->levelReached(reached, send);
    lineup_->followPlayerLevel(reached, send);
  });
  // One attributes object serves both the lineup and the table battles, so pets are measured by
  // the same values on both sides. Without growth tables it stays null.
  if (growth) {
    petAttributes_ = std::make_shared<const PetAttributes>(growth, options_.player.petRates);
    lineup_->setAttributes(petAttributes_);
  }
  // The lineup holds the treasures, so the bag has to ask it for one by its unique id.
  bag_->setTreasures([this](std::int64_t uniqueId) { return lineup_->treasure(uniqueId); });
  equipSteps_ = std::make_unique<EquipStepService>(*lineup_, *goods_, growth);
  bloodlines_ = std::make_unique<BloodlineService>(*goods_, growth);
  handbook_ = std::make_unique<HandbookService>(*goods_, options_.tablesFolder, rules_);
  badges_ = std::make_unique<BadgeService>(options_.player.info, *goods_, options_.tablesFolder);
  strategyReports_ = std::make_unique<StrategyReportService>(*goods_);
  balls_ = std::make_unique<BallService>(*goods_, growth);
  treasureGrowth_ = std::make_unique<TreasureGrowthService>(*lineup_, *goods_, growth);
  // Null without stage battles or when the tables do not load. The services below keep the raw
  // pointer, so this must be built before them and not be replaced while they live.
  if (options_.stageBattles) tableBattles_ = TableStageBattles::load(options_.tablesFolder, options_.stageBattles, &error);
  if (tableBattles_) tableBattles_->setPetAttributes(petAttributes_);
  lineupPower_ = std::make_unique<LineupPower>(options_.tablesFolder);
  pay_ = std::make_unique<PayService>(*goods_, options_.player.info, options_.player.vip, options_.tablesFolder, rules_,
                                      options_.clock);
  buyGold_ = std::make_unique<BuyGoldService>(*goods_, options_.player.info, options_.player.vip, options_.tablesFolder,
                                              options_.clock);
  activities_ = std::make_unique<ActivityService>(*goods_, options_.player.vip, options_.tablesFolder, rules_, options_.clock);
  // Money credited by the pay service counts as a recharge for the activities. The hook is set
  // only now because the activities did not exist when the pay service was made.
  pay_->setOnCredit([this](int, std::int64_t money) { activities_->recharged(money); });
  // True only while both cards hold: record 1 bought at least once and record 2 with days left. A
  // permanent card beside a month card at day 0 gives false. The records are read afresh at each
  // call.
  activities_->setCards([this] {
    const auto& records = pay_->records();
    const auto permanent = records.find(1), month = records.find(2);
    return permanent != records.end() && permanent->second.times > 0 && month != records.end() &&
           month->second.monthCardDay > 0;
  });
  // The power is computed when asked for, from the pets then in the lineup, so it follows each
  // change of them.
  sevenDays_ = std::make_unique<SevenDayService>(*goods_, options_.player.info, options_.tablesFolder, options_.clock,
                                                 [this] { return lineupPower_->of(lineup_->pets()); });
  shops_ = std::make_unique<ShopService>(*goods_, options_.player.info, options_.player.vip, options_.tablesFolder, rules_,
                                         options_.clock);
  friends_ = std::make_unique<FriendService>(options_.player.info, *goods_, options_.tablesFolder, rules_, options_.clock,
                                             FriendService::Battles{tableBattles_.get(), lineup_.get(), options_.nextSeed});
  arena_ = std::make_unique<ArenaService>(options_.player.info, *goods_, options_.tablesFolder, rules_, options_.clock,
                                          ArenaService::Battles{tableBattles_.get(), lineup_.get(), options_.nextSeed, lineupPower_.get()});
  arena_->setOnChallenge([this] { sevenDays_->counted(SevenDayService::Kind::ArenaChallenges); });
  worldBoss_ = std::make_unique<WorldBossService>(options_.player.info, *goods_, options_.tablesFolder, rules_, options_.clock,
                                                  WorldBossService::Battles{tableBattles_.get(), lineup_.get(), options_.nextSeed});
  // The league test reaches leagues_, which is created further down; calling it while the raiders
  // are being built would dereference null.
  raiders_ = std::make_unique<RaiderService>(options_.player.info, *goods_, options_.tablesFolder, rules_, options_.clock,
                                             RaiderService::Battles{tableBattles_.get(), lineup_.get(), options_.nextSeed},
                                             [this] { return leagues_->leagueOf(options_.player.info.player_id()) != nullptr; });
  FightBackService::Hooks fightBack;
  // The cards are copied at each call, so they show the friends' prestige as it stands then.
  fightBack.friends = [this] {
    std::vector<pro_common::PlayerCard> cards;
    for (const auto& f : friends_->friends()) cards.push_back(f.entry.player_info());
    return cards;
  };
  fightBack.decide = [this](int monsterGroup, std::int64_t seed) { return decideLineupBattle(monsterGroup, seed); };
  fightBack.nextSeed = options_.nextSeed;
  // Compares the static id of the kind of pet, not the unique id of one owned pet: any pet of that
  // kind is enough.
  fightBack.ownsPet = [this](std::int64_t staticId) {
    const auto pets = goods_->heroReply();
    for (const auto& pet : pets->hero())
      if (pet.hero_id() == staticId) return true;
    return false;
  };
  fightBack_ = std::make_unique<FightBackService>(options_.player.info, options_.player.vip, *goods_, options_.tablesFolder, rules_,
                                                  options_.clock, std::move(fightBack));
  robbing_ = std::make_unique<TreasureRobService>(options_.player.info, options_.player.vip, *goods_, options_.tablesFolder, rules_,
                                                  options_.clock,
                                                  TreasureRobService::Battles{tableBattles_.get(), lineup_.get(), options_.nextSeed},
                                                  options_.player.created);
  // Both boards are built from the arena and the leagues at each call; nothing is cached here, so
  // a change there shows the next time the callback runs.
  ranks_ = std::make_unique<RankService>([this] {
    std::vector<RankService::Player> players;
    for (const auto& rival : arena_->rivals()) {
      players.push_back(RankService::playerOf(rival.card, rival.lineup));
    }
    const int ownHead = arena_->ownCard().hero_id();
    // The player's own row carries a lineup of a single pet, his head at his own level, unlike the
    // rivals' rows with their full lineups.
    players.push_back({arena_->ownCard(), ownHead, options_.player.info.level(), {{ownHead, options_.player.info.level()}}});
    return players;
  }, [this] {
    std::vector<RankService::League> rows;
    for (const auto& [id, league] : leagues_->leagues()) {
      const std::vector<std::int64_t> members = leagues_->membersOf(id);
      // The name beside the league is that of its first member. The empty test must come before
      // front(), which is undefined on an empty list.
      rows.push_back({id, league.name, members.empty() ? std::string() : leagues_->card(members.front()).name(), league.level,
                      league.icon, static_cast<int>(members.size()), leagues_->maxPeople(league.level)});
    }
    return rows;
  });
  // The second account is a copy of the player's info with its own id, name and level 33. Being a
  // copy, it does not follow what the first player later gains or spends.
  second_ = options_.player.info;
  second_.set_player_id(options_.secondPlayerId);
  second_.set_name(options_.secondPlayerName);
  second_.set_level(33);
  std::vector<pro_common::PlayerCard> sampleCards;
  for (const auto& f : friends_->friends()) sampleCards.push_back(f.entry.player_info());
  SocialService::Hooks social;
  social.goods = goods_.get();
  social.clock = options_.clock;
  social.rules = rules_;
  social.pushTo = [this](std::int64_t id, std::uint32_t cmd, const google::protobuf::Message* msg) { pushTo(id, cmd, msg); };
  social.online = [this](std::int64_t id) { return connected(id); };
  // The pointer leads into the friend service's vector, which grows when an account is first
  // looked up there, so it must not be kept beyond the call that asked for it.
  social.sampleEntry = [this](std::int64_t id) -> const pro_friend::FriendEntry* {
    for (const auto& f : friends_->friends())
      if (f.entry.player_info().player_id() == id) return &f.entry;
    return nullptr;
  };
  social_ = std::make_unique<SocialService>(std::move(social), options_.player.info, second_, sampleCards);
  // The arena's rivals stand on the boards: a row's look shows their card.
  for (const auto& rival : arena_->rivals()) social_->know(rival.card);
  // The second account is visited and worshipped on his home once he is the player's friend.
  friends_->setAccountFriends([this](std::int64_t id) -> std::optional<pro_common::PlayerCard> {
    // Gives nothing for the player himself, for an id without an account and for an account
    // missing from the player's friend list. This runs at each lookup, so ending a friendship
    // closes the home at once.
    const auto* mine = social_->account(options_.player.info.player_id());
    if (id == options_.player.info.player_id() || !social_->account(id) || !mine || !mine->friends.count(id))
      return std::nullopt;
    return social_->cardOf(id);
  });
  // A visit or worship raises the prestige in the friend service's entry; this passes the same
  // increase to the social service's card.
  friends_->setOnPrestige([this](std::int64_t id, int added) { social_->addPrestige(id, added); });
  LeagueService::Hooks league;
  league.goods = goods_.get();
  league.clock = options_.clock;
  league.pushTo = [this](std::int64_t id, std::uint32_t cmd, const google::protobuf::Message* msg) { pushTo(id, cmd, msg); };
  league.online = [this](std::int64_t id) { return connected(id); };
  league.setGuild = [this](std::int64_t id, std::int64_t guild, const std::string& name) { social_->setGuild(id, guild, name); };
  // Every account of the local server plays the sample player's lineup.
  league.power = [this](std::int64_t) { return lineupPower_->of(lineup_->pets()); };
  leagues_ = std::make_unique<LeagueService>(std::move(league), options_.player.info, second_, options_.tablesFolder, rules_,
                                             options_.sampleLeague);
  // The purchase count comes from the guild war, created a few lines below and itself built on
  // this service. The function breaks that circle, as long as it is not called during
  // construction.
  AssociationService::Hooks association{options_.clock, [this](std::int64_t id) { return guildWar_->player(id).bought; }};
  associations_ = std::make_unique<AssociationService>(std::move(association), *leagues_, options_.tablesFolder, rules_);
  GuildWarService::Hooks war;
  war.clock = options_.clock;
  // Without battle tables a lineup fights with its player's power, as the league cards show it.
  war.power = [this](std::int64_t id, const battle_guild_war::WarTeamInfo&) { return leagues_->card(id).power(); };
  // Every account of the local server fights with the sample player's servants.
  war.tables = tableBattles_.get();
  war.servantOf = [this](std::int64_t, std::int64_t staticId) { return goods_->servant(staticId); };
  war.nextSeed = options_.nextSeed;
  // Only the sample player has a VIP level; any other id counts as 0.
  war.vipLevel = [this](std::int64_t id) { return id == options_.player.info.player_id() ? options_.player.vip.vip_level() : 0; };
  // The war's messages go out through the guild-battle server's links, not this server's. Without
  // such a server they are dropped.
  war.pushTo = [this](std::int64_t id, std::uint32_t cmd, const google::protobuf::Message* msg) {
    if (options_.guildBattle) options_.guildBattle->pushTo(id, cmd, msg);
  };
  guildWar_ = std::make_unique<GuildWarService>(std::move(war), *leagues_, *associations_, options_.tablesFolder, rules_);
  // masters_ is a plain member, so a reference to it is valid already; attach() on the next line
  // gives it the goods and the tables.
  earlierLineups_ = std::make_unique<EarlierLineupService>(*goods_, masters_);
  masters_.attach(*goods_, options_.tablesFolder);
  servants_ = std::make_unique<ServantService>(*goods_, options_.tablesFolder);
  servantGrowth_ = std::make_unique<ServantGrowthService>(*goods_, *lineup_, options_.tablesFolder, rules_);
  // The strategy hub's trial tower, space crack, maze and remains.
  trialTower_ = std::make_unique<TrialTowerService>(options_.player.vip, *goods_, *earlierLineups_,
                                                    options_.tablesFolder, options_.clock, towerBattle(), options_.nextSeed);
  spaceCrack_ = std::make_unique<SpaceCrackService>(options_.player.info, *goods_, options_.tablesFolder, options_.clock,
                                                    SpaceCrackService::Battles{tableBattles_.get(), lineup_.get(), options_.nextSeed});
  maze_ = std::make_unique<MazeService>(options_.player.info, options_.player.vip, *goods_, options_.tablesFolder, rules_, options_.clock,
                                        options_.nextSeed);
  remains_ = std::make_unique<RemainsService>(options_.player.info, options_.player.vip, *goods_, options_.tablesFolder, rules_,
                                              options_.clock,
                                              RemainsService::Battles{tableBattles_.get(), options_.nextSeed});
  // The strategy hub: the melee arena fights the arena's sample players; the boss gate's
  // counters ride in the boss replies.
  melee_ = std::make_unique<MeleeService>(options_.player.info, options_.player.vip, *goods_, *earlierLineups_, *arena_,
                                          options_.tablesFolder, rules_, options_.clock, *options_.openedAt,
                                          MeleeService::Battles{tableBattles_.get(), options_.nextSeed, lineupPower_.get()});
  // The melee service was built on the earlier lineups, and this hook lets those call back into
  // it, so it can be set only after both exist.
  earlierLineups_->setMeleeReplyFill([this](pro_formation::SEditTeam& reply) { melee_->fillEditReply(reply); });
  bossGate_ = std::make_unique<BossGateService>(options_.player.info, options_.player.vip, *goods_, options_.tablesFolder, rules_,
                                                options_.clock);
  // Adds the boss gate's part to the world boss's data reply, since the two features share that
  // message.
  worldBoss_->setReplyFill([this](pro_world_boss::SWorldBossData& reply) { bossGate_->fill(reply); });
  dojo_ = std::make_unique<DojoService>(*goods_, options_.player.vip, options_.tablesFolder, rules_, options_.clock, options_.player.created);
  church_ = std::make_unique<ChurchService>(*goods_, options_.tablesFolder, rules_, options_.player.created);
  LeagueWarService::Hooks leagueWar;
  leagueWar.leagues = leagues_.get();
  leagueWar.clock = options_.clock;
  leagueWar.goods = goods_.get();
  leagueWar.samplePlayer = options_.player.info.player_id();
  leagueWar.tables = tableBattles_.get();
  leagueWar.lineup = lineup_.get();
  leagueWar.arena = arena_.get();
  leagueWar.nextSeed = options_.nextSeed;
  leagueWar.tablesFolder = options_.tablesFolder;
  leagueWar.rules = rules_;
  // The hooks are moved in, so leagueWar must not be read after this line.
  leagueWar_ = std::make_unique<LeagueWarService>(std::move(leagueWar));
  leagueWar_->pinPhase(options_.leagueWarPhase);
  // The guild-battle server keeps this server's time, so that its pass codes expire by it, and
  // serves both wars: the league war's half and the association war, whose marches settle
  // before each round of reads.
  if (options_.guildBattle) {
    options_.guildBattle->setClock(options_.clock);
    options_.guildBattle->setPassCodeLifetime(rules_["battle_pass_code_seconds"]);
    // The returned handles are kept for the destructor, which needs them to take the handlers
    // back. The handlers capture this server.
    leagueWarService_ = options_.guildBattle->addService([this](const GuildBattleServer::Session& from, std::uint32_t cmd, std::string_view body,
                                            const Send& send) { return leagueWar_->handleBattle(from, cmd, body, send); });
    guildWarService_ = options_.guildBattle->addService(
        [this](const GuildBattleServer::Session& from, std::uint32_t cmd, std::string_view body, const Send& send) {
          return guildWar_->handle(from.playerId, cmd, body, send);
        },
        [this] { guildWar_->settleMarches(); });
  }
}

// The guild-battle server may outlive this one: both wars are taken back from it.
GameServer::~GameServer() {
  // Without the removal the guild-battle server would go on calling handlers that capture a
  // destroyed object. It must itself still exist at this point.
  if (!options_.guildBattle) return;
  options_.guildBattle->removeService(leagueWarService_);
  options_.guildBattle->removeService(guildWarService_);
}

// The towers' monster floors are fought by the saved lineup against the floor's monster group,
// as the client replays them.
TrialTowerService::FloorBattle GameServer::towerBattle() {
  // For the towers that need only won or lost; an empty result means the fight could not be
  // decided.
  return [this](int monsterGroup, std::int64_t seed) { return decideLineupBattle(monsterGroup, seed); };
}

// The same fight as towerBattle(), but it reports the number of stars instead of only the victory.
TowerService::FloorBattle GameServer::chapterTowerBattle() {
  return [this](int monsterGroup, std::int64_t seed) { return lineupBattleStars(monsterGroup, seed); };
}

// Keeps three cases apart: no value when the fight could not be decided, false for 0 stars, true
// for one or more. Callers must not read a missing value as a defeat.
std::optional<bool> GameServer::decideLineupBattle(int monsterGroup, std::int64_t seed) const {
  const std::optional<int> stars = lineupBattleStars(monsterGroup, seed);
  if (!stars) return std::nullopt;
  return *stars > 0;
}

std::optional<int> GameServer::lineupBattleStars(int monsterGroup, std::int64_t seed) const {
  if (!tableBattles_) return std::nullopt;
  // The side is built from the lineup at the moment of the fight: each position gives a slot, and
  // the goods give the hero standing in it.
  const auto our = tableBattles_->lineupSide([this](int position) { return lineup_->slot(position); },
                                             [this](std::int64_t id) { return goods_->hero(id); });
  const auto outcome = tableBattles_->decideGroups({monsterGroup}, our, seed);
  // A negative result is an error of the battle engine, not a defeat, so it becomes a missing
  // value like absent tables.
  if (!outcome || outcome->result < 0) return std::nullopt;
  return static_cast<int>(outcome->stars.size());
}

void GameServer::beforeReads() {
  // For each queued payment the pay service asks how to reach its user. No answer means that the
  // user cannot be credited on a link now.
  pay_->creditQueued([this](const std::string& userId, const std::string& token) -> std::optional<Send> {
    Client* client = loggedInClient(userId);
    const auto session = sessions_.find(userId);
    // The token must be that of the user's current session. A new login replaces it, so an order
    // carrying the token of an earlier login does not match.
    if (!client || session == sessions_.end() || session->second != token) return std::nullopt;
    // Holds a bare pointer to the client, valid for this call only; the link may be gone by a
    // later poll.
    return Send([this, client](std::uint32_t out, const google::protobuf::Message* msg) { reply(*client, out, msg); });
  });
  const std::int64_t playerId = options_.player.info.player_id();
  // The poll pushes recovered raiders and stamina only while the player is connected.
  if (connected(playerId)) {
    const Send push = [this, playerId](std::uint32_t out, const google::protobuf::Message* msg) { pushTo(playerId, out, msg); };
    raiders_->pushRecovered(push);
    stamina_->settle(push);
  }
}

bool GameServer::knows(std::uint32_t cmd) const { return commands().byNumber(cmd) != nullptr; }

std::uint32_t GameServer::answerOf(std::uint32_t request) const { return replyOf(commands(), request); }

// serve() returns from many places, so whatever has to follow each request is put here instead of
// at its end.
void GameServer::handle(Client& client, std::uint32_t cmd, std::string_view body) {
  serve(client, cmd, body);
  // Whatever the request grew, the helper's mission may now be met.
  if (client.loggedIn && helpers_)
    helpers_->noteProgress([this, &client](std::uint32_t out, const google::protobuf::Message* msg) { reply(client, out, msg); });
}

void GameServer::serve(Client& client, std::uint32_t cmd, std::string_view body) {
  // Comes before the login test, so a link is answered even before it logs in. Heartbeats are also
  // not reported to options_.heard.
  if (cmd == game_cmd::CHeartBeat) {
    if (!silentOnHeartBeat()) reply(client, game_cmd::SHeartBeat);
    return;
  }
  if (options_.heard) options_.heard(cmd);
  if (cmd == game_cmd::CLogin) return onLogin(client, body);
  if (cmd == game_cmd::CReconnect) return onReconnect(client, body);
  // Accepted only on a link whose login was answered with CREATE_PLAYER. On any other link that is
  // not logged in the command falls through and the link is closed.
  if (cmd == game_cmd::CCreatePlayer && client.awaitingCreate) {
    login::CCreatePlayer create;
    const bool parsed = create.ParseFromArray(body.data(), static_cast<int>(body.size()));
    if (parsed) createdChannel_ = create.has_channel() ? create.channel().channel() : std::string();
    // From now on a login goes straight to the player; onLogin() tests this flag.
    options_.player.created = true;
    firstNameFree_ = true;
    // Without a readable, non-empty name the new player is called by his user id. The account has
    // to be reset before acceptLogin(), whose reply carries its data.
    startNewAccount(parsed && !create.name().empty() ? create.name() : client.userId);
    return acceptLogin(client);
  }
  // Nothing but the login is served on a link that has not logged in.
  if (!client.loggedIn) {
    client.peer->shutdown();
    return;
  }
  // The points recovered by now reach the player before the request that may spend them.
  stamina_->settle([this, &client](std::uint32_t out, const google::protobuf::Message* msg) { reply(client, out, msg); });
  if (cmd == game_cmd::CBattlePasscode) return onBattlePasscode(client);
  if (cmd == game_cmd::CChangeName) return onChangeName(client, body);
  if (CheatService::handles(cmd)) {
    // A command number of 0 in the answer means the cheat sends no reply.
    auto answer = cheats_.handle(cmd, body);
    if (answer.cmd != 0) reply(client, answer.cmd, answer.msg.get());
    return;
  }
  // Taken here only when stage battles are configured; otherwise the command goes on to the
  // services below.
  if (cmd == game_cmd::CStartTollgate && options_.stageBattles) return onStartTollgate(client, body);
  // Items and pets are answered from the goods, which hold the current amounts, not from the
  // starting data further down.
  if (cmd == game_cmd::CItemData) return reply(client, game_cmd::SItemData, goods_->itemReply().get());
  if (cmd == game_cmd::CHerosData) return reply(client, game_cmd::SHerosData, goods_->heroReply().get());
  // Refers to the client by reference, so a service may use it only while this request is being
  // served.
  const Send send = [this, &client](std::uint32_t out, const google::protobuf::Message* msg) { reply(client, out, msg); };
  // The first service that returns true ends the request, so the order decides who gets a command
  // or item that several could handle. Move a line only after checking that no later service loses
  // a command by it.
  if (pay_->handle(cmd, body, send)) return;
  if (shops_->handle(cmd, body, send)) return;
  if (buyGold_->handle(cmd, body, send)) return;
  if (activities_->handle(cmd, body, send)) return;
  if (sevenDays_->handle(cmd, body, send)) return;
  if (summon_->handle(cmd, body, send)) return;
  if (lottery_->handle(cmd, body, send)) return;
  if (raiders_->handle(cmd, body, send)) return;  // before the bag: the attackers' crystal item
  if (masters_.handle(cmd, body, send)) return;  // before the bag: master chips become masters
  if (servants_->handle(cmd, body, send)) return;
  if (servantGrowth_->handle(cmd, body, send)) return;
  if (dojo_->handle(cmd, body, send)) return;  // before the bag: the dojo's potions are fed to pets
  if (church_->handle(cmd, body, send)) return;
  if (robbing_->handle(cmd, body, send)) return;  // before the bag: the truce items set the truce
  if (bag_->handle(cmd, body, send)) return;
  if (missions_->handle(cmd, body, send)) return;
  if (helpers_->handle(cmd, send)) return;
  if (profile_->handle(cmd, body, send)) return;
  if (tollgates_->handle(cmd, body, send)) return;
  if (hiddenStages_->handle(cmd, body, send)) return;
  if (energyPurchases_->handle(cmd, body, send)) return;
  if (olderStages_->handle(cmd, body, send)) return;
  if (melee_->handle(cmd, body, send)) return;
  if (bossGate_->handle(cmd, body, send)) return;
  if (arena_->handle(cmd, body, send)) return;
  // The damage board (110) is the world boss's own; the other boards are the rank service's.
  if (worldBoss_->handle(cmd, body, send)) return;
  if (fightBack_->handle(cmd, body, send)) return;
  if (ranks_->handle(cmd, body, send)) return;
  if (firstKills_->handle(cmd, body, send)) return;
  if (towers_->handle(cmd, body, send)) return;
  if (dailies_->handle(cmd, body, send)) return;
  if (home_->handle(cmd, body, send)) return;
  if (lineup_->handle(cmd, body, send)) return;
  if (equipSteps_->handle(cmd, body, send)) return;
  if (bloodlines_->handle(cmd, body, send)) return;
  if (handbook_->handle(cmd, body, send)) return;
  if (badges_->handle(cmd, body, send)) return;
  // The strike report is stored first, and what keepStrike() returns goes to the raiders. This
  // must stand before the general handler of the report service on the next line.
  if (cmd == game_cmd::CEndStrike) return raiders_->ended(body, strategyReports_->keepStrike(body), send);
  if (strategyReports_->handle(cmd, body)) return;
  if (balls_->handle(cmd, body, send)) return;
  if (treasureGrowth_->handle(cmd, body, send)) return;
  // From here several services get the player id, because they keep the two accounts apart. The
  // ones above are called without it and work on the same state whichever account asks.
  if (leagueWar_->handleGame(client.playerId, cmd, body, send)) return;
  if (guildWar_->handleGame(client.playerId, cmd, body, send)) return;
  // The association front-end first: it answers for the same leagues with its own fields.
  if (associations_->handle(client.playerId, cmd, body, send)) return;
  if (leagues_->handle(client.playerId, cmd, body, send)) return;
  if (cmd == game_cmd::CHaveRedPoint) {
    auto points = options_.player.dataReply(cmd);
    // The league war's points are added to those of the sample data. The cast gives null for a
    // missing or different message, and then nothing is added.
    if (auto* all = dynamic_cast<pro_red_point::SHaveRedPoint*>(points.get()))
      for (const auto& point : leagueWar_->redPoints(client.playerId)) *all->add_all_data() = point;
    return reply(client, game_cmd::SHaveRedPoint, points.get());
  }
  if (social_->handle(client.playerId, cmd, body, send)) return;
  if (friends_->handle(cmd, body, send)) return;
  if (earlierLineups_->handle(cmd, body, send)) return;
  if (trialTower_->handle(cmd, body, send)) return;
  if (spaceCrack_->handle(cmd, body, send)) return;
  if (maze_->handle(cmd, body, send)) return;
  if (remains_->handle(cmd, body, send)) return;
  // The lineup is asked before the sample data, so its current state wins over the starting one
  // for the commands it covers.
  if (auto data = lineup_->dataReply(cmd)) return reply(client, replyOf(commands(), cmd), data.get());
  if (auto data = options_.player.dataReply(cmd)) {
    if (auto* points = dynamic_cast<pro_red_point::SHaveRedPoint*>(data.get())) fightBack_->addRedPointsTo(*points);
    return reply(client, replyOf(commands(), cmd), data.get());
  }
  // A known command that nobody took still gets its reply, only without a message.
  reply(client, replyOf(commands(), cmd));
}

// A name is taken unless it is empty, longer than a generated one (16 characters, counted in
// UTF-8 code points) or held by another player of this server. The name a new player picks is
// free; every later one costs 100 diamonds.
void GameServer::onChangeName(Client& client, std::string_view body) {
  pro_player::CChangeName msg;
  pro_player::SChangeName answer;
  std::size_t letters = 0;
  // Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx: 夜貓子 is 9
  // bytes but 3 letters. A message that does not parse leaves 0 letters and ends as NAME_ERROR.
  if (msg.ParseFromArray(body.data(), static_cast<int>(body.size())))
    for (unsigned char c : msg.name()) letters += (c & 0xC0) != 0x80;
  const auto holder = social_->idByName(msg.name());
  // The player's own present name does not stand in his way.
  const bool heldByOther = holder && *holder != client.playerId;
  // True when the name is accepted, despite the sound of the word.
  const bool taken = letters > 0 && letters <= 16 && !heldByOther;
  const std::int64_t renamePrice = rules_["rename_diamonds"];
  const bool rename = !firstNameFree_;
  // Asked only for a valid name, so a bad one is reported as NAME_ERROR even to a player without
  // diamonds. Nothing has been changed when this refusal goes out.
  if (taken && rename && options_.player.info.diamond() < renamePrice) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
    return reply(client, game_cmd::SChangeName, &answer);
  }
  answer.set_ret(taken ? error_message::SUCCESS : error_message::NAME_ERROR);
  if (taken && rename) {
    goods_->add(PlayerGoods::kItem, 2, -renamePrice,
                [this, &client](std::uint32_t out, const google::protobuf::Message* m) { reply(client, out, m); });
  }
  if (taken) {
    options_.player.info.set_name(msg.name());
    // Cleared only by an accepted name, so a refused first attempt does not use up the free one.
    firstNameFree_ = false;
  }
  reply(client, game_cmd::SChangeName, &answer);
}

// A created player starts at the first level, as the tutorial's first battles expect (the
// first stage won raises the level, and the level-up popup moves the tutorial on), with the
// stamina of the tables, the currencies of the server's data and only the player's own
// character and one pet, named as the create request names it until the player picks a name.
bool GameServer::start(std::string* error) {
  // Failures noted during construction are reported here, since the constructor has no way to
  // return them. `error` is written through without a test and must not be null.
  if (!rulesRead_) {
    *error = "the tables of " + options_.tablesFolder + ": " + rulesError_;
    return false;
  }
  if (!growth_) {
    *error = "the tables of " + options_.tablesFolder + ": " + growthError_;
    return false;
  }
  std::string towerError;
  // The floor rows of both tower services are checked before the server starts to listen, so no
  // client can connect while they fail.
  if (!checkTowerTables(trialTower_->floorRows(), towers_->floorRows(), &towerError)) {
    *error = "the tables of " + options_.tablesFolder + ": " + towerError;
    return false;
  }
  return FramedServer::start(options_.host, options_.port, error);
}

void GameServer::startNewAccount(const std::string& name) {
  // Changes the one player object that the services were built on, in place. Replacing it by
  // another object would leave holders of a reference, such as the friend service, with the wrong
  // one.
  auto& info = options_.player.info;
  info.set_name(name);
  info.set_level(1);
  info.set_exp(0);
  info.set_charge(0);
  options_.player.vip.set_vip_level(0);
  options_.player.vip.set_vip_exp(0);
  if (growth_) {
    info.set_energy(growth_->constant("player_init_energy_max", info.energy()));
    info.set_vigor(growth_->constant("init_vigor_limit", info.vigor()));
    info.set_guard_times(static_cast<std::int32_t>(growth_->constant("init_guard_limit", info.guard_times())));
  }
  info.set_gold(options_.player.newPlayerGold);
  info.set_diamond(options_.player.newPlayerDiamond);
  // The services with progress of their own start over after the level, VIP level and currencies
  // are set, so that they begin from the new values.
  stamina_->startOver();
  lottery_->startNewPlayer();
  lineup_->startNewPlayer();
  sevenDays_->startNewAccount();
  activities_->startNewAccount();
}

void GameServer::onLogin(Client& client, std::string_view body) {
  login::CLogin msg;
  login::SLogin answer;
  const bool parsed = msg.ParseFromArray(body.data(), static_cast<int>(body.size()));
  bool allowed = false;
  // A digest, when present, decides alone: a wrong one is refused even if a pass code comes with
  // it. Anything unreadable, or with neither, keeps `allowed` false.
  if (parsed && msg.has_magic())
    allowed = msg.magic() == packages::net::loginDigest(msg.user_id(), options_.loginDigestKey);
  else if (parsed && msg.has_pass_code())
    allowed = passCodes_.count(msg.pass_code()) != 0;
  if (!allowed) {
    answer.set_ret(error_message::ACCOUNT_PASSWD_ERROR);
    return reply(client, game_cmd::SLogin, &answer);
  }
  // Noted only after the check, so a refused login leaves no user id on the link.
  client.userId = msg.user_id();
  client.serverId = msg.server_id();
  // Kept by user because a reconnect arrives on a new link and takes its server id from here.
  serverIds_[client.userId] = client.serverId;
  if (!options_.player.created) {
    // The link is now between states: not logged in, but allowed to send the create request, which
    // finishes the login through acceptLogin().
    client.awaitingCreate = true;
    answer.set_ret(error_message::CREATE_PLAYER);
    return reply(client, game_cmd::SLogin, &answer);
  }
  acceptLogin(client);
}

// Reached from onLogin() for an existing player and from serve() after a creation. In both cases
// userId must be set already.
void GameServer::acceptLogin(Client& client) {
  client.loggedIn = true;
  client.awaitingCreate = false;
  // Only the configured second account gets the second card; any other accepted user id plays the
  // sample player.
  const bool second = !options_.secondAccount.empty() && client.userId == options_.secondAccount;
  sevenDays_->accountDay();  // the account day as of the server's clock
  client.playerId = second ? second_.player_id() : options_.player.info.player_id();
  login::SLogin answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_server_time(options_.clock());
  *answer.mutable_player_info() = second ? second_ : options_.player.info;
  if (!second && options_.player.guideWaitTollgate != 0) answer.set_guide_wait_tollgate(options_.player.guideWaitTollgate);
  answer.set_icon_id(profile_->shownHead());
  *answer.mutable_vip_info() = options_.player.vip;
  // The day's purchase counts are the server's: a new login starts the client on them.
  answer.mutable_vip_info()->set_buy_energy_times(energyPurchases_->boughtToday());
  answer.mutable_vip_info()->set_buy_maze_point_times(maze_->pointsBoughtToday());
  // The digests are optional fields and are left out when none is configured.
  if (!options_.tableDigest.empty()) answer.set_table_md5(options_.tableDigest);
  if (!options_.fightDigest.empty()) answer.set_fight_md5(options_.fightDigest);
  const std::string token = newToken();
  // Overwrites the token of an earlier login, so the older session can no longer be resumed and
  // payments tied to it no longer match.
  sessions_[client.userId] = token;
  answer.set_session_token(token);
  reply(client, game_cmd::SLogin, &answer);
  const Send push = [this, &client](std::uint32_t out, const google::protobuf::Message* msg) { reply(client, out, msg); };
  // These pushes follow the login reply, so the client has its player before missions, masters and
  // church data arrive.
  missions_->pushAll(push);
  masters_.pushAll(push);
  church_->pushAll(push);
}

void GameServer::onReconnect(Client& client, std::string_view body) {
  login::CReconnect msg;
  login::SReconnect answer;
  // A reconnect resumes only the session this server handed out at login.
  auto session = sessions_.end();
  // If parsing fails the iterator stays at the end and the request is refused below.
  if (msg.ParseFromArray(body.data(), static_cast<int>(body.size()))) session = sessions_.find(msg.user_id());
  // The end test must come first, because the last comparison reads through the iterator. An empty
  // token is refused whatever is stored.
  if (session == sessions_.end() || msg.session_token().empty() || session->second != msg.session_token()) {
    answer.set_ret(error_message::UNKNOW_PLAYER);
    return reply(client, game_cmd::SReconnect, &answer);
  }
  client.userId = msg.user_id();
  // The entry is there: a session is created only after onLogin() has stored the user's server id.
  client.serverId = serverIds_[client.userId];
  client.playerId = client.userId == options_.secondAccount ? second_.player_id() : options_.player.info.player_id();
  client.loggedIn = true;
  // The reply carries the currencies, energy and time. The token is not renewed, so the same one
  // can resume the session again.
  answer.set_ret(error_message::SUCCESS);
  answer.set_energy(options_.player.info.energy());
  answer.set_gold(options_.player.info.gold());
  answer.set_diamond(options_.player.info.diamond());
  answer.set_server_time(options_.clock());
  reply(client, game_cmd::SReconnect, &answer);
}

void GameServer::onBattlePasscode(Client& client) {
  pro_guild_fight::SBattlePasscode answer;
  // Without a guild-battle server the reply still goes out, with no code and no address.
  if (GuildBattleServer* battle = options_.guildBattle) {
    // The code is issued for this player and server id, which is how the other server can tell who
    // connects with it.
    answer.set_pass_code(battle->issuePassCode(client.playerId, client.serverId));
    answer.set_battle_server_ip(battle->host());
    answer.set_battle_server_port(battle->port());
  }
  reply(client, game_cmd::SBattlePasscode, &answer);
}

// Pays the gold and the experience of one won stage and returns the gold, so that the caller can
// show it in its reply. The tollgate service uses it too, through the hook set in the constructor.
std::int64_t GameServer::payStageWin(int stage, const Send& send) {
  if (tollgates_->isMainLine(stage)) sevenDays_->counted(SevenDayService::Kind::MainStageWins);
  // Read once, before the experience is added: a win that raises the player from level 9 to 10 is
  // still paid in full by level 9.
  const int level = goods_->playerLevel();
  const std::int64_t gold = app::CFightData::getPkGlod(level);
  goods_->add(PlayerGoods::kItem, kGoldItem, gold, send);
  if (!growth_) return gold;
  const std::int64_t exp = tollgates_->isElite(stage) ? app::CFightData::getPkEliteExp(level) : app::CFightData::getPkExp(level);
  // The goods get a function for the experience each level needs and the highest level, so one
  // payment can be carried through level-ups.
  goods_->addPlayerExp(exp, [this](int from) { return growth_->levelExp(from, 0, true); }, growth_->playerMaxLevel(), send);
  return gold;
}

void GameServer::onStartTollgate(Client& client, std::string_view body) {
  pro_tollgate::CStartTollgate msg;
  pro_tollgate::SStartTollgate answer;
  std::optional<StageBattles::Outcome> outcome;
  // Drawn before any check, so a refused request uses up a seed as well; with counted seeds the
  // next fight then has the following number.
  const std::int64_t seed = options_.nextSeed();
  const bool parsed = msg.ParseFromArray(body.data(), static_cast<int>(body.size()));
  // The boss gate's stage is fought only in its hours, while fights are left.
  if (parsed && bossGate_->isGateStage(msg.tollgate_id())) {
    // The refusal is the error code itself, and 0 means that the fight may start.
    if (const int refusal = bossGate_->startRefusal(msg.tollgate_id())) {
      answer.set_ret(refusal);
      return reply(client, game_cmd::SStartTollgate, &answer);
    }
  }
  const auto record = parsed ? tollgates_->stages().find(msg.tollgate_id()) : tollgates_->stages().end();
  // Has to be settled before recordWin() stores this result. A stage without a record and one
  // recorded with 0 stars both count as not yet cleared.
  const bool firstClear = record == tollgates_->stages().end() || record->second.stars == 0;
  // The battle file is asked first. A stage it decides skips the block below, with its refusals,
  // table rewards and energy cost.
  if (parsed) outcome = options_.stageBattles->decide(msg.tollgate_id(), seed);
  // Stages the battle file does not list are fought by the saved lineup against the tables.
  if (parsed && !outcome && tableBattles_) {
    // The three checks run in order, and the first code other than 0 is the one sent.
    int refusal = tollgates_->startRefusal(msg.tollgate_id());
    if (refusal == 0) refusal = olderStages_->startRefusal(msg.tollgate_id());
    if (refusal == 0) refusal = associations_->startRefusal(client.playerId, msg.tollgate_id());
    if (refusal != 0) {
      answer.set_ret(refusal);
      return reply(client, game_cmd::SStartTollgate, &answer);
    }
    const auto our = tableBattles_->stageSide(msg.tollgate_id(), [this](int position) { return lineup_->slot(position); },
                                              [this](std::int64_t id) { return goods_->hero(id); });
    outcome = tableBattles_->decide(msg.tollgate_id(), our, seed);
    // An empty star list is a defeat: it earns no table rewards, costs no stage energy here and
    // leaves no first kill.
    if (outcome && !outcome->stars.empty()) {
      // Appended to the outcome so that the loop at the end pays them in the same way as those of
      // the battle file.
      for (const auto& paid : tollgates_->winRewards(msg.tollgate_id(), firstClear))
        outcome->rewards.push_back({paid.reward_type(), paid.item_id(), paid.number()});
      tollgates_->spendStageEnergy(
          msg.tollgate_id(), [this, &client](std::uint32_t out, const google::protobuf::Message* push) { reply(client, out, push); });
      keepFirstKill(msg.tollgate_id(), our, seed, static_cast<int>(outcome->stars.size()));
    }
  }
  // A stage without battle data, or data the engine refuses, cannot be played.
  if (!outcome || outcome->result < 0) {
    answer.set_ret(error_message::CONFIG_ERROR);
    return reply(client, game_cmd::SStartTollgate, &answer);
  }
  answer.set_ret(error_message::SUCCESS);
  answer.set_seed(seed);
  for (int star : outcome->stars) answer.add_star_result(star);
  // Called after a defeat too, with 0 stars, and so is the boss gate.
  tollgates_->recordWin(msg.tollgate_id(), static_cast<int>(outcome->stars.size()));
  bossGate_->fought(msg.tollgate_id(), static_cast<int>(outcome->stars.size()));
  associations_->recordFight(client.playerId, msg.tollgate_id(), !outcome->stars.empty());
  const bool won = !outcome->stars.empty();
  // Hidden stages are not paid through payStageWin(), so their win leaves the reply's gold unset,
  // while a defeat sets it to 0.
  if (won && !tollgates_->isHidden(msg.tollgate_id()))
    answer.set_gold(payStageWin(msg.tollgate_id(), [this, &client](std::uint32_t out, const google::protobuf::Message* m) {
      reply(client, out, m);
    }));
  // A lost battle pays nothing, and the reply says so: the result screen shows the reply's gold.
  if (!won) answer.set_gold(0);
  // The first win of a chapter's last stage clears the chapter (the client's cleared popup).
  if (won && firstClear && tollgates_->isChapterLastStage(msg.tollgate_id())) answer.set_is_first_win(true);
  // Only a won stage of the main line is passed on to the raiders.
  if (!outcome->stars.empty() && tollgates_->isMainLine(msg.tollgate_id()))
    raiders_->campaignStageWon([this, &client](std::uint32_t out, const google::protobuf::Message* m) { reply(client, out, m); });
  // A win decided by the tables may have become the first kill just above, so the replay attached
  // here can be that of this very fight.
  if (firstKills_->ofStage(msg.tollgate_id()) != nullptr) firstKills_->describe(msg.tollgate_id(), *answer.add_replays());
  // The rewards of a won stage reach the goods (pushed before the reply); the reply names them.
  const auto push = [this, &client](std::uint32_t out, const google::protobuf::Message* m) { reply(client, out, m); };
  // Each reward is written into the reply and given from that same entry, so what is shown and
  // what is received cannot differ.
  for (const auto& reward : outcome->rewards) {
    auto* granted = answer.add_rewards();
    granted->set_reward_type(reward.reward_type);
    granted->set_item_id(reward.item_id);
    granted->set_number(reward.number);
    goods_->give(*granted, push);
  }
  reply(client, game_cmd::SStartTollgate, &answer);
}

void GameServer::keepFirstKill(int stage, const std::vector<fight::HeroRecord>& our, std::int64_t seed, int stars) {
  // The first kill stays: a later win does not replace it. The empty test also guards front()
  // below.
  if (our.empty() || firstKills_->ofStage(stage) != nullptr) return;
  auto waves = tableBattles_->stageWaves(stage);
  if (!waves) return;
  double defenderPower = 0;
  // A stage may have several waves, and the defenders' power is their sum: waves of 1000 and 1500
  // give 2500. It must be summed before the waves are moved into the record.
  for (const auto& wave : *waves) defenderPower += tableBattles_->sidePower(wave);
  // The killer is stored by value with his name and power at this time, so a later change of name
  // leaves the record as it was. The head is that of the first fighter, or 0 when he has no hero
  // id.
  FirstKillRecords::Killer killer{options_.player.info.name(), static_cast<std::int64_t>(tableBattles_->sidePower(our)),
                                  our.front().hero_id.value_or(0)};
  // Keeps the seed and both sides, which is what describe() needs to offer the fight as a replay.
  FirstKillRecords::Battle battle{seed, stars, our, std::move(*waves), defenderPower,
                                  tableBattles_->config().row("st_tollgate", stage).text("name")};
  firstKills_->keepFirst(stage, std::move(killer), std::move(battle));
}

}  // namespace devserver
