/*
 * Stands in for a real backend by turning each drawing call into a count and ignoring its
 * arguments, so that a caller can read afterwards what was asked for.
 */
#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>

namespace engine {

// Draws nothing and counts what it was asked to draw: the default backend, used by tests.
class NullRenderer : public Renderer {
 public:
  struct Counts {
    std::size_t frames = 0;
    std::size_t rects = 0;
    std::size_t images = 0;
    std::size_t texts = 0;
    std::size_t clips = 0;
    // Clips and frames are left out, since neither paints anything by itself.
    std::size_t draws() const { return rects + images + texts; }
  };

  void beginFrame(const FrameInfo&) override { ++counts_.frames; }
  void endFrame() override {}
  void drawRect(const AffineTransform&, const Rect&, Color4B) override { ++counts_.rects; }
  void drawImage(const AffineTransform&, const ImageDraw&) override { ++counts_.images; }
  void drawText(const AffineTransform&, const TextRun&) override { ++counts_.texts; }
  // The count of clips only grows, while the depth falls again with popClip: a balanced frame ends
  // at depth 0.
  void pushClip(const AffineTransform&, const Rect&) override { ++counts_.clips; ++clipDepth_; }
  void popClip() override { --clipDepth_; }

  const Counts& counts() const { return counts_; }
  int clipDepth() const { return clipDepth_; }
  // Leaves clipDepth_ alone, so clips still open stay matched with their pops.
  void resetCounts() { counts_ = {}; }

 private:
  Counts counts_;
  int clipDepth_ = 0;
};

}  // namespace engine
