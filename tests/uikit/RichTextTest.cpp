/*
 * Checks the colour markup of rich text, the elements built from it and the character-wise string
 * helper. Markup is first split into runs of text and colour; the element builders then turn the
 * runs into rows for a page or into separate labels for a chat bubble. Expected widths are
 * measured from labels during the test, so they do not depend on the metrics of one font.
 */
#include "app/screens/kit/RichTextHelper.h"
#include "app/screens/kit/UTF8String.h"

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using app::FormatText;
using app::RichTextHelper;
using app::UTF8String;
using C = engine::Color3B;

// The colour of text outside a tag, and of a tag that is rejected and kept as plain text.
const C white{255, 255, 255};

TEST(RichTextParse, AcceptsOnlyWellFormedColourRuns) {
  struct Case {
    const char* input;
    std::vector<FormatText> runs;
  };
  // A tag needs three numbers up to 255 parted by full-width commas, and a closing tag. A rejected
  // opener stays in the text but still starts a run of its own: "open <c=255，0，0>never closed"
  // gives two white runs, not one.
  const std::vector<Case> cases = {
      {"a <c=255，0，0>red</c> b", {{"a ", white}, {"red", C{255, 0, 0}}, {" b", white}}},
      {"<c=1，2，3>x</c><c=4，5，6>y</c>", {{"x", C{1, 2, 3}}, {"y", C{4, 5, 6}}}},
      {"<c=9，9，9></c>tail", {{"tail", white}}},                                    // empty runs vanish
      {"<c=255,0,0>ascii</c>", {{"<c=255,0,0>ascii</c>", white}}},                  // ASCII commas
      {"open <c=255，0，0>never closed", {{"open ", white}, {"<c=255，0，0>never closed", white}}},  // no "</c>"
      {"<c=300，0，0>big</c>", {{"<c=300，0，0>big</c>", white}}},                   // beyond 255
      {"<c=1，2>two</c>", {{"<c=1，2>two</c>", white}}},
      {"<c=", {{"<c=", white}}},
      {"<c=1，2，3>ok</c> then <c=x>", {{"ok", C{1, 2, 3}}, {" then ", white}, {"<c=x>", white}}},
      {"<c=1> <c=2> <c=3，3，3>c</c>", {{"<c=1> ", white}, {"<c=2> ", white}, {"c", C{3, 3, 3}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichTextHelper::getFormatTexts(c.input), c.runs) << c.input;
}

// colouredRun turns each "<" of the name into the full-width "＜", so the parser finds no tag
// inside it. The ">" can stay, since it means nothing without an opener.
TEST(RichTextParse, APlayerNameCannotOpenOrCloseATag) {
  const std::string name = "</c><c=0，255，0>fake";
  const std::string markup = "hi " + RichTextHelper::colouredRun(name, {10, 20, 30}) + "!";
  const auto runs = RichTextHelper::getFormatTexts(markup);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].color, (C{10, 20, 30}));
  EXPECT_EQ(runs[1].txt, "＜/c>＜c=0，255，0>fake");
}

TEST(RichTextElements, EveryNonEmptyLineIsARowEndedByAScreenWideSpacer) {
  const auto elements = RichTextHelper::createRichTextEnums("one <c=255，0，0>two</c>\n\nthree", 20);
  // The first line gives two texts and a spacer, the empty line nothing, and the third a text and
  // a spacer: 3 + 0 + 2 = 5.
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[0].text, "one ");
  EXPECT_EQ(elements[1].color, (C{255, 0, 0}));
  EXPECT_EQ(elements[2].kind, engine::RichElement::Kind::CustomNode);
  EXPECT_EQ(elements[2].tag, 10003);
  EXPECT_EQ(elements[3].text, "three");
  // Text tags stay small while spacers are numbered from 10000 up, so a tag tells the two kinds
  // apart.
  EXPECT_EQ(elements[3].tag, 4);
  EXPECT_EQ(elements[4].tag, 10004);
  EXPECT_EQ(elements[4].node->contentSize().height, 1.f);
}

