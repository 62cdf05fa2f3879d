#include "MasterService.h"

#include "packages/proto/GameCmd.h"

namespace devserver {

namespace {

pro_hero::MasterData masterRecord(int id, int level, int star, int curseStar) {
  pro_hero::MasterData m;
  m.set_master_id(id);
  m.set_master_level(level);
  m.set_master_exp(0);
  m.set_master_star(star);
  m.set_normal_skill_level(1);
  m.set_curse_star(curseStar);
  for (int s = 1; s <= star; ++s) m.add_curse_skill_levels(1);
  return m;
}

}  // namespace

MasterService::MasterService(bool samplePlayer) {
  if (!samplePlayer) return;
  for (const auto& m : {masterRecord(1, 30, 3, 2), masterRecord(2, 24, 2, 1), masterRecord(3, 30, 1, 1)})
    masters_[m.master_id()] = m;
}

void MasterService::pushAll(const Send& send) const {
  pro_hero::SMasterData push;
  for (const auto& [id, m] : masters_) *push.add_master() = m;
  send(game_cmd::SMasterData, &push);
}

void MasterService::giveMaster(int masterId, int star, const Send& send) {
  if (masters_.count(masterId) > 0) return;
  masters_[masterId] = masterRecord(masterId, 1, star < 1 ? 1 : star, 1);
  pro_hero::SNewMaster push;
  *push.add_master() = masters_[masterId];
  send(game_cmd::SNewMaster, &push);
}

const pro_hero::MasterData* MasterService::master(int masterId) const {
  auto it = masters_.find(masterId);
  return it == masters_.end() ? nullptr : &it->second;
}

}  // namespace devserver
