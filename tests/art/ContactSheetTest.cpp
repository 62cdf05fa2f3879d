// The contact sheet: every screenshot the test run wrote, shrunk into one small picture
// (build/<kind>/screenshots/contact-sheet.png, its cells listed in contact-sheet.txt), so a
// reviewer sees the whole game at a glance. ctest runs it after the screenshot tests.
#include "engine/render_sdl/BitmapFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCellWidth = 128;  // a 1024 x 640 screen shrunk eight times
constexpr int kCellHeight = 80;
constexpr int kColumns = 12;
constexpr int kGap = 2;

// The box average of the source pixels under each cell pixel.
engine::Bitmap shrink(const engine::Bitmap& source, int width, int height) {
  engine::Bitmap out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int x0 = x * source.width / width, x1 = std::max(x0 + 1, (x + 1) * source.width / width);
      const int y0 = y * source.height / height, y1 = std::max(y0 + 1, (y + 1) * source.height / height);
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const engine::Pixel p = source.at(sx, sy);
          r += engine::redOf(p), g += engine::greenOf(p), b += engine::blueOf(p), ++n;
        }
      out.at(x, y) = engine::makePixel(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                       static_cast<std::uint8_t>(b / n));
    }
  return out;
}

// Lays the pictures out in rows of kColumns cells, in the order given.
engine::Bitmap contactSheet(const std::vector<engine::Bitmap>& pictures) {
  const int count = static_cast<int>(pictures.size());
  const int columns = std::max(1, std::min(kColumns, count));
  const int rows = std::max(1, (count + columns - 1) / columns);
  engine::Bitmap sheet(kGap + columns * (kCellWidth + kGap), kGap + rows * (kCellHeight + kGap),
                       engine::makePixel(24, 24, 32));
  for (int i = 0; i < count; ++i) {
    const engine::Bitmap cell = shrink(pictures[static_cast<std::size_t>(i)], kCellWidth, kCellHeight);
    const int left = kGap + (i % columns) * (kCellWidth + kGap), top = kGap + (i / columns) * (kCellHeight + kGap);
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) sheet.at(left + x, top + y) = cell.at(x, y);
  }
  return sheet;
}

// The sheets this test makes and the changed screens' pairs are no screenshots of their own.
bool madeHere(const fs::path& folder, const fs::path& file) {
  const fs::path relative = fs::relative(file, folder);
  return relative == "contact-sheet.png" || relative == "changed-sheet.png" || *relative.begin() == "changed";
}

// The pairs (reference beside new picture) of the screens whose picture changed, shrunk by half
// in two columns, in the order given.
engine::Bitmap changedSheet(const std::vector<engine::Bitmap>& pairs) {
  constexpr int kPairColumns = 2;
  int cellWidth = 0, cellHeight = 0;
  for (const engine::Bitmap& pair : pairs) cellWidth = std::max(cellWidth, pair.width / 2), cellHeight = std::max(cellHeight, pair.height / 2);
  const int count = static_cast<int>(pairs.size());
  const int columns = std::max(1, std::min(kPairColumns, count));
  const int rows = std::max(1, (count + columns - 1) / columns);
  engine::Bitmap sheet(kGap + columns * (cellWidth + 4 * kGap), kGap + rows * (cellHeight + 4 * kGap), engine::makePixel(255, 255, 255));
  for (int i = 0; i < count; ++i) {
    const engine::Bitmap& pair = pairs[static_cast<std::size_t>(i)];
    const engine::Bitmap cell = shrink(pair, pair.width / 2, pair.height / 2);
    const int left = kGap + (i % columns) * (cellWidth + 4 * kGap), top = kGap + (i / columns) * (cellHeight + 4 * kGap);
    for (int y = 0; y < cell.height; ++y)
      for (int x = 0; x < cell.width; ++x) sheet.at(left + x, top + y) = cell.at(x, y);
  }
  return sheet;
}

