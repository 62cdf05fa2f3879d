#pragma once

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ServerRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app::test {

// The sample tables, with the battle tables of the test folder in front.
TableSource sampleSource();
const ConfigData& sampleConfig();

// A data model over the sample tables whose services record what they are asked to do.
class DataTest : public ::testing::Test {
 protected:
  DataTest();

  DyDataManager model;
  std::vector<std::string> events, toasts, scenes, sent;
  std::vector<int> batchUse, pendingGoods;
  NavigationJump jump;
  std::int64_t now = 1000000;
  std::int64_t visited = 0;
};

}  // namespace app::test

namespace app::test {

// Messages as the server sends them, with the fields the tests set.
ProtoHero petMessage(std::int64_t uniqueId, std::int64_t staticId, int level = 1, int position = 0);
ProtoTreasure treasureMessage(std::int64_t uniqueId, std::int64_t staticId, int position = 0, int level = 1,
                              std::int64_t exp = 0, int refine = 0);

}  // namespace app::test

namespace app::test {

// A table holder where every table is empty, except the files given.
ConfigData configWith(const std::map<std::string, std::string>& files);

}  // namespace app::test

namespace app::test {

// A cell with its kind, as text; lists item by item.
std::string describe(const Table& table, const Cell& cell);

}  // namespace app::test
