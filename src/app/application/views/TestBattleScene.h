#pragma once

#include "app/application/views/BattleBench.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <string>

namespace app {

// The battle test bench (layout "test/BattleTestView"): fourteen slots edited in popups, the
// bench file saved and read as data, and a test battle of the filled slots played in the battle
// scene. The bench read from the file stays in memory for the whole run. Registered only in
// developer builds.
class TestBattleScene : public SceneView {
 public:
  static constexpr std::int64_t kSeed = 100;
  static constexpr std::int64_t kBackground = 80001;

  TestBattleScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

  void onCreate() override;
  void onExit() override;

  UiMap& view() { return view_; }
  static BattleBench& bench();
  // The bench of this run: read from the bench file the first time it exists (an unreadable
  // file gives an empty bench and a message), a new empty one while there is no file.
  static void loadData();
  // Writes the whole bench file, then reads it back into the bench in memory.
  static bool saveData();
  // Forgets the bench of this run (a new run).
  static void forget();

  void openHeroEditor(int slot);
  // Refuses with a toast unless both sides have a fighter; else fills the battle hand-over record
  // as a test battle and enters the battle scene.
  static bool enterBattle();

 private:
  UiMap view_;
};

}  // namespace app
