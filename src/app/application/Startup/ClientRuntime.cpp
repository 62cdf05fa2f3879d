#include "app/application/Startup/ClientRuntime.h"

#include "app/application/SDKCenter/DesktopChannelHost.h"
#include "app/application/Startup/ClientHooks.h"
#include "app/application/Startup/ClientPlaces.h"
#include "app/application/Startup/GameLink.h"
#include "app/application/Startup/GlobalHelper.h"
#include "app/application/Startup/HomeWiring.h"
#include "app/application/Startup/SceneEntryLog.h"
#include "app/application/Startup/StartupAutoplay.h"
#include "app/application/views/DeveloperServices.h"
#include "app/base/DeviceClock.h"
#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/Language.h"
#include "app/base/PackagedFiles.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/RemoteLog.h"
#include "app/base/StartupPaths.h"
#include "app/base/TextLanguage.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Launch/OriginInfo.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/roads/AnalyticsHelp.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/ChurchServices.h"
#include "app/roads/DevPayRequest.h"
#include "app/roads/GuildServices.h"
#include "app/roads/HomeServices.h"
#include "app/roads/LoginServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/roads/SDKCenter.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Activity/Activity.h"
#include "app/screens/Arena/ArenaViews.h"
#include "app/screens/Badge/BadgeViews.h"
#include "app/screens/Bag/BagViews.h"
#include "app/screens/Battle/BattleResultLayers.h"
#include "app/screens/Battle/BattleScene.h"
#include "app/screens/Battle/ModeResultLayers.h"
#include "app/screens/Call/CallViews.h"
#include "app/screens/Call/PetAppearAniLayer.h"
#include "app/screens/Chat/GuildBattleChatLayer.h"
#include "app/screens/ChatEx/ChatViews.h"
#include "app/screens/Church/ChurchViews.h"
#include "app/screens/DailyTollgate/DailyViews.h"
#include "app/screens/Dojo/DojoViews.h"
#include "app/screens/Elite/EliteViews.h"
#include "app/screens/FightBack/FightBackViews.h"
#include "app/screens/Friends/FriendViews.h"
#include "app/screens/GoldHand/GoldhandLayer.h"
#include "app/screens/Guilde/GuildViews.h"
#include "app/screens/Handbook/HandbookViews.h"
#include "app/screens/Home/HomeScene.h"
#include "app/screens/Leagues/LeaguesViews.h"
#include "app/screens/Login/StartupViews.h"
#include "app/screens/Mail/MailViews.h"
#include "app/screens/Master/MasterLayer.h"
#include "app/screens/MoBai/MoBaiViews.h"
#include "app/screens/OlderStages/OlderStageViews.h"
#include "app/screens/OtherPK/OtherPKViews.h"
#include "app/screens/PayUI/PayUIlayer.h"
#include "app/screens/Ranking/RankingViews.h"
#include "app/screens/Recharge/RechargeLayer.h"
#include "app/screens/Rob/RobViews.h"
#include "app/screens/Rockets/RocketsViews.h"
#include "app/screens/Role/RoleInfoLayer.h"
#include "app/screens/Store/ShopScene.h"
#include "app/screens/Strategy/StrategyViews.h"
#include "app/screens/Strengthen/GrowthViews.h"
#include "app/screens/Strong/StrongViews.h"
#include "app/screens/Task/TaskViews.h"
#include "app/screens/Team/TeamViews.h"
#include "app/screens/Tollgate/CampaignViews.h"
#include "app/screens/WorldBoss/WorldBossViews.h"
#include "app/screens/hero/HeroViews.h"
#include "app/screens/kit/ClearCache.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/QelExitTip.h"
#include "app/screens/kit/ScreenFit.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiKitWiring.h"
#include "app/screens/kit/WaitingLayer.h"
#include "app/screens/tower/TowerViews.h"
#include "datafolders/DataFolders.h"
#include "engine/director/RealTimePacer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpSocket.h"
#include <nlohmann/json.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpSocket.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/WindowInput.h"
#include "engine/render_sdl/WindowPlacement.h"
#include "engine/scene/Scene.h"
#include "engine/update/VersionSwitch.h"

