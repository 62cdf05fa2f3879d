#pragma once

#include "UiKitData.h"

#include "app/screens/kit/KitRoutes.h"

#include <string>
#include <vector>

namespace uikit {

// The kit over fixture data, with the routes of the notice popups recorded.
class TipsTest : public UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    app::kitRoutes() = {};
    app::kitRoutes().enterScene = [this](std::string_view name) { scenes.emplace_back(name); };
    connectItemInfo();
  }
  void TearDown() override {
    app::kitRoutes() = {};
    UiKitDataTest::TearDown();
  }
  // The popup of that class added last to the running scene, or null.
  template <class Popup>
  Popup* shown() {
    auto found = onScene<Popup>();
    return found.empty() ? nullptr : found.back();
  }
  std::vector<std::string> scenes;
};

}  // namespace uikit
