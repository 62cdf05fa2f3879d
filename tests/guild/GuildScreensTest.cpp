// The association's popups over the packaged layouts, tables and texts, driven through their
// named nodes on fixture state and clocks: what they show, what they refuse with which toast,
// what they send and how they take the replies; and a picture of each.
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/DyGuildWar.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/GuildServices.h"
#include "app/screens/Guilde/GuildFlagChooseLayer.h"
#include "app/screens/Guilde/GuildHallLayer.h"
#include "app/screens/Guilde/GuildInfoLayer.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/Guilde/GuildMemberCheckLayer.h"
#include "app/screens/Guilde/GuildRewardLayer.h"
#include "app/screens/Guilde/GuildSignLayer.h"
#include "app/screens/Guilde/GuildTollgateLayer.h"
#include "app/screens/Guilde/GuildeJoinLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_dine.pb.h"
#include "pro_friend.pb.h"
#include "pro_guild.pb.h"
#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <google/protobuf/text_format.h>

#include <algorithm>

namespace {

using app::UILayer;
namespace Pos = app::Define::Guild_Position;
constexpr std::int64_t kGuildScreensMe = 100;
// The fixed server time the tests start from. Cool-downs and offline times are written as
// distances from it, so the results don't depend on when the tests run.
constexpr std::int64_t kNow = 1767240000;

// Fixture for the popups: one guild state, packaged tables and settable clocks, reached by the
// screens through the installed services. Tests change the fields directly, press nodes by name,
// feed replies and then look at the nodes, the sent requests and the guild state.
class GuildScreens : public uikit::UiKitDataTest {
 protected:
  // The base comes first because it provides the model and packaged config used here. The services
  // are lambdas over the fixture's fields, so a test that changes now, hour or diamonds affects
  // screens that are already open. The record filled in below is the starting point the tests
  // vary.
  void SetUp() override {
    UiKitDataTest::SetUp();
    model->roleData().player_info().player_id = kGuildScreensMe;
    tables = app::loadGuildTables(uikit::packagedConfig());
    guild.setServices({[] { return kGuildScreensMe; }, [this] { return now; }, [this] { return weekday; }, [this] { return hour; },
                       [this]() -> const std::vector<app::GuildRewardRow>& { return tables.rewards; }});
    app::GuildServices services;
    services.guild = &guild;
    services.war = &war;
    services.tables = &tables;
    services.serverNow = [this] { return now; };
    services.serverWeekday = [this] { return weekday; };
    services.serverHour = [this] { return hour; };
    // The device clock is separate from the server clock: the join window's short waits run on
    // this one, while the creation cool-down runs on the server time.
    services.deviceNow = [this] { return device; };
    services.playerDiamonds = [this] { return diamonds; };
    app::GuildServices::install(services);
    auto& g = guild.guild_info;
    g.guild_id = 7001;
    g.name = "星辰聯盟";
    g.level = 3;
    g.exp = 4500;
    g.member_number = 3;
    g.notice = "歡迎加入！";
    g.guild_flag = 3;
    g.chairman_id = 1;
    g.chairman_name = "阿澤";
    g.boss_config_id = 2;
    g.max_boss_config_id = 1;
    g.dialy_contribution = 320;
    member(1, Pos::CHAIRMAN, 40);
    member(kGuildScreensMe, Pos::MEMBER, 35);
    member(7, Pos::VICE_CHAIRMAN, 30);
  }
  void TearDown() override {
    // The installed services hold pointers and lambdas into this fixture, so they are replaced by
    // empty ones before it is destroyed; otherwise a later user would reach dead objects.
    app::GuildServices::install({});
    UiKitDataTest::TearDown();
  }
  // An offline value of 0 stands for online; otherwise it is the server time at which the member
  // left. The energy contribution is ten times the id, which keeps the members' figures apart.
  void member(std::int64_t id, std::string_view position, int level, std::int64_t offline = 0) {
    app::GuildMemberRecord m;
    m.player_id = id;
    m.name = id == kGuildScreensMe ? "Dev Player" : "成員" + std::to_string(id);
    m.position = std::string(position);
    m.level = level;
    m.icon_id = 61;
    m.energy_contrib = 10 * id;
    m.last_offline_time = offline;
    guild.addMemberProto(m);
  }
  // Changes only the player's own record. The chairman with id 1 from SetUp stays one, so a test
  // that needs a single chairman has to demote him itself.
  void as(std::string_view position) { guild.members[kGuildScreensMe].position = std::string(position); }
  // The loop runs to the end without stopping, so of several toasts still on the scene the last in
  // child order wins. With none the result is an empty string.
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  // Counts from the start of the test, not since the last check. Tests that repeat a step
  // therefore take the count before it and compare the difference.
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  std::string lastBody(std::uint32_t cmd) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->cmd == cmd) return it->body;
    return "<none>";
  }
  static std::string label(app::UiMap& map, std::string_view name) { return map.at<engine::Text>(name).string(); }
  // A node that is missing counts as not shown, so a false result doesn't prove that the node
  // exists.
  static bool shown(app::UiMap& map, std::string_view name) {
    auto* node = map.find(name);
    return node != nullptr && node->isVisible();
  }
  // Sets the text directly and skips the input method, so whatever the screen does on typing is
  // not exercised; the notice editor test uses insertText for that.
  static void type(app::UiMap& map, std::string_view field, const std::string& value) {
    map.at<engine::TextField>(field).setString(value);
  }
  static void press(app::UiMap& map, std::string_view name) { tap(*map.find(name)); }
  // Whether a message box on the scene shows the text.
  bool alertWith(const std::string& needle) const {
    bool found = false;
    // The lambda calls itself, which is why it is a named std::function captured by reference. An
    // auto lambda could not refer to itself this way.
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (auto* t = dynamic_cast<engine::Text*>(&n); t && t->string().find(needle) != std::string::npos) found = true;
      for (const auto& c : n.children()) walk(*c);
    };
    for (auto* alert : onScene<app::Alert>()) walk(*alert);
    return found;
  }
  // Clears the boxes between rounds, so that alertWith can't find the text of an earlier one.
  void closeAlerts() {
    for (auto* alert : onScene<app::Alert>()) alert->removeFromParent();
  }

  app::GuildTables tables;
  app::DyGuild guild;
  app::DyGuildWar war;
  // Both clocks stand still until a test moves them; seconds() is used for the screens'
  // animations, and the waits are stepped through these fields.
  std::int64_t now = kNow, device = 1000;
  int weekday = 1, hour = 12, diamonds = 1000;
};