TEST(ContactSheet, CellsFollowInRowsEachTheShrunkPicture) {
  std::vector<engine::Bitmap> pictures;
  for (int i = 0; i < kColumns + 1; ++i)
    pictures.emplace_back(1024, 640, engine::makePixel(static_cast<std::uint8_t>(10 * i), 100, 200));
  pictures[0].at(0, 0) = engine::makePixel(255, 255, 255);  // one bright pixel of 64 in the first cell's corner
  const engine::Bitmap sheet = contactSheet(pictures);
  EXPECT_EQ(sheet.width, kGap + kColumns * (kCellWidth + kGap));
  EXPECT_EQ(sheet.height, kGap + 2 * (kCellHeight + kGap));
  EXPECT_EQ(sheet.at(kGap + 5, kGap + 5), engine::makePixel(0, 100, 200));
  EXPECT_EQ(sheet.at(kGap, kGap), engine::makePixel(3, 102, 200));  // averaged, not picked
  EXPECT_EQ(sheet.at(kGap + 3 * (kCellWidth + kGap) + 1, kGap + 1), engine::makePixel(30, 100, 200));
  EXPECT_EQ(sheet.at(kGap + 1, kGap + kCellHeight + kGap + 1), engine::makePixel(120, 100, 200));  // second row
  EXPECT_EQ(sheet.at(kGap + kCellWidth + kGap + 1, kGap + kCellHeight + kGap + 1), engine::makePixel(24, 24, 32));
}

TEST(ContactSheet, TheRunsScreenshotsMakeOneSheet) {
  const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots";
  if (!fs::exists(folder)) GTEST_SKIP() << "no screenshots in " << folder;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".png" && !madeHere(folder, entry.path()))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<engine::Bitmap> pictures;
  std::ofstream index(folder / "contact-sheet.txt");
  for (const fs::path& file : files) {
    auto picture = engine::loadBitmap(file.string());
    if (!picture || picture->empty()) {
      ADD_FAILURE() << file << " is not a picture";
      continue;
    }
    index << fs::relative(file, folder).string() << "\n";
    pictures.push_back(std::move(*picture));
  }
  if (pictures.empty()) GTEST_SKIP() << "no screenshots in " << folder;
  const engine::Bitmap sheet = contactSheet(pictures);
  ASSERT_TRUE(engine::savePng(sheet, (folder / "contact-sheet.png").string()));
  // The layout check's faults of every screenshot, in one list beside the sheet.
  std::ofstream faults(folder / "layout-faults.txt");
  std::size_t screens = 0;
  if (fs::exists(folder / "layout-faults")) {
    std::vector<fs::path> lists;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "layout-faults"))
      if (entry.is_regular_file()) lists.push_back(entry.path());
    std::sort(lists.begin(), lists.end());
    for (const fs::path& list : lists) {
      faults << std::ifstream(list).rdbuf();
      ++screens;
    }
  }
  std::cout << pictures.size() << " screenshots, " << screens << " with layout faults (" << (folder / "layout-faults.txt").string()
            << ")\n";
  // The screens whose picture changed from its reference, each its reference beside the new picture.
  std::vector<fs::path> changed;
  if (fs::exists(folder / "changed"))
    for (const auto& entry : fs::recursive_directory_iterator(folder / "changed"))
      if (entry.is_regular_file() && entry.path().extension() == ".png") changed.push_back(entry.path());
  std::sort(changed.begin(), changed.end());
  std::error_code ignored;
  fs::remove(folder / "changed-sheet.png", ignored);
  std::ofstream changedIndex(folder / "changed-sheet.txt");
  std::vector<engine::Bitmap> pairs;
  for (const fs::path& file : changed)
    if (auto pair = engine::loadBitmap(file.string()); pair && !pair->empty()) {
      changedIndex << fs::relative(file, folder / "changed").replace_extension().string() << "\n";
      pairs.push_back(std::move(*pair));
    }
  if (!pairs.empty()) {
    ASSERT_TRUE(engine::savePng(changedSheet(pairs), (folder / "changed-sheet.png").string()));
    std::cout << pairs.size() << " screens changed from their reference pictures: " << (folder / "changed-sheet.png").string()
              << " (listed in changed-sheet.txt)\n";
  }
  const auto written = engine::loadBitmap((folder / "contact-sheet.png").string());
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->width, sheet.width);
  EXPECT_EQ(written->height, sheet.height);
}

}  // namespace