#include "packages/net/NetBase.h"
#include "packages/proto/ProtoRegistryCache.h"

#include "pro_buy_gold.pb.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The wall clock and the steady clock part by more than this across one frame: the clock jumped.
constexpr double kClockJumpSeconds = 60;
constexpr const char* kDeviceIdKey = "desktop_device_id";
constexpr int kPetPresentationZ = 100;

std::string deviceId(engine::KeyValueStore& storage) {
  std::string id = storage.getString(kDeviceIdKey);
  if (id.empty()) {
    id = "desktop-" + std::to_string(engine::deviceNowSeconds());
    storage.setString(kDeviceIdKey, id);
  }
  return id;
}

}  // namespace

namespace {
// The stand-in's payment service: the order goes to the development pay endpoint of the origin
// info, whose answer decides the SDK's result (0 accepted, 1 failed).
void forwardToDevPay(const std::string& recordJson, std::function<void(int result)> reply) {
  const auto record = nlohmann::json::parse(recordJson, nullptr, false);
  const auto text = [&](const char* key) -> std::string {
    if (!record.is_object() || !record.contains(key)) return {};
    const auto& value = record[key];
    return value.is_string() ? value.get<std::string>() : value.dump();
  };
  DevPayOrder order;
  order.serverId = std::atoll(text("serverId").c_str());
  order.orderId = text("orderID");
  order.userId = text("user_id");
  order.money = static_cast<std::int64_t>(std::atof(text("money").c_str()));
  order.productId = std::atoi(text("productId").c_str());
  // The session is the client's own, never part of what goes to the channel's SDK.
  if (auto* model = kitModel()) order.sessionToken = model->roleData().state().session_token;
  const auto origin = OriginInfo::stored(global::QelFileUtils());
  const auto url = devPayUrl(origin ? origin->pay_server : std::string(), order);
  if (!url) return reply(1);
  engine::HttpClient::shared().get(*url, [reply](const engine::HttpResponse& response) {
    const auto answer = parseDevPayAnswer(response.body);
    reply(response.outcome == engine::HttpResponse::Outcome::Completed && answer && answer->ret == 0 ? 0 : 1);
  });
}
}  // namespace

ClientRuntime::ClientRuntime(ClientOptions options)
    : options_(std::move(options)), protocols_(std::make_unique<packages::proto::ProtoRegistryCache>()) {}

ClientRuntime::~ClientRuntime() {
  autoplay_.reset();
  sceneLog_.reset();
  // Views leave first, while the services their exits use are still there.
  engine::Director::instance().reset();
  // The input lock and the pending jump are process-wide: a client ended mid-transition leaves
  // neither to a client started after it.
  TouchLock::shared().AllenableTouch();
  FastGoHelper::shared().reset();
  netHook_.reset();
  link_.reset();
  retiredLinks_.clear();
  QelInit::shutdown();
  // The places' factories call into this client.
  QelInit::clearProvided();
  sdk_ = nullptr;
  analytics_ = nullptr;
  hooks_.reset();
  app_.reset();
  engine::setHostBridge(nullptr);
  // The next start opens the window where this one leaves it.
  if (backend_ && backend_->hasWindow()) backend_->placement().save(engine::KeyValueStore::shared());
  if (backend_) backend_->stop();
}

BuildSettings ClientRuntime::readSettings() const {
  BuildSettings settings = QelInit::readSettings(engine::FileUtils::shared());
  if (!options_.settingsFile.empty()) {
    std::string error;
    // Named on the command line: taken as a path, never looked up through the search list.
    auto text = engine::FileUtils::shared().readFile(std::filesystem::absolute(options_.settingsFile).string());
    if (!text || !settings.load(*text, &error)) engine::logError("settings " + options_.settingsFile + ": " + error);
  }
  return settings;
}

