#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class PublicTopNode;

// The eight reinforcement slots (formation positions 7 to 14) and the bonds of the six battle
// pets they help complete: the pets panel with each battle pet's active bond count, or the bond
// texts with the active ones in green. A head opens the pet picker for its position.
class BackupScene : public SceneView {
 public:
  static constexpr int kFrontSpace = 6;
  static constexpr int kHeads = 8;

  BackupScene(MyApp& app, std::string name);
  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void OnupdataTeam();
  void OnClick(int position);
  void setShowPetOrDes();
  void toggle();

  int totalBonds() const { return total_; }
  bool showingPets() const { return showPets_; }
  UiMap& head(int i) { return heads_.at(i - 1); }

 private:
  void drawHead(int i);
  void rebuildBondTexts();

  UiMap ui_;
  std::array<UiMap, kHeads> heads_;
  std::shared_ptr<PublicTopNode> top_;
  bool showPets_ = true;
  int total_ = 0;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