TEST_F(GuildScreens, JoinWindowThrottlesRefreshAndSearch) {
  auto join = UILayer::show<app::GuildeJoinLayer>();
  seconds(0.5f);
  EXPECT_EQ(sentOf(game_cmd::CWaitAcceptList), 1) << "asked on entering";
  ASSERT_TRUE(reply(game_cmd::SWaitAcceptList, pro_friend::SWaitAcceptList()));
  EXPECT_EQ(sentOf(game_cmd::CGuildList), 1) << "the list follows the pending applications";
  press(join->uimap(), "Button_associationRefresh");
  EXPECT_EQ(sentOf(game_cmd::CGuildList), 2) << "the first use passes";
  // Three seconds into a wait of five: the press is refused and the toast names the remaining 2.
  // At exactly five, two seconds later, it passes again.
  device += 3;
  press(join->uimap(), "Button_associationRefresh");
  EXPECT_EQ(toast(), text("guild", "op_time_short").replace(text("guild", "op_time_short").find("%d"), 2, "2"));
  EXPECT_EQ(sentOf(game_cmd::CGuildList), 2);
  device += 2;
  press(join->uimap(), "Button_associationRefresh");
  EXPECT_EQ(sentOf(game_cmd::CGuildList), 3);

  join->changeTab(2);
  auto& search = join->searchMap();
  press(search, "Button_search");
  EXPECT_EQ(sentOf(game_cmd::CSearchGuild), 0) << "an empty search sends nothing";
  type(search, "TextField_input", "12");
  // One second after the empty search. The input is now valid, so only the running wait can hold
  // the request back.
  device += 1;
  press(search, "Button_search");
  EXPECT_EQ(sentOf(game_cmd::CSearchGuild), 0) << "but it started the wait";
  device += 5;
  press(search, "Button_search");
  // Input made only of digits is sent as an id; anything else goes into the name field, as the
  // next search shows.
  EXPECT_EQ(lastBody(game_cmd::CSearchGuild), "guild_id: 12");
  type(search, "TextField_input", "星辰");
  device += 5;
  press(search, "Button_search");
  // rfind with position 0 is a starts-with test. Only the beginning is compared, so the way the
  // body writes Chinese letters doesn't matter.
  EXPECT_EQ(lastBody(game_cmd::CSearchGuild).rfind("name: ", 0), 0u) << "a name is searched as a name";
  ASSERT_TRUE(reply(game_cmd::SSearchGuild, pro_guild::SSearchGuild()));
  EXPECT_EQ(toast(), text("guild", "search_no_ret"));
}

TEST_F(GuildScreens, JoinWindowListsPendingFirstAndCutsLongNotices) {
  auto join = UILayer::show<app::GuildeJoinLayer>();
  seconds(0.5f);
  pro_friend::SWaitAcceptList waiting;
  // Three pending applications with ids 9000 to 9002. They take rows 0 to 2, and the listed guilds
  // follow from row 3.
  for (int i = 0; i < 3; ++i) {
    auto* g = waiting.add_guilds();
    g->set_guild_id(9000 + i);
    g->set_name("等待" + std::to_string(i));
    g->set_level(1);
  }
  ASSERT_TRUE(reply(game_cmd::SWaitAcceptList, waiting));
  pro_guild::SGuildList list;
  auto* a = list.add_guilds();
  a->set_guild_id(9000);  // pending and listed: shown twice
  a->set_name("等待0");
  a->set_level(3);
  a->set_member_number(5);
  a->set_notice("一二三四五六七八九十一二三四五六七八");  // 18 letters
  auto* b = list.add_guilds();
  b->set_guild_id(9100);
  b->set_name("長公告");
  b->set_level(99);
  b->set_notice("一二三四五六七八九十一二三四五六七八九");  // 19 letters
  ASSERT_TRUE(reply(game_cmd::SGuildList, list));
  auto rows = join->listRows();
  // Three pending plus two listed. Guild 9000 is in both replies and isn't merged, which is why
  // the total is 5 and not 4.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(shown(rows[0], "Button_cancel"));
  EXPECT_FALSE(shown(rows[0], "Button_join"));
  EXPECT_TRUE(shown(rows[3], "Button_join"));
  // Eighteen letters still fit whole; the nineteenth is dropped and replaced by dots in the next
  // row. The limit counts letters, not bytes: each of these characters takes three bytes in UTF-8.
  EXPECT_EQ(label(rows[3], "Text_announcement_N"), "公告：一二三四五六七八九十一二三四五六七八");
  EXPECT_EQ(label(rows[4], "Text_announcement_N"), "公告：一二三四五六七八九十一二三四五六七八...");
  // The 26 is the member limit that the packaged table gives for level 3. Level 99 has no row, so
  // the second guild shows only its count, which was never set and is 0.
  EXPECT_EQ(label(rows[3], "Text_memberAmount"), "成員：5/26");
  EXPECT_EQ(label(rows[4], "Text_memberAmount"), "0") << "no st_guild row: the count alone";
  auto* view = dynamic_cast<engine::ScrollView*>(join->uimap().find("ScrollView_joinAssociation"));
  // Five rows stretch the scroll area to 375. An emptied list falls back to 355 below, not to
  // zero.
  EXPECT_FLOAT_EQ(view->innerContainerSize().height, 375);
  // The rows come from two replies, so both have to arrive empty before the list is empty.
  ASSERT_TRUE(reply(game_cmd::SWaitAcceptList, pro_friend::SWaitAcceptList()));
  ASSERT_TRUE(reply(game_cmd::SGuildList, pro_guild::SGuildList()));
  EXPECT_TRUE(join->listRows().empty());
  EXPECT_FLOAT_EQ(view->innerContainerSize().height, 355);
}

