#include "app/application/Startup/GameLink.h"

#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/Language.h"
#include "app/base/PackagedFiles.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/controllers/ActivityCtrl.h"
#include "app/controllers/BagCtrl.h"
#include "app/controllers/FriendsCtrl.h"
#include "app/controllers/HeroCtrl.h"
#include "app/controllers/LeaguesCtrl.h"
#include "app/controllers/LoginCtrl.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/controllers/OutsideRegistryCtrl.h"
#include "app/controllers/PayStoreTaskCtrl.h"
#include "app/controllers/PlayerCtrl.h"
#include "app/controllers/StrategyHubCtrl.h"
#include "app/controllers/TeamCtrl.h"
#include "app/controllers/TollgateCtrl.h"
#include "app/controllers/TrialTowerCtrl.h"
#include "app/records/Church/ChurchRules.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/Leagues/LeaguesTablesLoader.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/WaitingLayer.h"

#include "engine/base/Log.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scheduler.h"

#include "packages/net/EngineSocket.h"
#include "packages/proto/GameCmd.h"

namespace app {
namespace {

template <class Ctrl>
void addController(ModelsManager& models, ControllerContext& context) {
  models.add(std::make_unique<Ctrl>(context));
}

template <class T, class Make>
std::shared_ptr<T> placeOr(std::string_view name, Make make) {
  if (auto service = QelInit::share<T>(name)) return service;
  return make();
}

}  // namespace

GameLink::GameLink(Hooks hooks) : hooks_(std::move(hooks)) {
  config_ = placeOr<ConfigData>("ConfigData", [] { return std::make_shared<ConfigData>(); });
  data_ = placeOr<DyDataManager>("DyDataManager", [this] { return std::make_shared<DyDataManager>(*config_); });
  models_ = placeOr<ModelsManager>("ModelsManager", [] { return std::make_shared<ModelsManager>(); });
  auto overlay = placeOr<WaitingLayer>("WaitingLayer", [this] { return std::make_shared<WaitingLayer>(hooks_.restart); });
  packages::net::NetEngine::Settings settings;
  registry_ = hooks_.protocol;
  settings.services = {sockets(), registry_, std::move(overlay), {}};
  settings.buildChannel = global::info().platform;
  settings.loginDigestKey = global::info().login_digest_key;
  settings.refuseSecondHandler = global::config().DEBUG >= 2;
  net_ = std::make_unique<packages::net::NetEngine>(std::move(settings), *this, engine::scheduler());

  context_ = std::make_unique<ControllerContext>(
      ControllerContext{*net_, *data_, global::QelEventCenter(), global::ServerTime(), global::Language(), {}});
  auto& hooksOut = context_->hooks;
  hooksOut.showError = [](int ret) { ErrMessage::show(ret); };
  hooksOut.messageBox = [](const std::string& title, const std::string& text, std::function<void()> onOk) {
    Alert::show(title, text, Alert::TYPE_OK, [onOk = std::move(onOk)](std::optional<bool>) {
      if (onOk) onOk();
    });
  };
  hooksOut.restart = hooks_.restart;
  dayRefresh_ = std::make_unique<ServerDayRefresh>(*net_);
  dayTimer_ = std::make_unique<ServerDayTimer>(global::ServerTime(), global::GlobalSchedulerHelper(), [this] { newServerDay(); });
  hooksOut.serverTimeSet = [this] { dayTimer_->start(); };
  addController<LoginCtrl>(*models_, *context_);
  addController<PlayerCtrl>(*models_, *context_);
  addController<HeroCtrl>(*models_, *context_);
  addController<BagCtrl>(*models_, *context_);
  addController<TeamCtrl>(*models_, *context_);
  addController<PayCtrl>(*models_, *context_);
  addController<StoreCtrl>(*models_, *context_);
  addController<TaskCtrl>(*models_, *context_);
  addController<MailCtrl>(*models_, *context_);
  addController<CallCtrl>(*models_, *context_);
  addController<StrategyCtrl>(*models_, *context_);
  models_->add(std::make_unique<SevenDayCtrl>());
  models_->add(std::make_unique<ChatCtrl>());
  dojo_ = std::make_unique<DojoData>(*data_);
  stage_.attachTo(*data_);
  data_->attach("ActivityData", [this] { activity_.reset(); });
  data_->attach("DyChat", [this] { chat_.reset(); });
  data_->attach("FriendsData", [this] { friends_.reset(); });
  visiting_.shareFriendList(friends_);
  data_->attach("FriendInteractionData", [this] { visiting_.reset(); });
  // A new account starts with no league and no war: the opening goes too.
  data_->attach("LeaguesData", [this] { leagues_.clear(); });
  data_->attach("LeaguesFightData", [this] { leagueFight_.clear(); });
  data_->attach("LeaguesListData", [this] { leagueList_.reset(); });
  leagues_.setClock([] { return global::ServerTime().getTime(); });
  // The association and its war follow the account: a second account never sees the first's.
  data_->attach("DyGuild", [this] { guild_.reset(); });
  data_->attach("DyGuildWar", [this] { guildWar_.reset(); });
  guild_.setServices({[this] { return data_->roleData().player_info().player_id; },
                      [] { return global::ServerTime().getTime(); },
                      [] { return global::ServerTime().dayOfToday(); },
                      [] { return global::ServerTime().hourOfNow(); },
                      [this]() -> const std::vector<GuildRewardRow>& { return guildTables_.rewards; }});
  guildWar_.setServices({[this] { return guild_.guild_info.guild_id; },
                         [this](int fort) { return guildTables_.fort(fort); },
                         [this] {
                           std::vector<int> ids;
                           for (const auto& m : masters_.getSortMaster()) ids.push_back(m.master_id);
                           return ids;
                         },
                         [this] {
                           std::vector<std::int64_t> ids;
                           for (const auto& e : ServantIndex::sortedServants(*data_)) ids.push_back(e.id);
                           return ids;
                         }});
  data_->attach("StrategyData", [this] { strategy_.reset(); });
  data_->attach("RemainsData", [this] { remains_.reset(); });
  data_->attach("WorldBossData", [this] { worldBoss_.reset(); });
  // The maze keeps the run's counters and loses only its options.
  data_->attach("DyMaze", [this] { maze_.reset(); });
  models_->add(std::make_unique<TollgateCtrl>(*context_, stage_, spaceCrack_));
  models_->add(std::make_unique<TowerCtrl>(*context_, stage_));
  models_->add(std::make_unique<LeaguesCtrl>(*context_, leagues_, &guild_));
  models_->add(std::make_unique<FriendsCtrl>(*context_, friends_));
  auto activity = std::make_unique<ActivityCtrl>(*context_, activity_);
  activityCtrl_ = activity.get();
  models_->add(std::move(activity));
  // The earlier design's masters and church: nothing asks for their records, the server pushes
  // them after the login, so the controllers listen from the start like the others.
  models_->addOutside(std::make_unique<MasterCtrl>(*context_, masters_));
  models_->addOutside(std::make_unique<ChurchCtrl>(*context_, church_, churchEnhanceRules(*config_)));
  // The one `SWorldBossData` handler of both bosses: the shared boss's scene hears its live
  // fields through the record, the strategy hub's gate its counts.
  models_->addOutside(std::make_unique<WorldBossCtrl>(*context_, worldBoss_, &stage_.tollgate));
  // The strategy hub's remains and space crack: their replies open the hub's popups.
  auto hub = std::make_unique<StrategyHubCtrl>(*context_, strategy_, stage_);
  strategyHubCtrl_ = hub.get();
  models_->addOutside(std::move(hub));
  models_->addOutside(std::make_unique<RemainsCtrl>(*context_, remains_));
  models_->addOutside(std::make_unique<SpaceCrackCtrl>(*context_, spaceCrack_));
  models_->addOutside(std::make_unique<TrialTowerCtrl>(*context_, trialTower_, stage_.tower));
  deviceId_ = engine::KeyValueStore::shared().getString("desktop_device_id");
}

GameLink::~GameLink() {
  retire();
  // The controllers hold this link's connection and context, which go with it.
  models_->clear();
}

void GameLink::retire() {
  if (retired_) return;
  retired_ = true;
  dayTimer_->stop();
  dayRefresh_->stop();
  models_->clean();
  net_->reset();
}

packages::net::SocketFactory GameLink::sockets() const {
  engine::TcpSocket::Options options;
  options.clock = hooks_.socketClock;
  return packages::net::engineSockets(options);
}

std::unique_ptr<packages::net::NetImpl> GameLink::loginConnection(std::shared_ptr<WaitingLayer> overlay) const {
  return std::make_unique<packages::net::NetImpl>(
      packages::net::NetBase::Services{sockets(), registry_, std::move(overlay), {}},
      global::config().DEBUG >= 2);
}

void GameLink::resetFeatureRecords() {
  masters_.reset();
  // The space crack and the trial tower of another account start empty.
  spaceCrack_.reset();
  trialTower_.reset();
  church_.reset();
  smelt_.reset();
  dojo_->reset();
}

bool GameLink::loadTables() {
  auto& files = engine::FileUtils::shared();
  // A downloaded table the client refuses is read again from the package, and the others stay
  // as downloaded: one bad file of an update must not leave every table unloaded.
  LoadResult result;
  PackagedFiles(files, hooks_.downloadRoot).loadFallingBackToPackage("tables", [&](const PackagedFiles::Reader& read) {
    result = config_->init([&read](const std::string& path) { return read("res/data/" + path); });
    if (result.ok) return std::optional<PackagedFiles::Refusal>();
    return std::optional(PackagedFiles::Refusal{result.refusedPath.empty() ? "" : "res/data/" + result.refusedPath, result.error});
  });
  if (!result.ok) engine::logError("tables: " + result.error);
  for (const std::string& warning : config_->warnings()) engine::logWarning(warning);
  if (result.ok) advance_.init(*config_);
  if (result.ok) leagueTables_ = loadLeaguesTables(*config_);
  if (result.ok) bindStrategyModeTables(*config_, spaceCrack_, remains_);
  if (result.ok) guildTables_ = loadGuildTables(*config_);
  return result.ok;
}

packages::net::LoginAccount GameLink::account() const {
  const auto& s = data_->roleData().state();
  return {s.user_id,     s.platform, static_cast<int>(s.server_id),
          s.data_md5,    s.fight_md5, deviceId_,
          s.pass_code, static_cast<int>(s.login_info.id)};
}

void GameLink::setPlatform(int platform) { data_->roleData().state().platform = platform; }
bool GameLink::hasLogin() const { return data_->roleData().state().has_login; }
bool GameLink::allowHeartBeat() { return global::ServerTime().setsendHeartBeat(); }
void GameLink::restart() {
  if (hooks_.restart) hooks_.restart();
}
std::int64_t GameLink::deviceSeconds() const {
  return hooks_.deviceClock ? hooks_.deviceClock() : engine::deviceNowSeconds();
}

void GameLink::newServerDay() {
  stage_.tollgate.newServerDay();
  data_->roleData().vip_info().newServerDay();
  data_->dyStore().newServerDay();
  QelEventCenter& events = context_->events;
  strategy_.resetStrickDataByDay([&events](std::string_view event) {
    events.DispichEvent(event == "crystalChange" ? QelEvent::crystalChange : QelEvent::StrikeRewardCallback);
  });
  // The screens that show a day's counts redraw once the server's records of the new day are in.
  dayRefresh_->run(dayRecordRequests(), [&events] { events.DispichEvent(QelEvent::DayChange); });
}

// The requests that first fetched the daily records the client does not reset itself, at the
// login or when their screen opened. The association's daily fields are the server's to clear:
// they are asked for again, not cleared here.
std::vector<ServerDayRefresh::Ask> GameLink::dayRecordRequests() {
  auto send = [this](std::uint32_t cmd) { return [this, cmd] { net_->sendMessage(cmd, nullptr, true); }; };
  std::vector<ServerDayRefresh::Ask> asks = {
      send(game_cmd::CActiveList),
      [this] { activityCtrl_->askDayAgain(); },
      send(game_cmd::CFriendList),
      // Answered to the task window while it shows; no one else keeps the list.
      send(game_cmd::CMissionData),
      send(game_cmd::CTreasureRewardList),
      [this] { strategyHubCtrl_->askPVPInfoAgain(); },
      send(game_cmd::CStrikeData),
      // Yesterday's war is over: the flag and the opening time of today's.
      send(game_cmd::CGetActiveOpenStatus),
  };
  if (leagues_.Getid() > 0 || guild_.guild_info.guild_id > 0) asks.push_back(send(game_cmd::CGuildInfo));
  return asks;
}

}  // namespace app