void ClientRuntime::startUp() {
  auto& files = engine::FileUtils::shared();
  const auto folders = datafolders::DataFolders::ofThisProgram();
  files.setResourceRoot(options_.resourceRoot.empty() && folders.found() ? folders.roots().front().string()
                                                                         : options_.resourceRoot);
  if (!options_.writablePath.empty()) files.setWritablePath(options_.writablePath);
  // Packaged folders first, then the download root's folders in front of them.
  const std::string downloadRoot = downloadRootOf(files);
  // An update switch a stop cut short is finished (or undone) before any file of the download
  // root is read, so that the client never reads a mix of two versions.
  engine::VersionSwitch::settle(downloadRoot);
  // Files a build tree generates (the pictures, the digests of the tables and of the battle code)
  // come after the packaged ones; an installed package holds them among its own.
  std::vector<std::string> generatedRoots;
  for (std::size_t i = 1; i < folders.roots().size(); ++i) generatedRoots.push_back(folders.roots()[i].string());
  files.setSearchPaths(startupSearchPaths(downloadRoot, {""}, generatedRoots));
  protoRoot_ = folders.find("res/proto").parent_path().string();

  engine::SdlBackend::Options window;
  window.headless = options_.headless || !engine::SdlBackend::displayAvailable();
  window.width = engine::WindowPlacement::kDefaultWidth;
  window.height = engine::WindowPlacement::kDefaultHeight;
  window.title = PET_APP_NAME;
  engine::SdlBackend::Desktop desktop;
  desktop.windowClass = PET_APP_ID;
  desktop.iconFile = files.fullPath("icons/hicolor/64x64/apps/" PET_APP_ID ".png");
  desktop.placement = engine::WindowPlacement::load(engine::KeyValueStore::shared());
  desktop.textLanguage = kTextLanguage;
  backend_ = engine::SdlBackend::start(window, desktop);
  audio_ = engine::createAudioEngine(options_.headless ? engine::AudioBackend::Null : engine::AudioBackend::Sdl);
  httpHook_ = std::make_unique<engine::ScopedFrameHook>(engine::Director::instance().frameHooks(),
                                                         [](float) { engine::HttpClient::shared().poll(); });
  settings_ = readSettings();
  engine::setHostBridge(std::make_unique<DesktopChannelHost>(
      DesktopChannelHost::Account{settings_.info.desktop_sdk_user, "desktop", settings_.info.desktop_sdk_token},
      deviceId(engine::KeyValueStore::shared()), forwardToDevPay));
  registerStartupViews();
  registerHomeViews();
  registerRoleViews();
  registerTaskViews();
  registerCallViews();
  registerBagViews();
  registerTowerViews();
  registerDailyViews();
  registerEliteViews();
  registerOtherPKViews();
  registerArenaViews();
  registerRankingViews();
  registerWorldBossViews();
  registerStrategyViews();
  registerGuildViews();
  registerGuildWarChatViews();
  registerRobViews();
  registerRocketsViews();
  registerFightBackViews();
  registerBattleViews();
  registerTeamViews();
  registerDojoViews();
  registerChurchViews();
  registerHeroViews();
  registerMasterViews();
  registerCampaignViews();
  registerOlderStageViews();
  registerGrowthViews();
  registerHandbookViews();
  registerBadgeViews();
  registerStrongViews();
  registerRechargeViews();
  registerPayUIViews();
  registerStoreViews();
  // The gold hand counts the day's purchases as the server told them in the hand of midas data,
  // and its accepted purchases count there too.
  const auto midasRecord = [this] {
    return link_ ? std::dynamic_pointer_cast<pro_buy_gold::SBuyGoldData>(link_->activity().GetActivityGameData(22)) : nullptr;
  };
  registerGoldHandViews(
      [midasRecord]() -> std::optional<int> {
        const auto state = midasRecord();
        return state ? std::optional<int>(state->buy_times()) : std::nullopt;
      },
      [midasRecord](int count) {
        if (const auto state = midasRecord()) state->set_buy_times(count);
      });
  registerActivityViews();
  registerFriendViews();
  registerMailViews();
  registerChatViews();
  registerMoBaiViews();
  registerLeaguesViews();
  // The developer scenes exist only in developer builds: elsewhere their names do not resolve.
  if (settings_.config.developer) registerDeveloperViews();
  engine::TextureCache::shared().setUnusedBudget(static_cast<std::size_t>(settings_.config.picture_cache_mib) << 20);
  if (auto* renderer = backend_ ? backend_->renderer() : nullptr)
    renderer->setPlaceholderNamesShown(settings_.config.developer && settings_.config.show_missing_picture_names);
  provideClientPlaces({[this] { return sdkContext(); }, [this] { app_->restart(); }});
  reloadScripts();
  QelFileUtils(files).deleteOldFiles();
  sceneLog_ = std::make_unique<SceneEntryLog>();
  if (!options_.autoplayAccount.empty())
    autoplay_ = std::make_unique<StartupAutoplay>(options_.autoplayAccount, [this] {
      autoplayLoggedIn_ = true;
      framesAfterAutoplay_ = 30;
    });
  app_->enterScene("LaunchScene");
}

