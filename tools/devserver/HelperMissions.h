#pragma once

#include "PlayerGoods.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The home's helper (st_helper): the current mission is the first row whose condition the
// player does not meet, status 0; when its condition comes to hold, status 1 is pushed
// (SSendHelperChange) and the mission stays current, finished, until the next login asks again
// (CGetHelperData), which names the next row not met. A player who meets every row keeps the
// last one, finished. A row's `condition` column reads "player_level N" (the player at level N
// or above) or "pet_level N" (a pet at level N or above); a row whose condition cannot be read
// is left out, with the reason kept for the table check.
class HelperMissions {
 public:
  HelperMissions(const PlayerGoods& goods, const std::string& tablesFolder);

  bool handle(std::uint32_t cmd, const Send& send);
  // After any request: pushes status 1 once when the current mission's condition has come to hold.
  void noteProgress(const Send& send);

  struct Mission {
    int id = 0;
    enum class Kind { PlayerLevel, PetLevel } kind = Kind::PlayerLevel;
    int level = 0;
  };
  // Reads a `condition` text; false (and the reason) for one that names no known condition.
  static bool parseCondition(std::string_view text, Mission& mission, std::string* why);
  const std::vector<std::string>& refusedRows() const { return refused_; }

 private:
  bool met(const Mission& mission) const;
  // The first mission not met, else the last; null without missions.
  const Mission* firstUnmet() const;

  const PlayerGoods& goods_;
  std::vector<Mission> missions_;
  std::vector<std::string> refused_;
  const Mission* current_ = nullptr;
  bool pushedDone_ = false;
};

}  // namespace devserver
