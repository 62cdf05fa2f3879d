// The league war as a player reaches it from the home screen's war button against the local
// game and guild-battle servers, with a second player logged in beside: the chairman registers
// the league in the sign-up phase, both players sign up, the chairman changes the fighting order
// in the adjustment phase (and is refused once the phase is over), the war is fought, a record
// is replayed through the versus clip and the battle returns to the war tab; the rank rewards
// are claimed once. A tab switch in each state of the war connection leaves nothing behind.
#include "login/ClientDriver.h"
#include "support/PeerClient.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesWarEvents.h"
#include "app/screens/Leagues/LeaguesEnter.h"
#include "app/screens/Leagues/LeaguesFightRecord.h"
#include "app/screens/Leagues/LeaguesLayer.h"
#include "app/screens/Leagues/LeaguesReward.h"
#include "app/screens/kit/GuildBattleLink.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"

#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"
#include "pro_guild_fight.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using logintest::ClientDriver;
constexpr std::int64_t kLeagueWarOwnLeague = devserver::LeagueService::kFirstLeagueId;
// 12:00 of a server day (UTC+8): the sign-up phase.
constexpr std::int64_t kNoon = 1767240000;

class LeagueWarRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.clock = [this] { return now; };
      o.leagueWarPhase.reset();  // the phases follow the clock above
      o.stageBattles = logintest::sampleStageBattles();
      o.heard = [this](std::uint32_t cmd) { heard.push_back(cmd); };
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
    peer = std::make_unique<testsupport::PeerClient>(driver->game().port(), "partner", ClientDriver::digestKey());
    ASSERT_TRUE(until([&] { return peer->count(game_cmd::SLogin) == 1; }));
    // The other player joins the chairman's league (accepted by the server as the chairman would).
    pro_guild::CRequestJoinGuild apply;
    apply.set_guild_id(kLeagueWarOwnLeague);
    peer->send(game_cmd::CRequestJoinGuild, &apply);
    ASSERT_TRUE(until([&] { return peer->count(game_cmd::SRequestJoinGuild) == 1; }));
    pro_guild::CDealJoinRequest deal;
    deal.add_player_id(partner());
    deal.set_is_accept(true);
    driver->client().link().net().sendMessage(game_cmd::CDealJoinRequest, &deal);
    ASSERT_TRUE(until([&] { return driver->game().leagues().leagueOf(partner()) != nullptr; }));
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
  std::int64_t partner() { return driver->game().secondPlayer().player_id(); }
  std::int64_t me() { return driver->game().player().info.player_id(); }
  app::LeaguesData& data() { return driver->client().link().leagues(); }
  app::LeaguesFightData& fight() { return driver->client().link().leagueFight(); }
  devserver::LeagueWarService& war() { return driver->game().leagueWar(); }
  app::LeaguesLayer* window() { return dynamic_cast<app::LeaguesLayer*>(driver->find("LeaguesLayer")); }
  template <class T>
  T* popup(const char* name) {
    return dynamic_cast<T*>(driver->find(name));
  }
  std::string text(app::UiMap& map, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(map.find(name));
    return label ? label->string() : "<none>";
  }
  bool tapIn(app::UiMap& map, const std::string& name) {
    auto* node = map.find(name);
    return node && node->isVisible() && driver->tap(*node);
  }
  std::string shown() { return window() && window()->content() ? window()->content()->name() : ""; }
  // No request of the war link awaits its reply (its overlay, which takes every touch, is gone).
  bool idle() {
    auto* link = window() ? window()->war().link() : nullptr;
    return link && link->net().wait_count() == 0 && driver->client().link().net().impl().wait_count() == 0;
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
  bool pressTab(int tab) {
    if (!tapIn(window()->uimap(), "Button_tab_" + std::to_string(tab))) return false;
    driver->settle();
    return window()->tab() == tab;
  }
  // The home screen's war button (shown while the war is open and the player in a league).
  void openWarFromHome() {
    ASSERT_TRUE(driver->tap("Button_league_war"));
    ASSERT_TRUE(until([&] { return window() && window()->tab() == 6; }));
  }
  // Whether the war tab has left anything behind: link, listeners, reply handlers.
  void expectNothingLeft() {
    auto& net = driver->client().link().net().impl();
    EXPECT_EQ(window()->war().link(), nullptr);
    EXPECT_EQ(window()->war().listenerCount(), 0u);
    EXPECT_EQ(window()->war().gameHandlerCount(), 0u);
    EXPECT_FALSE(net.hasCallback(game_cmd::SBattlePasscode));
    EXPECT_FALSE(net.hasCallback(game_cmd::SGuildPlayerReg));
    EXPECT_FALSE(net.hasCallback(game_cmd::SGetGuildRankRewardData));
    EXPECT_TRUE(fight().GetLeaguesList().empty());
    // A named event of the war now reaches no one: no request goes out.
    const auto sent = driver->guildBattle().received().size();
    engine::eventDispatcher().dispatchCustom(app::league_war_event::LookFightRecord);
    driver->runUntil([] { return false; }, 5);
    EXPECT_EQ(driver->guildBattle().received().size(), sent);
    EXPECT_TRUE(until([&] { return driver->guildBattle().openClients() == 0; }, 60)) << "the socket is closed";
  }
  void shoot(const std::string& name) { EXPECT_TRUE(driver->screenshot("leagues/" + name)); }

  std::int64_t now = kNoon;
  std::vector<std::uint32_t> heard;  // the game server's requests
  std::unique_ptr<ClientDriver> driver;
  std::unique_ptr<testsupport::PeerClient> peer;
};

}  // namespace

