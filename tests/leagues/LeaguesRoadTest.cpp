// The league screens as a player reaches them from the home screen against the local server,
// with a second player logged in beside: the chairman's six tabs with their requests and one
// refusal, then a league dissolved, a new one created from the list, the other player's request
// seen and accepted.
#include "login/ClientDriver.h"
#include "support/PeerClient.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/screens/Leagues/LeaguesAppLayer.h"
#include "app/screens/Leagues/LeaguesCreate.h"
#include "app/screens/Leagues/LeaguesLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;
// Plays the league screens through the real client by tapping nodes in its scene, against a local
// server that the test can also read directly. A test taps, runs frames with until() until the
// answer has arrived, then compares what the screen shows, what the client's league data holds and
// what the server holds. A second player is connected beside the client and is polled from the
// same loop. Steps build on each other within a test, so moving one changes the counts and names
// that later steps expect.
constexpr std::int64_t kLeaguesOwnLeague = devserver::LeagueService::kFirstLeagueId;

// Each test starts its own server and client. The screen helpers return null or false for
// something not on screen, so a missing node fails a check at the step that needed it.
class LeaguesRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    // Has to be set before the driver is built from setup. The lambda reads now through the
    // fixture, so the server stays at one fixed time for the whole test.
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.clock = [this] { return now; };
      o.leagueWarPhase.reset();  // the war's phases follow the clock above
    };
    driver = std::make_unique<ClientDriver>(setup);
    // The guide value and the config file are set before the client starts and logs in, so that
    // both are in place from its first request.
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
    // Connects to the same server as a separate player. It must exist before until() is first
    // used, because until() polls it every time.
    peer = std::make_unique<testsupport::PeerClient>(driver->game().port(), "partner", ClientDriver::digestKey());
    ASSERT_TRUE(until([&] { return peer->count(game_cmd::SLogin) == 1; }));
    driver->settle();
  }
  // Polls the peer before testing the condition, since nothing else here reads the peer's
  // messages. Gives false when the condition is not met within the given number of frames.
  bool until(const std::function<bool()>& done, int frames = 600) {
    return driver->runUntil(
        [&] {
          peer->poll();
          return done();
        },
        frames);
  }
  // The client's copy of the league, while server() below gives the server's own records.
  // Comparing the two shows that an answer was both sent and applied.
  app::LeaguesData& data() { return driver->client().link().leagues(); }
  devserver::LeagueService& server() { return driver->game().leagues(); }
  std::int64_t me() { return driver->game().player().info.player_id(); }
  std::int64_t partner() { return driver->game().secondPlayer().player_id(); }
  // Looked up anew on every call, so it follows a window that is closed and opened again, and is
  // null while none is shown. Don't keep the pointer across such a change.
  app::LeaguesLayer* window() { return dynamic_cast<app::LeaguesLayer*>(driver->find("LeaguesLayer")); }
  app::LeaguesAppLayer* list() { return dynamic_cast<app::LeaguesAppLayer*>(driver->find("LeaguesAppLayer")); }
  std::string text(app::UiMap& map, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(map.find(name));
    return label ? label->string() : "<none>";
  }
  // A hidden node counts as not tappable, so a button the player cannot see fails the step.
  bool tapIn(app::UiMap& map, const std::string& name) {
    auto* node = map.find(name);
    return node && node->isVisible() && driver->tap(*node);
  }
  // Works for a player in a league; without one the same home button opens the league list
  // instead. The window can exist before its content does, so both are awaited.
  bool openWindow() {
    if (!driver->tap("Button_lianmeng")) return false;
    const bool open = until([&] { return window() && window()->content(); });
    driver->settle();
    return open;
  }
  // Needs an open window. Besides the tap it checks that the window really changed to that tab.
  bool pressTab(int tab) {
    if (!tapIn(window()->uimap(), "Button_tab_" + std::to_string(tab))) return false;
    driver->settle();
    return window()->tab() == tab;
  }
  // Whether a toast with the text shows.
  bool toast(const std::string& wanted) {
    // Searches the whole running scene but counts only texts named as toast labels, so the same
    // words on a button do not match. Part of a text is enough: "成功" also finds "操作成功". It does
    // not wait, so use it inside until() when the toast depends on the server.
    bool found = false;
    // A std::function rather than auto, because the lambda calls itself for the children.
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (auto* t = dynamic_cast<engine::Text*>(&n); t && n.name() == "Text_tip_N" && t->string().find(wanted) != std::string::npos)
        found = true;
      for (const auto& c : n.children()) walk(*c);
    };
    if (auto* scene = engine::Director::instance().runningScene()) walk(*scene);
    return found;
  }
  void shoot(const std::string& name) { EXPECT_TRUE(driver->screenshot("leagues/" + name)); }

  // 43200 seconds after 00:00 in UTC+8, so 12:00, which is in the war's sign-up phase.
  std::int64_t now = 1767240000;
  std::unique_ptr<ClientDriver> driver;
  // Declared after the driver so that it is destroyed first, while the server it is connected to
  // still exists.
  std::unique_ptr<testsupport::PeerClient> peer;
};

