// The tolerance a screenshot is held to against its reference picture: a line of anti-aliasing
// passes; a panel gone blank, a lost background, a window moved by a few points and a toast over
// the screen do not.
#include "support/ReferencePicture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Bitmap;
using engine::makePixel;

constexpr int kWidth = 1024, kHeight = 640;

void fill(Bitmap& picture, int left, int top, int width, int height, engine::Pixel colour) {
  for (int y = std::max(0, top); y < std::min(picture.height, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(picture.width, left + width); ++x) picture.at(x, y) = colour;
}

// A screen as the game draws one: a graded background, a window with a title bar and rows of
// letters standing for its texts.
Bitmap screen(int windowLeft = 300, int windowTop = 150, bool background = true, bool content = true) {
  Bitmap picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      picture.at(x, y) = background ? makePixel(static_cast<std::uint8_t>(40 + x / 8), 90, static_cast<std::uint8_t>(60 + y / 5))
                                    : makePixel(0, 0, 0);
  fill(picture, windowLeft, windowTop, 420, 320, makePixel(226, 210, 178));
  fill(picture, windowLeft, windowTop, 420, 40, makePixel(150, 90, 50));
  if (content)
    for (int row = 0; row < 6; ++row)
      for (int letter = 0; letter < 18; ++letter)
        fill(picture, windowLeft + 20 + letter * 21, windowTop + 70 + row * 40, 14, 18, makePixel(70, 40, 20));
  return picture;
}

TEST(ReferencePictures, TheToleranceFailsWhatAPlayerSeesChangedAndPassesAntiAliasing) {
  const Bitmap reference = referencepicture::reduce(screen());
  ASSERT_EQ(reference.width, kWidth / referencepicture::kTile);
  ASSERT_EQ(reference.height, kHeight / referencepicture::kTile);
  struct Case {
    const char* what;
    std::function<Bitmap()> shot;
    bool differs;
  };
  const std::vector<Case> cases = {
      {"the same screen", [] { return screen(); }, false},
      {"a letter's edge drawn a shade apart in every row",
       [] {
         Bitmap shot = screen();
         for (int row = 0; row < 6; ++row)
           for (int letter = 0; letter < 18; ++letter) fill(shot, 320 + letter * 21 + 14, 220 + row * 40, 1, 18, makePixel(150, 120, 90));
         return shot;
       },
       false},
      {"a few stray pixels", [] {
         Bitmap shot = screen();
         for (int i = 0; i < 40; ++i) shot.at((i * 97) % kWidth, (i * 53) % kHeight) = makePixel(255, 255, 255);
         return shot;
       }, false},
      {"the window's texts gone", [] { return screen(300, 150, true, false); }, true},
      {"the background gone", [] { return screen(300, 150, false); }, true},
      {"the window moved by 12 points", [] { return screen(312, 150); }, true},
      {"a toast over the window", [] {
         Bitmap shot = screen();
         fill(shot, 237, 289, 550, 62, makePixel(20, 20, 30));
         return shot;
       }, true},
      {"a screen of another size", [] { return Bitmap(kWidth / 2, kHeight / 2, makePixel(0, 0, 0)); }, true},
  };
  for (const Case& c : cases) {
    const referencepicture::Difference difference = referencepicture::compare(reference, referencepicture::reduce(c.shot()));
    EXPECT_EQ(difference.differs(), c.differs) << c.what << ": " << difference.changed << " tiles changed, by up to "
                                                << difference.largest;
  }
}

// A pet walking about stands elsewhere on each run: masked where it stands, in the reference and
// in the new picture, it is not compared; unmasked it would fail the screen.
TEST(ReferencePictures, WhatMovesIsMaskedWhereItStandsInEitherPicture) {
  const auto withPet = [](int left) {
    Bitmap shot = screen();
    fill(shot, left, 500, 96, 96, makePixel(250, 230, 40));
    return shot;
  };
  const auto petBox = [](int left) { return engine::Rect{static_cast<float>(left), 640.0f - 596, 96, 96}; };
  Bitmap reference = referencepicture::reduce(withPet(40));
  Bitmap shot = referencepicture::reduce(withPet(800));
  EXPECT_TRUE(referencepicture::compare(reference, shot).differs());
  referencepicture::maskMoving(reference, {petBox(40)}, kHeight);
  referencepicture::maskMoving(shot, {petBox(800)}, kHeight);
  const referencepicture::Difference difference = referencepicture::compare(reference, shot);
  EXPECT_FALSE(difference.differs()) << difference.changed << " tiles changed";
  EXPECT_LT(difference.tiles, reference.width * reference.height) << "the masked tiles are not counted";
}

// A reference written while a pet walked over the window's corner hides that corner from every
// later run. A rewrite over a run where the pet walked elsewhere fills those tiles from it, and
// touches no tile the reference already held.
TEST(ReferencePictures, ARewriteFillsTheTilesMaskedInTheReferenceWhereTheNewPictureStoodStill) {
  const auto petBox = [](int left, int top) { return engine::Rect{static_cast<float>(left), 640.0f - top - 96, 96, 96}; };
  Bitmap reference = referencepicture::reduce(screen());
  referencepicture::maskMoving(reference, {petBox(300, 150)}, kHeight);
  const Bitmap written = reference;
  Bitmap shot = referencepicture::reduce(screen());
  referencepicture::maskMoving(shot, {petBox(800, 500)}, kHeight);
  shot.at(0, 0) = makePixel(0, 0, 0);  // a tile both pictures show, changed within what passes

  const int filled = referencepicture::refreshMasked(reference, shot);
  const int side = 396 / referencepicture::kTile - 300 / referencepicture::kTile + 1;
  EXPECT_EQ(filled, side * side) << "the pet's box meets " << side << " x " << side << " tiles";
  const Bitmap truth = referencepicture::reduce(screen());
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) {
      if (referencepicture::masked(written.at(x, y)))
        EXPECT_EQ(reference.at(x, y), truth.at(x, y)) << "filled from the new picture: " << x << "," << y;
      else
        EXPECT_EQ(reference.at(x, y), written.at(x, y)) << "kept as written: " << x << "," << y;
    }

  // The window's corner gone black where the pet stood: hidden by the old mask, found by the
  // refreshed reference.
  Bitmap holed = screen();
  fill(holed, 300, 150, 96, 96, makePixel(0, 0, 0));
  EXPECT_FALSE(referencepicture::compare(written, referencepicture::reduce(holed)).differs());
  EXPECT_TRUE(referencepicture::compare(reference, referencepicture::reduce(holed)).differs());
  EXPECT_EQ(referencepicture::refreshMasked(reference, shot), 0) << "nothing left to fill";
}

