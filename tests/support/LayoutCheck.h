#pragma once

// The layout check that every packaged layout and every screenshot passes: no text over another
// text or a button, no text out of its box, no widget off the 1024 x 640 screen, no button
// without a visible picture or label. Each fault is one line naming the nodes (their path of
// names from the root) and their boxes.
//
// On a whole screen (`onScreen`), a node that covers the screen wholly opaque (a scene's
// background) hides what was drawn before it; under a veil (a popup's dim layer) what was drawn
// still shows and is checked, dimmed, against what lies over it, across the scene's layers. A
// picture that no file stands behind (drawn as a grey box), a stand-in box or an animation
// stand-in that draws nothing is a fault, and so is a widget off the screen that its screen did not
// mark as parked. Nodes inside a clipping frame (lists, scroll views) are checked against that
// frame instead of the screen; a list's cell cut by the frame of a list at rest is a fault where
// the cell could be shown whole. Nodes in actions are checked as they stand, but for two kinds
// (ActionPoses.h): a node in a loop is checked at the box that holds every box one round of it
// reaches (a pulsing panel at its largest), and a node that moves and then takes itself away (a
// damage number, a floating word, an attribute's line) where its move comes to rest.
//
// Given a way to read pictures (`Options::opaqueShare`), a text drawn under a picture or a
// filled box that hides it (a tick over a name, a map over its caption) is a fault too; given
// their colours (`Options::meanColour`), so is a text whose colour barely differs from the
// picture or box it is drawn on (pale letters on a light row). So are a text laid across the edge
// of a picture or a box under it, filled boxes of one layer overlapping in part, and a playing
// animation under a see-through box behind that box's text.

#include "support/ActionPoses.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/FloatingMark.h"
#include "engine/scene/MissingPicture.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParkedMark.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TileMapLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ChildClipper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace layoutcheck {

struct Options {
  bool onScreen = false;                // a running scene, not a layout file alone
  engine::Size screen{1024, 640};
  // The share (0..1) of the picture `image` that is opaque inside `part`, given as fractions of
  // the picture's width and height from its top-left corner; null skips texts hidden under
  // pictures.
  std::function<float(const std::string& image, const engine::Rect& part)> opaqueShare = nullptr;
  // The mean colour of the opaque pixels of `image` inside `part` (as for `opaqueShare`), or
  // nothing when too few are opaque to make a ground; null skips the check of a text's contrast.
  std::function<std::optional<engine::Color3B>(const std::string& image, const engine::Rect& part)> meanColour = nullptr;
  // The names of the scene's layers the picture is taken to show over the screen (a toast, a
  // tip, a tutorial step): their texts and controls may lie over the screen's. Any other layer
  // drawn over a text or a control of the layers under it that still shows is a fault.
  std::vector<std::string> shownLayers = {};
};

namespace detail {

// Boxes meeting by less than this (in design points) are taken as touching, not overlapping.
constexpr float kTolerance = 1.0f;
// Only a cover drawn wholly opaque hides what lies under it; a veil below this lets it show.
constexpr int kCoverOpacity = 255;
// A text is hidden when at least this share of its letters lies under opaque pixels drawn after it.
constexpr float kHiddenShare = 0.3f;
// Drawn at least this opaque, a picture or a filled box hides the text under it.
constexpr int kHidingOpacity = 160;
// A text and its ground differ in luminance by less than this ratio (1 to 21, as the web's
// contrast measure reads it) only where a player strains to read it.
constexpr float kLeastContrast = 1.6f;
// A ground holds at least this share of a text's letters.
constexpr float kGroundShare = 0.9f;
// A button picture with fewer opaque pixels than this share is all but clear: a player sees no
// button there.
constexpr float kVisibleShare = 0.05f;
// A surface of this share of the screen or more is a popup's panel or a map laid over the screen
// (some popups come without a dim): what lies under it is behind it by design.
constexpr float kSurfaceShare = 0.5f;

struct Placed {
  const engine::Node* node;
  engine::Rect box;  // in world space; the part inside the clipping frame for what a frame holds
  std::string path;
  const engine::Node* layer = nullptr;  // on a screen, the child of the scene it belongs to
  const engine::Node* frame = nullptr;  // the nearest clipping frame around it (a list, a map)
  std::size_t order = 0;                // drawing order
  // On a screen, the veils drawn before it: a popup under a dim laid over its own screen lies over
  // that screen as another layer would, within one child of the scene.
  std::size_t stratum = 0;
  // For what floats away, read where its move comes to rest: its box as it stands now.
  std::optional<engine::Rect> standing = std::nullopt;
};

// Of one layer of the screen, under the same veils.
inline bool sameLayer(const Placed& a, const Placed& b) { return a.layer == b.layer && a.stratum == b.stratum; }

inline engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
  const float minX = std::max(a.minX(), b.minX()), maxX = std::min(a.maxX(), b.maxX());
  const float minY = std::max(a.minY(), b.minY()), maxY = std::min(a.maxY(), b.maxY());
  return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

// The nodes read in other poses than where they stand, with the map from their own space to their
// parent's in each pose.
struct Posed {
  std::vector<engine::AffineTransform> maps;
  bool goesAway = false;
};
using PosedNodes = std::unordered_map<const engine::Node*, Posed>;

inline engine::AffineTransform transformIn(const engine::Node& node, const Pose& pose) {
  const engine::Size size = node.contentSize();
  return engine::AffineTransform::translation(pose.position.x, pose.position.y) *
         engine::AffineTransform::rotationClockwise(pose.rotation) * engine::AffineTransform::scaling(pose.scaleX, pose.scaleY) *
         engine::AffineTransform::translation(-node.anchorPoint().x * size.width, -node.anchorPoint().y * size.height);
}

inline engine::Rect boxAround(const std::vector<engine::Vec2>& points) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const engine::Vec2& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

inline void collectPoses(const engine::Node& node, PosedNodes& posed) {
  if (!node.isVisible()) return;
  const Motion motion = motionOf(node);
  if (!motion.poses.empty()) {
    Posed& entry = posed[&node];
    entry.goesAway = motion.goesAway;
    for (const Pose& pose : motion.poses) entry.maps.push_back(transformIn(node, pose));
  }
  for (const auto& child : node.children()) collectPoses(*child, posed);
}

// The box that a rectangle in the node's own space covers on the screen; where the node or a
// parent is read in several poses, the box that holds it in all of them.
inline engine::Rect worldBox(const engine::Node& node, const engine::Rect& local, const PosedNodes& posed) {
  std::vector<engine::Vec2> points{{local.minX(), local.minY()}, {local.maxX(), local.minY()},
                                   {local.minX(), local.maxY()}, {local.maxX(), local.maxY()}};
  for (const engine::Node* n = &node; n != nullptr; n = n->parent()) {
    const auto found = posed.find(n);
    if (found == posed.end()) {
      const engine::AffineTransform toParent = n->nodeToParentTransform();
      for (engine::Vec2& p : points) p = toParent.apply(p);
      continue;
    }
    std::vector<engine::Vec2> reached;
    for (const engine::AffineTransform& toParent : found->second.maps)
      for (const engine::Vec2& p : points) reached.push_back(toParent.apply(p));
    const engine::Rect box = boxAround(reached);
    points = {{box.minX(), box.minY()}, {box.maxX(), box.minY()}, {box.minX(), box.maxY()}, {box.maxX(), box.maxY()}};
  }
  return boxAround(points);
}

inline engine::Rect worldBox(const engine::Node& node) {
  static const PosedNodes none;
  const engine::Size size = node.contentSize();
  return worldBox(node, {0, 0, size.width, size.height}, none);
}

inline bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > kTolerance && h > kTolerance;
}

inline bool leaves(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.minX() < outer.minX() - kTolerance || inner.maxX() > outer.maxX() + kTolerance ||
         inner.minY() < outer.minY() - kTolerance || inner.maxY() > outer.maxY() + kTolerance;
}

// Within a margin, `inner` lies inside `outer`.
inline bool within(const engine::Rect& inner, const engine::Rect& outer) { return !leaves(inner, outer); }

