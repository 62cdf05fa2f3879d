#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

// The modal reward popup: a title animation over the dim, the reward cells, and a tap to close
// once the title has played. Four cells are fixed ones with tap tips; more rewards go into a
// scroll list of four to a row. The tower's summary form shows a finished chapter.
class RewardAlert : public UILayer {
 public:
  using Callback = std::function<void()>;
  static constexpr float kGridCell = 110;
  static constexpr int kPerRow = 4;
  static constexpr float kTowerCell = 113;

  // Name and tip are accepted for the callers' sake and not shown.
  static std::shared_ptr<RewardAlert> show(const std::vector<RewardInfo>& rewards, const std::string& name = {},
                                           const std::string& tip = {});
  static std::shared_ptr<RewardAlert> showCallback(const std::vector<RewardInfo>& rewards, Callback callback);
  // Closes by itself (and calls back) as soon as the title animation ends.
  static std::shared_ptr<RewardAlert> showCallbackAutoOut(const std::vector<RewardInfo>& rewards, Callback callback);
  // The tower's chapter summary; consumes the tower's pending result.
  static std::shared_ptr<RewardAlert> showTowerCallback(Callback callback);

  RewardAlert();
  void setCallBack(Callback call) { callback_ = std::move(call); }
  void setAutoClose() { isAutoClose_ = true; }
  void addRewards(const std::vector<RewardInfo>& rewards);
  void setScrollView(const std::vector<RewardInfo>& rewards);
  void addTowerReward();

  bool isOver() const { return isOver_; }
  bool isAutoClose() const { return isAutoClose_; }

 private:
  static std::shared_ptr<RewardAlert> present(std::shared_ptr<RewardAlert> popup);
  void titleEnded();
  void onTapped();

  Callback callback_;
  bool isAutoClose_ = false;
  bool isOver_ = false;
  bool closed_ = false;
};

}  // namespace app
