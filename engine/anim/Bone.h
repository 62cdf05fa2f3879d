#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// One bone of an armature: a child node of the armature placed at the bone's pose, showing one
// of its displays (pictures) at a time.
//
// What the animation writes and what the screen sets stay apart: the animated opacity goes to
// the display, the node's own opacity (setOpacity) multiplies it; a display chosen with
// changeDisplay stays chosen, whatever display the movement keys.
class Bone : public Node {
 public:
  Bone(std::string boneName, const std::vector<std::string>& displays);

  const std::string& boneName() const { return boneName_; }

  // Puts a picture at a display index (growing the list as needed).
  void addDisplay(int index, const std::string& imageName);
  // Shows the display at `index` from now on (-1 shows none), whatever the movement says.
  void changeDisplay(int index);
  int displayIndex() const { return shown_; }
  std::size_t displayCount() const { return displays_.size(); }

  // Takes the other bone's displays, its choice of display and its own opacity and colour.
  void copyLookFrom(const Bone& other);

  // Called by the armature each frame with the animated display and opacity.
  void showAnimated(int display, float opacity);

 private:
  void show(int index, std::uint8_t opacity);

  std::string boneName_;
  std::vector<std::shared_ptr<Sprite>> displays_;  // null: an empty display slot
  int shown_ = -1;
  bool chosen_ = false;
  std::uint8_t animatedOpacity_ = 255;
};

}  // namespace engine
