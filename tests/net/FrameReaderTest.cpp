// Reassembling frames from a byte stream that arrives in arbitrary pieces.
#include "packages/net/FrameReader.h"
#include "packages/net/NetFrame.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using packages::net::encodeFrame;
using packages::net::FrameReader;

namespace {

// Commands below 1000 are "known" to these tests.
FrameReader makeReader() {
  // The limit gives the tests both kinds of command: 999 passes the check, 5000 is a bad head.
  return FrameReader([](std::uint32_t cmd) { return cmd < 1000; });
}

struct Collected {
  std::vector<std::pair<std::uint32_t, std::string>> frames;
  int badHeads = 0;
};

// Feeds the pieces in order, taking every frame as soon as it is complete. After a refused
// head the rest of that piece is lost; later pieces start a fresh stream.
Collected feed(FrameReader& reader, const std::vector<std::string>& pieces) {
  Collected out;
  for (const auto& piece : pieces) {
    reader.append(piece);
    FrameReader::Frame frame;
    // One piece can complete several frames, so the reader is drained until it asks for more.
    for (;;) {
      auto result = reader.next(frame);
      if (result == FrameReader::Result::NeedMore) break;
      if (result == FrameReader::Result::BadHead) {
        // The break leaves only the inner loop: the remaining pieces are still fed, and one run
        // can count several bad heads.
        ++out.badHeads;
        break;
      }
      out.frames.emplace_back(frame.cmd, std::string(frame.body));
    }
  }
  return out;
}

// Builds a head whose length field promises a body that isn't there. Bytes 4 to 7 are overwritten
// lowest byte first: 512000 is 0x0007D000 and becomes 00 D0 07 00.
std::string head(std::uint32_t cmd, std::uint32_t length) {
  std::string frame = encodeFrame(cmd, "");
  for (int i = 0; i < 4; ++i) frame[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return frame;
}

}  // namespace

TEST(FrameCodec, HeadIsCommandThenLengthLittleEndian) {
  // The explicit sizes 10 and 8 are needed because the literals contain zero bytes, at which a
  // plain string conversion would stop.
  EXPECT_EQ(encodeFrame(0x01020304, "xy"), std::string("\x04\x03\x02\x01\x02\x00\x00\x00xy", 10));
  EXPECT_EQ(encodeFrame(20, ""), std::string("\x14\x00\x00\x00\x00\x00\x00\x00", 8));
}

TEST(FrameReader, SplitAndMergedFrames) {
  const std::string a = encodeFrame(3, "hello"), b = encodeFrame(5, ""), c = encodeFrame(7, "body!");
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
  };
  // The first frame is 13 bytes, 8 of head and 5 of "hello". The second case cuts it at 3, 8, 9
  // and 11, so its last piece carries "lo" and both other frames. The third cuts the empty frame
  // after 4 bytes, between command and length.
  const Case cases[] = {
      {"three frames in one piece", {a + b + c}},
      {"head in 3 and 5 bytes, body in three pieces", {a.substr(0, 3), a.substr(3, 5), a.substr(8, 1), a.substr(9, 2), a.substr(11) + b + c}},
      {"a piece ending inside the second head", {a + b.substr(0, 4), b.substr(4) + c}},
  };
  for (const Case& c0 : cases) {
    FrameReader reader = makeReader();
    Collected got = feed(reader, c0.pieces);
    ASSERT_EQ(got.frames.size(), 3u) << c0.what;
    EXPECT_EQ(got.frames[0], std::make_pair(3u, std::string("hello"))) << c0.what;
    EXPECT_EQ(got.frames[1], std::make_pair(5u, std::string())) << c0.what;
    EXPECT_EQ(got.frames[2], std::make_pair(7u, std::string("body!"))) << c0.what;
    EXPECT_EQ(reader.buffered(), 0u) << c0.what;
  }
}

TEST(FrameReader, NothingIsHandedOutBeforeTheLastPiece) {
  const std::string frame = encodeFrame(9, std::string(100, 'x'));
  FrameReader reader = makeReader();
  FrameReader::Frame f;
  // The frame is 108 bytes long; the loop feeds 107 of them one at a time and holds back the last.
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    reader.append(frame.substr(i, 1));
    ASSERT_EQ(reader.next(f), FrameReader::Result::NeedMore) << "after byte " << i;
  }
  reader.append(frame.substr(frame.size() - 1));
  ASSERT_EQ(reader.next(f), FrameReader::Result::Frame);
  EXPECT_EQ(f.body.size(), 100u);
}

