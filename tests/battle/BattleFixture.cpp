#include "battle/BattleFixture.h"

#include "app/Battle/BattleServices.h"
#include "app/DeviceClock.h"
#include "app/QelInit.h"
#include "app/SceneView.h"
#include "app/TouchLock.h"
#include "app/public/NewGuildeLayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include "fight/json/HeroRecordJson.h"

#include <fstream>
#include <unistd.h>

namespace battletest {

namespace {

// The home screen belongs to another part of the client; this stand-in marks the arrival.
class HomeStandIn : public app::SceneView {
 public:
  using SceneView::SceneView;
};

engine::Node* findBelow(engine::Node& node, const std::string& name) {
  if (node.name() == name) return &node;
  for (const auto& child : node.children())
    if (engine::Node* found = findBelow(*child, name)) return found;
  return nullptr;
}

}  // namespace

const app::ConfigData& BattleTest::config() {
  static const app::ConfigData* loaded = [] {
    auto* c = new app::ConfigData;
    app::LoadResult result = c->init(app::folderSource(PET_SOURCE_DIR "/res/data"));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *loaded;
}

const nlohmann::json& BattleTest::golden() {
  static const nlohmann::json document = [] {
    std::ifstream file(PET_SOURCE_DIR "/tests/fight/golden/mode1_three_waves.json");
    return nlohmann::json::parse(file);
  }();
  return document;
}

void BattleTest::SetUp() {
  engine::Director::instance().reset();
  engine::eventDispatcher().reset();
  app::TouchLock::shared().AllenableTouch();
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  dir = std::filesystem::temp_directory_path() / ("battle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  storage = std::make_unique<engine::KeyValueStore>((dir / "store.json").string());
  auto& files = engine::FileUtils::shared();
  files.setSearchPaths({std::string(PET_SOURCE_DIR) + "/", std::string(PET_SOURCE_DIR) + "/res/"});
  files.setWritablePath(dir.string());
  app::QelInit::run({files, *storage, http, audio, std::make_shared<app::FixedZoneClock>(1700000000, 0)}, {});
  data = std::make_unique<app::DyDataManager>(config());
  records.attachTo(*data);
  tables = app::loadBattleTables();
  ASSERT_TRUE(tables);
  views.add<app::BattleScene>("BattleScene");
  views.add<HomeStandIn>("HomeScene");
  views.add<HomeStandIn>("SpaceScene");
  app::NewGuildeLayer::install(data.get(), nullptr);
  myApp = std::make_unique<app::MyApp>(app::AppHooks{}, &views);
  app::BattleServices services;
  services.fight = &records.fight;
  services.tollgate = &records.tollgate;
  services.config = &config();
  services.data = data.get();
  services.storage = storage.get();
  services.tables = [this] { return tables; };
  services.app = [this]() -> app::MyApp& { return *myApp; };
  app::BattleServices::install(std::move(services));
  engine::Director::instance().runWithScene(engine::Scene::create());
}

void BattleTest::TearDown() {
  engine::Director::instance().reset();
  app::BattleServices::install({});
  app::NewGuildeLayer::close();
  app::NewGuildeLayer::install(nullptr, nullptr);
  myApp.reset();
  app::QelInit::shutdown();
  data.reset();
  engine::setLogSink({});
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void BattleTest::loadGolden() {
  const nlohmann::json& g = golden();
  app::CFightData& fight = records.fight;
  fight.reset();
  fight.our_heroes = fight::HeroRecordsFromJson(g["our"]["heros"]);
  fight.clearMonsterGroups();
  std::int64_t group = 1;
  for (const auto& wave : g["peer"]) fight.addMonsterGroup(group++, fight::HeroRecordsFromJson(wave["heros"]));
  fight.nextMonsterGroup();
  fight.fight_type = g["mode"].get<int>();
  fight.seed = g["seed"].get<std::int64_t>();
  fight.attacker_power = g.value("attacker_power", 0.0);
  fight.defender_power = g.value("defender_power", 0.0);
  records.tollgate.current_star = {{1, false}, {2, false}, {3, false}};
}

app::BattleScene* BattleTest::enterBattle() {
  auto view = myApp->enterScene("BattleScene");
  seconds(kFrame);
  return dynamic_cast<app::BattleScene*>(view.get());
}

app::BattleScene* BattleTest::scene() const { return dynamic_cast<app::BattleScene*>(myApp->getCurrentView().get()); }

bool BattleTest::runUntil(const std::function<bool()>& done, float maxSeconds) {
  for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
    if (done()) return true;
    engine::Director::instance().tick(kFrame);
  }
  return done();
}

void BattleTest::seconds(float s) {
  for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine::Director::instance().tick(kFrame);
}

void BattleTest::tap(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  const engine::Vec2 middle = node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, middle);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, middle);
}

engine::Node* BattleTest::find(const std::string& name) const {
  engine::Scene* running = engine::Director::instance().runningScene();
  return running ? findBelow(*running, name) : nullptr;
}

}  // namespace battletest
