#pragma once

// Beside each reference picture (tests/references/<name>.png) lies its text record
// (<name>.txt): what a player reads and sees on the screen, one line per node in drawing order,
// compared exactly. The picture's tolerance lets a changed digit through (it moves a handful of
// tiles); the record does not: a price, a count or a name drawn differently changes its line.
//
//   text "880" at 512,300 size 20 colour ffe4a0/255
//   picture UI/icon/gold.png at 480,300 colour ffffff/255
//   picture UI/icon/touxiang/63.png at 240,344 colour ffffff/255 grey
//   animation pet_walk/stand at 200,120 colour ffffff/255
//   animation Node_pet moving
//
// - A text: its string, the middle of its letters as laid out, in screen points from the
//   top-left corner rounded to a kGrid-point grid, its font size as drawn (scaled with its
//   parents), its colour as drawn (its own times its parents' tint, grey where drawn grey) and
//   its opacity with its parents'. Numbers drawn from character maps are texts too.
// - A picture (an image, a sprite, a button's face, a panel's background, a check box's parts,
//   a bar with its percentage): its image name, its middle and its colour likewise.
// - A skeletal animation: its animation and movement names, not its parts.
// - A node that runs an action, plays an animation or lies in a parent whose action or animation
//   changes it, is written by its kind and node name alone ("moving"): where it stands, how it
//   is tinted, what it says and which model it plays (a home pet walks off and another comes)
//   depend on the moment the picture catches. It is never left out for being transparent, out of
//   sight or covered at that moment.
// - A run of the same line is written once, with its count (" x2").
// - Left out: what is hidden, fully transparent, off the screen, outside its clipping frame, or
//   wholly under an opaque picture or filled box drawn after it (as the layout check reads what
//   covers: a popup's panel over the screen behind it).
//
// The switches are the picture's (ReferencePicture.h): written by the rewrite, reported only in
// the sanitizer run, a difference held for a screen listed in unsteady-screens.txt. The record
// of the run lies beside its screenshot (screenshots/<name>.txt).

#include "support/LayoutCheck.h"
#include "support/MovingBoxes.h"
#include "support/ReferencePicture.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ChildClipper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace textrecord {

// Places are written on a grid of this many points: a text moved by one grid step changes its
// line, the sub-point placing of glyphs does not.
constexpr int kGrid = 4;
// A cover hides what lies under it where at least this share of its pixels there are opaque.
constexpr float kCoveringShare = 0.98f;

struct Options {
  engine::Size screen{1024, 640};
  // As for the layout check (layoutcheck::Options::opaqueShare); null takes every picture as
  // opaque nowhere, so that only filled boxes cover.
  std::function<float(const std::string& image, const engine::Rect& part)> opaqueShare = nullptr;
};

