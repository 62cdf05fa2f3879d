#pragma once

// A logged-in client that reaches the strategy hub as a developer does: the cheat console's
// space-crack tester, whose exit enters the hub. The server's clock is settable (epoch seconds).
#include "login/StageRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/screens/Strategy/StrategyScene.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace strategytest {

class StrategyRoad : public logintest::StageRoad {
 protected:
  struct Setup {
    int level = 60;
    std::string openConfig = R"({"need_guide": false, "world_boss": true, "mine": true, "time_rift": true, "rank": true})";
    std::function<void(devserver::GameServer::Options&)> adjust{};
  };

  void logInAt(Setup setup) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this, setup](devserver::GameServer::Options& o) {
                                     o.player.info.set_level(setup.level);
                                     o.player.info.set_guide(0);
                                     o.stageBattles = packagedBattles();
                                     o.nextSeed = [this] { return seed; };
                                     o.clock = [this] { return now->load(); };
                                     if (setup.adjust) setup.adjust(o);
                                   },
                                   .openConfig = setup.openConfig}));
  }

  // The developer road into the hub: cheat console, space-crack tester, its exit.
  void openHub() {
    ASSERT_NO_FATAL_FAILURE(enter("CheatScene"));
    ASSERT_TRUE(driver->tap("Button_spaceCrackTest"));
    ASSERT_TRUE(at("SpaceCrackTestScene"));
    driver->settle();
    ASSERT_TRUE(driver->tap("Text_exit"));
    ASSERT_TRUE(at("StrategyScene")) << driver->sceneName();
    driver->settle();
  }

  app::GameLink& link() { return driver->client().link(); }
  app::StrategyScene* hub() { return dynamic_cast<app::StrategyScene*>(driver->client().myApp().getCurrentView().get()); }

  // Whether a text node showing exactly `text` is anywhere on the running scene (toasts too).
  static bool textShown(const std::string& text) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene && findText(*scene, text);
  }
  bool toastAppears(const std::string& text, int frames = 120) {
    return driver->runUntil([&] { return textShown(text); }, frames);
  }
  void wait(int frames) { driver->runUntil([] { return false; }, frames); }

  // Plays a strategy-mode battle until its own result popup (won) or the defeat shows.
  std::optional<bool> playModeBattle(const char* resultPopup) {
    int frames = 0;
    const bool ended = driver->runUntil(
        [&] {
          if (++frames % 30 == 0)
            if (engine::Node* story = driver->find("StoryNode"); story && story->isVisible()) driver->tap(*story);
          return driver->find(resultPopup) != nullptr || driver->find("BattleFailLayer") != nullptr;
        },
        30000);
    if (!ended) return std::nullopt;
    return driver->find(resultPopup) != nullptr;
  }

  // The server's clock: 5 January 2026 (a Monday) 13:00 UTC+8 unless a test moves it.
  static constexpr std::int64_t kMondayMidnight = 1767542400;
  std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(kMondayMidnight + 13 * 3600);

 private:
  static bool findText(const engine::Node& node, const std::string& text) {
    if (auto* t = dynamic_cast<const engine::Text*>(&node); t && t->isVisible() && t->string() == text) return true;
    for (const auto& child : node.children())
      if (child->isVisible() && findText(*child, text)) return true;
    return false;
  }
};

}  // namespace strategytest
