#pragma once

#include "app/records/Launch/ServerList.h"
#include "app/roads/SceneView.h"
#include "app/screens/Login/LoginVerify.h"
#include "app/screens/kit/UiMap.h"

#include <memory>

namespace app {

// The login: prepares the tables, controllers and data, identifies the player, offers the
// server list and, after the game login, routes the player to the first scene.
class LoginScene : public SceneView {
 public:
  static constexpr const char* kLastAccountKey = "last_account";

  LoginScene(MyApp& app, std::string name);
  ~LoginScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;

  void setServerList(ServerList list) { servers_ = std::move(list); }
  void showServerList();

 private:
  void initLoginUI();
  void onLoginPressed();
  void initSDKUI();
  void sendCreatePlayer();
  void onLoginSuccess();
  void onSDKLoginSuccess();
  void onVerified(const LoginVerify::Verified& verified);
  void checkCppVersion();

  ServerList servers_;
  UiMap login_;
  bool roadShown_ = false;
  std::unique_ptr<LoginVerify> verify_;
};

}  // namespace app
