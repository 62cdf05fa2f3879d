/*
 * Builds the nodes of one layout file by recursion: buildTree reads a node object, makes the node
 * for its kind, applies the common keys, records the name and then builds the children. A nested
 * layout comes back from the nested source as a finished root and is then treated like a node made
 * here. If the file was indexed, each node's index entry travels down beside its JSON; without one
 * the fields are read from the JSON alone.
 */
#include "engine/layout/NodeBuilder.h"

#include "engine/layout/DesignedNode.h"
#include "engine/layout/JsonFields.h"
#include "engine/layout/KindBuilders.h"
#include "engine/layout/LayoutRuleReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

namespace engine {
namespace {

// Runs after the node is made, so a key here has the last word over the kind's own keys or a
// nested file's root. An absent key leaves the node as it was.
void applyCommonKeys(const BuiltNode& built, const JsonFields& f) {
  Node& node = *built.node;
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
    // Checked before the cast, which would wrap 256 round to 0.
    if (*opacity < 0 || *opacity > 255) f.fail("opacity", "an opacity in 0..255");
    node.setOpacity(static_cast<std::uint8_t>(*opacity));
  }
  if (auto z = f.integer("z")) node.setLocalZOrder(*z);
  if (auto* widget = built.widget) {
    if (auto touch = f.boolean("touch")) widget->setTouchEnabled(*touch);
    if (auto swallow = f.boolean("swallow")) widget->setSwallowTouches(*swallow);
    if (auto enabled = f.boolean("enabled")) widget->setEnabled(*enabled);
    if (auto bright = f.boolean("bright")) widget->setBright(*bright);
  }
  if (const auto rule = f.object("layout")) {
    if (auto* designed = built.designed) {
      const LayoutPlace place(f.place(), "layout");
      // Only stored here: nothing moves until a layout pass runs, and that pass skips the rule of
      // the root it starts from.
      designed->setLayoutRule(readLayoutRule(*rule, place));
    }
  }
}

// Children of scroll views go into their inner container, of list views into their items,
// of page views into their pages.
void attachChild(NodeKind parentKind, Node& parent, NodePtr child, const LayoutPlace& place) {
  // The static casts are valid only because buildKindNode picked the class from this same kind.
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

// Whether children of this kind go straight into the node's own child list.
bool attachesDirectly(NodeKind kind) {
  // Has to agree with attachChild: a kind given its own case there belongs here too, or room is
  // reserved in the wrong list.
  return kind != NodeKind::ListView && kind != NodeKind::PageView && kind != NodeKind::ScrollView;
}

}  // namespace

NodePtr NodeBuilder::buildTree(JsonValue json, const std::string& where) {
  const LayoutPlace place(where);
  return buildTree(json, prepared_ ? &prepared_->root() : nullptr, place);
}

JsonFields NodeBuilder::fieldsOf(JsonValue json, const Prepared* prepared, const LayoutPlace& place) const {
  if (prepared && prepared->object) return prepared_->fields(*prepared, json, place);
  return JsonFields(json, place);
}

NodePtr NodeBuilder::buildTree(JsonValue json, const Prepared* prepared, const LayoutPlace& place) {
  const JsonFields f = fieldsOf(json, prepared, place);
  auto name = f.text("name");
  // The name is needed before the kind, which is taken from it when there is no "kind" key.
  if (!name || name->empty()) f.fail("name", "a node name");
  const NodeKind kind = kindOf(f, *name);
  const BuiltNode built = kind == NodeKind::Nested ? BuiltNode(buildNested(f)) : buildKindNode(kind, f);
  Node& node = *built.node;
  node.setName(*name);
  applyCommonKeys(built, f);
  // Moves the name away, so its other uses come first. Recording it before the children are built
  // means a parent wins over a descendant of the same name.
  names_.emplace(std::move(*name), built.node);  // the first node of a name keeps it
  addChildren(kind, node, f, prepared, place);
  // The "size" key has been applied by now. A nested root is left out because buildKindNode did
  // not make it.
  if (kind != NodeKind::Nested) applyKindSizedKeys(kind, node, f);
  return built.node;
}

NodeKind NodeBuilder::kindOf(const JsonFields& f, std::string_view name) {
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

void NodeBuilder::addChildren(NodeKind kind, Node& parent, const JsonFields& f, const Prepared* prepared,
                              const LayoutPlace& place) {
  const auto children = f.array("children");
  if (!children) return;
  // Counts the child lists open at once, so a node without "children" adds no level. The guard
  // below lowers the count on each later way out, including a throw from a child.
  if (++depth_ > kMaxDepth) throw LayoutError(f.where() + ": nodes nested deeper than " + std::to_string(kMaxDepth));
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  if (attachesDirectly(kind)) parent.reserveChildren(children->size());
  std::size_t i = 0;
  for (JsonValue child : *children) {
    const Prepared* preparedChild = prepared ? prepared_->child(*prepared, i) : nullptr;
    // The index moves on here, so the index entry for this child must be fetched on the line
    // before. The place points at its parent's, which stays alive on the stack for the whole
    // recursion.
    const LayoutPlace childPlace(place, child, i++);
    // The child's subtree is complete before it is attached, so a child that fails never reaches
    // the parent.
    attachChild(kind, parent, buildTree(child, preparedChild, childPlace), childPlace);
  }
}

}  // namespace engine