TEST_F(GuildScreens, CreatingChecksDiamondsThenTheNameThenTheCoolDown) {
  // An empty record means the player has no association. The time of the last joining is kept
  // outside the record and is set separately further down.
  guild.guild_info = app::GuildRecord{};
  auto join = UILayer::show<app::GuildeJoinLayer>();
  seconds(0.5f);
  join->changeTab(3);
  auto& create = join->createMap();
  EXPECT_EQ(label(create, "Text_diamondConsume_N"), "500");
  // One short of the price, together with a name that would also be refused. The purchase prompt
  // shows that the diamonds are checked before the name.
  diamonds = 499;
  type(create, "TextField_input", "123");
  press(create, "Button_create");
  EXPECT_EQ(payChecks, 1) << "too few diamonds: the purchase prompt, whatever the name";
  // Exactly the price is enough, so the same press now gets as far as the name and refuses it for
  // being a number.
  diamonds = 500;
  press(create, "Button_create");
  EXPECT_EQ(toast(), text("guild", "name_number_err"));
  type(create, "TextField_input", "");
  press(create, "Button_create");
  EXPECT_EQ(toast(), text("guild", "name_err"));
  struct Case {
    std::int64_t ago;
    const char* left;  // the cool-down box's remaining time, or null when the request goes
  };
  // The cool-down is a day of 86400 seconds, and its last second still counts: after 86399 one
  // second is left, after exactly 86400 the box shows zero and still refuses, and only 86401 lets
  // the request go.
  const Case cases[] = {{86399, "00:00:01"}, {86400, "00:00:00"}, {86401, nullptr}};
  for (const auto& c : cases) {
    guild.last_join_guild_time = now - c.ago;
    type(create, "TextField_input", "晨曦");
    const int before = sentOf(game_cmd::CCreateGuild);
    join->tapCreate();
    if (c.left) {
      EXPECT_TRUE(alertWith(c.left)) << c.ago;
      EXPECT_EQ(sentOf(game_cmd::CCreateGuild), before);
      closeAlerts();
    } else {
      EXPECT_EQ(sentOf(game_cmd::CCreateGuild), before + 1);
      EXPECT_NE(lastBody(game_cmd::CCreateGuild).find("guild_flag: 1"), std::string::npos);
    }
  }
  guild.last_join_guild_time = 0;
  // The flag is held by the window until the request goes out; without a choice the rounds above
  // sent flag 1.
  join->setFlag(6);
  join->tapCreate();
  EXPECT_NE(lastBody(game_cmd::CCreateGuild).find("guild_flag: 6"), std::string::npos) << "never joined: no cool-down";
}

TEST_F(GuildScreens, FlagChooserPlacesTenFlagsAndConfirmsEvenTheSameOne) {
  std::vector<int> chosen;
  auto chooser = UILayer::show<app::GuildFlagChooseLayer>(0, [&](int flag) { chosen.push_back(flag); });
  seconds(0.5f);
  EXPECT_EQ(chooser->selected(), 1) << "opened without a flag";
  // The third cell sits two columns of 77 right of the start at 50, so at x 204, and y 110. Cell 8
  // is in the next row, 70 lower at y 40.
  EXPECT_FLOAT_EQ(chooser->cell(3).root()->position().x, 50 + 77 * 2);
  EXPECT_FLOAT_EQ(chooser->cell(3).root()->position().y, 150 - 40);
  EXPECT_FLOAT_EQ(chooser->cell(8).root()->position().y, 150 - 40 - 70);
  // Tapping only moves the selection mark from 1 to 8. The callback waits for the confirm button.
  tap(*chooser->cell(8).find("Image_baseMap_01"));
  EXPECT_TRUE(shown(chooser->cell(8), "Image_select"));
  EXPECT_FALSE(shown(chooser->cell(1), "Image_select"));
  press(chooser->uimap(), "Button_confirm");
  seconds(0.5f);
  EXPECT_EQ(chosen, std::vector<int>{8});
  auto again = UILayer::show<app::GuildFlagChooseLayer>(4, [&](int flag) { chosen.push_back(flag); });
  seconds(0.5f);
  press(again->uimap(), "Button_cancel");
  seconds(0.5f);
  EXPECT_EQ(chosen.size(), 1u) << "cancel hands nothing back";
}

