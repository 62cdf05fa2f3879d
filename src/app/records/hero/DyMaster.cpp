/*
 * Keeps the player's masters by id and works out what their stars give. Server records enter
 * through addMasterProto, the update methods change only masters already stored, and getSortMaster
 * hands out a sorted copy. The st_master_star lookups take the master id and star as arguments and
 * do not touch the stored masters. The red-point checks compare the bag's chips with what a call
 * or the next star needs.
 */
#include "app/records/hero/DyMaster.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

namespace {

// st_master_star is keyed by master id and star.
Row starRow(const ConfigData& config, int masterId, int star) { return config.GetDoubleArray("st_master_star", masterId, star); }

DyMaster::CareerValues careerColumns(const ConfigData& config, int masterId, int star, const char* prefix) {
  DyMaster::CareerValues values{};
  const Row row = starRow(config, masterId, star);
  if (!row) return values;
  // Column names count from 1 and the array from 0, so phase3 lands in values[2].
  for (int k = 1; k <= DyMaster::kCareers; ++k) values[k - 1] = row.whole(prefix + std::to_string(k));
  return values;
}

}  // namespace

void DyMaster::addMasterProto(MasterInfo rec) {
  // Pads a short list with level 0 and cuts a long one, so a record is stored with exactly
  // kCurseSkills levels.
  rec.curse_skill_levels.resize(kCurseSkills, 0);
  // The id can still be read as the key, as std::move only casts and the assignment does the
  // moving afterwards. An earlier record with the same id is replaced.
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

const MasterInfo* DyMaster::master(int masterId) const {
  auto it = masters_.find(masterId);
  return it == masters_.end() ? nullptr : &it->second;
}

MasterInfo* DyMaster::master(int masterId) {
  auto it = masters_.find(masterId);
  return it == masters_.end() ? nullptr : &it->second;
}

std::vector<MasterInfo> DyMaster::getSortMaster() const {
  std::vector<MasterInfo> list;
  for (const auto& [id, rec] : masters_) list.push_back(rec);
  std::stable_sort(list.begin(), list.end(), [](const MasterInfo& a, const MasterInfo& b) {
    // Higher level first, then lower id: id 2 at level 20 comes before ids 1 and 3 at level 10.
    if (a.master_level != b.master_level) return a.master_level > b.master_level;
    return a.master_id < b.master_id;
  });
  return list;
}

DyMaster::CareerValues DyMaster::getMasterPhase(const ConfigData& config, int masterId, int star) {
  return careerColumns(config, masterId, star, "phase");
}

DyMaster::CareerValues DyMaster::getMasterAttr(const ConfigData& config, int masterId, int star) {
  return careerColumns(config, masterId, star, "attr");
}

int DyMaster::phaseBonus(const ConfigData& config, int masterId, int star, int career) {
  // Careers count from 1 here; the check keeps career - 1 inside the array.
  if (career < 1 || career > kCareers) return 0;
  return getMasterAttr(config, masterId, star)[career - 1];
}

// Raises the first five values by bonus percent, rounding down: 155 with bonus 10 becomes 170.5,
// then 170. It changes the vector in place, so a second call compounds the bonus.
void DyMaster::addPhaseAttr(std::vector<double>& attributes, int bonus) {
  constexpr std::size_t kRaisedSlots = 5;
  for (std::size_t i = 0; i < kRaisedSlots && i < attributes.size(); ++i)
    attributes[i] = std::floor(attributes[i] * (100 + bonus) / 100);
}

std::array<std::int64_t, DyMaster::kCurseSkills> DyMaster::getMasterLZs(const ConfigData& config, int masterId) {
  std::array<std::int64_t, kCurseSkills> skills{};
  for (std::size_t star = 1; star <= kCurseSkills; ++star)
    skills[star - 1] = starRow(config, masterId, static_cast<int>(star)).integer("curse_skill");
  return skills;
}

std::optional<std::pair<std::int64_t, int>> DyMaster::getUseLZ(const ConfigData& config, const MasterInfo& rec) {
  // Star 3 uses index 2 of both lists; a star outside 1 to kCurseSkills has no skill. The size
  // test below covers records that did not pass through addMasterProto.
  if (rec.curse_star < 1 || rec.curse_star > static_cast<int>(kCurseSkills)) return std::nullopt;
  const auto index = static_cast<std::size_t>(rec.curse_star - 1);
  const int level = index < rec.curse_skill_levels.size() ? rec.curse_skill_levels[index] : 0;
  return std::make_pair(getMasterLZs(config, rec.master_id)[index], level);
}

bool DyMaster::checkRedPoint(const DyDataManager& model) const {
  return checkCallRedPoint(model) || checkMasterStarRedPoint(model);
}

bool DyMaster::checkCallRedPoint(const DyDataManager& model) { return model.bagData().hasCompundChip(Define::Chip_Type::MASTER); }

bool DyMaster::checkMasterStarRedPoint(const DyDataManager& model) const {
  return std::any_of(masters_.begin(), masters_.end(),
                     [&](const auto& entry) { return checkOneMasterStarRedPoint(model, entry.first); });
}

bool DyMaster::checkOneMasterStarRedPoint(const DyDataManager& model, int masterId) const {
  const MasterInfo* rec = master(masterId);
  if (rec == nullptr || rec->master_star >= Define::Max_Master_Star) return false;
  const Row chip = ChipData(model).hasTarget(masterId, Define::Chip_Type::MASTER);
  if (!chip) return false;
  const Row next = model.config().row("st_hero_star", rec->master_star + 1);
  if (!next) return false;
  // At star 2 the price is the piece value of row 3; holding exactly that many chips is enough.
  return model.bagData().itemNum(chip.integer("config_id"), Define::Item_Type::CHIP) >= next.integer("piece");
}

}  // namespace app
