#pragma once

#include "app/screens/kit/NoticePopup.h"

namespace app {

// A daily-stage difficulty was cleared for the first time: its reward, and the next
// difficulty's reward with its level condition. Leaving the screen in any way clears the flag.
class tipsDayLayer : public NoticePopup {
 public:
  static void show();
  tipsDayLayer();
  void onExit() override;

 private:
  void fillReward(const std::string& cellName, std::int64_t stageId);
};

}  // namespace app
