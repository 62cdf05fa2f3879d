/*
 * Writes the command, the body length and the body into one string. The head is built byte by
 * byte, so the host's own byte order plays no part.
 */
#include "packages/net/NetFrame.h"

namespace packages::net {

namespace {
// The low byte goes first: 0x0102 is written as 02 01 00 00.
void appendU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
}  // namespace

void appendFrame(std::string& out, std::uint32_t cmd, std::string_view body) {
  out.reserve(out.size() + HEAD_LENGTH + body.size());
  appendU32(out, cmd);
  appendU32(out, static_cast<std::uint32_t>(body.size()));
  out.append(body);
}

std::string encodeFrame(std::uint32_t cmd, std::string_view body) {
  std::string frame;
  appendFrame(frame, cmd, body);
  return frame;
}

}  // namespace packages::net
