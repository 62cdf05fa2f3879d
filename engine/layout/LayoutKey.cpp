#include "engine/layout/LayoutKey.h"

namespace engine {
namespace {

constexpr std::size_t kSlots = 256;
constexpr std::uint8_t kEmpty = 0xFF;

constexpr std::size_t slotOf(std::string_view name) {
  std::size_t h = name.size() * 131;
  for (const char c : name) h = h * 31 + static_cast<unsigned char>(c);
  return h % kSlots;
}

// Open addressing over the names, built by the compiler.
constexpr std::array<std::uint8_t, kSlots> buildSlots() {
  std::array<std::uint8_t, kSlots> slots{};
  for (auto& s : slots) s = kEmpty;
  for (std::size_t i = 0; i < kLayoutKeyNames.size(); ++i) {
    std::size_t slot = slotOf(kLayoutKeyNames[i]);
    while (slots[slot] != kEmpty) slot = (slot + 1) % kSlots;
    slots[slot] = static_cast<std::uint8_t>(i);
  }
  return slots;
}

constexpr std::array<std::uint8_t, kSlots> kSlotTable = buildSlots();

}  // namespace

std::optional<std::uint8_t> layoutKeyId(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (std::size_t slot = slotOf(name);; slot = (slot + 1) % kSlots) {
    const std::uint8_t id = kSlotTable[slot];
    if (id == kEmpty) return std::nullopt;
    if (kLayoutKeyNames[id] == name) return id;
  }
}

}  // namespace engine
