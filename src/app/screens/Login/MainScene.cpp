/*
 * Shows the notices and the version, starts the update check and leads on to the login. onCreate
 * builds the updater around this scene, then reads the server list that the launch stored; only a
 * readable list reveals the confirm button, which removes the notices and starts the check.
 * Without a list the player is asked to restart the launch or leave. Progress goes to a panel that
 * is made on first use, and EnterGame passes the list on to the login screen.
 */
#include "app/screens/Login/MainScene.h"

#include "app/base/Language.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/HotUpdater/HotUpdater.h"
#include "app/records/Launch/OriginInfo.h"
#include "app/roads/LoginServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/Login/LoginBackground.h"
#include "app/screens/Login/LoginScene.h"
#include "app/screens/Login/NoticeBoard.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeptFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

constexpr float kUpdatePanelBelowCentre = 200;

// Gives an empty text when the manifest is missing, broken or has no version text; the label then
// shows its prefix alone.
std::string localVersion(engine::FileUtils& files) {
  // The update check reads the same file: it is read from the disk once.
  auto text = engine::KeptFiles::shared().read(files.fullPath("project.manifest"));
  if (!text) return {};
  auto manifest = nlohmann::json::parse(*text, nullptr, false);
  if (!manifest.is_object() || !manifest.contains("version") || !manifest["version"].is_string()) return {};
  return manifest["version"].get<std::string>();
}

}  // namespace

MainScene::MainScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

MainScene::~MainScene() = default;

void MainScene::onCreate() {
  auto& services = LoginServices::current();
  addLoginBackground(*this);

  std::string error;
  const auto origin = OriginInfo::stored(global::QelFileUtils(), &error);
  // Comes before the button's handler is set, since checkUpdate uses updater_ without a test. With
  // no origin record the manifest base stays empty.
  updater_ = std::make_unique<HotUpdater>(
      *this,
      HotUpdaterSetup{*services.files, *services.http, global::Language(), global::QelFileUtils().getDownloadPath(),
                      origin ? origin->manifest_base : std::string(), global::info().cpp_version},
      HotUpdaterHooks{services.fullReload, {}, services.reportError});

  notice_ = UiBuilder::shared().createSceneNode("LoginUIall/LoginUIView_announcement");
  if (notice_.root()) addChild(notice_.root());
  auto& confirm = notice_.at<engine::Button>("Button_confirm");
  // Hidden until initServers has a list, so the player cannot start the update check from here
  // without one.
  confirm.setVisible(false);
  confirm.addClickEventListener([this](engine::Widget&) {
    if (notice_.root()) notice_.root()->removeFromParent();
    checkUpdate();
  });
  notice_.at<engine::Text>("Text_content_N").setVisible(false);

  updater_->initHotUpdateManager();
  initServers();
  initVerision();
  global::QelSound().ChangeMusic(QelSound::musicPath("Login"));
}

void MainScene::cleanup() {
  // Tells the updater before the base class cleans up; the pointer is null when onCreate has not
  // run.
  if (updater_) updater_->onCleanup();
  SceneView::cleanup();
}

void MainScene::initServers() {
  std::string error;
  servers_ = ServerList::stored(global::QelFileUtils(), &error);
  if (!servers_) {
    // What the launch stored no longer reads as a server list (changed on disk, or an older
    // client's copy): the launch fetches it again.
    offerRestart(error);
    return;
  }
  // Needs notice_ to be built already, which is why onCreate calls initServers after creating the
  // layout.
  layoutNotices(notice_.at<engine::ScrollView>("ScrollView"), servers_->notice);
  notice_.at<engine::Button>("Button_confirm").setVisible(true);
}

void MainScene::offerRestart(const std::string& why) {
  engine::logError("server list: " + why);
  const auto& texts = global::Language();
  Alert::show(texts.text("updater", "title_server_list_not_get"), texts.text("updater", "msg_server_list_not_get"),
              Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
                auto& app = LoginServices::current().app();
                // Closing the box without an answer counts as no and ends the game.
                if (yes.value_or(false)) {
                  app.enterScene("LaunchScene");
                } else {
                  app.exit();
                }
              });
}

void MainScene::initVerision() {
  auto label = engine::Text::create(global::Language().text("updater", "Version_str") +
                                        localVersion(*LoginServices::current().files),
                                    "SIMHEI.TTF", 22);
  label->setName("Text_version");
  label->setAnchorPoint({1, 0});
  // Anchored at its lower right corner, the label grows to the left: at a width of 1280 it ends at
  // 1250.
  label->setPosition(engine::Director::instance().visibleSize().width - 30, 47);
  addChild(label);
  setAllTextOutLine(*label);
}

UiMap& MainScene::getUpdateNode() {
  // The first caller builds the panel and adds it to the scene; later calls return the same one,
  // so progress, light and button act on one panel.
  if (update_) return *update_;
  update_ = UiBuilder::shared().createCellNode("LoginUIall/LoginUIView_update");
  if (update_->root()) {
    const auto size = engine::Director::instance().visibleSize();
    // A height of 720 puts the panel at 360 - 200 = 160.
    update_->root()->setPosition(size.width / 2, size.height / 2 - kUpdatePanelBelowCentre);
    addChild(update_->root());
  }
  update_->at<engine::LoadingBar>("LoadingBar").setPercent(0);
  update_->at<engine::Text>("Text_process").setString("0%");
  update_->at<engine::Button>("Button_update").addClickEventListener([this](engine::Widget&) { checkUpdate(); });
  return *update_;
}

void MainScene::checkUpdate() { updater_->checkUpdate(); }

void MainScene::EnterGame() {
  // Copied before the switch, so nothing of this scene is needed after enterScene; a missing list
  // becomes an empty one.
  const auto list = servers_.value_or(ServerList{});
  auto view = LoginServices::current().app().enterScene("LoginScene");
  if (auto* login = dynamic_cast<LoginScene*>(view.get())) login->setServerList(list);
}

void MainScene::enterUpdateScreen() { LoginServices::current().app().enterScene("MainScene"); }

void MainScene::alert(const std::string& title, const std::string& text, std::function<void()> onOk) {
  Alert::show(title, text, Alert::TYPE_OK, [onOk = std::move(onOk)](std::optional<bool>) {
    // Any way of closing the box counts as OK, and an empty onOk is allowed.
    if (onOk) onOk();
  });
}

// No answer counts as no. Unlike in alert, onAnswer must hold a function, as it is called
// untested.
void MainScene::ask(const std::string& title, const std::string& text, std::function<void(bool yes)> onAnswer) {
  Alert::show(title, text, Alert::TYPE_YES_NO,
              [onAnswer = std::move(onAnswer)](std::optional<bool> yes) { onAnswer(yes.value_or(false)); });
}

void MainScene::showProgress(double percent, const std::string& text) {
  auto& panel = getUpdateNode();
  panel.at<engine::LoadingBar>("LoadingBar").setPercent(static_cast<float>(percent));
  panel.at<engine::Text>("Text_process").setString(text);
}

void MainScene::placeLight(double x) { getUpdateNode().at("Image_loading_light").setPositionX(static_cast<float>(x)); }

void MainScene::showUpdateButton(bool visible) { getUpdateNode().at<engine::Button>("Button_update").setVisible(visible); }

}  // namespace app
