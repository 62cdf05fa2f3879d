#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class DyDataManager;
class PublicTopNode;

// The lineup: six battle slot heads and the reinforcement head on the left, the selected slot's
// pet (model, name, level, attributes, career, aptitude, eight bonds) with its four equipment
// pieces, two treasures and its ball on the right. Every element leads to the screen that grows
// it or to the pickers; the screen itself only reads the formation record and sends the
// one-tap enhancement of the selected slot.
class TeamScene : public SceneView {
 public:
  static constexpr int kHeads = 6;
  static constexpr int kReinforcementHead = 7;

  TeamScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // Tap on head n: selects an occupied slot, opens the pet picker for an empty one.
  void OnClick(int n);
  void OnupdataPet();
  void OnupdataEquip();
  void OnupdataTeam();
  void setupdateRed();
  void onAutoEnhance();
  void onTreasureTap(int kind);
  void onModelTap();
  // The tutorial's steps on the lineup: hands on heads and cells, dialogues, and the way on to
  // the growth scenes, the pickers and home.
  void checkGuide();
  // At the end of the entry: a step saved by the pet picker goes on past the pick.
  void resumeAfterPick();
  // The backing panels, heads and popup buttons slide in one after another while input is held
  // off; the tutorial check runs when the last has arrived.
  void OnPlayInAnimation();
  bool playingIn() const { return playingIn_; }

  int selected() const { return nCurSele_; }
  UiMap& ui() { return ui_; }
  UiMap& head(int n) { return heads_.at(n - 1); }

 private:
  void buildHeads();
  void wireTaps();
  void drawPetPanel();
  void clearPetPanel();
  void onAutoEnhanceReply(int ret, bool hasResult);
  DyDataManager* model() const;

  // The touch area of a gear cell (its layout node holds no widget of its own).
  engine::Node* touchArea(const char* cell);
  UiMap ui_;
  std::array<UiMap, kHeads + 1> heads_;
  std::array<UiMap, 4> equips_;
  UiMap attackTreasure_, defenceTreasure_, ball_;
  std::shared_ptr<PublicTopNode> top_;
  int nCurSele_ = 1;
  bool modelTapped_ = false;
  bool playingIn_ = false;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
