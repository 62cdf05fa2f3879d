#include "engine/layout/LayoutDocument.h"

#include "engine/layout/JsonFields.h"
#include "engine/layout/TimelineReader.h"

namespace engine {

std::shared_ptr<const LayoutDocument> parseLayoutDocument(std::string_view text, const std::string& name) {
  auto document = std::make_shared<LayoutDocument>();
  document->name = name;
  try {
    document->json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw LayoutError(name + ": not valid JSON (" + e.what() + ")");
  }
  const JsonFields fields(document->json, name);
  if (const auto version = fields.integer("version"); version && *version != 1) {
    fields.fail("version", "1");
  }
  if (!fields.object("root")) fields.fail("root", "the root node object");
  if (const auto* timeline = fields.object("timeline")) {
    document->timeline = std::make_shared<TimelineData>(readTimeline(*timeline, name + ".timeline"));
  }
  return document;
}

}  // namespace engine
