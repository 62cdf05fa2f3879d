#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class NodeKind {
  Node, Sprite, Image, Button, Text, Label, AtlasLabel, Panel, ScrollView, ListView, PageView,
  CheckBox, LoadingBar, Slider, TextField, RichText, Particle, Armature, Nested
};

// Kind named by a node name's prefix ("Button_close" -> Button); Node for unknown prefixes.
NodeKind kindFromName(std::string_view name);
// Kind named by an explicit "kind" value ("Button"); empty for unknown values.
std::optional<NodeKind> kindFromTypeName(std::string_view type);

}  // namespace engine
