/*
 * Gives each test a fresh running scene whose time moves in frames of a sixtieth of a second
 * through seconds(), not by the wall clock. Director, event dispatcher and touch locks are shared
 * by the program, so SetUp resets them before it starts the scene. tap() sends its touches through
 * the real dispatcher.
 */
#include "UiKitFixture.h"

#include "support/RequiredCellNames.h"

#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/tipsItemsLayer.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "support/PackagedFolders.h"

namespace uikit {

// Every program built on this fixture holds its cells to their layouts.
[[maybe_unused]] const bool kRequiredCellNames = support::failOnMissingCellNamesInEveryTest();

void UiKitTest::SetUp() {
  engine::Director::instance().reset();
  engine::eventDispatcher().reset();
  app::TouchLock::shared().AllenableTouch();
  auto& files = engine::FileUtils::shared();
  savedPaths = files.searchPaths();
  files.setSearchPaths(testsupport::packagedResFolders());
  app::UiBuilder::shared().clearCache();
  // Swallows the log during a test; one that needs the lines sets its own sink later.
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  scene = engine::Scene::create();
  engine::Director::instance().runWithScene(scene);
  connectItemInfo();
  seconds(0.05f);
}

void UiKitTest::connectItemInfo() {
  app::kitRoutes().showItemInfo = [](std::int64_t itemId, int kind) { app::tipsItemsLayer::showToRunningScene(itemId, kind); };
}

void UiKitTest::TearDown() {
  engine::setLogSink({});
  engine::FileUtils::shared().setSearchPaths(savedPaths);
  app::TouchLock::shared().AllenableTouch();
  engine::Director::instance().reset();
}

void UiKitTest::seconds(float s) {
  // The 0.5 rounds to the nearest frame: seconds(0.05f) ticks 3 times, seconds(0.1f) 6 times.
  for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine::Director::instance().tick(1.f / 60);
}

void UiKitTest::tap(const engine::Node& node) {
  // The point is in the node's own space, so its anchor adds nothing: 120 x 60 is tapped at (60,
  // 30).
  const engine::Size size = node.contentSize();
  const engine::Vec2 anchor = node.anchorPoint();
  const engine::Vec2 middle = node.convertToWorldSpace(
      {size.width * 0.5f + 0 * anchor.x, size.height * 0.5f});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, middle);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, middle);
}

}  // namespace uikit
