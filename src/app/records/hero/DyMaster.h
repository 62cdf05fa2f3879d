#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace app {

class ConfigData;
class DyDataManager;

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

// The player's masters by id, and those not yet seen. Each master's star gives its phase grade
// and phase bonus per career and its curse skills (st_master_star by master id and star).
//
// The master controller fills it from the server's pushes; the master screen changes single
// fields after its replies. Queries over the tables answer nothing (or 0 grades and bonuses)
// where a row is missing, so a gap in the tables never crashes a screen.
class DyMaster {
 public:
  static constexpr std::size_t kCurseSkills = 5;
  static constexpr int kCareers = 7;
  using CareerValues = std::array<int, kCareers>;  // entry k-1 for career k

  // Stores a master under its id, replacing an earlier one; the curse levels are always five
  // (missing ones 0, extra ones dropped).
  void addMasterProto(MasterInfo rec);
  // Stores the record as it is (the scratch scene's test masters).
  void addMaster(const MasterInfo& rec) { masters_[rec.master_id] = rec; }
  void addNewMaster(int masterId) { new_.insert(masterId); }
  bool isNewMaster(int masterId) const { return new_.count(masterId) > 0; }
  void clearNewMasters() { new_.clear(); }
  const std::set<int>& newMasters() const { return new_; }
  // Both change a stored master only; false for an id that is not stored.
  bool updateMasterExp(int masterId, std::int64_t exp);
  bool updateMasterLevel(int masterId, int level, std::int64_t exp);
  const MasterInfo* master(int masterId) const;
  MasterInfo* master(int masterId);
  const std::map<int, MasterInfo>& masters() const { return masters_; }

  // Every master, higher level first, equal levels by smaller id.
  std::vector<MasterInfo> getSortMaster() const;

  // Phase grades (0 to 6) and phase bonuses (per cent) of careers 1 to 7 at that star.
  static CareerValues getMasterPhase(const ConfigData& config, int masterId, int star);
  static CareerValues getMasterAttr(const ConfigData& config, int masterId, int star);
  // The phase bonus for one career (1 to 7); 0 for a career outside them.
  static int phaseBonus(const ConfigData& config, int masterId, int star, int career);
  // Raises slots 1 to 5 of a final attribute list by `bonus` per cent, each floored on its own.
  static void addPhaseAttr(std::vector<double>& attributes, int bonus);
  // The curse skill of each star 1 to 5 (0 where a row lacks it).
  static std::array<std::int64_t, kCurseSkills> getMasterLZs(const ConfigData& config, int masterId);
  // The curse skill in use and its level; nothing when the position is outside 1 to 5.
  static std::optional<std::pair<std::int64_t, int>> getUseLZ(const ConfigData& config, const MasterInfo& rec);
  // A master adds no power of its own.
  static int getFightPower(const MasterInfo&) { return 0; }

  // Red points of the master list: a master chip stack can summon a master not held, or a held
  // master can rise a star now (below 5 stars, with the chips the next star needs).
  bool checkRedPoint(const DyDataManager& model) const;
  static bool checkCallRedPoint(const DyDataManager& model);
  bool checkMasterStarRedPoint(const DyDataManager& model) const;
  bool checkOneMasterStarRedPoint(const DyDataManager& model, int masterId) const;

  void reset() { *this = DyMaster(); }

 private:
  std::map<int, MasterInfo> masters_;
  std::set<int> new_;
};

}  // namespace app
