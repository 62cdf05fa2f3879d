#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/ui/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// One run of a marked-up text.
struct FormatText {
  std::string txt;
  engine::Color3B color = engine::Color3B::white();
  bool operator==(const FormatText&) const = default;
};

struct RichTextElements {
  std::vector<engine::RichElement> elements;
  engine::Size size;
};

// Colour markup for rich texts: `<c=R，G，B>text</c>` with full-width commas and decimal colour
// parts 0-255; outside tags the text is white. Chat texts written by other players go through
// here, so the parser accepts only that exact form: a tag with a bad colour or without its
// closing "</c>" is shown as the plain text it is.
class RichTextHelper {
 public:
  static constexpr float kTalkWidth = 300;
  static constexpr float kTalkLineHeight = 27;

  static std::vector<FormatText> getFormatTexts(std::string_view line);
  // Text elements, one row per non-empty line.
  static std::vector<engine::RichElement> createRichTextEnums(std::string_view input, float fontSize);
  // Outlined labels, one row per non-empty line; the size is that of the whole text drawn as
  // one label.
  static RichTextElements createRichTextElementCustomNodes(std::string_view input, float fontSize);
  // Outlined labels for a chat bubble 300 wide; runs are never broken.
  static RichTextElements createRichTextElementCustomTalk(std::string_view input, float fontSize);
  // The element that ends a row of the builders above (a spacer as wide as the screen); a text
  // laid out on one strip leaves it out.
  static bool isRowEnd(const engine::RichElement& element);

  // Text that a player wrote, made safe to put inside markup: it can neither open nor close a
  // tag (its '<' become full-width '＜').
  static std::string escapeText(std::string_view text);
  // A coloured run around escaped text.
  static std::string colouredRun(std::string_view text, engine::Color3B color);
};

}  // namespace app