void ClientRuntime::reloadScripts() {
  // The controllers hold the services of this run: they let go before the services are replaced.
  if (link_) link_->retire();
  // The build settings read at the start stay: the client never writes them, and a download
  // never replaces them (they are read by path, not through the search list).
  QelInit::run({engine::FileUtils::shared(), engine::KeyValueStore::shared(), engine::HttpClient::shared(), *audio_,
                options_.clock ? options_.clock : std::shared_ptr<const DeviceClock>(std::make_shared<SystemClock>())},
               settings_);
  sdk_ = QelInit::find<SDKCenter>("SDKCenter");
  analytics_ = QelInit::find<AnalyticsHelp>("AnalyticsHelp");
  if (app_) retiredApps_.push_back(std::move(app_));
  makeApplication();
  wireKit();
  buildGameLink();
}

void ClientRuntime::buildGameLink() {
  if (link_) retiredLinks_.push_back(std::move(link_));
  auto& files = engine::FileUtils::shared();
  const std::string downloadRoot = downloadRootOf(files);
  // The links read and time out on the clock the frames are measured on.
  std::function<double()> socketClock;
  if (options_.steadyClock)
    socketClock = [clock = options_.steadyClock] {
      return std::chrono::duration<double>(clock().time_since_epoch()).count();
    };
  // The descriptors are read again only when a download changed one of their files.
  auto protocol = protocols_->get({files.writablePath(), {protoRoot_}},
                                  [](const std::string& error) { engine::logError("protocol: " + error); });
  link_ = std::make_unique<GameLink>(GameLink::Hooks{[this] { app_->restart(); }, downloadRoot, std::move(protocol),
                                                     options_.deviceClock, std::move(socketClock)});
  netHook_ = std::make_unique<engine::ScopedFrameHook>(engine::Director::instance().frameHooks(),
                                                        [this](float) { link_->net().poll(); });
  app_->hooks().resetNet = [this] { link_->net().reset(); };
  app_->hooks().cleanModels = [this] { link_->models().clean(); };
  app_->hooks().resetData = [this] {
    link_->data().reset();
    link_->resetFeatureRecords();
    FastGoHelper::shared().reset();
  };
  app_->hooks().netEnterBackground = [this] { link_->net().onEnterBackground(); };
  app_->hooks().netBackToForeground = [this] { link_->net().onBackToForeground(); };

  LoginServices services;
  services.app = [this]() -> MyApp& { return *app_; };
  services.files = &files;
  services.http = &engine::HttpClient::shared();
  services.storage = &engine::KeyValueStore::shared();
  services.config = &link_->config();
  services.data = &link_->data();
  services.net = &link_->net();
  services.models = &link_->models();
  services.sdk = sdk_;
  services.loginConnection = [this](std::shared_ptr<WaitingLayer> overlay) { return link_->loginConnection(std::move(overlay)); };
  services.loadTables = [this] { return link_->loadTables(); };
  services.fullReload = [this] { reloadScripts(); };
  services.reportError = [](const std::string& text) { global::RemoteLog().send_log(text, RemoteLog::Error); };
  services.setAccountName = [this](const std::string& name) { analytics_->setAccountName(name); };
  services.startTutorialBattle = [] { return initNewBattle(BattleServices::current()); };
  services.resumeTutorial = [] { return FastGoHelper::shared().guideGotoScene(); };
  LoginServices::install(std::move(services));
  installBattleServices();
  installServantServices();
  installChurchServices();
  if (settings_.config.developer) installDeveloperServices();
  wireLink();
}

