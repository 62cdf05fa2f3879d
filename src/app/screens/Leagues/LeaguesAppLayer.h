#pragma once

#include "app/records/Leagues/LeaguesInfo.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

class PublicTopNode;

// The league list of a player without a league: apply to one, find one by name, or create one.
class LeaguesAppLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 145;
  LeaguesAppLayer();
  void onEnter() override;

  // Draws a list (the full one or a search result), leagues applied to first.
  void showLeagues(std::vector<LeaguesInfo> leagues);
  const std::vector<LeaguesInfo>& leagues() const { return leagues_; }
  std::vector<UiMap>& rows() { return rows_; }
  bool ready() const { return ready_; }
  void OnExit();

 private:
  std::vector<LeaguesInfo> leagues_;  // the full list of the last reply
  std::vector<UiMap> rows_;
  std::int64_t applied_ = 0;
  bool ready_ = false;
  std::shared_ptr<PublicTopNode> top_;
};

}  // namespace app