TEST_F(GuildScreens, HallSortsMembersAndOffersActionsByPosition) {
  struct Case {
    std::string_view viewer, member;
    int group;
  };
  // Group 0 offers nothing and is what equals get, as well as a viewer without a record. The
  // chairman has group 1 for a vice chairman and 2 for a member, a vice chairman has 4 for a
  // member, and those below the chairman have 3 on him.
  const Case cases[] = {{Pos::CHAIRMAN, Pos::CHAIRMAN, 0},      {Pos::CHAIRMAN, Pos::VICE_CHAIRMAN, 1}, {Pos::CHAIRMAN, Pos::MEMBER, 2},
                        {Pos::VICE_CHAIRMAN, Pos::CHAIRMAN, 3}, {Pos::VICE_CHAIRMAN, Pos::VICE_CHAIRMAN, 0},
                        {Pos::VICE_CHAIRMAN, Pos::MEMBER, 4},   {Pos::MEMBER, Pos::CHAIRMAN, 3},
                        {Pos::MEMBER, Pos::MEMBER, 0},          {"", Pos::CHAIRMAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(app::GuildHallLayer::actionGroup(c.viewer, c.member), c.group) << c.viewer << " on " << c.member;

  guild.members.clear();
  member(1, Pos::CHAIRMAN, 30);
  member(7, Pos::VICE_CHAIRMAN, 40);
  member(5, Pos::VICE_CHAIRMAN, 40);
  member(kGuildScreensMe, Pos::MEMBER, 50);
  member(9, Pos::MEMBER, 20);
  auto hall = UILayer::show<app::GuildHallLayer>();
  seconds(0.5f);
  press(hall->uimap(), "CheckBox_info");
  std::vector<std::int64_t> order;
  for (const auto& cell : hall->cells()) order.push_back(cell->member.player_id);
  // Position comes before level: the player is last but one although his level 50 is the highest.
  // Within a position the higher level leads, and the equal vice chairmen 5 and 7 follow their
  // ids, although 7 was added first.
  EXPECT_EQ(order, (std::vector<std::int64_t>{1, 5, 7, kGuildScreensMe, 9}));
  // Starting at 1 also requires the first cell to lie below that height; from there each cell must
  // be strictly lower than the one before, so no two share a place.
  float previous = 1;
  for (const auto& cell : hall->cells()) {
    EXPECT_LT(cell->map.root()->position().y, previous);
    previous = cell->map.root()->position().y;
  }
  EXPECT_FALSE(shown(hall->cells()[1]->map, "Button_operation")) << "a member sees no actions on a vice chairman";

  // A member may not open the review tab: the toast, and the tab he came from again.
  press(hall->uimap(), "CheckBox_check");
  EXPECT_EQ(toast(), text("guild", "can_not_accept"));
  EXPECT_EQ(hall->tab(), 2);
  EXPECT_EQ(sentOf(game_cmd::CRequestJoinList), 0);
}

TEST_F(GuildScreens, TakingOverWaitsForTheChairmansOfflineDays) {
  struct Case {
    std::string_view viewer;
    std::int64_t offline;  // seconds since the chairman left; 0 online
    bool sends;
  };
  // After 5 days and 23 hours a vice chairman may already take over but a member may not; at 6
  // full days a member may as well. An online chairman can't be replaced, not even by a vice
  // chairman.
  const Case cases[] = {{Pos::VICE_CHAIRMAN, 5 * 86400 + 23 * 3600, true},
                        {Pos::MEMBER, 5 * 86400 + 23 * 3600, false},
                        {Pos::MEMBER, 6 * 86400, true},
                        {Pos::VICE_CHAIRMAN, 0, false}};
  for (const auto& c : cases) {
    guild.members.clear();
    // The record holds the moment of leaving, so the distance is taken from now. The 0 for online
    // has to stay 0 and must not become now itself.
    member(1, Pos::CHAIRMAN, 40, c.offline ? now - c.offline : 0);
    member(kGuildScreensMe, c.viewer, 30);
    auto hall = UILayer::show<app::GuildHallLayer>();
    seconds(0.5f);
    press(hall->uimap(), "CheckBox_info");
    ASSERT_FALSE(hall->cells().empty());
    const int before = sentOf(game_cmd::CReplaceChairman);
    // The chairman is sorted first, so cell 0 is the one to take over from.
    hall->tapSnatch(*hall->cells()[0]);
    EXPECT_EQ(sentOf(game_cmd::CReplaceChairman) - before, c.sends ? 1 : 0) << c.viewer << " after " << c.offline;
    hall->close();
  }
}

TEST_F(GuildScreens, HallRepliesChangeTheListOnlyOnSuccess) {
  // Giving the player the chair leaves id 1 as a second chairman, so he is made a member next.
  // With 7 from SetUp, members 8 and 9 then bring the vice chairmen to three, the limit.
  as(Pos::CHAIRMAN);
  guild.members[1].position = std::string(Pos::MEMBER);
  member(8, Pos::VICE_CHAIRMAN, 20);
  member(9, Pos::VICE_CHAIRMAN, 20);
  auto hall = UILayer::show<app::GuildHallLayer>();
  seconds(0.5f);
  press(hall->uimap(), "CheckBox_info");
  hall->tapPromote(1);
  EXPECT_EQ(toast(), text("guild", "guild_vice_chairman_num_max")) << "three vice chairmen already";
  EXPECT_EQ(sentOf(game_cmd::CChangePosition), 0);
  // Frees one of the three places, but only once the reply has come. The reply carries just a
  // result, so the hall has to remember which member and position it asked for.
  hall->changePosition(9, Pos::MEMBER);
  pro_guild::SChangePosition ok;
  ok.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SChangePosition, ok));
  hall->tapPromote(1);
  EXPECT_EQ(lastBody(game_cmd::CChangePosition), "player_id: 1 position: 2");
  hall->kickMember(8);
  pro_guild::SKickMember refused;
  refused.set_ret(error_message::ERROR_REQ_ID);
  ASSERT_TRUE(reply(game_cmd::SKickMember, refused));
  EXPECT_EQ(guild.members.count(8), 1u) << "a refused kick keeps the member";
  EXPECT_EQ(errors.back(), error_message::ERROR_REQ_ID);
  // The promotion of member 1 has not been answered. The success that follows is applied to this
  // newer request, as the player's drop to vice chairman shows.
  hall->changeChairman(7);
  ASSERT_TRUE(reply(game_cmd::SChangePosition, ok));
  EXPECT_EQ(guild.findMySelf()->position, Pos::VICE_CHAIRMAN);
  EXPECT_EQ(hall->cells()[0]->member.player_id, 7) << "the new chairman first";
}