TEST(ReferencePictures, TheChangedScreensPairShowsTheReferenceWithItsChangedTilesInRedBesideTheNewPicture) {
  const Bitmap reference = referencepicture::reduce(screen());
  const Bitmap shot = screen(300, 150, true, false);
  const referencepicture::Difference difference = referencepicture::compare(reference, referencepicture::reduce(shot));
  const Bitmap pair = referencepicture::oldBesideNew(reference, shot, difference);
  ASSERT_EQ(pair.width, kWidth + 8);
  ASSERT_EQ(pair.height, kHeight / 2);
  const int half = referencepicture::kTile / 2;
  EXPECT_EQ(pair.at(20, 20), reference.at(20 / half, 20 / half));
  int red = 0;
  for (int y = 0; y < difference.changedTiles.height; ++y)
    for (int x = 0; x < difference.changedTiles.width; ++x)
      if (difference.changedTiles.at(x, y) != 0) {
        EXPECT_EQ(pair.at(x * half, y * half), makePixel(255, 0, 0));
        ++red;
      }
  EXPECT_EQ(red, difference.changed);
  // The new picture is shown as it is: a letter's place is as dark as the window's ground there.
  EXPECT_EQ(pair.at(kWidth / 2 + 8 + 160, 110), shot.at(320, 220));
}

