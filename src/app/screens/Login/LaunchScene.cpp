#include "app/screens/Login/LaunchScene.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/Launch/LaunchSequence.h"
#include "app/roads/LoginServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/Login/LoginBackground.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/platform/KeyValueStore.h"

namespace app {

LaunchScene::LaunchScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

LaunchScene::~LaunchScene() = default;

void LaunchScene::onCreate() {
  addLoginBackground(*this);
  const bool showNotice = global::config().QEL_SHOW_HEALTHGAME == 1;
  if (showNotice) {
    UiMap notice = UiBuilder::shared().createSceneNode("GeneralUIall/GenaralUIView_healthGame");
    notice_ = notice.root();
    if (notice_) addChild(notice_, kNoticeZOrder);
  }
  auto& services = LoginServices::current();
  sequence_ = std::make_unique<LaunchSequence>(
      *this, LaunchSetup{*services.http, global::QelFileUtils(), global::Language(), global::info(), showNotice});
  // The device store belongs to the copy of the game that opened it first; this one reads it
  // but keeps its changes in memory only. The player hears it once a run, not at every
  // restart, and the start waits for the box so that the next screen does not take it away.
  static bool told = false;
  tellSettingsNotKept_ = !told && services.storage != nullptr && !services.storage->ownsFile();
  told = told || tellSettingsNotKept_;
  if (!tellSettingsNotKept_) sequence_->start();
}

void LaunchScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  if (!tellSettingsNotKept_) return;
  tellSettingsNotKept_ = false;
  // On screen now, so the box shows over it.
  Alert::show(global::Language().text("updater", "title_settings_not_kept"),
              global::Language().text("updater", "msg_settings_not_kept"), Alert::TYPE_OK,
              [this](std::optional<bool>) { sequence_->start(); });
}

void LaunchScene::askRetry(const std::string& title, const std::string& text, std::function<void(bool)> onAnswer) {
  Alert::show(title, text, Alert::TYPE_YES_NO,
              [onAnswer = std::move(onAnswer)](std::optional<bool> yes) { onAnswer(yes.value_or(false)); });
}

void LaunchScene::healthNoticeDone() {
  if (notice_) notice_->removeFromParent();
  notice_.reset();
}

void LaunchScene::quit() { LoginServices::current().app().exit(); }

void LaunchScene::completed() { LoginServices::current().app().enterScene("MainScene"); }

}  // namespace app
