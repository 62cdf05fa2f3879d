#include "engine/render_sdl/PlaceholderBox.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render_sdl/TextPictures.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// A missing picture shows as a framed translucent box of this size when it has no size of its own.
constexpr float kPlaceholderSide = 48.0f;
// Boxes smaller than this carry no name (tiles of a missing sheet, icons and item cells, whose
// nested boxes would pile their names on one another).
constexpr float kPlaceholderLabelMinWidth = 120.0f;
constexpr float kPlaceholderLabelMinHeight = 40.0f;
constexpr float kPlaceholderLabelSize = 9.0f;

}  // namespace

void drawPlaceholderBox(Renderer& renderer, const AffineTransform& world, const ImageDraw& image, bool named) {
  const Rect box = image.size.empty() ? Rect{-kPlaceholderSide / 2, -kPlaceholderSide / 2, kPlaceholderSide, kPlaceholderSide}
                                      : Rect{0, 0, image.size.width, image.size.height};
  // Quiet on purpose: whatever the missing picture sat behind or under stays readable.
  const auto alpha = [&](float share) { return static_cast<std::uint8_t>(std::lround(image.opacity * share)); };
  const Color4B fill{72, 80, 96, alpha(0.35f)};
  const Color4B line{128, 136, 152, alpha(0.8f)};
  const float border = std::min({1.5f, box.size.width / 4, box.size.height / 4});
  renderer.drawRect(world, box, fill);
  renderer.drawRect(world, {box.minX(), box.minY(), box.size.width, border}, line);
  renderer.drawRect(world, {box.minX(), box.maxY() - border, box.size.width, border}, line);
  renderer.drawRect(world, {box.minX(), box.minY(), border, box.size.height}, line);
  renderer.drawRect(world, {box.maxX() - border, box.minY(), border, box.size.height}, line);
  // The file's own name, small in the top-left corner, when asked for and where there is room.
  if (!named || box.size.width < kPlaceholderLabelMinWidth || box.size.height < kPlaceholderLabelMinHeight) return;
  renderer.pushClip(world, box);
  TextRun label;
  label.text = std::filesystem::path(image.name).filename().string();
  label.fontSize = kPlaceholderLabelSize;
  label.color = {150, 158, 172};
  label.opacity = alpha(0.8f);
  label.alignH = TextAlignH::Left;  // one line, no box: the clip cuts a long name
  const TextLayout measured = layoutText(label.text, textStyleOf(label));
  renderer.drawText(world * AffineTransform::translation(box.minX() + 2 * border, box.maxY() - 2 * border - measured.height),
                    label);
  renderer.popClip();
}

}  // namespace engine
