// The association war's screen and popups over the packaged layouts, tables and texts, fed with
// the war link's answers as messages: the sign-up, the teams and their formation, the move
// buttons by route and war hours, the action points of a departure, the march answer of the
// team that was sent, the forts' owners and teams, the results, the ranking and the report.
#include "app/base/IconPath.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/DyGuildWar.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/GuildServices.h"
#include "app/screens/Guilde/GuildWarBuildingInfoLayer.h"
#include "app/screens/Guilde/GuildWarLayer.h"
#include "app/screens/Guilde/GuildWarResultLayer.h"
#include "app/screens/Guilde/GuildWarScoreRankLayer.h"
#include "app/screens/Guilde/GuildWarTeamIconFactory.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/GuildBattleLink.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "battle_guild_war.pb.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"
#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <algorithm>

namespace {

using app::UILayer;
namespace Pos = app::Define::Guild_Position;
using State = app::Define::Guild_War_Team_State;
constexpr std::int64_t kGuildWarScreensMe = 100, kGuildWarScreensOwn = 7001, kGuildWarScreensEnemy = 7002;
// Midnight in the war's UTC+8 day, so adding hours times 3600 gives a time of day on the war
// clock.
constexpr std::int64_t kTuesday = 1766937600 + 86400;  // 2025-12-30 00:00 UTC+8

// The screens reach guild, war and tables through the installed services, which point into this
// fixture. Tests therefore prepare a case by changing these members, then call the screen's
// handlers directly with the answers a war link would bring.
class GuildWarScreens : public uikit::UiKitDataTest {
 protected:
  // The base set-up comes first because the model used here belongs to it. By default the player
  // is a plain member of an association that has signed up, on a war day at noon; tests override
  // what they need.
  void SetUp() override {
    UiKitDataTest::SetUp();
    model->roleData().player_info().player_id = kGuildWarScreensMe;
    model->roleData().player_info().name = "Dev Player";
    tables = app::loadGuildTables(uikit::packagedConfig());
    // Clock and weekday are passed as lambdas, so a later assignment to battle or weekday is seen
    // by the next call.
    guild.setServices({[] { return kGuildWarScreensMe; }, [this] { return battle; }, [this] { return weekday; }, [] { return 12; },
                       [this]() -> const std::vector<app::GuildRewardRow>& { return tables.rewards; }});
    war.setServices({[] { return kGuildWarScreensOwn; }, [this](int fort) { return tables.fort(fort); }, [] { return std::vector<int>{1, 2, 3}; },
                     [] { return std::vector<std::int64_t>{60, 61, 62, 63, 64, 65, 66}; }});
    app::GuildServices services;
    services.guild = &guild;
    services.war = &war;
    services.tables = &tables;
    services.serverWeekday = [this] { return weekday; };
    services.battleNow = [this] { return battle; };
    services.playerId = [] { return kGuildWarScreensMe; };
    app::GuildServices::install(services);
    // The client's guild-battle link is not made here: the screens' answers are fed directly.
    app::uiKit().openGuildBattleLink = [this](app::GuildBattleLinkOptions) {
      // Only the count matters. The screen gets a null link and has to work without one.
      ++linksOpened;
      return std::unique_ptr<app::GuildBattleLink>();
    };
    guild.guild_info.guild_id = kGuildWarScreensOwn;
    guild.guild_info.name = "星辰聯盟";
    guild.guild_info.is_apply_gvg = true;
    app::GuildMemberRecord me;
    me.player_id = kGuildWarScreensMe;
    me.position = std::string(Pos::MEMBER);
    guild.addMemberProto(me);
  }
  // The hook and the services refer to this fixture, so both are withdrawn before the base tears
  // down and the members go away.
  void TearDown() override {
    app::uiKit().openGuildBattleLink = nullptr;
    app::GuildServices::install({});
    UiKitDataTest::TearDown();
  }
  // Later children overwrite earlier ones, so the result is the last tip in the scene's order, or
  // an empty string when there is none.
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  // Counts the recorded client messages with this command, so 0 proves that a refused tap sent
  // nothing.
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  // A name missing from the layout counts as not shown, so a false result alone does not prove
  // that the node exists.
  static bool shown(app::UiMap& map, std::string_view name) {
    auto* node = map.find(name);
    return node != nullptr && node->isVisible();
  }
  static std::string label(app::UiMap& map, std::string_view name) { return map.at<engine::Text>(name).string(); }
  // Forts 1 and 5 are skipped: they are the places where a team is Free, not forts to march on.
  std::vector<int> moveButtons(app::GuildWarLayer& screen) {
    std::vector<int> forts;
    for (int fort : {2, 3, 4, 6, 7, 8})
      if (shown(screen.uimap(), "Button_fight_0" + std::to_string(fort))) forts.push_back(fort);
    return forts;
  }
  // The forts whose arrow marks the selected team's place (shown and bobbing).
  std::vector<int> arrows(app::GuildWarLayer& screen) {
    // A missing building or arrow is passed over. The arrow must be both visible and playing, so
    // one left on the map but stopped does not count.
    std::vector<int> forts;
    for (int fort = 1; fort <= 8; ++fort) {
      auto* building = screen.uimap().find("Image_building_0" + std::to_string(fort));
      auto* arrow = building ? dynamic_cast<engine::ArmatureNode*>(app::findBelow(*building, "TX_general_arrow")) : nullptr;
      if (arrow && arrow->isVisible() && arrow->animation().isPlaying()) forts.push_back(fort);
    }
    return forts;
  }
  // A war state: the player blue, the enemy holding 6 and 7, a third association holding 8, one
  // team at base, one holding fort 3.
  battle_guild_war::SGvGData warState() {
    battle_guild_war::SGvGData data;
    data.set_my_camp(2);
    data.set_enemy_guild_id(kGuildWarScreensEnemy);
    data.set_enemy_guild_name("月影公會");
    data.set_action_point(3);
    // Pet ids run on from team to team: 59 + p + 5 * (number - 1) gives 60 to 64 for team 1 and 65
    // to 69 for team 2, so no pet stands in two teams.
    auto team = [&](int number, int fort, int cost) {
      auto* t = data.add_my_teams();
      t->set_number(number);
      t->set_fort_id(fort);
      t->set_vigor(80);
      t->set_next_action_use(cost);
      t->mutable_team_info()->set_master_id(number);
      for (int p = 1; p <= 5; ++p) {
        auto* h = t->mutable_team_info()->add_heros();
        h->set_hero_id(59 + p + 5 * (number - 1));
        h->set_pos(p);
      }
    };
    // With 3 action points, team 1 at base cannot pay its cost of 4; the departure test builds on
    // this.
    team(1, 1, 4);
    team(2, 3, 3);
    // Forts 2, 3 and 4 get no record although team 2 stands at 3, which lets the tests see how the
    // screen treats a fort the server did not mention.
    for (auto [fort, owner, count] : {std::tuple{1, kGuildWarScreensOwn, 1}, {5, kGuildWarScreensEnemy, 0}, {6, kGuildWarScreensEnemy, 1}, {7, kGuildWarScreensEnemy, 2}, {8, std::int64_t{9999}, 1}}) {
      auto* f = data.add_fort_infos();
      f->set_fort_id(fort);
      f->set_guild_id(owner);
      f->set_team_count(count);
    }
    return data;
  }

