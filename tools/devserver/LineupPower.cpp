/*
 * Reckons a pet's power by the client's own rule from the attributes in its record and the
 * aptitude in the hero table, loaded once.
 */
#include "LineupPower.h"

#include "TableRows.h"

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/AttrFormulas.h"

namespace devserver {

LineupPower::LineupPower(const std::string& tablesFolder) : heroTable_(readTable(tablesFolder, "st_hero")) {}

std::int64_t LineupPower::of(const pro_hero::heroProto& pet) const {
  // Every attribute entry adds to its kind, as the client's pet record takes them.
  app::Attr attr;
  for (const auto& entry : pet.attrs()) attr.add(entry.attr_id(), static_cast<double>(entry.attr_value()));
  const nlohmann::json* row = findRow(heroTable_, "config_id", pet.hero_id());
  // A kind missing from the table counts with aptitude 0, so it still gets a power from its
  // attributes.
  const double aptitude = row ? static_cast<double>(number(*row, "aptitude")) : 0;
  // The fraction is dropped for each pet, before a lineup is summed.
  return static_cast<std::int64_t>(app::petPower(attr, aptitude));
}

std::int64_t LineupPower::of(const std::vector<const pro_hero::heroProto*>& pets) const {
  std::int64_t sum = 0;
  for (const pro_hero::heroProto* pet : pets)
    if (pet != nullptr) sum += of(*pet);
  return sum;
}

}  // namespace devserver
