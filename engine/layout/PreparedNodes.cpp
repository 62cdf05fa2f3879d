/*
 * Flattens a layout's tree of node objects into one vector, where a node holds the place of its
 * first child and a child count, so siblings lie side by side. The constructor fills it by
 * recursion, and child() then reaches a node by adding an index.
 */
#include "engine/layout/PreparedNodes.h"

namespace engine {

PreparedNodes::PreparedNodes(JsonValue root, int maxDepth) : maxDepth_(maxDepth) {
  // The root's slot must exist first, because index() fills a slot that is already there.
  nodes_.emplace_back();
  index(root, 0, 0);
}

const PreparedNodes::Node* PreparedNodes::child(const Node& parent, std::size_t index) const {
  if (!parent.childrenIndexed || index >= parent.childCount) return nullptr;
  return &nodes_[parent.firstChild + index];
}

void PreparedNodes::index(JsonValue json, std::size_t at, int depth) {
  simdjson::dom::object object;
  if (json.get_object().get(object)) return;
  const KeyTable keys = JsonFields::index(object, values_);
  nodes_[at].keys = keys;
  nodes_[at].object = true;
  constexpr LayoutKey kChildren = "children";
  if (depth >= maxDepth_ || !keys.has(kChildren.id())) return;
  simdjson::dom::array children;
  if (values_[keys.index(kChildren.id())].get_array().get(children)) return;
  // The children's places first, then their subtrees: the nodes vector grows meanwhile, so
  // places are kept as numbers.
  const auto first = static_cast<std::uint32_t>(nodes_.size());
  const auto count = static_cast<std::uint32_t>(children.size());
  nodes_[at].firstChild = first;
  nodes_[at].childCount = count;
  nodes_[at].childrenIndexed = true;
  // With the root at 0 and two children, the children take slots 1 and 2 and the first
  // grandchildren start at 3.
  nodes_.resize(nodes_.size() + count);
  std::size_t i = 0;
  for (JsonValue child : children) index(child, first + i++, depth + 1);
}

}  // namespace engine
