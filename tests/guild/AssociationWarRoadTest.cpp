// The association war against the local servers: on a sign-up day the chairman signs the
// association up from the war screen; on the next war day, after 11:00, a team is set in a
// slot through the lineup editor, marches from the base to a fort held by the opponent, fights
// there, and the result is shown and listed; the servers and the client's war state agree. At
// 12:30 the settlement report shows. A fight picked in the war report tab is played back on the
// battle screen as the server fought it; a replay the server does not keep is refused.
#include "login/ClientDriver.h"
#include "servants/LineupEditorSteps.h"

#include "GuildBattleServer.h"
#include "ServerRules.h"
#include "TableStageBattles.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/DyGuildWar.h"
#include "app/roads/MyApp.h"
#include "app/screens/Chat/GuildBattleChatLayer.h"
#include "app/screens/Guilde/GuildScene.h"
#include "app/screens/Guilde/GuildWarLayer.h"
#include "app/screens/Guilde/GuildWarResultLayer.h"
#include "app/screens/Guilde/GuildWarScoreRankLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "fight/ServerBattle.h"

#include "battle_guild_war.pb.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A rule of the local server as the packaged tables hold it.
int rule(const char* key) { return static_cast<int>(devserver::ServerRules::of(testsupport::sourceDir() + "/res/data")[key]); }

using logintest::ClientDriver;
constexpr std::int64_t kAssociationWarMonday = 1766937600;  // 2025-12-29 00:00 UTC+8
constexpr std::int64_t kAssociationWarHour = 3600, kAssociationWarDay = 86400;
constexpr std::int64_t kAssociationWarOwn = devserver::LeagueService::kFirstLeagueId;
constexpr std::int64_t kSeed = 7;

class AssociationWarRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(battle.start(&error)) << error;
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.clock = [this] { return now; };
      o.guildBattle = &battle;
      o.stageBattles = logintest::sampleStageBattles();
      o.nextSeed = [] { return kSeed; };
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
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
    if (!until([&] { return driver->sceneName() == "GuildScene" && guild().guild_info.guild_id == kAssociationWarOwn; })) return false;
    driver->settle();
    if (!driver->tap("Button_war")) return false;
    return until([&] { return shown<app::GuildWarLayer>("GuildWarLayer") != nullptr; });
  }
  // Monday: the chairman signs up from the war screen. Tuesday after 11:00: a new login, the war
  // screen with its link logged in, a team of five set in slot 1 through the lineup editor.
  void signUpAndSetATeamOnTheWarDay() {
    ASSERT_TRUE(toWarScreen());
    driver->settle();
    shoot("war_sign_up");
    ASSERT_TRUE(driver->tap("Button_signUp"));
    ASSERT_TRUE(until([&] { return guild().guild_info.is_apply_gvg; }));
    EXPECT_TRUE(driver->game().associations().signedUpForWar(kAssociationWarOwn));

    now = kAssociationWarMonday + kAssociationWarDay + 11 * kAssociationWarHour + 5 * 60;
    driver->client().myApp().restart();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
    driver->settle();
    ASSERT_TRUE(toWarScreen());
    ASSERT_TRUE(until([&] { return war().enemy_guild_id != 0; }, 1200)) << "the war link logs in and brings the war state";
    EXPECT_EQ(war().my_camp, 2);
    EXPECT_TRUE(screen()->started()) << "after 11:00 of the guild-battle clock";

    ASSERT_TRUE(driver->tap("Image_team_01"));
    ASSERT_TRUE(servants_test::confirmLineup(*driver, 5));
    ASSERT_TRUE(until([&] { return war().my_teams.count(1) == 1; }));
    EXPECT_EQ(serverWar().player(me()).teams.count(1), 1u);
    EXPECT_EQ(war().my_teams.at(1).team_info.heros.size(), 5u);
  }
  // Slot 1 marches to fort 2, held by the opponent's weak garrison, and fights there.
  void marchToFortTwoAndFight() {
    ASSERT_TRUE(driver->tap("Button_fight_02"));
    ASSERT_TRUE(until([&] { return war().my_teams.at(1).state == app::Define::Guild_War_Team_State::Move; }));
    EXPECT_EQ(war().action_point, rule("guild_war_start_action_points") - 2);
    now += rule("guild_war_march_seconds") + 1;
    ASSERT_TRUE(until([&] { return screen()->resultLayer() && screen()->resultLayer()->showing(); }, 600)) << "the fight result is shown";
    ASSERT_TRUE(until([&] { return war().my_results.size() == 1; })) << "and listed";
  }
  app::GuildWarLayer* screen() { return shown<app::GuildWarLayer>("GuildWarLayer"); }
  devserver::GuildWarService& serverWar() { return driver->game().guildWar(); }
  std::int64_t me() { return driver->game().player().info.player_id(); }

  void shoot(const std::string& name) { EXPECT_TRUE(driver->screenshot("association/" + name)); }

  devserver::GuildBattleServer battle;
  std::int64_t now = kAssociationWarMonday + 12 * kAssociationWarHour;
  std::unique_ptr<ClientDriver> driver;
};

