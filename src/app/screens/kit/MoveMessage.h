#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace app {

// Toasts: a short text that slides up through the middle of the screen and leaves by itself.
// Nothing is queued: toasts shown close together move in parallel.
class MoveMessage {
 public:
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kStaySeconds = 1.0f;

  static void show(const std::string& msg);
  // The player text of a result code.
  static void showret(std::int32_t ret);
  // The fight-power gain toast; nothing for a gain of 0 or less.
  static void showPower(double gain);

  // The text of a result code (a generic text with the code for one the table does not know).
  static std::string retText(std::int32_t ret);
};

}  // namespace app
