#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <vector>

namespace app {

// The home of the player's association: its name and rank, the hall, the boss stages (10:00 to
// 21:59 server time), the store, the sign-in dinner and the war (behind the "gvg" switch), with
// red points on the sign-in, the hall and the boss stages. It asks for the association on
// entering and redraws on every `updateGuildInfo`; an update that finds the player in no
// association shows one OK box that leads home.
class GuildScene : public SceneView {
 public:
  GuildScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void OpenHall();
  void OpenGuildTollgate();
  void OpenStore();
  void OpenSign();
  void EnterGuildWar();
  void updateInfo();
  void tapBossStages();

  // The battle's way back asks for the boss stages while the scene is still being entered: they
  // open when it enters.
  static void openBossStagesOnEnter() { reopenBossStages() = true; }
  // The same for the war entry, asked for by a replay of the association war.
  static void enterWarOnEnter() { reenterWar() = true; }

  UiMap& uimap() { return ui_; }
  engine::Node* signRed() const { return signRed_; }
  engine::Node* hallRed() const { return hallRed_; }
  engine::Node* bossRed() const { return bossRed_; }

 private:
  static bool& reopenBossStages() {
    static bool pending = false;
    return pending;
  }
  static bool& reenterWar() {
    static bool pending = false;
    return pending;
  }
  UiMap ui_;
  engine::Node* signRed_ = nullptr;
  engine::Node* hallRed_ = nullptr;
  engine::Node* bossRed_ = nullptr;
  bool lostShown_ = false;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
