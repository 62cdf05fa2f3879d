#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include "engine/scene/TimerHandle.h"
#include "pro_mission.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace google::protobuf {
class Message;
}

namespace app {

class DyDataManager;

// The player's current epic task (the DyTask epic record): number, description, progress and
// reward, a go button while unfinished, a claim button once done, and "finish now" for diamonds
// from VIP 4 on, once per day of the server's calendar, which adds an extra reward to the claim.
// Leaving after the task was claimed fires EpicMissionFinish.
class EpicTaskLayer : public UILayer {
 public:
  // `serverNow` is the server clock in epoch seconds.
  EpicTaskLayer(DyDataManager* data, std::function<std::int64_t()> serverNow);
  ~EpicTaskLayer() override;

  void updataUI();
  void resetReward() { rewardData = {}; }
  // The buttons.
  void tapComplete();
  void tapClaim();
  void tapGo();

  bool canComplete() const { return isCanComplete; }
  const std::array<std::optional<RewardInfo>, 2>& rewards() const { return rewardData; }

  void onEnter() override;
  void onExit() override;

 private:
  void remindShow();
  void skipTask();
  void rewardShow();
  void onSkip(const pro_mission::SSkipEpicMission* msg);
  void onClaim(const pro_mission::SGetMissionReward* msg);
  // The server clock read in the server's calendar.
  std::int64_t shiftedNow() const;
  void scheduleMidnight();

  DyDataManager* data_;
  std::function<std::int64_t()> serverNow_;
  std::int64_t curr_task_id = 0;
  bool isCanComplete = false;
  // Entry 1 the task's reward, entry 2 the extra reward of a direct completion.
  std::array<std::optional<RewardInfo>, 2> rewardData{};
  engine::TimerHandle midnight_{};
};

}  // namespace app
