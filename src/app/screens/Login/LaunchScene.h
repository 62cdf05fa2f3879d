#pragma once

#include "app/records/Launch/LaunchPrompts.h"
#include "app/roads/SceneView.h"

#include <memory>

namespace app {

class LaunchSequence;

// The first screen of every start and restart: the background, the health notice, and the
// bootstrap downloads with a retry-or-quit box for each failed step.
class LaunchScene : public SceneView, public LaunchPrompts {
 public:
  static constexpr int kNoticeZOrder = 100;

  LaunchScene(MyApp& app, std::string name);
  ~LaunchScene() override;

  void onCreate() override;
  void onEnterTransitionDidFinish() override;
  LaunchSequence* sequence() const { return sequence_.get(); }

 private:
  void askRetry(const std::string& title, const std::string& text, std::function<void(bool retry)> onAnswer) override;
  void healthNoticeDone() override;
  void quit() override;
  void completed() override;

  std::unique_ptr<LaunchSequence> sequence_;
  engine::NodePtr notice_;
  // This copy of the game cannot keep the device's settings: a box says so before the start.
  bool tellSettingsNotKept_ = false;
};

}  // namespace app