void ClientRuntime::installDeveloperServices() {
  DeveloperServices developer;
  developer.net = &link_->net();
  developer.config = &link_->config();
  developer.data = &link_->data();
  developer.stage = &link_->stage();
  developer.spaceCrack = &link_->spaceCrack();
  developer.masters = &link_->masters();
  // The bench file lives beside the client's other written files.
  developer.benchFile = engine::FileUtils::shared().writablePath() + "res/data/herodatamap";
  developer.enterScene = [this](const std::string& scene) { app_->enterScene(scene); };
  developer.toast = [](const std::string& text) { MoveMessage::show(text); };
  // The developer scenes open the result screens on their own: as a test battle's, from what
  // the records hold.
  auto resultSources = [] {
    BattleResultSources sources = BattleResultSources::from(BattleServices::current());
    sources.testBattle = true;
    return sources;
  };
  developer.showBattleFail = [resultSources] { UILayer::show<BattleFailLayer>(resultSources()); };
  // The space-crack result reads the crack's lineup itself; what the scene passes is not read.
  developer.showSpaceCrackResult = [](int, int, int, int, int) { UILayer::show<BattleSpaceCrackResultLayer>(); };
  developer.showBattleWin = [resultSources](int star) {
    VictoryRecord record;
    record.star = star;
    UILayer::show<BattleSuccessLayer>(record, std::optional<VictoryDetail>{}, resultSources());
  };
  DeveloperServices::install(std::move(developer));
}

void ClientRuntime::installChurchServices() {
  ChurchServices church;
  church.config = &link_->config();
  church.data = &link_->data();
  church.church = &link_->church();
  church.smelt = &link_->smelt();
  church.bookSwitch = [] {
    const auto switches = OpenConfig::stored(global::QelFileUtils());
    return switches && switches->churchBook;
  };
  ChurchServices::install(std::move(church));
}

void ClientRuntime::installServantServices() {
  ServantServices servants;
  servants.config = &link_->config();
  servants.data = &link_->data();
  servants.masters = &link_->masters();
  servants.advance = &link_->advance();
  servants.dojo = &link_->dojo();
  ServantServices::install(servants);
  // The bag's master-chip red point asks whether a master is held.
  Roads::shared().add(std::string(road::OwnsMaster), [this](const std::any& args) -> std::any {
    const auto* id = std::any_cast<std::int64_t>(&args);
    return id != nullptr && link_->masters().master(static_cast<int>(*id)) != nullptr;
  });
}

void ClientRuntime::installBattleServices() {
  BattleServices battle;
  battle.fight = &link_->stage().fight;
  battle.tollgate = &link_->stage().tollgate;
  battle.stories = &link_->stage().story;
  battle.tower = &link_->stage().tower;
  battle.config = &link_->config();
  battle.data = &link_->data();
  battle.storage = &engine::KeyValueStore::shared();
  // Read on the first battle, through the search list, so that downloaded tables win.
  battle.tables = [cache = std::shared_ptr<const fight::BattleTables>()]() mutable {
    if (!cache) cache = loadBattleTables();
    return cache;
  };
  battle.app = [this]() -> MyApp& { return *app_; };
  battle.strategy = &link_->strategy();
  battle.remains = &link_->remains();
  battle.spaceCrack = &link_->spaceCrack();
  battle.worldBoss = &link_->worldBoss();
  battle.trialTower = &link_->trialTower();
  battle.maze = &link_->maze();
  battle.send = [this](std::uint32_t cmd, const google::protobuf::Message& request) {
    link_->net().sendMessage(cmd, &request, false);
  };
  battle.missionCompleted = [this](const std::string& mission) { analytics_->onMissionCompleted(mission); };
  battle.missionFailed = [this](const std::string& mission, const std::string& why) {
    analytics_->onMissionFailed(mission, why);
  };
  BattleServices::install(std::move(battle));
  // The battle presents a boss or a newly met pet with the draw screens' pet presentation.
  Roads::shared().add(std::string(battle_road::PetAppear), [this](const std::any& args) -> std::any {
    const auto* wanted = std::any_cast<PetPresentation>(&args);
    auto* running = engine::Director::instance().runningScene();
    const Row pet = wanted ? link_->config().row("st_hero", wanted->heroId) : Row();
    if (!pet || running == nullptr) return false;
    running->addChild(std::make_shared<PetAppearAniLayer>(pet, wanted->closed, wanted->fresh), kPetPresentationZ);
    return true;
  });
  // The stage controller keeps both sides of a started battle in the device cache.
  Roads::shared().add(std::string(road::SaveFightTeams), [this](const std::any&) {
    const auto& role = link_->data().roleData().state();
    TeamData::saveData(global::QelFileUtils(), link_->stage().fight, role.server_id, role.player_info.player_id);
    return std::any();
  });
}