TEST_F(GuildScreens, InformationTabButtonsFollowThePosition) {
  struct Case {
    std::string_view position;
    bool notice, rename, dismiss, leave;
  };
  const Case cases[] = {{Pos::CHAIRMAN, true, true, true, false}, {Pos::VICE_CHAIRMAN, true, false, false, true},
                        {Pos::MEMBER, false, false, false, true}};
  for (const auto& c : cases) {
    as(c.position);
    // A new layer for each position, created after as(), so that its buttons are built from the
    // position under test.
    auto info = std::make_shared<app::GuildInfoLayer>();
    scene->addChild(info);
    auto& map = info->map();
    EXPECT_EQ(shown(map, "Button_announcement"), c.notice) << c.position;
    EXPECT_EQ(shown(map, "Button_changeName"), c.rename) << c.position;
    EXPECT_EQ(shown(map, "Button_dismiss"), c.dismiss) << c.position;
    EXPECT_EQ(shown(map, "Button_exit"), c.leave) << c.position;
    EXPECT_EQ(label(map, "Text_memberAmount_N"), "成員：3/26");
    info->removeFromParent();
  }
  // Without a table row there is no experience needed for the next level. The label then shows 0
  // as the target, and the bar must not divide by it.
  guild.guild_info.level = 0;  // no st_guild row: no division, a full bar
  auto info = std::make_shared<app::GuildInfoLayer>();
  EXPECT_EQ(label(info->map(), "Text_experience_N"), "4500/0");
}

TEST_F(GuildScreens, RenamingChecksDiamondsFirstThenTheName) {
  as(Pos::CHAIRMAN);
  auto rename = UILayer::show<app::GuildChangeNameLayer>();
  seconds(0.5f);
  struct Case {
    int diamonds;
    const char* name;
    const char* toastKey;  // null: sent
  };
  // The price is 100, so 99 fails first although the name is good. " 0x1F " counts as a number in
  // spite of the spaces and the hexadecimal form, while "ab12" mixes letters and digits and
  // passes.
  const Case cases[] = {{99, "ab12", "not_enough_diamond"}, {100, "12345", "name_number_err"}, {100, " 0x1F ", "name_number_err"},
                        {100, "", "name_err"}, {100, "ab12", nullptr}};
  for (const auto& c : cases) {
    diamonds = c.diamonds;
    type(rename->uimap(), "TextField_input", c.name);
    const int before = sentOf(game_cmd::CChangeGuildName);
    press(rename->uimap(), "Button_changeName");
    if (c.toastKey) {
      // The diamond message comes from the shared kit texts and the others from the guild texts,
      // so the expected toast is looked up in two places.
      EXPECT_EQ(toast(), std::string(c.toastKey) == "not_enough_diamond" ? app::kitText("not_enough_diamond") : text("guild", c.toastKey)) << c.name;
      EXPECT_EQ(sentOf(game_cmd::CChangeGuildName), before);
    } else {
      EXPECT_EQ(lastBody(game_cmd::CChangeGuildName), "name: \"ab12\"");
    }
  }
  pro_guild::SChangeGuildName ok;
  ok.set_ret(error_message::SUCCESS);
  // Listening starts just before the reply, so the one event counted below is the one caused by
  // the accepted rename.
  listenTo(app::QelEvent::updateGuildInfo);
  ASSERT_TRUE(reply(game_cmd::SChangeGuildName, ok));
  EXPECT_EQ(guild.guild_info.name, "ab12");
  EXPECT_EQ(eventsSeen().size(), 1u);

  // The flag: the same one sends nothing; another changes the picture after the reply.
  auto flags = UILayer::show<app::GuildChangeNameLayer>();
  // SetUp gave the guild flag 3, so this choice changes nothing and must not cost a request.
  flags->chooseFlag(3);
  EXPECT_EQ(sentOf(game_cmd::CChangeGuildFlag), 0);
  flags->chooseFlag(9);
  EXPECT_EQ(lastBody(game_cmd::CChangeGuildFlag), "guild_flag: 9");
  EXPECT_EQ(guild.guild_info.guild_flag, 3);
  pro_guild::SChangeGuildFlag flagOk;
  flagOk.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SChangeGuildFlag, flagOk));
  EXPECT_EQ(guild.guild_info.guild_flag, 9);
}

TEST_F(GuildScreens, AnEmptyNoticeIsSentAndShown) {
  as(Pos::VICE_CHAIRMAN);
  auto editor = UILayer::show<app::GuildNoticeLayer>();
  seconds(0.5f);
  // Confirmed without typing. The guild has a notice at this point, so the empty text sent shows
  // that the editor doesn't start with the old one, and that clearing a notice is allowed, unlike
  // an empty name.
  press(editor->uimap(), "Button_confirm");
  EXPECT_EQ(lastBody(game_cmd::CChangeNotice), "new_notice: \"\"");
  pro_guild::SChangeNotice ok;
  ok.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SChangeNotice, ok));
  EXPECT_EQ(guild.guild_info.notice, "");
}

TEST_F(GuildScreens, TheNoticeEditorShowsWhatIsTypedWrappedOverItsBox) {
  as(Pos::CHAIRMAN);
  auto editor = UILayer::show<app::GuildNoticeLayer>();
  seconds(0.5f);
  auto* field = dynamic_cast<engine::TextField*>(editor->uimap().find("TextField_input_N"));
  ASSERT_NE(field, nullptr);
  // The visible text is a separate node beside the field, found by name under the field's parent.
  // It has to follow the field on every edit, or the player would see something other than what is
  // sent.
  auto* shown = dynamic_cast<engine::Text*>(field->parent()->childByName(app::GuildNoticeLayer::kOverlayName));
  ASSERT_NE(shown, nullptr);
  field->attachWithIME();
  // A notice without a single space, Chinese and then Latin letters, runs over several lines.
  std::string typed;
  // Twelve times 8 letters and six times 10 make 156, well over the limit of 128, so the cut is
  // exercised along with the wrapping.
  for (int i = 0; i < 12; ++i) typed += "週末一起打聯盟戰";
  for (int i = 0; i < 6; ++i) typed += "abcdefghij";
  field->insertText(typed);
  EXPECT_EQ(shown->string(), field->string());
  EXPECT_EQ(app::guild_kit::letters(field->string()), app::GuildNoticeLayer::kMaxLetters) << "cut at 128 letters";
  const auto& lines = shown->textLayout().lines;
  EXPECT_GT(lines.size(), 2u);
  // The half unit allows for rounding in the measured widths. Text without spaces can only stay
  // inside the box if it may break between any two letters.
  for (const auto& line : lines) EXPECT_LE(line.width, field->contentSize().width + 0.5f);
  field->deleteBackward();
  EXPECT_EQ(shown->string(), field->string()) << "a deletion shows too";
  press(editor->uimap(), "Button_confirm");
  pro_guild::CChangeNotice sentNotice;
  // The body is parsed back into a message so that the notices are compared by content and not by
  // the way the text form writes Chinese letters.
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(lastBody(game_cmd::CChangeNotice), &sentNotice));
  EXPECT_EQ(sentNotice.new_notice(), field->string()) << "what the field holds goes out";
}

