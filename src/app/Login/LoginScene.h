#pragma once

#include "app/Launch/ServerList.h"
#include "app/SceneView.h"
#include "app/UiMap.h"

namespace app {

// The login: prepares the tables, controllers and data, identifies the player, offers the
// server list and, after the game login, routes the player to the first scene.
class LoginScene : public SceneView {
 public:
  static constexpr const char* kLastAccountKey = "last_account";

  LoginScene(MyApp& app, std::string name);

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

  ServerList servers_;
  UiMap login_;
  bool roadShown_ = false;
};

}  // namespace app
