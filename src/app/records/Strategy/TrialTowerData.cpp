/*
 * Holds the trial tower's arithmetic: positions 1 to 144 split into floor and place, and the same
 * counting decides which floor is shown, which place may be fought and when a sweep ends. The
 * rules in trial_tower work on plain numbers and keep nothing between calls, except SweepRun,
 * which counts its own position up. The box rules share one array: boxInfoInit prices it from the
 * day's flags, judgeBox reads a price for a tap, and updateBoxInfo moves the closed boxes to the
 * next price.
 */
#include "app/records/Strategy/TrialTowerData.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// Rounds up for a of 0 or more and b above 0: 13 over 12 gives 2, 0 gives 0.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }
int clampPage(int page) { return std::clamp(page, 1, TrialTowerData::kFloors); }

}  // namespace

TrialTowerData::Position TrialTowerData::getTowerPosition(int position) {
  const int p = std::clamp(position, 1, kPositions);
  const int floor = ceilDiv(p, kPlaces);
  // Position 12 is floor 1, place 12; position 13 is floor 2, place 1 (13 - 12 * 1).
  return {floor, p - kPlaces * (floor - 1)};
}

std::string TrialTowerData::getTowerStyleNode(int floor) {
  char name[64];
  std::snprintf(name, sizeof name, "StrategyUIall/StrategyUIView_Tower_style_%02d", std::clamp(floor, 1, kFloors));
  return name;
}

Team_Data TrialTowerData::getTeamData() const {
  Team_Data team;
  if (!hasTeam()) return team;
  team.master = *team_data.master_id;
  team.link = team_data.master_link;
  for (const auto& hero : team_data.tower_hero_data) team.heroes[hero.hero_pos] = hero.hero_id;
  return team;
}

void TrialTowerData::setTeamData(const Team_Data& team) {
  team_data = TrialTowerTeam{};
  // A master of 0 is stored as a value, not as none; hasTeam tests for both, so it still reads as
  // no lineup.
  team_data.master_id = team.master;
  team_data.master_link = team.link.value_or(0);
  for (const auto& [pos, id] : team.heroes)
    if (id != 0) team_data.tower_hero_data.push_back({pos, id});
}

TowerHeroState TrialTowerData::getHeroHpAnger(std::int64_t heroId) const {
  auto found = hero_states.find(heroId);
  return found == hero_states.end() ? TowerHeroState{} : found->second;
}

