// The game link's receive side: any byte stream, cut into pieces of any size, is reassembled
// into frames, decoded into messages and handed to the handlers, or ends the link at a head it
// refuses; a refused link is connected again and the rest of the stream read anew. The seeds are
// the files in fuzz/seeds/frames, which frame-seeds (FrameSeeds.cpp) writes from the sample player.
#include "packages/net/NetImpl.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ProtoRegistry.h"

#include "net/FakeSocket.h"

#include "engine/base/Log.h"
#include "support/TestFolders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using packages::proto::ProtoRegistry;

std::shared_ptr<const ProtoRegistry> registry(ProtoRegistry::DecodeMode mode) {
  auto loaded = std::make_shared<ProtoRegistry>();
  loaded->load({"", {testsupport::protoDescRoot()}});
  loaded->setDecodeMode(mode);
  return loaded;
}

std::shared_ptr<const ProtoRegistry> generated, dynamic;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::None);
  generated = registry(ProtoRegistry::DecodeMode::PreferGenerated);
  dynamic = registry(ProtoRegistry::DecodeMode::DynamicOnly);
  return 0;
}

// The first byte chooses how the rest is cut (piece sizes 1 to 64) and how messages decode.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t shape = data[0];
  auto line = std::make_shared<nettest::Line>();
  packages::net::NetImpl net({nettest::fakeSockets(line), shape & 0x80 ? dynamic : generated, nullptr, {}}, false);
  for (const auto& command : packages::proto::gameCommands().all()) {
    // One handler reads every message, whatever its class, under the command's own name.
    net.registerCallback(command.number, packages::net::NetBase::Handler(
                                             [](const google::protobuf::Message* msg) {
                                               if (msg != nullptr) (void)msg->SerializeAsString();
                                             },
                                             command.fullMessageName));
  }
  net.connect("fuzz.example", 1);
  net.poll();
  const std::size_t piece = 1 + (shape & 0x3f);
  for (std::size_t at = 1; at < size; at += piece) {
    if (!net.isConnected()) {
      net.reConnect();
      net.poll();
    }
    line->toClient.emplace_back(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at));
    net.poll();
  }
  return 0;
}
