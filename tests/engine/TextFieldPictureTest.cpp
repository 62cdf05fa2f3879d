// What a text field shows: the caret and the underlined composition after the typed text, and
// nothing outside its box however much is typed.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/TextField.h"

namespace {

using namespace engine;

// The design space drawn at its own size into a 1024 x 640 picture: a point is a pixel.
class TextFieldPicture : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ImageCache::shared().clear();
    backend = SdlBackend::start({true, 1024, 640, "fields"});
  }
  void TearDown() override {
    EngineTest::TearDown();
    backend.reset();
    ImageCache::shared().clear();
  }

  std::shared_ptr<TextField> field(Rect box) {
    auto made = TextField::create("", "", 20);
    made->setAnchorPoint({0, 0});
    made->setPosition(box.origin);
    made->setContentSize(box.size);
    scene->addChild(made);
    return made;
  }
  Bitmap drawn() {
    frames(1);
    return backend->renderer()->readPixels();
  }
  static bool lit(const Bitmap& picture, int x, int yUp) { return redOf(picture.at(x, 639 - yUp)) > 128; }
  static float widthOf(const std::string& text) {
    TextStyle style;
    style.size = 20;
    return layoutText(text, style).width;
  }
  static float lineHeight() {
    TextStyle style;
    style.size = 20;
    return layoutText("A", style).lineHeight;
  }
  // The lowest row between yFrom and yTo lit all along the composition and not all along the text.
  static int underlineRow(const Bitmap& picture, int textEnd, int composedEnd, int yFrom, int yTo) {
    for (int y = yFrom; y < yTo; ++y) {
      bool under = true;
      for (int x = textEnd + 2; x < composedEnd - 2; ++x) under = under && lit(picture, x, y);
      bool beforeIt = true;
      for (int x = 102; x < textEnd - 2; ++x) beforeIt = beforeIt && lit(picture, x, y);
      if (under && !beforeIt) return y;
    }
    return -1;
  }
  // A column lit over most of a line's height just after x, between yFrom and yTo.
  static bool caretAt(const Bitmap& picture, int x, int yFrom, int yTo) {
    for (int column = x - 1; column <= x + 3; ++column) {
      int run = 0, longest = 0;
      for (int y = yFrom; y < yTo; ++y) longest = std::max(longest, run = lit(picture, column, y) ? run + 1 : 0);
      if (longest >= lineHeight() * 0.9f) return true;
    }
    return false;
  }

  std::unique_ptr<SdlBackend> backend;
};

TEST_F(TextFieldPicture, TheCaretAndTheUnderlinedCompositionStandAfterTheText) {
  auto name = field({100, 300, 400, 40});
  name->attachWithIME();
  name->insertText("ab");
  name->setComposition("cd");
  const int textEnd = 100 + static_cast<int>(widthOf("ab"));
  const int composedEnd = 100 + static_cast<int>(widthOf("abcd"));
  const Bitmap on = drawn();

  EXPECT_GE(underlineRow(on, textEnd, composedEnd, 300, 340), 0) << "no underline under the composition, after the text";
  EXPECT_TRUE(caretAt(on, composedEnd, 300, 340));
  frames(30);  // half a second after the attach it blinks off, after another half on again
  EXPECT_FALSE(name->caretShown());
  EXPECT_FALSE(caretAt(drawn(), composedEnd, 300, 340));
  frames(30);
  EXPECT_TRUE(name->caretShown());
  EXPECT_TRUE(caretAt(drawn(), composedEnd, 300, 340));
  name->detachWithIME();
  EXPECT_FALSE(caretAt(drawn(), composedEnd, 300, 340)) << "a field that let go shows no caret";
}

TEST_F(TextFieldPicture, AFieldShownThroughALabelPutsItsCaretAndCompositionAtTheLabelsEnd) {
  // The label lies on the field's box with its lines from the top; the field's own lines would
  // sit in the middle of the box.
  const Rect box{100, 300, 400, 200};
  auto notice = field(box);
  auto label = Text::create("", "", 20);
  label->setAnchorPoint({0, 0});
  label->setPosition(box.origin);
  label->setTextAreaSize(box.size);
  label->setTextHorizontalAlignment(HAlign::Left);
  label->setTextVerticalAlignment(VAlign::Top);
  scene->addChild(label);
  notice->showTextIn(label);
  notice->attachWithIME();
  notice->insertText("ab");
  notice->setComposition("cd");
  EXPECT_EQ(label->string(), "ab");

  const Bitmap picture = drawn();
  const int top = static_cast<int>(box.maxY()), lineFoot = top - static_cast<int>(lineHeight()) - 1;
  const int textEnd = 100 + static_cast<int>(widthOf("ab"));
  const int composedEnd = 100 + static_cast<int>(widthOf("abcd"));
  EXPECT_GE(underlineRow(picture, textEnd, composedEnd, lineFoot, top), 0) << "the composition underlined after the label's text";
  EXPECT_TRUE(caretAt(picture, composedEnd, lineFoot, top)) << "the caret after the label's text and the composition";
  int middle = 0;
  for (int y = 300; y < lineFoot - 2; ++y)
    for (int x = 100; x < 500; ++x) middle += lit(picture, x, y);
  EXPECT_EQ(middle, 0) << "the field's own text is not seen, nor anything below the label's line";
}

TEST_F(TextFieldPicture, NoFieldDrawsOutsideItsBox) {
  struct Case {
    const char* name;
    Rect box;
    int characters;
    bool attached;
    bool endShown;  // the typed text's end in the box's right part, else its start at the left
  } cases[] = {
      {"one line while typing", {100, 300, 200, 30}, 32, true, true},
      {"one line after letting go", {100, 300, 200, 30}, 32, false, false},
      {"a letter's lines while typing", {100, 100, 500, 180}, 400, true, false},
      {"a letter's lines after letting go", {100, 100, 500, 180}, 400, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    auto typed = field(c.box);
    typed->attachWithIME();
    std::string text;
    for (int i = 0; i < c.characters; ++i) text += static_cast<char>('a' + i % 26);
    typed->insertText(text);
    if (!c.attached) typed->detachWithIME();
    const Bitmap picture = drawn();
    int outside = 0, inLeft = 0;
    const int left = static_cast<int>(c.box.minX()), right = static_cast<int>(c.box.maxX());
    for (int y = 0; y < 640; ++y) {
      for (int x = 0; x < 1024; ++x) {
        if (!lit(picture, x, y)) continue;
        const bool inside = x >= left && x < right && y >= c.box.minY() && y < c.box.maxY();
        outside += !inside;
        inLeft += inside && x < left + 15;
      }
    }
    EXPECT_EQ(outside, 0);
    if (c.endShown) {
      // The caret after the end: a column lit from the line's foot to its head in the box's right part.
      bool caret = false;
      for (int x = right - 15; x < right && !caret; ++x) {
        int run = 0;
        for (int y = static_cast<int>(c.box.minY()); y < c.box.maxY(); ++y) {
          run = lit(picture, x, y) ? run + 1 : 0;
          caret = caret || run >= 20;
        }
      }
      EXPECT_TRUE(caret) << "the end and the caret stay inside";
    } else {
      EXPECT_GT(inLeft, 0) << "the start shows";
    }
  }
}

}  // namespace
