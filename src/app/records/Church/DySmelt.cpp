/*
 * Groups the st_smelt rows by target_tag; without the table the map stays empty, since the reset
 * comes first.
 */
#include "app/records/Church/DySmelt.h"

#include "app/records/DataCenter/ConfigData.h"

namespace app {

void DySmelt::init(const ConfigData& config) {
  reset();
  const Table* table = config.index("st_smelt").table();
  if (table == nullptr) return;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    target_res[row.integer("target_tag")].push_back(row);
  }
}

}  // namespace app
