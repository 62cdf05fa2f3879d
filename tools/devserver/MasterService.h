#pragma once

#include "PlayerGoods.h"

#include "pro_hero.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace devserver {

// The masters of the earlier hero design. Nothing asks for them: the whole list is pushed
// after every login (SMasterData), as the live server does. The sample player holds three
// masters of different levels and stars; a new player holds none.
//
// Once attached to the player's goods and the tables, it answers the master screen's requests
// (star-up, curse upgrade and choice) and the compose of master chips, refusing what a real
// server would: a master not held, a position outside the stars, too few chips, gold or
// upgrade items, a master or player level too low. A success changes the record by one step
// and is answered with the result code only; the goods spent are pushed by the goods.
class MasterService {
 public:
  explicit MasterService(bool samplePlayer);

  void attach(PlayerGoods& goods, const std::string& tablesFolder);
  // True when the command is one of the master requests (answered through `send`).
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  // Pushes the master list.
  void pushAll(const Send& send) const;
  // Gives a master (a summon or a cheat): stored and announced with SNewMaster; one already
  // held is left as it is.
  void giveMaster(int masterId, int star, const Send& send);
  const pro_hero::MasterData* master(int masterId) const;
  const std::map<int, pro_hero::MasterData>& masters() const { return masters_; }

 private:
  int upgradeStar(const pro_hero::CUpdateMasterStar& request, const Send& send);
  int upgradeCurse(const pro_hero::CUpgradeCurseSkill& request, const Send& send);
  int chooseCurse(const pro_hero::CChooseCurseSkill& request);
  // Compose of a master chip; nothing for other chips, which the bag composes.
  bool composeChip(std::string_view body, const Send& send);
  const nlohmann::json* masterChip(int masterId) const;
  std::int64_t curseSkill(int masterId, int star) const;
  // The highest star st_master_star holds for the master.
  int topStar(int masterId) const;

  std::map<int, pro_hero::MasterData> masters_;
  PlayerGoods* goods_ = nullptr;
  nlohmann::json heroStars_, masterStars_, learn_, chips_, consts_;
};

}  // namespace devserver
