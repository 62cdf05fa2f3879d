#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace packages::net {

// The wire frame of every server connection: command and body length, each unsigned 32-bit
// little-endian, then the protobuf body. Frames follow each other with nothing in between.
inline constexpr std::size_t HEAD_LENGTH = 8;
// The longest body a received head may announce.
inline constexpr std::int64_t MSG_BUF_MAX_LENGTH = 512000;

// Builds one frame; an empty body gives the bare head with length 0.
std::string encodeFrame(std::uint32_t cmd, std::string_view body);

// Appends one frame to `out` (avoids a copy when several frames go out together).
void appendFrame(std::string& out, std::uint32_t cmd, std::string_view body);

}  // namespace packages::net
