#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// What the window reports, in window pixels (y down from the top). The left mouse button stands
// in for a finger; the wheel turns where the pointer is, held button or not.
struct WindowEvent {
  enum class Kind {
    TouchBegan, TouchMoved, TouchEnded, Wheel, KeyPressed, KeyReleased, Background, Foreground, Resized, Quit
  };
  Kind kind;
  Vec2 pixel;   // touches, and the pointer for the wheel
  int key = 0;  // keys: the SDL key code
  Size size;    // Resized: new size in pixels
  Vec2 notches; // Wheel: notches turned, x to the right, y away from the user (up)

  explicit WindowEvent(Kind k, Vec2 p = {}, int keyCode = 0, Size s = {}) : kind(k), pixel(p), key(keyCode), size(s) {}
};

}  // namespace engine
