#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace app {

// Tab 5 (chairman only): the applicants and automatic acceptance.
class LeaguesApplication {
 public:
  engine::NodePtr create();
  void draw();
  void GetDealJoinRequest(bool shown);
  int GetAuditLevel() const { return sentLevel_; }
  // A refused switch goes back to the league's stored level.
  void restoreSwitch();
  int shownLevel() const { return level_; }
  std::vector<UiMap>& rows() { return rows_; }
  UiMap& map() { return map_; }

 private:
  void deal(std::vector<std::int64_t> ids, bool accept, bool all);
  void turnSwitch(bool on);
  void showSwitch(bool on);
  UiMap map_;
  std::vector<UiMap> rows_;
  int level_ = 1;
  int sentLevel_ = -1;
  std::vector<std::int64_t> dealt_;
  bool accepted_ = false;
  bool dealtAll_ = false;
};

}  // namespace app
