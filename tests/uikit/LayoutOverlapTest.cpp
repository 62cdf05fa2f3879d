// Text boxes of the packaged layouts neither cover other texts or buttons nor stick out of the
// node that holds them. The check reads the built node trees, as the client shows them before a
// screen fills in its values.
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Boxes meeting by less than this (in design points) are taken as touching, not overlapping.
constexpr float kTolerance = 1.0f;

struct Placed {
  const engine::Node* node;
  engine::Rect box;  // in the layout root's space
  std::string path;  // node names from the root, for the report
};

engine::Rect worldBox(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  const engine::AffineTransform toWorld = node.nodeToWorldTransform();
  const engine::Vec2 corners[] = {toWorld.apply({0, 0}), toWorld.apply({size.width, 0}),
                                  toWorld.apply({0, size.height}), toWorld.apply({size.width, size.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > kTolerance && h > kTolerance;
}

bool leaves(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.minX() < outer.minX() - kTolerance || inner.maxX() > outer.maxX() + kTolerance ||
         inner.minY() < outer.minY() - kTolerance || inner.maxY() > outer.maxY() + kTolerance;
}

bool isAncestor(const engine::Node* maybeAncestor, const engine::Node* node) {
  for (const engine::Node* p = node->parent(); p != nullptr; p = p->parent())
    if (p == maybeAncestor) return true;
  return false;
}

std::string describe(const engine::Rect& r) {
  std::ostringstream out;
  out << "[x " << r.minX() << ".." << r.maxX() << ", y " << r.minY() << ".." << r.maxY() << "]";
  return out.str();
}

std::string nameOf(const engine::Node& node) { return node.name().empty() ? std::string("(unnamed)") : node.name(); }

// The visible texts and buttons of a tree, with their boxes.
void collect(const engine::Node& node, const std::string& path, std::vector<Placed>& texts,
             std::vector<Placed>& buttons) {
  if (!node.isVisible()) return;
  const std::string here = path.empty() ? nameOf(node) : path + "/" + nameOf(node);
  const auto* text = dynamic_cast<const engine::Text*>(&node);
  if (text != nullptr) texts.push_back({&node, worldBox(node), here});
  if (dynamic_cast<const engine::Button*>(&node) != nullptr) buttons.push_back({&node, worldBox(node), here});
  for (const auto& child : node.children()) collect(*child, here, texts, buttons);
}

// One line per fault: the file, the nodes and their boxes.
std::vector<std::string> layoutFaults(const std::string& file, const engine::Node& root) {
  std::vector<Placed> texts, buttons;
  collect(root, "", texts, buttons);
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Placed& t = texts[i];
    const auto check = [&](const Placed& other, const char* what) {
      if (isAncestor(other.node, t.node) || isAncestor(t.node, other.node)) return;
      if (overlaps(t.box, other.box))
        faults.push_back(file + ": text " + t.path + " " + describe(t.box) + " overlaps " + what + " " + other.path +
                         " " + describe(other.box));
    };
    for (std::size_t j = i + 1; j < texts.size(); ++j) check(texts[j], "text");
    for (const Placed& b : buttons) check(b, "button");
    const engine::Node* parent = t.node->parent();
    if (parent != nullptr && parent->contentSize().width > 0 && parent->contentSize().height > 0) {
      const engine::Rect outer = worldBox(*parent);
      if (leaves(t.box, outer))
        faults.push_back(file + ": text " + t.path + " " + describe(t.box) + " leaves its parent " + describe(outer));
    }
  }
  return faults;
}

TEST(LayoutOverlaps, NoTextCoversAnotherTextOrAButtonOrLeavesItsParent) {
  const fs::path root = fs::path(PET_SOURCE_DIR) / "res" / "layouts";
  engine::LayoutLoader loader(engine::folderResolver(root.string()));
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
    engine::LoadedLayout layout = loader.load(name);
    if (!layout.ok()) continue;  // reported by the build check of every layout
    for (std::string& fault : layoutFaults("res/layouts/" + name + ".json", *layout.root)) faults.push_back(std::move(fault));
  }
  std::string report;
  for (const std::string& fault : faults) report += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << report;
}

// The check itself, on a small layout with one fault of each kind.
TEST(LayoutOverlaps, TheCheckNamesTheFileTheNodesAndTheirBoxes) {
  engine::LayoutLoader loader([](const std::string&) { return std::optional<std::string>(); });
  engine::LoadedLayout layout = loader.loadFromText(R"({"version": 1, "root": {"name": "Node_root", "children": [
      {"name": "Image_bg", "size": [200, 100], "position": [0, 0], "anchor": [0, 0], "children": [
        {"name": "Text_amount", "text": "123456789", "size": [120, 30], "anchor": [0, 0], "position": [10, 10]},
        {"name": "Button_add", "size": [40, 40], "anchor": [0, 0], "position": [100, 5]},
        {"name": "Text_tail", "text": "x", "size": [60, 20], "anchor": [0, 0], "position": [170, 70]},
        {"name": "Text_hidden", "text": "y", "size": [60, 20], "anchor": [0, 0], "position": [10, 10], "visible": false}
      ]}]}})");
  ASSERT_TRUE(layout.ok()) << layout.error;
  const std::vector<std::string> faults = layoutFaults("t.json", *layout.root);
  ASSERT_EQ(faults.size(), 2u) << (faults.empty() ? "" : faults[0]);
  EXPECT_EQ(faults[0], "t.json: text Node_root/Image_bg/Text_amount [x 10..130, y 10..40] overlaps button "
                       "Node_root/Image_bg/Button_add [x 100..140, y 5..45]");
  EXPECT_EQ(faults[1], "t.json: text Node_root/Image_bg/Text_tail [x 170..230, y 70..90] leaves its parent "
                       "[x 0..200, y 0..100]");
}

}  // namespace
