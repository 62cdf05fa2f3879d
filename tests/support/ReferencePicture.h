#pragma once

// Every screenshot the tests take is held against its reference picture, kept small in the
// repository under tests/references/<name>.png: the screenshot shrunk to one pixel per tile of
// kTile x kTile screen pixels, each the tile's mean colour (256 x 160 pixels for a 1024 x 640
// screen). A tile is a quarter of a letter's height at the sizes the screens use, so a line of text,
// a digit of a number, a title or an icon spans dozens of tiles that its loss or its change moves by
// far more than anti-aliasing does.
//
// The tolerance: a tile has changed when its mean moves by more than kChannelTolerance of 255 in
// any channel, and a screen differs from its reference when more than kChangedTiles tiles have
// changed. Anti-aliasing and a picture drawn half a pixel apart move a tile's mean by at most a
// quarter of the contrast across its edge (a stroke of white on black: 32 of 255); one digit read
// as another changes a handful of tiles by 60 and more; a removed word, a swapped icon, a toast
// over a title or a screen moved by a few points change hundreds.
//
// What is drawn differently from frame to frame while the picture is taken (a pet walking about,
// an effect playing, a node mid-move) stands at a frame that depends on how long the run waited:
// its tiles are masked (left clear in the reference) and neither they nor the tiles masked in the
// reference are compared. What a player reads is never masked (a toast, a panel, a popup: see
// MovingBoxes.h), nor what lies under a later opaque panel, and a screen's masks together stay
// under kMostMaskedShare of it: a screen whose motion needs more is taken with that motion held
// still (a popup's title, a battle that stands), or named with what moves in moving-screens.txt.
//
// A screen that differs fails its test with the command that rewrites the references, and leaves
// its reference beside the new picture in screenshots/changed/<name>.png; the contact sheet
// gathers those into screenshots/changed-sheet.png. Run with PET_REWRITE_REFERENCES set, the
// tests write the reference of each screen that differs (or has none) instead of failing, and
// fill in a matching screen's masked tiles where its new picture stood still.

#include "engine/base/Rect.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/BitmapFile.h"
#include "support/ListFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace referencepicture {

constexpr int kTile = 4;
constexpr int kChannelTolerance = 40;
constexpr int kChangedTiles = 2;
// The share of a screen's cells that its masks may cover at most, in the reference and the new
// picture together; a screen whose motion no picture can hold (a battle whose fighters still
// move), listed in tests/support/moving-screens.txt, up to kMostMaskedShareOfAMovingScreen.
constexpr float kMostMaskedShare = 0.10f;
constexpr float kMostMaskedShareOfAMovingScreen = 0.25f;
// What a failing screen's message tells the engineer to run once the new picture is the one meant:
// the rewrite over the build tree whose tests took it (its screenshots folder's parent), named
// from the folder the tests run in when it lies below it.
inline std::string rewriteCommand(const std::filesystem::path& screenshots) {
  std::error_code error;
  std::filesystem::path tree = std::filesystem::relative(screenshots.parent_path(), std::filesystem::current_path(), error);
  if (error || tree.empty() || *tree.begin() == "..") tree = screenshots.parent_path();
  return "scripts/rewrite-references.sh " + tree.string();
}

// Each tile's mean colour, one pixel per tile; tiles at the right and bottom edges may be partial.
inline engine::Bitmap reduce(const engine::Bitmap& shot) {
  engine::Bitmap out((shot.width + kTile - 1) / kTile, (shot.height + kTile - 1) / kTile);
  for (int ty = 0; ty < out.height; ++ty)
    for (int tx = 0; tx < out.width; ++tx) {
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int y = ty * kTile; y < std::min(shot.height, (ty + 1) * kTile); ++y)
        for (int x = tx * kTile; x < std::min(shot.width, (tx + 1) * kTile); ++x) {
          const engine::Pixel p = shot.at(x, y);
          r += engine::redOf(p), g += engine::greenOf(p), b += engine::blueOf(p), ++n;
        }
      // Rounded to the nearest level, so that a mean on the edge of two levels does not flicker.
      const auto mean = [n](unsigned sum) { return static_cast<std::uint8_t>((sum + n / 2) / n); };
      out.at(tx, ty) = engine::makePixel(mean(r), mean(g), mean(b));
    }
  return out;
}

// Leaves clear the tiles of `reduced` that meet any of `moving` (boxes in screen points, y up, on
// a screen `screenHeight` high).
inline void maskMoving(engine::Bitmap& reduced, const std::vector<engine::Rect>& moving, float screenHeight) {
  for (const engine::Rect& box : moving) {
    const int x0 = std::max(0, static_cast<int>(box.minX()) / kTile);
    const int x1 = std::min(reduced.width - 1, static_cast<int>(box.maxX()) / kTile);
    const int y0 = std::max(0, static_cast<int>(screenHeight - box.maxY()) / kTile);
    const int y1 = std::min(reduced.height - 1, static_cast<int>(screenHeight - box.minY()) / kTile);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) reduced.at(x, y) &= 0x00FFFFFFu;
  }
}