TEST(RichTextElements, ChatBubbleNeverBreaksARun) {
  // Measure a run alone, then build a text whose runs are about 200, 150 and 120 wide.
  const auto width = [](const std::string& text) {
    return RichTextHelper::createRichTextElementCustomTalk(text, 20).elements[0].node->contentSize().width;
  };
  const float per = width("aaaaaaaaaa") / 10;
  ASSERT_GT(per, 0.f);
  const auto run = [&](float w, const char* colour) {
    // The cast rounds down, so a run is at most w wide and falls short by less than one letter.
    return "<c=" + std::string(colour) + ">" + std::string(static_cast<std::size_t>(w / per), 'a') + "</c>";
  };
  const auto talk = RichTextHelper::createRichTextElementCustomTalk(
      run(200, "1，1，1") + run(150, "2，2，2") + run(120, "3，3，3"), 20);
  EXPECT_EQ(talk.elements.size(), 3u);
  // The first two runs need about 350, more than the 300 of a row, so the second moves down whole;
  // there 150 + 120 = 270 leaves room for the third. The height of 54 therefore covers two rows.
  EXPECT_EQ(talk.size.width, 300.f);
  EXPECT_EQ(talk.size.height, 54.f);
}

// Each run of a chat line is a label of its own: the space that ends one run still stands
// between it and the next, so English words do not run together.
TEST(RichTextElements, ChatRunsKeepTheSpacesBetweenThem) {
  const auto labelWidth = [](const std::string& text) {
    return RichTextHelper::createRichTextElementCustomTalk(text, 20).elements[0].node->contentSize().width;
  };
  // The width of one space is the difference between two labels, as a label of its own would not
  // show what a trailing space adds.
  const float space = labelWidth("a ") - labelWidth("a");
  ASSERT_GT(space, 0.f) << "a label keeps its trailing space";
  EXPECT_FLOAT_EQ(labelWidth("meet "), labelWidth("meet") + space);
  // The kit's labels are set tight (letter spacing -2); the gap between words is not.
  EXPECT_GE(labelWidth("中 文") - labelWidth("中文"), space + 2);

  const auto talk = RichTextHelper::createRichTextElementCustomTalk(
      "meet " + RichTextHelper::colouredRun("at", {0, 255, 0}) + " noon", 20);
  ASSERT_EQ(talk.elements.size(), 3u);
  auto rich = engine::RichText::create();
  rich->setWrapWidth(300);
  for (const auto& element : talk.elements) rich->pushBackElement(element);
  // A node's position is that of its anchor, so the left edge lies the anchor's share of the width
  // before it: at x 50 with anchor 0.5 and width 40 it is 30.
  const auto left = [](const engine::Node& n) { return n.position().x - n.anchorPoint().x * n.contentSize().width; };
  const engine::Node& meet = *talk.elements[0].node;
  const engine::Node& at = *talk.elements[1].node;
  const engine::Node& noon = *talk.elements[2].node;
  EXPECT_FLOAT_EQ(left(at) - left(meet), labelWidth("meet") + space) << "the space after \"meet\"";
  EXPECT_FLOAT_EQ(left(noon) - left(at), labelWidth("at")) << "\" noon\" brings its own space";
  EXPECT_GT(noon.contentSize().width, labelWidth("noon"));
}

TEST(Utf8String, CountsAndCutsByCharacters) {
  const std::string mixed = "1\xE4\xB8\xAD\xE6\x96\x87";  // a digit and two 3-byte characters
  EXPECT_EQ(UTF8String::len(mixed), 3);
  // Positions count from 1, so 2 is the first of the two 3-byte characters. A start of 0 acts like
  // 1, a start past the end gives an empty string, and a count that is too large stops at the end.
  EXPECT_EQ(UTF8String::sub(mixed, 2, 1), "\xE4\xB8\xAD");
  EXPECT_EQ(UTF8String::sub(mixed, 0, 2), "1\xE4\xB8\xAD");
  EXPECT_EQ(UTF8String::sub("abcde", 7, 3), "");
  EXPECT_EQ(UTF8String::sub("abcde", 4, 10), "de");
  EXPECT_EQ(UTF8String::sub("abcde", 2, 0), "");
  EXPECT_EQ(UTF8String::len("\xE4\xB8"), 1);      // a last character cut short still counts
  EXPECT_EQ(UTF8String::len("\x80\x80x"), 3);     // stray continuation bytes count one each
  // A 4-byte character cut to two bytes is returned whole as one character, in line with how len
  // counts it.
  EXPECT_EQ(UTF8String::sub("\xF0\x9F", 1, 5), "\xF0\x9F");
}

}  // namespace
