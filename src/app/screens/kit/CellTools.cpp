/*
 * Reads and writes layout nodes by name, so screen code need not cast or test for null. Required
 * names pass through one lookup that reports a gap to a replaceable hook or to the log; the other
 * helpers look in the map directly. A node of an unsuitable type is skipped without a report. The
 * hook is the one piece of state, shared by all callers.
 */
#include "app/screens/kit/CellTools.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <utility>

namespace app::cell {

namespace {

// Built on first use, so a hook may be set during static initialisation. The reference lets
// onMissingName swap it in place.
MissingName& missingName() {
  static MissingName hook;
  return hook;
}

// Still returns null after reporting, so callers must test the result. A hook is called on each
// miss, while the log takes each pair of layout and name once.
engine::Node* required(const UiMap& map, std::string_view name) {
  engine::Node* node = map.find(name);
  if (node == nullptr) {
    const std::string layout = map.root() ? map.root()->name() : std::string("(no root)");
    if (missingName()) {
      missingName()(layout, name);
    } else {
      engine::logOnce(engine::LogLevel::Warning, "cell:" + layout + ":" + std::string(name),
                      "layout " + layout + " has no node " + std::string(name));
    }
  }
  return node;
}

// Accepts null: both casts then fail and nothing is written.
void setString(engine::Node* node, const std::string& text) {
  if (auto* t = dynamic_cast<engine::Text*>(node)) t->setString(text);
  else if (auto* a = dynamic_cast<engine::AtlasLabel*>(node)) a->setString(text);
}

}  // namespace

// Passing an empty hook brings the logging back.
MissingName onMissingName(MissingName hook) { return std::exchange(missingName(), std::move(hook)); }

void setVisible(const UiMap& map, std::string_view name, bool visible) {
  if (engine::Node* node = required(map, name)) node->setVisible(visible);
}

void setVisible(const UiMap& map, Optional name, bool visible) {
  if (engine::Node* node = map.find(name.name)) node->setVisible(visible);
}

// A missing node reads as hidden and is not reported.
bool isVisible(const UiMap& map, std::string_view name) {
  engine::Node* node = map.find(name);
  return node != nullptr && node->isVisible();
}

void setText(const UiMap& map, std::string_view name, const std::string& text) { setString(required(map, name), text); }

void setText(const UiMap& map, Optional name, const std::string& text) { setString(map.find(name.name), text); }

// Gives "" for a missing node as well as for an empty text, so the two cannot be told apart.
std::string textOf(const UiMap& map, std::string_view name) {
  engine::Node* node = map.find(name);
  if (auto* t = dynamic_cast<engine::Text*>(node)) return t->string();
  if (auto* a = dynamic_cast<engine::AtlasLabel*>(node)) return a->string();
  return {};
}

void setTextColor(const UiMap& map, std::string_view name, engine::Color3B color) {
  // Colours Text nodes; an AtlasLabel keeps its look.
  if (auto* t = dynamic_cast<engine::Text*>(map.find(name))) t->setTextColor(color);
}

void setImage(const UiMap& map, std::string_view name, const std::string& image, bool natural) {
  engine::Node* node = map.find(name);
  if (auto* view = dynamic_cast<engine::ImageView*>(node)) {
    view->setImage(image);
    if (natural) view->useNaturalSize();
  } else if (auto* button = dynamic_cast<engine::Button*>(node)) {
    // A button changes its normal picture, and `natural` has no effect on it.
    button->setNormalImage(image);
  } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    // A sprite takes its picture's size; it keeps the layout's unless asked for the picture's.
    const engine::Size laidOut = sprite->contentSize();
    sprite->setImage(image);
    if (!natural) sprite->setContentSize(laidOut);
  }
}

// Buttons are not read back, so a picture set on one by setImage gives "" here.
std::string imageOf(const UiMap& map, std::string_view name) {
  engine::Node* node = map.find(name);
  if (auto* view = dynamic_cast<engine::ImageView*>(node)) return view->image();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->imageName();
  return {};
}

}  // namespace app::cell
