#pragma once

#include "engine/base/Rect.h"

namespace engine {

// A node that may cut its children to a rectangle (panels, scroll views, clipping nodes).
// Hit tests use it so a widget scrolled out of view cannot be tapped.
class ChildClipper {
 public:
  virtual ~ChildClipper() = default;
  virtual bool clipsChildren() const = 0;
  // In the clipping node's own space.
  virtual Rect childClipRect() const = 0;
};

}  // namespace engine
