#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace packages::net {

// Reassembles frames from the byte stream of one connection. Bytes arrive in any pieces; a head
// is checked as soon as its 8 bytes are in, before any of its body has arrived.
class FrameReader {
 public:
  // Whether the connection knows a received command; a head with an unknown one is refused.
  using KnownCommand = std::function<bool(std::uint32_t cmd)>;

  enum class Result { Frame, NeedMore, BadHead };

  struct Frame {
    std::uint32_t cmd = 0;
    // Valid until the next call of append, next or clear.
    std::string_view body;
  };

  // The refused head, as signed values (a top bit set reads as negative).
  struct Head {
    std::int32_t cmd = 0;
    std::int32_t length = 0;
  };

  explicit FrameReader(KnownCommand knownCommand);

  void append(std::string_view bytes);

  // Takes the next complete frame. On BadHead everything buffered is dropped: after a refused
  // head the stream cannot be read any further, so the owner ends the link.
  Result next(Frame& frame);

  // The head that the last BadHead refused.
  const Head& badHead() const { return badHead_; }

  // Forgets every buffered byte and the head read so far (a new connection starts clean).
  void clear();

  std::size_t buffered() const { return buffer_.size() - start_; }

 private:
  KnownCommand knownCommand_;
  std::string buffer_;
  std::size_t start_ = 0;  // bytes before this offset are consumed
  bool headRead_ = false;
  std::uint32_t cmd_ = 0;
  std::uint32_t needLen_ = 0;
  Head badHead_;
};

}  // namespace packages::net
