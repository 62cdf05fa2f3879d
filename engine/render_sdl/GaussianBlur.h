#pragma once

#include "engine/render_sdl/Bitmap.h"

namespace engine {

enum class BlurDirection { Vertical, Horizontal };

// One pass of a Gaussian blur: the kernel reaches `radius` pixels to each side with a standard
// deviation of radius / 2, edges repeat their outermost pixel, and colours are averaged by their
// alpha so transparent surroundings do not darken an edge. A radius below 1 changes nothing.
Bitmap gaussianBlur(const Bitmap& source, int radius, BlurDirection direction);

// Vertical pass, then horizontal pass.
Bitmap gaussianBlur(const Bitmap& source, int radius);

}  // namespace engine
