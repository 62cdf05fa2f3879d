#pragma once

#include "app/records/DataCenter/Team_Data.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One reward of the trial tower as its replies carry it: item id, reward type, count.
struct TowerReward {
  int id = 0;
  int type = 0;
  std::int64_t num = 0;
  bool operator==(const TowerReward&) const = default;
};

// The trial tower's lineup as the server keeps it: the master (none: no lineup), its linked
// slot and the pets by slot.
struct TrialTowerTeam {
  std::optional<int> master_id;
  int master_link = 0;
  struct Hero {
    int hero_pos = 0;
    std::int64_t hero_id = 0;
  };
  std::vector<Hero> tower_hero_data;
};

// What the lineup editor shows of a pet in the tower: its HP left in per cent and its anger.
struct TowerHeroState {
  int hp = 100;
  int anger = 0;
};

// The strategy hub's trial tower: 12 floors of 12 places, the climb of today, the best climb,
// today's three boxes and the saved lineup. The server fills it (STrialTowerData) and its
// replies move it on; the battle flag and the enemy group of the next place stay on the
// chapter tower's record, which the battle start and end already share.
class TrialTowerData {
 public:
  static constexpr int kFloors = 12;
  static constexpr int kPlaces = 12;
  static constexpr int kPositions = kFloors * kPlaces;
  static constexpr int REWARD_TYPE_MOPUP = 1;
  static constexpr int REWARD_TYPE_BOX = 2;

  int cur_pos = 0;  // places cleared today; the next to fight is cur_pos + 1
  int his_pos = 0;  // the best cur_pos ever reached
  int give_reward1 = 0;
  int give_reward2 = 0;
  int give_reward3 = 0;
  TrialTowerTeam team_data;
  bool play_again = false;
  std::map<std::int64_t, TowerHeroState> hero_states;
  // Whether the server's state has arrived since login.
  bool received = false;

  void reset() { *this = TrialTowerData(); }

  struct Position {
    int floor = 0;
    int place = 0;
    bool operator==(const Position&) const = default;
  };
  // Floor and place (1 to 12 each) of a position 1..144; out-of-range positions are clamped.
  static Position getTowerPosition(int position);
  // The cell layout of a floor's art.
  static std::string getTowerStyleNode(int floor);

  // The saved lineup in the lineup editor's form; empty when none is saved.
  Team_Data getTeamData() const;
  // Keeps a lineup the server accepted; pets in slot order.
  void setTeamData(const Team_Data& team);
  bool hasTeam() const { return team_data.master_id.has_value() && *team_data.master_id != 0 && !team_data.tower_hero_data.empty(); }
  void mopupCallback(int newPos) { cur_pos = newPos; }
  TowerHeroState getHeroHpAnger(std::int64_t heroId) const;
  // The tower card's red dot: the day's free box is there to take (a floor is cleared and no
  // box has been taken yet).
  bool checkRedPoint() const { return received && cur_pos >= kPlaces && give_reward1 == 0; }
  // Floors the best climb allows to sweep.
  int sweepableFloors() const { return his_pos / kPlaces; }
};

// The tower screen's rules, free of the screen so that tests can walk them.
namespace trial_tower {

// The floor shown first: the next place's floor, or the place just fought while a battle is
// being returned from; always 1..12.
int firstPage(int curPos, bool fromBattle);
// The floor to show after a sweep or a battle step: the next place's floor, 1..12.
int pageAfter(int curPos);
// Places drawn as passed: cur_pos, or one fewer while the battle just fought is played back.
int passedCount(int curPos, bool fromBattle);
// The floor's content rests at its right-hand part in the second half of a floor and on the top.
bool contentAtRight(int curPos, int page);

struct PlaceLook {
  bool boss = false;
  bool locked = false;
  bool selected = false;
  bool operator==(const PlaceLook&) const = default;
};
PlaceLook placeLook(int page, int place, int passed);

enum class Tap { Sleeping, DayOver, Passed, Fight, NotYet };
Tap judgeTap(bool sleeping, int giveReward1, int position, int passed);

enum class Sweep { Sleeping, NothingToSweep, DayOver, NoTeam, Open };
Sweep judgeSweep(bool sleeping, int curPos, int sweepableFloors, int giveReward1, bool hasTeam);

// Adds each reward to the first entry of the same id (the first type kept), or appends it.
void mergeRewards(std::vector<TowerReward>& into, const std::vector<TowerReward>& add);

// The sweep popup's run: one tick every 0.2 s; a request goes out at the first tick and at the
// first place of each floor, and the run ends at the last place of the last sweepable floor.
class SweepRun {
 public:
  SweepRun(int curPos, int sweepableFloors) : n_(curPos), floors_(sweepableFloors) {}
  struct Tick {
    TrialTowerData::Position at;
    bool send = false;
    bool end = false;
  };
  // `curPos` is the tower's cur_pos at this tick (the replies move it).
  Tick tick(int curPos);
  int position() const { return n_; }

 private:
  int n_;
  int floors_;
};

// The box popup's three boxes.
struct BoxCosts {
  int second_cost = 0;
  int second_vip = 0;
  int third_cost = 0;
  int third_vip = 0;
};
struct TowerBox {
  int pos = 0;
  bool isOpen = false;
  int cost = 0;
  int vip_need = 0;
  int reward_type = 1;  // the opening number k this box takes, 1 to 3
  bool operator==(const TowerBox&) const = default;
};
std::array<TowerBox, 3> boxInfoInit(int giveReward1, int giveReward2, int giveReward3, const BoxCosts& costs);
// A box of place 1..3 was taken as opening `type`: it opens, the other closed boxes take the
// next opening's price.
void updateBoxInfo(std::array<TowerBox, 3>& boxes, int place, int type, const BoxCosts& costs);

enum class BoxTap { AlreadyOpen, Free, VipTooLow, TooFewDiamonds, AskDiamonds };
BoxTap judgeBox(const TowerBox& box, int vipLevel, std::int64_t diamonds);

// The reward popup's grid: three cells a row in a view of `viewWidth` x `viewHeight`, the
// view's height being a cell's height.
struct Grid {
  double w = 0;
  double h = 0;
  int rows = 0;
  double firstRowY = 0;
  double contentHeight = 0;
};
Grid rewardGrid(int entries, double viewWidth, double viewHeight);
struct Point {
  double x = 0;
  double y = 0;
};
// The centre of entry i (from 1).
Point rewardCell(const Grid& grid, int i);
// The scroll offset that brings the row entry i opens into view.
double rewardScrollOffset(const Grid& grid, int i);

}  // namespace trial_tower

}  // namespace app
