#pragma once

#include "app/Call/CapsuleMachines.h"
#include "app/SceneView.h"
#include "app/UiMap.h"

#include "engine/event/EventDispatcher.h"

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
class TwistedEggScene : public SceneView {
 public:
  enum class Machine { Normal, High, Limited };

  TwistedEggScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // Presses a draw row (1 to 8) as its button does.
  void OnButtonTag(int row);
  // `highShown` stands in for the high machine's record on screen (the tutorial's free draw).
  void open(Machine machine, const MachineRecord* highShown = nullptr);
  // One second of the countdowns.
  void updatetime();

  UiMap& uimap() { return uimap_; }
  const CapsuleMachines& machines() const { return *machines_; }

 private:
  void init();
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
};

}  // namespace app
