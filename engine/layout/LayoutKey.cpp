#include "engine/layout/LayoutKey.h"

namespace engine {
namespace {

constexpr std::size_t kSlots = 512;
constexpr std::uint16_t kEmpty = 0xFFFF;

// From the length and three letters: cheap for any key, and few of the known names share a slot.
constexpr std::size_t slotOf(std::string_view name) {
  const auto at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
  return (name.size() * 61 + at(0) * 7 + at(name.size() / 2) * 13 + at(name.size() - 1) * 3) % kSlots;
}

// Open addressing over the names, built by the compiler.
constexpr std::array<std::uint16_t, kSlots> buildSlots() {
  std::array<std::uint16_t, kSlots> slots{};
  for (auto& s : slots) s = kEmpty;
  for (std::size_t i = 0; i < kLayoutKeyNames.size(); ++i) {
    std::size_t slot = slotOf(kLayoutKeyNames[i]);
    while (slots[slot] != kEmpty) slot = (slot + 1) % kSlots;
    slots[slot] = static_cast<std::uint16_t>(i);
  }
  return slots;
}

constexpr std::array<std::uint16_t, kSlots> kSlotTable = buildSlots();

}  // namespace

std::optional<std::uint8_t> layoutKeyId(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (std::size_t slot = slotOf(name);; slot = (slot + 1) % kSlots) {
    const std::uint16_t id = kSlotTable[slot];
    if (id == kEmpty) return std::nullopt;
    if (kLayoutKeyNames[id] == name) return static_cast<std::uint8_t>(id);
  }
}

}  // namespace engine
