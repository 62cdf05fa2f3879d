// Writes the seeds of the frame fuzz target: the replies of the sample player the tests log in
// with, one stream per reply and one of them all, each after the shape byte the target reads first.
//
//   frame-seeds <folder>      (the committed seeds are fuzz/seeds/frames)
//
// The target itself links only the connection code; this program brings in the local server and
// the controllers, so it is built only when asked for (cmake --build build/fuzz --target frame-seeds).
#include "packages/net/NetFrame.h"
#include "packages/proto/GameCmd.h"

#include "app/controllers/ModelsManager.h"

#include "CommandReplies.h"
#include "FuzzSeeds.h"
#include "SamplePlayer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame-seeds <folder>\n");
    return 2;
  }
  petfuzz::writeSeeds(argv[1], sampleReplies());
  return 0;
}
