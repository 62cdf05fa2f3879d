#pragma once

#include "app/records/Call/CapsuleMachines.h"
#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class ArmatureNode;
}

namespace app {

class PublicTopNode;

// The three capsule machines side by side: the normal machine (tickets, three free draws a
// day), the high machine (tickets or diamonds, one free draw a day, a guarantee every so many
// draws) and the limited machine (diamonds at a price rising with each draw of the day, one
// featured element at a time). A press runs the machines' pre-check and sends the draw; the
// reply opens the draw result popup, whose again button presses the same row once more.
// The machines' screen and their popup form both show this panel; the host says where the back
// button leads, where popups go and how a refusal is told.
class CapsuleMachinePanel : public engine::Node {
 public:
  enum class Machine { Normal, High, Limited };
  struct Host {
    std::function<void()> back;                                     // the top bar's back button
    std::function<void(std::shared_ptr<engine::Node>, int)> addPopup;  // a popup over the machines, at a z-order
    bool alertRefusals = false;  // a refusal other than a shortage as an alert, not a toast
  };

  // Builds the layout and the working records from the state list (null: the defaults).
  CapsuleMachinePanel(Host host, pro_lottery::SLotteryData* state);

  // The layout's buttons, the one-second timer and the first look of every machine.
  void init();
  // The draw reply, the red dots and the again button's event; the tutorial's pointer.
  void listen();
  // Undoes `listen` and stops the timer.
  void stopListening();

  // Presses a draw row (1 to 8) as its button does.
  void OnButtonTag(int row);
  // `highShown` stands in for the high machine's record on screen (the tutorial's free draw).
  void open(Machine machine, const MachineRecord* highShown = nullptr);
  // One second of the countdowns.
  void updatetime();

  UiMap& uimap() { return uimap_; }
  const CapsuleMachines& machines() const { return *machines_; }

 private:
  void setNordinaryOfThomasData();
  void OperatioHighOfThomas(bool open, const MachineRecord* shown = nullptr);
  void checkGuide();
  static constexpr std::int64_t kGuideOpenHigh = 16;
  void setTimeLimitOfThomasData();
  void setData();
  void updateRed();
  void showCountdowns();
  std::pair<std::shared_ptr<engine::ArmatureNode>, std::shared_ptr<engine::ArmatureNode>> drawAnimations(int row);
  void onDrawReply(const pro_lottery::SLottery& reply);
  void answer(CapsuleMachines::Verdict verdict);
  void askRecharge();

  UiMap uimap_;
  std::unique_ptr<CapsuleMachines> machines_;
  std::shared_ptr<PublicTopNode> top_;
  std::string strCount_;
  Machine opened_ = Machine::Normal;
  bool highOpen_ = false;
  engine::ListenerRegistration onceMore_;
  std::function<void()> stopReply_;
  std::function<void()> stopRedDot_;
  Host host_;
};

}  // namespace app
