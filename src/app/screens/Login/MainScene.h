#pragma once

#include "app/records/HotUpdater/HotUpdaterView.h"
#include "app/records/Launch/ServerList.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <memory>
#include <optional>

namespace app {

class HotUpdater;

// The notice board and update screen: the servers' notices, the client's version and the hot
// updater with its progress panel; up to date, it hands the server list to the login scene.
class MainScene : public SceneView, public HotUpdaterView {
 public:
  MainScene(MyApp& app, std::string name);
  ~MainScene() override;

  void onCreate() override;
  void cleanup() override;

  UiMap& getUpdateNode();
  void checkUpdate();
  void EnterGame();
  const std::optional<ServerList>& servers() const { return servers_; }

 private:
  void initServers();
  void initVerision();
  void offerRestart(const std::string& why);

  void alert(const std::string& title, const std::string& text, std::function<void()> onOk) override;
  void ask(const std::string& title, const std::string& text, std::function<void(bool yes)> onAnswer) override;
  void ensureUpdatePanel() override { getUpdateNode(); }
  void showProgress(double percent, const std::string& text) override;
  void placeLight(double x) override;
  void showUpdateButton(bool visible) override;
  void enterGame() override { EnterGame(); }
  void enterUpdateScreen() override;

  std::unique_ptr<HotUpdater> updater_;
  UiMap notice_;
  std::optional<UiMap> update_;
  std::optional<ServerList> servers_;
};

}  // namespace app
