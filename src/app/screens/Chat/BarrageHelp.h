#pragma once

#include "engine/scene/Node.h"

#include "pro_chat.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace app {

// Chat lines flying across the running scene, one lane of 100 after another, in a layer of their
// own above whatever screen is shown. A type-3 line is rich text through the strict markup
// parser, with the sender's name escaped before it is joined, laid out on one strip; other lines
// are outlined labels coloured by the sender's VIP level. A line never runs into the one ahead of
// it on its lane: it starts a gap behind that line's tail and, when it would catch up, flies just
// slow enough not to. While it waits wholly beyond the right edge it is marked parked. Texts in
// flight are held weakly: a scene change that takes them away leaves nothing dangling.
class BarrageHelp {
 public:
  static constexpr float kLaneHeight = 100;
  static constexpr float kFontSize = 28;
  // The least room between two lines of one lane.
  static constexpr float kLineGap = 40;
  // The name of the layer the lines fly in, a child of the running scene.
  static constexpr const char* kLayerName = "Layer_barrage";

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
  // The last line launched on a lane and its speed, in points a second.
  struct LaneTail {
    std::weak_ptr<engine::Node> line;
    float speed = 0;
  };
  std::vector<std::weak_ptr<engine::Node>> barrage_cache_;
  std::map<int, LaneTail> tails_;
  std::uint8_t barrage_opacity_ = 255;
  int lane_ = 1;
};

}  // namespace app
