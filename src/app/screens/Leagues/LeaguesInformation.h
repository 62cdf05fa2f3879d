#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <string>

namespace app {

class LeaguesLayer;

// Tab 1: name, level, leader, number, experience, notice, members; leave, notice, rename.
class LeaguesInformation {
 public:
  engine::NodePtr create(LeaguesLayer& window);
  void GetDistroyGuildMsg();
  void GetQuitGuildMsg();
  void GetNoticeMsg(bool shown);
  UiMap& map() { return map_; }

 private:
  void leave();
  void refreshName();
  UiMap map_;
  LeaguesLayer* window_ = nullptr;
  std::string notice_;
};

}  // namespace app
