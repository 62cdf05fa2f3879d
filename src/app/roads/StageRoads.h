#pragma once

#include <functional>
#include <string_view>

namespace app {

// Roads the stage maps take toward the stage screens built elsewhere.
namespace stage_road {
// The stage information popup of a stage over the running scene: args StageInfoOpening; answers
// true when it opened, and `closed` then runs when it closes. Nobody answering means no popup:
// the caller goes on at once.
inline constexpr std::string_view StageInfo = "TollgateInfoLayer.closed";

struct StageInfoOpening {
  int stage = 0;
  std::function<void()> closed;
};
}  // namespace stage_road

}  // namespace app
