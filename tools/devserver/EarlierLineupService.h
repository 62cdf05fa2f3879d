#pragma once

#include "MasterService.h"
#include "PlayerGoods.h"

#include "pro_formation.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace devserver {

// The lineups of the earlier hero design that the server keeps: the melee arena's
// (CEditTeam) and the trial tower's (CEditTowerTeam). A lineup is taken only when it names a
// held master, one to six held servants (static ids) in distinct slots 1 to 6, and a link that
// is 0 or an occupied slot; anything else is refused with ERROR_REQ_ID and changes nothing.
class EarlierLineupService {
 public:
  struct Lineup {
    int master = 0;
    int link = 0;
    std::map<int, std::int64_t> heroes;  // slot -> static id
  };

  EarlierLineupService(const PlayerGoods& goods, const MasterService& masters) : goods_(goods), masters_(masters) {}
  // What a taken melee team's reply carries beside its result (the melee arena's figures).
  void setMeleeReplyFill(std::function<void(pro_formation::SEditTeam&)> fill) { meleeFill_ = std::move(fill); }

  static bool serves(std::uint32_t cmd);
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  const std::optional<Lineup>& melee() const { return melee_; }
  const std::optional<Lineup>& tower() const { return tower_; }

 private:
  template <class Request>
  std::optional<Lineup> read(std::string_view body) const;
  bool holdsServant(std::int64_t staticId) const;

  const PlayerGoods& goods_;
  const MasterService& masters_;
  std::optional<Lineup> melee_, tower_;
  std::function<void(pro_formation::SEditTeam&)> meleeFill_;
};

}  // namespace devserver