inline bool masked(engine::Pixel p) { return engine::alphaOf(p) < 255; }

inline int channelDistance(engine::Pixel a, engine::Pixel b) {
  const auto d = [](std::uint8_t x, std::uint8_t y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)); };
  return std::max({d(engine::redOf(a), engine::redOf(b)), d(engine::greenOf(a), engine::greenOf(b)),
                   d(engine::blueOf(a), engine::blueOf(b))});
}

struct Difference {
  int changed = 0;   // tiles whose mean moved by more than the tolerance
  int tiles = 0;     // compared, the masked ones aside
  int largest = 0;   // the largest move of a tile's mean, 0 to 255
  engine::Bitmap changedTiles;  // 1 where a tile changed (the reduced pictures' size)
  bool differs() const { return changed > kChangedTiles; }
};

// `reference` and `reduced` are reduced pictures; of different sizes, every tile has changed.
inline Difference compare(const engine::Bitmap& reference, const engine::Bitmap& reduced) {
  Difference difference;
  difference.changedTiles = engine::Bitmap(reduced.width, reduced.height);
  const bool sameSize = reference.width == reduced.width && reference.height == reduced.height;
  for (int y = 0; y < reduced.height; ++y)
    for (int x = 0; x < reduced.width; ++x) {
      if (sameSize && (masked(reference.at(x, y)) || masked(reduced.at(x, y)))) continue;
      ++difference.tiles;
      const int distance = sameSize ? channelDistance(reference.at(x, y), reduced.at(x, y)) : 255;
      difference.largest = std::max(difference.largest, distance);
      if (distance > kChannelTolerance) {
        ++difference.changed;
        difference.changedTiles.at(x, y) = 1;
      }
    }
  return difference;
}

// A tile masked in `reference` because something moved there when it was written is never
// compared again, however the screen changes under it. Fills each such tile that `reduced` shows
// (nothing moved there this time) from it, leaving every other tile as it was, so that a rewrite
// of a screen that did not change adds no churn of anti-aliasing; returns the tiles filled.
inline int refreshMasked(engine::Bitmap& reference, const engine::Bitmap& reduced) {
  if (reference.width != reduced.width || reference.height != reduced.height) return 0;
  int filled = 0;
  for (int y = 0; y < reduced.height; ++y)
    for (int x = 0; x < reduced.width; ++x)
      if (masked(reference.at(x, y)) && !masked(reduced.at(x, y))) {
        reference.at(x, y) = reduced.at(x, y);
        ++filled;
      }
  return filled;
}

// The reference (its tiles blown up) on the left with its changed tiles in red, the new
// screenshot on the right, each at half the screen's size.
inline engine::Bitmap oldBesideNew(const engine::Bitmap& reference, const engine::Bitmap& shot, const Difference& difference) {
  constexpr int kGap = 8;
  const int halfWidth = shot.width / 2, halfHeight = shot.height / 2;
  engine::Bitmap sheet(2 * halfWidth + kGap, halfHeight, engine::makePixel(24, 24, 32));
  const int tile = kTile / 2;  // a tile's size at half scale
  for (int y = 0; y < halfHeight; ++y)
    for (int x = 0; x < halfWidth; ++x) {
      const int tx = x / tile, ty = y / tile;
      if (tx < reference.width && ty < reference.height) sheet.at(x, y) = reference.at(tx, ty) | 0xFF000000u;
      const engine::Pixel a = shot.at(2 * x, 2 * y), b = shot.at(2 * x + 1, 2 * y), c = shot.at(2 * x, 2 * y + 1),
                          d = shot.at(2 * x + 1, 2 * y + 1);
      const auto mean = [&](std::uint8_t (*of)(engine::Pixel)) {
        return static_cast<std::uint8_t>((of(a) + of(b) + of(c) + of(d) + 2) / 4);
      };
      sheet.at(halfWidth + kGap + x, y) = engine::makePixel(mean(engine::redOf), mean(engine::greenOf), mean(engine::blueOf));
      const bool changed = tx < difference.changedTiles.width && ty < difference.changedTiles.height &&
                           difference.changedTiles.at(tx, ty) != 0;
      if (changed) sheet.at(x, y) = engine::makePixel(255, 0, 0);
    }
  return sheet;
}

// The share of the tiles masked in either reduced picture (of one size).
inline float maskedShare(const engine::Bitmap& reference, const engine::Bitmap& reduced) {
  if (reduced.empty()) return 0;
  const bool sameSize = reference.width == reduced.width && reference.height == reduced.height;
  int masks = 0;
  for (int y = 0; y < reduced.height; ++y)
    for (int x = 0; x < reduced.width; ++x)
      if (masked(reduced.at(x, y)) || (sameSize && masked(reference.at(x, y)))) ++masks;
  return static_cast<float>(masks) / static_cast<float>(reduced.width * reduced.height);
}

inline std::filesystem::path referenceFile(const std::string& name) {
  return std::filesystem::path(testsupport::sourceDir()) / "tests" / "references" / (name + ".png");
}

