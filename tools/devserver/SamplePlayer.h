#pragma once

#include "common.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace devserver {

// The player the server plays with: the login record and the data its initial requests ask
// for. Sized by the number of pets and bag items so that tests and benchmarks pick the load.
struct SamplePlayer {
  std::string userId = "dev-player";
  bool created = true;
  pro_common::PlayerInfo info;
  pro_common::VipInfo vip;
  // The stage a lost tutorial battle left the tutorial waiting at, 0 for none; the saved step
  // (`info.guide`) is that stage's challenge checkpoint then.
  int guideWaitTollgate = 0;
  int pets = 12;
  int items = 30;
  // The rates every pet fights with beside its attack, defence and HP (per mille, by attribute
  // id): critical chance, hit, critical damage, healing.
  std::map<int, std::int64_t> petRates;
  // The currencies an account created on this server starts with: enough for the tutorial's
  // pet level-up and breakthrough.
  std::int64_t newPlayerGold = 0;
  std::int64_t newPlayerDiamond = 0;

  static SamplePlayer make(int pets, int items);
  // The player of a data file: {"user_id", "player_info": {...}, "vip_info": {...}, "pet_rates":
  // [{"attr_id", "value"}...], "new_player": {"gold", "diamond"}}, the two records with the field
  // names of their messages. Nothing (and the reason) for a missing file, bad JSON or an
  // unknown field.
  static std::optional<SamplePlayer> fromFile(const std::string& path, int pets, int items, std::string* error);

  // The reply to one of the initial data requests (and the first pack), or nullptr when the
  // request is none of them.
  std::unique_ptr<google::protobuf::Message> dataReply(std::uint32_t requestCmd) const;
};

}  // namespace devserver
