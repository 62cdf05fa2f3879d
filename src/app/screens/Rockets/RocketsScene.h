#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pro_strike {
class SStrikeData;
class SStartStrike;
class SShareStrike;
class StrikeData;
}  // namespace pro_strike

namespace app {

class PublicTopNode;

// The raider event: the player's own raider, or a friend's shared one, with its HP and run-out
// countdown, the player's points, courage and highest damage, and the attacks that the server
// fights (a heavy attack costs 2 tickets, 1 in the server's afternoon). Nothing answers a
// touch until the first raider reply. A raider's first fight offers, on the return from the
// battle, to share it with friends. The point rewards and the two boards are popups.
class RocketsScene : public SceneView {
 public:
  struct Raider {
    std::int64_t strike_id = 0;
    int config_id = 0;
    std::int64_t cur_hp = 0;
    std::int64_t total_hp = 0;
    std::int64_t run_time = 0;
    std::string own_player_name;
    bool is_shared = false;
  };

  RocketsScene(MyApp& app, std::string name);
  ~RocketsScene() override;

  void onCreate() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // One second of the server clock.
  void tick();
  void attack(int type);
  void toggleView();

  bool ready() const { return ready_; }
  const std::optional<Raider>& raider() const { return raider_; }
  std::int64_t points() const { return points_; }
  // The claimed point rewards as the last reply gave them and the reward popup adds to them.
  const std::shared_ptr<std::vector<int>>& claimed() const { return claimed_; }
  UiMap& uimap() { return ui_; }

 private:
  void onData(const pro_strike::SStrikeData& reply);
  void onAttack(const pro_strike::SStartStrike& reply);
  void onShare(const pro_strike::SShareStrike& reply);
  void refresh();
  void refreshRedPoints();
  void drawTickets();
  void askData();
  std::int64_t now() const;
  int hour() const;

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  bool ready_ = false;
  bool toggled_ = false;
  std::optional<Raider> raider_;
  std::int64_t points_ = 0;
  std::int64_t honor_ = 0;
  std::optional<int> rewardClass_;
  std::shared_ptr<std::vector<int>> claimed_ = std::make_shared<std::vector<int>>();
  std::int64_t maxDamage_ = 0;
  engine::TimerHandle ticker_{};
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