TEST_F(GuildScreens, ReviewTabChangesItsSettingOnlyWhenTheServerAgrees) {
  as(Pos::CHAIRMAN);
  // A level of 30 means automatic acceptance is on from that level, and -1 means off. While it is
  // on, the plus button is locked.
  guild.guild_info.auto_accept_level = 30;
  auto review = std::make_shared<app::GuildMemberCheckLayer>();
  scene->addChild(review);
  auto& map = review->map();
  EXPECT_EQ(label(map, "Text_levelLimit_N"), "30");
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(map.find("Button_plus"))->isTouchEnabled());
  press(map, "Button_autoCheck");
  EXPECT_EQ(lastBody(game_cmd::CSetAutoAccept), "min_level: -1");
  EXPECT_EQ(review->autoCopy(), 30) << "nothing changes before the answer";
  pro_guild::SSetAutoAccept ok;
  ok.set_ret(error_message::SUCCESS);
  // The reply holds only a result. The layer then applies the value it had asked for, both to its
  // own copy and to the guild.
  ASSERT_TRUE(reply(game_cmd::SSetAutoAccept, ok));
  EXPECT_EQ(review->autoCopy(), -1);
  EXPECT_EQ(guild.guild_info.auto_accept_level, -1);
  EXPECT_TRUE(dynamic_cast<engine::Widget*>(map.find("Button_plus"))->isTouchEnabled());

  // Holding plus steps at once and then a little more than every half second; 99 is the top.
  review->onPlus();
  EXPECT_EQ(review->limitLevel(), 31);
  // From 31, eighty steps would reach 111; the limit stops at 99. The 120 steps down would pass
  // zero and stop at 1, so the setting can't run into the -1 that means off.
  for (int i = 0; i < 80; ++i) review->onPlus();
  EXPECT_EQ(review->limitLevel(), 99);
  for (int i = 0; i < 120; ++i) review->onMinus();
  EXPECT_EQ(review->limitLevel(), 1);

  // Accept-all without a received list asks for it.
  press(map, "Button_allAccept");
  EXPECT_EQ(sentOf(game_cmd::CRequestJoinList), 1);
  EXPECT_EQ(sentOf(game_cmd::CDealJoinRequest), 0);
  // The list is put in place by hand, as if the server had answered. Accept-all then sends one
  // request with both ids instead of one per applicant.
  guild.join_reqs = {{201, "路人", 22, 63}, {202, "旅人", 25, 64}};
  review->updateMemberList(&guild.join_reqs);
  press(map, "Button_allAccept");
  EXPECT_EQ(lastBody(game_cmd::CDealJoinRequest), "player_id: 201 player_id: 202 is_accept: true");
  EXPECT_EQ(label(review->rows()[1], "Text_level"), "LV:25");

  // A vice chairman may accept applicants but not change the automatic setting, so the press ends
  // in a toast. The count is compared with the one before because the chairman's press already
  // sent one.
  as(Pos::VICE_CHAIRMAN);
  const int before = sentOf(game_cmd::CSetAutoAccept);
  press(map, "Button_autoCheck");
  EXPECT_EQ(toast(), text("guild", "can_not_set_auto_accept"));
  EXPECT_EQ(sentOf(game_cmd::CSetAutoAccept), before);
}

TEST_F(GuildScreens, ContributionTiersByThresholdAndTheClaimedMark) {
  // Exactly the second tier's threshold: tiers 100 and 300 can be claimed and the third is still
  // out of reach.
  guild.guild_info.dialy_contribution = 300;
  auto rewards = UILayer::show<app::GuildRewardLayer>();
  seconds(0.5f);
  auto& rows = rewards->rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(label(rows[0], "Text_attribute_N"), "100");
  EXPECT_TRUE(shown(rows[1], "Button_get")) << "a threshold equal to the contribution is reached";
  EXPECT_TRUE(shown(rows[2], "Image_unAchieve"));
  EXPECT_FALSE(shown(rows[0], "ProjectNode_reward_03")) << "two rewards: the third cell hides";
  press(rows[1], "Button_get");
  // The request names the tier by its threshold and not by its place in the list.
  EXPECT_EQ(lastBody(game_cmd::CFetchGuildReward), "contribute: 300");
  pro_guild::SFetchGuildReward ok;
  ok.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SFetchGuildReward, ok));
  // Claiming the second tier sets the second bit, value 2. The first tier stays open although it
  // is lower, because each is claimed on its own.
  EXPECT_EQ(guild.got_reward, 2);
  EXPECT_TRUE(shown(rows[1], "Image_got"));
}

