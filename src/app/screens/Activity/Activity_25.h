#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace app {

// The ranking-reward page of types 25 and 27: one tab per rank class (up to six), each listing
// its rank bands with their rewards, and the player's place on the selected board (or the
// not-ranked image). It only shows.
class Activity_25 : public ActivityPage {
 public:
  static constexpr int kTabs = 6;
  static constexpr float kRowHeight = 171;

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void OnSendMsg(std::uint32_t, const ActivityReply&) override {}
  void OnExit() override;

  int selected() const { return selected_; }
  // Chooses tab k as a tap on it would.
  void select(int k, bool withSound = true);
  const std::vector<UiMap>& cells() const { return cells_; }

 private:
  void Press(int k);
  void UpDataScroll(const nlohmann::json& group);

  nlohmann::json groups_;
  int selected_ = 0;
  UiMap map_;
  std::vector<UiMap> cells_;
};

}  // namespace app
