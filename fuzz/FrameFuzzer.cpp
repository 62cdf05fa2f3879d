// The game link's receive side: any byte stream, cut into pieces of any size, is reassembled
// into frames, decoded into messages and handed to the handlers, or ends the link at a head it
// refuses; a refused link is connected again and the rest of the stream read anew.
#include "packages/net/NetImpl.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ProtoRegistry.h"

#include "app/models/ModelsManager.h"

#include "CommandReplies.h"
#include "FuzzSeeds.h"
#include "SamplePlayer.h"
#include "net/FakeSocket.h"

#include "engine/base/Log.h"
#include "packages/net/NetFrame.h"

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using packages::proto::ProtoRegistry;

std::shared_ptr<const ProtoRegistry> registry(ProtoRegistry::DecodeMode mode) {
  auto loaded = std::make_shared<ProtoRegistry>();
  loaded->load({"", {PET_PROTO_DESC_ROOT}});
  loaded->setDecodeMode(mode);
  return loaded;
}

std::shared_ptr<const ProtoRegistry> generated, dynamic;

// The replies of the sample player the tests log in with, one stream per reply and one of all.
std::vector<std::string> sampleReplies() {
  const devserver::SamplePlayer player = devserver::SamplePlayer::make(6, 10);
  std::vector<std::string> seeds{std::string(1, '\x07') + packages::net::encodeFrame(game_cmd::SHeartBeat, "")};
  std::string all(1, '\x03');
  for (std::uint32_t request : app::ModelsManager::initialRequests()) {
    auto reply = player.dataReply(request);
    const std::uint32_t answer = devserver::replyOf(packages::proto::gameCommands(), request);
    if (!reply || answer == 0) continue;
    const std::string frame = packages::net::encodeFrame(answer, reply->SerializeAsString());
    seeds.push_back(std::string(1, '\x40') + frame);
    all += frame;
  }
  seeds.push_back(all);
  return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::None);
  petfuzz::writeSeedsIfAsked(sampleReplies());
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
    net.registerCallback(command.number, [](const google::protobuf::Message* msg) {
      if (msg != nullptr) (void)msg->SerializeAsString();
    });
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
