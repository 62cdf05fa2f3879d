/*
 * Starts a battle world before each test, stops it after, and lets the test play it by hand. Time
 * moves by ticking the director in fixed 1/60 s frames, and taps go through the event dispatcher
 * as real touches would. A test prepares records or story rows first, then enters the battle,
 * since the scene starts from what it finds there.
 */
#include "battle/BattleFixture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace battletest {

namespace {

engine::Node* findBelow(engine::Node& node, const std::string& name) {
  if (node.name() == name) return &node;
  for (const auto& child : node.children())
    if (engine::Node* found = findBelow(*child, name)) return found;
  return nullptr;
}

}  // namespace

void BattleTest::SetUp() {
  // Log output is silenced before the world starts, and the sink is reset only after it has
  // stopped.
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  ASSERT_TRUE(world.start());
}

void BattleTest::TearDown() {
  world.stop();
  engine::setLogSink({});
}

void BattleTest::tellStory(const std::vector<Story>& rows) {
  nlohmann::json table = nlohmann::json::array();
  int id = 1;
  for (const Story& row : rows) {
    table.push_back({{"config_id", id}, {"story_id", id}, {"tollgate_id", kStoryStage}, {"apear_scene", row.wave},
                     {"story_type", row.type}, {"arg1", row.round}, {"arg2", row.side}, {"arg3", row.pos},
                     {"arg4", row.monster}, {"string_arg3", row.text}, {"guide_order", 0}});
    ++id;
  }
  storyTables = std::make_unique<app::ConfigData>();
  // Only the story table has content; every other file reads as an empty array.
  const app::LoadResult loaded = storyTables->init([text = table.dump()](const std::string& path) {
    return std::optional<std::string>(path == "st_story.json" ? text : "[]");
  });
  ASSERT_TRUE(loaded.ok) << loaded.error;
  records.story.reset();
  records.story.bind(*storyTables);
  records.tollgate.current_story_tollgate_id = kStoryStage;
}

app::BattleScene* BattleTest::enterBattle() {
  auto view = myApp->enterScene("BattleScene");
  seconds(kFrame);
  return dynamic_cast<app::BattleScene*>(view.get());
}

app::BattleScene* BattleTest::scene() const { return dynamic_cast<app::BattleScene*>(myApp->getCurrentView().get()); }

bool BattleTest::runUntil(const std::function<bool()>& done, float maxSeconds) {
  // The condition is tested before each frame and once more after the last, so one met by the
  // final tick still counts.
  for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
    if (done()) return true;
    engine::Director::instance().tick(kFrame);
  }
  return done();
}

void BattleTest::seconds(float s) {
  // Adding 0.5 rounds to the nearest frame, so seconds(kFrame) cannot be cut down to none.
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