void ClientRuntime::wireLink() {
  connectUiKit(link_->net(), link_->data());
  connectClientHooks(*link_, *sdk_, [this](std::string_view scene) { app_->enterScene(std::string(scene)); });
  connectRewardHooks(link_->controllers().hooks);
  link_->controllers().hooks.analytics = [this](std::string_view call, const std::string& value) {
    if (call == "setAccount") analytics_->setAccount(value);
    else if (call == "setAccountName") analytics_->setAccountName(value);
    else if (call == "setLevel") analytics_->setLevel(std::atoi(value.c_str()));
    else if (call == "setGameServer") analytics_->setGameServer(value);
  };
  TollgateNotices::shared().attach(&link_->stage().tollgate);
  connectHome(*link_, [this]() -> MyApp& { return *app_; });
  auto& home = HomeServices::current();
  home.setPushState = [this](const std::string& type, bool on) { sdk_->setPushState(type, on); };
  home.setAccountName = [this](const std::string& name) { analytics_->setAccountName(name); };
  home.onPurchase = [this](const std::string& item, int number, double price) { analytics_->onPurchase(item, number, price); };
  home.loginOut = [this] { app_->restart(); };
  GuildServices::current().purchase = [this](const std::string& item, int number, double price) {
    analytics_->onPurchase(item, number, price);
  };

  KitRoutes& routes = kitRoutes();
  routes.enterScene = [this](std::string_view scene) { app_->enterScene(std::string(scene)); };
  routes.addEnergy = [this] { link_->data().bagData().AddTL(); };
  routes.addVigor = [this] { link_->data().bagData().AddJL(); };
  routes.isIos = [] {
    const auto* switches = QelInit::find<OpenConfig>("OpenConfig");
    return switches && switches->is_ios;
  };
  routes.platformName = [] { return std::string("linux"); };
  routes.developerBuild = [this] { return settings_.config.developer; };

  // Reports name the server of the origin info and, once logged in, the player.
  global::RemoteLog().setLogServerSource([] {
    auto origin = OriginInfo::stored(global::QelFileUtils());
    return origin ? origin->log_server : std::string();
  });
  global::RemoteLog().setPlayerSource(
      [this] { return std::to_string(link_->data().roleData().state().server_id); },
      [this] { return static_cast<long long>(link_->data().roleData().player_info().player_id); });
}

void ClientRuntime::makeApplication() {
  AppHooks hooks;
  hooks.clearCache = [] { clearCache(); };
  hooks.clearTimers = [] { global::GlobalSchedulerHelper().clearAllHandler(); };
  hooks.resetSdk = [this] { sdk_->dataReset(); };
  hooks.dispatchBackgroundEvent = [](bool background) {
    global::QelEventCenter().DispichEvent(background ? QelEvent::EnterBackground : QelEvent::BackToForeground);
  };
  hooks.stopAllSound = [this] {
    audio_->stopAllEffects();
    audio_->stopMusic(false);
  };
  app_ = std::make_unique<MyApp>(std::move(hooks));

  QelExitTip::Hooks exitHooks;
  exitHooks.closeGame = [this] { sdk_->onCloseGame(); };
  exitHooks.exitApp = [this] { app_->exit(); };
  exitHooks.promptText = [] { return global::Language().text("exit_tip_str"); };
  exitHooks.timers = &global::GlobalSchedulerHelper();
  exitTip_ = std::make_unique<QelExitTip>(std::move(exitHooks));

  hooks_ = std::make_unique<GlobalHelper>(*app_, [this] {
    if (!sdk_->onSDKExit()) exitTip_->onExit();
  });
}

