#pragma once

#include "app/screens/kit/CellTools.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace support {

// While one stands, a name a cell helper requires and its layout lacks fails the running test,
// naming the layout and the name (the game itself only logs it); the hook it replaced comes
// back when it ends.
class FailOnMissingCellNames {
 public:
  FailOnMissingCellNames()
      : earlier_(app::cell::onMissingName([](const std::string& layout, std::string_view name) {
          ADD_FAILURE() << "layout " << layout << " has no node " << name;
        })) {}
  ~FailOnMissingCellNames() { app::cell::onMissingName(std::move(earlier_)); }
  FailOnMissingCellNames(const FailOnMissingCellNames&) = delete;
  FailOnMissingCellNames& operator=(const FailOnMissingCellNames&) = delete;

 private:
  app::cell::MissingName earlier_;
};

// Makes a missing required name a failure in every test of the program. The fixtures that build
// screens in the test's own process (the client driver, the widget and data fixtures, the battle
// world) call it while the program starts, so that every program linking one of them holds its
// cells to their layouts; the first call registers, later ones do nothing.
inline bool failOnMissingCellNamesInEveryTest() {
  class Everywhere : public ::testing::Environment {
   public:
    void SetUp() override { failing_.emplace(); }
    void TearDown() override { failing_.reset(); }

   private:
    std::optional<FailOnMissingCellNames> failing_;
  };
  static const bool registered = (::testing::AddGlobalTestEnvironment(new Everywhere), true);
  return registered;
}

}  // namespace support
