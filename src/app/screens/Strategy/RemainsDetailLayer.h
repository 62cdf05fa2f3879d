#pragma once

#include "app/records/Strategy/RemainsData.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace app {

// One remains site: free (set a lineup, search), held by a rival found by a search (refresh,
// drive away) or held by the player's own lineup (change the lineup, buy protection, leave).
// Every change but the pending lineup waits for the server's word.
class RemainsDetailLayer : public UILayer {
 public:
  static constexpr int kSearchCoolDown = 5;
  static constexpr std::int64_t kBreakPrice = 100;
  static constexpr int kProtectItem = 30043;

  explicit RemainsDetailLayer(int remainsId);
  void onExit() override;

  void initLayerInfo();
  void isOpenProtect(bool on);
  void search();
  void driveAway();
  void buyProtect();
  void adjustTeam();
  void leave();
  bool searching() const { return searching_; }
  int site() const { return site_; }

 private:
  RemainsData* remains() const;
  int domain() const { return 100 + site_; }
  bool own() const;
  bool rivalProtected() const;
  void initFreshState();
  void closeTimeHandler();
  void startTimers();
  void rob(bool breakProtection);
  void searchPlayerCallback(bool found);
  void failToEnterBattle();
  void setExploreMasterMode(std::int64_t master, bool walking);

  int site_;
  bool firstSearch_ = true;
  std::int64_t lastSearch_ = 0;
  bool searching_ = false;
  std::optional<RemainsTeam> kept_;
  engine::TimerHandle protect_{}, benefit_{}, occupy_{};
  std::int64_t protectLeft_ = 0, occupied_ = 0;
  std::shared_ptr<void> lock_;
};

}  // namespace app
