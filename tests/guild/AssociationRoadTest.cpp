// The association as players reach it against the local server: the second account creates
// one; the player finds it in the join window (reached from the developer console, the road the
// client has until the strategy hub opens it), applies, is accepted and enters the association's
// home by the developer entry; there the sign-in, the hall and the boss stages are worked,
// a boss stage fought inside its hours and refused outside them, and the server and the
// client's state agree afterwards.
#include "login/ClientDriver.h"
#include "servants/LineupEditorSteps.h"
#include "support/PeerClient.h"

#include "StageBattles.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/screens/Guilde/GuildHallLayer.h"
#include "app/screens/Guilde/GuildScene.h"
#include "app/screens/Guilde/GuildSignLayer.h"
#include "app/screens/Guilde/GuildTollgateLayer.h"
#include "app/screens/Guilde/GuildeJoinLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;
constexpr std::int64_t kAssociationMonday = 1766937600;  // 2025-12-29 00:00 UTC+8
constexpr std::int64_t kAssociationHour = 3600;

// The stage battles the local server decides with, from the packaged tables.
std::shared_ptr<const devserver::StageBattles> packagedBattles() {
  static const auto loaded = [] {
    std::string error;
    auto file = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data", testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
    EXPECT_TRUE(file) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*file));
  }();
  return loaded;
}

class AssociationRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.clock = [this] { return now; };
      o.sampleLeague = false;
      o.stageBattles = packagedBattles();
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
    peer = std::make_unique<testsupport::PeerClient>(driver->game().port(), "partner", ClientDriver::digestKey());
    ASSERT_TRUE(until([&] { return peer->count(game_cmd::SLogin) == 1; }));
    driver->settle();
  }
  bool until(const std::function<bool()>& done, int frames = 600) {
    return driver->runUntil(
        [&] {
          peer->poll();
          return done();
        },
        frames);
  }
  app::DyGuild& guild() { return driver->client().link().guild(); }
  std::int64_t me() { return driver->game().player().info.player_id(); }
  std::int64_t partner() { return driver->game().secondPlayer().player_id(); }
  std::string text(app::UiMap& map, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(map.find(name));
    return label ? label->string() : "<none>";
  }
  bool tapIn(app::UiMap& map, const std::string& name) {
    auto* node = map.find(name);
    return node && node->isVisible() && driver->tap(*node);
  }
  bool toast(const std::string& wanted) {
    bool found = false;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (auto* t = dynamic_cast<engine::Text*>(&n); t && n.name() == "Text_tip_N" && t->string().find(wanted) != std::string::npos)
        found = true;
      for (const auto& c : n.children()) walk(*c);
    };
    if (auto* scene = engine::Director::instance().runningScene()) walk(*scene);
    return found;
  }
  template <class T>
  T* shown(const std::string& name) {
    if (auto* scene = engine::Director::instance().runningScene())
      for (const auto& child : scene->children())
        if (auto* view = dynamic_cast<T*>(child.get())) return view;
    return dynamic_cast<T*>(driver->find(name));
  }
  void shoot(const std::string& name) { EXPECT_TRUE(driver->screenshot("association/" + name)); }
  bool toConsole() {
    if (driver->sceneName() != "HomeScene" && !driver->tap("Button_back")) return false;
    if (!driver->tap("Image_power")) return false;
    return until([&] { return driver->sceneName() == "CheatScene"; });
  }

  // The second account founds the association 晨風 (its id in `founded`).
  void partnerFounds() {
    pro_guild::CCreateGuild create;
    create.set_guild_name("晨風");
    create.set_notice("每天來簽到！");
    create.set_guild_flag(4);
    peer->send(game_cmd::CCreateGuild, &create);
    ASSERT_TRUE(until([&] { return driver->game().leagues().leagueOf(partner()) != nullptr; }));
    founded = driver->game().leagues().leagueOf(partner())->id;
  }
  // From the console, the join window with its rows; `row` is 晨風's.
  void openJoinWindowAt(app::UiMap*& row) {
    ASSERT_TRUE(toConsole());
    ASSERT_TRUE(driver->tap("Button_goGuildJoin"));
    ASSERT_TRUE(until([&] { return shown<app::GuildeJoinLayer>("GuildeJoinLayer") && !shown<app::GuildeJoinLayer>("GuildeJoinLayer")->listRows().empty(); }));
    driver->settle();
    for (auto& r : const_cast<std::vector<app::UiMap>&>(shown<app::GuildeJoinLayer>("GuildeJoinLayer")->listRows()))
      if (text(r, "Text_associationName") == "晨風") row = &r;
    ASSERT_NE(row, nullptr);
  }
  // Its founder accepts the player's application.
  void partnerAccepts() {
    pro_guild::CDealJoinRequest deal;
    deal.add_player_id(me());
    deal.set_is_accept(true);
    peer->send(game_cmd::CDealJoinRequest, &deal);
    ASSERT_TRUE(until([&] { return driver->game().leagues().leagueOf(me()) != nullptr; }));
  }

  std::int64_t now = kAssociationMonday + 12 * kAssociationHour;
  std::int64_t founded = 0;
  std::unique_ptr<ClientDriver> driver;
  std::unique_ptr<testsupport::PeerClient> peer;
};

