#pragma once

#include "engine/layout/NodeKind.h"
#include "engine/scene/Node.h"

namespace engine {

class JsonFields;

// Makes a node of a kind (any kind but Nested) carrying DesignedNode data, with the kind's own
// keys applied; throws LayoutError on bad values.
NodePtr buildKindNode(NodeKind kind, const JsonFields& fields);

// Keys that need the node's final size (scroll views' inner size), applied after it is placed;
// `node` was made by buildKindNode for `kind`.
void applyKindSizedKeys(NodeKind kind, Node& node, const JsonFields& fields);

}  // namespace engine