SdkContext ClientRuntime::sdkContext() {
  SdkContext sdk;
  sdk.chargeSuccess = [this](const std::string& orderId) { analytics_->onChargeSuccess(orderId); };
  sdk.channel = [this] { return settings_.info.platform; };
  sdk.showBinding = [this] { return settings_.config.QEL_SHOW_BINDING == 1; };
  sdk.showInviteSocial = [this] { return settings_.config.QEL_SHOW_INVITE_SOCIAL == 1; };
  sdk.fireEvent = [](std::string_view event) { global::QelEventCenter().DispichEvent(event); };
  sdk.exitApp = [this] { app_->exit(); };
  sdk.restart = [this] { app_->restart(); };
  sdk.showExitTip = [this] { exitTip_->onExit(); };
  return sdk;
}

void ClientRuntime::wireKit() {
  ErrMessageHooks err;
  err.battleLog = [] { return LastBattleLog::text(); };
  err.uploadBattleLog = [](const std::string& hex) { global::RemoteLog().send_log(hex, RemoteLog::BattleLog); };
  err.enterHome = [this] { app_->enterScene("HomeScene"); };
  err.restart = [this] { app_->restart(); };
  err.guildHasOutText = [] { return global::Language().text("guild", "guild_has_out"); };
  ErrMessage::setHooks(std::move(err));
}

namespace {

// A window event for the game; a new window size also lays the screens out for it.
void takeWindowEvent(const engine::WindowEvent& event) {
  engine::forwardToEngine(event);
  if (event.kind == engine::WindowEvent::Kind::Resized) fitScreensToWindow();
}

}  // namespace

bool ClientRuntime::frame(float dt) {
  retiredApps_.clear();
  retiredLinks_.clear();
  if (!backend_->pollEvents(takeWindowEvent)) return false;
  drawOnlyWhatIsSeen();
  engine::Director::instance().tick(dt);
  return !engine::Director::instance().hasEnded();
}

void ClientRuntime::drawOnlyWhatIsSeen() {
  // Without a window (or while it is minimized) nobody sees a frame: the logic runs every frame,
  // and only a screenshot draws one.
  engine::Director::instance().setDrawingEnabled(drawEveryFrame_ || (backend_->hasWindow() && !backend_->minimized()));
}

bool ClientRuntime::saveScreenshot(const std::string& path) {
  // A window shows the frame drawn last; without one the state as it stands is drawn now. The
  // draw reads only what the frames' logic has set (layouts, texts, poses), so the picture is
  // the one a frame drawn at the last tick would have left.
  auto& director = engine::Director::instance();
  if (!backend_->hasWindow() && backend_->renderer() != nullptr && !director.hasEnded()) director.drawFrame();
  return backend_->saveScreenshot(path);
}

bool ClientRuntime::awaitingServer() const {
  // A link that is down awaits nothing: its replies can no longer come.
  const auto& links = packages::net::NetBase::liveLinks();
  const bool linkBusy = std::any_of(links.begin(), links.end(), [](const packages::net::NetBase* link) {
    return link->unreadBytes() > 0 || (link->isConnected() && link->wait_count() > 0);
  });
  return linkBusy || engine::HttpClient::shared().pendingCount() > 0;
}

int ClientRuntime::run() {
  startUp();
  runFrames();
  return exitStatus();
}

int ClientRuntime::exitStatus() {
  int status = 0;
  // An unattended run is asked to log in: one whose frames ran out first (a server that never
  // lets it in) has failed, and says so where a quiet terminal shows it.
  if (!options_.autoplayAccount.empty() && !autoplayLoggedIn_) {
    engine::logError("autoplay: the frames ran out before " + options_.autoplayAccount + " logged in (" +
                     (options_.frames == 0 ? std::string("the client quit") : std::to_string(options_.frames) + " frames") +
                     ")");
    status = 1;
  }
  if (!options_.screenshot.empty() && !saveScreenshot(options_.screenshot)) status = 1;
  return status;
}