TEST_F(AssociationWarRoad, SignUpOnMondayThenMarchAndFightOnTuesday) {
  ASSERT_NO_FATAL_FAILURE(signUpAndSetATeamOnTheWarDay());
  auto* screen = this->screen();
  driver->settle();
  shoot("war_map");
  // The formation panel shows each servant's own head, not the head its layout starts with.
  const auto& team = war().my_teams.at(1).team_info;
  for (std::size_t i = 0; i < team.heros.size(); ++i) {
    engine::Node* cell = driver->find("FileNode_servant_0" + std::to_string(i + 1));
    ASSERT_NE(cell, nullptr);
    auto* head = dynamic_cast<engine::ImageView*>(app::findBelow(*cell, "Image_headIcon"));
    ASSERT_NE(head, nullptr) << "servant " << i + 1 << " is an advance head";
    const int icon = static_cast<int>(app::kitRow("st_hero", team.heros[i].hero_id).integer("icon_id"));
    EXPECT_EQ(head->image(), app::kitHeadIcon(icon)) << "servant " << i + 1;
    EXPECT_TRUE(head->isVisible());
  }

  ASSERT_NO_FATAL_FAILURE(marchToFortTwoAndFight());
  EXPECT_TRUE(screen->resultLayer()->current().is_win);
  EXPECT_EQ(driver->game().guildWar().warOf(kAssociationWarOwn)->forts[2].owner, kAssociationWarOwn);
  ASSERT_TRUE(until([&] { return war().fort_infos.count(2) && war().fort_infos.at(2).guild_id == kAssociationWarOwn; }));
  // The map once the result has shown and gone, fort 2 taken: while it shows, how far its fight
  // movement has come depends on how fast the frames ran against the server's answers.
  ASSERT_TRUE(until([&] { return !screen->resultLayer()->showing(); }, 600)) << "the fight result goes";
  driver->settle();
  shoot("war_fight_result");

  // The 12:30 settlement: both associations are told who holds which fort.
  now = kAssociationWarMonday + kAssociationWarDay + 12 * kAssociationWarHour + 30 * 60;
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
  // Its close button is the way on: the report goes and the map stays.
  ASSERT_NE(report->uimap().find("Button_close"), nullptr);
  ASSERT_TRUE(driver->tap(*report->uimap().find("Button_close")));
  EXPECT_TRUE(until([&] {
    for (const auto& child : screen->children())
      if (dynamic_cast<app::GuildWarTimeResult*>(child.get()) != nullptr) return false;
    return true;
  })) << "the report closes on its button";
}

