#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/TimerHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class GlobalSchedulerHelper;

// The back-key exit: a first press shows a prompt for 3 seconds; a second press while it shows
// closes the game.
class QelExitTip {
 public:
  struct Hooks {
    std::function<void()> closeGame;  // tell the channel SDK the game closes
    std::function<void()> exitApp;
    std::function<std::string()> promptText;
    GlobalSchedulerHelper* timers = nullptr;
  };
  static constexpr float kPromptSeconds = 3.f;

  explicit QelExitTip(Hooks hooks) : hooks_(std::move(hooks)) {}
  ~QelExitTip();

  void onExit();
  bool isPending() const { return pending_; }

 private:
  void showPrompt();
  void endPrompt();

  Hooks hooks_;
  bool pending_ = false;
  std::weak_ptr<engine::Node> prompt_;
  engine::TimerHandle timer_;
};

}  // namespace app
