#pragma once

#include "engine/scene/Node.h"

#include "pro_chat.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace app {

// Chat lines flying across the running scene, one lane of 100 after another. A type-3 line is
// rich text through the strict markup parser, with the sender's name escaped before it is
// joined; other lines are plain labels coloured by the sender's VIP level. Texts in flight are
// held weakly: a scene change that takes them away leaves nothing dangling.
class BarrageHelp {
 public:
  static constexpr float kLaneHeight = 100;
  static constexpr float kFontSize = 28;

  static BarrageHelp& shared();

  // `draw` picks the flight time among 10, 11 and 12 seconds (a uniform draw by default).
  void addBarrage(const pro_chat::chat_message& msg, bool shown, const std::function<int()>& draw = {});
  void removeCache(const engine::Node* txt);
  void setBarrageOpacity(std::uint8_t opacity);
  std::uint8_t opacity() const { return barrage_opacity_; }
  // The texts still flying, in launch order.
  std::vector<std::shared_ptr<engine::Node>> inFlight();
  void resetLanes() { lane_ = 1; }

 private:
  std::vector<std::weak_ptr<engine::Node>> barrage_cache_;
  std::uint8_t barrage_opacity_ = 255;
  int lane_ = 1;
};

}  // namespace app
