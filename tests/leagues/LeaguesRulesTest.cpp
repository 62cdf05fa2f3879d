// The league rules that hold without a screen: ranks, the members tab's actions and order, rank
// changes, offline texts, the league record's reset and the war's opening, chests, skills, the
// tables' limits, the level steppers and the league list's order.
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesRules.h"
#include "app/records/Leagues/LeaguesTables.h"

#include <gtest/gtest.h>

namespace {

using namespace app;
using league_rules::MemberActions;

// Only the three fields these rules read are set. A lastOffline of 0 stands for a member who is
// online, which is why it is the default.
LeaguesMemberInfor person(std::int64_t id, const char* rank, std::int64_t lastOffline = 0) {
  LeaguesMemberInfor m;
  m.player_id = id;
  m.permission = rank;
  m.last_offline = lastOffline;
  return m;
}

// Two league levels of the fixture: limits 20 and 30, chests at 10, 30, 60, 100 and 20, 40,
// 80, 120; the bar of level 2 needs 2000 experience, that of level 10 10000.
LeaguesTables fixtureTables() {
  LeaguesTables t;
  for (int level = 1; level <= 10; ++level) {
    GuildLevelRow row;
    row.guild_level = level;
    // Level 1 gives 20 places and level 10 gives 110, the figure maxPeople must also return for
    // levels above the table.
    row.max_member_number = 10 + 10 * level;
    // A row holds the experience needed to reach its own level, so a league at level 1 is measured
    // against the 2000 in level 2's row.
    row.exp = 1000 * level;
    row.max_progress = 100 * level;
    const int base = level == 1 ? 0 : 10;
    row.progress[0] = 10 + base;
    row.progress[1] = 30 + base;
    row.progress[2] = 60 + base * 2;
    row.progress[3] = 100 + base * 2;
    t.levels.push_back(row);
  }
  t.levels[2].exp = 0;  // level 3 asks for nothing: the bar of level 2 stays empty
  // Config ids run on through both loops: class 1 takes 1 to 4 for skill levels 0 to 3, class 2
  // takes 5 to 8. The fourth value is the league level that opens the skill level, always one
  // higher. Braced initialisers run left to right, so id - 1 in the description is the id the row
  // has just taken.
  int id = 1;
  for (int cls = 1; cls <= 2; ++cls)
    for (int level = 0; level <= 3; ++level)
      t.skills.push_back({id++, cls, level, level + 1, "技能" + std::to_string(cls), "說明" + std::to_string(id - 1), 100, 10, 30});
  return t;
}

TEST(LeagueRanks, NamesReadAsNumbersAndNumbersAsNames) {
  // The match is exact and case-sensitive: "chairman", "null" and an empty text all fall back to
  // rank 1, the plain member.
  const std::pair<const char*, int> cases[] = {{"CHAIRMAN", 3}, {"VICE_CHAIRMAN", 2}, {"MEMBER", 1}, {"null", 1}, {"chairman", 1}, {"", 1}};
  for (const auto& [name, rank] : cases) EXPECT_EQ(league_rank::fromName(name), rank) << name;
  EXPECT_STREQ(league_rank::nameOf(3), "CHAIRMAN");
  EXPECT_STREQ(league_rank::nameOf(2), "VICE_CHAIRMAN");
  // Rank 0 has no name of its own and reads as a member, the same fallback as in the other
  // direction.
  EXPECT_STREQ(league_rank::nameOf(0), "MEMBER");
  // The numbers sent to the server run the opposite way from the ranks: chairman 3 goes out as 1
  // and member 1 as 3.
  EXPECT_EQ(league_rules::wirePermission(3), 1);
  EXPECT_EQ(league_rules::wirePermission(1), 3);
}

TEST(LeagueMembers, EachRankSeesTheButtonsOfItsPlace) {
  struct Case {
    // The first number is the rank of the player looking at the tab, the second the rank of the
    // member in the row.
    int player, row;
    std::int64_t days;
    MemberActions want;
  };
  // The days count only against a chairman's row: the last case has a member 30 days away, and
  // another member still gets no button.
  const Case cases[] = {
      {3, 3, 0, {}},                                   // the chairman's own row
      {3, 2, 0, {true, true, true, true, false}},      // transfer, demote, kick a vice
      {3, 1, 0, {true, false, true, true, false}},     // promote, kick a member
      {2, 1, 0, {false, false, false, true, false}},   // a vice kicks members only
      {2, 2, 0, {}},                                   // and nothing on another vice
      {2, 3, 4, {}},                                   // chairman away 4 days
      {2, 3, 5, {false, false, false, false, true}},   // 5 days: a vice may replace
      {1, 3, 5, {}},                                   // a member may not yet
      {1, 3, 6, {false, false, false, false, true}},   // 6 days: a member may too
      {1, 1, 30, {}},
  };
  for (const auto& c : cases) {
    const auto got = league_rules::memberActions(c.player, c.row, c.days);
    EXPECT_EQ(got.up, c.want.up) << c.player << " on " << c.row << " after " << c.days;
    EXPECT_EQ(got.transfer, c.want.transfer) << c.player << " on " << c.row;
    EXPECT_EQ(got.down, c.want.down) << c.player << " on " << c.row;
    EXPECT_EQ(got.kick, c.want.kick) << c.player << " on " << c.row;
    EXPECT_EQ(got.replace, c.want.replace) << c.player << " on " << c.row << " after " << c.days;
  }
}

TEST(LeagueMembers, OwnRowFirstThenByRankAndOfflineDaysByTheServerClock) {
  // Players 1 and 4 tie, since "null" ranks as a member, and they are expected to stay in the
  // order 1, 4. Player 3 leads as the viewer's own row although the chairman ranks higher.
  std::vector<LeaguesMemberInfor> list = {person(1, "MEMBER"), person(2, "CHAIRMAN"), person(3, "VICE_CHAIRMAN"), person(4, "null")};
  league_rules::sortMembers(list, 3);
  std::vector<std::int64_t> order;
  for (const auto& m : list) order.push_back(m.player_id);
  EXPECT_EQ(order, (std::vector<std::int64_t>{3, 2, 1, 4}));

  const std::int64_t now = 1767240000;
  EXPECT_EQ(person(1, "CHAIRMAN", 0).GetOfflineDay(now), 0) << "online";
  EXPECT_EQ(person(1, "CHAIRMAN", now - 5 * 86400).GetOfflineDay(now), 5);
  // One second short of five full days counts as four, because part of a day is dropped.
  EXPECT_EQ(person(1, "CHAIRMAN", now - 5 * 86400 + 1).GetOfflineDay(now), 4);
}

TEST(LeagueMembers, RankChangesApplyOnlyToTheirPairs) {
  struct Case {
    const char* row;
    // The requested value uses the wire numbering, not the ranks: 1 is chairman, 2 vice and 3
    // member. So a vice given 1 ends at rank 3, and the chairman who gave it drops to rank 2.
    int requested;
    bool changed;
    int rowAfter, playerAfter;
  };
  const Case cases[] = {{"MEMBER", 2, true, 2, 3},        {"VICE_CHAIRMAN", 1, true, 3, 2}, {"VICE_CHAIRMAN", 3, true, 1, 3},
                        {"MEMBER", 3, false, 1, 3},       {"MEMBER", 1, false, 1, 3},       {"CHAIRMAN", 2, false, 3, 3}};
  for (const auto& c : cases) {
    LeaguesMemberInfor row = person(5, c.row);
    LeaguesMemberInfor own = person(1, "CHAIRMAN");
    // The rank and both records are rebuilt for each case because an accepted change writes to
    // them. Only the transfer of the chair moves the player's own rank; a refused change leaves
    // all of them as they were.
    int player = 3;
    EXPECT_EQ(league_rules::applyPermissionChange(row, c.requested, player, &own), c.changed) << c.row << " " << c.requested;
    EXPECT_EQ(row.GetPermission(), c.rowAfter) << c.row << " " << c.requested;
    EXPECT_EQ(player, c.playerAfter) << c.row << " " << c.requested;
    EXPECT_EQ(own.GetPermission(), c.playerAfter);
  }
}

TEST(LeagueMembers, TheOfflineTextTakesTheLargestWholeUnit) {
  // An absence under a minute still reads as one minute: 30 and 59 seconds both give 1. From there
  // the largest unit that fits is shown alone, so 400 days read as one year with no months after
  // it.
  const OfflineWords words{"在線", "離線", "年", "個月", "天", "小時", "分鐘"};
  const std::int64_t now = 1767240000;
  const std::pair<std::int64_t, std::string> cases[] = {
      {30, "離線1分鐘"}, {59, "離線1分鐘"}, {61, "離線1分鐘"}, {3600, "離線1小時"}, {86400, "離線1天"},
      {86400 * 31, "離線1個月"}, {86400 * 400, "離線1年"}};
  for (const auto& [away, text] : cases) EXPECT_EQ(person(1, "MEMBER", now - away).TransformationTime(now, words), text) << away;
  EXPECT_EQ(person(1, "MEMBER", 0).TransformationTime(now, words), "在線");
}

TEST(LeaguesDataTest, ANewRecordAndItsResetsKeepTheWarWhereTheyShould) {
  std::int64_t now = 1000;
  LeaguesData data;
  // The clock captures now by reference, so adding to now moves the time the record sees without
  // any waiting.
  data.setClock([&now] { return now; });
  EXPECT_EQ(data.Getid(), 0);
  EXPECT_EQ(data.GetMyPermission(), 1);
  data.Setid(8);
  // A negative id is ignored and the league stays 8, while 0 is accepted and means no league.
  data.Setid(-1);
  EXPECT_EQ(data.Getid(), 8);
  data.Setid(0);
  EXPECT_EQ(data.Getid(), 0);

  // The opening is kept as a time: a countdown read later has run on meanwhile.
  data.SetOpenTime(120);
  data.SetIsOpen(true);
  now += 50;
  EXPECT_EQ(data.GetOpenTime(), 70);
  // A reset keeps the war's remaining time and its open flag; only clear, further down, drops the
  // flag.
  data.reset();
  EXPECT_EQ(data.GetOpenTime(), 70);
  EXPECT_TRUE(data.GetIsOpen());
  // 70 seconds were left and 100 pass, so the countdown stops at 0 instead of going to -30.
  now += 100;
  EXPECT_EQ(data.GetOpenTime(), 0);
  data.SetOpenTime(-5);
  EXPECT_EQ(data.GetOpenTime(), 0);
  data.clear();
  EXPECT_FALSE(data.GetIsOpen());

  data.personal_contribution = -40;
  // The getter has to run before the field is checked, because reading the total is what writes
  // the 0 back over -40.
  EXPECT_EQ(data.GetMyTotalContribution(), 0);
  EXPECT_EQ(data.personal_contribution, 0) << "stored as 0 too";
  data.AddRequestJoinList(person(7, "null"));
  // A second request from the same player id is dropped, so the list holds one entry for player 7.
  data.AddRequestJoinList(person(7, "null"));
  EXPECT_EQ(data.GetRequestJoinList().size(), 1u);
}

TEST(LeaguesDataTest, SkillsRiseOnlyFromTheLevelGiven) {
  LeaguesData data;
  // Each entry is skill id, current level, highest level: skill 1 stands at 2 of 4 and skill 2 at
  // 0 of 1.
  data.guild_skill_info.skill_info = {{1, 2, 4}, {2, 0, 1}};
  EXPECT_EQ(data.UpgradeLeaguesSkill(1, 3), std::make_pair(1, 3)) << "a level that does not match changes nothing";
  EXPECT_EQ(data.GetLeaguesSkillList()[0].current_level, 2);
  // The refused call above and this accepted one both return (1, 3), so the returned pair does not
  // tell whether the level rose. Read the list for that.
  EXPECT_EQ(data.UpgradeLeaguesSkill(1, 2), std::make_pair(1, 3));
  EXPECT_EQ(data.UpgradeLeaguesMaxSkill(2, 1), std::make_pair(2, 2));
  EXPECT_EQ(data.GetLeaguesSkillList()[1].max_level, 2);
}

TEST(LeaguesDataTest, AChestCanBeOpenedWhenOneNotClaimedHasItsProgress) {
  const LeaguesTables tables = fixtureTables();
  struct Case {
    int progress;
    std::vector<int> claimed;
    bool openable;
  };
  // Zeros in the claimed list are empty places. At progress 30 the chests at 10 and 30 are
  // reached: with 1 and 2 claimed nothing is left, with only 1 claimed chest 2 still waits. Id 7
  // belongs to no chest, so it does not hide chest 1.
  const Case cases[] = {{9, {0, 0, 0, 0}, false}, {10, {0, 0, 0, 0}, true}, {30, {0, 0, 0, 0, 1, 2}, false},
                        {30, {0, 0, 0, 0, 1}, true}, {200, {1, 2, 3, 4}, false}, {200, {7, 0, 2, 3, 4}, true}};
  for (const auto& c : cases) {
    LeaguesData data;
    data.info = LeaguesInfo{};
    data.info->level = 1;
    data.donate_info.donate_progress = c.progress;
    data.donate_info.donate_award_rewarded_ids = c.claimed;
    EXPECT_EQ(data.IsDonateAwardRewarded(tables), c.openable) << c.progress << " with " << c.claimed.size();
  }
  LeaguesData outside;
  outside.info = LeaguesInfo{};
  // Chests do not fall back to the last row the way maxPeople does: level 40 has none, even with a
  // progress of 1000.
  outside.info->level = 40;
  outside.donate_info.donate_progress = 1000;
  EXPECT_FALSE(outside.IsDonateAwardRewarded(tables)) << "a level without its row has no chest";
}

TEST(LeaguesTablesTest, LimitsBarsAndSkillRowsAtTheirEdges) {
  const LeaguesTables t = fixtureTables();
  EXPECT_EQ(t.maxPeople(0), 0);
  EXPECT_EQ(t.maxPeople(1), 20);
  EXPECT_EQ(t.maxPeople(10), 110);
  EXPECT_EQ(t.maxPeople(40), 110) << "above the table: the last row";
  EXPECT_DOUBLE_EQ(t.expPercent(1, 1000), 50) << "towards level 2";
  EXPECT_DOUBLE_EQ(t.expPercent(9, 5000), 50) << "level 9 measures against level 10";
  // Level 12 is measured against level 10's row: 20000 of 10000 would be 200 percent and is cut to
  // 100.
  EXPECT_DOUBLE_EQ(t.expPercent(12, 20000), 100) << "capped at level 10, and at full";
  EXPECT_DOUBLE_EQ(t.expPercent(2, 500), 0) << "a row asking for nothing: an empty bar";
  EXPECT_DOUBLE_EQ(t.progressPercent(0, 5), 0) << "no row";

  EXPECT_EQ(t.GetConfigId(2, 1), 6);
  EXPECT_EQ(t.GetConfigId(3, 0), 0);
  // Skill level 2 is the one that opens at league level 3. The league level must match a row
  // exactly, so 9 gives 0 in the next check and not the highest skill level.
  EXPECT_EQ(t.GetMaxLeaguesLevelUp(1, 3), 2);
  EXPECT_EQ(t.GetMaxLeaguesLevelUp(1, 9), 0) << "no row at that league level";
  EXPECT_EQ(t.nextSkill(3)->config_id, 4);
  EXPECT_EQ(t.nextSkill(8)->config_id, 8) << "the last row names itself";
}

TEST(LeaguesListRules, StepperBoundsAndAppliedLeaguesFirst) {
  EXPECT_EQ(league_rules::levelMinus(1), 1);
  EXPECT_EQ(league_rules::levelMinus(5), 4);
  // -1 is first raised to 1 and then stepped, which gives 2 and not 0.
  EXPECT_EQ(league_rules::levelPlus(-1, 100), 2) << "below 1 goes to 1 first";
  EXPECT_EQ(league_rules::levelPlus(100, 100), 100);
  EXPECT_EQ(league_rules::shownLevel(-1), 1);

  std::vector<LeaguesInfo> leagues(4);
  for (int i = 0; i < 4; ++i) leagues[static_cast<std::size_t>(i)].guild_id = i + 1;
  // Leagues 2 and 4 are applied for. They move to the front, and both groups keep their earlier
  // order: 2, 4, then 1, 3.
  leagues[1].is_apply = leagues[3].is_apply = true;
  league_rules::orderApplied(leagues);
  std::vector<std::int64_t> ids;
  for (const auto& l : leagues) ids.push_back(l.guild_id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 4, 1, 3}));

  // There is no donation kind 0, so the result is empty and must be tested before it is read.
  EXPECT_FALSE(league_rules::donationOf(0));
  EXPECT_EQ(league_rules::donationOf(3)->personal, 3000);
}

TEST(LeaguesFightDataTest, OrderMovesOneUpWithinTheList) {
  LeaguesFightData list;
  for (std::int64_t id : {11, 12, 13}) list.AddLeaguesInfo({1, id, 30, 1000, "p", 60});
  // Positions count from 1. The first entry has nothing above it and 4 is past the three entries,
  // so neither call moves anything; position 3 then changes places with position 2.
  list.OrderOfAdjustment(1);
  list.OrderOfAdjustment(4);
  EXPECT_EQ(list.PlayerIDTable(), (std::vector<std::int64_t>{11, 12, 13}));
  list.OrderOfAdjustment(3);
  EXPECT_EQ(list.PlayerIDTable(), (std::vector<std::int64_t>{11, 13, 12}));
  list.SetIsCanReceive(true);
  list.reset();
  EXPECT_TRUE(list.GetLeaguesList().empty());
  EXPECT_TRUE(list.UpDataRedPoint()) << "the flags outlive the list";
}

}  // namespace
