#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace app {

// The animation of the next stage's icon on the chapter map: an effect put once into the icon
// node plays the entry movement of the icon's kind, then loops that kind's idle movement. The
// kind is the one the layout gives the icon (its picture: small monster, small boss, big boss).
// Without the effect's file the icon stays a still picture.
class StageIconEffect {
 public:
  // The idle loop that follows an entry movement; empty for a movement that is not an entry.
  static std::string idleAfter(const std::string& entry);
  // The entry movement of `icon`'s kind; the small monster's when its picture names no kind.
  static std::string entryOf(const engine::Node& icon);
  // Plays the entry movement of `icon`'s kind, then its idle loop.
  static void play(engine::Node& icon);
  // Stops the effect inside `icon`, if any.
  static void stop(engine::Node& icon);
};

}  // namespace app
