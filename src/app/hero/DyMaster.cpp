/*
 * Stores masters in a map by id; the updates look an id up first and never create an entry.
 */
#include "app/hero/DyMaster.h"

namespace app {

void DyMaster::addMasterProto(MasterInfo rec) {
  // Seven levels, for example, keep the first five; shorter lists are not padded.
  if (rec.curse_skill_levels.size() > kCurseSkills) rec.curse_skill_levels.resize(kCurseSkills);
  masters_[rec.master_id] = std::move(rec);
}

bool DyMaster::updateMasterExp(int masterId, std::int64_t exp) {
  auto it = masters_.find(masterId);
  if (it == masters_.end()) return false;
  it->second.master_exp = exp;
  return true;
}

bool DyMaster::updateMasterLevel(int masterId, int level, std::int64_t exp) {
  auto it = masters_.find(masterId);
  if (it == masters_.end()) return false;
  it->second.master_level = level;
  it->second.master_exp = exp;
  return true;
}

// Null for an unknown id; the pointer does not outlive reset().
const MasterInfo* DyMaster::master(int masterId) const {
  auto it = masters_.find(masterId);
  return it == masters_.end() ? nullptr : &it->second;
}

}  // namespace app
