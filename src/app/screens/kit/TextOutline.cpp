// The client's text style (setAllTextOutLine, declared with the builder that applies it to every
// layout it loads), in a library of its own: it needs only the engine's texts.
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/Label.h"
#include "engine/ui/Text.h"

#include <string>

namespace app {
namespace {

constexpr const char* kClientFont = "SIMHEI.TTF";
constexpr const char* kTitleFont = "hkxzyW7.TTF";

bool keepsDesignerStyle(const std::string& name) {
  return name.size() >= 2 && name.compare(name.size() - 2, 2, "_N") == 0;
}

void styleText(engine::Node& node) {
  auto* text = dynamic_cast<engine::Text*>(&node);
  if (text == nullptr) return;
  if (!keepsDesignerStyle(node.name())) {
    text->enableOutline(engine::Color4B{16, 22, 51, 255}, 1);
    text->setLetterSpacing(-2);
  }
  // Labels keep the font (and place) they were given; only the designer's text widgets change.
  if (dynamic_cast<engine::Label*>(text) != nullptr) return;
  if (text->fontName() == kTitleFont) text->setPosition(text->position() + engine::Vec2{0, -2});
  text->setFontName(kClientFont);
}

}  // namespace

void setAllTextOutLine(engine::Node& node) {
  styleText(node);
  for (const auto& child : node.children()) setAllTextOutLine(*child);
}

}  // namespace app
