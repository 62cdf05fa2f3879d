#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace app {

struct MasterInfo {
  int master_id = 0;
  std::int64_t master_exp = 0;
  int master_level = 0;
  int master_star = 0;
  int normal_skill_level = 0;
  // The position of the curse skill in use, and the levels of the (up to five) curse skills.
  int curse_star = 0;
  std::vector<int> curse_skill_levels{};
};

// The player's masters by id, and those not yet seen.
class DyMaster {
 public:
  static constexpr std::size_t kCurseSkills = 5;

  // Stores a master under its id, replacing an earlier one; extra curse levels are dropped.
  void addMasterProto(MasterInfo rec);
  void addNewMaster(int masterId) { new_.insert(masterId); }
  bool isNewMaster(int masterId) const { return new_.count(masterId) > 0; }
  // Both change a stored master only; false for an id that is not stored.
  bool updateMasterExp(int masterId, std::int64_t exp);
  bool updateMasterLevel(int masterId, int level, std::int64_t exp);
  const MasterInfo* master(int masterId) const;
  const std::map<int, MasterInfo>& masters() const { return masters_; }

  void reset() { *this = DyMaster(); }

 private:
  std::map<int, MasterInfo> masters_;
  std::set<int> new_;
};

}  // namespace app
