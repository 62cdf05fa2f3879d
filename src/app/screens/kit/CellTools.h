#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/base/Color.h"

#include <string>
#include <string_view>

namespace app::cell {

// Small helpers over optional nodes of a layout: a node that is not there is skipped silently
// (cells and popups come in variants that lack some of their nodes).
void setVisible(const UiMap& map, std::string_view name, bool visible);
bool isVisible(const UiMap& map, std::string_view name);
void setText(const UiMap& map, std::string_view name, const std::string& text);
std::string textOf(const UiMap& map, std::string_view name);
void setTextColor(const UiMap& map, std::string_view name, engine::Color3B color);
// Sets the picture; with `natural` the node takes the picture's size.
void setImage(const UiMap& map, std::string_view name, const std::string& image, bool natural = false);
std::string imageOf(const UiMap& map, std::string_view name);

}  // namespace app::cell