namespace trial_tower {

int firstPage(int curPos, bool fromBattle) {
  // With 12 places cleared the next is 13, so floor 2 shows; returning from the fight for place 12
  // uses 12 itself and stays on floor 1.
  const int q = fromBattle ? curPos : curPos + 1;
  return clampPage(ceilDiv(std::max(q, 1), TrialTowerData::kPlaces));
}

int pageAfter(int curPos) { return clampPage(ceilDiv(curPos + 1, TrialTowerData::kPlaces)); }

int passedCount(int curPos, bool fromBattle) { return std::max(0, fromBattle ? curPos - 1 : curPos); }

// The remainder is the places cleared on the current floor: 7 to 11 rest right, while 12 gives 0
// and starts the next floor at the left.
bool contentAtRight(int curPos, int page) { return curPos % TrialTowerData::kPlaces > 6 || page == TrialTowerData::kFloors; }

PlaceLook placeLook(int page, int place, int passed) {
  // Page 2, place 3 is position 15: with 14 passed it is selected, and 16 is locked.
  const int n = (page - 1) * TrialTowerData::kPlaces + place;
  return {place == 6 || place == 12, n > passed + 1, n == passed + 1};
}

Tap judgeTap(bool sleeping, int giveReward1, int position, int passed) {
  if (sleeping) return Tap::Sleeping;
  // Tested before the position, so once the first reward is taken even a passed place answers
  // DayOver.
  if (giveReward1 != 0) return Tap::DayOver;
  if (position <= passed) return Tap::Passed;
  if (position == passed + 1) return Tap::Fight;
  return Tap::NotYet;
}

Sweep judgeSweep(bool sleeping, int curPos, int sweepableFloors, int giveReward1, bool hasTeam) {
  if (sleeping) return Sweep::Sleeping;
  // Compares whole floors: 30 cleared is 2 floors, so with 3 sweepable the rest of floor 3 is
  // still open.
  if (curPos / TrialTowerData::kPlaces >= sweepableFloors) return Sweep::NothingToSweep;
  if (giveReward1 != 0) return Sweep::DayOver;
  if (!hasTeam) return Sweep::NoTeam;
  return Sweep::Open;
}

void mergeRewards(std::vector<TowerReward>& into, const std::vector<TowerReward>& add) {
  for (const TowerReward& reward : add) {
    auto same = std::find_if(into.begin(), into.end(), [&](const TowerReward& r) { return r.id == reward.id; });
    if (same != into.end()) {
      same->num += reward.num;
    } else {
      into.push_back(reward);
    }
  }
}

SweepRun::Tick SweepRun::tick(int curPos) {
  n_ += 1;
  Tick tick;
  tick.at = TrialTowerData::getTowerPosition(n_);
  // curPos is the value at this tick, not at the start. A run built at 17 sends at 18; if curPos
  // is then 24, ticks 19 to 24 send nothing and 25 sends again. A tick that sends never also ends
  // the run.
  if (n_ == curPos + 1 || tick.at.place == 1) {
    tick.send = true;
  } else if (tick.at.place == TrialTowerData::kPlaces && tick.at.floor >= floors_) {
    tick.end = true;
  }
  // Past the top there is nothing more to sweep, whatever the counts say.
  if (n_ >= TrialTowerData::kPositions && !tick.send) tick.end = true;
  return tick;
}

std::array<TowerBox, 3> boxInfoInit(int giveReward1, int giveReward2, int giveReward3, const BoxCosts& costs) {
  // The first flag still at 0 stops the count: flags 1, 1, 0 give two open boxes and the last one
  // priced as opening 3.
  const int taken = giveReward1 == 0 ? 0 : giveReward2 == 0 ? 1 : giveReward3 == 0 ? 2 : 3;
  std::array<TowerBox, 3> boxes;
  for (int i = 0; i < 3; ++i) {
    TowerBox& box = boxes[i];
    box.pos = i + 1;
    if (i < taken) {
      // The boxes already taken are drawn from the left, whichever places were tapped.
      box.isOpen = true;
      box.reward_type = i + 1;
    } else {
      box.reward_type = std::min(taken + 1, 3);
    }
    box.cost = box.reward_type == 2 ? costs.second_cost : box.reward_type == 3 ? costs.third_cost : 0;
    box.vip_need = box.reward_type == 2 ? costs.second_vip : box.reward_type == 3 ? costs.third_vip : 0;
  }
  return boxes;
}

void updateBoxInfo(std::array<TowerBox, 3>& boxes, int place, int type, const BoxCosts& costs) {
  if (place < 1 || place > 3) return;
  boxes[place - 1].isOpen = true;
  if (type >= 3) return;
  const int next = type + 1;
  for (TowerBox& box : boxes) {
    if (box.isOpen) continue;
    box.reward_type = next;
    box.cost = next == 2 ? costs.second_cost : costs.third_cost;
    box.vip_need = next == 2 ? costs.second_vip : costs.third_vip;
  }
}

BoxTap judgeBox(const TowerBox& box, int vipLevel, std::int64_t diamonds) {
  if (box.isOpen) return BoxTap::AlreadyOpen;
  // A box without a cost is free whatever its vip_need says, so this stands before the VIP test.
  if (box.cost == 0) return BoxTap::Free;
  if (box.vip_need > vipLevel) return BoxTap::VipTooLow;
  if (box.cost > diamonds) return BoxTap::TooFewDiamonds;
  return BoxTap::AskDiamonds;
}

Grid rewardGrid(int entries, double viewWidth, double viewHeight) {
  Grid grid;
  grid.h = viewHeight;
  grid.w = viewWidth / 3;
  grid.rows = ceilDiv(std::max(entries, 0), 3);
  // Rows are laid from the top down. Three rows of height 100 put the first centre at 250 and the
  // content at 300; one row gives 50 and 100, filling the view exactly.
  grid.firstRowY = grid.rows * grid.h > viewHeight ? grid.rows * grid.h - grid.h / 2 : viewHeight - grid.h / 2;
  grid.contentHeight = grid.firstRowY + grid.h / 2;
  return grid;
}

Point rewardCell(const Grid& grid, int i) {
  return {grid.w / 2 + ((i - 1) % 3) * grid.w, grid.firstRowY - ((i - 1) / 3) * grid.h};
}

// The last row gives 0 and rows above it go negative: entry 1 of 3 rows gives -2 * h.
double rewardScrollOffset(const Grid& grid, int i) { return (ceilDiv(i, 3) - grid.rows) * grid.h; }

}  // namespace trial_tower

}  // namespace app