namespace detail {

struct Entry {
  std::string line;                // the line, for what stands still
  engine::Rect seen;               // its box as far as the screen and its frame show it
  std::size_t order = 0;           // drawing order
  const engine::Node* node = nullptr;
  bool moving = false;
};

struct Cover {
  engine::Rect box;
  std::string image;  // empty for a filled box
  std::size_t order = 0;
  const engine::Node* node = nullptr;
};

// Drawn by luminance: a locked head, a button that is not bright (a white tint stays white).
inline bool drawnGrey(const engine::Node& node, const engine::DrawContext& context) {
  if (context.grey) return true;
  if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return image->isGrey();
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->isGrey();
  return false;
}

// A colour as drawn, with the opacity it is drawn with: "rrggbb/opacity", and " grey" where the
// node is drawn by luminance.
inline std::string colourField(const engine::Node& node, engine::Color3B c, const engine::DrawContext& context) {
  const bool grey = drawnGrey(node, context);
  if (grey) c = engine::luminance(c);
  char out[24];
  std::snprintf(out, sizeof out, "%02x%02x%02x/%u%s", c.r, c.g, c.b, static_cast<unsigned>(context.opacity), grey ? " grey" : "");
  return out;
}

inline int onGrid(float v) { return static_cast<int>(std::lround(v / kGrid)) * kGrid; }

// The middle of a box in screen points from the top-left corner, on the grid.
inline std::string middleOf(const engine::Rect& box, const engine::Size& screen) {
  return std::to_string(onGrid(box.midX())) + "," + std::to_string(onGrid(screen.height - box.midY()));
}

inline std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

// How much the world scales a node's height (a text's size as drawn).
inline float heightScale(const engine::DrawContext& context) {
  const engine::Vec2 origin = context.world.apply({0, 0}), up = context.world.apply({0, 1});
  return std::hypot(up.x - origin.x, up.y - origin.y);
}

// The letters of a text as laid out, in the world: the box of its lines' letters.
inline engine::Rect lettersOf(const engine::Text& text) {
  const engine::Rect box = layoutcheck::detail::worldBox(text);
  static const layoutcheck::detail::PosedNodes none;
  return layoutcheck::detail::lettersOf(text, {&text, box, ""}, none);
}

inline std::string nameOf(const engine::Node& node) { return node.name().empty() ? "(unnamed)" : node.name(); }

// The pictures a node draws itself, by name (a check box draws two, a bar its shown part).
inline std::vector<std::string> picturesOf(const engine::Node& node) {
  const auto some = [](std::initializer_list<std::string> names) {
    std::vector<std::string> kept;
    for (const std::string& name : names)
      if (!name.empty()) kept.push_back(name);
    return kept;
  };
  const auto percent = [](float value) { return "@" + std::to_string(static_cast<int>(std::lround(value))) + "%"; };
  if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return some({image->image()});
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return some({sprite->imageName()});
  if (const auto* button = dynamic_cast<const engine::Button*>(&node)) return some({button->currentImage()});
  if (const auto* box = dynamic_cast<const engine::CheckBox*>(&node)) return some({box->currentBackground(), box->currentCross()});
  if (const auto* bar = dynamic_cast<const engine::LoadingBar*>(&node))
    return bar->image().empty() ? std::vector<std::string>{} : std::vector<std::string>{bar->image() + percent(bar->percent())};
  if (const auto* timer = dynamic_cast<const engine::ProgressTimer*>(&node))
    return timer->image().empty() ? std::vector<std::string>{} : std::vector<std::string>{timer->image() + percent(timer->percentage())};
  if (const auto* slider = dynamic_cast<const engine::Slider*>(&node)) return some({slider->barImage()});
  if (const auto* panel = dynamic_cast<const engine::Panel*>(&node)) return some({panel->backgroundImage()});
  return {};
}

struct Walk {
  const Options& options;
  std::vector<Entry> entries;
  std::vector<Cover> covers;
  std::size_t order = 0;

  // `clip`: the clipping frame's rectangle around the node, if any; `carried`: a parent's action
  // or animation changes the node.
  void visit(const engine::Node& node, const engine::DrawContext& parent, const std::optional<engine::Rect>& clip, bool carried) {
    if (!node.isVisible()) return;
    // Bones are the parts of their animation, written as one.
    if (dynamic_cast<const engine::Bone*>(&node) != nullptr) return;
    const engine::DrawContext own = node.contextFor(parent);
    const engine::DrawContext forChildren{own.world, node.cascadeColor() ? own.color : engine::Color3B::white(),
                                          node.cascadeOpacity() ? own.opacity : std::uint8_t(255), own.grey};
    const bool moving = carried || node.runningActionCount() > 0 || movingboxes::changing(node);
    std::optional<engine::Rect> childClip = clip;
    if (const auto* clipper = dynamic_cast<const engine::ChildClipper*>(&node); clipper != nullptr && clipper->clipsChildren()) {
      static const layoutcheck::detail::PosedNodes none;
      const engine::Rect frame = layoutcheck::detail::worldBox(node, clipper->childClipRect(), none);
      childClip = clip ? layoutcheck::detail::intersection(frame, *clip) : frame;
    }
    const bool carries = carried || movingboxes::changing(node);
    const auto& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) visit(*children[i], forChildren, childClip, carries);
    drawOwn(node, own, clip, moving);
    for (; i < children.size(); ++i) visit(*children[i], forChildren, childClip, carries);
  }

  void add(const engine::Node& node, std::string line, const engine::Rect& box, const std::optional<engine::Rect>& clip,
           bool moving) {
    engine::Rect seen = layoutcheck::detail::intersection(box, {0, 0, options.screen.width, options.screen.height});
    if (clip) seen = layoutcheck::detail::intersection(seen, *clip);
    const bool inSight = seen.size.width > layoutcheck::detail::kTolerance && seen.size.height > layoutcheck::detail::kTolerance;
    if (!moving && !inSight) return;
    entries.push_back({std::move(line), seen, order++, &node, moving});
  }

