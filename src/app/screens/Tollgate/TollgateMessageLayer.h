#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace app {

class DyTollgate;

// The dialog of one main-line stage (the one named by `current_tollgate_id`): cost, today's
// tries, the gold and exp preview, the possible drops, the stars won, the boss and the first
// player who cleared it. Its challenge button is the only way into the stage's battle; it also
// buys back today's tries, opens the repeated sweep and the first-kill record.
class TollgateMessageLayer : public UILayer {
 public:
  explicit TollgateMessageLayer(std::function<void()> onClose = {});

  // The challenge button offers a reset: no tries left, a reset left today and affordable.
  bool isReset() const;
  void onReset();
  void OnChallenge();
  void updateTL();
  void checkGuide();
  // The challenge as the tutorial's hand makes it: the battle, the challenge step's save, then
  // the step that stands while the battle is fought.
  void challengeWithGuide();

  void onEnter() override;

  // The price of the next reset of the stage, or nothing when the price list has none.
  static std::optional<std::int64_t> nextResetPrice(const DyTollgate& tollgate, int stage);
  // Resets of a main-line stage allowed a day at the player's VIP level.
  static int resetsPerDay();
  // Asks whether to buy back today's tries of `stage` (price, resets left, resets a day) and sends
  // the request on yes; the stage dialog handles the reply.
  static void askReset(int stage, std::function<void()> afterSend = {});

 private:
  void fillDrops();
  void onChallengeTap();
  void onSweepTap();
  void onClosed();

  std::function<void()> onClose_;
  int stage_ = 0;
  int star_ = 0;
  int TollgateType = 0;
};

}  // namespace app
