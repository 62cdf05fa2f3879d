/*
 * Parses colour markup into runs and turns the runs into rich text elements. Each builder gets its
 * runs from the same parser and differs in what it makes of them: plain text elements or outlined
 * labels in rows closed by spacers, or labels for a bubble with an estimated height. Escaping
 * works from the other side, writing text that the parser cannot take for a tag.
 */
#include "app/screens/kit/RichTextHelper.h"

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <optional>

namespace app {
namespace {

constexpr std::string_view kOpen = "<c=";
constexpr std::string_view kClose = "</c>";
constexpr std::string_view kComma = "，";  // U+FF0C
// Spacer tags lie above this value and run tags must stay at or below it, since isRowEnd tells the
// two kinds of custom node apart by the tag alone.
constexpr int kSpacerTag = 10000;

// One colour part at `at`: 1 to 3 decimal digits worth at most 255.
std::optional<std::uint8_t> colourPart(std::string_view text, std::size_t& at) {
  // The scan goes one digit past the limit so that a number that is too long is refused instead of
  // cut: "2555" stops after four digits and fails, where a stop at three would read 255. "256"
  // passes the length test and fails on its value; "007" is accepted as 7.
  std::size_t end = at;
  while (end < text.size() && end - at < 4 && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == at || end - at > 3) return std::nullopt;
  int value = 0;
  std::from_chars(text.data() + at, text.data() + end, value);
  if (value > 255) return std::nullopt;
  // `at` moves only on success, so after a failure it still points at the start of the part.
  at = end;
  return static_cast<std::uint8_t>(value);
}

bool expect(std::string_view text, std::size_t& at, std::string_view what) {
  if (text.substr(at, what.size()) != what) return false;
  at += what.size();
  return true;
}

// A well-formed tag starting at `tag`: the colour, where its text starts and where "</c>" is.
struct Tag {
  engine::Color3B color;
  std::size_t textBegin = 0;
  std::size_t close = 0;
};

// For "<c=255，0，0>Hi</c>" the colour starts at byte 3, each full-width comma takes three bytes in
// UTF-8, and the result is textBegin 15 and close 17.
std::optional<Tag> readTag(std::string_view text, std::size_t tag) {
  std::size_t at = tag + kOpen.size();
  auto r = colourPart(text, at);
  if (!r || !expect(text, at, kComma)) return std::nullopt;
  auto g = colourPart(text, at);
  if (!g || !expect(text, at, kComma)) return std::nullopt;
  auto b = colourPart(text, at);
  if (!b || !expect(text, at, ">")) return std::nullopt;
  // The nearest "</c>" ends the tag, so tags do not nest: a second "<c=" before it is part of the
  // coloured text.
  const std::size_t close = text.find(kClose, at);
  if (close == std::string_view::npos) return std::nullopt;
  return Tag{{*r, *g, *b}, at, close};
}

void addRun(std::vector<FormatText>& runs, std::string_view text, engine::Color3B color) {
  if (!text.empty()) runs.push_back({std::string(text), color});
}

// The views point into `input`, which must outlive them. "a\n\nb" gives "a" and "b"; the empty
// line between them produces no row.
std::vector<std::string_view> nonEmptyLines(std::string_view input) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at <= input.size()) {
    std::size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    if (end > at) lines.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::shared_ptr<engine::Text> outlinedLabel(const std::string& text, float fontSize) {
  auto label = engine::Text::create(text, std::string(Define::DEFAULT_FONT), fontSize);
  setAllTextOutLine(*label);
  return label;
}

engine::RichElement rowSpacer(int tag) {
  auto spacer = std::make_shared<engine::Node>();
  spacer->setContentSize({engine::Director::instance().visibleSize().width, 1});
  return engine::RichElement::makeCustomNode(tag, engine::Color3B::white(), 255, spacer);
}

// One row per line: each run made by `element`, then the spacer that ends the row.
template <class MakeElement>
std::vector<engine::RichElement> rows(std::string_view input, MakeElement element) {
  std::vector<engine::RichElement> elements;
  // Counting from 1 keeps a spacer recognisable even when its line yields no run, as with an empty
  // coloured tag: its tag is then 10001, still above kSpacerTag. A first line with one run gets
  // tag 2 and spacer 10002.
  int tag = 1;
  for (std::string_view line : nonEmptyLines(input)) {
    for (const FormatText& run : RichTextHelper::getFormatTexts(line)) elements.push_back(element(++tag, run));
    elements.push_back(rowSpacer(tag + kSpacerTag));
  }
  return elements;
}

}  // namespace

// `plain` gathers white text until a coloured run or a broken tag forces it out, and `pos` is the
// first byte not yet consumed. Concatenating the runs gives back the line without its well-formed
// tags. Empty runs are dropped, so an empty line gives an empty result.
std::vector<FormatText> RichTextHelper::getFormatTexts(std::string_view line) {
  std::vector<FormatText> runs;
  std::string plain;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t tag = line.find(kOpen, pos);
    if (tag == std::string_view::npos) break;
    std::optional<Tag> parsed = readTag(line, tag);
    if (!parsed) {
      // Not markup: the characters stay as they are, from the broken tag on as a run of their
      // own, so that a chat bubble (which never breaks a run) can start a row with them instead
      // of cutting one long run at its edge.
      plain.append(line.substr(pos, tag - pos));
      addRun(runs, plain, engine::Color3B::white());
      plain.assign(kOpen);
      // Stepping past the opening guarantees progress, as the same broken tag would otherwise be
      // found again. "a<c=x>b" becomes the white runs "a" and "<c=x>b".
      pos = tag + kOpen.size();
      continue;
    }
    plain.append(line.substr(pos, tag - pos));
    addRun(runs, plain, engine::Color3B::white());
    plain.clear();
    addRun(runs, line.substr(parsed->textBegin, parsed->close - parsed->textBegin), parsed->color);
    pos = parsed->close + kClose.size();
  }
  if (pos < line.size()) plain.append(line.substr(pos));
  addRun(runs, plain, engine::Color3B::white());
  return runs;
}

