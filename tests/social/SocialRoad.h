#pragma once
// The road of the social screens: the player "alice" logged in on the local server past the
// tutorial with every feature open, and, for the screens two players share, the second player
// "partner" logged in beside her from a bare connection that every frame polls.
#include "login/ClientDriver.h"
#include "support/PeerClient.h"

#include "app/screens/kit/KitData.h"
#include "app/screens/kit/Toasts.h"
#include "app/screens/kit/UiMap.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace socialtest {

class SocialRoad : public ::testing::Test {
 protected:
  using ServerOptions = devserver::GameServer::Options;

  // Starts the local server (its options changed by `adjust`) and the client, and logs alice in.
  void logIn(const std::function<void(ServerOptions&)>& adjust = {}) {
    logintest::ServerSetup setup;
    setup.adjust = adjust;
    driver = std::make_unique<logintest::ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
  }
  void logInPartner() {
    peer = std::make_unique<testsupport::PeerClient>(driver->game().port(), "partner",
                                                     logintest::ClientDriver::digestKey());
    ASSERT_TRUE(peer->connected());
    ASSERT_TRUE(until([&] { return peer->count(game_cmd::SLogin) == 1; }));
  }
  // The server reads its time from `now`, which a test moves on.
  std::function<void(ServerOptions&)> serverClock() {
    return [this](ServerOptions& o) { o.clock = [this] { return now; }; };
  }

  // Frames until `done` holds, the partner's connection polled before each look.
  bool until(const std::function<bool()>& done, int frames = 600) {
    return driver->runUntil(
        [&] {
          if (peer) peer->poll();
          return done();
        },
        frames);
  }
  static std::string text(const app::UiMap& map, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(map.find(name));
    return label ? label->string() : "<none>";
  }
  static bool shown(const app::UiMap& map, const std::string& name) {
    auto* node = map.find(name);
    return node && node->isVisible();
  }
  bool tapIn(const app::UiMap& map, const std::string& name) {
    auto* node = map.find(name);
    return node && node->isVisible() && driver->tap(*node);
  }
  // The texts of the result toasts on the running scene, the oldest first: one shown a moment
  // ago may still be on its way out when the next comes.
  std::vector<std::string> toasts() const {
    std::vector<std::string> texts;
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return texts;
    for (const auto& layer : scene->children())
      if (app::isToast(*layer))
        if (auto* label = dynamic_cast<engine::Text*>(app::findBelow(*layer, "Text_tip_N"))) texts.push_back(label->string());
    return texts;
  }
  bool toastSays(const std::string& text) const {
    const std::vector<std::string> texts = toasts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  bool toastSaysSome(const std::string& part) const {
    const std::vector<std::string> texts = toasts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
  std::string shownToasts() const {
    std::string all;
    for (const std::string& text : toasts()) all += (all.empty() ? "" : " | ") + text;
    return "toasts: [" + all + "]";
  }
  void shoot(const std::string& name) { EXPECT_TRUE(driver->screenshot("social/" + name)); }

  std::int64_t now = 1767240000;  // 2026-01-01 12:00 at the server (UTC+8)
  std::unique_ptr<logintest::ClientDriver> driver;
  std::unique_ptr<testsupport::PeerClient> peer;
};

}  // namespace socialtest