TEST_F(LeagueWarRoad, RegisteredSignedUpReorderedFoughtAndReplayedBackToTheWarTab) {
  ASSERT_TRUE(data().GetIsOpen()) << "12:00 is the sign-up phase";
  ASSERT_NO_FATAL_FAILURE(openWarFromHome());
  // The chairman of an unregistered league in the sign-up phase: the panel with the popup over it.
  ASSERT_TRUE(until([&] { return popup<app::LeaguesEnter>("LeaguesEnter") != nullptr; }));
  EXPECT_EQ(shown(), "LeagueBaoMing");
  EXPECT_EQ(window()->baoMing().mode(), 3);
  EXPECT_TRUE(window()->baoMing().map().find("Button_jifen_1")->isVisible());
  driver->settle();
  shoot("league_war_register");
  ASSERT_TRUE(tapIn(popup<app::LeaguesEnter>("LeaguesEnter")->uimap(), "Button_baoming"));
  ASSERT_TRUE(until([&] { return shown() == "LeaguesWaitSign" && idle(); }));
  EXPECT_TRUE(war().registered(kLeagueWarOwnLeague));
  EXPECT_TRUE(toast("成功"));
  EXPECT_TRUE(fight().GetIsCanBaoMing()) << "the sign-up red point turns on";
  auto& sign = window()->war().waitSign();
  EXPECT_EQ(sign.state(), 0);
  EXPECT_TRUE(sign.map().find("Image_hongdian_1")->isVisible());

  // The chairman signs up: the button turns to the update and the red point goes.
  ASSERT_TRUE(tapIn(sign.map(), "Button_baoming"));
  ASSERT_TRUE(until([&] { return sign.rows().size() == 1 && idle(); }));
  EXPECT_EQ(sign.state(), 1);
  EXPECT_FALSE(fight().GetIsCanBaoMing());
  EXPECT_EQ(text(sign.map(), "Text_baoming"), "更新陣容");
  // The other player signs up on the game server; refreshing the lineup reloads the list.
  peer->send(game_cmd::CGuildPlayerReg);
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SGuildPlayerReg) == 1; }));
  ASSERT_TRUE(tapIn(sign.map(), "Button_baoming"));
  ASSERT_TRUE(until([&] { return sign.rows().size() == 2 && idle(); }));
  EXPECT_EQ(sign.state(), 1) << "an update leaves the button as it was";
  EXPECT_EQ(war().fighters(kLeagueWarOwnLeague), (std::vector<std::int64_t>{me(), partner()}));
  EXPECT_EQ(text(sign.rows()[1], "Text_player_name_N"), "晨光旅人");
  // Both accounts play the sample lineup: their rows show its power as the client reckons it.
  const auto power = std::to_string(static_cast<long long>(app::TeamPower(driver->client().link().data()).getTeamPower()));
  EXPECT_NE(power, "0");
  EXPECT_EQ(text(sign.rows()[0], "Text_player_power_N"), power);
  EXPECT_EQ(text(sign.rows()[1], "Text_player_power_N"), power);
  EXPECT_FALSE(sign.rows()[0].find("Button_tiaozheng_zd")->isVisible());
  driver->settle();
  shoot("league_war_signup");

  // 20:10, the adjustment phase: choosing the tab again opens a new connection to the match-up.
  now = kNoon + 8 * 3600 + 600;
  const int logins = driver->guildBattle().acceptedConnections();
  ASSERT_TRUE(pressTab(1));
  ASSERT_TRUE(pressTab(6));
  ASSERT_TRUE(until([&] { return shown() == "LeaguesEnterNot" && idle(); }));
  EXPECT_EQ(driver->guildBattle().acceptedConnections(), logins + 1);
  auto& match = window()->war().enterNot();
  EXPECT_NE(text(match.map(), "Text_league_name_2"), "???") << "a league of sample players meets ours";
  EXPECT_FALSE(match.map().find("Image_wenhao")->isVisible());
  EXPECT_EQ(text(match.map(), "Text_player_num_1"), "參戰人數：2");
  EXPECT_FALSE(match.map().find("Image_win_1")->isVisible());
  ASSERT_TRUE(match.map().find("Button_tiaozheng")->isVisible()) << "the chairman in phase 2";
  driver->settle();
  shoot("league_war_matchup");

  // The order editor: open (list loaded), move the second up, confirm; the server keeps it.
  ASSERT_TRUE(tapIn(match.map(), "Button_tiaozheng"));
  ASSERT_TRUE(until([&] { return match.rows().size() == 2 && idle(); }));
  EXPECT_EQ(match.adjustment(), 0);
  EXPECT_FALSE(match.rows()[0].find("Button_tiaozheng_zd")->isVisible());
  ASSERT_TRUE(tapIn(match.rows()[1], "Button_tiaozheng_zd"));
  EXPECT_EQ(match.adjustment(), 2);
  EXPECT_EQ(fight().PlayerIDTable(), (std::vector<std::int64_t>{partner(), me()}));
  driver->settle();
  shoot("league_war_order");
  ASSERT_TRUE(tapIn(match.map(), "Button_tiaozheng"));
  ASSERT_TRUE(until([&] { return match.adjustment() == 0 && war().fighters(kLeagueWarOwnLeague).front() == partner(); }));
  ASSERT_TRUE(until([&] { return match.rows().size() == 2 && idle(); }));
  EXPECT_EQ(text(match.rows()[0], "Text_player_name_N"), "晨光旅人");

  // The phase ends while the editor is open: a new order is refused and stays on screen.
  now = kNoon + 9 * 3600 + 2400;  // 21:40
  ASSERT_TRUE(tapIn(match.rows()[1], "Button_tiaozheng_zd"));
  ASSERT_TRUE(tapIn(match.map(), "Button_tiaozheng"));
  ASSERT_TRUE(until([&] { return toast("這個活動還沒開放呢") && idle(); }));
  EXPECT_EQ(match.adjustment(), 2);
  EXPECT_EQ(fight().PlayerIDTable(), (std::vector<std::int64_t>{me(), partner()}));
  EXPECT_EQ(war().fighters(kLeagueWarOwnLeague).front(), partner()) << "the server kept the saved order";

  // Fought: the result and the records; one record replayed through the versus clip.
  ASSERT_TRUE(pressTab(1));
  ASSERT_TRUE(pressTab(6));
  ASSERT_TRUE(until([&] { return shown() == "LeaguesEnterNot" && idle(); }));
  auto& result = window()->war().enterNot();
  EXPECT_TRUE(result.map().find("Image_win_1")->isVisible());
  EXPECT_FALSE(result.map().find("Button_tiaozheng")->isVisible()) << "no reordering after phase 2";
  ASSERT_TRUE(tapIn(result.map(), "Button_zhanbao_1"));
  ASSERT_TRUE(until([&] { return popup<app::LeaguesFightRecord>("LeaguesFightRecord") != nullptr && idle(); }));
  auto* records = popup<app::LeaguesFightRecord>("LeaguesFightRecord");
  ASSERT_EQ(records->rows().size(), 2u) << "two fighters against the sample players' first two";
  EXPECT_EQ(text(records->rows()[0], "Text_me_name_N"), "晨光旅人");
  driver->settle();
  shoot("league_war_records");
  // The player watches at the fastest speed the battle offers.
  engine::KeyValueStore::shared().setDouble("Time_Scale", 3);
  ASSERT_TRUE(tapIn(records->rows()[0], "Button_video"));
  ASSERT_TRUE(until([&] { return driver->find("PvPStartAnimation") != nullptr; }, 300)) << driver->alertText();
  ASSERT_TRUE(until([&] { return driver->sceneName() == "BattleScene"; }, 2000));
  EXPECT_TRUE(until([&] { return driver->sceneName() == "HomeScene" && window() && window()->tab() == 6; }, 60000))
      << "the replay returns home to the war tab; now " << driver->sceneName() << " after " << driver->scenes().size()
      << " scenes, last " << driver->scenes().back() << " window " << (window() != nullptr);
  EXPECT_EQ(driver->client().link().stage().tollgate.current_tollgate_id, 0);
  // The window came back without new league requests and opens a new war connection.
  ASSERT_TRUE(until([&] { return shown() == "LeaguesEnterNot" && idle(); }));

  // The rank rewards: two tiers claimable, one claimed once.
  ASSERT_TRUE(tapIn(window()->war().enterNot().map(), "Button_jifen_1"));
  ASSERT_TRUE(until([&] { return popup<app::LeaguesReward>("LeaguesReward") != nullptr && idle(); }));
  auto* reward = popup<app::LeaguesReward>("LeaguesReward");
  ASSERT_EQ(reward->order().size(), 6u);
  EXPECT_TRUE(fight().GetIsCanReceive());
  driver->settle();
  shoot("league_war_rewards");
  ASSERT_TRUE(tapIn(reward->rows()[0], "Button_receive"));
  ASSERT_TRUE(until([&] { return reward->flags()[0] == 1 && idle(); }));
  EXPECT_EQ(reward->order().back(), 1) << "the claimed tier goes to the bottom";
  EXPECT_EQ(driver->game().leagueWar().rewarded(me()), 1);
  EXPECT_TRUE(reward->rows().back().find("Image_receive")->isVisible());
}

