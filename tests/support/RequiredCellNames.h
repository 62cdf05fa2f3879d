#pragma once

#include "app/screens/kit/CellTools.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace support {

// While one stands, a name a cell helper requires and its layout lacks fails the running test,
// naming the layout and the name (the game itself only logs it).
class FailOnMissingCellNames {
 public:
  FailOnMissingCellNames() {
    app::cell::onMissingName([](const std::string& layout, std::string_view name) {
      ADD_FAILURE() << "layout " << layout << " has no node " << name;
    });
  }
  ~FailOnMissingCellNames() { app::cell::onMissingName(nullptr); }
  FailOnMissingCellNames(const FailOnMissingCellNames&) = delete;
  FailOnMissingCellNames& operator=(const FailOnMissingCellNames&) = delete;
};

}  // namespace support
