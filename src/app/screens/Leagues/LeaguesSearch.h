#pragma once

#include "app/records/Leagues/LeaguesInfo.h"
#include "app/screens/kit/UILayer.h"

#include <functional>
#include <vector>

namespace app {

// Finds leagues by name; the leagues found go to `found` and the popup closes.
class LeaguesSearch : public UILayer {
 public:
  explicit LeaguesSearch(std::function<void(std::vector<LeaguesInfo>)> found);
  void onEnter() override;
  void search();

 private:
  std::function<void(std::vector<LeaguesInfo>)> found_;
};

}  // namespace app