void ClientRuntime::runFrames() {
  if (backend_->hasWindow() || options_.steadyClock) {
    runMeasured();
  } else {
    // Without a window the frames run as fast as they can; an unattended start-up keeps real
    // time while it waits for a server, so that its frames outlast a slow reply.
    engine::RealTimePacer pacer(std::chrono::microseconds(16667));
    const bool unattended = !options_.autoplayAccount.empty();
    for (int n = 0; options_.frames == 0 || n < options_.frames; ++n) {
      if (!frame(kFrameSeconds)) break;
      // An unattended run ends a moment after the login, so the last screen is drawn.
      if (framesAfterAutoplay_ >= 0 && framesAfterAutoplay_-- == 0) break;
      if (unattended) pacer.endFrame(awaitingServer());
    }
  }
}

std::chrono::steady_clock::time_point ClientRuntime::steadyNow() const {
  return options_.steadyClock ? options_.steadyClock() : std::chrono::steady_clock::now();
}

bool ClientRuntime::measuredFrame(float measured, bool clockJumped) {
  retiredApps_.clear();
  retiredLinks_.clear();
  // What input, a reply or a hook arms from here on counts none of the time already measured.
  engine::Director::instance().scheduler().beginFrame();
  if (clockJumped && link_) link_->dayTimer().clockJumped();
  if (!backend_->pollEvents(takeWindowEvent)) return false;
  auto& director = engine::Director::instance();
  drawOnlyWhatIsSeen();
  director.tickMeasured(measured);
  return !director.hasEnded();
}

std::chrono::steady_clock::duration ClientRuntime::untilNextFrame(std::chrono::duration<double> period) const {
  using namespace std::chrono;
  duration<double> wait(1.0);  // an upper bound, should a source of change go unnoticed
  const double due = engine::Director::instance().scheduler().secondsToNextDue();
  wait = std::min(wait, duration<double>(due));
  if (engine::Director::instance().animating()) wait = period;
  // The sockets read what came every receive interval, the HTTP transfers report each frame.
  if (engine::TcpSocket::anyInUse()) wait = std::min(wait, duration<double>(0.1));
  if (engine::HttpClient::shared().pendingCount() > 0) wait = std::min(wait, period);
  // At most one frame per refresh of the display.
  wait = std::max(wait, period);
  return duration_cast<steady_clock::duration>(wait);
}

void ClientRuntime::runMeasured() {
  using namespace std::chrono;
  const std::shared_ptr<const DeviceClock> wall = options_.clock ? options_.clock : std::make_shared<SystemClock>();
  auto wait = options_.waitForInput;
  if (!wait) wait = [this](steady_clock::duration span) { backend_->waitForEvent(span); };
  steady_clock::time_point last = steadyNow();
  // When the coming frame is meant to start. While frames run at the display's rate the wait
  // after one runs to the next such time rather than for a span from its actual start: a wake-up
  // that comes late on a busy machine is made up by a shorter wait, instead of delaying every
  // later frame by as much.
  steady_clock::time_point due = last;
  std::int64_t lastWall = wall->now();
  for (int n = 0; options_.frames == 0 || n < options_.frames; ++n) {
    const steady_clock::time_point now = steadyNow();
    const double measured = duration<double>(now - last).count();
    // A frame woken early (by input) or more than a display refresh late (a stall) starts the
    // count of due times again from now, so a stall is not followed by a burst of frames.
    const duration<double> refresh(1.0 / backend_->refreshRate());
    const auto period = duration_cast<steady_clock::duration>(refresh);
    const steady_clock::time_point start = now < due || now - due > period ? now : due;
    last = now;
    // The machine slept or the clock was set: the day goes back to the server's clock.
    const std::int64_t wallNow = wall->now();
    const bool jumped = std::abs(static_cast<double>(wallNow - lastWall) - measured) > kClockJumpSeconds;
    lastWall = wallNow;
    if (!measuredFrame(static_cast<float>(measured), jumped)) break;
    if (framesAfterAutoplay_ >= 0 && framesAfterAutoplay_-- == 0) break;
    // Frames at the display's rate keep to their due times; a longer wait (for the scheduler's
    // next timer, or for input) runs from this frame's start, as the timer's due time does.
    const steady_clock::duration next = untilNextFrame(refresh);
    due = (next <= period ? start : now) + next;
    const steady_clock::duration left = due - steadyNow();
    if (left > steady_clock::duration::zero()) wait(left);
  }
}

}  // namespace app
