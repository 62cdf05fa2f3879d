/*
 * Holds the player texts as one JSON tree and answers lookups by walking it one key at a time.
 * load checks the whole tree before it replaces the old one, so the readers meet nothing but
 * objects and strings. A lookup that ends anywhere but on a string is logged and gives an empty
 * text.
 */
#include "app/base/Language.h"

#include "engine/base/Log.h"

namespace app {
namespace {

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

// Every leaf must be a text and every inner entry an object, so readers never meet a number
// where they expect a text.
bool wellFormed(const nlohmann::json& node, int depth) {
  // The root is depth 0 and objects may go down to depth 2, so the deepest text sits at depth 3:
  // handBook, color, 6. A bare string as the root is refused.
  if (node.is_string()) return depth > 0;
  if (!node.is_object() || depth > 2) return false;
  for (const auto& [key, value] : node.items()) {
    if (!wellFormed(value, depth + 1)) return false;
  }
  return true;
}

}  // namespace

bool Language::load(std::string_view jsonText, std::string* error) {
  nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
  if (parsed.is_discarded()) {
    if (error) *error = "texts: not valid JSON";
    return false;
  }
  if (!parsed.is_object() || !wellFormed(parsed, 0)) {
    if (error) *error = "texts: every entry must be a text, a list or a group of texts";
    return false;
  }
  // References handed out earlier point into the old tree and end here.
  root_ = std::move(parsed);
  return true;
}

// Null passes straight through, so nested calls need no check between steps.
const nlohmann::json* Language::child(const nlohmann::json* node, std::string_view key) {
  if (node == nullptr || !node->is_object()) return nullptr;
  auto it = node->find(key);
  return it == node->end() ? nullptr : &*it;
}

const std::string& Language::textOf(const nlohmann::json* node, std::string_view path) const {
  if (node != nullptr && node->is_string()) return node->get_ref<const std::string&>();
  engine::logOnce(engine::LogLevel::Warning, "text:" + std::string(path), "missing text " + std::string(path));
  return emptyText();
}

const std::string& Language::text(std::string_view name) const { return textOf(child(&root_, name), name); }

const std::string& Language::text(std::string_view group, std::string_view key) const {
  return textOf(child(child(&root_, group), key), std::string(group) + "." + std::string(key));
}

const std::string& Language::item(std::string_view list, long long index) const {
  const std::string key = std::to_string(index);
  return textOf(child(child(&root_, list), key), std::string(list) + "[" + key + "]");
}

const std::string& Language::item(std::string_view group, std::string_view key, long long index) const {
  const std::string number = std::to_string(index);
  // For ("handBook", "color", 6) the last key is "6" and a miss is logged as handBook.color[6].
  return textOf(child(child(child(&root_, group), key), number),
                std::string(group) + "." + std::string(key) + "[" + number + "]");
}

// Looks at top-level names and is also true for a list or a group.
bool Language::has(std::string_view name) const { return child(&root_, name) != nullptr; }

}  // namespace app
