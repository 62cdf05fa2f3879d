#pragma once

#include <optional>

#include "engine/base/Vec2.h"

namespace engine {

class Node;

enum class EdgePin { None, Start, End, Center };  // Start = left / bottom, End = right / top

// How the layout pass places a node inside its parent (see FORMAT.md, "Layout rule").
struct LayoutRule {
  std::optional<float> percentWidth, percentHeight;
  std::optional<float> percentX, percentY;
  bool stretchWidth = false;
  bool stretchHeight = false;
  EdgePin horizontal = EdgePin::None;
  EdgePin vertical = EdgePin::None;
  float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;

  bool empty() const {
    return !percentWidth && !percentHeight && !percentX && !percentY && !stretchWidth &&
           !stretchHeight && horizontal == EdgePin::None && vertical == EdgePin::None;
  }
};

// Places every node below `root` that carries a rule (nodes built from layout files), from the
// root down, against its parent's current content size. The root itself is not moved.
void applyLayout(Node& root);

// Lays the tree below `root` out again after the root's size changed from `before` (a new window
// size): every node with a rule moves and grows by as much as its rule moves and grows it between
// its parent's old and new size. A node that code placed after the first pass keeps its offset
// from where the rule put it, and a node the rule put there lands where a new pass would put it.
void relayout(Node& root, Size before);

// Places one node inside a parent of the given size.
void applyRule(Node& node, const LayoutRule& rule, float parentWidth, float parentHeight);

}  // namespace engine
