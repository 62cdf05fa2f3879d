#pragma once

#include "login/ClientDriver.h"

#include "app/screens/Friends/LookFriendLayer.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace rank_rows {

// Taps the look button of the first row below `board` and expects a player card to open over
// the board's layer, asking the server for that row's player. Where the server knows the player
// (`known`), the card fills in with the name the row shows; otherwise it says so and goes.
inline void expectLookOpensTheRowsCard(logintest::ClientDriver& driver, engine::Node& board, const std::string& nameText,
                                       bool known) {
  engine::Node* look = board.findByName("Button_lingqu");
  ASSERT_NE(look, nullptr) << "no row with a look button";
  engine::Node* row = look->parent();
  while (row != nullptr && row->findAs<engine::Text>(nameText) == nullptr) row = row->parent();
  ASSERT_NE(row, nullptr) << "the look button's row names no player";
  const std::string name = row->findAs<engine::Text>(nameText)->string();
  ASSERT_FALSE(name.empty());
  ASSERT_TRUE(driver.tap(*look));
  auto card = [&]() -> app::LookFriendLayer* {
    for (engine::Node* at = &board; at != nullptr; at = at->parent())
      for (const auto& child : at->children())
        if (auto* found = dynamic_cast<app::LookFriendLayer*>(child.get())) return found;
    return nullptr;
  };
  ASSERT_NE(card(), nullptr) << "no card over the board";
  if (!known) {
    EXPECT_TRUE(driver.runUntil([&] { return card() == nullptr; }, 300)) << "the card of an unknown player goes";
    return;
  }
  ASSERT_TRUE(driver.runUntil([&] { return card() == nullptr || card()->record().name == name; }, 300));
  ASSERT_NE(card(), nullptr) << "the card of " << name << " went";
  EXPECT_EQ(card()->record().name, name);
  card()->removeFromParent();
  driver.settle();
}

}  // namespace rank_rows