TEST(FrameReader, HeadCheck) {
  struct Case {
    const char* what;
    std::string head;
    bool refused;
    std::int32_t cmd, length;
  };
  // Refused heads are reported as signed numbers, so 0x80000000 comes back as INT32_MIN. The limit
  // itself is still allowed: 512000 passes and 512001 doesn't.
  const Case cases[] = {
      {"length at the limit waits for its body", head(3, 512000), false, 3, 512000},
      {"length one above the limit", head(3, 512001), true, 3, 512001},
      {"length with the top bit set", head(3, 0x80000000u), true, 3, INT32_MIN},
      {"command with the top bit set", head(0x80000003u, 4), true, static_cast<std::int32_t>(0x80000003u), 4},
      {"unknown command", head(5000, 0), true, 5000, 0},
  };
  for (const Case& c : cases) {
    FrameReader reader = makeReader();
    // A valid frame behind the head in the same piece is lost with it when the head is refused.
    reader.append(c.head + encodeFrame(4, "after"));
    FrameReader::Frame f;
    auto result = reader.next(f);
    // An accepted head takes the 13 bytes of the frame behind it as the start of its own body and
    // still waits for the rest of the 512000.
    if (!c.refused) {
      EXPECT_EQ(result, FrameReader::Result::NeedMore) << c.what;
      continue;
    }
    ASSERT_EQ(result, FrameReader::Result::BadHead) << c.what;
    EXPECT_EQ(reader.badHead().cmd, c.cmd) << c.what;
    EXPECT_EQ(reader.badHead().length, c.length) << c.what;
    // A refusal must leave the reader empty and usable: the next call asks for more instead of
    // reporting the same head again.
    EXPECT_EQ(reader.buffered(), 0u) << c.what;
    EXPECT_EQ(reader.next(f), FrameReader::Result::NeedMore) << c.what;
  }
}

TEST(FrameReader, ClearDropsAHalfReadFrame) {
  FrameReader reader = makeReader();
  const std::string stale = encodeFrame(3, "stale body");
  // Twelve bytes are the whole head and 4 of the 10 body bytes. Without clear(), the reader would
  // take the first 6 bytes of the new frame to finish the stale body and hand out command 3.
  reader.append(stale.substr(0, 12));
  FrameReader::Frame f;
  ASSERT_EQ(reader.next(f), FrameReader::Result::NeedMore);
  reader.clear();
  reader.append(encodeFrame(4, "new"));
  ASSERT_EQ(reader.next(f), FrameReader::Result::Frame);
  EXPECT_EQ(f.cmd, 4u);
  EXPECT_EQ(f.body, "new");
}

// Fuzz-style runs (also under the sanitizers): random streams must never crash the reader, and
// a valid stream must give the same frames however it is cut.
TEST(FrameReaderFuzz, ValidStreamsDecodeIdenticallyHoweverChunked) {
  // The fixed seed makes a failing round repeatable with the same standard library; the messages
  // below name the round and the cut.
  std::mt19937 rng(20261226);
  for (int round = 0; round < 120; ++round) {
    std::vector<std::pair<std::uint32_t, std::string>> sent;
    std::string stream;
    const int count = std::uniform_int_distribution<int>(1, 40)(rng);
    for (int i = 0; i < count; ++i) {
      const std::uint32_t cmd = std::uniform_int_distribution<std::uint32_t>(0, 999)(rng);
      // Mostly short bodies, some empty, now and then a long one.
      const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
      // One body in ten is empty and one in ten may reach 20000 bytes; the others stay within 64.
      // All are far below the 512000 limit, so no head in this stream may be refused.
      const std::size_t len = kind == 0 ? 0 : kind == 9 ? std::uniform_int_distribution<std::size_t>(0, 20000)(rng)
                                                        : std::uniform_int_distribution<std::size_t>(0, 64)(rng);
      std::string body(len, '\0');
      for (char& ch : body) ch = static_cast<char>(rng());
      stream += encodeFrame(cmd, body);
      sent.emplace_back(cmd, std::move(body));
    }
    for (int cut = 0; cut < 4; ++cut) {
      std::vector<std::string> pieces;
      // Cut 0 feeds single bytes. Cut 1 feeds at most 7, so no piece holds a whole 8-byte head.
      // Cut 2 feeds up to 4096, and cut 3 anything up to the full stream.
      const std::size_t maxPiece = cut == 0 ? 1 : cut == 1 ? 7 : cut == 2 ? 4096 : stream.size();
      for (std::size_t at = 0; at < stream.size();) {
        // `n` may run past the end; substr() then returns just what is left, and the loop stops.
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, maxPiece)(rng);
        pieces.push_back(stream.substr(at, n));
        at += n;
      }
      FrameReader reader = makeReader();
      Collected got = feed(reader, pieces);
      ASSERT_EQ(got.badHeads, 0) << "round " << round;
      ASSERT_EQ(got.frames, sent) << "round " << round << " cut " << cut;
      ASSERT_EQ(reader.buffered(), 0u);
    }
  }
}

TEST(FrameReaderFuzz, RandomBytesNeverBreakTheReader) {
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> pieces;
    const int n = std::uniform_int_distribution<int>(1, 30)(rng);
    for (int i = 0; i < n; ++i) {
      // Raw random bytes seldom form a head that passes both checks, so most of these rounds
      // exercise refusal and recovery; every third round is framed below to reach the body path.
      std::string piece(std::uniform_int_distribution<std::size_t>(0, 300)(rng), '\0');
      for (char& ch : piece) ch = static_cast<char>(rng());
      // Sometimes a plausible head with a small length, so bodies are taken too.
      if (!piece.empty() && round % 3 == 0) piece = encodeFrame(rng() % 1000, piece.substr(0, rng() % piece.size()));
      pieces.push_back(piece);
    }
    FrameReader reader = makeReader();
    Collected got = feed(reader, pieces);
    for (const auto& [cmd, body] : got.frames) {
      EXPECT_LT(cmd, 1000u);
      EXPECT_LE(body.size(), 512000u);
    }
    // Raw rounds append at most 30 pieces of 300 bytes, 9000 in all. Framed rounds consist of
    // valid frames and empty pieces, so nothing should stay behind there.
    EXPECT_LE(reader.buffered(), 30u * 300u + 16u);
  }
}
