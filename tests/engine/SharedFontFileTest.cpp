#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render_sdl/SharedFontFile.h"

namespace {

namespace fs = std::filesystem;

// Streams over one file, reading in odd pieces and seeking back and forth, see the file's own
// bytes, across block boundaries and at its end; the disk is read once whatever they ask.
TEST(SharedFontFile, StreamsSeeTheFileAndTheDiskIsReadOnce) {
  const fs::path path = fs::temp_directory_path() / ("shared-font-" + std::to_string(::getpid()));
  std::string bytes(200'000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  std::ofstream(path, std::ios::binary) << bytes;

  auto file = engine::SharedFontFile::open(path.string());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), static_cast<std::int64_t>(bytes.size()));
  for (int pass = 0; pass < 2; ++pass) {
    SDL_RWops* stream = file->stream();
    ASSERT_TRUE(stream);
    std::string seen;
    char piece[9973];
    for (std::size_t got; (got = SDL_RWread(stream, piece, 1, sizeof piece)) > 0;) seen.append(piece, got);
    EXPECT_EQ(seen, bytes) << "pass " << pass;
    ASSERT_EQ(SDL_RWseek(stream, 65'530, RW_SEEK_SET), 65'530);
    char across[12];
    ASSERT_EQ(SDL_RWread(stream, across, 1, sizeof across), sizeof across);
    EXPECT_EQ(std::string(across, sizeof across), bytes.substr(65'530, sizeof across));
    EXPECT_EQ(SDL_RWseek(stream, -4, RW_SEEK_END), static_cast<Sint64>(bytes.size() - 4));
    EXPECT_EQ(SDL_RWread(stream, across, 1, sizeof across), 4u);
    EXPECT_LT(SDL_RWseek(stream, -1, RW_SEEK_SET), 0);
    SDL_RWclose(stream);
  }
  EXPECT_EQ(file->bytesRead(), file->size()) << "each byte comes from the disk once";
  fs::remove(path);
}

TEST(SharedFontFile, AMissingFileOpensNothing) {
  EXPECT_FALSE(engine::SharedFontFile::open("/nonexistent/font.ttc"));
}

}  // namespace
