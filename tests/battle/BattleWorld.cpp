/*
 * Builds and tears down a client that runs without a server or sound, for battles played in tests.
 * start() sets up the engine, a temporary store, the data model and the views, then installs a
 * services record that points back into this object. loadGolden() then fills the fight record from
 * a JSON battle, and requests sent by the screens collect in `sent`. stop() undoes the global
 * installs and has to run before the object goes away.
 */
#include "battle/BattleWorld.h"

#include "support/RequiredCellNames.h"

#include "app/base/DeviceClock.h"
#include "app/base/QelInit.h"
#include "app/roads/BattleServices.h"
#include "app/roads/SceneView.h"
#include "app/screens/Battle/BattleScene.h"
#include "app/screens/Battle/BattleStarts.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include "fight/json/HeroRecordJson.h"
#include "support/PackagedFolders.h"
#include "support/TestFolders.h"

#include <google/protobuf/message.h>

#include <fstream>
#include <unistd.h>

namespace battletest {

namespace {

// Every program built on this fixture holds its cells to their layouts.
[[maybe_unused]] const bool kRequiredCellNames = support::failOnMissingCellNamesInEveryTest();

// Adds nothing to SceneView; it only gives the view names registered in start() a scene that can
// be created.
class StandIn : public app::SceneView {
 public:
  using SceneView::SceneView;
};

}  // namespace

const app::ConfigData& BattleWorld::config() {
  // Loaded once per process and never deleted, so references to it stay valid across every world.
  // A load error is only logged, and the object is returned all the same.
  static const app::ConfigData* loaded = [] {
    auto* c = new app::ConfigData;
    app::LoadResult result = c->init(app::folderSource(testsupport::sourceDir() + "/res/data"));
    if (!result.ok) engine::logError(result.error);
    return c;
  }();
  return *loaded;
}

const nlohmann::json& BattleWorld::golden() {
  static const nlohmann::json document = [] {
    std::ifstream file(testsupport::sourceDir() + "/tests/fight/golden/mode1_three_waves.json");
    return nlohmann::json::parse(file);
  }();
  return document;
}

bool BattleWorld::start() {
  engine::Director::instance().reset();
  engine::eventDispatcher().reset();
  app::TouchLock::shared().AllenableTouch();
  // The process id in the name keeps test programs that run at the same time out of each other's
  // store.
  dir = std::filesystem::temp_directory_path() / ("battle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  storage = std::make_unique<engine::KeyValueStore>((dir / "store.json").string());
  auto& files = engine::FileUtils::shared();
  std::vector<std::string> folders = testsupport::packagedResFolders();
  folders.insert(folders.begin(), testsupport::sourceDir() + "/");
  files.setSearchPaths(folders);
  files.setWritablePath(dir.string());
  app::QelInit::run({files, *storage, http, audio, std::make_shared<app::FixedZoneClock>(1700000000, 0)}, {});
  data = std::make_unique<app::DyDataManager>(config());
  records.attachTo(*data);
  app::uiKit().model = data.get();  // the item cells read their rows from the model, as in the client
  tables = app::loadBattleTables();
  // By now the model and QelInit are already up, so stop() has work to do after a false return
  // too.
  if (!tables) return false;
  views.add<app::BattleScene>("BattleScene");
  app::registerBattleStarts(app::battleStarts());  // as registerBattleViews does at start
  views.add<StandIn>("HomeScene");
  views.add<StandIn>("SpaceScene");
  app::NewGuildeLayer::install(data.get(), nullptr);
  myApp = std::make_unique<app::MyApp>(app::AppHooks{}, &views);
  // The record holds raw pointers and lambdas over `this`: the world must neither move nor be
  // destroyed until stop() installs an empty record.
  app::BattleServices services;
  services.fight = &records.fight;
  services.tollgate = &records.tollgate;
  services.stories = &records.story;
  services.config = &config();
  services.data = data.get();
  services.storage = storage.get();
  services.tables = [this] { return tables; };
  services.app = [this]() -> app::MyApp& { return *myApp; };
  services.strategy = &strategy;
  services.remains = &remains;
  services.spaceCrack = &spaceCrack;
  services.tower = &records.tower;
  // The request is serialized at once, so a test can parse it after the caller's message is gone.
  services.send = [this](std::uint32_t cmd, const google::protobuf::Message& request) {
    sent.emplace_back(cmd, request.SerializeAsString());
  };
  app::BattleServices::install(std::move(services));
  engine::Director::instance().runWithScene(engine::Scene::create());
  return true;
}

void BattleWorld::stop() {
  // Scenes go first, while the services and the model they use still exist; the model is freed
  // near the end, once the pointers handed out to it are cleared.
  engine::Director::instance().reset();
  app::uiKit().model = nullptr;
  app::BattleServices::install({});
  app::NewGuildeLayer::close();
  app::NewGuildeLayer::install(nullptr, nullptr);
  myApp.reset();
  app::QelInit::shutdown();
  data.reset();
  // With an error code, a folder that cannot be removed does not throw out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void BattleWorld::loadGolden() {
  const nlohmann::json& g = golden();
  app::CFightData& fight = records.fight;
  fight.reset();
  fight.our_heroes = fight::HeroRecordsFromJson(g["our"]["heros"]);
  fight.clearMonsterGroups();
  // Groups are numbered from 1 in file order: the first entry of "peer" is group 1, the second
  // group 2.
  std::int64_t group = 1;
  for (const auto& wave : g["peer"]) fight.addMonsterGroup(group++, fight::HeroRecordsFromJson(wave["heros"]));
  fight.nextMonsterGroup();
  fight.fight_type = g["mode"].get<int>();
  fight.seed = g["seed"].get<std::int64_t>();
  // A missing power counts as 0, while mode and seed have to be in the file.
  fight.attacker_power = g.value("attacker_power", 0.0);
  fight.defender_power = g.value("defender_power", 0.0);
  records.tollgate.current_star = {{1, false}, {2, false}, {3, false}};
}

}  // namespace battletest
