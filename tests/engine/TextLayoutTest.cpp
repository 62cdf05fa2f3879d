#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const LayoutLine& line : layout.lines) {
    std::string text;
    for (const LayoutGlyph& g : line.glyphs) appendUtf8(text, g.codepoint);
    out.push_back(text);
  }
  return out;
}

// The built-in metrics: narrow glyph = size / 2, wide glyph = size, line = 1.25 * size.
struct WrapCase {
  const char* name;
  std::string text;
  float wrapWidth;
  std::vector<std::string> lines;
};

TEST(TextLayout, BreaksLines) {
  const std::vector<WrapCase> cases = {
      {"newline only", "ab\ncd", 0, {"ab", "cd"}},
      {"latin words at spaces", "aaa bbb ccc", 80, {"aaa bbb ", "ccc"}},
      {"word longer than line is cut", "abcdefghij", 60, {"abcdef", "ghij"}},
      {"wide characters one by one", "一二三四五", 60, {"一二三", "四五"}},
      {"latin word before wide character stays whole", "hello一二", 60, {"hello", "一二"}},
      {"no leading space on wrapped line", "aaaa    bb", 40, {"aaaa    ", "bb"}},
      {"a full stop never starts a line", "一二三。四", 60, {"一二", "三。四"}},
      {"closing marks go down together", "一二三」。", 60, {"一二", "三」。"}},
      {"a latin comma after a wide character", "一二三,b", 60, {"一二", "三,b"}},
      {"a closing mark on a carried line", "一二三四五六。", 60, {"一二三", "四五", "六。"}},
      {"a line of closing marks is cut where it overflows", "。。。。", 40, {"。。", "。。"}},
      {"empty text is one empty line", "", 100, {""}},
  };
  for (const WrapCase& c : cases) {
    TextStyle style;
    style.wrapWidth = c.wrapWidth;
    EXPECT_EQ(lineTexts(layoutText(c.text, style)), c.lines) << c.name;
  }
}

