// Real screenshots (tests/art/screens/<screen>.png, taken again with the references by
// scripts/rewrite-references.sh) altered as a fault alters what a player reads, held against the
// committed references: each alteration fails, while the screenshot as it is, drawn half a pixel
// apart or with a level of noise, passes.
#include "support/ReferencePicture.h"

#include "engine/render_sdl/BitmapFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Bitmap;
using engine::Pixel;

// A box of screen pixels from the top-left corner.
struct Box {
  int x, y, width, height;
};

std::optional<Bitmap> screenshot(const std::string& screen) {
  return engine::loadBitmap((std::filesystem::path(testsupport::sourceDir()) / "tests" / "art" / "screens" / (screen + ".png")).string());
}

// The colour a box's text stands on: each channel's median along the box's rim.
Pixel groundAround(const Bitmap& shot, const Box& box) {
  std::vector<int> red, green, blue;
  const auto take = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return;
    const Pixel p = shot.at(x, y);
    red.push_back(engine::redOf(p)), green.push_back(engine::greenOf(p)), blue.push_back(engine::blueOf(p));
  };
  for (int x = box.x - 1; x <= box.x + box.width; ++x) take(x, box.y - 1), take(x, box.y + box.height);
  for (int y = box.y; y < box.y + box.height; ++y) take(box.x - 1, y), take(box.x + box.width, y);
  const auto median = [](std::vector<int>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return static_cast<std::uint8_t>(v[v.size() / 2]);
  };
  return engine::makePixel(median(red), median(green), median(blue));
}

// The pixels of the box that stand out of `ground`: what painting it out removes.
int inkIn(const Bitmap& shot, const Box& box, Pixel ground) {
  int ink = 0;
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x)
      if (referencepicture::channelDistance(shot.at(x, y), ground) > 64) ++ink;
  return ink;
}

void fill(Bitmap& shot, const Box& box, Pixel colour) {
  for (int y = std::max(0, box.y); y < std::min(shot.height, box.y + box.height); ++y)
    for (int x = std::max(0, box.x); x < std::min(shot.width, box.x + box.width); ++x) shot.at(x, y) = colour;
}

// The box painted in the colour around it, as if what it holds were never drawn; a box that
// holds nothing to paint out fails the case (the screen changed under the table).
void paintOut(Bitmap& shot, const Box& box) {
  const Pixel ground = groundAround(shot, box);
  ASSERT_GT(inkIn(shot, box, ground), box.width * box.height / 20)
      << "nothing drawn at [" << box.x << ", " << box.y << " " << box.width << " x " << box.height << "] to paint out";
  fill(shot, box, ground);
}

// `from`'s box drawn over `shot` with its top-left corner at (x, y).
void paste(Bitmap& shot, const Bitmap& from, const Box& box, int x, int y) {
  for (int dy = 0; dy < box.height; ++dy)
    for (int dx = 0; dx < box.width; ++dx) shot.at(x + dx, y + dy) = from.at(box.x + dx, box.y + dy);
}

// The whole picture moved by (dx, dy) pixels, its edge pixels drawn out into the gap it leaves.
Bitmap shifted(const Bitmap& shot, int dx, int dy) {
  Bitmap out(shot.width, shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      out.at(x, y) = shot.at(std::clamp(x - dx, 0, shot.width - 1), std::clamp(y - dy, 0, shot.height - 1));
  return out;
}

// The screen drawn half a pixel to the left (across = true) or up: every edge along that axis
// anti-aliased anew, as a text laid at a fractional place is.
Bitmap halfAPixelApart(const Bitmap& shot, bool across) {
  Bitmap out(shot.width, shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Pixel a = shot.at(x, y);
      const Pixel b = across ? shot.at(std::min(x + 1, shot.width - 1), y) : shot.at(x, std::min(y + 1, shot.height - 1));
      const auto mean = [&](std::uint8_t (*of)(Pixel)) { return static_cast<std::uint8_t>((of(a) + of(b) + 1) / 2); };
      out.at(x, y) = engine::makePixel(mean(engine::redOf), mean(engine::greenOf), mean(engine::blueOf));
    }
  return out;
}

// Every pixel a few levels off, as another build of the same drawing might blend it.
Bitmap withNoise(const Bitmap& shot, int levels) {
  Bitmap out = shot;
  std::uint32_t state = 12345;
  for (Pixel& p : out.pixels) {
    state = state * 1664525u + 1013904223u;
    const int offset = static_cast<int>(state >> 24) % (2 * levels + 1) - levels;
    const auto moved = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + offset, 0, 255)); };
    p = engine::makePixel(moved(engine::redOf(p)), moved(engine::greenOf(p)), moved(engine::blueOf(p)));
  }
  return out;
}

