/*
 * Identifies the player by one of two roads and leads on to the game. After the transition the
 * channel decides: an account form for channels 0 and 100, the channel SDK followed by LoginVerify
 * for the others. Both roads write the user, the platform and the two digests into the shared role
 * state before they show the server list. QelEventCenter then brings the next steps: CreatePlayer
 * sends the new player's data, LoginSuccess picks the next scene from the player's guide value.
 * The server list must be handed over before showServerList runs, because the layer is built from
 * it there.
 */
#include "app/screens/Login/LoginScene.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/controllers/ModelsManager.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Launch/OriginInfo.h"
#include "app/roads/LoginServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/SDKCenter.h"
#include "app/screens/Login/LoginBackground.h"
#include "app/screens/Login/LoginVerify.h"
#include "app/screens/Login/ServerListLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

#include "login.pb.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace app {
namespace {

constexpr int kFirstHeadIcon = 6001;
constexpr float kStartButtonAboveBottom = 80;

bool isAccountChannel(int channel) { return channel == 0 || channel == 100; }

// Accepts the text only when the whole of it is a number: "26" gives 26, while "26a", " 26", an
// empty text or an overflowing one gives 0. Callers therefore cannot tell a typed 0 from
// unreadable input.
int channelNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The native build a downloaded version file asks for: its `cpp_version` as a number or a text
// holding one; 1 when absent or unreadable.
int neededNativeBuild(const std::string& versionFile) {
  // With exceptions off, broken JSON comes back as a discarded value, which is no object and so
  // counts as build 1.
  auto json = nlohmann::json::parse(versionFile, nullptr, false);
  if (!json.is_object() || !json.contains("cpp_version")) return 1;
  const auto& value = json["cpp_version"];
  if (value.is_number()) return value.get<int>();
  if (value.is_string()) {
    const int number = channelNumber(value.get<std::string>());
    return number == 0 ? 1 : number;
  }
  return 1;
}

void alertBox(const std::string& title, const std::string& text) { Alert::show(title, text); }

}  // namespace

LoginScene::LoginScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

LoginScene::~LoginScene() = default;

void LoginScene::onCreate() {
  auto& services = LoginServices::current();
  // A table loader that is absent is skipped; one that fails is only logged, and the scene goes
  // on.
  if (services.loadTables && !services.loadTables()) engine::logError("login: the static tables did not load");
  if (services.models) services.models->init();
  if (services.data) services.data->init();
  addLoginBackground(*this, -1);
}

void LoginScene::onEnter() {
  SceneView::onEnter();
  auto& events = global::QelEventCenter();
  // The handlers hold a plain this. Registering them under this as the key lets onExit remove
  // them, so these events do not reach the scene after it has left.
  events.RegisterEvent(QelEvent::LoginSuccess, this, [this] { onLoginSuccess(); });
  events.RegisterEvent(QelEvent::CreatePlayer, this, [this] { sendCreatePlayer(); });
  events.RegisterEvent(QelEvent::SDKLoginSuccess, this, [this] { onSDKLoginSuccess(); });
}

void LoginScene::onExit() {
  auto& events = global::QelEventCenter();
  events.RemoveEvent(QelEvent::LoginSuccess, this);
  events.RemoveEvent(QelEvent::CreatePlayer, this);
  events.RemoveEvent(QelEvent::SDKLoginSuccess, this);
  SceneView::onExit();
}

void LoginScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  // A later finish of a transition must not add a second form or start another SDK login.
  if (roadShown_) return;
  roadShown_ = true;
  if (isAccountChannel(global::info().platform)) {
    initLoginUI();
  } else {
    initSDKUI();
    LoginServices::current().sdk->onSDKLogin();
  }
}

void LoginScene::initLoginUI() {
  login_ = UiBuilder::shared().createSceneNode("LoginUIall/LoginUIView");
  if (!login_.root()) return;
  addChild(login_.root());
  if (auto* bg = login_.find("ProjectNode_bg")) {
    if (auto* logo = createMap(bg->shared_from_this()).find("Image_baseMap_03")) placeLogo(*logo);
  }
  const std::string last = LoginServices::current().storage->getString(kLastAccountKey);
  auto& account = login_.at<engine::TextField>("TextField_accountInput");
  if (!last.empty()) account.setString(last);
  // The typed channel number exists for developers only: other builds log in on their own
  // channel and cannot claim another.
  auto& channel = login_.at<engine::TextField>("TextField_passwordInput");
  channel.setVisible(global::config().developer);
  login_.at("Text_channel").setVisible(global::config().developer);
  login_.at("Panel_passwordInput").setVisible(global::config().developer);
  channel.setPasswordEnabled(false);
  // Zero is what an untouched field yields, so a developer logs in on channel 0 unless another
  // number is typed.
  channel.setString("0");
  login_.at<engine::Button>("Button_login").addClickEventListener([this](engine::Widget&) { onLoginPressed(); });
}

void LoginScene::onLoginPressed() {
  auto& services = LoginServices::current();
  const std::string name = login_.at<engine::TextField>("TextField_accountInput").string();
  if (name.empty()) {
    Alert::show("", global::Language().text("roleui", "please_input_name"));
    return;
  }
  // Kept for two readers: initLoginUI fills the field from it next time, and sendCreatePlayer
  // sends it as the new player's name.
  services.storage->setString(kLastAccountKey, name);
  auto& role = services.data->roleData().state();
  role.user_id = name;
  role.platform = global::info().platform;
  // A typed "26" replaces the build's own channel by 26; text that is no number gives channel 0.
  if (global::config().developer)
    role.platform = channelNumber(login_.at<engine::TextField>("TextField_passwordInput").string());
  role.data_md5 = services.dataDigest();
  role.fight_md5 = services.fightDigest();
  login_.root()->setVisible(false);
  showServerList();
}

