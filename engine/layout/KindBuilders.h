#pragma once

#include <memory>
#include <type_traits>

#include "engine/layout/DesignedNode.h"
#include "engine/layout/NodeKind.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {

class JsonFields;

// A node just made, with what it is besides a Node known from its class (no casts needed).
struct BuiltNode {
  template <class T>
  BuiltNode(std::shared_ptr<Designed<T>> made) : widget(widgetOf(made.get())), designed(made.get()), node(std::move(made)) {}
  // A node of any class (a nested layout's root): asked at run time.
  explicit BuiltNode(NodePtr made);

  Widget* widget = nullptr;
  DesignedNode* designed = nullptr;
  NodePtr node;

 private:
  template <class T>
  static Widget* widgetOf(T* node) {
    if constexpr (std::is_base_of_v<Widget, T>) return node;
    return nullptr;
  }
};

// Makes a node of a kind (any kind but Nested) carrying DesignedNode data, with the kind's own
// keys applied; throws LayoutError on bad values.
BuiltNode buildKindNode(NodeKind kind, const JsonFields& fields);

// Keys that need the node's final size (scroll views' inner size), applied after it is placed;
// `node` was made by buildKindNode for `kind`.
void applyKindSizedKeys(NodeKind kind, Node& node, const JsonFields& fields);

}  // namespace engine
