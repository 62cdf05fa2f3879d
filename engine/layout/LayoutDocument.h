#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "engine/layout/PreparedNodes.h"
#include "engine/layout/Timeline.h"

namespace engine {

// One parsed layout file, shared by every tree built from it.
struct LayoutDocument {
  std::string name;
  simdjson::dom::document json;                  // the parsed file; values point into it
  simdjson::dom::element root;                   // the root node object
  std::optional<PreparedNodes> nodes;            // the node objects, indexed
  std::shared_ptr<const TimelineData> timeline;  // null when the file has none
};

// Parses and checks the outer shape of a layout file; throws LayoutError.
std::shared_ptr<const LayoutDocument> parseLayoutDocument(std::string_view text, const std::string& name);

}  // namespace engine
