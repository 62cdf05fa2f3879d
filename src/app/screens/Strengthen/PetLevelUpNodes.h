#pragma once

#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class CheckBox;
}
namespace pro_hero {
class heroProto;
}

namespace app {

class DyDataManager;

// Tab 1 of the pet growth scene: up to ten food slots, the hand picker and auto-add, the level
// and attributes the meal would bring, one gold per experience point, and CHeroUplevel. Its
// reply handler lives while the tab is in the scene.
class upgradePetNode : public engine::Node {
 public:
  static constexpr int kSlots = 10;

  upgradePetNode();
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  // The tutorial's level-up steps: the hand on the first add sign, then on the level-up button
  // (which saves the step), then two dialogues and home.
  void checkGuide();

  void update();
  bool isCanAdd() const;
  bool isUpgrade() const;
  bool isAutoAdd() const;
  void openAdd();
  void CallBackSeleItem(const std::vector<std::int64_t>& selection);
  void autoAdd();
  void removePet(int slot);
  void onUpgrade();
  // The left and right buttons, as a release on them acts.
  void onLeftButton();
  void onRightButton();

  const std::vector<std::int64_t>& slots() const { return curSelePet_; }
  double needExp() const { return needExp_; }
  UiMap& ui() { return ui_; }

 private:
  void drawEmpty();
  void drawSlots(bool mainPet);
  void onReply(int ret, int level, std::int64_t exp, const pro_hero::heroProto* newHero);

  UiMap ui_;
  int nCanAddPetMax_ = 5;
  std::vector<std::int64_t> curSelePet_;
  double needExp_ = 0;
  double addExp_ = 0;
  bool isMoreThanExp_ = false;
  WhileShown handlers_;
};

// The hand picker of food pets: idle, unimproved food pets and pets of quality 2, never the pet
// being fed; ticking stops at the player's level and at the open slots.
class addupgradePetLayer : public UILayer {
 public:
  addupgradePetLayer(upgradePetNode& tab, double needExp);
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  // The tutorial's picker steps: the hand on the first row's box, then on the confirm button.
  void checkGuide();
  void onExit() override;

  const std::vector<std::int64_t>& pets() const { return pets_; }
  const std::vector<std::int64_t>& selection() const { return seleItem_; }
  // Ticks (true) or unticks a row's pet; a refused tick leaves the row unticked.
  bool toggle(std::int64_t petId, bool tick);
  void confirm();

 private:
  void addCell();
  void updateOther();
  void guideFirstRow(engine::CheckBox& box, std::int64_t petId);

  std::weak_ptr<engine::Node> tab_;
  upgradePetNode* tabNode_;
  double needExp_;
  int nCanAddPetMax_ = 5;
  std::vector<std::int64_t> seleItem_;
  std::vector<std::int64_t> pets_;
  std::vector<UiMap> rows_;
  int curIndex_ = 0;
  bool open_ = false;
};

}  // namespace app
