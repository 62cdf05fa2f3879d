/*
 * Reads a named whole-number constant from the config, giving 0 while no data model is set.
 */
#include "app/screens/kit/KitConst.h"

#include "app/records/DataCenter/ConstInteger.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/KitData.h"

namespace app {

int kitConstInt(std::string_view key) {
  DyDataManager* model = kitModel();
  return model ? constInteger(model->config(), key).value_or(0) : 0;
}

}  // namespace app
