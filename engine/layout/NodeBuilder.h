#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/layout/JsonFields.h"
#include "engine/layout/NodeKind.h"
#include "engine/layout/PreparedNodes.h"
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
  // `prepared`, when given, indexes the node objects of the file being built (its root is the
  // tree's root); it must outlive the builder.
  NodeBuilder(NestedLayoutSource& nested, NameMap& names, const PreparedNodes* prepared = nullptr)
      : nested_(nested), names_(names), prepared_(prepared) {}

  // Deeper trees are refused rather than built on an ever deeper stack.
  static constexpr int kMaxDepth = 128;

  // `where` names the node in error messages ("file:Node_root/Button_ok").
  NodePtr buildTree(JsonValue json, const std::string& where);

 private:
  using Prepared = PreparedNodes::Node;
  NodePtr buildTree(JsonValue json, const Prepared* prepared, const LayoutPlace& place);
  JsonFields fieldsOf(JsonValue json, const Prepared* prepared, const LayoutPlace& place) const;
  static NodeKind kindOf(const JsonFields& fields, std::string_view name);
  NodePtr buildNested(const JsonFields& fields);
  void addChildren(NodeKind kind, Node& parent, const JsonFields& fields, const Prepared* prepared,
                   const LayoutPlace& place);

  NestedLayoutSource& nested_;
  NameMap& names_;
  const PreparedNodes* prepared_;
  int depth_ = 0;
};

}  // namespace engine
