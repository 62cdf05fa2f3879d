/*
 * Maps text to a NodeKind through one constant table, searched entry by entry from the front. A
 * type name may fail to match, while a node name always yields some kind because that lookup falls
 * back to Node.
 */
#include "engine/layout/NodeKind.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using Entry = std::pair<std::string_view, NodeKind>;

// Type names; the name prefixes are these followed by '_', plus a few aliases.
constexpr std::array<Entry, 21> kTypes{{
    {"Node", NodeKind::Node},           {"Sprite", NodeKind::Sprite},
    {"Image", NodeKind::Image},         {"Button", NodeKind::Button},
    {"Text", NodeKind::Text},           {"Label", NodeKind::Label},
    {"AtlasLabel", NodeKind::AtlasLabel}, {"Panel", NodeKind::Panel},
    {"ScrollView", NodeKind::ScrollView}, {"ListView", NodeKind::ListView},
    {"PageView", NodeKind::PageView},   {"CheckBox", NodeKind::CheckBox},
    {"LoadingBar", NodeKind::LoadingBar}, {"Slider", NodeKind::Slider},
    {"TextField", NodeKind::TextField}, {"RichText", NodeKind::RichText},
    {"Particle", NodeKind::Particle},   {"ArmatureNode", NodeKind::Armature},
    {"TX", NodeKind::Armature},         {"ProjectNode", NodeKind::Nested},
    {"FileNode", NodeKind::Nested},
}};

}  // namespace

// The match is exact and case-sensitive: "TX" gives Armature, while "button" gives an empty
// result, which a caller can tell apart from a real "Node".
std::optional<NodeKind> kindFromTypeName(std::string_view type) {
  for (const auto& [name, kind] : kTypes) {
    if (name == type) return kind;
  }
  return std::nullopt;
}

NodeKind kindFromName(std::string_view name) {
  // Only the first underscore counts: "FileNode_shop_2" gives Nested, while "Button" without one
  // gives Node.
  const auto underscore = name.find('_');
  if (underscore == std::string_view::npos) return NodeKind::Node;
  return kindFromTypeName(name.substr(0, underscore)).value_or(NodeKind::Node);
}

}  // namespace engine
