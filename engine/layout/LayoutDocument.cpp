#include "engine/layout/LayoutDocument.h"

#include "engine/json/JsonError.h"
#include "engine/layout/JsonFields.h"
#include "engine/layout/NodeBuilder.h"
#include "engine/layout/TimelineReader.h"

namespace engine {

namespace {

// Why the text is not valid JSON, with the place (the DOM parser says only what went wrong).
std::string whyNotJson(std::string_view text, simdjson::error_code error) {
  const simdjson::padded_string padded(text);
  std::string why = json::findError(padded);
  return why.empty() ? simdjson::error_message(error) : why;
}

}  // namespace

std::shared_ptr<const LayoutDocument> parseLayoutDocument(std::string_view text, const std::string& name) {
  auto document = std::make_shared<LayoutDocument>();
  document->name = name;
  // One parser per thread keeps its buffers from file to file; the document owns its values.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element top;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (auto error = parser.parse_into_document(document->json, bytes, text.size()).get(top)) {
    throw LayoutError(name + ": not valid JSON (" + whyNotJson(text, error) + ")");
  }
  const JsonFields fields(top, name);
  if (const auto version = fields.integer("version"); version && *version != 1) {
    fields.fail("version", "1");
  }
  const auto root = fields.object("root");
  if (!root) fields.fail("root", "the root node object");
  document->root = *root;
  document->nodes.emplace(*root, NodeBuilder::kMaxDepth);
  if (const auto timeline = fields.object("timeline")) {
    document->timeline = std::make_shared<TimelineData>(readTimeline(*timeline, name + ".timeline"));
  }
  return document;
}

}  // namespace engine
