#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/layout/JsonFields.h"

namespace engine {

// The node objects of a parsed layout file with their keys indexed once, in a tree that follows
// the file's "children" arrays, so every tree built from the cached file reads its keys by
// number. It only indexes: whatever is wrong with a node is still found, and reported, while
// building, as for a file read anew.
class PreparedNodes {
 public:
  struct Node {
    KeyTable keys;
    std::uint32_t firstChild = 0;
    std::uint32_t childCount = 0;
    bool object = false;           // false: not an object, the builder reports it
    bool childrenIndexed = false;  // false below the deepest level a tree may have
  };

  // `maxDepth` is the depth below which the builder refuses children anyway.
  PreparedNodes(JsonValue root, int maxDepth);

  const Node& root() const { return nodes_.front(); }
  // Child `index` of a node, or null when it was not indexed.
  const Node* child(const Node& parent, std::size_t index) const;
  // Fields over a prepared node object.
  JsonFields fields(const Node& node, JsonValue json, const LayoutPlace& place) const {
    return JsonFields(json, node.keys, values_.data(), place);
  }

 private:
  void index(JsonValue json, std::size_t at, int depth);

  int maxDepth_;
  std::vector<Node> nodes_;
  std::vector<JsonValue> values_;
};

}  // namespace engine
