/*
 * Hosts the awaken chest panel as a scene: creation builds the panel over the chest record,
 * entering hooks up its listeners for the server reply and the once-more event, and leaving drops
 * both. onCreate has to run before onEnter, which uses the panel without a check.
 */
#include "app/screens/Call/AwakenChestScene.h"

#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/roads/MyApp.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/kit/FastGoHelper.h"

namespace app {

AwakenChestScene::AwakenChestScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void AwakenChestScene::onCreate() {
  CallCtrl* call = callCtrl();
  AwakenChestPanel::Actions actions;
  actions.back = [this] { this->app().enterScene("HomeScene"); };
  actions.store = [] { FastGoHelper::shared().Goto(UI_ID_MorlmonStore, UI_ID_AwakenChestScene, 4); };
  actions.bag = [] { FastGoHelper::shared().Goto(UI_ID_Bag, UI_ID_AwakenChestScene, 2); };
  panel_ = std::make_unique<AwakenChestPanel>(*this, AwakenChest::recordOf(call && call->msg ? call->msg.get() : nullptr),
                                              playerVipLevel(), std::move(actions));
}

void AwakenChestScene::onEnter() {
  SceneView::onEnter();
  stopReply_ = panel_->listenReply();
  onceMore_ = panel_->listenOnceMore();
}

void AwakenChestScene::onExit() {
  // The stop function is empty until onEnter has run, hence the test.
  if (stopReply_) stopReply_();
  stopReply_ = nullptr;
  onceMore_.reset();
  SceneView::onExit();
}

}  // namespace app