TEST_F(AssociationRoad, APlayerAppliesIsAcceptedAndWorksTheAssociation) {
  // The second account founds an association.
  ASSERT_NO_FATAL_FAILURE(partnerFounds());

  // The join window lists it; the player applies.
  app::UiMap* row = nullptr;
  ASSERT_NO_FATAL_FAILURE(openJoinWindowAt(row));
  auto* join = shown<app::GuildeJoinLayer>("GuildeJoinLayer");
  EXPECT_EQ(text(*row, "Text_announcement_N"), "公告：每天來簽到！");
  shoot("join_window");
  ASSERT_TRUE(tapIn(*row, "Button_join"));
  ASSERT_TRUE(until([&] { return toast("申請已送出"); }));
  ASSERT_TRUE(until([&] { return !join->listRows().empty() && join->listRows().front().find("Button_cancel")->isVisible(); }))
      << "the pending application heads the list";
  const auto applicants = driver->game().leagues().league(founded)->applicants;
  EXPECT_EQ(applicants, std::vector<std::int64_t>{me()});
  // Refreshing twice at once: the second is refused with the time to wait.
  ASSERT_TRUE(tapIn(join->uimap(), "Button_associationRefresh"));
  driver->settle();  // the list comes back (the request waits under its overlay)
  ASSERT_TRUE(tapIn(join->uimap(), "Button_associationRefresh"));
  EXPECT_TRUE(until([&] { return toast("操作太頻繁"); }, 300));

  // The founder accepts; the player enters by the developer entry.
  ASSERT_NO_FATAL_FAILURE(partnerAccepts());
  ASSERT_TRUE(tapIn(join->uimap(), "Button_X"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_goGuild"));
  ASSERT_TRUE(until([&] { return driver->sceneName() == "GuildScene" && guild().guild_info.guild_id == founded; }))
      << driver->sceneName() << " " << guild().guild_info.guild_id << " " << driver->alertText();
  driver->settle();
  auto* scene = shown<app::GuildScene>("GuildScene");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(text(scene->uimap(), "Text_associationName_N"), "晨風");
  EXPECT_EQ(guild().findMySelf()->position, "MEMBER");
  EXPECT_EQ(guild().last_join_guild_time, now);
  EXPECT_TRUE(scene->signRed()->isVisible()) << "not signed in yet";
  shoot("home");

  // The sign-in: one tick, the server's grant and the state agree.
  ASSERT_TRUE(tapIn(scene->uimap(), "Button_meal"));
  auto* sign = shown<app::GuildSignLayer>("GuildSignLayer");
  ASSERT_NE(sign, nullptr);
  driver->settle();
  shoot("sign_in");
  ASSERT_TRUE(tapIn(sign->uimap(), "CheckBox_eat"));
  ASSERT_TRUE(until([&] { return guild().is_signed; }));
  EXPECT_TRUE(driver->game().associations().member(me()).signedIn);
  EXPECT_TRUE(dynamic_cast<engine::CheckBox*>(sign->uimap().find("CheckBox_eat"))->isSelected());
  ASSERT_TRUE(until([&] { return !scene->signRed()->isVisible(); })) << "the home's red point follows";
  ASSERT_TRUE(tapIn(sign->uimap(), "Button_X"));
  driver->settle();

  // The hall: a member sees the leave button, the chairman's cell offers only the take-over,
  // which is refused on the client while the chairman is online.
  ASSERT_TRUE(tapIn(scene->uimap(), "Button_hall"));
  auto* hall = shown<app::GuildHallLayer>("GuildHallLayer");
  ASSERT_NE(hall, nullptr);
  driver->settle();
  shoot("hall_information");
  ASSERT_TRUE(tapIn(hall->uimap(), "CheckBox_info"));
  driver->settle();
  ASSERT_EQ(hall->cells().size(), 2u);
  EXPECT_EQ(hall->cells()[0]->member.player_id, partner()) << "the chairman first";
  shoot("hall_members");
  ASSERT_TRUE(tapIn(hall->uimap(), "CheckBox_check"));
  EXPECT_TRUE(toast("只有盟主和副盟主")) << "a member cannot review";
  EXPECT_EQ(hall->tab(), 2);
  ASSERT_TRUE(tapIn(hall->uimap(), "Button_X"));
  driver->settle();

  // The boss stages: inside the hours a battle, whose end leads back to the popup.
  ASSERT_TRUE(tapIn(scene->uimap(), "Button_copy"));
  auto* stages = shown<app::GuildTollgateLayer>("GuildTollgateLayer");
  ASSERT_NE(stages, nullptr);
  driver->settle();
  // The reward drawer is pulled up for the picture (folded, it peeks over the bottom edge).
  ASSERT_TRUE(driver->tap("Button_up"));
  driver->settle();
  shoot("boss_stages");
  ASSERT_TRUE(driver->tap("Button_down"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_soldier"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver));
  ASSERT_TRUE(until([&] { return driver->sceneName() == "BattleScene"; }, 3000)) << driver->alertText();
  const auto won = driver->playBattleToEnd();
  ASSERT_TRUE(won.has_value());
  ASSERT_TRUE(until([&] { return driver->sceneName() == "GuildScene" && driver->find("GuildTollgateLayer") != nullptr; }, 3000))
      << "the battle returns to the association's boss stages: " << driver->sceneName() << " won " << *won;
  EXPECT_EQ(driver->game().associations().member(me()).bossPlays, 1);
  ASSERT_TRUE(until([&] { return guild().play_guild_boss_times == 1; })) << "the association info comes again";

  // Outside the hours the server refuses the start with its code; the popup stays.
  now = kAssociationMonday + 22 * kAssociationHour;
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_soldier"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("還沒開放"), std::string::npos) << driver->alertText();
  EXPECT_EQ(driver->sceneName(), "GuildScene");
  EXPECT_EQ(driver->game().associations().member(me()).bossPlays, 1);
}

// A member who leaves within a day of joining and opens the join window: the window asks for
// the association info on opening, so an application meets the 24-hour wait with its
// 100-diamond way out, and nothing is sent.
TEST_F(AssociationRoad, AfterLeavingTheJoinWindowKnowsTheDaysWait) {
  ASSERT_NO_FATAL_FAILURE(partnerFounds());
  pro_guild::CRequestJoinGuild apply;
  apply.set_guild_id(founded);
  driver->client().link().net().sendMessage(game_cmd::CRequestJoinGuild, &apply);
  ASSERT_TRUE(until([&] { return !driver->game().leagues().league(founded)->applicants.empty(); }));
  ASSERT_NO_FATAL_FAILURE(partnerAccepts());
  const std::int64_t joined = now;

  // An hour later the member leaves from the hall's information.
  now += kAssociationHour;
  ASSERT_TRUE(toConsole());
  ASSERT_TRUE(driver->tap("Button_goGuild"));
  ASSERT_TRUE(until([&] { return driver->sceneName() == "GuildScene" && guild().guild_info.guild_id == founded; }));
  driver->settle();
  ASSERT_TRUE(tapIn(shown<app::GuildScene>("GuildScene")->uimap(), "Button_hall"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_exit"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(until([&] { return driver->sceneName() == "HomeScene"; })) << driver->alertText();
  EXPECT_EQ(driver->game().leagues().leagueOf(me()), nullptr);
  EXPECT_EQ(guild().last_join_guild_time, 0) << "the record went with the association";

  app::UiMap* row = nullptr;
  ASSERT_NO_FATAL_FAILURE(openJoinWindowAt(row));
  EXPECT_TRUE(until([&] { return guild().last_join_guild_time == joined; })) << "the window asked for the association info";
  const int applications = [&] {
    int n = 0;
    for (auto c : driver->game().received()) n += c == game_cmd::CRequestJoinGuild;
    return n;
  }();
  ASSERT_TRUE(tapIn(*row, "Button_join"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("未滿24小時"), std::string::npos) << driver->alertText();
  EXPECT_NE(driver->alertText().find("100鑽石"), std::string::npos) << driver->alertText();
  int after = 0;
  for (auto c : driver->game().received()) after += c == game_cmd::CRequestJoinGuild;
  EXPECT_EQ(after, applications) << "no application goes out during the wait";
}

}  // namespace
