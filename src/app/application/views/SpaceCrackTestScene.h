#pragma once

#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/roads/SceneView.h"

#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace app {

// Fakes the end of a space-crack battle: "faile" (the defeat screen), "victor" (the result
// popup on made-up figures, the current position moved on first), "again" and "exit" (back to
// the strategy hub with the state it reads). Registered only in developer builds.
class SpaceCrackTestScene : public SceneView {
 public:
  static constexpr int kSpaceCrackBattleId = 80003;
  static constexpr int kFontSize = 30;

  SpaceCrackTestScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  static void faile();
  static void victor();
  static void again();
  static void exit();

 private:
  std::shared_ptr<engine::Text> label(const std::string& text, float x, float y);
  static void battleExit();

  QelEventCenter::Subscription exitListener_;
};

}  // namespace app