// Inside the screen along an axis, or wider than it on both sides (a background, a map).
inline bool fitsAxis(float min, float max, float extent) {
  return (min >= -kTolerance && max <= extent + kTolerance) || (min <= kTolerance && max >= extent - kTolerance);
}

// Cut by the screen's edge: partly on it, partly off. A widget wholly off the screen is parked
// there (a folded panel) and shows nothing cut.
inline bool cutByTheScreen(const engine::Rect& box, const engine::Size& screen) {
  const bool meets = box.maxX() > kTolerance && box.minX() < screen.width - kTolerance && box.maxY() > kTolerance &&
                     box.minY() < screen.height - kTolerance;
  return meets && !(fitsAxis(box.minX(), box.maxX(), screen.width) && fitsAxis(box.minY(), box.maxY(), screen.height));
}

inline bool isAncestor(const engine::Node* maybeAncestor, const engine::Node* node) {
  for (const engine::Node* p = node->parent(); p != nullptr; p = p->parent())
    if (p == maybeAncestor) return true;
  return false;
}

inline std::string describe(const engine::Rect& r) {
  std::ostringstream out;
  out << "[x " << r.minX() << ".." << r.maxX() << ", y " << r.minY() << ".." << r.maxY() << "]";
  return out.str();
}

inline std::string nameOf(const engine::Node& node) {
  return node.name().empty() ? std::string("(unnamed)") : node.name();
}

inline bool pictureShows(const std::string& image) {
  return !image.empty() && engine::FileUtils::shared().exists(image);
}

// The picture a node names that no file stands behind: where it is drawn, the player sees the
// placeholder's grey box instead of a head, an icon or a frame.
inline std::optional<std::string> missingPicture(const engine::Node& node) {
  std::string image;
  if (const auto* view = dynamic_cast<const engine::ImageView*>(&node)) image = view->image();
  else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) image = sprite->imageName();
  else if (const auto* button = dynamic_cast<const engine::Button*>(&node)) image = button->currentImage();
  else if (const auto* panel = dynamic_cast<const engine::Panel*>(&node)) image = panel->backgroundImage();
  if (image.empty() || pictureShows(image)) return std::nullopt;
  return image;
}

// What stands in for a missing picture or animation: a box of the element's colour drawn in
// the picture's place, or the stand-in of an animation with no description, which plays its
// movements and draws nothing.
inline std::optional<std::string> standIn(const engine::Node& node) {
  if (const auto* box = std::any_cast<engine::MissingPicture>(&node.userData()))
    return "picture " + box->image + " is no file: a plain box stands in for it";
  if (const auto* armature = dynamic_cast<const engine::ArmatureNode*>(&node); armature && armature->isStandIn())
    return "animation " + armature->armatureName() + " has no description: its stand-in draws nothing";
  return std::nullopt;
}

inline bool parked(const engine::Node& node) {
  for (const engine::Node* n = &node; n != nullptr; n = n->parent())
    if (std::any_cast<engine::ParkedMark>(&n->userData()) != nullptr) return true;
  return false;
}

// Wholly off the screen, where the player never sees it.
inline bool offTheScreen(const engine::Rect& box, const engine::Size& screen) {
  return box.maxX() <= kTolerance || box.minX() >= screen.width - kTolerance || box.maxY() <= kTolerance ||
         box.minY() >= screen.height - kTolerance;
}

// The box of what a node draws: its own box joined with its shown children's (a holder has no
// size of its own); `shownOnly`, without its fully transparent parts too.
inline engine::Rect drawnBoxOf(const engine::Node& node, bool shownOnly = false) {
  engine::Rect box = worldBox(node);
  bool sized = node.contentSize().width > 0 && node.contentSize().height > 0;
  for (const auto& child : node.children()) {
    if (!child->isVisible() || (shownOnly && child->opacity() == 0)) continue;
    const engine::Rect inner = drawnBoxOf(*child, shownOnly);
    if (inner.size.width <= 0 || inner.size.height <= 0) continue;
    if (!sized) {
      box = inner;
      sized = true;
      continue;
    }
    const float minX = std::min(box.minX(), inner.minX()), minY = std::min(box.minY(), inner.minY());
    const float maxX = std::max(box.maxX(), inner.maxX()), maxY = std::max(box.maxY(), inner.maxY());
    box = {minX, minY, maxX - minX, maxY - minY};
  }
  return box;
}

// Something a player sees on the node itself or below it: a picture, a text, a filled box.
inline bool showsSomething(const engine::Node& node) {
  for (const auto& child : node.children()) {
    if (!child->isVisible() || child->opacity() == 0) continue;
    if (const auto* text = dynamic_cast<const engine::Text*>(child.get()); text && !text->string().empty()) return true;
    if (const auto* image = dynamic_cast<const engine::ImageView*>(child.get()); image && pictureShows(image->image()))
      return true;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && pictureShows(sprite->imageName()))
      return true;
    if (dynamic_cast<const engine::ColorLayer*>(child.get()) != nullptr) return true;
    if (showsSomething(*child)) return true;
  }
  return false;
}

// A close button written as a letter on a plain face (a title "X", or one label "X" on it) reads
// as a stand-in; the client's close buttons have a picture of their own.
inline bool labelledAsALetterX(const engine::Button& button) {
  auto isX = [](const std::string& s) { return s == "X" || s == "x" || s == "\xc3\x97"; };
  if (isX(button.titleText())) return true;
  for (const auto& child : button.children())
    if (const auto* text = dynamic_cast<const engine::Text*>(child.get()); text && child->isVisible() && isX(text->string()))
      return true;
  return false;
}

// A parent whose box the player sees: a picture, a filled panel, a button. Plain group nodes
// have a size in the layouts but draw nothing, so leaving their box shows no fault.
inline bool framed(const engine::Node& node) {
  if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return pictureShows(image->image());
  if (const auto* panel = dynamic_cast<const engine::Panel*>(&node))
    return (panel->backgroundColor() && panel->backgroundOpacity() > 0) || pictureShows(panel->backgroundImage()) ||
           panel->clipsChildren();
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return pictureShows(sprite->imageName());
  return dynamic_cast<const engine::Button*>(&node) != nullptr || dynamic_cast<const engine::ColorLayer*>(&node) != nullptr;
}

// What a node paints over the whole screen: nothing, a veil through which what lies under it
// shows dimmed (a popup's dim layer), or an opaque cover that hides it (a scene's background).
struct ScreenPaint {
  int opacity = 0;  // 255 for a cover
  engine::Color3B colour{0, 0, 0};
};

inline int drawnOpacity(const engine::Node& node);

inline std::optional<ScreenPaint> paintsScreen(const engine::Node& node, const engine::Rect& box, const Options& options) {
  if (!options.onScreen) return std::nullopt;
  int opacity = drawnOpacity(node);
  engine::Color3B colour = node.displayedColor();
  bool paints = false;
  if (const auto* panel = dynamic_cast<const engine::Panel*>(&node)) {
    paints = panel->backgroundColor() && panel->backgroundOpacity() > 0;
    if (paints) {
      opacity = opacity * panel->backgroundOpacity() / 255;
      colour = *panel->backgroundColor();
    }
  } else if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) {
    paints = pictureShows(image->image());
    // A picture with clear parts (a frame, a vignette) lets what lies under them show.
    if (paints && options.opaqueShare && options.opaqueShare(image->image(), {0, 0, 1, 1}) < 0.98f) opacity = std::min(opacity, 254);
    if (paints && options.meanColour)
      if (const auto mean = options.meanColour(image->image(), {0, 0, 1, 1})) colour = *mean;
  } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
    paints = pictureShows(sprite->imageName());
    if (paints && options.opaqueShare && options.opaqueShare(sprite->imageName(), {0, 0, 1, 1}) < 0.98f) opacity = std::min(opacity, 254);
    if (paints && options.meanColour)
      if (const auto mean = options.meanColour(sprite->imageName(), {0, 0, 1, 1})) colour = *mean;
  } else {
    paints = dynamic_cast<const engine::ColorLayer*>(&node) != nullptr;
  }
  if (!paints || opacity <= 0) return std::nullopt;
  if (!(box.minX() <= kTolerance && box.minY() <= kTolerance && box.maxX() >= options.screen.width - kTolerance &&
        box.maxY() >= options.screen.height - kTolerance))
    return std::nullopt;
  return ScreenPaint{opacity, colour};
}

