#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/layout/JsonFields.h"
#include "engine/layout/NodeKind.h"
#include "engine/scene/Node.h"

namespace engine {

using NameMap = std::map<std::string, std::weak_ptr<Node>, std::less<>>;

// Where nested layouts (ProjectNode_/FileNode_) come from.
class NestedLayoutSource {
 public:
  virtual ~NestedLayoutSource() = default;
  // The built root of layout `file`; throws LayoutError.
  virtual NodePtr buildNested(const std::string& file, const std::string& where) = 0;
};

// Turns the node objects of one layout file into nodes, recording their names.
class NodeBuilder {
 public:
  NodeBuilder(NestedLayoutSource& nested, NameMap& names) : nested_(nested), names_(names) {}

  // Deeper trees are refused rather than built on an ever deeper stack.
  static constexpr int kMaxDepth = 128;

  // `where` names the node in error messages ("file:Node_root/Button_ok").
  NodePtr buildTree(JsonValue json, const std::string& where);

 private:
  NodePtr buildTree(JsonValue json, const LayoutPlace& place);
  static NodeKind kindOf(const JsonFields& fields, const std::string& name);
  NodePtr buildNested(const JsonFields& fields);
  void addChildren(NodeKind kind, Node& parent, const JsonFields& fields, const LayoutPlace& place);

  NestedLayoutSource& nested_;
  NameMap& names_;
  int depth_ = 0;
};

}  // namespace engine
