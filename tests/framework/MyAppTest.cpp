/*
 * Exercises the application object that enters scenes, restarts the game and reacts to window
 * notices. Hooks and views write into one list of strings, so a test can compare the complete
 * order of effects across both. The fixture owns that list and the view registry, while the
 * running scene lives in the shared director, which is reset around each test. The last test sends
 * the same notices through the engine's event dispatcher.
 */
#include "app/roads/MyApp.h"
#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The registry constructs the views, so they cannot be handed the fixture's list; they reach it
// through this pointer. It is valid only between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

class RecordingView : public app::SceneView {
 public:
  using SceneView::SceneView;
  void onCreate() override { journal->push_back("create:" + viewName()); }
};

class MyAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears any scene left by an earlier test before this test's views and journal are set up.
    engine::Director::instance().reset();
    journal = &calls;
    views.add<RecordingView>("LaunchScene");
    views.add<RecordingView>("HomeScene");
  }
  void TearDown() override {
    engine::Director::instance().reset();
    journal = nullptr;
  }

  app::AppHooks recordingHooks() {
    // Builds a hook that records its own name. Only the pointer is captured, which is enough
    // because each name is a string literal and lives for the whole program.
    auto step = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    app::AppHooks hooks;
    hooks.clearCache = step("clearCache");
    hooks.resetNet = step("resetNet");
    hooks.cleanModels = step("cleanModels");
    hooks.resetData = step("resetData");
    hooks.clearTimers = step("clearTimers");
    hooks.resetSdk = step("resetSdk");
    hooks.netEnterBackground = step("net:background");
    hooks.netBackToForeground = step("net:foreground");
    // The flag is written out as text, so a wrong direction shows up in the journal as well as a
    // missing call.
    hooks.dispatchBackgroundEvent = [this](bool bg) { calls.push_back(bg ? "event:background" : "event:foreground"); };
    hooks.stopAllSound = step("stopSound");
    return hooks;
  }

  std::vector<std::string> calls;
  app::ViewRegistry views;
};

TEST_F(MyAppTest, EnterSceneShowsTheViewInASceneNamedAfterIt) {
  app::MyApp myApp(recordingHooks(), &views);
  auto home = myApp.enterScene("HomeScene");
  ASSERT_NE(home, nullptr);
  // Runs one frame before the running scene is read, so that the requested scene has had its
  // chance to become current.
  engine::Director::instance().tick(1.f / 60);
  ASSERT_NE(engine::Director::instance().runningScene(), nullptr);
  EXPECT_EQ(engine::Director::instance().runningScene()->name(), "HomeScene");
  EXPECT_EQ(myApp.getCurrentView(), home);

  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  // An unknown view name gives null, and after another frame the home scene is still running: a
  // failed entry must not replace what is on screen.
  EXPECT_EQ(myApp.enterScene("NoSuchScene"), nullptr);
  engine::setLogSink({});
  engine::Director::instance().tick(1.f / 60);
  EXPECT_EQ(engine::Director::instance().runningScene()->name(), "HomeScene");
}

TEST_F(MyAppTest, RestartResetsInOrderThenEntersTheLaunchView) {
  app::MyApp myApp(recordingHooks(), &views);
  myApp.restart();
  // The second restart must repeat the full sequence, so no step may be skipped because it ran
  // before.
  myApp.restart();
  const std::vector<std::string> once = {"clearCache", "resetNet",  "cleanModels",        "resetData",
                                         "clearTimers", "resetSdk", "create:LaunchScene"};
  std::vector<std::string> twice = once;
  // The source range is once, not twice: inserting a vector into itself would invalidate the
  // iterators being read.
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(calls, twice);
}

TEST_F(MyAppTest, HostRestartHookTakesOver) {
  auto hooks = recordingHooks();
  // With this hook set, the journal holds only "host": the reset steps and the launch view are
  // left to the host.
  hooks.fixRestartScripts = [this] { calls.push_back("host"); };
  app::MyApp myApp(hooks, &views);
  myApp.restart();
  EXPECT_EQ(calls, (std::vector<std::string>{"host"}));
}

TEST_F(MyAppTest, RepeatedBackgroundAndForegroundNoticesCountOnce) {
  app::MyApp myApp(recordingHooks(), &views);
  myApp.onBackToForeground();  // no background before: nothing
  // The first notice runs network, event and sound steps in that order; the second is dropped
  // because the app is already in the background. Returning has two steps and no sound step.
  myApp.onEnterBackground();
  myApp.onEnterBackground();
  myApp.onBackToForeground();
  myApp.onBackToForeground();
  EXPECT_EQ(calls, (std::vector<std::string>{"net:background", "event:background", "stopSound", "net:foreground",
                                             "event:foreground"}));
}

TEST_F(MyAppTest, RestartSkipsServicesThatDoNotExistYet) {
  // Every hook is empty here. Calling an empty std::function throws, so each one has to be tested
  // before use, and the launch view must still open.
  app::MyApp myApp(app::AppHooks{}, &views);
  myApp.restart();
  EXPECT_EQ(calls, (std::vector<std::string>{"create:LaunchScene"}));
}

}  // namespace

#include "app/application/Startup/GlobalHelper.h"
#include "engine/event/EventDispatcher.h"

namespace {

TEST_F(MyAppTest, HostHooksCarryTheBackKeyAndWindowNotices) {
  app::MyApp myApp(recordingHooks(), &views);
  int exits = 0;
  // The helper is built on myApp and declared after it, so it is destroyed first.
  app::GlobalHelper helper(myApp, [&] { ++exits; });
  engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, true);
  // Press and release are both sent, yet the exit callback may run only once for the pair.
  engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, false);
  EXPECT_EQ(exits, 1);
  engine::eventDispatcher().notifyApp(engine::AppEvent::EnterBackground);
  engine::eventDispatcher().notifyApp(engine::AppEvent::EnterForeground);
  EXPECT_EQ(calls, (std::vector<std::string>{"net:background", "event:background", "stopSound", "net:foreground",
                                             "event:foreground"}));
  // The dispatcher is shared by the whole process, so it is reset to keep this test's listeners
  // out of later ones.
  engine::eventDispatcher().reset();
}

}  // namespace