// Screens whose picture still changes from run to run, with no fault of the picture itself (a
// state the screen reaches by the server's answers in varying time), listed one a line in
// tests/support/unsteady-screens.txt until they are made steady: a difference leaves its pair in
// screenshots/changed/ and does not fail.
inline bool unsteady(const std::string& name) {
  static const std::vector<std::string> listed =
      testsupport::readList(std::filesystem::path(testsupport::sourceDir()) / "tests" / "support" / "unsteady-screens.txt");
  // "*" holds every screen so until the references are rewritten after a merge of many changed
  // screens: the pairs and the sheet still show what changed.
  return std::find(listed.begin(), listed.end(), name) != listed.end() ||
         std::find(listed.begin(), listed.end(), "*") != listed.end();
}

// Screens allowed masks over kMostMaskedShare, one a line in tests/support/moving-screens.txt as
// "<name>: what moves on it".
inline bool moving(const std::string& name) {
  static const std::vector<std::string> listed =
      testsupport::readList(std::filesystem::path(testsupport::sourceDir()) / "tests" / "support" / "moving-screens.txt");
  return std::any_of(listed.begin(), listed.end(), [&](const std::string& line) { return line.substr(0, line.find(':')) == name; });
}

// The share of a screen its masks may cover.
inline float mostMaskedShare(const std::string& name) {
  return moving(name) ? kMostMaskedShareOfAMovingScreen : kMostMaskedShare;
}

// A switch of the environment: set, and neither empty nor "0".
inline bool environmentFlag(const char* name) {
  const char* flag = std::getenv(name);
  return flag != nullptr && *flag != '\0' && std::string(flag) != "0";
}

inline bool rewriting() { return environmentFlag("PET_REWRITE_REFERENCES"); }

// The sanitizer run plays every screen many times slower than the release run, so a screen whose
// look waits on the server's answers or on a slide-in is caught earlier in its coming up; there the
// pictures are compared and their pairs written, but only the release run fails on them.
inline bool reportOnly() { return environmentFlag("PET_REFERENCES_REPORT_ONLY"); }

// A difference fails the test, or in a report-only run is printed as the same line and fails
// nothing.
inline void failOrReport(const std::string& line) {
  if (reportOnly()) {
    std::cout << "[report only] " << line << std::endl;
    return;
  }
  ADD_FAILURE() << line;
}

// Holds the screenshot `shot`, written as <screenshots>/<name>.png, against its reference;
// `moving`: the boxes of what moves on it (see maskMoving).
inline void expectMatches(const engine::Bitmap& shot, const std::filesystem::path& screenshots, const std::string& name,
                          const std::vector<engine::Rect>& moving = {}) {
  const std::filesystem::path reference = referenceFile(name);
  const std::filesystem::path pair = screenshots / "changed" / (name + ".png");
  engine::Bitmap reduced = reduce(shot);
  maskMoving(reduced, moving, static_cast<float>(shot.height));
  std::error_code ignored;
  std::optional<engine::Bitmap> kept;
  if (std::filesystem::exists(reference)) kept = engine::loadBitmap(reference.string());
  const float maskedPart = maskedShare(kept ? *kept : reduced, reduced);
  // A screen listed as unsteady is still written up for its masks, until its motion is held still.
  if (maskedPart >= mostMaskedShare(name) && !reportOnly() && !unsteady(name))
    ADD_FAILURE() << name << ": masks cover " << static_cast<int>(maskedPart * 100) << " % of the screen (under "
                  << static_cast<int>(mostMaskedShare(name) * 100)
                  << " % may be): take the picture with what moves held still, or name the screen and what moves on it in "
                     "tests/support/moving-screens.txt";
  const Difference difference = kept ? compare(*kept, reduced) : Difference{};
  const bool differs = !kept || difference.differs();
  if (!differs) {
    std::filesystem::remove(pair, ignored);
    if (rewriting() && refreshMasked(*kept, reduced) > 0) {
      EXPECT_TRUE(engine::savePng(*kept, reference.string())) << name << ": the reference could not be written";
    }
    return;
  }
  if (rewriting()) {
    EXPECT_TRUE(engine::savePng(reduced, reference.string())) << name << ": the reference could not be written";
    std::filesystem::remove(pair, ignored);
    return;
  }
  if (!kept) {
    if (unsteady("*") || reportOnly()) return;
    ADD_FAILURE() << name << ": the screen has no reference picture (" << reference.string()
                  << "). Look at the screenshot, then run: " << rewriteCommand(screenshots);
    return;
  }
  engine::savePng(oldBesideNew(*kept, shot, difference), pair.string());
  if (unsteady(name)) return;
  std::ostringstream line;
  line << name << ": the screen differs from its reference picture: " << difference.changed << " of "
       << difference.tiles << " compared tiles of " << kTile << " x " << kTile << " pixels changed (at most " << kChangedTiles
       << " may, each by up to " << kChannelTolerance << " of 255; the largest change is " << difference.largest
       << "). The reference beside the new picture: " << pair.string()
       << ". If the new picture is the one meant, run: " << rewriteCommand(screenshots)
       << " (it rewrites the references of the screens that changed; commit them).";
  failOrReport(line.str());
}

}  // namespace referencepicture
