// The league war's rules: what tab 6 shows, what the registration answer leads to, and the rank
// tiers' claimed flags, order and claim mark.
#include "app/records/Leagues/LeaguesWarRules.h"

#include <gtest/gtest.h>

namespace {

using namespace app::league_war;

std::vector<app::WarRankTier> tiers(std::initializer_list<std::pair<int, int>> rows) {
  std::vector<app::WarRankTier> out;
  for (auto [id, threshold] : rows) {
    app::WarRankTier t;
    t.config_id = id;
    t.guild_rank = threshold;
    out.push_back(t);
  }
  return out;
}

std::vector<int> ids(const std::vector<const app::WarRankTier*>& order) {
  std::vector<int> out;
  for (const auto* t : order) out.push_back(t->config_id);
  return out;
}

}  // namespace

TEST(LeagueWarRules, TabSixShowsTheCountdownBeforeAnythingElse) {
  EXPECT_EQ(entryOf(120, true), Entry::Countdown);
  EXPECT_EQ(entryOf(120, false), Entry::Countdown);
  EXPECT_EQ(entryOf(0, true), Entry::Connect);
  EXPECT_EQ(entryOf(0, false), Entry::NotOpen);
}

TEST(LeagueWarRules, TheRegistrationAnswerChoosesThePanel) {
  struct Case {
    bool hasReply, isReg;
    int phase;
    bool chairman;
    RegView view;
  };
  const Case cases[] = {
      {false, false, 0, true, RegView::NotRegisteredFailure},  // an empty answer: phase 0
      {true, true, 0, true, RegView::NotRegisteredFailure},    // phase 0 is never registered
      {true, false, 1, true, RegView::NotRegisteredWithPopup},
      {true, false, 1, false, RegView::NotRegistered},
      {true, false, 2, true, RegView::NotRegisteredFailure},
      {true, false, 4, false, RegView::NotRegisteredFailure},
      {true, true, 1, false, RegView::SignUp},
      {true, true, 2, false, RegView::MatchUp},
      {true, true, 3, true, RegView::MatchUp},
      {true, true, 4, true, RegView::MatchUp},
      {true, true, 5, true, RegView::Nothing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(regViewOf(regStateOf(c.hasReply, c.isReg, c.phase), c.chairman), c.view)
        << c.hasReply << c.isReg << c.phase << c.chairman;
}

TEST(LeagueWarRules, ClaimedFlagsComeFromTheSixLowestBits) {
  EXPECT_EQ(claimedFlags(5), (std::array<int, 6>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(claimedFlags(63 + 64 + 128), (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(claimedFlags(64), (std::array<int, 6>{}));
  EXPECT_EQ(flagOf(claimedFlags(63), 7), 0) << "a tier outside 1-6 has no flag";
  EXPECT_EQ(flagOf(claimedFlags(63), 0), 0);
}

TEST(LeagueWarRules, TiersListUnclaimedFirstAndTheClaimMarkFollowsTheFirstClaimable) {
  const auto table = tiers({{1, 1000}, {2, 1200}, {3, 1400}, {4, 1600}, {5, 1800}, {6, 2000}});
  // Between tiers 2 and 3: both first ones claimable, nothing claimed yet.
  EXPECT_EQ(ids(tierOrder(table, claimedFlags(0))), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(canClaim(table, claimedFlags(0), 1300));
  // Tier 1 claimed goes to the bottom; tier 2 still waits.
  EXPECT_EQ(ids(tierOrder(table, claimedFlags(1))), (std::vector<int>{2, 3, 4, 5, 6, 1}));
  EXPECT_TRUE(canClaim(table, claimedFlags(1), 1300));
  EXPECT_EQ(ids(tierOrder(table, claimedFlags(3))), (std::vector<int>{3, 4, 5, 6, 1, 2}));
  EXPECT_FALSE(canClaim(table, claimedFlags(3), 1300));
  EXPECT_FALSE(canClaim(table, claimedFlags(0), 999));

  // A row outside 1-6 is listed as unclaimed but never lights the mark.
  const auto odd = tiers({{2, 1200}, {7, 100}, {1, 1000}});
  EXPECT_EQ(ids(tierOrder(odd, claimedFlags(3))), (std::vector<int>{7, 1, 2}));
  EXPECT_FALSE(canClaim(odd, claimedFlags(3), 5000));
}
