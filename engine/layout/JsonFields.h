#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutError.h"

namespace engine {


// Typed reads of an object's optional keys. A key that is present with the wrong type throws
// LayoutError naming `where` and the key, so bad data never turns into a default silently.
class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string where);

  const nlohmann::json& raw() const { return object_; }
  const std::string& where() const { return where_; }
  bool has(std::string_view key) const;

  std::optional<float> number(std::string_view key) const;
  std::optional<int> integer(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  std::optional<std::string> text(std::string_view key) const;
  // [a, b]; with allowScalar a single number n reads as [n, n].
  std::optional<std::pair<float, float>> pair(std::string_view key, bool allowScalar = false) const;
  // [a, b] where either component may be null.
  std::optional<std::pair<std::optional<float>, std::optional<float>>> optionalPair(
      std::string_view key) const;
  // [l, t, r, b].
  std::optional<std::array<float, 4>> quad(std::string_view key) const;
  // "#RRGGBB" or [r, g, b].
  std::optional<std::array<unsigned char, 3>> colour(std::string_view key) const;
  const nlohmann::json* object(std::string_view key) const;
  const nlohmann::json* array(std::string_view key) const;

  [[noreturn]] void fail(std::string_view key, std::string_view expected) const;

 private:
  const nlohmann::json* find(std::string_view key) const;

  // The members of a small object, gathered once: layout nodes are asked for many keys they
  // mostly lack, and a short contiguous scan answers that faster than the ordered map.
  struct Member {
    std::string_view key;
    const nlohmann::json* value;
  };
  static constexpr std::size_t kScanned = 16;

  const nlohmann::json& object_;
  std::string where_;
  std::array<Member, kScanned> members_{};
  std::size_t memberCount_ = 0;
  bool large_ = false;
};

// Reads a colour value (not a key) in either form; empty when malformed.
std::optional<std::array<unsigned char, 3>> readColour(const nlohmann::json& value);

}  // namespace engine