  // The node's own content: its line, and what it covers.
  void drawOwn(const engine::Node& node, const engine::DrawContext& own, const std::optional<engine::Rect>& clip, bool moving) {
    const bool transparent = own.opacity == 0;
    if (transparent && !moving) return;
    const engine::Rect box = layoutcheck::detail::worldBox(node);
    if (const auto* armature = dynamic_cast<const engine::ArmatureNode*>(&node)) {
      const engine::Rect drawn = layoutcheck::detail::drawnBoxOf(node);
      if (moving) add(node, "animation " + nameOf(node) + " moving", drawn, clip, true);
      else
        add(node,
            "animation " + armature->armatureName() + "/" + armature->animation().currentMovement() + " at " +
                middleOf(drawn, options.screen) + " colour " + colourField(node, own.color, own),
            drawn, clip, false);
      return;
    }
    if (const auto* text = dynamic_cast<const engine::Text*>(&node)) {
      if (text->string().empty()) return;
      if (moving) return add(node, "text " + nameOf(node) + " moving", box, clip, true);
      const int size = static_cast<int>(std::lround(text->fontSize() * heightScale(own)));
      return add(node,
                 "text " + quoted(text->string()) + " at " + middleOf(lettersOf(*text), options.screen) + " size " +
                     std::to_string(size) + " colour " + colourField(node, engine::multiply(text->textColor(), own.color), own),
                 box, clip, false);
    }
    if (const auto* atlas = dynamic_cast<const engine::AtlasLabel*>(&node)) {
      if (atlas->string().empty()) return;
      if (moving) return add(node, "text " + nameOf(node) + " moving", box, clip, true);
      const int size = static_cast<int>(std::lround(node.contentSize().height * heightScale(own)));
      return add(node,
                 "text " + quoted(atlas->string()) + " at " + middleOf(box, options.screen) + " size " + std::to_string(size) +
                     " colour " + colourField(node, own.color, own),
                 box, clip, false);
    }
    for (const std::string& picture : picturesOf(node)) {
      if (moving) add(node, "picture " + nameOf(node) + " moving", box, clip, true);
      else
        add(node,
            "picture " + picture + " at " + middleOf(box, options.screen) + " colour " + colourField(node, own.color, own),
            box, clip, false);
    }
    noteCover(node, own, box, clip);
  }

  // A picture or a filled box drawn wholly opaque hides what was drawn before it where its own
  // pixels are opaque (the layout check's covers: an effect's frames pass over what they cover).
  void noteCover(const engine::Node& node, const engine::DrawContext& own, const engine::Rect& box,
                 const std::optional<engine::Rect>& clip) {
    if (own.opacity < layoutcheck::detail::kCoverOpacity || box.size.width <= 0 || box.size.height <= 0) return;
    std::optional<std::string> paint = layoutcheck::detail::paintsOver(node);
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node); paint && panel != nullptr && paint->empty() &&
                                                                        panel->backgroundOpacity() < layoutcheck::detail::kCoverOpacity)
      paint.reset();
    if (!paint || (!paint->empty() && !options.opaqueShare)) return;
    const engine::Rect seen = clip ? layoutcheck::detail::intersection(box, *clip) : box;
    covers.push_back({seen, *paint, order++, &node});
  }

  bool covered(const Entry& entry) const {
    const engine::Rect& seen = entry.seen;
    if (seen.size.width <= 0 || seen.size.height <= 0) return false;
    for (const Cover& c : covers) {
      if (c.order <= entry.order || c.node == entry.node || !layoutcheck::detail::within(seen, c.box)) continue;
      if (c.image.empty()) return true;
      const engine::Rect full = layoutcheck::detail::worldBox(*c.node);
      if (full.size.width <= 0 || full.size.height <= 0) continue;
      // The part of the picture over the node, from its top-left corner (the world's y runs up).
      const engine::Rect part{(seen.minX() - full.minX()) / full.size.width, (full.maxY() - seen.maxY()) / full.size.height,
                              seen.size.width / full.size.width, seen.size.height / full.size.height};
      if (options.opaqueShare(c.image, part) >= kCoveringShare) return true;
    }
    return false;
  }
};

}  // namespace detail

