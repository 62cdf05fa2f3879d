#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/layout/Timeline.h"

namespace engine {

// Reads the "timeline" object of a layout file; throws LayoutError on bad data.
TimelineData readTimeline(const nlohmann::json& json, const std::string& where);

}  // namespace engine