// The opacity a node is drawn with: its own times its parents'.
inline int drawnOpacity(const engine::Node& node) {
  int opacity = 255;
  for (const engine::Node* n = &node; n != nullptr; n = n->parent()) opacity = opacity * n->opacity() / 255;
  return opacity;
}

// A picture or a filled box that hides what lies under it, with the picture's name (empty for
// a filled box, which hides all of its box).
struct Cover {
  Placed placed;
  std::string image;
  bool surface = false;  // a popup's panel or a map: what lies under it is behind it
};

inline bool inAnimation(const engine::Node& node) {
  for (const engine::Node* n = node.parent(); n != nullptr; n = n->parent())
    if (dynamic_cast<const engine::ArmatureNode*>(n) != nullptr) return true;
  return false;
}

// What a node paints over its box when it can hide a text: a picture shown as it is, or a fill.
// An effect's frames (a burst, a glow over a button) pass over what they cover and are not counted.
inline std::optional<std::string> paintsOver(const engine::Node& node) {
  if (inAnimation(node)) return std::nullopt;
  if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) {
    if (pictureShows(image->image())) return image->image();
  } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
    if (pictureShows(sprite->imageName())) return sprite->imageName();
  } else if (const auto* panel = dynamic_cast<const engine::Panel*>(&node)) {
    if (panel->backgroundColor() && panel->backgroundOpacity() >= kHidingOpacity) return std::string();
    if (pictureShows(panel->backgroundImage())) return panel->backgroundImage();
  } else if (dynamic_cast<const engine::ColorLayer*>(&node) != nullptr) {
    return std::string();
  }
  return std::nullopt;
}

// What a text may be drawn on: a picture (tinted by its node's colour) or a filled box.
struct Ground {
  Placed placed;
  std::string image;        // empty for a filled box
  engine::Color3B colour;   // the fill, or the tint over the picture
};

// The luminance of a colour, 0 (black) to 1 (white), as the web's contrast measure reads it.
inline float relativeLuminance(engine::Color3B c) {
  const auto linear = [](std::uint8_t v) {
    const float s = static_cast<float>(v) / 255.0f;
    return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float contrast(engine::Color3B a, engine::Color3B b) {
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

inline engine::Color3B multiplied(engine::Color3B a, engine::Color3B b) {
  return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
          static_cast<std::uint8_t>(a.b * b.b / 255)};
}

// What a node paints that a text may be drawn on: a picture, a button's picture, a filled box.
inline std::optional<Ground> groundOf(const engine::Node& node, const Placed& placed) {
  if (inAnimation(node)) return std::nullopt;
  const engine::Color3B tint = node.displayedColor();
  if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) {
    if (pictureShows(image->image())) return Ground{placed, image->image(), tint};
  } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
    if (pictureShows(sprite->imageName())) return Ground{placed, sprite->imageName(), tint};
  } else if (const auto* button = dynamic_cast<const engine::Button*>(&node)) {
    if (pictureShows(button->currentImage())) return Ground{placed, button->currentImage(), tint};
  } else if (const auto* panel = dynamic_cast<const engine::Panel*>(&node)) {
    if (panel->backgroundColor() && panel->backgroundOpacity() >= kHidingOpacity)
      return Ground{placed, std::string(), *panel->backgroundColor()};
    if (pictureShows(panel->backgroundImage())) return Ground{placed, panel->backgroundImage(), tint};
  } else if (dynamic_cast<const engine::ColorLayer*>(&node) != nullptr) {
    return Ground{placed, std::string(), tint};
  }
  return std::nullopt;
}

// A veil over the whole screen below full opacity: what was drawn before it shows through, dimmed.
struct Veil {
  std::size_t order;
  int opacity;
  engine::Color3B colour;
};

struct Walk {
  const Options& options;
  std::vector<Placed> texts, buttons;
  std::vector<Veil> veils;
  const engine::Node* offScreen = nullptr;  // the widget off the screen last reported
  std::vector<Cover> covers;
  std::vector<Ground> grounds;
  std::vector<std::string> faults;
  std::vector<std::string> greyBoxes;  // missing pictures, until a cover hides them
  std::size_t order = 0;
  PosedNodes posed = {};
  std::vector<Placed> effects = {};   // playing animations, by the box of what they draw
  std::vector<Placed> seeThrough = {};  // filled boxes below full opacity
  std::vector<Placed> checkBoxes = {};  // the tabs and switches a player taps, beside the buttons
  // Where each node comes in the drawing order, and every opaque picture or filled box drawn,
  // those a cover of the whole screen hid later too: what lies under them is not seen.
  std::unordered_map<const engine::Node*, std::size_t> reached = {};
  std::vector<Cover> opaque = {};

  // Resting off the screen where its move ends, before it takes itself away.
  bool gone(const engine::Node& node) const {
    for (const engine::Node* n = &node; n != nullptr; n = n->parent())
      if (const auto found = posed.find(n); found != posed.end() && found->second.goesAway) return true;
    return false;
  }

  engine::Rect boxOf(const engine::Node& node) const {
    const engine::Size size = node.contentSize();
    return worldBox(node, {0, 0, size.width, size.height}, posed);
  }

