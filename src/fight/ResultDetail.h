#pragma once

#include <vector>

namespace fight {

// A living fighter as the result detail lists it.
struct TeamEntry {
  int id = 0;
  double current_hp = 0;
  double max_hp = 0;
  double current_anger = 0;
};

// The outcome of a battle for one camp.
struct CampResult {
  double damage = 0;      // dealt to the other camp, as computed (before rounding and shields)
  double heal = 0;        // received by the camp, rounded up, overheal included
  double hp_percent = 1;  // three decimals
  int dead_count = 0;
  std::vector<TeamEntry> team;
};

struct ResultDetail {
  CampResult our;
  CampResult peer;
};

using result_detail = ResultDetail;

}  // namespace fight
