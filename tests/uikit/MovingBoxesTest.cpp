// The masks a screenshot takes with it cover only what a player sees move: a node moving under a
// later opaque panel is not seen, and what the panel shows over it is compared.
#include "engine/action/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "support/LayoutCheck.h"
#include "support/MovingBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string listed(const std::vector<engine::Rect>& boxes) {
  std::string out;
  for (const engine::Rect& box : boxes) out += layoutcheck::detail::describe(box) + " ";
  return out;
}

// A pulsing plate of 100 x 100 at (100, 100) under a panel drawn after it: wholly over it, over
// its left half, see-through, or a part of the plate itself.
TEST(MovingBoxes, ANodeMovingUnderALaterOpaquePanelIsMaskedOnlyWhereItShows) {
  struct Case {
    const char* what;
    const char* panel;  // the later panel's fields
    bool panelInsidePlate;
    float maskedFrom, maskedTo;  // along x, the masked part (none when equal)
  };
  const std::vector<Case> cases = {
      {"nothing over it", R"("size": [10, 10], "position": [600, 500], "backgroundOpacity": 255)", false, 100, 200},
      {"an opaque popup over it", R"("size": [400, 300], "position": [50, 50], "backgroundOpacity": 255)", false, 0, 0},
      {"an opaque popup over its left half", R"("size": [100, 300], "position": [50, 50], "backgroundOpacity": 255)", false, 150, 200},
      {"a see-through veil over it", R"("size": [400, 300], "position": [50, 50], "backgroundOpacity": 128)", false, 100, 200},
      {"its own opaque face", R"("size": [100, 100], "position": [0, 0], "backgroundOpacity": 255)", true, 100, 200},
  };
  const auto opaqueShare = [](const std::string&, const engine::Rect&) { return 1.0f; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string panel = std::string(R"({"name": "Panel_over", "anchor": [0, 0], "backgroundColor": "#203040", )") + c.panel + "}";
    const std::string plateChildren = c.panelInsidePlate ? panel : "";
    const std::string laterLayer = c.panelInsidePlate ? "" : ", {\"name\": \"Node_popup\", \"children\": [" + panel + "]}";
    engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
    engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
        {"name": "Node_screen", "children": [
          {"name": "Panel_plate", "size": [100, 100], "anchor": [0, 0], "position": [100, 100],
           "backgroundColor": "#802020", "backgroundOpacity": 255, "children": [)" +
                                                      plateChildren + "]}]}" + laterLayer + "]}}");
    ASSERT_TRUE(layout.ok()) << layout.error;
    layout.root->findByName("Panel_plate")
        ->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::TintTo::create(0.5f, {255, 200, 200}), engine::TintTo::create(0.5f, {255, 255, 255}))));
    const layoutcheck::Overdraw overdraw(*layout.root, {.onScreen = true, .opaqueShare = opaqueShare});
    std::vector<engine::Rect> boxes;
    movingboxes::collect(*layout.root, boxes, {1024, 640}, &overdraw);
    if (c.maskedFrom == c.maskedTo) {
      EXPECT_TRUE(boxes.empty()) << listed(boxes);
      continue;
    }
    ASSERT_FALSE(boxes.empty());
    float from = boxes.front().minX(), to = boxes.front().maxX(), bottom = boxes.front().minY(), top = boxes.front().maxY();
    for (const engine::Rect& box : boxes) {
      from = std::min(from, box.minX()), to = std::max(to, box.maxX());
      bottom = std::min(bottom, box.minY()), top = std::max(top, box.maxY());
    }
    // Read in cells, the masked part reaches at most a cell into the panel.
    EXPECT_NEAR(from, c.maskedFrom, layoutcheck::Overdraw::kCell) << listed(boxes);
    EXPECT_NEAR(to, c.maskedTo, 1) << listed(boxes);
    EXPECT_NEAR(bottom, 100, 1) << listed(boxes);
    EXPECT_NEAR(top, 200, 1) << listed(boxes);
  }
}

// A figure counts by what it draws now: a part faded out (a glow between two flashes, a bone
// showing no picture this frame) is not in its mask, however far it reaches.
TEST(MovingBoxes, AMovingFigureIsMaskedByItsShownPartsOnly) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Node_figure", "position": [100, 100], "children": [
        {"name": "Panel_body", "size": [80, 60], "anchor": [0, 0], "position": [0, 0], "backgroundColor": "#802020",
         "backgroundOpacity": 255},
        {"name": "Panel_glow", "size": [300, 300], "anchor": [0, 0], "position": [-100, -100], "backgroundColor": "#f0f0a0",
         "backgroundOpacity": 255}]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  layout.root->findByName("Panel_glow")->setOpacity(0);
  layout.root->findByName("Node_figure")
      ->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 4}), engine::MoveBy::create(0.5f, {0, -4}))));
  std::vector<engine::Rect> boxes;
  movingboxes::collect(*layout.root, boxes);
  ASSERT_EQ(boxes.size(), 1u) << listed(boxes);
  EXPECT_EQ(layoutcheck::detail::describe(boxes[0]), "[x 100..180, y 100..160]");
}

}  // namespace
