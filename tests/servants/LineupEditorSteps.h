#pragma once

// Steps of a player through the earlier design's lineup editor, for the end-to-end tests of
// the battle entries that open it.
#include "login/ClientDriver.h"

#include "app/screens/Team/TeamLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace servants_test {

inline app::TeamLayer* findEditor(engine::Node& node) {
  if (auto* editor = dynamic_cast<app::TeamLayer*>(&node)) return editor->parent() ? editor : nullptr;
  for (const auto& child : node.children())
    if (auto* found = findEditor(*child)) return found;
  return nullptr;
}

inline app::TeamLayer* openEditor() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  return scene ? findEditor(*scene) : nullptr;
}

// Waits for the editor, makes a lineup where the cache left none (the first master, the first
// `servants` servants of the list), confirms it and takes the offered automatic link. False
// when a step cannot be taken.
inline bool confirmLineup(logintest::ClientDriver& driver, int servants = 1) {
  if (!driver.runUntil([] { return openEditor() != nullptr; }, 600)) return false;
  driver.settle();
  app::TeamLayer* editor = openEditor();
  if (!editor->getTeamData().master) {
    const auto* masters = editor->masterList();
    if (masters == nullptr || masters->pages().empty() || masters->page(0)->children().empty()) return false;
    if (!driver.tap(*app::findBelow(*masters->page(0)->children().front(), "Image_headIcon"))) return false;
  }
  if (!editor->hasSelectedHero()) {
    if (!driver.tap("CheckBox_servant")) return false;
    driver.settle();
    const auto* list = editor->heroList();
    if (list == nullptr || list->pages().empty()) return false;
    const auto& cells = list->page(0)->children();
    for (int i = 0; i < servants && i < static_cast<int>(cells.size()); ++i)
      if (!driver.tap(*app::findBelow(*cells[static_cast<std::size_t>(i)], "Image_headIcon"))) return false;
  }
  const bool linked = editor->link().has_value();
  if (!driver.tap(*editor->uimap().find(editor->type() == app::TeamLayer::Type_PVE || editor->type() == app::TeamLayer::Type_Tower
                                            ? "Button_fight" : "Button_save")))
    return false;
  if (linked) return true;
  if (!driver.runUntil([&] { return driver.alertShown(); }, 120)) return false;
  return driver.answer("Button_YES");
}

}  // namespace servants_test