TEST_F(LeaguesRoad, TheChairmanWorksEveryTabAndTheServerAgrees) {
  ASSERT_TRUE(openWindow());
  EXPECT_EQ(window()->tab(), 1);
  auto& info = window()->information().map();
  EXPECT_EQ(text(info, "Text_league_name"), "星辰聯盟");
  EXPECT_EQ(text(info, "Text_palyer_num_N"), "成員：4/26") << "the list's entries against level 3's limit";
  EXPECT_EQ(text(info, "Text_jiesan"), "解散聯盟");
  shoot("league_information");

  // Members: own row first; promote at once, kick after the question.
  ASSERT_TRUE(pressTab(2));
  auto& rows = window()->member().rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(text(rows[0], "Text_player_name_N"), "Dev Player");
  EXPECT_FALSE(rows[0].find("Button_up")->isVisible()) << "nothing on the own row";
  shoot("league_members");
  // Finds a row by name among the current rows each time, because a promotion or a kick may change
  // their order or number. Gives null for a name not listed, so callers that dereference it need
  // the member to be present.
  auto rowOf = [&](const std::string& name) -> app::UiMap* {
    for (auto& row : window()->member().rows())
      if (text(row, "Text_player_name_N") == name) return &row;
    return nullptr;
  };
  ASSERT_TRUE(tapIn(*rowOf("阿澤"), "Button_up"));
  // Waits for the server's rank and the label together, since the server changes before the client
  // has drawn its answer.
  ASSERT_TRUE(until([&] { return server().member(20012)->rank == 2 && text(*rowOf("阿澤"), "Text_player_zhiwei_N") == "副盟主"; }));
  EXPECT_TRUE(toast("操作成功"));
  // The kick button only asks. The row disappears after the question is answered with yes.
  ASSERT_TRUE(tapIn(*rowOf("路人甲"), "Button_46_1"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(until([&] { return window()->member().rows().size() == 3; }));
  EXPECT_EQ(server().member(20013), nullptr);
  EXPECT_EQ(data().GetLeaguesList().size(), 3u);

  // Donation: a kind first; the second of the day is refused with its code.
  ASSERT_TRUE(pressTab(3));
  auto& donate = window()->donate().map();
  // With no kind chosen the client refuses by itself, so the toast is expected right after the
  // tap, without until().
  ASSERT_TRUE(tapIn(donate, "Button_juanxian"));
  EXPECT_TRUE(toast("請先選擇捐獻方式"));
  ASSERT_TRUE(tapIn(donate, "Image_click_1"));
  ASSERT_TRUE(tapIn(donate, "Button_juanxian"));
  // The donated kind reaches the client's data with the server's answer, so the values compared
  // below are read after both sides have changed.
  ASSERT_TRUE(until([&] { return data().GetMyContributionType() == 1; }));
  EXPECT_EQ(data().GetDonateProgress(), server().league(kLeaguesOwnLeague)->progress);
  EXPECT_EQ(data().GetMyTotalContribution(), server().member(me())->personal);
  EXPECT_EQ(text(donate, "Text_loading"), "今日進度：26");
  shoot("league_donation");
  EXPECT_FALSE(driver->toastShown()) << "the picture waits until the toasts over the cards have gone";
  // The kind chosen before still counts, so this tap reaches the server and is refused there. That
  // is why its toast is awaited.
  ASSERT_TRUE(tapIn(donate, "Button_juanxian"));
  ASSERT_TRUE(until([&] { return toast("次數已經用完啦"); }));
  EXPECT_EQ(data().GetDonateProgress(), 26) << "a refusal changes nothing";
  // Chest 1 is reached: claimed once; chest 4 is not: its popup shows.
  ASSERT_TRUE(tapIn(donate, "Button_chest_1"));
  // The client's mark is awaited first, then the server's set of claimed chests is checked for the
  // same chest.
  ASSERT_TRUE(until([&] { return data().IsChestClaimed(1); }));
  EXPECT_EQ(server().member(me())->chests.count(1), 1u);
  ASSERT_TRUE(tapIn(donate, "Button_chest_4"));
  ASSERT_TRUE(until([&] { return driver->find("LeaguesBox") != nullptr; }));
  driver->settle();
  shoot("league_chest");
  // The popup closes when tapped itself, and it has to be gone before the next tab can be worked
  // on.
  ASSERT_TRUE(driver->tap(*driver->find("LeaguesBox")));
  ASSERT_TRUE(until([&] { return driver->find("LeaguesBox") == nullptr; }));

  // Skills: learn, then the chairman's research view.
  ASSERT_TRUE(pressTab(4));
  auto& skill = window()->skill().map();
  // The first number is the level this player has learned: one tap turns 2/4 into 3/4, and the
  // server then holds 3.
  EXPECT_EQ(text(skill, "Text_leve_1_N"), "等級：2/4");
  ASSERT_TRUE(tapIn(skill, "Button_Skill_LevelUp_1"));
  ASSERT_TRUE(until([&] { return text(skill, "Text_leve_1_N") == "等級：3/4"; }));
  EXPECT_EQ(server().member(me())->learned[1], 3);
  // Compares the remaining contribution on both sides rather than with a fixed cost, so a change
  // of price in the data does not break the test.
  EXPECT_EQ(data().GetMyTotalContribution(), server().member(me())->personal);
  shoot("league_skills");
  ASSERT_TRUE(tapIn(skill, "Button_Skill_President_4"));
  EXPECT_EQ(window()->skill().view(), 3);
  shoot("league_skills_research");

  // Applications: accept one.
  ASSERT_TRUE(pressTab(5));
  ASSERT_EQ(window()->application().rows().size(), 2u);
  shoot("league_applications");
  ASSERT_TRUE(tapIn(window()->application().rows()[0], "Button_yes"));
  ASSERT_TRUE(until([&] { return window()->application().rows().size() == 1; }));
  // The first row is player 20021, whom the server now places in this league. The client's member
  // list grows with it, from the 3 left after the kick to 4.
  EXPECT_EQ(server().leagueOf(20021)->id, kLeaguesOwnLeague);
  EXPECT_EQ(data().GetLeaguesList().size(), 4u);

  // The war tab in the sign-up phase (12:00): the chairman is asked to register; later keeps
  // the not-registered panel.
  ASSERT_TRUE(pressTab(6));
  ASSERT_TRUE(until([&] { return driver->find("LeaguesEnter") != nullptr; }));
  driver->settle();
  // "Later" closes the question without registering, which the server's state confirms below.
  ASSERT_TRUE(tapIn(dynamic_cast<app::UILayer*>(driver->find("LeaguesEnter"))->uimap(), "Button_shbm"));
  driver->settle();
  EXPECT_EQ(driver->find("LeaguesEnter"), nullptr);
  EXPECT_EQ(window()->content()->name(), "LeagueBaoMing");
  EXPECT_EQ(window()->baoMing().mode(), 3);
  EXPECT_FALSE(driver->game().leagueWar().registered(kLeaguesOwnLeague));
  shoot("league_war_unregistered");

  // The notice, through the letter editor: sent as typed, leading blanks kept.
  ASSERT_TRUE(pressTab(1));
  ASSERT_TRUE(tapIn(window()->information().map(), "Button_announcement"));
  ASSERT_TRUE(until([&] { return driver->find("PrivateLetter") != nullptr; }));
  driver->settle();
  auto* editor = dynamic_cast<app::UILayer*>(driver->find("PrivateLetter"));
  // Fills the field directly instead of typing. The two leading blanks are part of the check: the
  // label, the server and the client's data must all keep them.
  dynamic_cast<engine::TextField*>(editor->uimap().find("TextField_1"))->setString("  今晚八點聯盟戰，準時上線！");
  ASSERT_TRUE(tapIn(editor->uimap(), "Button_fasong"));
  ASSERT_TRUE(until([&] { return text(window()->information().map(), "Text_announcement_N") == "  今晚八點聯盟戰，準時上線！"; }));
  EXPECT_EQ(server().league(kLeaguesOwnLeague)->notice, "  今晚八點聯盟戰，準時上線！");
  EXPECT_EQ(data().GetLeaguesNotice(), "  今晚八點聯盟戰，準時上線！");

  // Rename from the information tab.
  ASSERT_TRUE(tapIn(window()->information().map(), "Button_change_name"));
  // The same layer serves for renaming here and for creating a league in the other test. It is
  // found right after the tap, without waiting for the server.
  auto* rename = dynamic_cast<app::LeaguesCreate*>(driver->find("LeaguesCreate"));
  ASSERT_NE(rename, nullptr);
  driver->settle();
  shoot("league_rename");
  dynamic_cast<engine::TextField*>(rename->uimap().find("TextField_name"))->setString("星辰之光");
  ASSERT_TRUE(tapIn(rename->uimap(), "Button_yes"));
  ASSERT_TRUE(until([&] { return text(window()->information().map(), "Text_league_name") == "星辰之光"; }));
  EXPECT_EQ(server().league(kLeaguesOwnLeague)->name, "星辰之光");
}

TEST_F(LeaguesRoad, ALeagueCreatedFromTheListTakesTheOtherPlayersRequest) {
  ASSERT_TRUE(openWindow());
  ASSERT_TRUE(tapIn(window()->information().map(), "Button_jiesan"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  ASSERT_TRUE(driver->answer("Button_YES"));
  // The window closes by itself once the league is gone. After that the client's league id is 0
  // and the server finds no league for the player.
  ASSERT_TRUE(until([&] { return window() == nullptr; }));
  EXPECT_EQ(data().Getid(), 0);
  EXPECT_EQ(server().leagueOf(me()), nullptr);

  ASSERT_TRUE(driver->tap("Button_lianmeng"));
  // Without a league the home button leads to the list, whose rows may be read once it reports
  // ready.
  ASSERT_TRUE(until([&] { return list() && list()->ready(); }));
  driver->settle();
  ASSERT_EQ(list()->rows().size(), 3u);
  shoot("league_list");

  // Search by name: an unknown name keeps the popup; a found league replaces the rows.
  ASSERT_TRUE(tapIn(list()->uimap(), "Button_search"));
  ASSERT_TRUE(until([&] { return driver->find("LeaguesSearch") != nullptr; }));
  driver->settle();
  auto* search = dynamic_cast<app::UILayer*>(driver->find("LeaguesSearch"));
  auto* field = dynamic_cast<engine::TextField*>(search->uimap().find("TextField_search_name"));
  ASSERT_TRUE(tapIn(search->uimap(), "Button_search"));
  EXPECT_TRUE(toast("請輸入聯盟名稱")) << "nothing typed, nothing sent";
  field->setString("沒有這個");
  ASSERT_TRUE(tapIn(search->uimap(), "Button_search"));
  // An unknown name is the server's answer, so it is awaited, unlike the empty one. The popup
  // stays open, which is why the same field can be filled again below.
  ASSERT_TRUE(until([&] { return toast("沒有找到這個聯盟"); }));
  EXPECT_NE(driver->find("LeaguesSearch"), nullptr);
  field->setString("月影");
  driver->settle();
  shoot("league_search");
  ASSERT_TRUE(tapIn(search->uimap(), "Button_search"));
  // A hit closes the popup and leaves one row. The search and field pointers must not be used
  // after this.
  ASSERT_TRUE(until([&] { return driver->find("LeaguesSearch") == nullptr && list()->rows().size() == 1; }));
  EXPECT_EQ(text(list()->rows()[0], "Text_message_helth_N"), "月影公會");

  // Counted before the league is created, so the check below measures its price of 500 and not a
  // fixed balance.
  const auto diamonds = driver->game().goods().count(devserver::PlayerGoods::kItem, 2);
  ASSERT_TRUE(tapIn(list()->uimap(), "Button_cj"));
  auto* create = dynamic_cast<app::LeaguesCreate*>(driver->find("LeaguesCreate"));
  ASSERT_NE(create, nullptr);
  driver->settle();
  ASSERT_TRUE(tapIn(create->uimap(), "Image_di_1"));
  ASSERT_TRUE(until([&] { return driver->find("LeaguesSelectIcon") != nullptr; }));
  auto* picker = dynamic_cast<app::UILayer*>(driver->find("LeaguesSelectIcon"));
  driver->settle();
  shoot("league_icon_picker");
  // Picking an icon and confirming it are two steps. The creation popup takes the icon over on the
  // confirmation.
  ASSERT_TRUE(tapIn(picker->uimap(), "Image_di_3"));
  ASSERT_TRUE(tapIn(picker->uimap(), "Button_yes"));
  EXPECT_EQ(create->icon(), 3);
  // An empty name is refused here; the server decides the rest.
  ASSERT_TRUE(tapIn(create->uimap(), "Button_yes"));
  EXPECT_TRUE(toast("請輸入聯盟名稱"));
  dynamic_cast<engine::TextField*>(create->uimap().find("TextField_name"))->setString("新星聯盟");
  shoot("league_create");
  ASSERT_TRUE(tapIn(create->uimap(), "Button_yes"));
  // Success replaces the list with the league window on its first tab, so the list and the
  // creation popup are both finished with here.
  ASSERT_TRUE(until([&] { return window() && window()->tab() == 1 && list() == nullptr; }));
  // Points into the server's own data and is used to the end of the test, so the league must not
  // be dissolved in between.
  const auto* mine = server().leagueOf(me());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->icon, 3);
  EXPECT_EQ(data().Getid(), mine->id);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 2), diamonds - 500);
  // The window opened before the member list came back; it comes while the window is shown.
  ASSERT_TRUE(until([&] { return data().GetLeaguesList().size() == 1; }));
  driver->settle();

  // A donation whose answer comes after the player moved on to the skills tab still counts in
  // the league data; that tab only hears "成功".
  ASSERT_TRUE(pressTab(3));
  ASSERT_TRUE(tapIn(window()->donate().map(), "Image_click_1"));
  ASSERT_TRUE(tapIn(window()->donate().map(), "Button_juanxian"));
  // Called directly, without pressTab() and its settling, so the tab changes before until() starts
  // running frames for the answer.
  window()->PressCheckBox(4);
  ASSERT_TRUE(until([&] { return data().GetMyContributionType() == 1; }));
  // The new league's progress is 1 after this one donation, although the donation tab was no
  // longer shown when the answer came.
  EXPECT_EQ(data().GetDonateProgress(), 1);
  EXPECT_EQ(window()->tab(), 4);
  EXPECT_TRUE(toast("成功"));

  // The other player applies: the chairman's league dot lights; the request is accepted.
  pro_guild::CRequestJoinGuild apply;
  apply.set_guild_id(mine->id);
  peer->send(game_cmd::CRequestJoinGuild, &apply);
  // The dot may be lit already: the server's answer to the other player tells that it holds the
  // request.
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SRequestJoinGuild) == 1 && data().isHaveRedPoint; }));
  // Closes the window and opens it again from the home screen, so the applications are read in a
  // window opened after the request had reached the server.
  window()->OnExit();
  ASSERT_TRUE(openWindow());
  ASSERT_TRUE(pressTab(5));
  ASSERT_EQ(window()->application().rows().size(), 1u);
  EXPECT_EQ(text(window()->application().rows()[0], "Text_apply_mingzi_N"), "晨光旅人");
  ASSERT_TRUE(tapIn(window()->application().rows()[0], "Button_yes"));
  // Waits for the server's membership and for the client's list to grow from 1 to 2. It also makes
  // sure that the league dereferenced below is not null.
  ASSERT_TRUE(until([&] { return server().leagueOf(partner()) != nullptr && data().GetLeaguesList().size() == 2; }));
  EXPECT_EQ(server().leagueOf(partner())->id, mine->id);
  EXPECT_TRUE(toast("已接受申請"));
}

}  // namespace
