#pragma once

#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/Home/WorldBossCountdown.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/ScreenFit.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace app {

class HelpNode;
class HomeVisits;
class HomePetLayer;
class DyDataManager;

// The main screen: the player's summary, the feature buttons with their red marks, the row of
// features that are only sometimes open, the currency bar, the notice bar, the helper mission,
// the linked background layers and the tutorial steps that start here. While a friend is being
// visited (the visited friend's id is not 0) the same scene shows the friend's home instead.
//
// Input is off from creation until the entry transition has finished. While a tutorial step
// runs (step not 0) the feature buttons ignore taps; the tutorial overlay leads instead.
class HomeScene : public SceneView {
 public:
  static constexpr int kPopupZ = 4;
  static constexpr int kLevelUpStep = 224;
  static constexpr int kLevelUpStepLevel = 9;

  HomeScene(MyApp& app, std::string name);
  ~HomeScene() override;

  void onCreate() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  bool isFriendMode() const { return friendMode_; }
  HomeVisits* visits() const { return visits_.get(); }
  UiMap& mainui() { return mainui_; }
  HelpNode* helpNode() const { return helpNode_.get(); }
  int openTopBotton() const { return openTopBotton_; }

  void updateTop();
  // The dojo from player level 12, else a toast; no control of this screen calls it (the
  // developer console and the navigation do).
  static void gotoDojoScene();
  void addPetLayer(std::shared_ptr<HomePetLayer> pets);
  // The main-line and branch task list over this screen.
  void showTaskLayer();
  void updateButton();
  void updateRed();
  void checkGuide();
  void InterfaceControl();
  // The own home's and the visit's columns at the screen's left and right edges.
  void placeSidePanels();
  // The world-boss button and its countdown to the fight (own home, fight days, switch on).
  void showWorldBossTime();
  const WorldBossCountdown* worldBoss() const { return worldBoss_ ? &*worldBoss_ : nullptr; }

 private:
  void ButtonControl();
  void bindOwnHome();
  void showActivityIntroduction();
  void enterGuided(std::string_view scene);
  void pointAt(std::string_view button, std::int64_t next, std::string_view scene);
  void dialogue(std::int64_t step, std::int64_t next);
  void setRed(std::string_view mark, bool on);
  DyDataManager* data() const;

  UiMap mainui_;
  UiMap cellmap_;
  bool hasHead_ = false;
  std::shared_ptr<HelpNode> helpNode_;
  std::unique_ptr<HomeVisits> visits_;
  std::optional<WorldBossCountdown> worldBoss_;
  engine::TimerHandle worldBossTimer_{};
  int openTopBotton_ = 0;
  bool friendMode_ = false;
  std::shared_ptr<TouchLock::Guard> enterLock_;
  std::vector<QelEventCenter::Subscription> events_;
  ScreenFitHook refit_;
};

// Registers the home screen and the popups it opens by name.
void registerHomeViews();

}  // namespace app
