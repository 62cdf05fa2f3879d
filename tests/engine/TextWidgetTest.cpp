#include "EngineFixture.h"

#include "engine/render/ImageCatalog.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInputHost.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

using namespace engine;
using ::testing::ElementsAre;

// With the built-in metrics a size-20 font gives ASCII 10, CJK 20 and lines of 25 points.
TEST(TextWidget, FixedWidthWrapsAndReportsItsHeight) {
  struct Case {
    const char* text;
    float width;
    std::size_t lines;
  };
  const Case cases[] = {
      {"hello world", 0, 1},
      {"hello world", 60, 2},
      {"hello world", 110, 1},
      {"abcdefghij", 45, 3},             // no break opportunity: cut inside the word
      {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c\xe6\x9c\x8b\xe5\x8f\x8b", 50, 3},  // six CJK glyphs, two a line
      {"one\ntwo", 0, 2},
      {"", 100, 1},
  };
  for (const auto& c : cases) {
    auto text = Text::create(c.text, "SIMHEI.TTF", 20);
    text->setTextAreaSize({c.width, 0});
    EXPECT_EQ(text->textLayout().lines.size(), c.lines) << c.text << " @" << c.width;
    EXPECT_EQ(text->contentSize().height, 25.0f * c.lines) << c.text;
    if (c.width > 0) {
      EXPECT_EQ(text->contentSize().width, c.width) << c.text;
    }
  }
}

TEST(TextWidget, StylingChangesTheMeasuredSize) {
  auto text = Text::create("一二三四", "", 20);
  EXPECT_EQ(text->contentSize(), (Size{80, 25}));
  text->setLetterSpacing(-2);
  EXPECT_EQ(text->contentSize().width, 74.0f);
  text->enableOutline({16, 22, 51, 255}, 1);
  EXPECT_EQ(text->contentSize(), (Size{76, 27}));
  text->setString("一二 三四");
  text->setTextAreaSize({50, 100});  // fixed box: the height stays
  EXPECT_EQ(text->contentSize(), (Size{50, 100}));
}

TEST(TextFieldInput, MaxLengthCountsCharactersNotBytes) {
  auto field = TextField::create("name", "", 20);
  field->setMaxLength(4);
  std::vector<TextFieldEvent> events;
  field->addEventListener([&](TextField&, TextFieldEvent e) { events.push_back(e); });

  field->insertText("ab");  // not attached: the keyboard is not on this field
  EXPECT_EQ(field->string(), "");
  EXPECT_EQ(field->displayedText(), "name");

  field->attachWithIME();
  field->insertText("a\xe4\xbd\xa0");        // "a" + one CJK character
  field->insertText("\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c");  // three more: only two fit
  EXPECT_EQ(field->string(), "a\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96");
  field->deleteBackward();
  EXPECT_EQ(field->string(), "a\xe4\xbd\xa0\xe5\xa5\xbd");
  field->setMaxLength(16);
  field->insertText("xyz");
  EXPECT_EQ(field->string(), "a\xe4\xbd\xa0\xe5\xa5\xbdxyz");
  field->setPasswordEnabled(true);
  EXPECT_EQ(field->displayedText(), "******");
  field->detachWithIME();
  EXPECT_THAT(events, ElementsAre(TextFieldEvent::AttachWithIme, TextFieldEvent::InsertText, TextFieldEvent::InsertText,
                                  TextFieldEvent::DeleteBackward, TextFieldEvent::InsertText, TextFieldEvent::DetachWithIme));
  EXPECT_EQ(TextField::attachedField(), nullptr);
}

TEST(TextFieldInput, OnlyOneFieldHoldsTheKeyboard) {
  auto first = TextField::create();
  auto second = TextField::create();
  std::vector<std::string> log;
  first->addEventListener([&](TextField&, TextFieldEvent e) { if (e == TextFieldEvent::DetachWithIme) log.push_back("first off"); });
  first->attachWithIME();
  second->attachWithIME();
  EXPECT_EQ(TextField::attachedField(), second.get());
  EXPECT_THAT(log, ElementsAre("first off"));
  second.reset();
  EXPECT_EQ(TextField::attachedField(), nullptr);
}

// Stands in for the platform's keyboard and records what the fields ask of it.
class RecordingTextInput : public TextInputHost {
 public:
  void startTextInput(const Rect& field) override { calls.push_back(field); }
  void stopTextInput() override { calls.push_back(std::nullopt); }
  std::vector<std::optional<Rect>> calls;  // a rectangle for each start, nothing for each stop
};

TEST(TextFieldInput, TheKeyboardStartsOverTheAttachedFieldAndStopsWhenItGoes) {
  auto host = std::make_shared<RecordingTextInput>();
  setTextInputHost(host);
  auto parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  auto field = TextField::create();
  field->setAnchorPoint({0, 0});
  field->setContentSize({80, 20});
  field->setPosition(10, 5);
  parent->addChild(field);
  auto other = TextField::create();
  other->setAnchorPoint({0, 0});
  other->setContentSize({40, 10});

  field->attachWithIME();
  field->attachWithIME();  // already attached: nothing asked again
  other->attachWithIME();  // the keyboard moves over
  other.reset();           // a field that goes while attached stops it
  EXPECT_THAT(host->calls, ElementsAre(Rect{120, 60, 160, 40}, std::nullopt, Rect{0, 0, 40, 10}, std::nullopt));
  setTextInputHost(nullptr);
}

TEST(RichTextLayout, ElementsWrapTogetherAndWideNodesForceRows) {
  auto rich = RichText::create();
  rich->setContentSize({100, 0});
  rich->pushBackElement(RichElement::makeText(1, Color3B::white(), 255, "aaaa ", "", 20));      // 50
  rich->pushBackElement(RichElement::makeText(2, {255, 235, 34}, 255, "bbbb cccc", "", 20));    // wraps after "bbbb "
  EXPECT_EQ(rich->lineCount(), 2u);
  EXPECT_EQ(rich->contentSize(), (Size{100, 50}));

  auto spacer = Node::create();
  spacer->setContentSize({1024, 1});  // a row of its own
  rich->pushBackElement(RichElement::makeCustomNode(3, Color3B::white(), 255, spacer));
  auto icon = Node::create();
  icon->setContentSize({30, 40});
  rich->pushBackElement(RichElement::makeCustomNode(4, Color3B::white(), 255, icon));
  EXPECT_EQ(rich->lineCount(), 4u);
  EXPECT_EQ(rich->textHeight(), 25.0f + 25.0f + 1.0f + 40.0f);
  EXPECT_EQ(icon->position(), (Vec2{0, 0}));  // the last row at the bottom-left
}

TEST(RichTextLayout, AWordStartingAnElementMovesToTheNextLineWhole) {
  auto rich = RichText::create();
  rich->setContentSize({100, 0});
  rich->pushBackElement(RichElement::makeText(1, Color3B::white(), 255, "aaaaaa ", "", 20));  // 70 of 100
  rich->pushBackElement(RichElement::makeText(2, Color3B::white(), 255, "bbbb", "", 20));     // 40: does not fit
  auto* second = dynamic_cast<Text*>(rich->findByTag(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->string(), "bbbb");
  EXPECT_EQ(second->position(), (Vec2{0, 0}));
  EXPECT_EQ(rich->lineCount(), 2u);
}

using enginetest::EngineTest;

TEST_F(EngineTest, RichTextKeepsTheTimersOfItsCustomNodesWhenItReflows) {
  auto rich = RichText::create();
  auto icon = Node::create();
  icon->setContentSize({20, 20});
  int fired = 0;
  icon->scheduleOnce([&](float) { ++fired; }, 0.05f);
  rich->pushBackElement(RichElement::makeCustomNode(1, Color3B::white(), 255, icon));
  scene->addChild(rich);
  rich->pushBackElement(RichElement::makeText(2, Color3B::white(), 255, "more", "", 20));
  frames(5);
  EXPECT_EQ(fired, 1);
}

TEST(LoadingBarFill, PercentIsClampedAndFillsFromItsSide) {
  auto bar = LoadingBar::create();
  bar->setContentSize({200, 20});
  struct Case {
    float percent;
    BarDirection direction;
    Rect filled;
  };
  const Case cases[] = {
      {50, BarDirection::Left, {0, 0, 100, 20}},
      {25, BarDirection::Right, {150, 0, 50, 20}},
      {150, BarDirection::Left, {0, 0, 200, 20}},
      {-5, BarDirection::Left, {0, 0, 0, 20}},
  };
  for (const auto& c : cases) {
    bar->setPercent(c.percent);
    bar->setDirection(c.direction);
    EXPECT_EQ(bar->filledRect(), c.filled) << c.percent;
  }
}

class RecordingRenderer : public Renderer {
 public:
  struct Image {
    Rect source;
    Rect box;  // in the drawing node's space
    bool grey = false;
    Color3B tint;
  };
  void beginFrame(const FrameInfo&) override {}
  void endFrame() override {}
  void drawRect(const AffineTransform&, const Rect&, Color4B) override {}
  void drawImage(const AffineTransform& world, const ImageDraw& image) override {
    images.push_back({image.source, {world.apply(Vec2{0, 0}), image.size}, image.grey, image.tint});
  }
  void drawText(const AffineTransform&, const TextRun& run) override { textColours.push_back(run.color); }
  void pushClip(const AffineTransform&, const Rect&) override {}
  void popClip() override {}
  std::vector<Image> images;
  std::vector<Color3B> textColours;
};

TEST(ImageDrawing, NineSliceKeepsCornersAndStretchesTheMiddle) {
  ImageCatalog::shared().registerSize("frame.png", {30, 30});
  auto view = ImageView::create();
  view->setNineSlice(NineSlice{10, 10, 10, 10});
  view->setImage("frame.png");
  view->setContentSize({100, 60});
  RecordingRenderer renderer;
  view->draw(renderer, DrawContext{});
  ImageCatalog::shared().clear();
  ASSERT_EQ(renderer.images.size(), 9u);
  // The first piece is the image's top-left corner, drawn at the box's top-left.
  EXPECT_EQ(renderer.images[0].source, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(renderer.images[0].box, (Rect{0, 50, 10, 10}));
  EXPECT_EQ(renderer.images[4].source, (Rect{10, 10, 10, 10}));
  EXPECT_EQ(renderer.images[4].box, (Rect{10, 10, 80, 40}));
  EXPECT_EQ(renderer.images[8].box, (Rect{90, 0, 10, 10}));
}

// An icon fitted into its cell keeps each picture's shape at the size that fills the cell,
// whatever size the picture comes in, and keeps the same box across picture changes.
TEST(ImageDrawing, AFittedImageFillsItsBoxKeepingItsShape) {
  ImageCatalog::shared().registerSize("big.png", {200, 200});
  ImageCatalog::shared().registerSize("small.png", {40, 40});
  ImageCatalog::shared().registerSize("wide.png", {172, 43});
  auto view = ImageView::create("big.png");
  view->setContentSize({86, 86});  // the layout's box
  view->fitImageInto(view->contentSize());
  EXPECT_EQ(view->contentSize(), (Size{86, 86}));
  view->setImage("wide.png");
  EXPECT_EQ(view->contentSize(), (Size{86, 21.5f}));
  view->setImage("small.png");
  EXPECT_EQ(view->contentSize(), (Size{86, 86}));
  ASSERT_TRUE(view->fitBox().has_value());
  EXPECT_EQ(*view->fitBox(), (Size{86, 86}));
  // A picture of unknown size leaves the last size; a size of the widget's own ends the fitting.
  view->setImage("unknown.png");
  EXPECT_EQ(view->contentSize(), (Size{86, 86}));
  view->setContentSize({50, 30});
  view->setImage("big.png");
  EXPECT_EQ(view->contentSize(), (Size{50, 30}));
  EXPECT_FALSE(view->fitBox().has_value());
  ImageCatalog::shared().clear();
}

TEST(ImageDrawing, AtlasLabelTakesCellsFromTheCharacterMap) {
  ImageCatalog::shared().registerSize("digits.png", {408, 37});  // "." "/" "0".."9" in one row
  auto label = AtlasLabel::create("+12", "digits.png", 34, 37, U'.');
  EXPECT_EQ(label->contentSize(), (Size{102, 37}));
  EXPECT_EQ(label->cellOf(U'1'), (Rect{102, 0, 34, 37}));
  EXPECT_EQ(label->cellOf(U'+').size.width, 0.0f);  // before the first character
  RecordingRenderer renderer;
  label->draw(renderer, DrawContext{});
  ImageCatalog::shared().clear();
  ASSERT_EQ(renderer.images.size(), 2u);
  EXPECT_EQ(renderer.images[0].box.origin, (Vec2{34, 0}));
}

// A widget that is not bright draws grey with everything on it, and a widget's tint reaches its
// children (a closed tile, a disabled button with its icon and label).
TEST(ImageDrawing, GreyAndTintReachTheChildrenOfAWidget) {
  auto tile = Panel::create();
  tile->setContentSize({100, 100});
  auto icon = ImageView::create("icon.png");
  auto label = Text::create("go", "", 20);
  label->setTextColor({255, 0, 0});
  auto badge = ImageView::create("badge.png");
  icon->addChild(badge);
  tile->addChild(icon);
  tile->addChild(label);
  RecordingRenderer renderer;
  const auto draw = [&] {
    renderer.images.clear();
    renderer.textColours.clear();
    tile->visit(renderer, DrawContext{});
  };

  draw();
  ASSERT_EQ(renderer.images.size(), 2u);
  EXPECT_FALSE(renderer.images[0].grey);
  EXPECT_FALSE(renderer.images[1].grey);
  ASSERT_EQ(renderer.textColours.size(), 1u);
  EXPECT_EQ(renderer.textColours[0], (Color3B{255, 0, 0}));

  tile->setBright(false);
  draw();
  ASSERT_EQ(renderer.images.size(), 2u);
  EXPECT_TRUE(renderer.images[0].grey);
  EXPECT_TRUE(renderer.images[1].grey);  // the grandchild too
  ASSERT_EQ(renderer.textColours.size(), 1u);
  EXPECT_EQ(renderer.textColours[0], (Color3B{76, 76, 76}));  // red by its luminance

  tile->setBright(true);
  tile->setColor({128, 128, 255});
  draw();
  ASSERT_EQ(renderer.images.size(), 2u);
  EXPECT_EQ(renderer.images[0].tint, (Color3B{128, 128, 255}));
  EXPECT_EQ(renderer.images[1].tint, (Color3B{128, 128, 255}));
  EXPECT_FALSE(renderer.images[1].grey);
}

}  // namespace
