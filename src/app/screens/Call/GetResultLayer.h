#pragma once

#include "app/records/Call/DrawResultRules.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ArmatureNode;
}

namespace app {

// The rewards of one draw: the cells pop in one after another (a rare pet replays the new-pet
// reveal and holds the next cell until it is closed), the gold goes to its label, and then the
// confirm and again buttons show with the price of the next draw. Again fires the custom event
// "Message_OnceMore" with the draw's tag (an int), or toasts `hint` when the amounts the caller
// passed fall short. The buttons always come: at once when there is no cell to pop.
//
// Given the armature of the draw, the popup first plays the draw's movement on it ("normal" and
// "high" for the machines of tags 1-4, "limit" for the limited machine, "chest" for the awaken
// chest) on a clear backdrop (touches still swallowed) and shows the rewards only when it ends
// (after kChestSeconds when the armature lacks the movement). Then a machine's draw armature is
// hidden and the machine's own armature, when given, rests on the first frame of its standing
// clip ("stand_normal" or "stand_high");
// the chest stays open until closing or again puts it back on its closed frame.
class GetResultLayer : public UILayer {
 public:
  static constexpr const char* kOnceMore = "Message_OnceMore";
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kChestSeconds = 0.5f;

  struct Price {
    std::int64_t prop_id = 0;
    std::int64_t have_num = 0;
    std::int64_t need_num = 0;
    std::string hint;
  };

  GetResultLayer(std::vector<RewardInfo> rewards, Price price, std::optional<int> tag,
                 std::shared_ptr<engine::ArmatureNode> drawAnimation = nullptr,
                 std::shared_ptr<engine::ArmatureNode> machineAnimation = nullptr);

  void SetButtonName(const std::string& name);
  // Which buttons come after the last cell: again and confirm (with the tips when `showTip`),
  // or only the single confirm button when `showAgain` is false. The default: again, no tips.
  void setButtonsShown(bool showAgain, bool showTip) {
    showAgain_ = showAgain;
    showTip_ = showTip;
  }
  void ButtonControl(bool isShow, bool showtip);
  void ShowAgainButton(bool show);
  bool buttonsShown() const;
  int finishedCells() const { return finished_; }
  // True while the draw's movement still plays and the rewards are not shown yet.
  bool waitingForDraw() const { return waiting_; }

  void onEnter() override;

 private:
  void placeCells();
  void popNext();
  void onCellShown(int slot);
  void again();
  void drawEnded();
  bool isChest() const;
  void closeChest();

  Price price_;
  std::optional<int> tag_;
  ResultSplit split_;
  ResultPlacement placement_;
  std::vector<int> slotEntry_;  // entry index per slot (1..12), -1 for an empty slot
  std::size_t next_ = 0;
  int finished_ = 0;
  bool started_ = false;
  std::weak_ptr<engine::ArmatureNode> chest_;    // the draw's armature
  std::weak_ptr<engine::ArmatureNode> machine_;  // the machine's own armature (tags 1-4)
  bool waiting_ = false;
  // Tutorial step of the capsule draw (the reveal moves it on by one, the pointer by one more).
  static constexpr std::int64_t kTutorialDrawStep = 18;
  static std::int64_t tutorialStep();
  bool pointed_ = false;
  bool showAgain_ = true;
  bool showTip_ = false;
};

}  // namespace app