// Slot 1's lineup saved again while the selection has moved off the slot: the answer still
// belongs to slot 1. Slot 1's team sent for slot 3 (the picker offers only members free of
// the other teams; the server checks as well) is refused and stored nowhere. Each war state
// draws the marches it names, in place of those of the last one.
TEST_F(AssociationWarRoad, ALineupIsStoredUnderItsSlotNoMemberStandsInTwoAndMarchesAreDrawnOnce) {
  ASSERT_NO_FATAL_FAILURE(signUpAndSetATeamOnTheWarDay());
  ASSERT_EQ(screen()->selected(), 1);
  const auto lineupsSent = [&] {
    int n = 0;
    for (auto cmd : driver->game().received()) n += cmd == game_cmd::CSetGvGTeam;
    return n;
  };
  const int sentBefore = lineupsSent();
  ASSERT_TRUE(driver->tap("Button_lineUp"));
  ASSERT_TRUE(until([] { return servants_test::openEditor() != nullptr; }));
  screen()->selectSlot(1);  // deselected while the picker is open, before the lineup goes
  ASSERT_EQ(screen()->selected(), 0);
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 5));
  ASSERT_TRUE(until([&] { return lineupsSent() == sentBefore + 1; }));
  until([] { return false; }, 30);  // the answer arrives
  EXPECT_EQ(war().my_teams.count(0), 0u) << "no team stored under the empty selection";
  EXPECT_EQ(war().my_teams.size(), 1u);

  pro_guild_fight::CSetGvGTeam again;
  again.set_number(3);
  *again.mutable_team_info() = serverWar().player(me()).teams.at(1).wire.team_info();
  driver->client().link().net().sendMessage(game_cmd::CSetGvGTeam, &again);
  ASSERT_TRUE(until([&] { return driver->alertShown(); })) << "the refusal is shown";
  EXPECT_EQ(serverWar().player(me()).teams.count(3), 0u);
  EXPECT_EQ(war().my_teams.count(3), 0u);

  battle_guild_war::SGvGData state;
  state.set_my_camp(war().my_camp);
  auto* march = state.add_other_teams();
  march->set_from_fort_id(5);
  march->set_to_fort_id(4);
  march->set_name("月影");
  march->set_master_id(1);
  march->set_start_time(now);
  march->set_guild_id(war().enemy_guild_id);
  screen()->onWarState(&state);
  screen()->onWarState(&state);
  EXPECT_EQ(screen()->marches()->children().size(), 1u) << "one march named, one icon";
}