  // `clip`: the rectangle of the clipping frame `frame` around the node, if any; `layer`: see Placed.
  void visit(const engine::Node& node, const std::string& path, const engine::Rect* clip, const engine::Node* frame,
             const engine::Node* layer) {
    if (!node.isVisible() || node.opacity() == 0) return;
    reached[&node] = order;
    const std::string here = path.empty() ? nameOf(node) : path + "/" + nameOf(node);
    const engine::Rect box = boxOf(node);
    if (const std::optional<ScreenPaint> paint = paintsScreen(node, box, options)) {
      if (paint->opacity >= kCoverOpacity) {
        texts.clear();
        buttons.clear();
        covers.clear();
        grounds.clear();
        greyBoxes.clear();
        veils.clear();
      } else {
        veils.push_back({order++, paint->opacity, paint->colour});
      }
    }
    const bool sized = box.size.width > 0 && box.size.height > 0;
    // What a frame holds counts where it shows: inside the frame, and not at all once scrolled out.
    const engine::Rect seen = clip != nullptr ? intersection(box, *clip) : box;
    const bool shown = clip == nullptr || (seen.size.width > kTolerance && seen.size.height > kTolerance);
    // What floats away keeps its box as it stands beside the box where it comes to rest.
    std::optional<engine::Rect> standing;
    if (gone(node)) {
      const engine::Rect now = worldBox(node);
      standing = clip != nullptr ? intersection(now, *clip) : now;
    }
    // Numbers drawn from character maps are texts too.
    if (const auto* label = dynamic_cast<const engine::AtlasLabel*>(&node);
        label && !label->string().empty() && sized && shown)
      texts.push_back({&node, seen, here, layer, frame, order++, veils.size(), standing});
    const auto* text = dynamic_cast<const engine::Text*>(&node);
    if (text != nullptr && !text->string().empty() && shown) {
      // A text whose height follows its lines is checked by its letters: the line spacing above
      // and below them is empty.
      const float spacing =
          text->textAreaSize().height <= 0 ? std::max(0.0f, text->textLayout().lineHeight - text->fontSize()) / 2 : 0.0f;
      const auto lettersIn = [spacing](const engine::Rect& line) {
        return engine::Rect{line.minX(), line.minY() + spacing, line.size.width, std::max(0.0f, line.size.height - 2 * spacing)};
      };
      texts.push_back({&node, lettersIn(seen), here, layer, frame, order++, veils.size(),
                       standing ? std::optional<engine::Rect>(lettersIn(*standing)) : std::nullopt});
      // The letters as laid out, whatever the box: the widest line, and the lines' height down to
      // the last line's letters (the spacing under them is empty).
      const engine::Size area = text->textAreaSize();
      const engine::TextLayout& layout = text->textLayout();
      const float rows = static_cast<float>(layout.lines.size());
      engine::Size lines{0, rows > 0 ? layout.lineHeight * (rows - 1) + std::min(layout.lineHeight, text->fontSize()) : 0};
      for (const engine::LayoutLine& line : layout.lines) lines.width = std::max(lines.width, line.width);
      // A glyph's side bearing past a tight box is not seen; a quarter of the font size is.
      const float slack = std::max(kTolerance, text->fontSize() / 4);
      if ((area.width > 0 && lines.width > area.width + slack) || (area.height > 0 && lines.height > area.height + slack))
        faults.push_back("text " + here + " " + describe(box) + " runs out of its box: its lines need " +
                         std::to_string(static_cast<int>(lines.width)) + " x " +
                         std::to_string(static_cast<int>(lines.height)));
    }
    const bool surface = seen.size.width * seen.size.height >= kSurfaceShare * options.screen.width * options.screen.height;
    if (const auto* effect = dynamic_cast<const engine::ArmatureNode*>(&node);
        options.onScreen && effect && !effect->isStandIn() && effect->animation().isPlaying()) {
      const engine::Rect drawn = drawnBoxOf(node);
      if (drawn.size.width > 0 && drawn.size.height > 0) effects.push_back({&node, drawn, here, layer, frame, order++, veils.size()});
    }
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node);
        options.onScreen && panel && sized && shown && panel->backgroundColor() &&
        drawnOpacity(node) * panel->backgroundOpacity() / 255 > 0 && drawnOpacity(node) * panel->backgroundOpacity() / 255 < 255)
      seeThrough.push_back({&node, seen, here, layer, frame, order++, veils.size()});
    if (options.opaqueShare && sized && shown && drawnOpacity(node) >= kHidingOpacity)
      if (std::optional<std::string> paint = paintsOver(node)) {
        covers.push_back({{&node, seen, here, layer, frame, order++, veils.size()}, *paint, surface});
        if (drawnOpacity(node) >= kCoverOpacity) opaque.push_back(covers.back());
      }
    if (options.meanColour && sized && shown && drawnOpacity(node) >= kHidingOpacity)
      if (std::optional<Ground> ground = groundOf(node, {&node, seen, here, layer, frame, order++, veils.size()}))
        grounds.push_back(std::move(*ground));
    // A missing picture without a size of its own still shows a box of the placeholder's size.
    if (options.onScreen && shown && overlaps(sized ? seen : engine::Rect{box.minX() - 24, box.minY() - 24, 48, 48},
                                              {0, 0, options.screen.width, options.screen.height})) {
      if (std::optional<std::string> missing = missingPicture(node))
        greyBoxes.push_back("picture " + *missing + " of " + here + " " + describe(box) + " is no file: a grey box shows instead");
      else if (std::optional<std::string> missingArt = standIn(node))
        greyBoxes.push_back(here + " " + describe(box) + ": " + *missingArt);
    }
    if (dynamic_cast<const engine::CheckBox*>(&node) != nullptr && sized && shown)
      checkBoxes.push_back({&node, seen, here, layer, frame, order++, veils.size()});
    if (const auto* button = dynamic_cast<const engine::Button*>(&node); button && sized && shown) {
      buttons.push_back({&node, seen, here, layer, frame, order++, veils.size()});
      const std::string& picture = button->currentImage();
      const bool pictureSeen =
          pictureShows(picture) && (!options.opaqueShare || options.opaqueShare(picture, {0, 0, 1, 1}) >= kVisibleShare);
      if (!pictureSeen && button->titleText().empty() && !showsSomething(node))
        faults.push_back("button " + here + " " + describe(box) + " shows neither a picture nor a label");
      if (labelledAsALetterX(*button))
        faults.push_back("button " + here + " " + describe(box) + " is a close button drawn as the letter X: it takes the close picture");
    }
    // What a clipping frame holds may scroll out of it; the frame itself must be on the screen.
    // A widget or a picture wholly off it is named once, with what it holds, unless its screen
    // parked it there; a picture may be cut by the edge (a backdrop's part, a map's).
    // A map's tiles lie beyond the screen wherever the map is scrolled: the map is on it.
    const auto* sprite = dynamic_cast<const engine::TileMapLayer*>(node.parent()) == nullptr
                             ? dynamic_cast<const engine::Sprite*>(&node)
                             : nullptr;
    const bool widget = dynamic_cast<const engine::Widget*>(&node) != nullptr;
    if (options.onScreen && clip == nullptr && sized && (widget || (sprite != nullptr && pictureShows(sprite->imageName())))) {
      if (widget && cutByTheScreen(box, options.screen)) {
        faults.push_back("widget " + here + " " + describe(box) + " is cut by the screen's edge");
      } else if (offTheScreen(box, options.screen) && !parked(node) && !gone(node) &&
                 (offScreen == nullptr || !isAncestor(offScreen, &node))) {
        faults.push_back(std::string(widget ? "widget " : "sprite ") + here + " " + describe(box) +
                         " lies off the screen and is not marked parked");
        offScreen = &node;
      }
    }
    const auto* clipper = dynamic_cast<const engine::ChildClipper*>(&node);
    engine::Rect cut;
    const engine::Rect* childClip = clip;
    const engine::Node* childFrame = frame;
    if (clipper != nullptr && clipper->clipsChildren()) {
      // The frame's own clipping rectangle (a stencil's, a scroll view's), in the world.
      const engine::Rect world = worldBox(node, clipper->childClipRect(), posed);
      cut = clip != nullptr ? intersection(world, *clip) : world;
      childClip = &cut;
      childFrame = &node;
      if (const auto* list = dynamic_cast<const engine::ScrollView*>(&node)) checkCells(*list, here, world);
      else if (dynamic_cast<const engine::Panel*>(&node) != nullptr) checkClipped(node, here, world);
    }
    for (const auto& child : node.children())
      visit(*child, here, childClip, childFrame,
            layer != nullptr || !options.onScreen || node.parent() != nullptr ? layer : child.get());
  }

  // A clipping panel that is not a list (a page, a bubble) shows what it holds whole while it
  // rests: a row or a text laid in it (through the plain holders between) cut by its edge, where
  // it fits whole, is a fault.
  void checkClipped(const engine::Node& frame, const std::string& path, const engine::Rect& frameBox) {
    if (frame.runningActionCount() > 0) return;
    const std::function<void(const engine::Node&, const std::string&)> rows = [&](const engine::Node& holder, const std::string& at) {
      for (const auto& child : holder.children()) {
        if (!child->isVisible() || child->opacity() == 0 || child->runningActionCount() > 0) continue;
        const std::string here = at + "/" + nameOf(*child);
        const engine::Rect box = boxOf(*child);
        if (box.size.width <= 0 || box.size.height <= 0) {
          rows(*child, here);
          continue;
        }
        if (!overlaps(box, frameBox) || !leaves(box, frameBox)) continue;
        if (box.size.width > frameBox.size.width + kTolerance || box.size.height > frameBox.size.height + kTolerance) continue;
        const bool text = dynamic_cast<const engine::Text*>(child.get()) != nullptr;
        faults.push_back(std::string(text ? "text " : "row ") + here + " " + describe(box) + " is cut by the edge of its clipping panel " +
                         describe(frameBox) + ", where it fits whole");
      }
    };
    rows(frame, path);
  }

  // A list at rest shows its cells whole where they fit: across the list (a cell no wider than a
  // vertical list's frame), along it when every cell fits in the frame with no scrolling, and at
  // the end it rests at (a list resting at its top shows its first cell whole, one resting at its
  // bottom its last).
  void checkCells(const engine::ScrollView& list, const std::string& path, const engine::Rect& frameBox) {
    const engine::Panel& inner = list.innerContainer();
    if (list.isAutoScrolling() || list.runningActionCount() > 0 || inner.runningActionCount() > 0) return;
    const bool vertical = list.direction() == engine::ScrollDirection::Vertical;
    const bool horizontal = list.direction() == engine::ScrollDirection::Horizontal;
    if (!vertical && !horizontal) return;
    const engine::Size content = inner.contentSize();
    const bool allFit = vertical ? content.height <= frameBox.size.height + kTolerance : content.width <= frameBox.size.width + kTolerance;
    // The ends of the list along its direction, the start being its top or its left.
    const engine::Rect innerBox = boxOf(inner);
    const bool atStart = vertical ? std::abs(innerBox.maxY() - frameBox.maxY()) <= kTolerance
                                  : std::abs(innerBox.minX() - frameBox.minX()) <= kTolerance;
    const bool atEnd = vertical ? std::abs(innerBox.minY() - frameBox.minY()) <= kTolerance
                                : std::abs(innerBox.maxX() - frameBox.maxX()) <= kTolerance;
    const auto startOf = [vertical](const engine::Rect& box) { return vertical ? -box.maxY() : box.minX(); };
    const auto endOf = [vertical](const engine::Rect& box) { return vertical ? -box.minY() : box.maxX(); };
    const engine::Node* first = nullptr;
    const engine::Node* last = nullptr;
    for (const auto& cell : inner.children()) {
      if (!cell->isVisible() || cell->opacity() == 0) continue;
      const engine::Rect box = boxOf(*cell);
      if (box.size.width <= 0 || box.size.height <= 0) continue;
      if (first == nullptr || startOf(box) < startOf(boxOf(*first))) first = cell.get();
      if (last == nullptr || endOf(box) > endOf(boxOf(*last))) last = cell.get();
    }
    for (const auto& cell : inner.children()) {
      if (!cell->isVisible() || cell->opacity() == 0) continue;
      const engine::Rect box = boxOf(*cell);
      if (box.size.width <= 0 || box.size.height <= 0 || !overlaps(box, frameBox) || !leaves(box, frameBox)) continue;
      const bool cutAcross = vertical ? box.minX() < frameBox.minX() - kTolerance || box.maxX() > frameBox.maxX() + kTolerance
                                      : box.minY() < frameBox.minY() - kTolerance || box.maxY() > frameBox.maxY() + kTolerance;
      const bool fitsAcross = vertical ? box.size.width <= frameBox.size.width + kTolerance : box.size.height <= frameBox.size.height + kTolerance;
      const bool fitsAlong = vertical ? box.size.height <= frameBox.size.height + kTolerance : box.size.width <= frameBox.size.width + kTolerance;
      const bool restingEnd = fitsAlong && ((atStart && cell.get() == first) || (atEnd && cell.get() == last));
      if ((cutAcross && fitsAcross) || (!cutAcross && (allFit || restingEnd)))
        faults.push_back("cell " + path + "/" + nameOf(*cell) + " " + describe(box) + " is cut by its list's frame " +
                         describe(frameBox) + " at rest, where it fits whole");
    }
  }
};

}  // namespace detail

