#pragma once

// What a player sees of a feature's help button: the help popup, showing the text of that
// feature's help id and none of the others.

#include "login/ClientDriver.h"

#include "app/screens/Bag/DecHelpLayer.h"
#include "app/screens/kit/KitData.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>

namespace featurehelp {

// The help layout's text of help id 6 to 15.
inline std::string textOf(int helpId) { return "Text_help_" + std::to_string(helpId - 5) + "_N"; }

// Waits for the help popup to show the text of `helpId` (6 to 15) and expects the texts of the
// other ids hidden; answers the popup, or null (with a failure) when it did not come.
inline app::DecHelpLayer* expectShown(logintest::ClientDriver& driver, int helpId) {
  if (!driver.runUntil([&] { return driver.find(textOf(helpId)) != nullptr; }, 60)) {
    ADD_FAILURE() << "no help text of id " << helpId;
    return nullptr;
  }
  driver.settle();
  engine::Node* help = driver.find(textOf(helpId));
  while (help != nullptr && dynamic_cast<app::DecHelpLayer*>(help) == nullptr) help = help->parent();
  if (help == nullptr) {
    ADD_FAILURE() << "the help text belongs to no help popup";
    return nullptr;
  }
  for (int id = 6; id <= 15; ++id) {
    engine::Node* text = app::findBelow(*help, textOf(id));
    if (text == nullptr) {
      ADD_FAILURE() << "no help text of id " << id;
      continue;
    }
    EXPECT_EQ(text->isVisible(), id == helpId) << id;
  }
  return static_cast<app::DecHelpLayer*>(help);
}

}  // namespace featurehelp
