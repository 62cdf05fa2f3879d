/*
 * Builds the node for one object of a layout file according to its kind. buildKindNode picks a
 * builder, which makes a Designed node, reads the keys special to that kind through JsonFields and
 * applies them with their defaults. A malformed value throws LayoutError out of the builder, and
 * the half-made node is released with it. The result travels as a BuiltNode, which keeps the node
 * together with its Widget and DesignedNode views. applyKindSizedKeys is a separate, later step
 * for the keys that must win over the node's size.
 */
#include "engine/layout/KindBuilders.h"

#include "engine/anim/AnimationCache.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/JsonFields.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Utf8.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

Color3B toColor(const std::array<unsigned char, 3>& c) { return {c[0], c[1], c[2]}; }

std::optional<NineSlice> nineSlice(const JsonFields& f) {
  const auto q = f.quad("nineSlice");
  if (!q) return std::nullopt;
  return NineSlice{(*q)[0], (*q)[1], (*q)[2], (*q)[3]};
}

// Absent stays distinct from any value, so each caller chooses its own default. The range is
// checked before the cast, where 256 would otherwise wrap to 0.
std::optional<std::uint8_t> opacityKey(const JsonFields& f, LayoutKey key) {
  const auto n = f.integer(key);
  if (!n) return std::nullopt;
  if (*n < 0 || *n > 255) f.fail(key, "an opacity in 0..255");
  return static_cast<std::uint8_t>(*n);
}

// Maps a text key to an enum value. An absent key gives the fallback, but an unknown word throws:
// when the loop ends without a match, `expected` holds the complete list, such as "left",
// "center", "right". The comparison is exact, so "Left" is refused.
template <class T>
T choice(const JsonFields& f, LayoutKey key, std::initializer_list<std::pair<std::string_view, T>> options, T fallback) {
  const auto value = f.text(key);
  if (!value) return fallback;
  std::string expected;
  for (const auto& [name, v] : options) {
    if (name == *value) return v;
    expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  f.fail(key, "one of " + expected);
}

float fontSize(const JsonFields& f) {
  // 20 applies only when the key is absent; a zero or negative size is an error.
  const float size = f.number("fontSize").value_or(20.0f);
  if (!(size > 0.0f)) f.fail("fontSize", "a positive size");
  return size;
}

BuiltNode sprite(const JsonFields& f) {
  auto node = makeDesigned<Sprite>();
  // Without the key the setter is not called at all, unlike keys read with value_or, which are
  // always set.
  if (auto image = f.text("image")) node->setImage(*image);
  node->setFlippedX(f.boolean("flipX").value_or(false));
  node->setFlippedY(f.boolean("flipY").value_or(false));
  return node;
}

BuiltNode image(const JsonFields& f) {
  auto node = makeDesigned<ImageView>();
  node->setNineSlice(nineSlice(f));
  if (auto image = f.text("image")) node->setImage(*image);
  return node;
}

BuiltNode button(const JsonFields& f) {
  auto node = makeDesigned<Button>();
  // The slice is set before the image, so it is already in place when the image arrives.
  node->setNineSlice(nineSlice(f));
  node->setPressedImage(f.text("pressed").value_or(""));
  node->setDisabledImage(f.text("disabled").value_or(""));
  if (auto normal = f.text("normal")) node->setNormalImage(*normal);
  // A scale of 0 switches the pressed action off and any other value switches it on. Without the
  // key both settings stay as the button has them.
  if (auto zoom = f.number("zoomScale")) {
    node->setZoomScale(*zoom);
    node->setPressedActionEnabled(*zoom != 0.0f);
  }
  // Any one of the four keys is enough to set up the title, and the others then take their
  // defaults: a lone "font" gives size 20 and an empty title. With none of them the title is left
  // untouched.
  const bool titled = f.has("title") || f.has("font") || f.has("fontSize") || f.has("titleColor");
  if (titled) {
    // Covers the title setters below and ends with this block.
    const Text::LayoutHold hold(node->titleRenderer());
    node->setTitleFontName(f.text("font").value_or(""));
    node->setTitleFontSize(fontSize(f));
    if (auto c = f.colour("titleColor")) node->setTitleColor(toColor(*c));
    node->setTitleText(f.text("title").value_or(""));
  }
  return node;
}

// Serves Text and Label alike. T has to be a Text, because the hold takes it as one and
// applyKindSizedKeys later casts the node to Text.
template <class T>
BuiltNode text(const JsonFields& f) {
  auto node = makeDesigned<T>();
  // Declared after `node`, so the hold is released while the node still exists, also when a bad
  // key below throws.
  const Text::LayoutHold hold(*node);  // laid out once, with every setting below
  node->setFontName(f.text("font").value_or(""));
  node->setFontSize(fontSize(f));
  node->setLetterSpacing(f.number("spacing").value_or(0.0f));
  node->setTextHorizontalAlignment(
      choice(f, "hAlign", {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}, HAlign::Left));
  node->setTextVerticalAlignment(
      choice(f, "vAlign", {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}}, VAlign::Top));
  if (const auto outline = f.object("outline")) {
    // The nested place makes messages name the outline as well as the key. It is declared before
    // the fields because they keep only a pointer to it. An empty outline object still gives an
    // outline: black, opacity 255, width 1.
    const LayoutPlace place(f.place(), "outline");
    const JsonFields o(*outline, place);
    const auto c = o.colour("color").value_or(std::array<unsigned char, 3>{0, 0, 0});
    node->enableOutline(Color4B(toColor(c), opacityKey(o, "opacity").value_or(255)), o.number("width").value_or(1.0f));
  }
  // The area too, so that the common keys setting the size do not lay it out again (an
  // "area" still wins over the size later on).
  auto area = f.pair("area");
  if (!area) area = f.pair("size");
  if (area) node->setTextAreaSize({area->first, area->second});
  node->setString(f.text("text").value_or(""));
  return node;
}

