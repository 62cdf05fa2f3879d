#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace app {

// The player texts, read-only once loaded. Entries are single texts, lists (number -> text,
// written as an object with number keys, so lists may start at 0 or 1 or be sparse) and groups
// (key -> text or key -> list). Format texts are filled with fillText, never with printf.
// A missing text reads as "" and is reported once, so a gap in the texts never stops a screen.
class Language {
 public:
  Language() = default;

  // Parses the texts file; on bad input returns false with `error` set and keeps the texts held.
  bool load(std::string_view jsonText, std::string* error);

  const std::string& text(std::string_view name) const;
  const std::string& text(std::string_view group, std::string_view key) const;
  const std::string& item(std::string_view list, long long index) const;
  const std::string& item(std::string_view group, std::string_view key, long long index) const;

  bool has(std::string_view name) const;

 private:
  const std::string& textOf(const nlohmann::json* node, std::string_view path) const;
  static const nlohmann::json* child(const nlohmann::json* node, std::string_view key);

  nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace app
