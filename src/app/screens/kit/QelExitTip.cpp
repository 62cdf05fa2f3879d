/*
 * Turns two back presses within the prompt's time into an exit. The first press sets pending_,
 * shows the prompt and starts a timer; a second one before the timer ends calls the hooks. The
 * timer clears pending_ and removes the prompt, so the next press counts as a first again.
 */
#include "app/screens/kit/QelExitTip.h"

#include "app/base/GlobalSchedulerHelper.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Text.h"

namespace app {

// The timer's callback holds a bare `this`, so it must not outlive the object.
QelExitTip::~QelExitTip() { engine::scheduler().cancel(timer_); }

void QelExitTip::onExit() {
  if (pending_) {
    if (hooks_.closeGame) hooks_.closeGame();
    if (hooks_.exitApp) hooks_.exitApp();
    return;
  }
  pending_ = true;
  showPrompt();
  timer_ = engine::scheduler().once(kPromptSeconds, [this](float) { endPrompt(); });
  if (hooks_.timers != nullptr) hooks_.timers->addOneHandler(timer_);
}

void QelExitTip::showPrompt() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  // Without a running scene nothing is shown, yet the press still counts as the first.
  if (scene == nullptr) return;
  auto layer = createUILayer();
  UiMap map = UiBuilder::shared().createSceneNode("GeneralUIall/MoveMessageNode");
  const engine::Size size = layer->contentSize();
  map.root()->setPosition({size.width / 2, size.height / 2});
  map.at<engine::Text>("Text").setString(hooks_.promptText ? hooks_.promptText() : std::string());
  layer->addChild(map.root());
  scene->addChild(layer);
  prompt_ = layer;
}

void QelExitTip::endPrompt() {
  pending_ = false;
  if (auto prompt = prompt_.lock()) prompt->removeFromParent();
  prompt_.reset();
}

}  // namespace app