std::vector<engine::RichElement> RichTextHelper::createRichTextEnums(std::string_view input, float fontSize) {
  return rows(input, [fontSize](int tag, const FormatText& run) {
    return engine::RichElement::makeText(tag, run.color, 255, run.txt, std::string(Define::DEFAULT_FONT), fontSize);
  });
}

RichTextElements RichTextHelper::createRichTextElementCustomNodes(std::string_view input, float fontSize) {
  RichTextElements result;
  std::string whole;
  result.elements = rows(input, [&](int tag, const FormatText& run) {
    whole += run.txt;
    return engine::RichElement::makeCustomNode(tag, run.color, 255, outlinedLabel(run.txt, fontSize));
  });
  // Lines are joined without a break for measuring, so the width is that of the text on a single
  // strip.
  result.size = outlinedLabel(whole, fontSize)->textSize();
  return result;
}

RichTextElements RichTextHelper::createRichTextElementCustomTalk(std::string_view input, float fontSize) {
  RichTextElements result;
  float width = 0;
  int lines = 1;
  int tag = 0;
  for (const FormatText& run : getFormatTexts(input)) {
    auto label = outlinedLabel(run.txt, fontSize);
    label->setTextColor(run.color);
    const float w = label->textSize().width;
    width += w;
    if (width > kTalkWidth) {
      width = w;
      ++lines;
    }
    result.elements.push_back(engine::RichElement::makeCustomNode(++tag, run.color, 255, label));
  }
  result.size = {kTalkWidth, kTalkLineHeight * static_cast<float>(lines)};
  return result;
}

bool RichTextHelper::isRowEnd(const engine::RichElement& element) {
  return element.kind == engine::RichElement::Kind::CustomNode && element.tag > kSpacerTag;
}

std::string RichTextHelper::escapeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (char c : text) {
    // Copying byte by byte is enough for UTF-8, because the byte of '<' never occurs inside a
    // multi-byte character.
    if (c == '<') safe += "＜";
    else safe += c;
  }
  return safe;
}

std::string RichTextHelper::colouredRun(std::string_view text, engine::Color3B color) {
  return "<c=" + std::to_string(color.r) + std::string(kComma) + std::to_string(color.g) + std::string(kComma) +
         std::to_string(color.b) + ">" + escapeText(text) + "</c>";
}

}  // namespace app
