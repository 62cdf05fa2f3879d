#pragma once

#include "app/records/DataCenter/ConfigData.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace app::test {

// The packaged tables (res/data) as the client loads them, loaded once a test program.
inline const ConfigData& packagedTables() {
  static const ConfigData* config = [] {
    auto* c = new ConfigData;
    const auto result = c->init(folderSource(testsupport::sourceDir() + "/res/data"));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

}  // namespace app::test