// A screen that differs fails the release run with a line saying how much changed and where its
// pair lies; under PET_REFERENCES_REPORT_ONLY (the sanitizer run) the same line is printed and
// nothing fails.
TEST(ReferencePictures, AReportOnlyRunPrintsTheDifferenceLineAndFailsNothing) {
  const std::filesystem::path screenshots = std::filesystem::temp_directory_path() / "pet-report-only-test";
  std::filesystem::remove_all(screenshots);
  const std::string name = "broadcast_bar";
  const std::optional<Bitmap> kept = engine::loadBitmap(referencepicture::referenceFile(name).string());
  ASSERT_TRUE(kept.has_value());
  const Bitmap shot(kept->width * 2, kept->height * 2);  // all black: every tile changed
  const std::string pair = (screenshots / "changed" / (name + ".png")).string();

  // Under the rewrite run the black picture would be written over the real reference.
  ::unsetenv("PET_REWRITE_REFERENCES");
  ::unsetenv("PET_REFERENCES_REPORT_ONLY");
  EXPECT_NONFATAL_FAILURE(referencepicture::expectMatches(shot, screenshots, name),
                          "broadcast_bar: the screen differs from its reference picture");
  ::setenv("PET_REFERENCES_REPORT_ONLY", "1", 1);
  ::testing::internal::CaptureStdout();
  referencepicture::expectMatches(shot, screenshots, name);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  ::unsetenv("PET_REFERENCES_REPORT_ONLY");
  EXPECT_NE(printed.find("[report only] broadcast_bar: the screen differs from its reference picture: "), std::string::npos)
      << printed;
  EXPECT_NE(printed.find(" compared tiles of "), std::string::npos) << printed;
  EXPECT_NE(printed.find("The reference beside the new picture: " + pair), std::string::npos) << printed;
  EXPECT_TRUE(std::filesystem::exists(pair));
  std::filesystem::remove_all(screenshots);
}

// A screen's masks stay under a tenth of it: an eighth of a screen masked fails, unless the screen
// is one whose motion no picture can hold (a battle whose fighters move), named with what moves
// in tests/support/moving-screens.txt, where masks may cover up to a quarter.
TEST(ReferencePictures, MasksOverATenthOfTheScreenFailUnlessTheScreenIsListedAsMoving) {
  const std::filesystem::path screenshots = std::filesystem::temp_directory_path() / "pet-mask-share-test";
  std::filesystem::remove_all(screenshots);
  ::unsetenv("PET_REWRITE_REFERENCES");
  ::unsetenv("PET_REFERENCES_REPORT_ONLY");
  // The screen as its reference shows it, each tile blown up to its pixels.
  const auto asShot = [](const std::string& name) {
    const std::optional<Bitmap> kept = engine::loadBitmap(referencepicture::referenceFile(name).string());
    Bitmap shot(kWidth, kHeight);
    if (!kept) return shot;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        shot.at(x, y) = kept->at(std::min(kept->width - 1, x / referencepicture::kTile),
                                 std::min(kept->height - 1, y / referencepicture::kTile)) | 0xFF000000u;
    return shot;
  };
  const std::vector<engine::Rect> eighth = {{0, 0, 1024, 80}};
  ASSERT_FALSE(referencepicture::moving("broadcast_bar"));
  EXPECT_NONFATAL_FAILURE(referencepicture::expectMatches(asShot("broadcast_bar"), screenshots, "broadcast_bar", eighth),
                          "broadcast_bar: masks cover 12 % of the screen (under 10 % may be)");
  ASSERT_TRUE(referencepicture::moving("battle/fight_6v6"));
  referencepicture::expectMatches(asShot("battle/fight_6v6"), screenshots, "battle/fight_6v6");
  std::filesystem::remove_all(screenshots);
}

}  // namespace
