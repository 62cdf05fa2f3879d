/*
 * Installs two listeners on the engine's dispatcher for as long as the object lives and turns what
 * they report into calls: the back key into the exit callback, the app's background and foreground
 * events into the application object's handlers. Both lambdas capture this, so the registrations
 * are kept as members.
 */
#include "app/application/Startup/GlobalHelper.h"

#include "app/roads/MyApp.h"

#include "engine/base/Log.h"

namespace app {
namespace {

// Ahead of every scene listener, so the back key always reaches the exit handling.
constexpr int kBackKeyPriority = -1000;

}  // namespace

GlobalHelper::GlobalHelper(MyApp& app, std::function<void()> onSDKExit)
    : app_(app), onSDKExit_(std::move(onSDKExit)) {
  engine::KeyHandlers handlers;
  handlers.released = [this](engine::KeyCode key, engine::EventControl&) {
    if (key == engine::KeyCode::Back) android_back();
  };
  keys_ = engine::eventDispatcher().addKey(kBackKeyPriority, std::move(handlers));
  notices_ = engine::eventDispatcher().addApp([this](engine::AppEvent event) {
    if (event == engine::AppEvent::EnterBackground) {
      EnterBackground();
    } else {
      // Every event other than EnterBackground is taken as a return to the foreground.
      BackToForeground();
    }
  });
}

int GlobalHelper::android_back() {
  engine::logInfo("back key");
  if (onSDKExit_) onSDKExit_();
  return 1;
}

void GlobalHelper::EnterBackground() {
  engine::logInfo("enter background");
  app_.onEnterBackground();
}

void GlobalHelper::BackToForeground() {
  engine::logInfo("back to foreground");
  app_.onBackToForeground();
}

}  // namespace app