// The record of what `root` shows, one line per node in drawing order.
inline std::vector<std::string> lines(const engine::Node& root, const Options& options = {}) {
  detail::Walk walk{options, {}, {}, 0};
  walk.visit(root, engine::DrawContext{engine::AffineTransform{}, engine::Color3B::white(), 255, false}, std::nullopt, false);
  // A run of the same line (a map's tiles carried by its scroll, two marks in one place) is
  // written once with its count.
  std::vector<std::string> kept;
  std::size_t repeats = 0;
  const auto closeRun = [&] {
    if (repeats > 1) kept.back() += " x" + std::to_string(repeats);
  };
  // What moves is written whatever covers it at the moment (where it stands is the moment's), and
  // a run of moving nodes drawn one after another is written sorted: their order is the moment's
  // too (the home's pets are drawn by the row each walks on).
  std::vector<const detail::Entry*> shown;
  for (const detail::Entry& entry : walk.entries)
    if (entry.moving || !walk.covered(entry)) shown.push_back(&entry);
  for (auto first = shown.begin(); first != shown.end();) {
    auto last = std::find_if(first, shown.end(), [](const detail::Entry* e) { return !e->moving; });
    if (first == last) {
      ++first;
      continue;
    }
    std::stable_sort(first, last, [](const detail::Entry* a, const detail::Entry* b) { return a->line < b->line; });
    first = last;
  }
  std::string last;
  for (const detail::Entry* entry : shown) {
    if (repeats > 0 && entry->line == last) {
      ++repeats;
      continue;
    }
    closeRun();
    kept.push_back(entry->line);
    last = entry->line;
    repeats = 1;
  }
  closeRun();
  return kept;
}

// Where `taken` first differs from `reference`, as a sentence naming the line; nothing when they
// are the same.
inline std::optional<std::string> firstDifference(const std::vector<std::string>& reference, const std::vector<std::string>& taken) {
  for (std::size_t i = 0; i < std::max(reference.size(), taken.size()); ++i) {
    const bool inReference = i < reference.size(), inTaken = i < taken.size();
    if (inReference && inTaken && reference[i] == taken[i]) continue;
    std::ostringstream out;
    out << "line " << i + 1 << " ";
    if (!inTaken) out << "is gone: " << reference[i];
    else if (!inReference) out << "is new: " << taken[i];
    else out << "was: " << reference[i] << " | is now: " << taken[i];
    return out.str();
  }
  return std::nullopt;
}

inline std::filesystem::path referenceFile(const std::string& name) {
  return std::filesystem::path(testsupport::sourceDir()) / "tests" / "references" / (name + ".txt");
}

inline std::optional<std::vector<std::string>> read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::vector<std::string> kept;
  for (std::string line; std::getline(in, line);) kept.push_back(line);
  return kept;
}

inline bool write(const std::vector<std::string>& record, const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file);
  for (const std::string& line : record) out << line << "\n";
  return static_cast<bool>(out);
}

// Holds the record `record` of the screen `name`, written as <screenshots>/<name>.txt, against
// its reference (`referenceAt`, by default tests/references/<name>.txt).
inline void expectMatches(const std::vector<std::string>& record, const std::filesystem::path& screenshots, const std::string& name,
                          const std::filesystem::path& referenceAt = {}) {
  using namespace referencepicture;
  const std::filesystem::path taken = screenshots / (name + ".txt");
  const std::filesystem::path reference = referenceAt.empty() ? textrecord::referenceFile(name) : referenceAt;
  write(record, taken);
  const std::optional<std::vector<std::string>> kept = read(reference);
  const std::optional<std::string> difference =
      kept ? firstDifference(*kept, record) : std::optional<std::string>("has no reference");
  if (!difference) return;
  if (rewriting()) {
    EXPECT_TRUE(write(record, reference)) << name << ": the text record could not be written";
    return;
  }
  if (!kept) {
    if (unsteady("*") || reportOnly()) return;
    ADD_FAILURE() << name << ": the screen has no text record (" << reference.string() << "). Look at " << taken.string()
                  << " beside its screenshot, then run: " << rewriteCommand(screenshots);
    return;
  }
  if (unsteady(name)) return;
  std::ostringstream line;
  line << name << ": the text record differs from its reference " << reference.string() << ": " << *difference
       << ". The new record: " << taken.string() << ". If it is the one meant, run: " << rewriteCommand(screenshots)
       << " (it rewrites the references of the screens that changed; commit them).";
  referencepicture::failOrReport(line.str());
}

}  // namespace textrecord
