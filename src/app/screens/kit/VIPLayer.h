#pragma once

#include <cstdint>
#include <functional>

namespace app {

// Diamond purchases of energy, hidden-stage tries and war action points, each asked through
// message boxes and sent as one request whose reply is handled (a refusal is shown).
class VIPLayer {
 public:
  static void checkBuyEnergy();
  static void showBuyEnergy();
  static void checkBuyHideTollgateTimes(std::int64_t tollgateId);
  // `bought` runs once the server accepts the purchase (the war screen counts it and asks for
  // its points); a refusal shows its code.
  static void showBuyGuildWarActionPoint(std::function<void()> bought = {});
};

// The maze-point purchase of the labyrinth.
class PlayMaze {
 public:
  static constexpr int EACH_TIME_BUY_MAZE = 100;
  static void show();
};

}  // namespace app
