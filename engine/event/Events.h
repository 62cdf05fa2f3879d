#pragma once

#include "engine/base/Vec2.h"

#include <any>
#include <string>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse), in design points.
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;
};

// What a touch, key or custom listener receives besides its data: a way to keep the event from
// the listeners after it.
class EventControl {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

// Keys the client reacts to; the window maps Escape (and a phone's back button) to Back.
enum class KeyCode { Unknown, Back, Menu, Enter, Space, Backspace, Tab, Left, Right, Up, Down };

struct CustomEvent {
  std::string name;
  std::any payload;
};

// Notices from the window about the application going to the background and coming back.
enum class AppEvent { EnterBackground, EnterForeground };

}  // namespace engine
