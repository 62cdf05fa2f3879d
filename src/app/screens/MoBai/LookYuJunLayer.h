#pragma once

#include "app/screens/kit/UILayer.h"

#include <array>

namespace app {

class FriendInteractionData;

// The whole formation of a viewed player (six lineup and eight reinforcement positions) with
// the active bonds of each lineup pet, and on its second page every bond of those pets, the
// active ones in green, with the total. It only shows: no request, no change of data.
class LookYuJunLayer : public UILayer {
 public:
  static constexpr float kHeaderHeight = 40;
  static constexpr float kLineHeight = 20;

  explicit LookYuJunLayer(FriendInteractionData& record);

  void OnExit();
  void showPage(int page);
  int page() const { return page_; }
  int activeBonds(int position) const { return counters_[static_cast<std::size_t>(position - 1)]; }
  // 0 for an empty position, else the header and one line per bond of the pet's group.
  float GetCellHeight(int position) const;

 private:
  void UpDataScroll();
  void setFightPets(engine::Node& head, int position);

  FriendInteractionData& record_;
  std::array<int, 6> counters_{};
  int page_ = 1;
};

}  // namespace app
