#pragma once

#include "SamplePlayer.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The developer requests of the cheat console: the cheats (no reply) and the attribute check
// (CVerifyHeroAttr, answered by SVerifyHeroAttr). Only a server started in developer mode grants
// them: otherwise a cheat changes nothing and the check is refused with INVALID_CLIENT.
class CheatService {
 public:
  CheatService(bool developer, SamplePlayer& player) : developer_(developer), player_(player) {}

  static bool handles(std::uint32_t cmd);
  // The reply to send (command and message), or a zero command for none.
  struct Reply {
    std::uint32_t cmd = 0;
    std::unique_ptr<google::protobuf::Message> msg;
  };
  Reply handle(std::uint32_t cmd, std::string_view body);

  // What the cheats granted, one line each, in order ("items 2:1001x5", "player level 30", ...).
  const std::vector<std::string>& granted() const { return granted_; }

 private:
  void grant(std::uint32_t cmd, std::string_view body);

  bool developer_;
  SamplePlayer& player_;
  std::vector<std::string> granted_;
};

}  // namespace devserver