TEST(TextLayout, SizeReadBack) {
  TextStyle style;
  style.size = 20;
  TextLayout plain = layoutText("ab中", style);
  EXPECT_FLOAT_EQ(plain.width, 10 + 10 + 20);
  EXPECT_FLOAT_EQ(plain.height, 25);

  // Letter spacing goes between glyphs only, a tightening one between two wide glyphs only: a
  // narrow glyph keeps the font's gaps on both sides (a, b, and b beside 中); the outline grows
  // every side.
  style.letterSpacing = -2;
  style.outlineWidth = 1;
  TextLayout styled = layoutText("ab中", style);
  EXPECT_FLOAT_EQ(styled.width, 40 + 2);
  EXPECT_FLOAT_EQ(styled.height, 25 + 2);
  EXPECT_FLOAT_EQ(layoutText("中文字", style).width, 60 - 4 + 2);
  // "到VIP--": the V keeps clear of the character before it and the letters of each other; two
  // dashes stand a further outline's width apart, the outlines would fill the font's gap.
  const TextLayout vip = layoutText("到VIP--", style);
  ASSERT_EQ(vip.lines[0].glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(vip.lines[0].glyphs[1].x, 20) << "a letter after a character";
  for (std::size_t i = 2; i < 5; ++i)
    EXPECT_FLOAT_EQ(vip.lines[0].glyphs[i].x - vip.lines[0].glyphs[i - 1].x, 10) << "narrow pairs keep their gap";
  EXPECT_FLOAT_EQ(vip.lines[0].glyphs[5].x - vip.lines[0].glyphs[4].x, 10 + 1) << "two dashes";
  EXPECT_FLOAT_EQ(layoutText("V到", style).lines[0].glyphs[1].x, 10) << "a character after a letter";

  // A free label is as wide as all it holds, its trailing spaces too; a wrapping box aligns on
  // the last visible glyph (below).
  TextStyle free;
  EXPECT_FLOAT_EQ(layoutText("at ", free).width, 30);
  EXPECT_FLOAT_EQ(layoutText("  ", free).width, 20);
  // A tightening letter spacing draws letters closer but leaves the gap at a space whole.
  free.letterSpacing = -2;
  const TextLayout words = layoutText("一二 三四", free);
  ASSERT_EQ(words.lines[0].glyphs.size(), 5u);
  EXPECT_FLOAT_EQ(words.lines[0].glyphs[1].x, 18);
  EXPECT_FLOAT_EQ(words.lines[0].glyphs[2].x, 38);
  EXPECT_FLOAT_EQ(words.lines[0].glyphs[3].x, 48);
  EXPECT_FLOAT_EQ(words.width, 86);

  // A fixed width keeps the width; the height grows with the wrapped lines.
  TextStyle wrapped;
  wrapped.wrapWidth = 50;
  wrapped.lineSpacing = 3;
  TextLayout three = layoutText("一二三四五六七八九十", wrapped);
  EXPECT_EQ(three.lines.size(), 5u);
  EXPECT_FLOAT_EQ(three.width, 50);
  EXPECT_FLOAT_EQ(three.height, 5 * 25 + 4 * 3);
}

// A word carried onto the next line by a wrap, and each later line, is placed as if it began a
// text of its own (letter spacing between its glyphs only), also over many lines.
TEST(TextLayout, WrappedLinesStartAtTheirLeftEdge) {
  TextStyle style;
  style.letterSpacing = 2;
  style.wrapWidth = 70;
  const TextLayout wrapped = layoutText("aa bbbb cc dddd一二", style);
  ASSERT_EQ(lineTexts(wrapped), (std::vector<std::string>{"aa ", "bbbb ", "cc ", "dddd一", "二"}));
  for (std::size_t i = 1; i < wrapped.lines.size(); ++i) {
    std::string text;
    for (const LayoutGlyph& g : wrapped.lines[i].glyphs) appendUtf8(text, g.codepoint);
    TextStyle alone = style;
    alone.wrapWidth = 1000;  // a box wide enough for the line alone: its trailing spaces take no width either
    const TextLayout single = layoutText(text, alone);
    const LayoutLine& fresh = single.lines.front();
    ASSERT_EQ(wrapped.lines[i].glyphs.size(), fresh.glyphs.size()) << text;
    for (std::size_t g = 0; g < fresh.glyphs.size(); ++g) {
      EXPECT_FLOAT_EQ(wrapped.lines[i].glyphs[g].x, fresh.glyphs[g].x) << text << " glyph " << g;
    }
    EXPECT_FLOAT_EQ(wrapped.lines[i].width, fresh.width) << text;
  }
  // A long text wraps into many lines; each holds what fits.
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "word ";
  const TextLayout many = layoutText(longText, style);
  EXPECT_EQ(many.lines.size(), 200u);
  for (const LayoutLine& line : many.lines) EXPECT_LE(line.width, style.wrapWidth);
}

TEST(TextLayout, AlignsLinesInTheBox) {
  TextStyle style;
  style.wrapWidth = 100;
  style.boxHeight = 100;
  style.hAlign = HAlign::Center;
  style.vAlign = VAlign::Bottom;
  TextLayout centred = layoutText("abcd", style);  // 40 wide, 25 high
  ASSERT_EQ(centred.lines.size(), 1u);
  EXPECT_FLOAT_EQ(centred.lines[0].x, 30);
  EXPECT_FLOAT_EQ(centred.lines[0].y, 75);
  EXPECT_FLOAT_EQ(centred.height, 100);

  style.hAlign = HAlign::Right;
  style.vAlign = VAlign::Center;
  TextLayout right = layoutText("abcd  ", style);  // trailing spaces do not count
  EXPECT_FLOAT_EQ(right.lines[0].x, 60);
  EXPECT_FLOAT_EQ(right.lines[0].y, 37.5f);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(decodeUtf8("a\xE4\xB8"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));       // overlong
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
  EXPECT_EQ(decodeUtf8("中\xF0\x9F\x98\x80"), (std::u32string{U'中', 0x1F600}));
}

}  // namespace
}  // namespace engine
