#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/layout/LayoutRule.h"

namespace engine {

// Reads a node's "layout" object; throws LayoutError.
LayoutRule readLayoutRule(const nlohmann::json& json, const std::string& where);

}  // namespace engine