namespace detail {

// What a text is drawn on: the last picture, button or filled box drawn before it that holds its
// letters and shows a colour there (a hollow frame's middle is passed for what lies under it),
// with that colour.
struct GroundColour {
  const Placed* placed;
  engine::Color3B colour;
};

inline std::optional<GroundColour> groundUnder(const Placed& t, const std::vector<Ground>& grounds, const Options& options) {
  const float letters = t.box.size.width * t.box.size.height;
  if (letters <= 0 || !options.meanColour) return std::nullopt;
  for (auto g = grounds.rbegin(); g != grounds.rend(); ++g) {
    const Placed& p = g->placed;
    if (p.order > t.order || p.node == t.node || isAncestor(t.node, p.node)) continue;
    const engine::Rect under = intersection(t.box, p.box);
    if (under.size.width * under.size.height < kGroundShare * letters) continue;
    std::optional<engine::Color3B> ground = g->colour;
    if (!g->image.empty()) {
      const engine::Rect part{(under.minX() - p.box.minX()) / p.box.size.width, (p.box.maxY() - under.maxY()) / p.box.size.height,
                              under.size.width / p.box.size.width, under.size.height / p.box.size.height};
      ground = options.meanColour(g->image, part);
      if (!ground) continue;
      ground = multiplied(*ground, g->colour);
    }
    return GroundColour{&p, *ground};
  }
  return std::nullopt;
}

inline engine::Color3B inkOf(const engine::Node& node) {
  if (const auto* text = dynamic_cast<const engine::Text*>(&node)) return multiplied(text->textColor(), text->displayedColor());
  return node.displayedColor();
}

// A text without an outline whose colour barely differs from what it is drawn on.
inline std::optional<std::string> faintOnItsGround(const engine::Text& text, const Placed& t, const std::vector<Ground>& grounds,
                                                   const Options& options) {
  if (text.outlineWidth() > 0 && text.outlineColor().a > 0) return std::nullopt;
  const std::optional<GroundColour> ground = groundUnder(t, grounds, options);
  if (!ground) return std::nullopt;
  const float ratio = contrast(inkOf(text), ground->colour);
  if (ratio >= kLeastContrast) return std::nullopt;
  std::ostringstream out;
  out.precision(2);
  out << "text " << t.path << " " << describe(t.box) << " is hard to read on " << ground->placed->path
      << ": its colour and the ground's differ by a contrast of " << ratio;
  return out.str();
}

inline engine::Color3B veiled(engine::Color3B c, const Veil& veil) {
  const auto mix = [&](std::uint8_t under, std::uint8_t over) {
    return static_cast<std::uint8_t>((under * (255 - veil.opacity) + over * veil.opacity) / 255);
  };
  return {mix(c.r, veil.colour.r), mix(c.g, veil.colour.g), mix(c.b, veil.colour.b)};
}

// Whether what `shown` places still shows through the veils drawn after it and before `order`:
// a text while its colour and its ground's, both dimmed, differ by a contrast of kLeastContrast or
// more (the veil's own colour standing for a ground not known), a control while a quarter of its
// light gets through.
inline bool showsThrough(const Placed& shown, std::size_t order, const Walk& walk) {
  std::vector<const Veil*> over;
  for (const Veil& veil : walk.veils)
    if (veil.order > shown.order && veil.order < order) over.push_back(&veil);
  if (over.empty()) return true;
  if (dynamic_cast<const engine::Text*>(shown.node) == nullptr && dynamic_cast<const engine::AtlasLabel*>(shown.node) == nullptr) {
    float light = 1;
    for (const Veil* veil : over) light *= 1.0f - static_cast<float>(veil->opacity) / 255.0f;
    return light >= 0.25f;
  }
  const std::optional<GroundColour> found = groundUnder(shown, walk.grounds, walk.options);
  engine::Color3B ink = inkOf(*shown.node), ground = found ? found->colour : over.front()->colour;
  for (const Veil* veil : over) ink = veiled(ink, *veil), ground = veiled(ground, *veil);
  return contrast(ink, ground) >= kLeastContrast;
}

// Hidden from a later layer under an opaque picture or box of that layer drawn after it (a
// popup's panel over the screen's text).
inline bool hiddenFromLayer(const Placed& shown, const Placed& over, const Walk& walk) {
  const float area = shown.box.size.width * shown.box.size.height;
  if (area <= 0) return false;
  for (const Cover& c : walk.covers) {
    const Placed& p = c.placed;
    if (!sameLayer(p, over) || p.order <= shown.order) continue;
    const engine::Rect under = intersection(shown.box, p.box);
    if (under.size.width * under.size.height < kHiddenShare * area) continue;
    const engine::Rect part{(under.minX() - p.box.minX()) / p.box.size.width, (p.box.maxY() - under.maxY()) / p.box.size.height,
                            under.size.width / p.box.size.width, under.size.height / p.box.size.height};
    const float opaque = c.image.empty() ? 1.0f : walk.options.opaqueShare(c.image, part);
    if (opaque * under.size.width * under.size.height >= kHiddenShare * area) return true;
  }
  return false;
}

// The box of a text's letters as laid out, in the world: its lines' width where they are aligned,
// and their letters' height (the line spacing above and below them is empty), trimmed to what
// is seen of the text.
inline engine::Rect lettersOf(const engine::Text& text, const Placed& t, const PosedNodes& posed) {
  const engine::TextLayout& layout = text.textLayout();
  if (layout.lines.empty()) return t.box;
  float left = layout.lines.front().x, right = left;
  for (const engine::LayoutLine& line : layout.lines) {
    left = std::min(left, line.x);
    right = std::max(right, line.x + line.width);
  }
  const float spacing = std::max(0.0f, layout.lineHeight - text.fontSize()) / 2;
  const float boxHeight = text.contentSize().height;
  const float top = boxHeight - layout.lines.front().y - spacing;
  const float bottom = boxHeight - layout.lines.back().y - layout.lineHeight + spacing;
  if (right <= left || top <= bottom) return t.box;
  return intersection(worldBox(text, {left, bottom, right - left, top - bottom}, posed), t.box);
}

// A picture or a filled box that lies wholly and opaquely under the letters: their ground, over
// whatever was drawn before it.
inline bool holdsWhole(const engine::Rect& letters, const Cover& c, const Options& options) {
  const engine::Rect& p = c.placed.box;
  if (!within(letters, p) || p.size.width <= 0 || p.size.height <= 0) return false;
  if (c.image.empty()) return true;
  const engine::Rect part{(letters.minX() - p.minX()) / p.size.width, (p.maxY() - letters.maxY()) / p.size.height,
                          letters.size.width / p.size.width, letters.size.height / p.size.height};
  return options.opaqueShare(c.image, part) >= 0.9f;
}

// The edge of a picture or a filled box drawn under a text that runs through the text's letters:
// a side of its box crossing them past a quarter of their height, or past half a letter's width,
// from either side of them (a side grazing the first letter's edge reads fine), under at least
// half of them, where the picture is opaque along that side (a frame's rim, a plate's border; not
// a glow that fades out).
inline std::optional<std::string> edgeThroughLetters(const engine::Rect& letters, float letterWidth, const Cover& c,
                                                     const Options& options) {
  const engine::Rect& p = c.placed.box;
  if (letters.size.width <= 0 || letters.size.height <= 0 || p.size.width <= 0 || p.size.height <= 0) return std::nullopt;
  const engine::Rect under = intersection(letters, p);
  const auto opaqueAlong = [&](const engine::Rect& strip) {
    if (c.image.empty()) return 1.0f;
    const engine::Rect part{(strip.minX() - p.minX()) / p.size.width, (p.maxY() - strip.maxY()) / p.size.height,
                            strip.size.width / p.size.width, strip.size.height / p.size.height};
    return options.opaqueShare(c.image, part);
  };
  constexpr float kEdgeOpaque = 0.5f;
  // A strip just inside the side, a few points deep.
  const float depth = std::min(3.0f, std::min(p.size.width, p.size.height) / 4);
  const float rise = letters.size.height / 4, step = letterWidth / 2;
  if (under.size.width >= letters.size.width / 2)
    for (const float side : {p.minY(), p.maxY()}) {
      if (side <= letters.minY() + rise || side >= letters.maxY() - rise) continue;
      const float stripY = side == p.minY() ? side : side - depth;
      if (opaqueAlong({under.minX(), stripY, under.size.width, depth}) >= kEdgeOpaque)
        return std::string(side == p.minY() ? "bottom" : "top");
    }
  if (under.size.height >= letters.size.height / 2)
    for (const float side : {p.minX(), p.maxX()}) {
      if (side <= letters.minX() + step || side >= letters.maxX() - step) continue;
      const float stripX = side == p.minX() ? side : side - depth;
      if (opaqueAlong({stripX, under.minY(), depth, under.size.height}) >= kEdgeOpaque)
        return std::string(side == p.minX() ? "left" : "right");
    }
  return std::nullopt;
}

// Filled boxes of one layer and one frame that overlap in part: plates laid side by side (a
// result's rows, a portrait's panel) must meet at their edges, not lie over a strip of each other.
// A box wholly inside another is a plate on its panel; a tab sunk a few points into its page
// joins it, and a mark (a dot on a button's corner) sits on what it marks.
inline std::vector<std::string> overlappingBoxes(const std::vector<Cover>& covers) {
  constexpr float kJoin = 4.0f, kMarkSide = 24.0f;
  const auto mark = [&](const engine::Rect& box) { return box.size.width <= kMarkSide && box.size.height <= kMarkSide; };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < covers.size(); ++i) {
    const Placed& a = covers[i].placed;
    if (!covers[i].image.empty()) continue;
    for (std::size_t j = i + 1; j < covers.size(); ++j) {
      const Placed& b = covers[j].placed;
      if (!covers[j].image.empty() || !sameLayer(a, b) || a.frame != b.frame) continue;
      if (!overlaps(a.box, b.box) || within(a.box, b.box) || within(b.box, a.box) || mark(a.box) || mark(b.box)) continue;
      const engine::Rect shared = intersection(a.box, b.box);
      if (std::min(shared.size.width, shared.size.height) <= kJoin) continue;
      found.push_back("box " + b.path + " " + describe(b.box) + " lies over part of the box " + a.path + " " + describe(a.box));
    }
  }
  return found;
}

