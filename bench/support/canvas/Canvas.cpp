/*
 * Draws filled and textured rectangles into a bitmap in plain memory. Unturned transforms can take
 * a row-by-row path bounded by unturnedArea; the rest go through rasterize, which maps pixel
 * centres back into the local rectangle. Both are cut by the top of the clip stack. Its bottom
 * entry is the target's size at construction, so a resized target needs a new canvas.
 */
#include "support/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

namespace benchref {

using namespace engine;

// Boxes that do not overlap get size zero, not a negative one: x 0 to 10 against 20 to 30 gives
// width max(0, 10 - 20) = 0.
PixelRect PixelRect::intersected(const PixelRect& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The bitmap is not owned and must outlive the canvas.
Canvas::Canvas(Bitmap& target) : target_(&target) { clips_.push_back({0, 0, target.width, target.height}); }

void Canvas::clear(Pixel colour) { std::fill(target_->pixels.begin(), target_->pixels.end(), colour); }

void Canvas::pushClip(const PixelRect& rect) { clips_.push_back(clips_.back().intersected(rect)); }

// The bottom entry stays, so a surplus pop does nothing and clip() still has an entry to return.
void Canvas::popClip() {
  if (clips_.size() > 1) clips_.pop_back();
}

Pixel Canvas::blend(Pixel dst, Pixel src) {
  const unsigned sa = alphaOf(src);
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const unsigned da = alphaOf(dst);
  if (da == 255) {
    // An opaque target (the screen): the plain mix, with a constant divisor.
    auto mix = [sa](unsigned s, unsigned d) { return static_cast<std::uint8_t>((s * sa + d * (255 - sa) + 127) / 255); };
    // The 127 in mix rounds the division to nearest: source 200 at alpha 128 over 100 gives (25600
    // + 12700 + 127) / 255 = 150.
    return makePixel(mix(redOf(src), redOf(dst)), mix(greenOf(src), greenOf(dst)), mix(blueOf(src), blueOf(dst)), 255);
  }
  // out = src + dst * (1 - sa), in premultiplied terms, then back to straight alpha.
  const unsigned keep = da * (255 - sa);  // dst alpha share, scaled by 255
  // Above zero here because sa is, so channel can divide by it. With both alphas at 128, keep is
  // 16256, outA255 is 48896 and the stored alpha 192.
  const unsigned outA255 = sa * 255 + keep;
  auto channel = [&](unsigned s, unsigned d) {
    return static_cast<std::uint8_t>((s * sa * 255 + d * keep + outA255 / 2) / outA255);
  };
  return makePixel(channel(redOf(src), redOf(dst)), channel(greenOf(src), greenOf(dst)),
                   channel(blueOf(src), blueOf(dst)), static_cast<std::uint8_t>((outA255 + 127) / 255));
}

// Working back from target pixels leaves no holes in a turned or enlarged picture. shade turns a
// local position into a colour.
template <typename Shade>
void Canvas::rasterize(const PixelTransform& transform, float width, float height, Shade shade) {
  if (!(width > 0) || !(height > 0)) return;
  PixelTransform inverse;
  if (!transform.inverse(inverse)) return;
  float xs[4], ys[4];
  transform.apply(0, 0, xs[0], ys[0]);
  transform.apply(width, 0, xs[1], ys[1]);
  transform.apply(0, height, xs[2], ys[2]);
  transform.apply(width, height, xs[3], ys[3]);
  const float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
  const float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
  const PixelRect& area = clip();
  // Rounded outwards, so the box may hold pixels outside the shape; the u, v test below drops
  // them.
  const int x0 = std::max(area.x, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(area.x + area.width, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(area.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(area.y + area.height, static_cast<int>(std::ceil(maxY)));
  for (int y = y0; y < y1; ++y) {
    float u, v;
    inverse.apply(static_cast<float>(x0) + 0.5f, static_cast<float>(y) + 0.5f, u, v);
    Pixel* row = &target_->at(0, y);
    // One pixel to the right adds the inverse's a and b, which spares a full transform per pixel.
    for (int x = x0; x < x1; ++x, u += inverse.a, v += inverse.b) {
      // The far edges are excluded so that rectangles laid side by side do not both blend a centre
      // on their shared edge.
      if (u < 0 || v < 0 || u >= width || v >= height) continue;
      row[x] = blend(row[x], shade(u, v));
    }
  }
}

// Pixels whose centres lie in the rectangle mapped by an unturned transform: the same rule the
// general path applies, cut to the clip.
PixelRect Canvas::unturnedArea(const PixelTransform& transform, float width, float height) const {
  const float x0 = transform.tx, x1 = transform.tx + transform.a * width;
  const float y0 = transform.ty, y1 = transform.ty + transform.d * height;
  // ceil(edge - 0.5) is the first pixel whose centre is at or past the edge: edges 10.2 and 13.6
  // give left 10 and right 14, so pixels 10 to 13. Min and max are needed because a or d may be
  // negative.
  const int left = static_cast<int>(std::ceil(std::min(x0, x1) - 0.5f));
  const int right = static_cast<int>(std::ceil(std::max(x0, x1) - 0.5f));
  const int top = static_cast<int>(std::ceil(std::min(y0, y1) - 0.5f));
  const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) - 0.5f));
  return PixelRect{left, top, right - left, bottom - top}.intersected(clip());
}

void Canvas::fillRect(const PixelTransform& transform, float width, float height, Pixel colour) {
  if (alphaOf(colour) == 0 || !(width > 0) || !(height > 0)) return;
  if (alphaOf(colour) == 255 && transform.axisAligned()) {
    // Opaque and unturned (backgrounds, panels): whole rows at once.
    const PixelRect area = unturnedArea(transform, width, height);
    for (int y = area.y; y < area.y + area.height; ++y)
      std::fill_n(&target_->at(area.x, y), area.width, colour);
    return;
  }
  rasterize(transform, width, height, [colour](float, float) { return colour; });
}

void Canvas::drawBitmap(const Bitmap& source, const PixelRect& part, const PixelTransform& transform, float width,
                        float height, const BitmapPaint& paint) {
  const PixelRect clipped = part.intersected({0, 0, source.width, source.height});
  if (clipped.empty() || paint.opacity == 0 || !(width > 0) || !(height > 0)) return;
  const float scaleU = static_cast<float>(clipped.width) / width;
  const float scaleV = static_cast<float>(clipped.height) / height;
  auto column = [&](float u) {
    // At u = 0 the mirrored position lands one past the last column, and the clamp brings it back.
    // An 8-wide part drawn 16 wide takes u = 5.5 to column 2, or flipped to column 5.
    if (paint.flipX) u = width - u;
    return std::clamp(static_cast<int>(u * scaleU), 0, clipped.width - 1) + clipped.x;
  };
  auto row = [&](float v) {
    if (paint.flipY) v = height - v;
    return std::clamp(static_cast<int>(v * scaleV), 0, clipped.height - 1) + clipped.y;
  };
  auto painted = [&](Pixel p) {
    if (alphaOf(p) == 0) return Pixel{0};  // glyph backgrounds: most of a text's pixels
    unsigned r = redOf(p), g = greenOf(p), b = blueOf(p);
    if (paint.grey) r = g = b = (r * 299 + g * 587 + b * 114) / 1000;
    return makePixel(static_cast<std::uint8_t>(r * paint.r / 255), static_cast<std::uint8_t>(g * paint.g / 255),
                     static_cast<std::uint8_t>(b * paint.b / 255),
                     static_cast<std::uint8_t>(alphaOf(p) * paint.opacity / 255));
  };
  PixelTransform inverse;
  // Also taken when an unturned transform has no inverse; rasterize then draws nothing. Past this
  // branch, inverse is filled in.
  if (!transform.axisAligned() || !transform.inverse(inverse)) {
    rasterize(transform, width, height, [&](float u, float v) { return painted(source.at(column(u), row(v))); });
    return;
  }
  // Unturned (tiles, icons, glyphs): the source column of each target column is found once.
  const PixelRect area = unturnedArea(transform, width, height);
  if (area.empty()) return;
  // Without a turn, u depends on x alone, so one table serves all rows.
  std::vector<int> columns(static_cast<size_t>(area.width));
  for (int k = 0; k < area.width; ++k)
    columns[static_cast<size_t>(k)] = column(inverse.a * (static_cast<float>(area.x + k) + 0.5f) + inverse.tx);
  // Flips are left out of the test because column and row have already applied them.
  const bool plain = paint.r == 255 && paint.g == 255 && paint.b == 255 && paint.opacity == 255 && !paint.grey;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto sourceRow = static_cast<size_t>(row(inverse.d * (static_cast<float>(y) + 0.5f) + inverse.ty));
    const Pixel* from = source.pixels.data() + sourceRow * static_cast<size_t>(source.width);
    Pixel* to = &target_->at(area.x, y);
    if (plain) {
      for (int k = 0; k < area.width; ++k) {
        const Pixel p = from[columns[static_cast<size_t>(k)]];
        to[k] = alphaOf(p) == 255 ? p : blend(to[k], p);
      }
    } else {
      for (int k = 0; k < area.width; ++k) to[k] = blend(to[k], painted(from[columns[static_cast<size_t>(k)]]));
    }
  }
}

}  // namespace benchref
