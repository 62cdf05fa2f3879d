/*
 * Keeps one sprite child per filled display slot and makes at most one of them visible. Both the
 * per-frame animation and a manual choice go through show, which records the shown index and
 * opacity; addDisplay reads these two so that a picture added later fits the current state.
 */
#include "engine/anim/Bone.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bone::Bone(std::string boneName, const std::vector<std::string>& displays) : boneName_(std::move(boneName)) {
  setName(boneName_);
  // A tint of the armature reaches the pictures.
  setCascadeColorEnabled(true);
  for (size_t i = 0; i < displays.size(); ++i)
    if (!displays[i].empty()) addDisplay(static_cast<int>(i), displays[i]);
}

void Bone::addDisplay(int index, const std::string& imageName) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= displays_.size()) displays_.resize(static_cast<size_t>(index) + 1);
  auto& slot = displays_[static_cast<size_t>(index)];
  if (slot) slot->removeFromParent();
  slot = Sprite::create(imageName);
  // During construction shown_ is still -1, so the pictures start hidden until the first show.
  slot->setVisible(index == shown_);
  slot->setOpacity(animatedOpacity_);
  addChild(slot);
}

void Bone::changeDisplay(int index) {
  chosen_ = true;
  show(index, animatedOpacity_);
}

void Bone::copyLookFrom(const Bone& other) {
  for (auto& slot : displays_)
    if (slot) slot->removeFromParent();
  displays_.clear();
  for (size_t i = 0; i < other.displays_.size(); ++i)
    if (other.displays_[i]) addDisplay(static_cast<int>(i), other.displays_[i]->imageName());
  chosen_ = other.chosen_;
  setOpacity(other.opacity());
  setColor(other.color());
  show(other.shown_, other.animatedOpacity_);
}

void Bone::showAnimated(int display, float opacity) {
  const auto byte = static_cast<std::uint8_t>(std::clamp(std::lround(opacity), 0L, 255L));
  // After a manual choice the keyed display is ignored, but the keyed opacity still applies.
  show(chosen_ ? shown_ : display, byte);
}

void Bone::show(int index, std::uint8_t opacity) {
  // An index past the list is stored as -1: choosing 5 among 3 displays hides them all, and a
  // picture added at 5 later stays hidden.
  if (index < -1 || index >= static_cast<int>(displays_.size())) index = -1;
  for (size_t i = 0; i < displays_.size(); ++i) {
    if (!displays_[i]) continue;
    displays_[i]->setVisible(static_cast<int>(i) == index);
    displays_[i]->setOpacity(opacity);
  }
  shown_ = index;
  animatedOpacity_ = opacity;
}

}  // namespace engine