BuiltNode atlasLabel(const JsonFields& f) {
  const auto item = f.pair("itemSize");
  // Unlike most keys this one is required. fail does not return, so `item` is known to hold a
  // value below.
  if (!item || item->first <= 0 || item->second <= 0) f.fail("itemSize", "[w, h] of a glyph cell");
  const auto start = decodeUtf8(f.text("startChar").value_or("0"));
  // Counts decoded characters, not bytes, so a single multi-byte character is accepted, while ""
  // and "10" are refused. The default "0" passes on code point 48.
  if (start.size() != 1) f.fail("startChar", "one character");
  auto node = makeDesigned<AtlasLabel>();
  node->setProperty(f.text("text").value_or(""), f.text("charMap").value_or(""), item->first, item->second, start[0]);
  return node;
}

// Shared by the panel, scroll view, list view and page view builders. Keys that are absent leave
// the panel's own settings alone. "nineSlice" is read only along with a background image.
void panelKeys(Panel& panel, const JsonFields& f) {
  if (auto c = f.colour("backgroundColor")) panel.setBackgroundColor(toColor(*c));
  if (auto o = opacityKey(f, "backgroundOpacity")) panel.setBackgroundOpacity(*o);
  if (auto image = f.text("backgroundImage")) panel.setBackgroundImage(*image, nineSlice(f));
  if (auto clip = f.boolean("clip")) panel.setClippingEnabled(*clip);
}

void scrollKeys(ScrollView& view, const JsonFields& f) {
  panelKeys(view, f);
  // The fallback is the direction the view already has, so each class keeps its own starting
  // direction when the key is absent.
  view.setDirection(choice(f, "direction",
                           {{"vertical", ScrollDirection::Vertical}, {"horizontal", ScrollDirection::Horizontal},
                            {"both", ScrollDirection::Both}},
                           view.direction()));
  if (auto bounce = f.boolean("bounce")) view.setBounceEnabled(*bounce);
}

BuiltNode panel(const JsonFields& f) {
  auto node = makeDesigned<Panel>();
  panelKeys(*node, f);
  return node;
}

BuiltNode scrollView(const JsonFields& f) {
  auto node = makeDesigned<ScrollView>();
  scrollKeys(*node, f);
  return node;
}

BuiltNode listView(const JsonFields& f) {
  auto node = makeDesigned<ListView>();
  scrollKeys(*node, f);
  node->setItemsMargin(f.number("itemMargin").value_or(0.0f));
  return node;
}

// Takes the panel keys only; "direction" and "bounce" are not read for this kind.
BuiltNode pageView(const JsonFields& f) {
  auto node = makeDesigned<PageView>();
  panelKeys(*node, f);
  return node;
}

BuiltNode checkBox(const JsonFields& f) {
  auto node = makeDesigned<CheckBox>();
  node->setBackgroundSelectedImage(f.text("backgroundSelected").value_or(""));
  node->setCrossImage(f.text("cross").value_or(""));
  node->setBackgroundDisabledImage(f.text("backgroundDisabled").value_or(""));
  node->setCrossDisabledImage(f.text("crossDisabled").value_or(""));
  if (auto background = f.text("background")) node->setBackgroundImage(*background);
  // The state is set last, after all the images are assigned.
  node->setSelected(f.boolean("selected").value_or(false));
  return node;
}

BuiltNode loadingBar(const JsonFields& f) {
  auto node = makeDesigned<LoadingBar>();
  node->setNineSlice(nineSlice(f));
  if (auto image = f.text("image")) node->setImage(*image);
  // A bar without the key is full, whereas the slider below starts at 0.
  node->setPercent(f.number("percent").value_or(100.0f));
  node->setDirection(choice(f, "direction", {{"left", BarDirection::Left}, {"right", BarDirection::Right}}, BarDirection::Left));
  return node;
}