// An edge of `panel` runs through `plate`, a quarter of which or more lies on the panel, and the
// plate lies within the panel along that edge, short of both its ends: a title plate laid on its
// panel's rim, a name plate over the foot of a portrait (two plates of one height side by side
// are no such pair).
inline bool onAnEdge(const engine::Rect& plate, const engine::Rect& panel) {
  const auto through = [](float edge, float min, float max) {
    const float quarter = (max - min) / 4;
    return (edge > min + quarter && edge < max - kTolerance) || (edge > min + kTolerance && edge < max - quarter);
  };
  const auto inset = [](float min, float max, float outerMin, float outerMax) {
    return min > outerMin + kTolerance && max < outerMax - kTolerance;
  };
  const bool acrossX = inset(plate.minX(), plate.maxX(), panel.minX(), panel.maxX());
  const bool acrossY = inset(plate.minY(), plate.maxY(), panel.minY(), panel.maxY());
  return (acrossX && (through(panel.minY(), plate.minY(), plate.maxY()) || through(panel.maxY(), plate.minY(), plate.maxY()))) ||
         (acrossY && (through(panel.minX(), plate.minX(), plate.maxX()) || through(panel.maxX(), plate.minX(), plate.maxX())));
}

// A box at most half as large as another over one of its corners: a close button on its panel's
// or its slot's corner, a tick on a head.
inline bool onACorner(const engine::Rect& small, const engine::Rect& big) {
  if (small.size.width > big.size.width / 2 || small.size.height > big.size.height / 2) return false;
  for (const float x : {big.minX(), big.maxX()})
    for (const float y : {big.minY(), big.maxY()})
      if (small.minX() <= x && x <= small.maxX() && small.minY() <= y && y <= small.maxY()) return true;
  return false;
}

// A badge stuck on a picture: at most a quarter of its size, and half of it or more on it (a
// bond's tag on a head, an "in use" tag on an icon, a figure at the end of a dialogue plate).
inline bool stuckOn(const engine::Rect& badge, const engine::Rect& picture) {
  const float area = badge.size.width * badge.size.height;
  const engine::Rect shared = intersection(badge, picture);
  return area <= picture.size.width * picture.size.height / 4 && shared.size.width * shared.size.height >= area / 2;
}