  app::GuildTables tables;
  app::DyGuild guild;
  app::DyGuildWar war;
  int linksOpened = 0;
  // Noon lies inside the war hours, after the 11:00 start and before the first settlement at
  // 12:30.
  std::int64_t battle = kTuesday + 12 * 3600;
  int weekday = 2;
};

// Walks through the checks of a sign-up in order: the member's position, then the request, then
// the flag set by the server's answer. A member's tap gives only a tip; a vice chairman's tap
// sends one request.
TEST_F(GuildWarScreens, SignUpDayOffersOnlyTheSignUpToChairmenAndVices) {
  weekday = 1;
  guild.guild_info.is_apply_gvg = false;
  auto screen = UILayer::show<app::GuildWarLayer>();
  seconds(0.5f);
  EXPECT_TRUE(shown(screen->uimap(), "Button_signUp"));
  EXPECT_FALSE(shown(screen->uimap(), "Node_lineUpInfo"));
  screen->tapSignUp();
  EXPECT_EQ(toast(), text("guild_war", "can_not_sign"));
  EXPECT_EQ(sentOf(game_cmd::CApplyGuildBattle), 0);
  // The position is changed in the record behind the open screen, so the next tap must look it up
  // again instead of using what was known on opening.
  guild.members[kGuildWarScreensMe].position = std::string(Pos::VICE_CHAIRMAN);
  screen->tapSignUp();
  EXPECT_EQ(sentOf(game_cmd::CApplyGuildBattle), 1);
  pro_guild_fight::SApplyGuildBattle ok;
  ok.set_ret(error_message::SUCCESS);
  // The flag turns true through the handler of the answer, not through the tap. The following tap
  // then meets the already-signed-up case.
  ASSERT_TRUE(reply(game_cmd::SApplyGuildBattle, ok));
  EXPECT_TRUE(guild.guild_info.is_apply_gvg);
  screen->tapSignUp();
  EXPECT_EQ(toast(), text("guild_war", "can_not_signup"));
  EXPECT_EQ(linksOpened, 0) << "no link on a sign-up day";
}

// The counter covers both screens, so the 1 at the end belongs to the second one alone.
TEST_F(GuildWarScreens, AWarDayOpensTheGuildBattleLinkOnlyForAnAssociationSignedUp) {
  guild.guild_info.is_apply_gvg = false;
  UILayer::show<app::GuildWarLayer>();
  seconds(0.5f);
  EXPECT_EQ(linksOpened, 0) << "not signed up: the map alone";
  guild.guild_info.is_apply_gvg = true;
  UILayer::show<app::GuildWarLayer>();
  seconds(0.5f);
  EXPECT_EQ(linksOpened, 1);
}

// One state message must fill the war record and redraw the map. Team 2 stands at fort 3 and shows
// that fort's name, while slot 3 has no team and shows the invitation to form one.
TEST_F(GuildWarScreens, WarStateDrawsTeamsFortsAndBonuses) {
  auto screen = UILayer::show<app::GuildWarLayer>();
  seconds(0.5f);
  const auto state = warState();
  screen->onWarState(&state);
  auto& map = screen->uimap();
  EXPECT_EQ(war.my_teams.at(2).state, State::Hold);
  EXPECT_EQ(label(map, "Text_teamState_02_N"), tables.fort(3)->name);
  EXPECT_EQ(label(map, "Text_teamState_03_N"), text("guild_war", "touch_me_team"));
  EXPECT_EQ(label(map, "Text_associationName_01_N"), "公會：星辰聯盟") << "blue stands on the left";
  EXPECT_EQ(label(map, "Text_teamAmount_07_N"), "駐軍：2");
  EXPECT_EQ(label(map, "Text_teamAmount_03_N"), "駐軍：0") << "a fort without a record counts 0";
  // Enemy 6+7 = weight 3 of 8: no bonus for blue; the player's 0 for red.
  EXPECT_EQ(label(map, "Text_info_01_N"), "戰鬥加成：0%");
  // The player is blue, camp 2, so a fort of any other owner is drawn as camp 1, even when that
  // owner is not the opponent.
  EXPECT_EQ(map.at<engine::ImageView>("Image_building_08_frame").image(), app::IconPath::getGuildWarBuildingColor(8, 1))
      << "a third association is the other camp";
  // Fort 2 has no record and so no owner, which leaves it without a camp frame.
  EXPECT_FALSE(shown(map, "Image_building_02_frame"));
}

// The opening time is 30 seconds before the war hours. The countdown label runs to the 12:30
// settlement, not to the 11:00 start, hence 1 hour, 30 minutes and 30 seconds.
TEST_F(GuildWarScreens, MoveButtonsFollowTheRouteOnceTheWarHoursBegin) {
  battle = kTuesday + 10 * 3600 + 59 * 60 + 30;
  auto screen = UILayer::show<app::GuildWarLayer>();
  seconds(0.5f);
  const auto state = warState();
  screen->onWarState(&state);
  EXPECT_EQ(label(screen->uimap(), "Text_time_01_N"), "01:30:30");
  screen->selectSlot(2);
  EXPECT_TRUE(moveButtons(*screen).empty()) << "before 11:00";
  // The battle member stays at 10:59:30, so the screen must pass 11:00 by counting the 31 seconds
  // itself.
  seconds(31);
  EXPECT_TRUE(screen->started());
  // Draws the team display again now that the hours are open, before the buttons are read.
  screen->setTeamInfo();
  // Team 2 stands at fort 3, whose neighbours are 2, 4 and 7. Team 1, selected next, stands at
  // base 1 and can reach only 2 and 8.
  EXPECT_EQ(moveButtons(*screen), (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(arrows(*screen), (std::vector<int>{3})) << "the arrow stands over the team's fort";
  screen->selectSlot(1);
  EXPECT_EQ(moveButtons(*screen), (std::vector<int>{2, 8}));
  EXPECT_EQ(arrows(*screen), (std::vector<int>{1}));
  screen->selectSlot(1);
  EXPECT_EQ(screen->selected(), 0) << "tapping the selected slot deselects it";
  EXPECT_TRUE(moveButtons(*screen).empty());
  EXPECT_TRUE(arrows(*screen).empty());
  // Without a selected slot there is nothing to form, so the lineup button takes no touch.
  // Selecting the empty slot 3 enables it again.
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(screen->uimap().find("Button_lineUp"))->isTouchEnabled());
  screen->selectSlot(3);
  EXPECT_TRUE(dynamic_cast<engine::Widget*>(screen->uimap().find("Button_lineUp"))->isTouchEnabled()) << "an empty slot takes a lineup";
}

// The answer is filled with a result code only, so the screen has to remember which team it sent.
// Paying happens on the answer: 4 points less a cost of 4 leaves 0, and the next cost rises from 4
// to 5.
TEST_F(GuildWarScreens, ADepartureFromBasePaysAndTheAnswerMovesTheTeamThatWasSent) {
  auto screen = UILayer::show<app::GuildWarLayer>();
  seconds(0.5f);
  const auto state = warState();
  screen->onWarState(&state);
  screen->selectSlot(1);
  screen->buildingBtnTouched(2);
  EXPECT_EQ(toast(), "") << "3 points for a cost of 4: the purchase opens, nothing else";
  // Exactly the cost is enough; the check must not ask for more.
  war.action_point = 4;
  screen->buildingBtnTouched(2);
  EXPECT_EQ(toast(), "消耗4點行動力出發");
  screen->selectSlot(2);  // another slot is selected when the answer comes
  battle_guild_war::SMoveTeam ok;
  ok.set_ret(error_message::SUCCESS);
  screen->onMove(&ok);
  EXPECT_EQ(war.my_teams.at(1).state, State::Move);
  EXPECT_EQ(war.action_point, 0);
  EXPECT_EQ(war.my_teams.at(1).next_action_use, 5);
  EXPECT_EQ(war.my_teams.at(2).state, State::Hold) << "the selected team did not march";
  // Team 1 is put back to Free by hand so that it can depart a second time. The cost of 10 leaves
  // 2 of the 12 points.
  war.my_teams.at(1).state = State::Free;
  war.my_teams.at(1).next_action_use = 10;
  war.action_point = 12;
  screen->selectSlot(1);
  screen->buildingBtnTouched(8);
  screen->onMove(&ok);
  EXPECT_EQ(war.action_point, 2);
  EXPECT_EQ(war.my_teams.at(1).next_action_use, 10) << "the cost stops at 10";
}

// Three answers of different size arrive for one open popup: six teams, then two, then none. The
// popup keeps its rows and hides the surplus, so a row shown before must not stay visible with old
// data.
TEST_F(GuildWarScreens, FortInfoReusesItsRowsAndMarksThePlayersOwn) {
  auto screen = UILayer::show<app::GuildWarLayer>();
  seconds(0.5f);
  const auto state = warState();
  screen->onWarState(&state);
  // The answers below carry no fort number, so the fort opened here decides which name and reward
  // are shown.
  screen->openBuilding(7);
  battle_guild_war::SFortTeams six;
  for (int i = 0; i < 6; ++i) {
    auto* t = six.add_fort_teams();
    // Only the first team is the player's, by association and by player id; the others must stay
    // unmarked.
    t->set_guild_id(i == 0 ? kGuildWarScreensOwn : kGuildWarScreensEnemy);
    t->set_player_id(i == 0 ? kGuildWarScreensMe : 300 + i);
    t->set_name("守軍" + std::to_string(i));
    t->set_vigor(80);
    t->set_power(1000);
  }
  screen->onFortTeams(&six);
  auto* info = screen->buildingInfo();
  ASSERT_TRUE(info->isVisible());
  // The reward is the fort's weight times the table's factor, with any fraction cut off rather
  // than rounded.
  EXPECT_EQ(label(info->uimap(), "Text_occupyReward_N"), std::to_string(static_cast<long long>(tables.fort(7)->weight * tables.gvgFact)));
  EXPECT_TRUE(shown(info->rows()[0], "Image_select"));
  EXPECT_FALSE(shown(info->rows()[1], "Image_select"));
  EXPECT_EQ(label(info->rows()[1], "Text_associationName_N"), "月影公會");
  EXPECT_EQ(label(info->rows()[0], "Text_vatility_N"), "80/100");
  battle_guild_war::SFortTeams two;
  for (int i = 0; i < 2; ++i) two.add_fort_teams()->set_name("守" + std::to_string(i));
  screen->onFortTeams(&two);
  EXPECT_EQ(info->rows().size(), 6u) << "rows are reused";
  // Index 2 is the first row beyond the two teams of the second answer.
  EXPECT_FALSE(info->rows()[2].root()->isVisible());
  screen->onFortTeams(nullptr);
  EXPECT_EQ(label(info->uimap(), "Text_buildingName_N"), tables.fort(7)->name) << "an empty answer: the fort, no rows";
}

// The first result starts at once and the other two wait. Each takes about 2 seconds, 1 for the
// fight and 1 for the outcome, so the second is on at 2.05 seconds and after 6.15 the queue has
// run out and the layer hides.
TEST_F(GuildWarScreens, FightResultsShowOneAfterAnother) {
  app::GuildWarResultLayer results;
  // The layer lives on the stack, so the scene gets a shared pointer whose deleter does nothing. A
  // normal deleter would try to free it.
  scene->addChild(std::shared_ptr<engine::Node>(&results, [](engine::Node*) {}));
  results.addShow({1, "甲", 2, 1, true});
  results.addShow({2, "乙", 2, 1, false});
  results.addShow({3, "丙", 2, 1, true});
  EXPECT_EQ(results.waiting(), 2u);
  EXPECT_TRUE(results.isVisible());
  auto* fight = dynamic_cast<engine::ArmatureNode*>(results.uimap().find("TX_association_fight"));
  ASSERT_NE(fight, nullptr);
  ASSERT_FALSE(fight->isStandIn()) << "the fight has its own armature";
  EXPECT_TRUE(fight->animation().isPlaying());
  EXPECT_EQ(fight->animation().currentMovement(), "donghua");
  seconds(0.9f);
  EXPECT_FALSE(shown(results.uimap(), "Image_success")) << "the outcome waits for the end of the fight";
  // Brings the total to 1.05 seconds, just past the end of the fight, when the armature gives way
  // to the outcome.
  seconds(0.15f);
  EXPECT_FALSE(shown(results.uimap(), "TX_association_fight"));
  EXPECT_TRUE(shown(results.uimap(), "Image_success")) << "the first was won";
  seconds(1.0f);
  EXPECT_EQ(results.current().name, "乙") << "1 s after the first ended";
  seconds(4.1f);
  EXPECT_FALSE(results.showing());
  EXPECT_FALSE(results.isVisible()) << "hidden 1 s after the last";
  // Must run before the local layer is destroyed, otherwise the scene would keep a pointer to it.
  results.removeFromParent();
}

// Samples each crawl at three moments: just after its start, just after its end and just before
// the next start. Together they show that the ladybird is visible while crawling and hidden for
// the whole rest.
TEST_F(GuildWarScreens, TheLadybirdCrawlsEachOfItsEightWaysOnceAMinute) {
  weekday = 5;
  auto screen = UILayer::show<app::GuildWarLayer>();
  auto* bird = dynamic_cast<engine::ArmatureNode*>(screen->uimap().find("TX_association_ladybird"));
  ASSERT_NE(bird, nullptr);
  ASSERT_FALSE(bird->isStandIn());
  // The length comes from the movement now playing, so it follows the packaged animation. The cast
  // keeps the fraction of a second in the division.
  const auto crawlSeconds = [&] {
    return static_cast<float>(bird->animation().frameCount()) / bird->animation().data().frameRate;
  };
  // Each crawl starts a crawl and a rest after the one before; the checks fall a little after
  // its end and a little before and after the next start, measured from the opening.
  float elapsed = 0;
  // Takes a time since the opening and advances only by the difference, so the waits inside one
  // pass do not shift the start of the next.
  const auto until = [&](float at) {
    seconds(at - elapsed);
    elapsed = at;
  };
  const float cycle = crawlSeconds() + app::GuildWarLayer::kLadybirdRest;
  std::vector<std::string> crawls;
  // Nine passes for eight ways: the last one proves that the order wraps round to pa1.
  for (int i = 0; i < 9; ++i) {
    const float start = static_cast<float>(i) * cycle;
    until(start + 0.1f);
    ASSERT_TRUE(bird->isVisible()) << "crawl " << i + 1;
    ASSERT_TRUE(bird->animation().isPlaying());
    crawls.push_back(bird->animation().currentMovement());
    until(start + crawlSeconds() + 0.2f);
    EXPECT_FALSE(bird->isVisible()) << "hidden once " << crawls.back() << " is done";
    until(start + cycle - 0.2f);
    EXPECT_FALSE(bird->isVisible()) << "still resting after " << crawls.back();
  }
  EXPECT_EQ(crawls, (std::vector<std::string>{"pa1", "pa2", "pa3", "pa4", "pa5", "pa6", "pa7", "pa8", "pa1"}));
}

// Eight entries are given and five rows kept. The diamonds fall by 100 with each rank, from 600
// for the first to 200 for the fifth.
TEST_F(GuildWarScreens, RankingShowsTheTopFiveWithTheirDiamonds) {
  war.enemy_guild_id = kGuildWarScreensEnemy;
  war.enemy_guild_name = "月影公會";
  std::vector<app::GuildWarRankEntry> entries;
  // The scores already descend, and the owners alternate, so row 0 is the player's association and
  // row 1 the enemy's. The entries carry only the association's id, so the rows must find the
  // names in the guild and war records.
  for (int i = 0; i < 8; ++i) entries.push_back({61, "玩家" + std::to_string(i), i % 2 ? kGuildWarScreensEnemy : kGuildWarScreensOwn, 100 - i});
  auto rank = UILayer::show<app::GuildWarScoreRankLayer>(entries);
  ASSERT_EQ(rank->rows().size(), 5u);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(app::GuildWarScoreRankLayer::diamondsOfRank(r), 700 - 100 * r);
  EXPECT_EQ(label(rank->rows()[1], "Text_associationName_N"), "公會：月影公會");
  EXPECT_EQ(label(rank->rows()[0], "Text_associationName_N"), "公會：星辰聯盟");
  EXPECT_EQ(label(rank->rows()[4], "Text_rank_N"), "5");
}

// The text is first checked on its own and then used as the expected label of the popup, so both
// ways must build it alike from the same owners and the same clock.
TEST_F(GuildWarScreens, SettlementReportNamesTheHourAndLeavesOutThirdOwners) {
  war.enemy_guild_id = kGuildWarScreensEnemy;
  war.enemy_guild_name = "月影公會";
  // Ten seconds past the settlement; the heading still reads 18:30 because it shows no seconds.
  battle = kTuesday + 18 * 3600 + 30 * 60 + 10;
  const std::string report = app::GuildWarTimeResult::reportText({{2, kGuildWarScreensOwn}, {6, kGuildWarScreensEnemy}, {8, 9999}});
  EXPECT_EQ(report.substr(0, report.find('\n')), "2025.12.30 18:30");
  EXPECT_NE(report.find(tables.fort(2)->name), std::string::npos);
  // Fort 8 belongs to neither side of this war, so its name must not appear at all.
  EXPECT_EQ(report.find(tables.fort(8)->name), std::string::npos);

  // The settlement notice of the war link opens the report over the map.
  auto screen = UILayer::show<app::GuildWarLayer>();
  battle_guild_war::SGvGSettlement notice;
  for (auto [fort, owner] : {std::pair{2, kGuildWarScreensOwn}, {6, kGuildWarScreensEnemy}, {8, std::int64_t{9999}}}) {
    auto* f = notice.add_fort_infos();
    f->set_fort_id(fort);
    f->set_guild_id(owner);
  }
  screen->onSettlement(&notice);
  app::GuildWarTimeResult* shownReport = nullptr;
  // The popup is expected as a direct child of the map screen, so the search does not go deeper.
  for (const auto& child : screen->children())
    if (auto* r = dynamic_cast<app::GuildWarTimeResult*>(child.get())) shownReport = r;
  ASSERT_NE(shownReport, nullptr);
  EXPECT_EQ(label(shownReport->uimap(), "Text_report_N"), report);
}

// The third argument is the same in both calls, so the last one alone chooses the frame. Reusing
// the map also shows that a second call replaces the earlier picture.
TEST_F(GuildWarScreens, MarchingIconsTakeTheCampsFrame) {
  app::UiMap map = app::UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_fight_nameHead");
  app::GuildWarTeamIconFactory::setIconInfo(map, "甲", 1, 1);
  EXPECT_EQ(map.at<engine::ImageView>("Image_redBlue").image(), "UI/GeneralUI/frame/general_frame020.png");
  app::GuildWarTeamIconFactory::setIconInfo(map, "甲", 1, 0);
  EXPECT_EQ(map.at<engine::ImageView>("Image_redBlue").image(), "UI/GeneralUI/frame/general_frame021.png");
}

TEST_F(GuildWarScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("association-war");
  ASSERT_TRUE(shooter.ready());
  // Opens a screen, lets it settle for the given seconds and takes the picture. The expected text
  // then guards against a picture of an empty or wrong screen, and the readability check covers
  // its labels.
  const auto shoot = [&](const std::string& name, const std::function<void()>& open, float settle, const char* shows) {
    shooter.shoot(*scene, "association/" + name, open, [this](float s) { seconds(s); }, settle);
    uikit::ScreenshotShooter::expectShowsText(*scene, shows, name);
    uikit::ScreenshotShooter::expectReadable(*scene, name);
  };
  shoot("GuildWarLayer", [this] {
    auto screen = UILayer::show<app::GuildWarLayer>();
    auto data = warState();
    auto* march = data.add_other_teams();
    march->set_from_fort_id(6);
    march->set_to_fort_id(7);
    march->set_name("銀狼");
    // Ten seconds is half of the 20-second walk, so this team is on its way between the forts
    // rather than at either end.
    march->set_start_time(battle - 10);
    march->set_guild_id(kGuildWarScreensEnemy);
    screen->onWarState(&data);
    screen->selectSlot(2);
  }, 0.6f, "月影公會");
  shoot("GuildWarLayer_signUp", [this] {
    weekday = 1;
    UILayer::show<app::GuildWarLayer>();
  }, 0.6f, "報名公會戰");
  // The sign-up shot set the weekday to 1; the remaining shots are taken as on a war day again.
  weekday = 2;
  // The popups name the opposing association as a war state gave it (the screens shot before
  // reset the war state as they close).
  const auto opposing = [this] {
    war.enemy_guild_id = kGuildWarScreensEnemy;
    war.enemy_guild_name = "月影公會";
  };
  // The second team is the player's own, so the picture holds a row of each side.
  shoot("GuildWarBuildingInfoLayer", [opposing] {
    opposing();
    auto info = UILayer::show<app::GuildWarBuildingInfoLayer>();
    app::WarBuildingInfo building;
    building.cfg = {7, 2, "幽影城"};
    building.players = {{kGuildWarScreensEnemy, 301, "銀狼", 90000, 3, 100}, {kGuildWarScreensOwn, kGuildWarScreensMe, "Dev Player", 33500, 1, 70}};
    info->showInfo(building);
  }, 0.6f, "幽影城");
  // The same result is shot twice. At 0.6 seconds the fight is still playing; at 1.3 seconds, in
  // the next shot, it has ended and the outcome is up.
  shoot("GuildWarResultLayer_fight", [] { UILayer::show<app::GuildWarResultLayer>()->addShow({301, "銀狼", 3, 1, true}); }, 0.6f, "銀狼");
  shoot("GuildWarResultLayer", [] { UILayer::show<app::GuildWarResultLayer>()->addShow({301, "銀狼", 3, 1, true}); }, 1.3f, "銀狼");
  shoot("GuildWarScoreRankLayer", [opposing] {
    opposing();
    UILayer::show<app::GuildWarScoreRankLayer>(std::vector<app::GuildWarRankEntry>{{61, "Dev Player", kGuildWarScreensOwn, 30}, {62, "銀狼", kGuildWarScreensEnemy, 20}});
  }, 0.6f, "公會：月影公會");
  shoot("GuildWarTimeResult", [opposing] {
    opposing();
    UILayer::show<app::GuildWarTimeResult>(std::vector<app::GuildWarTimeResult::Fort>{{2, kGuildWarScreensOwn}, {7, kGuildWarScreensEnemy}});
  }, 0.6f, "月影公會");
}

}  // namespace