BuiltNode slider(const JsonFields& f) {
  auto node = makeDesigned<Slider>();
  node->setProgressBarImage(f.text("progressBar").value_or(""));
  node->setBallImage(f.text("ball").value_or(""));
  if (auto bar = f.text("bar")) node->setBarImage(*bar);
  node->setPercent(f.number("percent").value_or(0.0f));
  return node;
}

BuiltNode textField(const JsonFields& f) {
  auto node = makeDesigned<TextField>();
  node->setFontName(f.text("font").value_or(""));
  node->setFontSize(fontSize(f));
  if (auto c = f.colour("placeholderColor")) node->setPlaceholderColor(toColor(*c));
  node->setPlaceholder(f.text("placeholder").value_or(""));
  const int maxLength = f.integer("maxLength").value_or(0);
  // Checked before the cast to an unsigned type, in which -1 would become a huge length.
  if (maxLength < 0) f.fail("maxLength", "a length >= 0");
  node->setMaxLength(static_cast<std::size_t>(maxLength));
  node->setPasswordEnabled(f.boolean("password").value_or(false));
  node->setString(f.text("text").value_or(""));
  return node;
}

// The description file is registered on first use; a missing armature gets the animation
// cache's stand-in, so the screen still runs.
BuiltNode armature(const JsonFields& f) {
  if (auto file = f.text("file")) {
    // An empty list of names is taken to mean that the file is not registered yet, so a file that
    // already has names is not added again.
    if (AnimationCache::shared().armatureNames(*file).empty()) AnimationCache::shared().addFile(*file);
  }
  // "ArmatureNode_chest" shows the armature "chest"; "TX_jiban" the armature "TX_jiban".
  std::string name(f.text("name").value_or(""));
  constexpr std::string_view kPrefix = "ArmatureNode_";
  // Only a prefix at the very start is cut. The "armature" key, read next, replaces the result and
  // is used as written, with no prefix removed.
  if (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
  if (auto named = f.text("armature")) name = *named;
  auto node = makeDesigned<ArmatureNode>(AnimationCache::shared().armatureOrStandIn(name));
  if (auto movement = f.text("play")) {
    const auto loop = f.boolean("loop");
    // The third state matters: true passes 1 and false passes 0, while an absent key passes -1, so
    // it is not the same as false.
    node->animation().play(*movement, loop ? (*loop ? 1 : 0) : -1);
  }
  return node;
}

}  // namespace

// Either view is null when the node is not of that class. Members are initialised in the order the
// class declares them, so `node` must stay declared after the other two: it moves `made` away, and
// a cast made after that would see null.
BuiltNode::BuiltNode(NodePtr made)
    : widget(dynamic_cast<Widget*>(made.get())), designed(dynamic_cast<DesignedNode*>(made.get())), node(std::move(made)) {}

BuiltNode buildKindNode(NodeKind kind, const JsonFields& f) {
  switch (kind) {
    case NodeKind::Node: return makeDesigned<Node>();
    case NodeKind::Sprite: return sprite(f);
    case NodeKind::Image: return image(f);
    case NodeKind::Button: return button(f);
    case NodeKind::Text: return text<Text>(f);
    case NodeKind::Label: return text<Label>(f);
    case NodeKind::AtlasLabel: return atlasLabel(f);
    case NodeKind::Panel: return panel(f);
    case NodeKind::ScrollView: return scrollView(f);
    case NodeKind::ListView: return listView(f);
    case NodeKind::PageView: return pageView(f);
    case NodeKind::CheckBox: return checkBox(f);
    case NodeKind::LoadingBar: return loadingBar(f);
    case NodeKind::Slider: return slider(f);
    case NodeKind::TextField: return textField(f);
    case NodeKind::RichText: return makeDesigned<RichText>();
    case NodeKind::Particle: return makeDesigned<ParticleNode>(f.text("file").value_or(""), f.number("duration").value_or(-1.0f));
    case NodeKind::Armature: return armature(f);
    case NodeKind::Nested: break;
  }
  // A nested layout leaves the switch by its break and ends up here, as no node can be built from
  // the kind alone.
  throw LayoutError(f.where() + ": a nested layout needs a file");
}

void applyKindSizedKeys(NodeKind kind, Node& node, const JsonFields& f) {
  if (kind == NodeKind::Text || kind == NodeKind::Label) {
    // Sets the area again, over whatever the size keys have done to it since text() ran. The cast
    // relies on `kind` being the one the node was built with.
    if (auto area = f.pair("area")) static_cast<Text&>(node).setTextAreaSize({area->first, area->second});
    return;
  }
  // Only the plain scroll view reads "innerSize"; list and page views return here.
  if (kind != NodeKind::ScrollView) return;
  auto* view = static_cast<ScrollView*>(&node);
  if (auto inner = f.pair("innerSize")) {
    // Zero is allowed, negative sizes are not.
    if (inner->first < 0 || inner->second < 0) f.fail("innerSize", "[w, h] >= 0");
    view->setInnerContainerSize({inner->first, inner->second});
  }
}

}  // namespace engine