// The glyphs of a line of text inside `band`: runs of columns that hold pixels standing out of
// the band's ground, left to right, each trimmed to the rows its ink reaches.
std::vector<Box> glyphsIn(const Bitmap& shot, const Box& band) {
  const Pixel ground = groundAround(shot, band);
  const auto ink = [&](int x, int y) { return referencepicture::channelDistance(shot.at(x, y), ground) > 96; };
  std::vector<Box> glyphs;
  int start = -1;
  for (int x = band.x; x <= band.x + band.width; ++x) {
    bool any = false;
    for (int y = band.y; x < band.x + band.width && y < band.y + band.height && !any; ++y) any = ink(x, y);
    if (any && start < 0) start = x;
    if (!any && start >= 0) {
      int top = band.y + band.height, bottom = band.y;
      for (int gx = start; gx < x; ++gx)
        for (int y = band.y; y < band.y + band.height; ++y)
          if (ink(gx, y)) top = std::min(top, y), bottom = std::max(bottom, y);
      glyphs.push_back({start, top, x - start, bottom - top + 1});
      start = -1;
    }
  }
  return glyphs;
}

struct Case {
  const char* screen;
  const char* what;
  std::function<void(Bitmap&)> alter;
  bool differs;
};

TEST(ReferenceCases, AlteredRealScreensFailTheirReferencesAndTheScreensAsTheyArePass) {
  const auto stays = [](Bitmap&) {};
  const auto paintsOut = [](std::vector<Box> boxes) {
    return [boxes](Bitmap& shot) {
      for (const Box& box : boxes) paintOut(shot, box);
    };
  };
  const auto blank = [](Pixel colour) { return [colour](Bitmap& shot) { fill(shot, {0, 0, shot.width, shot.height}, colour); }; };
  const Pixel slate = engine::makePixel(92, 112, 146);  // the stand-in screen behind a popup
  const std::vector<Case> cases = {
      {"home/home", "as it is", stays, false},
      {"home/home", "drawn half a pixel to the left", [](Bitmap& shot) { shot = halfAPixelApart(shot, true); }, false},
      {"home/home", "drawn half a pixel higher", [](Bitmap& shot) { shot = halfAPixelApart(shot, false); }, false},
      {"home/home", "with four levels of noise", [](Bitmap& shot) { shot = withNoise(shot, 4); }, false},
      {"home/home", "blank", blank(engine::makePixel(0, 0, 0)), true},
      {"home/home", "moved by 10 points", [](Bitmap& shot) { shot = shifted(shot, 10, 0); }, true},
      {"home/home", "without the player's name", paintsOut({{104, 15, 104, 30}}), true},
      {"home/home", "without the 880 diamonds", paintsOut({{470, 28, 42, 26}}), true},
      {"home/home", "without the VIP label", paintsOut({{117, 76, 26, 14}}), true},
      {"home/home", "without the adventure button's title", paintsOut({{878, 478, 72, 26}}), true},
      {"home/home", "with 886 diamonds",
       [](Bitmap& shot) {
         // The last 0 of 880 drawn as the 6 of the energy's 96 (one font, one size).
         const std::vector<Box> diamonds = glyphsIn(shot, {466, 26, 50, 30}), energy = glyphsIn(shot, {650, 26, 24, 30});
         ASSERT_EQ(diamonds.size(), 3u);
         ASSERT_EQ(energy.size(), 2u);
         const Box zero = diamonds[2], six = energy[1];
         const Box wider{zero.x - 1, zero.y - 1, std::max(zero.width, six.width) + 2, std::max(zero.height, six.height) + 2};
         fill(shot, wider, groundAround(shot, wider));
         paste(shot, shot, six, zero.x, zero.y);
       },
       true},
      {"goldhand/gold_hand", "as it is", stays, false},
      {"goldhand/gold_hand", "drawn half a pixel to the left", [](Bitmap& shot) { shot = halfAPixelApart(shot, true); }, false},
      {"goldhand/gold_hand", "drawn half a pixel higher", [](Bitmap& shot) { shot = halfAPixelApart(shot, false); }, false},
      {"goldhand/gold_hand", "without its title", paintsOut({{472, 106, 80, 32}}), true},
      {"goldhand/gold_hand", "without the price 60", paintsOut({{358, 289, 28, 22}}), true},
      {"goldhand/gold_hand", "without the price 830", paintsOut({{654, 289, 36, 22}}), true},
      {"goldhand/gold_hand", "without the count line", paintsOut({{348, 166, 300, 30}}), true},
      {"goldhand/gold_hand", "with another icon for the coin",
       [](Bitmap& shot) {
         const std::optional<Bitmap> tip = screenshot("hold_tip_item");
         ASSERT_TRUE(tip);
         paste(shot, *tip, {230, 306, 80, 80}, 207, 130);
       },
       true},
      {"goldhand/gold_hand", "with a toast at rest over its title",
       [](Bitmap& shot) {
         const std::optional<Bitmap> toast = screenshot("reward_toast");
         ASSERT_TRUE(toast);
         paste(shot, *toast, {192, 193, 640, 254}, 192, 40);
       },
       true},
      {"hold_tip_item", "as it is", stays, false},
      {"hold_tip_item", "drawn half a pixel to the left", [](Bitmap& shot) { shot = halfAPixelApart(shot, true); }, false},
      {"hold_tip_item", "without the item's name", paintsOut({{322, 304, 72, 30}}), true},
      {"hold_tip_item", "without the description", paintsOut({{322, 338, 108, 24}}), true},
      {"reward_toast", "as it is", stays, false},
      {"reward_toast", "drawn half a pixel to the left", [](Bitmap& shot) { shot = halfAPixelApart(shot, true); }, false},
      {"reward_toast", "blank", blank(engine::makePixel(0, 0, 0)), true},
      {"reward_toast", "the stand-in's slate alone", blank(slate), true},
      {"reward_toast", "its panel blank", [](Bitmap& shot) { fill(shot, {205, 205, 614, 230}, shot.at(512, 220)); }, true},
      {"battle/pause_popup", "as it is", stays, false},
      {"battle/pause_popup", "without its title and check boxes", paintsOut({{478, 172, 70, 40}, {376, 234, 52, 112}}), true},
      {"servants/HeroStarUpSuccessLayer_live", "as it is", stays, false},
      {"servants/HeroStarUpSuccessLayer_live", "without its title and pet", paintsOut({{456, 122, 114, 40}, {466, 226, 84, 80}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + ": " + c.what);
    const std::optional<Bitmap> shot = screenshot(c.screen);
    const std::optional<Bitmap> reference = engine::loadBitmap(referencepicture::referenceFile(c.screen).string());
    ASSERT_TRUE(shot && reference);
    Bitmap altered = *shot;
    c.alter(altered);
    const referencepicture::Difference difference = referencepicture::compare(*reference, referencepicture::reduce(altered));
    EXPECT_EQ(difference.differs(), c.differs)
        << difference.changed << " of " << difference.tiles << " tiles changed, by up to " << difference.largest;
  }
}

}  // namespace