void LoginScene::initSDKUI() {
  auto start = engine::Button::create("UI/LoginUI/LoginUI_button_begin_normal.png",
                                      "UI/LoginUI/LoginUI_button_begin_press.png");
  start->setName("Button_start");
  start->setPosition(engine::Director::instance().visibleSize().width / 2, kStartButtonAboveBottom);
  start->addClickEventListener([](engine::Widget&) { LoginServices::current().sdk->onSDKLogin(); });
  addChild(start);
}

void LoginScene::onSDKLoginSuccess() {
  auto& services = LoginServices::current();
  // Made at the first SDK success and reused after that, so the update callback is scheduled only
  // once. Its poll is what drives the verify link and frees the closed ones.
  if (!verify_) {
    verify_ = std::make_unique<LoginVerify>(*services.http, services.loginConnection,
                                            LoginVerify::Hooks{alertBox, [this](const LoginVerify::Verified& v) {
                                                                 onVerified(v);
                                                               }});
    scheduleUpdate([this](float) { verify_->poll(); });
  }
  const auto origin = OriginInfo::stored(global::QelFileUtils()).value_or(OriginInfo{});
  const bool android = engine::hostBridge() != nullptr && engine::hostBridge()->platformName() == "android";
  verify_->start(origin.login_server, verifyRequestFor(global::info().platform, android, *services.sdk));
}

void LoginScene::onVerified(const LoginVerify::Verified& verified) {
  auto& services = LoginServices::current();
  auto& role = services.data->roleData().state();
  role.login_info = verified.loginInfo;
  role.user_id = verified.user_id;
  role.pass_code = verified.pass_code;
  role.ext = verified.ext;
  const int sdkPlatform = services.sdk->platform();
  // The SDK's own platform number wins; when it is 0 the build's channel is used.
  role.platform = sdkPlatform == 0 ? global::info().platform : sdkPlatform;
  role.data_md5 = services.dataDigest();
  role.fight_md5 = services.fightDigest();
  showServerList();
  checkCppVersion();
}

void LoginScene::checkCppVersion() {
  auto& services = LoginServices::current();
  const auto file = services.files->readFile(global::QelFileUtils().getDownloadPath() + "/version.manifest");
  // Without the version file the update step left nothing to compare: no question.
  if (!file) return;
  // A needed build of 3 against a running 2 raises the box. A running value below 1 counts as 1,
  // so a file without the field, which asks for 1, stays quiet.
  if (neededNativeBuild(*file) <= std::max(global::info().cpp_version, 1)) return;
  const auto& texts = global::Language();
  Alert::show(texts.text("updater", "title_need_update"), texts.text("updater", "update_cpp"), Alert::TYPE_OK,
              [](std::optional<bool>) {
                // The answer is ignored: however the box closes, the client update is requested
                // and then the game exits.
                auto& s = LoginServices::current();
                s.sdk->updateClient();
                s.app().exit();
              });
}

void LoginScene::showServerList() {
  // Only the SDK road creates the start button; on the account road the search finds nothing to
  // hide.
  if (auto* start = childByName("Button_start")) start->setVisible(false);
  addChild(std::make_shared<ServerListLayer>(servers_));
}

void LoginScene::sendCreatePlayer() {
  auto& services = LoginServices::current();
  login::CCreatePlayer msg;
  msg.set_name(services.storage->getString(kLastAccountKey));
  msg.set_icon_id(kFirstHeadIcon);
  msg.set_idfa(services.sdk->getIDFA());
  // The channel record goes along only when the channel SDK named one.
  if (const SDKCenter::ChannelInfo& channel = services.sdk->channelInfo(); !channel.channel.empty()) {
    login::ChannelInfo* sent = msg.mutable_channel();
    sent->set_channel(channel.channel);
    sent->set_sub_channel(channel.sub_channel);
    sent->set_plat(channel.plat);
    sent->set_udid(channel.udid);
  }
  services.net->sendMessage(game_cmd::CCreatePlayer, &msg);
}

void LoginScene::onLoginSuccess() {
  auto& services = LoginServices::current();
  // A reference into the shared player data, so the guide values written below outlast this scene.
  auto& player = services.data->roleData().player_info();
  // The downloaded switch `need_guide` turns the tutorial off: a new player only names the
  // hero, everybody else goes home, with no step left.
  const bool skipTutorial = OpenConfig::stored(global::QelFileUtils()).value_or(OpenConfig{}).need_guide;
  const bool firstVisit = player.guide == 1;
  const bool useGuide = global::config().use_guide;
  if (skipTutorial) {
    player.guide = 0;
    services.app().enterScene(firstVisit ? "SpaceScene" : "HomeScene");
    return;
  }
  if (firstVisit) {
    // Set before the battle starts, so the battle finds it. With use_guide on, a first visit goes
    // from 1 to 5, or on to 7 when the battle cannot start; with it off, both values are 0.
    player.guide = useGuide ? 5 : 0;
    if (services.startTutorialBattle && services.startTutorialBattle()) return;
    // Without the battle screens the player names the hero at once, as after the battle.
    engine::logInfo("login: tutorial battle not available, naming first");
    player.guide = useGuide ? 7 : 0;
    services.app().enterScene("SpaceScene");
    return;
  }
  global::QelSound().ChangeMusic(QelSound::musicPath("main_name"));
  // The guide value is left untouched on this road; when the tutorial is off or has no resume
  // hook, it is cleared to 0 before going home.
  if (useGuide && services.resumeTutorial) {
    services.resumeTutorial();
    return;
  }
  player.guide = 0;
  services.app().enterScene("HomeScene");
}

}  // namespace app
