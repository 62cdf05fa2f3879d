#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/base/Vec2.h"
#include "player.pb.h"

#include <cstdint>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class ConfigData;
class DyDataManager;

// The frames listed: st_head_icon_frame ids from 1 up to the first missing one.
std::vector<std::int64_t> headFrameList(const ConfigData& config);
// The centre of list cell i (from 1) in a list of that height: three to a row, from the top.
engine::Vec2 headFramePlace(std::size_t i, float height);

// The head frames: every frame with its owned, new and worn marks, the player's head in the
// worn frame, the selected frame's name and bonuses, and the wear button for a frame owned and
// not worn. Leaving clears every new mark.
class HeadLayer : public UILayer {
 public:
  static constexpr float kCellWidth = 196;
  static constexpr float kCellHeight = 162;

  explicit HeadLayer(DyDataManager* data);

  void select(std::size_t index);
  void wear();
  const std::vector<std::int64_t>& frames() const { return frames_; }
  std::size_t selected() const { return selected_; }

  void onExit() override;

 private:
  void buildList();
  void refreshMain();
  void onWear(const pro_player::SEquipHeadIconFrame* msg);

  DyDataManager* data_;
  std::vector<std::int64_t> frames_;
  std::size_t selected_ = 0;
  std::vector<UiMap> cells_;
};

}  // namespace app
