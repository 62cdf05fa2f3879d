/*
 * Cuts a byte stream into frames of an 8-byte head (command, then body length) and a body. The
 * owner calls append with whatever arrived, then next until it stops returning Frame. Progress
 * lives in start_ and headRead_, so a frame may span many appends.
 */
#include "packages/net/FrameReader.h"

#include "packages/net/NetFrame.h"

namespace packages::net {

namespace {
// Little-endian whatever the host's byte order: bytes 05 01 00 00 give 5 + 256 = 261.
std::uint32_t readU32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
}  // namespace

FrameReader::FrameReader(KnownCommand knownCommand) : knownCommand_(std::move(knownCommand)) {}

void FrameReader::append(std::string_view bytes) {
  // Drop consumed bytes before growing, so a long session never keeps its history.
  if (start_ > 0 && (start_ == buffer_.size() || start_ >= buffer_.size() / 2)) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

FrameReader::Result FrameReader::next(Frame& frame) {
  if (!headRead_) {
    if (buffered() < HEAD_LENGTH) return Result::NeedMore;
    cmd_ = readU32(buffer_.data() + start_);
    needLen_ = readU32(buffer_.data() + start_ + 4);
    const auto signedCmd = static_cast<std::int32_t>(cmd_);
    const auto signedLen = static_cast<std::int32_t>(needLen_);
    // A length of 0xFFFFFFFF reads as -1 and is refused here, before it can enter the sums below.
    if (signedCmd < 0 || !knownCommand_(cmd_) || signedLen < 0 || signedLen > MSG_BUF_MAX_LENGTH) {
      badHead_ = {signedCmd, signedLen};
      clear();
      return Result::BadHead;
    }
    headRead_ = true;
  }
  // headRead_ stays set, so the head isn't checked again while the body trickles in.
  if (buffered() < HEAD_LENGTH + needLen_) return Result::NeedMore;
  frame.cmd = cmd_;
  frame.body = std::string_view(buffer_).substr(start_ + HEAD_LENGTH, needLen_);
  start_ += HEAD_LENGTH + needLen_;
  headRead_ = false;
  return Result::Frame;
}

void FrameReader::clear() {
  buffer_.clear();
  start_ = 0;
  headRead_ = false;
  cmd_ = 0;
  needLen_ = 0;
}

}  // namespace packages::net