// The tier cells are drawn at about half size; their counts still read at the size of a
// three-quarter cell and stay inside their cell.
TEST_F(GuildScreens, TierRewardCountsStayReadableOnTheirSmallCells) {
  guild.guild_info.dialy_contribution = 300;
  auto rewards = UILayer::show<app::GuildRewardLayer>();
  // The window has to have popped in first: the boxes below are measured in world coordinates,
  // where a scale still running would change the sizes.
  seconds(0.6f);
  int counts = 0;
  for (auto& row : rewards->rows())
    for (const char* name : {"ProjectNode_reward_01", "ProjectNode_reward_02", "ProjectNode_reward_03"}) {
      engine::Node* cell = row.find(name);
      if (cell == nullptr || !cell->isVisible()) continue;
      engine::Node* count = app::findBelow(*cell, "AtlasLabel_amount");
      engine::Node* frame = app::findBelow(*cell, "Image_baseMap");
      ASSERT_TRUE(count && frame) << name;
      const engine::Rect glyphs = layoutcheck::detail::worldBox(*count), box = layoutcheck::detail::worldBox(*frame);
      EXPECT_GE(glyphs.size.height, 13.0f) << name << ": the count is readable";
      // The count may stand out from its frame by one unit on either side, which leaves room for
      // rounding.
      EXPECT_GE(glyphs.minX(), box.minX() - 1) << name;
      EXPECT_LE(glyphs.maxX(), box.maxX() + 1) << name;
      ++counts;
    }
  // Hidden cells are skipped above, so without this check the test could pass without measuring
  // anything. Four tiers with two rewards each give the 8.
  EXPECT_GE(counts, 8);
}

TEST_F(GuildScreens, SignInTicksOnlyAfterTheReplyAndTheDinnerOnSundays) {
  guild.guild_info.ritzy_dinner_open = true;
  // An open dinner doubles the amounts, so level 3 gives 30 and 70 on an ordinary day.
  EXPECT_EQ(app::GuildSignLayer::amounts(), (std::pair<long long, long long>{60, 140})) << "level 3, doubled";
  auto sign = UILayer::show<app::GuildSignLayer>();
  seconds(0.5f);
  auto& box = sign->uimap().at<engine::CheckBox>("CheckBox_eat");
  tap(box);
  EXPECT_EQ(sentOf(game_cmd::CGuildSignin), 1);
  // A tap would normally tick a check box by itself. The layer has to hold the tick back, so that
  // a refused sign-in doesn't look like a successful one.
  EXPECT_FALSE(box.isSelected()) << "unticked until the reply";
  pro_guild::SGuildSignin ok;
  ok.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SGuildSignin, ok));
  EXPECT_TRUE(box.isSelected());
  EXPECT_TRUE(guild.is_signed);
  tap(box);
  EXPECT_EQ(sentOf(game_cmd::CGuildSignin), 1) << "a ticked box sends nothing";
  EXPECT_TRUE(box.isSelected());

  // The dinner's conditions are tried in turn: Saturday is refused for the day, Sunday with the
  // next dinner already open for that reason, and only then does the question appear.
  weekday = 6;
  sign->tapDinner();
  EXPECT_EQ(toast(), text("guild", "big_meall_sunday_only"));
  weekday = 7;
  guild.guild_info.next_ritzy_dinner_open = true;
  sign->tapDinner();
  EXPECT_EQ(toast(), text("guild", "big_meal_is_open"));
  guild.guild_info.next_ritzy_dinner_open = false;
  sign->tapDinner();
  EXPECT_TRUE(alertWith(text("guild", "big_meal_alert")));
  EXPECT_EQ(sentOf(game_cmd::COpenRitzyDinner), 0) << "only yes sends";
}

TEST_F(GuildScreens, BossStagesShowTombstonesPlaysAndClaimableLevels) {
  // Four guards and the boss have fallen, so guards 1 to 4 get tombstones and 5 and 6 stay open.
  // Level 2 is reached and bit 0 marks level 1 as claimed, which leaves level 2 to claim. Both of
  // the day's plays are gone.
  guild.guild_info.fight_normal_times = 4;
  guild.guild_info.fight_boss_times = 1;
  guild.guild_info.max_boss_config_id = 2;
  guild.got_boss_reward = 1;
  guild.play_guild_boss_times = 2;
  auto stages = UILayer::show<app::GuildTollgateLayer>();
  seconds(0.5f);
  auto& map = stages->uimap();
  EXPECT_EQ(label(map, "Text_challengeTimes"), text("guild", "guild_tollgate_times_str").replace(text("guild", "guild_tollgate_times_str").find("%d"), 2, "0"));
  for (int i = 1; i <= 6; ++i) {
    // The six guards contain nodes of the same names, so each gets a map of its own; a search from
    // the whole window could not tell them apart.
    app::UiMap guard = app::createMap(map.find("ProjectNode_elite_0" + std::to_string(i))->shared_from_this());
    EXPECT_EQ(shown(guard, "TX_association_tombstone"), i <= 4) << "guard " << i;
    EXPECT_EQ(shown(guard, "Button_elite"), i > 4) << "guard " << i;
  }
  app::UiMap boss = app::createMap(map.find("ProjectNode_boss")->shared_from_this());
  EXPECT_TRUE(shown(boss, "TX_association_tombstone"));
  stages->tapStage(45001);
  EXPECT_EQ(toast(), text("guild", "guild_tollgate_times_short")) << "even the vanguard";
  EXPECT_TRUE(stages->panelRed()->isVisible());
  auto& rows = stages->bossRows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_TRUE(shown(rows[0], "Image_got"));
  EXPECT_TRUE(shown(rows[1], "Button_get"));
  EXPECT_TRUE(shown(rows[2], "Image_unAchieve"));
  EXPECT_FLOAT_EQ(map.find("Node_reward")->position().y, -560) << "the panel starts hidden";
  press(map, "Button_up");
  // Gives the panel time to finish its slide of 240, from -560 up to -320, before its position and
  // buttons are used.
  seconds(0.4f);
  EXPECT_FLOAT_EQ(map.find("Node_reward")->position().y, -320);
  press(rows[1], "Button_get");
  EXPECT_EQ(lastBody(game_cmd::CFetchGuildBossReward), "config_id: 2");
  listenTo(app::QelEvent::updateGuildInfo);
  pro_guild::SFetchGuildBossReward ok;
  ok.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SFetchGuildBossReward, ok));
  EXPECT_TRUE(guild.isGetBossReward(2));
  EXPECT_TRUE(shown(rows[1], "Image_got"));
  // Level 2 was the last reached level without a claim, so the panel's red point goes out with it.
  EXPECT_FALSE(stages->panelRed()->isVisible());
  EXPECT_EQ(eventsSeen().size(), 1u);
}

