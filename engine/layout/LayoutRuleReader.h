#pragma once

#include <string>

#include "engine/layout/JsonFields.h"
#include "engine/layout/LayoutRule.h"

namespace engine {

// Reads a node's "layout" object; throws LayoutError.
LayoutRule readLayoutRule(JsonValue json, const std::string& where);
LayoutRule readLayoutRule(JsonValue json, const LayoutPlace& place);

}  // namespace engine