inline engine::Rect unionOf(const engine::Rect& a, const engine::Rect& b) {
  const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
  return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

// Pictures of one layer and one frame, and buttons and check boxes likewise, laid side by side over a strip of
// each other: two plates or two buttons run together where they should meet or stand apart.
// One holding the other (a frame round its icon, a button on its plate), a mark (a dot, a
// badge), a title plate on its panel's edge (a glow round its tab), a corner button, and a picture laid
// by another (its child) are each where they belong; so are the pieces of one frame
// (two halves laid by one parent round a third picture of it), a map's tiles, and what lies
// under a popup's or a map's surface drawn between the two.
// `posed`: the nodes read in other poses than where they stand (a head moving on a map), as the
// walk read them.
inline std::vector<std::string> overlappingPictures(const std::vector<Cover>& covers, const std::vector<Placed>& controls,
                                                    const PosedNodes& posed) {
  constexpr float kJoin = 6.0f, kMarkSide = 30.0f;
  const auto mark = [&](const engine::Rect& box) { return box.size.width <= kMarkSide && box.size.height <= kMarkSide; };
  const auto tile = [](const Placed& p) { return dynamic_cast<const engine::TileMapLayer*>(p.node->parent()) != nullptr; };
  const auto apart = [&](const Placed& a, const Placed& b) {
    if (!sameLayer(a, b) || a.frame != b.frame || isAncestor(a.node, b.node) || isAncestor(b.node, a.node)) return true;
    if (!overlaps(a.box, b.box) || within(a.box, b.box) || within(b.box, a.box) || mark(a.box) || mark(b.box)) return true;
    if (onAnEdge(a.box, b.box) || onAnEdge(b.box, a.box) || onACorner(a.box, b.box) || onACorner(b.box, a.box)) return true;
    if (stuckOn(a.box, b.box) || stuckOn(b.box, a.box) || (tile(a) && tile(b))) return true;
    const engine::Rect shared = intersection(a.box, b.box);
    return std::min(shared.size.width, shared.size.height) <= kJoin;
  };
  // Two overlapping pieces make up a box that holds what neither holds alone.
  const auto heldByPieces = [](const engine::Rect& held, const engine::Rect& one, const engine::Rect& other) {
    return overlaps(one, other) && within(held, unionOf(one, other)) && !within(held, one) && !within(held, other);
  };
  // One of the two and a third picture of their parent make up a frame that holds the other, or
  // the two make up one laid round the third, shown or not (a head's frame round an empty place).
  const auto piecesOfOneFrame = [&](const Placed& a, const Placed& b) {
    if (a.node->parent() == nullptr || a.node->parent() != b.node->parent()) return false;
    const auto& siblings = a.node->parent()->children();
    return std::any_of(siblings.begin(), siblings.end(), [&](const auto& sibling) {
      const engine::Node* third = sibling.get();
      if (third == a.node || third == b.node || dynamic_cast<const engine::ImageView*>(third) == nullptr) return false;
      const engine::Size size = third->contentSize();
      const engine::Rect box = worldBox(*third, {0, 0, size.width, size.height}, posed);
      return heldByPieces(b.box, a.box, box) || heldByPieces(a.box, b.box, box) || heldByPieces(box, a.box, b.box);
    });
  };
  // Where they meet lies under an opaque surface drawn after the lower one: a popup's panel
  // over the fighters behind it.
  const auto underASurface = [&](const Placed& lower, const Placed& upper) {
    const engine::Rect shared = intersection(lower.box, upper.box);
    return std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
      return c.surface && c.placed.order > lower.order && c.placed.order < upper.order && within(shared, c.placed.box);
    });
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < covers.size(); ++i) {
    if (covers[i].image.empty() || covers[i].surface) continue;
    for (std::size_t j = i + 1; j < covers.size(); ++j) {
      if (covers[j].image.empty() || covers[j].surface) continue;
      const Placed &a = covers[i].placed, &b = covers[j].placed;
      if (apart(a, b) || piecesOfOneFrame(a, b) || underASurface(a, b)) continue;
      found.push_back("picture " + b.path + " " + describe(b.box) + " lies over part of the picture " + a.path + " " + describe(a.box));
    }
  }
  const auto control = [](const Placed& p) {
    return std::string(dynamic_cast<const engine::CheckBox*>(p.node) != nullptr ? "check box " : "button ") + p.path + " " + describe(p.box);
  };
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (apart(controls[i], controls[j])) continue;
      found.push_back(control(controls[j]) + " lies over part of the " + control(controls[i]));
    }
  return found;
}

// The buttons and check boxes a player taps, in drawing order.
inline std::vector<Placed> controlsOf(const Walk& walk) {
  std::vector<Placed> controls = walk.buttons;
  controls.insert(controls.end(), walk.checkBoxes.begin(), walk.checkBoxes.end());
  std::sort(controls.begin(), controls.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });
  return controls;
}

inline bool namedAsShown(const engine::Node* layer, const Options& options) {
  return layer != nullptr &&
         std::find(options.shownLayers.begin(), options.shownLayers.end(), layer->name()) != options.shownLayers.end();
}

// The layers that float over a screen for a moment (a toast, the power toast, a reward toast, a
// press-and-hold tip, an attribute's change), by the mark the function showing one puts on its
// root, whatever its name: a picture that catches one over its screen without taking it to show
// it is a fault wherever it lies, over a plate of its own or not.
inline bool floatsOverTheScreen(const engine::Node& layer) { return engine::isFloating(layer); }

inline std::vector<std::string> strayToasts(const engine::Node& root, const Options& options) {
  std::vector<std::string> found;
  if (!options.onScreen) return found;
  for (const auto& layer : root.children()) {
    if (!layer->isVisible() || layer->opacity() == 0 || !floatsOverTheScreen(*layer) || namedAsShown(layer.get(), options)) continue;
    if (offTheScreen(drawnBoxOf(*layer), options.screen)) continue;  // gone by, or not yet come
    found.push_back("the layer " + layer->name() + " " + describe(drawnBoxOf(*layer)) +
                    " floats over the screen on a picture that does not name it");
  }
  return found;
}

}  // namespace detail