TEST_F(GuildScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("association");
  ASSERT_TRUE(shooter.ready());
  // Takes one picture: opens the screen, lets it settle for the given time, then requires the
  // given text to be on the scene and the texts to be readable. The text guards against a picture
  // of an empty or wrong screen.
  const auto shoot = [&](const std::string& name, const std::function<void()>& open, float settle, const char* shows) {
    shooter.shoot(*scene, "association/" + name, open, [this](float s) { seconds(s); }, settle);
    uikit::ScreenshotShooter::expectShowsText(*scene, shows, name);
    uikit::ScreenshotShooter::expectReadable(*scene, name);
  };
  // The pictures are taken as the only chairman, so id 1 is demoted in the next line and the hall
  // shows the buttons of that position.
  as(Pos::CHAIRMAN);
  guild.members[1].position = std::string(Pos::MEMBER);
  guild.join_reqs = {{201, "路人", 22, 63}, {202, "旅人", 25, 64}};
  shoot("GuildeJoinLayer", [this] {
    UILayer::show<app::GuildeJoinLayer>();
    pro_guild::SGuildList list;
    for (int i = 0; i < 4; ++i) {
      auto* g = list.add_guilds();
      g->set_guild_id(7001 + i);
      g->set_name("公會" + std::to_string(i + 1));
      g->set_level(2);
      g->set_member_number(10 + i);
      g->set_guild_flag(i + 1);
      g->set_notice("一起打副本，每天簽到領獎勵，歡迎新人加入！");
    }
    // The window asks for the list only after the pending applications have been answered, so the
    // empty answer has to go first.
    reply(game_cmd::SWaitAcceptList, pro_friend::SWaitAcceptList());
    reply(game_cmd::SGuildList, list);
  }, 0.6f, "公會2");
  shoot("GuildeJoinLayer_create", [this] {
    auto join = UILayer::show<app::GuildeJoinLayer>();
    seconds(0.4f);
    tap(join->uimap().at<engine::Node>("CheckBox_create"));
  }, 0.6f, "500");
  shoot("GuildFlagChooseLayer", [] { UILayer::show<app::GuildFlagChooseLayer>(3, [](int) {}); }, 0.6f, "選擇旗幟");
  shoot("GuildHallLayer", [] { UILayer::show<app::GuildHallLayer>(); }, 0.6f, "星辰聯盟");
  shoot("GuildHallLayer_members", [this] {
    auto hall = UILayer::show<app::GuildHallLayer>();
    seconds(0.4f);  // the hall has popped in: its tabs take taps
    tap(hall->uimap().at<engine::Node>("CheckBox_info"));
    ASSERT_GT(hall->cells().size(), 1u) << "the members tab lists the members";
    // Opens the actions of the second cell. The player is chairman and sorted first, so this is
    // vice chairman 7, whose name the picture must show.
    hall->toggle(*hall->cells()[1]);
  }, 0.6f, "成員7");
  shoot("GuildHallLayer_review", [this] {
    auto hall = UILayer::show<app::GuildHallLayer>();
    seconds(0.4f);  // the hall has popped in: its tabs take taps
    tap(hall->uimap().at<engine::Node>("CheckBox_check"));
    // Fills the review tab directly with the two applicants from above instead of a server reply;
    // the level of the second is the text looked for.
    hall->checkLayer()->updateMemberList(&guild.join_reqs);
  }, 0.6f, "LV:25");
  shoot("GuildNoticeLayer", [] {
    auto editor = UILayer::show<app::GuildNoticeLayer>();
    if (auto* field = dynamic_cast<engine::TextField*>(editor->uimap().find("TextField_input_N"))) {
      // Typing goes through the input method here, so the picture includes the wrapped text over
      // the field and not only the field's own string.
      field->attachWithIME();
      field->insertText("本週四晚上八點公會戰，全員上線集合！副本首領每天兩次別忘了打，貢獻滿三百就能開寶箱。");
    }
  }, 0.6f, "全員上線");
  shoot("GuildChangeNameLayer", [] { UILayer::show<app::GuildChangeNameLayer>(); }, 0.6f, "100");
  shoot("GuildRewardLayer", [] { UILayer::show<app::GuildRewardLayer>(); }, 0.6f, "320");
  shoot("GuildSignLayer", [] { UILayer::show<app::GuildSignLayer>(); }, 0.6f, "公會宴席");
  // The reward panel starts below the screen but for its header with the button that raises it.
  // The reward drawer is pulled up: folded, it peeks over the screen's bottom edge by design.
  shooter.shoot(
      *scene, "association/GuildTollgateLayer",
      [] {
        if (auto layer = UILayer::show<app::GuildTollgateLayer>()) layer->showRewardView();
      },
      [this](float s) { seconds(s); }, 0.6f);
  // The boss level 2 is the current one from SetUp, not the highest defeated one, which is 1. This
  // picture bypasses the shoot helper, so only the text is checked and not the readability.
  uikit::ScreenshotShooter::expectShowsText(*scene, "當前首領等級：2", "GuildTollgateLayer");
  shoot("GuildTollgateLayer_rewards", [] {
    auto stages = UILayer::show<app::GuildTollgateLayer>();
    stages->showRewardView();
  }, 0.8f, "首領等級 1");
  // Here the expected text comes straight from the arguments: the 120 passed in is shown as
  // "+120".
  shoot("GuildTollgateWinLayer", [] { UILayer::show<app::GuildTollgateWinLayer>(1, 120); }, 0.6f, "+120");
}

}  // namespace
