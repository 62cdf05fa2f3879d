#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// What the window reports, in window pixels (y down from the top). The left mouse button stands
// in for a finger.
struct WindowEvent {
  enum class Kind { TouchBegan, TouchMoved, TouchEnded, KeyPressed, KeyReleased, Background, Foreground, Resized, Quit };
  Kind kind;
  Vec2 pixel;   // touches
  int key = 0;  // keys: the SDL key code
  Size size;    // Resized: new size in pixels

  explicit WindowEvent(Kind k, Vec2 p = {}, int keyCode = 0, Size s = {}) : kind(k), pixel(p), key(keyCode), size(s) {}
};

}  // namespace engine
