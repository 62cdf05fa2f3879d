#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The width and height of a PNG or JPEG file, read from its header without decoding it;
// nothing for any other file, or one whose header is cut short or makes no sense.
std::optional<std::pair<int, int>> readPictureSize(const std::string& path);

}  // namespace engine
