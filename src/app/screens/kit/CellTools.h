#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/base/Color.h"

#include <functional>
#include <string>
#include <string_view>

namespace app::cell {

// A node name a helper serving several cell layouts asks for although some of them lack it
// (cells and popups come in variants): where it is missing the helper does nothing.
struct Optional {
  std::string_view name;
};

// Called with the layout's root name and the node name when a layout lacks a name a helper
// requires; by default it is logged once and the call does nothing, tests make it a failure.
// Returns the hook it replaces, so that a hook set for a while can give the earlier one back.
using MissingName = std::function<void(const std::string& layout, std::string_view name)>;
MissingName onMissingName(MissingName hook);

// Small helpers over the nodes of a layout. `setVisible` and `setText` take a name as required
// (the layout must have it) or as `Optional`; the other helpers skip a missing node silently.
void setVisible(const UiMap& map, std::string_view name, bool visible);
void setVisible(const UiMap& map, Optional name, bool visible);
bool isVisible(const UiMap& map, std::string_view name);
void setText(const UiMap& map, std::string_view name, const std::string& text);
void setText(const UiMap& map, Optional name, const std::string& text);
std::string textOf(const UiMap& map, std::string_view name);
void setTextColor(const UiMap& map, std::string_view name, engine::Color3B color);
// Sets the picture; with `natural` the node takes the picture's size.
void setImage(const UiMap& map, std::string_view name, const std::string& image, bool natural = false);
std::string imageOf(const UiMap& map, std::string_view name);

}  // namespace app::cell
