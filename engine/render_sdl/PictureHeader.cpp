#include "engine/render_sdl/PictureHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

using PixelSize = std::pair<int, int>;

// Pictures larger than this on a side are not believed (no texture is that large).
constexpr std::uint32_t kLargestSide = 1u << 15;

std::optional<PixelSize> checked(std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
  return PixelSize(static_cast<int>(width), static_cast<int>(height));
}

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

// The signature, then the IHDR chunk, which PNG requires first: width and height at 16 and 20.
std::optional<PixelSize> pngSize(std::ifstream& in) {
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return checked(bigEndian(head.data() + 16, 4), bigEndian(head.data() + 20, 4));
}

// The segments after the start-of-image marker up to the first start-of-frame (SOF0 to SOF15
// but DHT, JPG and DAC), which carries height and width.
std::optional<PixelSize> jpegSize(std::ifstream& in) {
  unsigned char mark[2];
  if (!in.read(reinterpret_cast<char*>(mark), 2) || mark[0] != 0xFF || mark[1] != 0xD8) return std::nullopt;
  for (;;) {
    int byte = in.get();
    while (byte == 0xFF) byte = in.get();  // fill bytes before a marker
    if (byte == EOF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(byte);
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    unsigned char length[2];
    if (!in.read(reinterpret_cast<char*>(length), 2)) return std::nullopt;
    const std::uint32_t segment = bigEndian(length, 2);
    if (segment < 2) return std::nullopt;
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      unsigned char frame[5];
      if (segment < 7 || !in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
      return checked(bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image or scan before a frame
    in.seekg(segment - 2, std::ios::cur);
    if (!in) return std::nullopt;
  }
}

}  // namespace

std::optional<std::pair<int, int>> readPictureSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const int first = in.peek();
  if (first == 0x89) return pngSize(in);
  if (first == 0xFF) return jpegSize(in);
  return std::nullopt;
}

}  // namespace engine
