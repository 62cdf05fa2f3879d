#pragma once

#include "engine/event/EventDispatcher.h"

#include <functional>

namespace app {

class MyApp;

// The host hooks: the back key (Escape on desktops) asks the channel SDK to handle the exit,
// and the window's background and foreground notices reach the application object.
class GlobalHelper {
 public:
  // `onSDKExit` is the channel SDK's exit entry, which shows the exit prompt when the SDK does
  // not take over. The hooks stay installed while this object lives.
  GlobalHelper(MyApp& app, std::function<void()> onSDKExit);

  // The back key; returns 1 to the host.
  int android_back();
  void EnterBackground();
  void BackToForeground();

 private:
  MyApp& app_;
  std::function<void()> onSDKExit_;
  engine::ListenerRegistration keys_;
  engine::ListenerRegistration notices_;
};

}  // namespace app
