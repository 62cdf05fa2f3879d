#pragma once

#include "app/records/FightBack/FightBackRules.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace pro_fightback {
class SGetFightBackData;
class SFightBackPatrol;
class SFightBackFinishPatrol;
class SFightBackHelpFriend;
}  // namespace pro_fightback

namespace app {

class PublicTopNode;

// The counter-attack map: the six territories of the player's own row or of a friend's, with
// their state, patrol countdowns and riots. Touching a territory opens the territory popup in
// the view its state calls for; the friends button lists the friends' rows, and the
// back-to-my-territories button returns to the own row. The popup's patrol, collect and help
// requests are answered here, on the map the popup reads. Nothing answers a touch until the
// first map reply; a refused map reply is shown and only the way out comes alive.
class FightBackScene : public SceneView {
 public:
  FightBackScene(MyApp& app, std::string name);
  ~FightBackScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // One second of the countdowns.
  void tick();
  // A touch on a territory's ground (1-6) or on its plus button.
  void touchTerritory(int number);
  void touchPlus(int number);
  void askMap(std::int64_t playerId);

  bool ready() const { return ready_; }
  bool ownMap() const;
  int nextTerritory() const { return next_; }
  int helpCount() const { return helpCount_; }
  int helpTarget() const { return helpTarget_; }
  const std::shared_ptr<fight_back_rules::Map>& map() const { return map_; }
  UiMap& uimap() { return ui_; }

 private:
  void onMap(const pro_fightback::SGetFightBackData& reply);
  void onPatrol(const pro_fightback::SFightBackPatrol& reply);
  void onFinish(const pro_fightback::SFightBackFinishPatrol& reply);
  void onHelp(const pro_fightback::SFightBackHelpFriend& reply);
  void showMap();
  void checkGuide();
  void leave();
  void refreshRedDot(bool riot);

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  std::shared_ptr<fight_back_rules::Map> map_ = std::make_shared<fight_back_rules::Map>();
  bool ready_ = false;
  bool backLive_ = false;  // a refused map reply leaves the way out alive
  int next_ = fight_back_rules::kAllConquered;
  int helpCount_ = 0;
  int helpTarget_ = 0;
  engine::TimerHandle ticker_{};
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
