#pragma once

#include "pro_hero.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// The power of pets as the client reckons it (its pet-power rule over the attributes the server
// sends and the kind's aptitude), so that a power the server shows for the player is the one
// the client computes for the same pets.
class LineupPower {
 public:
  explicit LineupPower(const std::string& tablesFolder);

  std::int64_t of(const pro_hero::heroProto& pet) const;
  // The sum over the pets; null entries count nothing.
  std::int64_t of(const std::vector<const pro_hero::heroProto*>& pets) const;

 private:
  nlohmann::json heroTable_;
};

}  // namespace devserver
