#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The keys of layout files that the builders read, each with a small number. A parsed file's
// objects are indexed by these numbers once, so reading a key while building is a bit test
// instead of a string search.
inline constexpr std::array<std::string_view, 92> kLayoutKeyNames{
    "anchor", "animations", "area", "armature", "background", "backgroundColor", "backgroundDisabled",
    "backgroundImage", "backgroundOpacity", "backgroundSelected", "ball", "bar", "bottom", "bounce",
    "bright", "charMap", "children", "clip", "color", "cross", "crossDisabled", "direction", "disabled",
    "duration", "ease", "enabled", "end", "events", "file", "flipX", "flipY", "font", "fontSize", "fps",
    "frame", "frames", "hAlign", "horizontal", "image", "innerSize", "itemMargin", "itemSize", "kind",
    "layout", "left", "loop", "margin", "maxLength", "name", "nineSlice", "node", "normal", "opacity",
    "outline", "password", "percent", "percentPosition", "percentSize", "placeholder", "placeholderColor",
    "play", "position", "pressed", "progressBar", "property", "right", "root", "rotation", "scale",
    "selected", "size", "spacing", "start", "startChar", "stretch", "swallow", "tag", "text", "timeline",
    "title", "titleColor", "top", "touch", "tracks", "vAlign", "value", "version", "vertical", "visible",
    "width", "z", "zoomScale"};

// The number of a key name, or nothing for names the builders never read.
std::optional<std::uint8_t> layoutKeyId(std::string_view name);

// A key as the builders name it: `fields.text("font")`. Made at compile time from the literal, so
// a key missing from kLayoutKeyNames does not compile.
class LayoutKey {
 public:
  consteval LayoutKey(const char* name) : name_(name), id_(idOf(name)) {}

  std::string_view name() const { return name_; }
  std::uint8_t id() const { return id_; }

 private:
  static consteval std::uint8_t idOf(std::string_view name) {
    for (std::size_t i = 0; i < kLayoutKeyNames.size(); ++i) {
      if (kLayoutKeyNames[i] == name) return static_cast<std::uint8_t>(i);
    }
    throw "a layout key that kLayoutKeyNames lacks";
  }

  const char* name_;
  std::uint8_t id_;
};

// Which keys of kLayoutKeyNames an object has, and where each one's value is in a list of values
// (from `first` on); of repeated keys the last one counts, as a reader of the object would see it.
struct KeyTable {
  static constexpr std::uint8_t kAbsent = 0xFF;
  static_assert(kLayoutKeyNames.size() < kAbsent, "a slot per key fits a byte");

  std::array<std::uint8_t, kLayoutKeyNames.size()> slot;
  std::uint32_t first = 0;

  KeyTable() { slot.fill(kAbsent); }
  bool has(std::uint8_t id) const { return slot[id] != kAbsent; }
  std::uint32_t index(std::uint8_t id) const { return first + slot[id]; }
};

}  // namespace engine
