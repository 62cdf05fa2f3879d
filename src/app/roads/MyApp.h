#pragma once

#include "engine/director/Transition.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class SceneView;
class ViewRegistry;

// What the application object asks of the client's shared services. Each hook may be empty:
// a service that is not created yet (before the first initialisation) is skipped.
struct AppHooks {
  // restart, in this order
  std::function<void()> clearCache;
  std::function<void()> resetNet;
  std::function<void()> cleanModels;
  std::function<void()> resetData;
  std::function<void()> clearTimers;
  std::function<void()> resetSdk;
  // offered by some hosts instead of the client's own restart
  std::function<void()> fixRestartScripts;
  // background and foreground
  std::function<void()> netEnterBackground;
  std::function<void()> netBackToForeground;
  std::function<void(bool background)> dispatchBackgroundEvent;
  std::function<void()> stopAllSound;
  // quitting
  std::function<void()> endDirector;
};

// The application object: switches views by name, carries background and foreground into the
// client, restarts from the launch view with nothing kept of the previous login, and quits.
class MyApp {
 public:
  explicit MyApp(AppHooks hooks, ViewRegistry* views = nullptr);

  // Creates the named view, shows it in a new scene named after it and returns it; an unknown
  // name is reported and gives null, the running scene stays.
  std::shared_ptr<SceneView> enterScene(const std::string& sceneName, engine::Transition transition = {});
  std::shared_ptr<SceneView> getCurrentView() const { return currentView_.lock(); }

  void onEnterBackground();
  void onBackToForeground();
  bool isBackground() const { return isBackground_; }

  void restart();
  void exit();

  AppHooks& hooks() { return hooks_; }

 private:
  AppHooks hooks_;
  ViewRegistry& views_;
  bool isBackground_ = false;
  std::weak_ptr<SceneView> currentView_;
};

}  // namespace app