TEST_F(LeagueWarRoad, ATabSwitchInEveryStateOfTheConnectionLeavesNothingBehind) {
  ASSERT_NO_FATAL_FAILURE(openWarFromHome());
  ASSERT_TRUE(until([&] { return popup<app::LeaguesEnter>("LeaguesEnter") != nullptr; }));
  // The registration popup covers the tabs; the switch comes from the window itself.
  window()->PressCheckBox(1);
  driver->settle();
  expectNothingLeft();
  EXPECT_EQ(popup<app::LeaguesEnter>("LeaguesEnter"), nullptr) << "the war's popup goes with it";

  // Asking for the pass, connecting, logging in, open: one tab switch in each.
  using State = packages::net::GlobalNet::State;
  for (State state : {State::AskingPass, State::Connecting, State::LoggingIn, State::Open}) {
    SCOPED_TRACE(static_cast<int>(state));
    window()->PressCheckBox(6);
    ASSERT_NE(window()->war().link(), nullptr);
    ASSERT_TRUE(until([&] { return !window()->war().link() || window()->war().link()->net().state() >= state; }, 600));
    ASSERT_NE(window()->war().link(), nullptr);
    window()->PressCheckBox(2);
    expectNothingLeft();
    // Replies still on their way find nobody.
    driver->runUntil([] { return false; }, 30);
    EXPECT_EQ(shown(), "LeaguesMember");
  }

  // A lost link: the alert, no overlay left, nothing sent on it; the tab again starts anew.
  window()->PressCheckBox(6);
  ASSERT_TRUE(until([&] { return shown() == "LeagueBaoMing"; }));
  driver->guildBattle().closeClients();
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("與聯盟戰伺服器的連接已斷開"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_OK"));
  EXPECT_EQ(window()->war().link()->net().wait_count(), 0);
  EXPECT_FALSE(window()->war().link()->send(battle_cmd::CIsGuildReg));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  ASSERT_TRUE(driver->answer("Button_OK"));
  window()->PressCheckBox(6);
  ASSERT_TRUE(until([&] { return shown() == "LeagueBaoMing" && window()->war().link()->net().loggedIn(); }));
  window()->OnExit();
  driver->settle();
  EXPECT_EQ(driver->find("LeaguesLayer"), nullptr);
  EXPECT_TRUE(until([&] { return driver->guildBattle().openClients() == 0; }, 60));
}

// Logged in 20 seconds before the war opens at 10:00.
class LeagueWarBeforeOpening : public LeagueWarRoad {
 protected:
  static constexpr std::int64_t kOpening = kNoon - 2 * 3600;
  LeagueWarBeforeOpening() { now = kOpening - 20; }
  int asked() { return static_cast<int>(std::count(heard.begin(), heard.end(), game_cmd::CGetActiveOpenStatus)); }
};

// The open flag of the login says the war is shut: when the tab's countdown ends it asks the
// server again and, the war open now, enters it as if the tab had been chosen then.
TEST_F(LeagueWarBeforeOpening, TheTabCountsDownToTheOpeningAndThenEntersTheWar) {
  EXPECT_FALSE(data().GetIsOpen());
  EXPECT_EQ(driver->find("Button_league_war"), nullptr) << "the home screen offers no war before it opens";
  ASSERT_TRUE(driver->tap("Button_lianmeng"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }));
  ASSERT_TRUE(pressTab(6));
  EXPECT_EQ(window()->baoMing().mode(), 1);
  EXPECT_EQ(window()->war().link(), nullptr);
  const std::string first = text(window()->baoMing().map(), "Text_no");
  EXPECT_TRUE(first.rfind("距離聯盟戰開啟：00:00:", 0) == 0) << first;
  shoot("league_war_countdown");
  const int before = asked();
  driver->runUntil([] { return false; }, 120);
  EXPECT_EQ(asked(), before) << "nothing is asked while the countdown runs";

  // Both clocks reach the opening: the countdown ends and asks once.
  now = kOpening + 1;
  app::global::ServerTime().setTime(kOpening + 1);
  ASSERT_TRUE(until([&] { return asked() == before + 1; }, 300)) << "the end of the countdown asks nothing";
  ASSERT_TRUE(until([&] { return window()->war().link() != nullptr && window()->war().link()->net().loggedIn(); }, 600))
      << text(window()->baoMing().map(), "Text_no");
  EXPECT_TRUE(data().GetIsOpen());
  EXPECT_EQ(window()->tab(), 6);
  EXPECT_EQ(driver->guildBattle().acceptedConnections(), 1);
  driver->runUntil([] { return false; }, 120);
  EXPECT_EQ(asked(), before + 1);
  shoot("league_war_opened");
}

