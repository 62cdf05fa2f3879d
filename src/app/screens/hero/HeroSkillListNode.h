#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <functional>

namespace app {

class HeroData;

// The skill panel of the servant detail layer (layout "HeroUIall/HeroUIView_skillList"): the
// four skills of st_hero skill1 to skill4 with their levels, the servant level and the gold
// the next level asks. Upgrading checks in order that the skill is learnt, the servant's level
// and the player's gold, then sends CUpdateSkill for the slot holding the skill. At tutorial
// step 67 the pointer leads to the first skill's button.
class HeroSkillListNode : public engine::Node {
 public:
  static constexpr int kSkills = 4;
  static constexpr int kGuideStep = 67;

  explicit HeroSkillListNode(const HeroData& herodata);

  void updateUI(const HeroData& herodata);
  int getNextLearnLv(int index) const;
  std::int64_t getLearnGold(int index) const;
  void skillLearnTouch(int index);
  void showSkillLevelUpEffect();
  void checkGuide();
  UiMap& cell(int index) { return cells_[static_cast<std::size_t>(index - 1)]; }

  void onEnter() override;
  void onExit() override;

 private:
  std::int64_t skillOf(int index) const;

  UiMap uimap_;
  std::int64_t heroId_ = 0;
  std::array<UiMap, kSkills> cells_;
  std::function<void()> stopListening_;
};

}  // namespace app
