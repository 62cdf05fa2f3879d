// The association war's rules: the camp bonus, the team conversions and states, the candidates
// of a team, the war clock of the guild-battle server and the marching icons' timing.
#include "app/records/DataCenter/DyGuildWar.h"
#include "app/records/Guilde/GuildWarClock.h"
#include "app/records/Guilde/GuildWarMarch.h"

#include <gtest/gtest.h>

namespace {

using app::DyGuildWar;
using State = app::Define::Guild_War_Team_State;
constexpr std::int64_t kOwnGuild = 7001, kEnemy = 8002;
constexpr int kRed = 1, kBlue = 2;

// The services capture this and read the members on each call, so a test can change them after the
// war object is built. A copied or moved fixture would leave the lambdas pointing at the old one.
struct WarFixture {
  std::map<int, app::WarFortRow> forts;
  std::vector<int> masters{3, 1, 2};
  std::vector<std::int64_t> heroes{60, 61, 62, 63, 64, 65, 66};
  DyGuildWar war{{[] { return kOwnGuild; },
                  [this](int id) -> const app::WarFortRow* {
                    auto it = forts.find(id);
                    return it == forts.end() ? nullptr : &it->second;
                  },
                  [this] { return masters; }, [this] { return heroes; }}};
  WarFixture() {
    // Forts 1 and 5 weigh nothing; the other six add up to 8, the largest weight the bonus cases
    // below reach.
    const int weights[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int id = 1; id <= 8; ++id) forts[id] = {id, weights[id - 1], "fort"};
  }
  void hold(int fort, std::int64_t guild) { war.setFortInfo({fort, guild, 1}); }
};

// The first part pins the steps of the bonus table: 3 gives nothing, 4 and 5 give 10, 6 gives 20
// and 8 gives 30. The second part derives the weight from held forts: 3 and 7 weigh 2 each, so the
// enemy's 4 gives red 10, while the player's single fort 2 weighs 1 and gives blue 0.
TEST(GuildWarBonus, TheOtherSidesShareOfTheMapGivesTheBonus) {
  struct Case {
    int weight, bonus;
  };
  const Case cases[] = {{3, 0}, {4, 10}, {5, 10}, {6, 20}, {8, 30}};
  for (const auto& c : cases) EXPECT_EQ(DyGuildWar::bonusOfWeight(c.weight), c.bonus) << "weight " << c.weight;

  WarFixture f;
  f.war.my_camp = kRed;
  f.war.enemy_guild_id = kEnemy;
  f.hold(3, kEnemy);   // 2
  f.hold(7, kEnemy);   // 2
  f.hold(2, kOwnGuild);
  f.hold(4, 0);        // nobody's
  EXPECT_EQ(f.war.getTotalWeight(kEnemy), 4);
  EXPECT_EQ(f.war.getTotalWeight(0), 0) << "unowned forts count for nobody";
  EXPECT_EQ(f.war.getBattleBuff(kRed), 10) << "the player's camp gains from the enemy's forts";
  EXPECT_EQ(f.war.getBattleBuff(kBlue), 0) << "the enemy's camp gains from the player's";
}

// Position 3 is left empty on purpose. The list form is packed, so each entry has to carry its own
// position: index 2 holds position 4, and converting back must not close the gap.
TEST(GuildWarTeams, ConversionsKeepPositionsAndGaps) {
  app::Team_Data lineup;
  lineup.master = 2;
  lineup.link = 4;
  lineup.heroes = {{1, 60}, {2, 61}, {4, 62}, {5, 63}, {6, 64}};
  const auto info = DyGuildWar::teamDataToTeamInfo(lineup);
  ASSERT_EQ(info.heros.size(), 5u);
  EXPECT_EQ(info.master_id, 2);
  EXPECT_EQ(info.link_pos, 4);
  EXPECT_EQ(info.heros[2].pos, 4);
  EXPECT_EQ(info.heros[2].hero_id, 62);
  const auto back = DyGuildWar::teamInfoToTeamData(info);
  EXPECT_EQ(back, lineup);
  EXPECT_EQ(back.heroes.count(3), 0u);
}

// The state is derived from the fort and not set by the caller: 0 is on the way, 1 and 5 are free,
// and 3 stands for a held fort. Teams are keyed by number, so adding number 2 again replaces the
// entry, and its move from fort 5 to 4 turns Free into Hold.
TEST(GuildWarTeams, StateFollowsTheFortAndAddTeamUpdatesInPlace) {
  struct Case {
    int fort;
    State state;
  };
  const Case cases[] = {{0, State::Move}, {1, State::Free}, {5, State::Free}, {3, State::Hold}};
  for (const auto& c : cases) EXPECT_EQ(DyGuildWar::stateAtFort(c.fort), c.state) << "fort " << c.fort;

  WarFixture f;
  app::WarTeam t;
  t.number = 2;
  t.fort_id = 5;
  t.vigor = 80;
  f.war.addTeam(t);
  t.fort_id = 4;
  t.next_action_use = 3;
  f.war.addTeam(t);
  ASSERT_EQ(f.war.my_teams.size(), 1u);
  EXPECT_EQ(f.war.my_teams.at(2).state, State::Hold);
  EXPECT_EQ(f.war.my_teams.at(2).next_action_use, 3);
  f.war.updateTeaminfo(2, 50, 1);
  EXPECT_EQ(f.war.my_teams.at(2).state, State::Free);
  EXPECT_EQ(f.war.my_teams.at(2).vigor, 50);
  f.war.updateTeaminfo(3, 50, 1);
  EXPECT_EQ(f.war.my_teams.count(3), 0u) << "no team is made for an unknown number";
}

// Team 2's own pet 63 and master 1 stay available to it, since only the lineups of teams 1 and 3
// are taken out: pets 60 to 62 and masters 3 and 2.
TEST(GuildWarTeams, CandidatesLeaveOutWhatTheOtherTeamsUse) {
  WarFixture f;
  EXPECT_EQ(f.war.getCanWarHeroes(2), f.heroes) << "no teams: every owned pet";
  app::Team_Data a;
  a.master = 3;
  a.heroes = {{1, 60}, {2, 61}};
  app::Team_Data b;
  b.master = 2;
  b.heroes = {{1, 62}};
  app::Team_Data own;
  own.master = 1;
  own.heroes = {{1, 63}};
  f.war.setTeam(1, a, 5);
  f.war.setTeam(3, b, 5);
  f.war.setTeam(2, own, 5);
  EXPECT_EQ(f.war.getCanWarHeroes(2), (std::vector<std::int64_t>{63, 64, 65, 66}));
  EXPECT_EQ(f.war.getCanWarMasters(2), (std::vector<int>{1}));
  EXPECT_EQ(f.war.my_teams.at(1).next_action_use, 2);
  EXPECT_EQ(f.war.my_teams.at(1).vigor, 100);
}

// The camp is set to blue first so that its return to red shows. Setting an empty list afterwards
// must replace the stored results, not append to them.
TEST(GuildWarState, ResetClearsTheLoginAndTheResults) {
  WarFixture f;
  f.war.pass_code = "secret";
  f.war.battle_server_port = 9000;
  f.war.setResults({{1, "a", "b", 1, 2}});
  f.war.my_camp = kBlue;
  f.war.reset();
  EXPECT_TRUE(f.war.pass_code.empty());
  EXPECT_EQ(f.war.battle_server_port, 0);
  EXPECT_TRUE(f.war.my_results.empty());
  EXPECT_EQ(f.war.my_camp, kRed);
  f.war.setResults({{1, "a", "b", 1, 2}});
  f.war.setResults({});
  EXPECT_TRUE(f.war.my_results.empty());
}

TEST(GuildWarClock, CountsToTheNextSettlementAndOpensTheHours) {
  namespace c = app::guild_war_clock;
  struct Case {
    int h, m, s;
    std::optional<int> countdown;
    int untilStart, untilRank;
  };
  // Settlements fall at 12:30, 18:30 and 21:30. At exactly 12:30:00 the countdown already runs to
  // 18:30, six hours on; from 21:30 there is none left and the ranking follows 60 seconds later.
  const Case cases[] = {
      {10, 59, 30, 1 * 3600 + 30 * 60 + 30, 30, 0},
      {12, 30, 0, 6 * 3600, 0, 0},
      {1, 0, 0, 11 * 3600 + 30 * 60, 10 * 3600, 0},
      {21, 29, 59, 1, 0, 61},
      {21, 30, 0, std::nullopt, 0, 60},
      {21, 45, 0, std::nullopt, 0, 0},
  };
  for (const auto& k : cases) {
    const int now = c::secondsOfDay(k.h, k.m, k.s);
    SCOPED_TRACE(std::to_string(k.h) + ":" + std::to_string(k.m) + ":" + std::to_string(k.s));
    EXPECT_EQ(c::toNextSettlement(now), k.countdown);
    EXPECT_EQ(c::untilWarStart(now), k.untilStart);
    // The ranking wait is compared only in the rows where no settlement remains.
    if (!k.countdown) {
      EXPECT_EQ(c::untilRanking(now), k.untilRank);
    }
  }
}

TEST(GuildWarMarch, StartsWhereTheClockPutsTheTeam) {
  struct Case {
    std::int64_t start, now;
    int from, to;
    double fraction, total;
  };
  // A step takes 2 seconds and ten steps make the 20-second walk. With 19 seconds elapsed, the
  // team is halfway from 9 to 10 with 1 second left. Past the end it repeats a 2-second step in
  // place, so 25 seconds elapsed gives fraction 0.5 and 1 second.
  const Case cases[] = {
      {0, 5000, 0, 1, 0, 20},        // no start time: the whole walk
      {5010, 5000, 0, 1, 0, 20},     // a start in the future
      {4999, 5000, 0, 1, 0.5, 19},
      {4992, 5000, 4, 5, 0, 12},
      {4981, 5000, 9, 10, 0.5, 1},
      {4976, 5000, 10, 10, 0, 2},
      {4975, 5000, 10, 10, 0.5, 1},
  };
  for (const auto& c : cases) {
    const auto march = app::GuildWarMarch::plan(c.now, c.start);
    SCOPED_TRACE("elapsed " + std::to_string(c.now - c.start));
    EXPECT_EQ(march.from, c.from);
    EXPECT_EQ(march.to, c.to);
    EXPECT_DOUBLE_EQ(march.fraction, c.fraction);
    EXPECT_DOUBLE_EQ(march.totalSeconds(), c.total);
    // Calling back() on an empty vector is undefined, so the test stops here if there are no
    // steps.
    ASSERT_FALSE(march.steps.empty());
    EXPECT_EQ(march.steps.back().to, app::GuildWarMarch::kEndPoint) << "every walk ends at the end fort";
  }
}

}  // namespace
