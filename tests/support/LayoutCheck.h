#pragma once

// The layout check that every packaged layout and every screenshot passes: no text over another
// text or a button, no text out of its box, no widget off the 1024 x 640 screen, no button
// without a visible picture or label. Each fault is one line naming the nodes (their path of
// names from the root) and their boxes.
//
// On a whole screen (`onScreen`), a node that covers the screen with a backdrop or a picture
// (a popup's dim layer, a scene's background) hides what was drawn before it: only what a
// player can see is checked against each other. Nodes inside a clipping frame (lists, scroll
// views) are checked against that frame instead of the screen.

#include "engine/platform/FileUtils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildClipper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace layoutcheck {

struct Options {
  bool onScreen = false;                // a running scene, not a layout file alone
  engine::Size screen{1024, 640};
};

namespace detail {

// Boxes meeting by less than this (in design points) are taken as touching, not overlapping.
constexpr float kTolerance = 1.0f;
// Covers and backdrops at least this opaque hide what lies under them.
constexpr int kCoverOpacity = 60;

struct Placed {
  const engine::Node* node;
  engine::Rect box;  // in world space
  std::string path;
};

inline engine::Rect worldBox(const engine::Node& node) {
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

inline bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > kTolerance && h > kTolerance;
}

inline bool leaves(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.minX() < outer.minX() - kTolerance || inner.maxX() > outer.maxX() + kTolerance ||
         inner.minY() < outer.minY() - kTolerance || inner.maxY() > outer.maxY() + kTolerance;
}

// Inside the screen along an axis, or wider than it on both sides (a background, a map).
inline bool fitsAxis(float min, float max, float extent) {
  return (min >= -kTolerance && max <= extent + kTolerance) || (min <= kTolerance && max >= extent - kTolerance);
}

inline bool isAncestor(const engine::Node* maybeAncestor, const engine::Node* node) {
  for (const engine::Node* p = node->parent(); p != nullptr; p = p->parent())
    if (p == maybeAncestor) return true;
  return false;
}

inline std::string describe(const engine::Rect& r) {
  std::ostringstream out;
  out << "[x " << r.minX() << ".." << r.maxX() << ", y " << r.minY() << ".." << r.maxY() << "]";
  return out.str();
}

inline std::string nameOf(const engine::Node& node) {
  return node.name().empty() ? std::string("(unnamed)") : node.name();
}

inline bool pictureShows(const std::string& image) {
  return !image.empty() && engine::FileUtils::shared().exists(image);
}

// Something a player sees on the node itself or below it: a picture, a text, a filled box.
inline bool showsSomething(const engine::Node& node) {
  for (const auto& child : node.children()) {
    if (!child->isVisible() || child->opacity() == 0) continue;
    if (const auto* text = dynamic_cast<const engine::Text*>(child.get()); text && !text->string().empty()) return true;
    if (const auto* image = dynamic_cast<const engine::ImageView*>(child.get()); image && pictureShows(image->image()))
      return true;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && pictureShows(sprite->imageName()))
      return true;
    if (dynamic_cast<const engine::ColorLayer*>(child.get()) != nullptr) return true;
    if (showsSomething(*child)) return true;
  }
  return false;
}

// A node that covers the whole screen with something opaque enough to hide what lies under it.
inline bool coversScreen(const engine::Node& node, const Options& options) {
  if (!options.onScreen || node.opacity() < kCoverOpacity) return false;
  bool paints = false;
  if (const auto* panel = dynamic_cast<const engine::Panel*>(&node))
    paints = panel->backgroundColor() && panel->backgroundOpacity() >= kCoverOpacity;
  else if (const auto* image = dynamic_cast<const engine::ImageView*>(&node))
    paints = pictureShows(image->image());
  else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node))
    paints = pictureShows(sprite->imageName());
  else
    paints = dynamic_cast<const engine::ColorLayer*>(&node) != nullptr;
  if (!paints) return false;
  const engine::Rect box = worldBox(node);
  return box.minX() <= kTolerance && box.minY() <= kTolerance && box.maxX() >= options.screen.width - kTolerance &&
         box.maxY() >= options.screen.height - kTolerance;
}

struct Walk {
  const Options& options;
  std::vector<Placed> texts, buttons;
  std::vector<std::string> faults;