// One line per fault, each starting with `where`.
inline std::vector<std::string> faults(const std::string& where, const engine::Node& root, const Options& options = {}) {
  using namespace detail;
  Walk walk{options, {}, {}, {}, nullptr, {}, {}, {}, {}, 0, {}};
  collectPoses(root, walk.posed);
  std::vector<std::string> found;
  walk.visit(root, "", nullptr, nullptr, nullptr);
  for (std::string& fault : walk.faults) found.push_back(where + ": " + fault);
  for (std::string& fault : walk.greyBoxes) found.push_back(where + ": " + fault);
  // A playing animation drawn under a see-through box moves behind the box's text (a search's
  // wheels turning behind its result line): the letters stand on a ground that never keeps still.
  for (const Placed& box : walk.seeThrough)
    for (const Placed& effect : walk.effects) {
      if (effect.order > box.order || !sameLayer(effect, box) || !overlaps(effect.box, box.box)) continue;
      const auto onIt = std::find_if(walk.texts.begin(), walk.texts.end(), [&](const Placed& t) {
        return t.order > box.order && sameLayer(t, box) && within(t.box, box.box) && overlaps(t.box, effect.box);
      });
      if (onIt == walk.texts.end()) continue;
      found.push_back(where + ": animation " + effect.path + " " + describe(effect.box) + " shows through the see-through box " +
                      box.path + " " + describe(box.box) + " behind its text " + onIt->path);
    }
  for (std::string& fault : overlappingBoxes(walk.covers)) found.push_back(where + ": " + fault);
  if (options.onScreen)
    for (std::string& fault : overlappingPictures(walk.covers, controlsOf(walk), walk.posed)) found.push_back(where + ": " + fault);
  for (std::string& fault : strayToasts(root, options)) found.push_back(where + ": " + fault);
  for (std::size_t i = 0; i < walk.texts.size(); ++i) {
    const Placed& t = walk.texts[i];
    if (options.onScreen && !overlaps(t.box, {0, 0, options.screen.width, options.screen.height})) continue;  // parked
    // Within one layer texts must not meet. A later layer of the screen (a popup, a toast, the
    // tutorial's pointer) over a text or a control of the layers under it that still shows is a
    // fault too, unless the picture is taken to show that layer; nodes in actions count where
    // they stand.
    const auto across = [&](const Placed& a, const char* aWhat, const Placed& b, const char* bWhat) {
      const Placed& under = a.order < b.order ? a : b;
      const Placed& over = a.order < b.order ? b : a;
      if (namedAsShown(over.layer, options) || !overlaps(a.box, b.box)) return;
      if (hiddenFromLayer(under, over, walk) || !showsThrough(under, over.order, walk)) return;
      found.push_back(where + ": " + (&under == &a ? aWhat : bWhat) + " " + under.path + " " + describe(under.box) +
                      " shows under " + (&over == &a ? aWhat : bWhat) + " " + over.path + " " + describe(over.box) +
                      " of a later layer");
    };
    const auto compare = [&](const Placed& mine, const Placed& other, const char* what) {
      if (!sameLayer(mine, other)) return across(mine, "text", other, what);
      // What a frame holds scrolls under what lies outside it (a map under its menu buttons).
      if (mine.frame != other.frame) return;
      if (overlaps(mine.box, other.box))
        found.push_back(where + ": text " + mine.path + " " + describe(mine.box) + " overlaps " + what + " " + other.path + " " +
                        describe(other.box));
    };
    const auto check = [&](const Placed& other, const char* what) {
      if (isAncestor(other.node, t.node) || isAncestor(t.node, other.node)) return;
      if (!t.standing || !other.standing) return compare(t, other, what);
      // Two things that float away come to rest at different moments (the numbers of one fighter,
      // one after another): together, the player sees them as they stand.
      Placed mine = t, theirs = other;
      mine.box = *t.standing;
      theirs.box = *other.standing;
      compare(mine, theirs, what);
    };
    for (std::size_t j = i + 1; j < walk.texts.size(); ++j) check(walk.texts[j], "text");
    // A text on a button reads (a count on a cell); a button drawn over a text hides it; a text of
    // a later layer over a button is out of place.
    for (const Placed& b : walk.buttons)
      if (b.order > t.order || !sameLayer(b, t)) check(b, "button");
    // A picture or a filled box drawn after a text hides the letters under its opaque pixels. A
    // text under a surface drawn after it (a popup's panel) is behind that popup, not hidden in it.
    const auto later = [&](const Placed& p) {
      return p.order > t.order && !isAncestor(p.node, t.node) && !isAncestor(t.node, p.node);
    };
    const bool behind = std::any_of(walk.covers.begin(), walk.covers.end(), [&](const Cover& c) {
      return c.surface && later(c.placed) && overlaps(t.box, c.placed.box);
    });
    for (const Cover& c : walk.covers) {
      const Placed& p = c.placed;
      if (behind || c.surface || !later(p) || !sameLayer(t, p) || t.frame != p.frame) continue;
      const engine::Rect under = intersection(t.box, p.box);
      const float letters = t.box.size.width * t.box.size.height;
      if (letters <= 0 || under.size.width * under.size.height < kHiddenShare * letters) continue;
      // The part of the picture over the letters, from its top-left corner (the world's y runs up).
      const engine::Rect part{(under.minX() - p.box.minX()) / p.box.size.width, (p.box.maxY() - under.maxY()) / p.box.size.height,
                              under.size.width / p.box.size.width, under.size.height / p.box.size.height};
      const float opaque = c.image.empty() ? 1.0f : options.opaqueShare(c.image, part);
      if (opaque * under.size.width * under.size.height >= kHiddenShare * letters)
        found.push_back(where + ": text " + t.path + " " + describe(t.box) + " is hidden under " +
                        (c.image.empty() ? std::string("the box ") : "the picture " + c.image + " of ") + p.path + " " +
                        describe(p.box));
    }
    // A text behind a popup's panel is read in the popup's place, not on its own ground.
    if (const auto* text = dynamic_cast<const engine::Text*>(t.node); text && options.meanColour && !behind)
      if (std::optional<std::string> fault = faintOnItsGround(*text, t, walk.grounds, options)) found.push_back(where + ": " + *fault);
    // A text is laid on what is drawn under it, not across its edge: a picture's or a box's side
    // through the letters cuts them in two (a level on its frame's rim, a name half off its plate).
    if (const auto* text = dynamic_cast<const engine::Text*>(t.node); text && options.opaqueShare && !behind) {
      const engine::Rect letters = lettersOf(*text, t, walk.posed);
      // From the last drawn down to the ground that holds all the letters (a panel laid over a
      // picture hides that picture's edges).
      for (auto c = walk.covers.rbegin(); c != walk.covers.rend(); ++c) {
        const Placed& p = c->placed;
        if (p.order > t.order || !sameLayer(t, p) || t.frame != p.frame) continue;
        if (holdsWhole(letters, *c, options)) break;
        if (isAncestor(p.node, t.node)) continue;
        if (std::optional<std::string> side = edgeThroughLetters(letters, text->fontSize(), *c, options))
          found.push_back(where + ": text " + t.path + " " + describe(t.box) + " lies across the " + *side + " edge of " +
                          (c->image.empty() ? std::string("the box ") : "the picture " + c->image + " of ") + p.path + " " +
                          describe(p.box));
      }
    }
    // A clipping frame's content may scroll beyond it; inside it, a text stays in its cell (the
    // part of it the frame shows, as it is checked, lies in the cell where the whole text does).
    const engine::Node* parent = t.node->parent();
    const auto* clipper = dynamic_cast<const engine::ChildClipper*>(parent);
    if (parent != nullptr && parent->contentSize().width > 0 && parent->contentSize().height > 0 &&
        framed(*parent) && !(clipper != nullptr && clipper->clipsChildren())) {
      const engine::Rect outer = walk.boxOf(*parent);
      if (leaves(t.box, outer))
        found.push_back(where + ": text " + t.path + " " + describe(t.box) + " leaves its parent " + describe(outer));
    }
  }
  return found;
}

// What a player sees of a screen's nodes, as the check reads the screen: a part of a node under an
// opaque picture or filled box drawn after it (a popup's panel, a scene laid over the screen; not
// one of the node's own parts) is not seen, and what is drawn over it is all the player sees there.
class Overdraw {
 public:
  // The side of the square cells a box is read in, in screen points.
  static constexpr float kCell = 8;
  // A cell lies under a picture where this share of the picture's pixels there is opaque.
  static constexpr float kOpaqueCell = 0.95f;

  Overdraw(const engine::Node& root, const Options& options) : options_(options) {
    detail::Walk walk{options_, {}, {}, {}, nullptr, {}, {}, {}, {}, 0, {}};
    detail::collectPoses(root, walk.posed);
    walk.visit(root, "", nullptr, nullptr, nullptr);
    reached_ = std::move(walk.reached);
    opaque_ = std::move(walk.opaque);
  }

  // The parts of `box` (in the world) that `node` is seen in, cell by cell, the cells of a row
  // merged: empty when a later opaque surface covers it whole.
  std::vector<engine::Rect> seenParts(const engine::Node& node, const engine::Rect& box) const {
    const auto found = reached_.find(&node);
    if (found == reached_.end() || box.size.width <= 0 || box.size.height <= 0) return {box};
    std::vector<const detail::Cover*> over;
    for (const detail::Cover& c : opaque_)
      if (c.placed.order > found->second && c.placed.node != &node && !detail::isAncestor(&node, c.placed.node) &&
          detail::overlaps(c.placed.box, box) && solid(c))
        over.push_back(&c);
    if (over.empty()) return {box};
    std::vector<engine::Rect> parts;
    for (float y = box.minY(); y < box.maxY(); y += kCell) {
      const float top = std::min(box.maxY(), y + kCell);
      std::optional<engine::Rect> run;
      for (float x = box.minX(); x < box.maxX(); x += kCell) {
        const engine::Rect cell{x, y, std::min(box.maxX(), x + kCell) - x, top - y};
        if (std::any_of(over.begin(), over.end(), [&](const detail::Cover* c) { return hides(*c, cell); })) {
          if (run) parts.push_back(*run), run.reset();
        } else if (run) {
          run->size.width = cell.maxX() - run->minX();
        } else {
          run = cell;
        }
      }
      if (run) parts.push_back(*run);
    }
    return parts;
  }

 private:
  // Drawn with no see-through fill.
  static bool solid(const detail::Cover& c) {
    const auto* panel = dynamic_cast<const engine::Panel*>(c.placed.node);
    return !(c.image.empty() && panel != nullptr && panel->backgroundOpacity() < detail::kCoverOpacity);
  }
  bool hides(const detail::Cover& c, const engine::Rect& cell) const {
    const engine::Rect& p = c.placed.box;
    if (!detail::within(cell, p)) return false;
    if (c.image.empty()) return true;
    const engine::Rect part{(cell.minX() - p.minX()) / p.size.width, (p.maxY() - cell.maxY()) / p.size.height,
                            cell.size.width / p.size.width, cell.size.height / p.size.height};
    return options_.opaqueShare && options_.opaqueShare(c.image, part) >= kOpaqueCell;
  }

  Options options_;
  std::unordered_map<const engine::Node*, std::size_t> reached_;
  std::vector<detail::Cover> opaque_;
};

inline std::string report(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& fault : faults) out += fault + "\n";
  return out;
}

}  // namespace layoutcheck
