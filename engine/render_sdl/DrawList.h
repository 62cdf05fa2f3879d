#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render_sdl/SdlTextures.h"

namespace engine {

// A rectangle of whole target pixels, [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  PixelBox intersected(const PixelBox& o) const;
  bool operator==(const PixelBox&) const = default;
};

// One thing a frame draws, in target pixels: a fill, or a part of a picture tinted and faded.
// An unturned item covers the rectangle `box` (snapped to the pixels whose centres it covers);
// a turned one is the quad of its four corners. Every item carries the clip it was drawn
// under, and `bounds`, the pixels it may touch at most.
struct DrawItem {
  SdlPicture picture;  // no texture: a fill of `colour`
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  Color4B colour{255, 255, 255, 255};  // the fill, or the picture's tint (r, g, b) and opacity (a)
  bool replace = false;                // sets the pixels, alpha included, instead of blending over them
  PixelBox clip;
  PixelBox bounds;

  bool turned = false;
  PixelBox box;  // unturned
  bool flipX = false, flipY = false;
  float corners[4][2] = {};          // turned: local (0,0), (w,0), (w,h), (0,h) in pixels
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // turned: texture coordinates of those corners, unflipped
  // Turned without skew (a rotation of a scaled, maybe mirrored rectangle), as SDL rotates a
  // copy: the unturned rectangle of that size around the same centre, turned clockwise by
  // `degrees`, mirrored top to bottom first when `mirrored`.
  bool upright = false;
  float centreX = 0, centreY = 0, turnedWidth = 0, turnedHeight = 0;
  double degrees = 0;
  bool mirrored = false;

  // Whether the item leaves no pixel of its bounds showing what lay beneath.
  bool hides() const;
  bool operator==(const DrawItem&) const = default;
};

// The draws of one frame, kept until the frame ends and then drawn in order. Before they are
// drawn, every item that later opaque items wholly hide is marked hidden (a layered background
// under a full-screen one, the letterbox fill under a scene that fills the screen): the picture
// is the same, with fewer pixels touched.
//
// Compared with the list of the frame before, it also tells where the two pictures can differ
// (`damageSince`): a target that still holds the frame before needs only those boxes drawn again.
class DrawList {
 public:
  void clear() { items_.clear(); }
  // Keeps an item whose bounds are not empty.
  void add(const DrawItem& item);
  bool empty() const { return items_.empty(); }

  // Marks hidden items. Only a few of the largest hiding items are compared against, so this
  // stays linear in the number of items.
  void cull();
  std::size_t hiddenCount() const;

  struct Entry {
    DrawItem item;
    bool hidden = false;
  };
  const std::vector<Entry>& entries() const { return items_; }

  // The boxes outside which this frame's picture equals the picture of `previous` (drawn onto
  // the same target), at most `maxBoxes` of them. Items are matched in order: an item of one
  // list without its equal in the other damages its bounds, so do items matched out of order.
  // Empty when the two frames draw the same.
  std::vector<PixelBox> damageSince(const DrawList& previous, std::size_t maxBoxes) const;
  void swap(DrawList& other) { items_.swap(other.items_); }

 private:
  std::vector<Entry> items_;
};

}  // namespace engine