  void visit(const engine::Node& node, const std::string& path, bool clipped, const engine::Rect& frame) {
    if (!node.isVisible() || node.opacity() == 0) return;
    const std::string here = path.empty() ? nameOf(node) : path + "/" + nameOf(node);
    if (coversScreen(node, options)) {
      texts.clear();
      buttons.clear();
    }
    const engine::Rect box = worldBox(node);
    const bool sized = box.size.width > 0 && box.size.height > 0;
    // What a clipping frame has scrolled wholly out of it is not drawn.
    const bool hidden = clipped && !overlaps(box, frame);
    const auto* text = dynamic_cast<const engine::Text*>(&node);
    if (text != nullptr && !text->string().empty() && !hidden) {
      texts.push_back({&node, box, here});
      // The lines as laid out, whatever the box: their widest width and their total height.
      const engine::Size area = text->textAreaSize();
      const engine::TextLayout& layout = text->textLayout();
      engine::Size lines{0, layout.lineHeight * static_cast<float>(layout.lines.size())};
      for (const engine::LayoutLine& line : layout.lines) lines.width = std::max(lines.width, line.width);
      // A glyph's side bearing past a tight box is not seen; a quarter of the font size is.
      const float slack = std::max(kTolerance, text->fontSize() / 4);
      if ((area.width > 0 && lines.width > area.width + slack) || (area.height > 0 && lines.height > area.height + slack))
        faults.push_back("text " + here + " " + describe(box) + " runs out of its box: its lines need " +
                         std::to_string(static_cast<int>(lines.width)) + " x " +
                         std::to_string(static_cast<int>(lines.height)));
    }
    if (const auto* button = dynamic_cast<const engine::Button*>(&node); button && sized && !hidden) {
      buttons.push_back({&node, box, here});
      if (!pictureShows(button->currentImage()) && button->titleText().empty() && !showsSomething(node))
        faults.push_back("button " + here + " " + describe(box) + " shows neither a picture nor a label");
    }
    // What a clipping frame holds may scroll out of it; the frame itself must be on the screen.
    if (options.onScreen && !clipped && sized && dynamic_cast<const engine::Widget*>(&node) != nullptr &&
        !(fitsAxis(box.minX(), box.maxX(), options.screen.width) && fitsAxis(box.minY(), box.maxY(), options.screen.height)))
      faults.push_back("widget " + here + " " + describe(box) + " is off the screen");
    const auto* clipper = dynamic_cast<const engine::ChildClipper*>(&node);
    const bool clips = clipper != nullptr && clipper->clipsChildren();
    for (const auto& child : node.children()) visit(*child, here, clipped || clips, clips ? box : frame);
  }
};

}  // namespace detail

// One line per fault, each starting with `where`.
inline std::vector<std::string> faults(const std::string& where, const engine::Node& root, const Options& options = {}) {
  using namespace detail;
  Walk walk{options, {}, {}, {}};
  std::vector<std::string> found;
  walk.visit(root, "", false, {{0, 0}, options.screen});
  for (std::string& fault : walk.faults) found.push_back(where + ": " + fault);
  for (std::size_t i = 0; i < walk.texts.size(); ++i) {
    const Placed& t = walk.texts[i];
    const auto check = [&](const Placed& other, const char* what) {
      if (isAncestor(other.node, t.node) || isAncestor(t.node, other.node)) return;
      if (overlaps(t.box, other.box))
        found.push_back(where + ": text " + t.path + " " + describe(t.box) + " overlaps " + what + " " + other.path + " " +
                        describe(other.box));
    };
    for (std::size_t j = i + 1; j < walk.texts.size(); ++j) check(walk.texts[j], "text");
    for (const Placed& b : walk.buttons) check(b, "button");
    // A clipping frame's content may scroll beyond it; a plain container draws no box of its
    // own (a popup's root spans the screen from its centre), so a text past it shows nothing wrong.
    const engine::Node* parent = t.node->parent();
    const auto* clipper = dynamic_cast<const engine::ChildClipper*>(parent);
    const bool drawsBox = dynamic_cast<const engine::Widget*>(parent) != nullptr ||
                          dynamic_cast<const engine::Sprite*>(parent) != nullptr ||
                          dynamic_cast<const engine::ColorLayer*>(parent) != nullptr;
    if (parent != nullptr && drawsBox && parent->contentSize().width > 0 && parent->contentSize().height > 0 &&
        !(clipper != nullptr && clipper->clipsChildren())) {
      const engine::Rect outer = worldBox(*parent);
      if (leaves(t.box, outer))
        found.push_back(where + ": text " + t.path + " " + describe(t.box) + " leaves its parent " + describe(outer));
    }
  }
  return found;
}

inline std::string report(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& fault : faults) out += fault + "\n";
  return out;
}

}  // namespace layoutcheck
