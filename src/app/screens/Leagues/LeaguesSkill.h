#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

namespace app {

// Tab 4: learning and researching the league skills.
class LeaguesSkill {
 public:
  engine::NodePtr create();
  void setData(int view);
  void GetLearnGuildSkillMsg(bool shown);
  void GetUpgradeGuildSkillMsg(bool shown);
  int view() const { return view_; }
  UiMap& map() { return map_; }

 private:
  void press(int row, int tag);
  UiMap map_;
  int view_ = 1;       // 1 learn, 3 research
  int skillClass_ = 0; // the skill of the last press
  int pressedView_ = 1;
};

}  // namespace app
