#include "engine/layout/NodeBuilder.h"

#include "engine/layout/DesignedNode.h"
#include "engine/layout/JsonFields.h"
#include "engine/layout/KindBuilders.h"
#include "engine/layout/LayoutRuleReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

namespace engine {
namespace {

void applyCommonKeys(Node& node, const JsonFields& f) {
  if (auto tag = f.integer("tag")) node.setTag(*tag);
  if (auto size = f.pair("size")) {
    if (size->first < 0 || size->second < 0) f.fail("size", "[w, h] >= 0");
    node.setContentSize({size->first, size->second});
  }
  if (auto anchor = f.pair("anchor")) node.setAnchorPoint({anchor->first, anchor->second});
  if (auto position = f.pair("position")) node.setPosition(position->first, position->second);
  if (auto scale = f.pair("scale", true)) node.setScale(scale->first, scale->second);
  if (auto rotation = f.number("rotation")) node.setRotation(*rotation);
  if (auto visible = f.boolean("visible")) node.setVisible(*visible);
  if (auto c = f.colour("color")) node.setColor({(*c)[0], (*c)[1], (*c)[2]});
  if (auto opacity = f.integer("opacity")) {
    if (*opacity < 0 || *opacity > 255) f.fail("opacity", "an opacity in 0..255");
    node.setOpacity(static_cast<std::uint8_t>(*opacity));
  }
  if (auto z = f.integer("z")) node.setLocalZOrder(*z);
  if (auto* widget = dynamic_cast<Widget*>(&node)) {
    if (auto touch = f.boolean("touch")) widget->setTouchEnabled(*touch);
    if (auto swallow = f.boolean("swallow")) widget->setSwallowTouches(*swallow);
    if (auto enabled = f.boolean("enabled")) widget->setEnabled(*enabled);
    if (auto bright = f.boolean("bright")) widget->setBright(*bright);
  }
  if (const auto rule = f.object("layout")) {
    if (auto* designed = dynamic_cast<DesignedNode*>(&node)) {
      const LayoutPlace place(f.place(), "layout");
      designed->setLayoutRule(readLayoutRule(*rule, place));
    }
  }
}

// Children of scroll views go into their inner container, of list views into their items,
// of page views into their pages.
void attachChild(NodeKind parentKind, Node& parent, NodePtr child, const LayoutPlace& place) {
  switch (parentKind) {
    case NodeKind::ListView: static_cast<ListView&>(parent).pushBackCustomItem(std::move(child)); break;
    case NodeKind::PageView: {
      auto page = std::dynamic_pointer_cast<Widget>(child);
      if (!page) throw LayoutError(place.text() + ": a page view's children must be widgets (Panel_...)");
      static_cast<PageView&>(parent).addPage(std::move(page));
      break;
    }
    case NodeKind::ScrollView: static_cast<ScrollView&>(parent).addChild(std::move(child)); break;
    default: parent.addChild(std::move(child));
  }
}

}  // namespace

NodePtr NodeBuilder::buildTree(JsonValue json, const std::string& where) {
  const LayoutPlace place(where);
  return buildTree(json, place);
}

NodePtr NodeBuilder::buildTree(JsonValue json, const LayoutPlace& place) {
  const JsonFields f(json, place);
  const auto name = f.text("name");
  if (!name || name->empty()) f.fail("name", "a node name");
  const NodeKind kind = kindOf(f, *name);
  NodePtr node = kind == NodeKind::Nested ? buildNested(f) : buildKindNode(kind, f);
  node->setName(*name);
  applyCommonKeys(*node, f);
  names_.emplace(*name, node);  // the first node of a name keeps it
  addChildren(kind, *node, f, place);
  if (kind != NodeKind::Nested) applyKindSizedKeys(kind, *node, f);
  return node;
}

NodeKind NodeBuilder::kindOf(const JsonFields& f, const std::string& name) {
  const auto type = f.text("kind");
  if (!type) return kindFromName(name);
  const auto named = kindFromTypeName(*type);
  if (!named) f.fail("kind", "a known node kind");
  return *named;
}

NodePtr NodeBuilder::buildNested(const JsonFields& f) {
  const auto file = f.text("file");
  if (!file || file->empty()) f.fail("file", "the name of the nested layout");
  return nested_.buildNested(*file, f.where());
}

void NodeBuilder::addChildren(NodeKind kind, Node& parent, const JsonFields& f, const LayoutPlace& place) {
  const auto children = f.array("children");
  if (!children) return;
  if (++depth_ > kMaxDepth) throw LayoutError(f.where() + ": nodes nested deeper than " + std::to_string(kMaxDepth));
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  std::size_t i = 0;
  for (JsonValue child : *children) {
    const LayoutPlace childPlace(place, child, i++);
    attachChild(kind, parent, buildTree(child, childPlace), childPlace);
  }
}

}  // namespace engine
