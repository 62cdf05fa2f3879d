// The association war against the local servers: on a sign-up day the chairman signs the
// association up from the war screen; on the next war day, after 11:00, a team is set in a
// slot through the lineup editor, marches from the base to a fort held by the opponent, fights
// there, and the result is shown and listed; the servers and the client's war state agree. At
// 12:30 the settlement report shows.
#include "login/ClientDriver.h"
#include "servants/LineupEditorSteps.h"

#include "GuildBattleServer.h"

#include "app/DataCenter/DyGuild.h"
#include "app/DataCenter/DyGuildWar.h"
#include "app/Guilde/GuildScene.h"
#include "app/Guilde/GuildWarLayer.h"
#include "app/Guilde/GuildWarResultLayer.h"
#include "app/Guilde/GuildWarScoreRankLayer.h"
#include "app/MyApp.h"
#include "app/Startup/GameLink.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;
constexpr std::int64_t kMonday = 1766937600;  // 2025-12-29 00:00 UTC+8
constexpr std::int64_t kHour = 3600, kDay = 86400;
constexpr std::int64_t kOwn = devserver::LeagueService::kFirstLeagueId;

class AssociationWarRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(battle.start(&error)) << error;
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.clock = [this] { return now; };
      o.guildBattle = &battle;
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "gvg": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
    driver->settle();
  }
  bool until(const std::function<bool()>& done, int frames = 600) {
    return driver->runUntil(
        [&] {
          battle.poll(0);
          return done();
        },
        frames);
  }
  app::DyGuild& guild() { return driver->client().link().guild(); }
  app::DyGuildWar& war() { return driver->client().link().guildWar(); }
  template <class T>
  T* shown(const std::string& name) {
    return dynamic_cast<T*>(driver->find(name));
  }
  bool toWarScreen() {
    if (!driver->tap("Image_power")) return false;
    if (!until([&] { return driver->sceneName() == "CheatScene"; })) return false;
    if (!driver->tap("Button_goGuild")) return false;
    if (!until([&] { return driver->sceneName() == "GuildScene" && guild().guild_info.guild_id == kOwn; })) return false;
    driver->settle();
    if (!driver->tap("Button_war")) return false;
    return until([&] { return shown<app::GuildWarLayer>("GuildWarLayer") != nullptr; });
  }
  void shoot(const std::string& name) { EXPECT_TRUE(driver->screenshot("association/" + name)); }

  devserver::GuildBattleServer battle;
  std::int64_t now = kMonday + 12 * kHour;
  std::unique_ptr<ClientDriver> driver;
};

TEST_F(AssociationWarRoad, SignUpOnMondayThenMarchAndFightOnTuesday) {
  ASSERT_TRUE(toWarScreen());
  driver->settle();
  shoot("war_sign_up");
  ASSERT_TRUE(driver->tap("Button_signUp"));
  ASSERT_TRUE(until([&] { return guild().guild_info.is_apply_gvg; }));
  EXPECT_TRUE(driver->game().associations().signedUpForWar(kOwn));

  // The next day, after 11:00: a new login on the war day.
  now = kMonday + kDay + 11 * kHour + 5 * 60;
  driver->client().myApp().restart();
  ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
  driver->settle();
  ASSERT_TRUE(toWarScreen());
  auto* screen = shown<app::GuildWarLayer>("GuildWarLayer");
  ASSERT_TRUE(until([&] { return war().enemy_guild_id != 0; }, 1200)) << "the war link logs in and brings the war state";
  EXPECT_EQ(war().my_camp, 2);
  EXPECT_TRUE(screen->started()) << "after 11:00 of the guild-battle clock";

  // A team of five in slot 1, through the lineup editor.
  ASSERT_TRUE(driver->tap("Image_team_01"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 5));
  ASSERT_TRUE(until([&] { return war().my_teams.count(1) == 1; }));
  EXPECT_EQ(driver->game().guildWar().player(driver->game().player().info.player_id()).teams.count(1), 1u);
  EXPECT_EQ(war().my_teams.at(1).team_info.heros.size(), 5u);
  driver->settle();
  shoot("war_map");

  // March to fort 2, held by the opponent's weak garrison.
  ASSERT_TRUE(driver->tap("Button_fight_02"));
  ASSERT_TRUE(until([&] { return war().my_teams.at(1).state == app::Define::Guild_War_Team_State::Move; }));
  EXPECT_EQ(war().action_point, devserver::GuildWarService::kStartActionPoints - 2);
  now += devserver::GuildWarService::kMarchSeconds + 1;
  ASSERT_TRUE(until([&] { return screen->resultLayer() && screen->resultLayer()->showing(); }, 600)) << "the fight result is shown";
  EXPECT_TRUE(screen->resultLayer()->current().is_win);
  ASSERT_TRUE(until([&] { return war().my_results.size() == 1; })) << "and listed";
  EXPECT_EQ(driver->game().guildWar().warOf(kOwn)->forts[2].owner, kOwn);
  ASSERT_TRUE(until([&] { return war().fort_infos.count(2) && war().fort_infos.at(2).guild_id == kOwn; }));
  shoot("war_fight_result");

  // The 12:30 settlement: both associations are told who holds which fort.
  now = kMonday + kDay + 12 * kHour + 30 * 60;
  app::GuildWarTimeResult* report = nullptr;
  ASSERT_TRUE(until([&] {
    for (const auto& child : screen->children())
      if (auto* r = dynamic_cast<app::GuildWarTimeResult*>(child.get())) report = r;
    return report != nullptr;
  })) << "the settlement report opens over the map";
  const std::string lines = dynamic_cast<engine::Text*>(report->uimap().find("Text_report_N"))->string();
  EXPECT_NE(lines.find(guild().guild_info.name), std::string::npos) << lines;
  EXPECT_NE(lines.find("月影公會"), std::string::npos) << lines;
  driver->settle();
  shoot("war_settlement");
}

}  // namespace
