// The rules of the hub's melee, attackers and boss gate screens that hold without a screen: the
// season countdown and its text, the try purchase, how a fight record reads for the player, the
// gate's hours, and the attackers' HP share, roll, shared-list filter and cell buttons.
#include "app/records/Strategy/AssaultRules.h"
#include "app/records/Strategy/BossGateRules.h"
#include "app/records/Strategy/MeleeRules.h"

#include <gtest/gtest.h>

namespace {

namespace melee = app::melee_rules;
namespace gate = app::boss_gate_rules;
namespace assault = app::assault_rules;

constexpr std::int64_t kStrategyRulesDay = 86400;

// The season ends on Sunday at 20:59:59, so Wednesday 10:00:00 has 4 days and 10:59:59 to go.
// Weekdays run from 1 for Monday to 7 for Sunday. In these cases a first, partial week shows as a
// server day smaller than the weekday: day 4 on a Sunday gets the extra week, day 9 on a Sunday
// does not.
TEST(MeleeSeason, TheCountdownRunsToSundayBefore21AndAWeekMoreWhenThatPassedOrTheServerIsNew) {
  struct Case {
    melee::ServerDate date;
    std::int64_t seconds;
  };
  // Sunday 21:30:00 lies 1801 seconds past the end, so 604800 - 1801 = 602999 seconds remain.
  for (const Case& c : {
           // Wednesday 10:00:00 in the server's third week.
           Case{{15, 3, 10, 0, 0}, 4 * kStrategyRulesDay + 10 * 3600 + 59 * 60 + 59},
           // Sunday 20:00:00 on a server open since a Monday or earlier.
           Case{{9, 7, 20, 0, 0}, 59 * 60 + 59},
           Case{{1, 1, 20, 0, 0}, 6 * kStrategyRulesDay + 59 * 60 + 59},
           // Sunday 21:30:00 of any week: to the next Sunday.
           Case{{30, 7, 21, 30, 0}, 602999},
           // A server opened on a Thursday runs its first, partial week on to the next Sunday.
           Case{{1, 4, 12, 0, 0}, 3 * kStrategyRulesDay + 8 * 3600 + 59 * 60 + 59 + 7 * kStrategyRulesDay},
           Case{{4, 7, 12, 0, 0}, 8 * 3600 + 59 * 60 + 59 + 7 * kStrategyRulesDay},
           Case{{5, 1, 12, 0, 0}, 6 * kStrategyRulesDay + 8 * 3600 + 59 * 60 + 59},
       })
    EXPECT_EQ(melee::seasonSecondsLeft(c.date), c.seconds) << "day " << c.date.serverDay << " weekday " << c.date.weekday;
}

// The format takes days, hours, minutes and seconds as four integers in that order. With zero days
// the text starts at the hours, and a negative count reads as zero.
TEST(MeleeSeason, TheTextShowsDaysOnlyWhenThereAreAny) {
  const std::string withDays = "%d天%02d:%02d:%02d";
  EXPECT_EQ(melee::timeString(4 * kStrategyRulesDay + 10 * 3600 + 59 * 60 + 59, withDays), "4天10:59:59");
  EXPECT_EQ(melee::timeString(59 * 60 + 59, withDays), "00:59:59");
  EXPECT_EQ(melee::timeString(-3, withDays), "00:00:00");
}

// The first argument is the number of the next purchase, counted from 1, so one fewer has been
// made: next 3 with an allowance of 2 gives 3 - 1 = 2 made and 2 - 2 = 0 left. A missing price
// blocks the purchase even while the allowance has room.
TEST(MeleeTries, APurchaseNeedsOneLeftAndAPrice) {
  // Tries left 0, VIP allowance 2, two made (the next is the third).
  const auto spent = melee::tryPurchase(3, 2, 60);
  EXPECT_EQ(spent.made, 2);
  EXPECT_EQ(spent.left, 0);
  EXPECT_FALSE(spent.canBuy());
  const auto first = melee::tryPurchase(1, 2, 20);
  EXPECT_EQ(first.made, 0);
  EXPECT_EQ(first.left, 2);
  EXPECT_TRUE(first.canBuy());
  EXPECT_FALSE(melee::tryPurchase(1, 2, std::nullopt).canBuy()) << "no price row for the next purchase";
}

TEST(MeleeRecords, ARecordReadsFromThePlayersSide) {
  constexpr std::int64_t me = 42, other = 7;
  struct Case {
    std::int64_t left;
    int result;
    bool attacked, won;
    int change;
  };
  // The left player is the attacker and result 2 is the left side's win; with 3 or 4 the defender
  // won. The last two arguments of `recordView` are the left and the right side's change, so the
  // player reads 15 on the left and -4 on the right.
  for (const Case& c : {Case{me, 2, true, true, 15}, Case{me, 3, true, false, 15}, Case{other, 2, false, false, -4},
                        Case{other, 3, false, true, -4}, Case{other, 4, false, true, -4}}) {
    const auto view = melee::recordView(c.left, me, c.result, 15, -4);
    EXPECT_EQ(view.attacked, c.attacked) << c.left << " " << c.result;
    EXPECT_EQ(view.won, c.won) << c.left << " " << c.result;
    EXPECT_EQ(view.change, c.change) << c.left << " " << c.result;
  }
  struct Label {
    int change;
    bool green;
    std::string text;
  };
  // The sign is replaced, not printed: a slash leads a negative change, a dot a positive one, and
  // zero has neither.
  for (const Label& l : {Label{-15, true, "/15"}, Label{0, false, "0"}, Label{20, false, ".20"}}) {
    const auto label = melee::changeLabel(l.change);
    EXPECT_EQ(label.green, l.green) << l.change;
    EXPECT_EQ(label.text, l.text) << l.change;
  }
}

TEST(BossGateHours, TheGateIsOpenFromNoonTo1959) {
  struct Case {
    int h, m, s;
    gate::OpenState state;
  };
  // The state is judged from the seconds left in the day, so each case converts its clock time
  // first. Both edges are tried one second apart.
  for (const Case& c : {Case{11, 59, 59, gate::NotOpen}, Case{12, 0, 0, gate::Open}, Case{19, 59, 59, gate::Open},
                        Case{20, 0, 0, gate::Closed}, Case{0, 0, 0, gate::NotOpen}, Case{23, 59, 59, gate::Closed}})
    EXPECT_EQ(gate::openState(gate::secondsToDayEnd(c.h, c.m, c.s)), c.state) << c.h << ":" << c.m << ":" << c.s;
}

app::StrikeRecord strike(double curHp, int strips, double full, int bars, std::int64_t created = 0) {
  app::StrikeRecord r;
  r.cur_hp = curHp;
  r.cur_hp_strip = strips;
  r.hp_full = full;
  r.hp_strip_full = bars;
  r.create_time = created;
  return r;
}

// The strip count is the number of full bars below the current one: (1 x 1000 + 500) / (4 x 1000)
// = 0.375. By the same sum 1000 HP with 4 strips is 1.25, overfull and dropped, while 3 strips
// give exactly 1.
TEST(AttackerRules, TheHpShareNeverDividesByZeroAndTheFilterDropsTheDeadTheOldAndTheOverfull) {
  EXPECT_DOUBLE_EQ(assault::remainingShare(strike(500, 1, 1000, 4)), 0.375);
  EXPECT_DOUBLE_EQ(assault::remainingShare(strike(500, 1, 0, 0)), 0) << "no bars known";
  const std::int64_t now = 10 * 3600;
  const auto kept = assault::checkShareStrikeData(
      {strike(500, 1, 1000, 4, now - 600), strike(0, 0, 1000, 4, now - 600), strike(1000, 4, 1000, 4, now - 600),
       strike(500, 1, 1000, 4, now - 2 * 3600), strike(500, 1, 0, 0, now - 600), strike(1000, 3, 1000, 4, now - 2 * 3600 + 1)},
      now);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_DOUBLE_EQ(kept[0].cur_hp, 500);
  EXPECT_EQ(kept[1].cur_hp_strip, 3) << "a share of exactly 1 and an age just under two hours stay";
}

// Each level step raises the highest quality that may be rolled: 2 from level 60, 3 from 80 and 4
// from 100.
TEST(AttackerRules, TheRollIsOfferedByLevelAndQuality) {
  struct Case {
    int level, quality;
    bool roll;
  };
  for (const Case& c : {Case{100, 4, true}, Case{100, 5, false}, Case{99, 4, false}, Case{80, 3, true}, Case{79, 3, false},
                        Case{60, 2, true}, Case{60, 3, false}, Case{59, 1, false}})
    EXPECT_EQ(assault::showRollState(c.level, c.quality), c.roll) << c.level << " " << c.quality;
}

TEST(AttackerRules, ACellsButtonsFollowItsState) {
  app::StrikeRecord r;
  r.play_times = 0;
  EXPECT_EQ(assault::cellButtons(r, true), assault::CellButtons::Roll);
  EXPECT_EQ(assault::cellButtons(r, false), assault::CellButtons::Challenge);
  // Once fought, the roll flag no longer matters; whether the record is shared decides instead.
  r.play_times = 1;
  EXPECT_EQ(assault::cellButtons(r, true), assault::CellButtons::PursueAndShare);
  r.is_shared = true;
  EXPECT_EQ(assault::cellButtons(r, false), assault::CellButtons::PursueOnly);
  EXPECT_EQ(assault::clock(-20), "00:00:00") << "a countdown past zero stays at zero";
  EXPECT_EQ(assault::clock(7199), "01:59:59");
}

}  // namespace
