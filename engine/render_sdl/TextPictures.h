#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DrawItems.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/GlyphFace.h"
#include "engine/text/TextStyle.h"

namespace engine {

// The style a run is laid out and measured with, as widgets measure it.
TextStyle textStyleOf(const TextRun& run);

// The ink of one laid-out text run, as coverage: white pixels whose alpha is the glyphs'
// coverage, placed at (left, top) in the run's text coordinates (from the top-left corner of its
// box, y down). A colour is given when the picture is drawn, so one picture serves every colour.
struct TextInk {
  Bitmap coverage;
  int left = 0;
  int top = 0;
};

// A run laid out once: the glyphs themselves, and when the run asks for an outline, the glyphs
// grown by it (drawn under them).
struct TextPicture {
  TextInk fill;
  TextInk outline;
  float layoutHeight = 0;  // height of the laid-out lines, for a run without a box height
};

// Lays a run out and puts its glyphs into one coverage picture, at `scale` pixels per point: the
// lines break where they do at the run's point size (where widgets measured them), and each
// glyph is drawn at the point size times the scale, at its place times the scale, so text drawn
// on a large window is as sharp as on a small one. The ink's place and size are in those pixels;
// `layoutHeight` stays in points. The pictures a renderer keeps are keyed by `textPictureKey`,
// which holds everything but the colours and the opacity.
TextPicture composeTextPicture(const TextRun& run, GlyphFaceLibrary& fonts, float scale = 1.0f);
std::string textPictureKey(const TextRun& run, float scale = 1.0f);

// Outline pixels of a run at a scale, 0 when the run draws none.
int outlineGrowOf(const TextRun& run, float scale = 1.0f);

}  // namespace engine
