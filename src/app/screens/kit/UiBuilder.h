#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/base/Vec2.h"

#include <memory>
#include <string>

namespace engine {
class LayoutLoader;
class Widget;
}  // namespace engine

namespace app {

// Builds screens, popups and cells from layout files (res/layouts/<name>.json through the
// search list) and styles their texts the client's way.
class UiBuilder {
 public:
  UiBuilder();
  ~UiBuilder();

  static UiBuilder& shared();

  // A full-screen layout: root sized to the visible screen, layout pass, text styling,
  // `Node_center` moved to the middle of the screen.
  UiMap createSceneNode(const std::string& layoutName);
  // A list cell: text styling, root replaced by a plain widget; no size change, no layout pass.
  UiMap createCellNode(const std::string& layoutName);
  // As the designer made it.
  UiMap createNoneOutLineNode(const std::string& layoutName);

  void clearCache();

 private:
  UiMap load(const std::string& layoutName);
  std::unique_ptr<engine::LayoutLoader> loader_;
  // Reads the package's copies only, for a downloaded layout that was refused.
  std::unique_ptr<engine::LayoutLoader> packagedLoader_;
};

// A map over an existing node (a nested layout inside a layout).
UiMap createMap(engine::NodePtr root);

// Moves the node's children under a new plain widget that takes the node's place.
std::shared_ptr<engine::Widget> changeNodeToWidget(engine::Node& node);
void changeRootNodeToWidget(UiMap& cellMap);

// Outline and letter spacing for texts not named "..._N"; the designer's title font moves down
// by 2 points; every text gets the client's font.
void setAllTextOutLine(engine::Node& node);

}  // namespace app
