#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <string>
#include <vector>

namespace app {

// The names of the newbie handbook (the `raiderui` texts): five categories, the sub-entries of
// each (category k's list under the key k - 1) and the names of the jump targets by id.
struct DyRaider {
  static std::string checkboxName(int k);
  static std::vector<std::string> subsetName(int k);
  static std::string layerName(int id);
};

// The newbie handbook: a column of five categories, each unfolding into its sub-entries, and
// the guide text of the chosen entry (st_newhand_content, first key 1000 + k, second key
// 10000 + 10 k + s) with up to three buttons that jump to the screens it names.
class RaiderLayer : public UILayer {
 public:
  static constexpr int kCategories = 5;
  static constexpr float kStep = 67, kCategoryStep = 80, kColumnHeight = 562;
  // The button slots (1 to 5) that n jump ids take: one id slot 2; two 4 and 5; three 1, 2, 3.
  static std::vector<int> slotsFor(std::size_t ids);

  explicit RaiderLayer(int index = 1);

  int category() const { return index_; }
  int subEntry() const { return sub_; }
  bool unfolded(int k) const { return k >= 1 && k <= kCategories && open_[static_cast<std::size_t>(k - 1)]; }
  std::size_t subEntries() const { return subset_.size(); }
  float movetime() const { return movetime_; }
  // The jump ids of the buttons now shown, by slot (0 for a hidden slot).
  std::array<int, 5> jumps() const { return jumps_; }

  // As the taps would: a category's normal image, its pressed image, a sub-entry's normal image.
  void chooseCategory(int k);
  void toggleCategory();
  void chooseSubEntry(int s);

 private:
  void fold();
  void unfold(int k);
  void restCategories();
  void showText(int k, int s);

  int index_ = 1, sub_ = 0;
  float movetime_ = 0.1f;
  std::array<bool, kCategories> open_{};
  std::vector<UiMap> checkbox_;
  std::vector<UiMap> subset_;
  engine::NodePtr backgroup_;
  engine::NodePtr bigButton_;
  std::array<int, 5> jumps_{};
};

}  // namespace app
