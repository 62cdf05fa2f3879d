#include "app/screens/Call/TwistedEggScene.h"

#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/roads/MyApp.h"
#include "app/screens/Call/CallServices.h"

namespace app {

TwistedEggScene::TwistedEggScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

// The panel is built and filled while the scene is created, before it is on stage.
void TwistedEggScene::onCreate() {
  CapsuleMachinePanel::Host host;
  host.back = [this] { this->app().enterScene("HomeScene"); };
  host.addPopup = [this](std::shared_ptr<engine::Node> popup, int z) { addChild(std::move(popup), z); };
  CallCtrl* call = callCtrl();
  panel_ = std::make_shared<CapsuleMachinePanel>(std::move(host), call && call->msg ? call->msg.get() : nullptr);
  addChild(panel_);
  panel_->init();
}

void TwistedEggScene::onEnter() {
  SceneView::onEnter();
  panel_->listen();
}

void TwistedEggScene::onExit() {
  panel_->stopListening();
  SceneView::onExit();
}

}  // namespace app
