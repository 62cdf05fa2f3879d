#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/render/DrawItems.h"
#include "engine/render/Renderer.h"

namespace engine {

// What a picture that could not be read shows in its place, drawn through `renderer` as plain
// draws: a quiet box (muted fill, thin outline) of the picture's drawn size, or a small square
// without one; with `named`, the file's name small in its top-left corner where the box has room.
void drawPlaceholderBox(Renderer& renderer, const AffineTransform& world, const ImageDraw& image, bool named);

}  // namespace engine
