#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/FontMetrics.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr std::size_t kKeptCodepoints = 1 << 14;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Marks that close a phrase and so never start a line.
bool closesPhrase(char32_t c) {
  switch (c) {
    case U'。': case U'，': case U'、': case U'．': case U'！': case U'？': case U'：': case U'；':
    case U'）': case U'」': case U'』': case U'】': case U'》': case U'〉': case U'〕': case U'…':
    case U',': case U'.': case U'!': case U'?': case U':': case U';': case U')': case U']': case U'%':
      return true;
    default:
      return false;
  }
}

// Builds lines glyph by glyph. A wrapped line breaks after the last space or wide character
// that fits; a word wider than the whole line is cut where it overflows.
class LineBreaker {
 public:
  LineBreaker(const FontMetrics& metrics, const TextStyle& style) : metrics_(metrics), style_(style) {}

  void add(char32_t c) {
    if (remaining_ > 0) --remaining_;
    if (c == U'\n') {
      finishLine();
      return;
    }
    const float advance = metrics_.advance(c);
    const bool space = isSpace(c);
    noteBreakBefore(c, line_.glyphs.size());
    if (wraps() && !line_.glyphs.empty() && !space && endAfter(c, advance) > style_.wrapWidth) {
      breakLine();
      noteBreakBefore(c, line_.glyphs.size());
    }
    if (line_.glyphs.empty() && space && brokeByWrap_) return;  // no leading space on a wrapped line
    place(c, advance);
    noteBreakAfter(c, line_.glyphs.size());
  }

  // Room for the glyphs of the first line: most texts have one.
  void expect(std::size_t glyphs) {
    line_.glyphs.reserve(glyphs);
    remaining_ = glyphs;
  }

  std::vector<LayoutLine> finish() {
    finishLine();
    return std::move(lines_);
  }

 private:
  bool wraps() const { return style_.wrapWidth > 0.0f; }

  void allowBreakAt(std::size_t index) {
    if (index == breakAfter_) return;
    earlierBreak_ = breakAfter_;
    breakAfter_ = index;
  }
  // A wide character may start a line, unless it closes a phrase: a full stop, a comma or a
  // closing bracket never starts a line, so the character before it goes down with it.
  void noteBreakBefore(char32_t c, std::size_t index) {
    if (closesPhrase(c)) {
      if (breakAfter_ == index) breakAfter_ = earlierBreak_;
    } else if (isWideCharacter(c)) {
      allowBreakAt(index);
    }
  }
  // `end`: the index just past the glyph `c`.
  void noteBreakAfter(char32_t c, std::size_t end) {
    if (isSpace(c) || isWideCharacter(c)) allowBreakAt(end);
  }

  // The letter spacing between two glyphs. A tightening (negative) spacing draws only wide
  // glyphs (Chinese characters, full-width marks) closer, whose inks keep clear of their em box's
  // sides. A narrow glyph (Latin letters, digits, dashes) keeps the font's own gaps on both sides:
  // its ink stands a pixel or two from its neighbour at small sizes, and any tightening runs the
  // two into each other once outlined ("VIP" after a character reads "MIP", "--" one dash).
  // Two dashes in a row also stand apart by the outline's width: the font sets them a pixel or
  // two apart, which the outlines of both fill, and "--" would read as one long dash.
  float spacingBetween(char32_t before, char32_t after) const {
    const float dashes = isDash(before) && isDash(after) ? style_.outlineWidth : 0.0f;
    if (style_.letterSpacing >= 0.0f) return style_.letterSpacing + dashes;
    if (isSpace(before) || isSpace(after)) return 0.0f;  // the words stay apart
    if (!isWideCharacter(before) || !isWideCharacter(after)) return dashes;
    return style_.letterSpacing;
  }
  static bool isDash(char32_t c) { return c == U'-' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212; }

  float endAfter(char32_t c, float advance) const {
    return line_.glyphs.empty() ? advance : penX_ + spacingBetween(line_.glyphs.back().codepoint, c) + advance;
  }

  void place(char32_t c, float advance) {
    if (line_.glyphs.capacity() == 0) line_.glyphs.reserve(nextLineRoom(0));
    const float x = line_.glyphs.empty() ? 0.0f : penX_ + spacingBetween(line_.glyphs.back().codepoint, c);
    line_.glyphs.push_back({c, x, advance});
    penX_ = x + advance;
  }