// A team at its base without the action points of its first move: the purchase prompt's yes
// buys points from the game server, the screen counts the purchase and asks the war link for
// its state, which brings the bought points; the next move then goes out.
TEST_F(AssociationWarRoad, ActionPointsBoughtOnTheWarScreenReachTheTeam) {
  ASSERT_NO_FATAL_FAILURE(signUpAndSetATeamOnTheWarDay());
  serverWar().player(me()).actionPoints = 0;
  war().action_point = 0;
  const auto price = [](long long diamonds) {
    return app::fillText(app::kitText("guild_war", "msg_buy_action_point"), {diamonds});
  };
  ASSERT_TRUE(driver->tap("Button_fight_02"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); })) << "no purchase prompt";
  EXPECT_NE(driver->alertText().find(price(10)), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_YES")) << driver->alertText();
  ASSERT_TRUE(until([&] { return war().action_point == rule("guild_war_bought_action_points"); }))
      << "the bought points never reached the war state: " << war().action_point;
  EXPECT_EQ(serverWar().player(me()).bought, 1);
  EXPECT_EQ(guild().buy_action_times, 1) << "the purchase counts toward the next price";
  // The next offer is the day's second purchase, at its own price.
  war().action_point = 0;
  ASSERT_TRUE(driver->tap("Button_fight_02"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find(price(20)), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_NO"));
  war().action_point = rule("guild_war_bought_action_points");
  ASSERT_TRUE(driver->tap("Button_fight_02"));
  ASSERT_TRUE(until([&] { return war().my_teams.at(1).state == app::Define::Guild_War_Team_State::Move; }));
  EXPECT_EQ(war().action_point, rule("guild_war_bought_action_points") - 2);
}

// The report tab's row asks the war link for its fight; the battle screen plays the battle the
// server kept, pack for pack the one the server fought with the team's servants against the
// garrison on its seed, and its result popup names the two sides.
TEST_F(AssociationWarRoad, AFightPickedInTheWarReportIsPlayedBackAsTheServerFoughtIt) {
  ASSERT_NO_FATAL_FAILURE(signUpAndSetATeamOnTheWarDay());
  // The server's own tables: they build its sample players' pets by its attribute rule.
  const devserver::TableStageBattles* tables = driver->game().tableBattles();
  ASSERT_NE(tables, nullptr);
  const auto garrison = serverWar().warOf(kAssociationWarOwn)->forts[2];
  const auto team = serverWar().player(me()).teams.at(1).wire.team_info();
  ASSERT_NO_FATAL_FAILURE(marchToFortTwoAndFight());
  const bool won = screen()->resultLayer()->current().is_win;

  // The server's battle: the team's five servants at their positions against the garrison.
  const auto ours = serverWar().sideOf(me(), team);
  ASSERT_EQ(ours.size(), 5u);
  for (const auto& servant : team.heros()) {
    const auto fighter = std::find_if(ours.begin(), ours.end(), [&](const auto& f) { return f.id == servant.pos(); });
    ASSERT_NE(fighter, ours.end()) << "position " << servant.pos();
    EXPECT_EQ(fighter->hero_id.value_or(0), servant.hero_id());
  }
  fight::ServerBattleInput input;
  input.our = ours;
  input.peer = {garrison.defenderLineup.fighters(*tables)};
  input.seed = static_cast<double>(kSeed);
  input.mode = 1;
  // The stored battle names both sides' powers, and the stronger side moves first.
  input.attacker_power = tables->sidePower(input.our);
  input.defender_power = tables->sidePower(input.peer.front());
  const auto serverRun = fight::RunServerBattle(logintest::sampleStageBattles()->tables(), input, {}, true);
  EXPECT_EQ(serverRun.result == fight::FIGHTRESULT::WIN, won) << "the result popup told the server's outcome";
  nlohmann::json serverPacks = nlohmann::json::array();
  for (const std::string& wave : serverRun.wave_packs) serverPacks.push_back(nlohmann::json::parse(wave));
  ASSERT_FALSE(serverPacks.empty());

  // The result popup takes every touch until it has hidden itself.
  ASSERT_TRUE(until([&] { return !screen()->resultLayer()->showing(); }));
  ASSERT_TRUE(driver->tap("Button_openChat"));
  ASSERT_TRUE(until([&] {
    auto* panel = shown<app::GuildBattleChatLayer>("GuildBattleChatLayer");
    return panel && panel->isVisible();
  }));
  driver->settle();
  auto* row = driver->find("Image_baseMap_02");
  ASSERT_NE(row, nullptr) << "the report tab lists the fight";
  engine::KeyValueStore::shared().setDouble("Time_Scale", 3);
  ASSERT_TRUE(driver->tap(*row));
  ASSERT_TRUE(until([&] { return driver->sceneName() == "BattleScene"; }, 600)) << driver->alertText();
  const auto& fight = driver->client().link().stage().fight;
  EXPECT_EQ(fight.pvp_type, static_cast<int>(app::Define::PVP_TYPE::GuildBattle));
  EXPECT_EQ(fight.seed, kSeed);
  driver->runUntil([] { return false; }, 240);
  shoot("war_replay");
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("ReplayResultLayer") != nullptr; }, 60000));
  auto* result = driver->find("ReplayResultLayer");
  EXPECT_EQ(app::findBelow(*result, "Image_success_A")->isVisible(), won);
  EXPECT_EQ(dynamic_cast<engine::Text*>(app::findBelow(*result, "Text_name_A_N"))->string(), driver->game().player().info.name());
  EXPECT_EQ(dynamic_cast<engine::Text*>(app::findBelow(*result, "Text_name_B_N"))->string(), garrison.defender);
  EXPECT_TRUE(nlohmann::json::parse(fight.battle_log_buf) == serverPacks) << "the replay left the server's battle";

  // The confirm leads back into the war, as the association home's war button does.
  ASSERT_TRUE(driver->tap(*app::findBelow(*result, "Button_confirm")));
  ASSERT_TRUE(until([&] { return driver->sceneName() == "GuildScene"; }, 600)) << driver->sceneName();
  ASSERT_TRUE(until([&] { return screen() != nullptr; })) << "the war screen opens over the association home";
  ASSERT_TRUE(until([&] { return war().enemy_guild_id != 0 && screen()->started(); }, 1200)) << "its link brings the war state";
  driver->settle();
  shoot("war_after_replay");
}

// A replay id the server keeps no battle for is refused with its code's text; the map stays.
TEST_F(AssociationWarRoad, AReplayTheServerDoesNotKeepIsRefused) {
  ASSERT_NO_FATAL_FAILURE(signUpAndSetATeamOnTheWarDay());
  ASSERT_TRUE(serverWar().warOf(kAssociationWarOwn)->battles.empty());
  war().target_replay_id = 50001;
  war().target_left_name = "a";
  war().target_right_name = "b";
  app::kitEvent(app::QelEvent::GuildBattleWeatchReplay);
  ASSERT_TRUE(until([&] { return !driver->alertText().empty(); }, 600)) << "the refusal is shown";
  EXPECT_NE(driver->alertText().find(app::MoveMessage::retText(error_message::ERROR_REQ_ID)), std::string::npos) << driver->alertText();
  driver->runUntil([] { return false; }, 30);
  EXPECT_EQ(driver->sceneName(), "GuildScene");
  EXPECT_NE(screen(), nullptr);
}

}  // namespace
