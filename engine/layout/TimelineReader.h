#pragma once

#include <string>

#include "engine/layout/JsonFields.h"
#include "engine/layout/Timeline.h"

namespace engine {

// Reads the "timeline" object of a layout file; throws LayoutError on bad data.
TimelineData readTimeline(JsonValue json, const std::string& where);

}  // namespace engine
