#pragma once

#include "app/records/Activity/ActivityNotices.h"
#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The pet-choice picker of a choice-box step: the st_reward_choice rows the box offers
// (`param1` of its st_prop row), in four tabs by career, four to a line by `sub_id`. The player
// ticks one; receive sends the claim event with its `sub_id` and closes, without a choice it
// toasts; no closes without sending. Switching tabs clears the choice.
class Allmorlmon : public UILayer {
 public:
  static constexpr int kTabs = 4, kPerLine = 4;
  static constexpr float kLineHeight = 182, kCellWidth = 170;

  // The opening tab for a career: 1, 2 or 3 as given, 3 when none, 1 for any other.
  static int openingTab(std::optional<int> career);

  Allmorlmon(long long propId, std::optional<int> career, MissionClaim claim);

  int tab() const { return tab_; }
  int choice() const { return choice_; }
  std::size_t cellCount() const { return cells_.size(); }
  UiMap& cell(std::size_t k) { return cells_[k]; }
  void PressCheckBox(int tab, bool withSound = true);
  // A tap on the cell at a position (from 0): chooses it, or clears the choice when chosen.
  void choose(std::size_t position);
  void receive();

 private:
  void UpDataScroll(std::vector<Row> rows);

  MissionClaim claim_;
  std::vector<Row> datatable_[kTabs];
  std::vector<UiMap> cells_;
  std::vector<int> subIds_;
  int tab_ = 0;
  int choice_ = 0;  // the chosen sub_id; 0 = none
  long long chosenAt_ = -1;
};

}  // namespace app
