#pragma once

#include "PlayerGoods.h"

#include "pro_hero.pb.h"

#include <map>

namespace devserver {

// The masters of the earlier hero design. Nothing asks for them: the whole list is pushed
// after every login (SMasterData), as the live server does. The sample player holds three
// masters of different levels and stars; a new player holds none.
class MasterService {
 public:
  explicit MasterService(bool samplePlayer);

  // Pushes the master list.
  void pushAll(const Send& send) const;
  // Gives a master (a summon or a cheat): stored and announced with SNewMaster; one already
  // held is left as it is.
  void giveMaster(int masterId, int star, const Send& send);
  const pro_hero::MasterData* master(int masterId) const;
  const std::map<int, pro_hero::MasterData>& masters() const { return masters_; }

 private:
  std::map<int, pro_hero::MasterData> masters_;
};

}  // namespace devserver
