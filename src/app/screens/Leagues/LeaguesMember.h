#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace app {

struct LeaguesMemberInfor;

// Tab 2: the members with their rank actions.
class LeaguesMember {
 public:
  engine::NodePtr create();
  void UpDataScroll();
  void GetChangePermissionMsg(bool shown);
  void GetReplaceChairman(bool shown);
  void GetKickMemberMsg(bool shown);
  std::vector<UiMap>& rows() { return rows_; }

 private:
  void changePermission(const LeaguesMemberInfor& row, int wire);
  UiMap map_;
  std::vector<UiMap> rows_;
  std::int64_t acted_ = 0;   // the member of the last request
  int requested_ = 0;        // the rank last asked for, in the server's numbering
};

}  // namespace app