// Logged in while yesterday's war shows its results, up to the server's midnight (UTC+8).
class LeagueWarAcrossMidnight : public LeagueWarRoad {
 protected:
  static constexpr std::int64_t kMidnight = kNoon + 12 * 3600;
  LeagueWarAcrossMidnight() { now = kMidnight - 600; }
};

// The client kept open across the midnight asks for the war's flag again: the tab then counts
// down to today's opening at 10:00 instead of entering yesterday's war.
TEST_F(LeagueWarAcrossMidnight, TheTabCountsDownToTodaysWarAfterTheServersMidnight) {
  ASSERT_TRUE(data().GetIsOpen()) << "the login's flag: yesterday's war is open";
  now = kMidnight + 1;
  driver->moveClientClock(kMidnight - 1);
  ASSERT_TRUE(until([&] { return !data().GetIsOpen(); }, 300)) << "yesterday's open flag kept";
  const std::int64_t tenHours = 10 * 3600;
  EXPECT_LE(data().GetOpenTime(), tenHours + 2);
  EXPECT_GT(data().GetOpenTime(), tenHours - 60);
  ASSERT_TRUE(driver->tap("Button_lianmeng"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }));
  ASSERT_TRUE(pressTab(6));
  EXPECT_EQ(window()->baoMing().mode(), 1);
  EXPECT_EQ(window()->war().link(), nullptr);
  const std::string shown = text(window()->baoMing().map(), "Text_no");
  EXPECT_TRUE(shown.rfind("距離聯盟戰開啟：10:00:", 0) == 0 || shown.rfind("距離聯盟戰開啟：09:59:", 0) == 0) << shown;
  EXPECT_EQ(driver->guildBattle().acceptedConnections(), 0);
}