  // Moves the glyphs after the last break opportunity onto a new line.
  void breakLine() {
    const std::size_t size = line_.glyphs.size();
    const std::size_t keep = breakAfter_ > 0 && breakAfter_ < size ? breakAfter_ : size;
    std::vector<LayoutGlyph> next;
    next.reserve(nextLineRoom(size - keep));
    next.assign(line_.glyphs.begin() + static_cast<std::ptrdiff_t>(keep), line_.glyphs.end());
    line_.glyphs.resize(keep);
    finishLine();
    brokeByWrap_ = true;
    // The carried glyphs start the new line: placed again from its left edge.
    line_.glyphs = std::move(next);
    for (std::size_t i = 0; i < line_.glyphs.size(); ++i) {
      LayoutGlyph& g = line_.glyphs[i];
      g.x = i == 0 ? 0.0f : penX_ + spacingBetween(line_.glyphs[i - 1].codepoint, g.codepoint);
      penX_ = g.x + g.advance;
      if (i > 0) noteBreakBefore(g.codepoint, i);
      noteBreakAfter(g.codepoint, i + 1);
    }
  }

  // Room for a new line's glyphs: about as many as the last line had, no more than are left.
  std::size_t nextLineRoom(std::size_t carried) const {
    constexpr std::size_t kLeast = 16;
    return carried + std::min(remaining_, std::max(lastLineGlyphs_, kLeast));
  }

  void finishLine() {
    // In a wrapping box trailing spaces take no width, so a line aligns on its last visible
    // glyph. A free label keeps them: it is as wide as what it holds, so a label set beside
    // another (a run of a rich text) keeps the space between their words.
    float width = 0.0f;
    for (const LayoutGlyph& g : line_.glyphs)
      if (!wraps() || !isSpace(g.codepoint)) width = g.x + g.advance;
    line_.width = width;
    lastLineGlyphs_ = line_.glyphs.size();
    if (lines_.capacity() == 0) lines_.reserve(2);
    lines_.push_back(std::move(line_));
    line_ = {};
    penX_ = 0.0f;
    breakAfter_ = 0;
    earlierBreak_ = 0;
    brokeByWrap_ = false;
  }

  const FontMetrics& metrics_;
  const TextStyle& style_;
  std::vector<LayoutLine> lines_;
  LayoutLine line_;
  float penX_ = 0.0f;
  size_t breakAfter_ = 0;    // the last place the line may break (0: none yet)
  size_t earlierBreak_ = 0;  // the place before it, taken when a closing mark forbids the last
  bool brokeByWrap_ = false;
  std::size_t remaining_ = 0;  // characters not yet added
  std::size_t lastLineGlyphs_ = 0;
};

float alignOffset(float free, int mode) { return mode == 0 ? 0.0f : (mode == 1 ? free / 2.0f : free); }

}  // namespace

TextLayout layoutText(const std::string& utf8, const TextStyle& style) {
  const auto metrics = fontLibrary().metrics(style.font, style.size);
  LineBreaker breaker(*metrics, style);
  thread_local std::u32string codepoints;  // kept from layout to layout
  decodeUtf8(utf8, codepoints);
  breaker.expect(codepoints.size());
  for (char32_t c : codepoints) breaker.add(c);
  if (codepoints.capacity() > kKeptCodepoints) std::u32string().swap(codepoints);  // a rare huge text

  TextLayout layout;
  layout.lines = breaker.finish();
  layout.lineHeight = metrics->lineHeight();
  layout.ascent = metrics->ascent();

  float widest = 0.0f;
  for (const LayoutLine& line : layout.lines) widest = std::max(widest, line.width);
  const float outline = std::max(0.0f, style.outlineWidth);
  const float innerWidth = style.wrapWidth > 0.0f ? style.wrapWidth : widest;
  const auto lineCount = static_cast<float>(layout.lines.size());
  const float textHeight = lineCount * layout.lineHeight + std::max(0.0f, lineCount - 1.0f) * style.lineSpacing;
  layout.width = innerWidth + 2.0f * outline;
  layout.height = style.boxHeight > 0.0f ? style.boxHeight : textHeight + 2.0f * outline;

  const float top = style.boxHeight > 0.0f
                        ? alignOffset(style.boxHeight - textHeight, static_cast<int>(style.vAlign))
                        : outline;
  float y = top;
  for (LayoutLine& line : layout.lines) {
    line.x = outline + alignOffset(innerWidth - line.width, static_cast<int>(style.hAlign));
    line.y = y;
    y += layout.lineHeight + style.lineSpacing;
  }
  return layout;
}

}  // namespace engine
